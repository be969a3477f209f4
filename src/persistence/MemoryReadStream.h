#pragma once
// Read-only streams whose whole content is in memory: bytes held by the stream, or (TMemoryMapStream)
// a mapped file. Readers take records straight out of the memory and seek freely.
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

class TEarthMemoryBuffer : public std::streambuf {
public:
    void SetMemory(const char* Memory, size_t Size);

protected:
    pos_type seekoff(off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode Which) override;
    pos_type seekpos(pos_type Position, std::ios_base::openmode Which) override;
};

class TEarthMemoryReadStream : public std::istream {
public:
    const char* Memory() const { return FMemory; }
    int64_t Size() const { return static_cast<int64_t>(FSize); }

protected:
    TEarthMemoryReadStream() : std::istream(&FBuffer) {}
    void SetMemory(const char* Memory, size_t Size);

private:
    TEarthMemoryBuffer FBuffer;
    const char* FMemory = nullptr;
    size_t FSize = 0;
};

// A stream over bytes it holds (a meta-data file loaded whole, bytes handed to a reader).
class TEarthBytesStream : public TEarthMemoryReadStream {
public:
    explicit TEarthBytesStream(std::string Bytes) : FBytes(std::move(Bytes)) { SetMemory(FBytes.data(), FBytes.size()); }

private:
    std::string FBytes;
};
