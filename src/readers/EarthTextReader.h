#pragma once
// Lines of a text file read block by block, with random positioning: readers remember where a record's
// lines start and come back to them. Lines end at LF, CR LF or a lone CR.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EarthRoot.h"

class TMemoryMapStream;

class TEarthTextReader : public TEarthRoot {
    EARTH_CLASS(TEarthTextReader)
public:
    // Raises the mapped stream's errors; positioned at 0 with blocks of 4096 bytes.
    explicit TEarthTextReader(const std::string& FileName);
    ~TEarthTextReader() override;

    // Set when a refill brought no more bytes: the line just returned may still hold the last,
    // unterminated line of the file; after it ReadLine answers "" with the flag set.
    bool EndOfText() const { return FEndOfText; }
    int32_t BufferSize() const { return FBlockSize; }
    // A new block size positions the reader at 0 again.
    void SetBufferSize(int32_t Size);
    int64_t Position() const { return FPosition; }
    // Where the last line read began.
    int64_t LineStart() const { return FLineStart; }
    // Reloads only when the position lies in another block.
    void Seek(int64_t Position);
    // The line without its end; a zero byte ends the text of its block.
    std::string ReadLine();
    // The same into Line, whose buffer is reused.
    void ReadLine(std::string& Line);
    // The 1-based number of the line that holds Position, counted from the start of the file (for
    // messages: it reads the file up to there).
    int64_t LineNumberAt(int64_t Position) const;
    // Bytes of the file past the current position.
    int64_t Remaining() const;

private:
    void LoadBlock(int64_t BlockStart);
    // Past the current block's data; false at the end of the file.
    bool NextBlock();

    std::unique_ptr<TMemoryMapStream> FStream;
    int32_t FBlockSize = 4096;
    std::vector<char> FBuffer;  // a block and a terminating zero
    int32_t FBytesInBuffer = 0;
    int32_t FIndex = 0;
    int64_t FBlockStart = -1;
    int64_t FPosition = 0;
    int64_t FLineStart = 0;
    bool FEndOfText = false;
};
