/*
 * Reads lines from a memory-mapped file by copying one block at a time into a buffer, keeping the
 * absolute position in step with the index inside the block. Seek finds the block that holds a
 * position and loads it only when it differs from the current one. ReadLine scans for a line end
 * and refills through NextBlock when it runs off the block, so one line may span several blocks.
 * LineNumberAt reads the mapped memory directly and leaves the block state alone.
 */
#include "readers/EarthTextReader.h"

#include <algorithm>
#include <cstring>

#include "readers/MemoryMapStream.h"

EARTH_CLASS_DEFINE(TEarthTextReader, TEarthRoot, nullptr)

TEarthTextReader::TEarthTextReader(const std::string& FileName)
    : FStream(std::make_unique<TMemoryMapStream>(FileName)), FBuffer(static_cast<size_t>(FBlockSize) + 1, 0)
{
    // FBlockStart starts at -1, so this first Seek always loads block 0.
    Seek(0);
}

TEarthTextReader::~TEarthTextReader() = default;

void TEarthTextReader::SetBufferSize(int32_t Size)
{
    Size = std::max(Size, 1);
    if (Size == FBlockSize) return;
    FBlockSize = Size;
    FBuffer.assign(static_cast<size_t>(Size) + 1, 0);
    // Forgetting the loaded block makes Seek reload at the new size, even when block 0 was already
    // loaded.
    FBlockStart = -1;
    Seek(0);
}

void TEarthTextReader::LoadBlock(int64_t BlockStart)
{
    const int64_t size = FStream->Size();
    // The bytes left past BlockStart, capped at one block and never negative: in a 10000-byte file
    // with blocks of 4096, the block at 8192 holds 1808 bytes.
    const int64_t count = std::clamp<int64_t>(size - BlockStart, 0, FBlockSize);
    if (count > 0) std::memcpy(FBuffer.data(), FStream->Memory() + BlockStart, static_cast<size_t>(count));
    FBuffer[static_cast<size_t>(count)] = 0;
    FBytesInBuffer = static_cast<int32_t>(count);
    FBlockStart = BlockStart;
    if (count == 0) FEndOfText = true;
}

bool TEarthTextReader::NextBlock()
{
    if (FBytesInBuffer < FBlockSize) {  // a short block is the file's last
        FEndOfText = true;
        return false;
    }
    // Blocks are contiguous, so the next one starts a block size further on, and reading resumes
    // at its first byte.
    LoadBlock(FBlockStart + FBlockSize);
    FIndex = 0;
    FPosition = FBlockStart;
    return FBytesInBuffer > 0;
}

void TEarthTextReader::Seek(int64_t Position)
{
    Position = std::max<int64_t>(Position, 0);
    // The block boundary at or below Position: with blocks of 4096, position 5000 lies in the
    // block at 4096, at index 904.
    const int64_t blockStart = Position - Position % FBlockSize;
    FEndOfText = false;
    if (blockStart != FBlockStart) LoadBlock(blockStart);
    FIndex = static_cast<int32_t>(Position - blockStart);
    FEndOfText = FBytesInBuffer < FIndex || (FBytesInBuffer == 0);
    FPosition = Position;
}

std::string TEarthTextReader::ReadLine()
{
    std::string line;
    ReadLine(line);
    return line;
}

int64_t TEarthTextReader::Remaining() const { return std::max<int64_t>(FStream->Size() - FPosition, 0); }

int64_t TEarthTextReader::LineNumberAt(int64_t Position) const
{
    const char* data = FStream->Memory();
    const int64_t end = std::clamp<int64_t>(Position, 0, FStream->Size());
    int64_t line = 1;
    for (int64_t i = 0; i < end; ++i)
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= FStream->Size() || data[i + 1] != '\n'))) ++line;
    return line;
}

void TEarthTextReader::ReadLine(std::string& Line)
{
    Line.clear();
    // Recorded before any byte is taken, so it is set even when the text has already ended.
    FLineStart = FPosition;
    if (FEndOfText) return;
    for (;;) {
        // Past the block's data: go on to the next block, or stop with what the line has gathered
        // so far.
        if (FIndex >= FBytesInBuffer && !NextBlock()) return;
        const char* begin = FBuffer.data() + FIndex;
        const char* end = FBuffer.data() + FBytesInBuffer;
        const char* stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r' || c == 0; });
        Line.append(begin, stop);
        FPosition += stop - begin;
        FIndex = static_cast<int32_t>(stop - FBuffer.data());
        // No line end in this block, so the line carries on into the next one.
        if (stop == end) continue;
        if (*stop == 0) {  // the rest of this block is not text
            FPosition = FBlockStart + FBytesInBuffer;
            FIndex = FBytesInBuffer;
            continue;
        }
        const bool carriageReturn = *stop == '\r';
        // Steps over the line-end byte, with the position following the index.
        ++FIndex;
        ++FPosition;
        if (carriageReturn) {
            // A line feed after it, in this block or the next, belongs to the same line end.
            if (FIndex >= FBytesInBuffer && !NextBlock()) {
                FEndOfText = false;
                return;
            }
            if (FBuffer[static_cast<size_t>(FIndex)] == '\n') {
                ++FIndex;
                ++FPosition;
            }
        }
        return;
    }
}
