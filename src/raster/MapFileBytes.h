#pragma once
// Reading a map file's little-endian fields at given offsets, each checked against the file's size.
#include <cstdint>
#include <cstring>
#include <istream>
#include <vector>

class TMapFileBytes {
public:
    explicit TMapFileBytes(std::istream& Stream) : FStream(Stream)
    {
        Stream.clear();
        Stream.seekg(0, std::ios::end);
        const std::streamoff end = Stream.tellg();
        FSize = end > 0 ? end : 0;
    }

    int64_t Size() const { return FSize; }
    // Whether Count bytes from Offset lie inside the file.
    bool Holds(int64_t Offset, int64_t Count) const { return Offset >= 0 && Count >= 0 && Count <= FSize - Offset; }
    // Count bytes at Offset into Target; false when they are not all there.
    bool Read(int64_t Offset, void* Target, int64_t Count)
    {
        if (!Holds(Offset, Count)) return false;
        FStream.clear();
        FStream.seekg(Offset);
        FStream.read(static_cast<char*>(Target), Count);
        return FStream.gcount() == Count;
    }
    // Fills Buffer from Offset, as many bytes as it holds.
    bool Read(int64_t Offset, std::vector<uint8_t>& Buffer)
    {
        return Read(Offset, Buffer.data(), static_cast<int64_t>(Buffer.size()));
    }

    template <class T>
    static T Field(const uint8_t* Bytes, size_t Offset)
    {
        T value;
        std::memcpy(&value, Bytes + Offset, sizeof value);  // the files and the machine are little-endian
        return value;
    }

private:
    std::istream& FStream;
    int64_t FSize = 0;
};
