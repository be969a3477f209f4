/*
 * Points a stream buffer's get area at memory the caller keeps alive, and lets it seek within
 * those bytes only.
 */
#include "persistence/MemoryReadStream.h"

void TEarthMemoryBuffer::SetMemory(const char* Memory, size_t Size)
{
    char* begin = const_cast<char*>(Memory);  // the get area is only read
    setg(begin, begin, begin + Size);
}

TEarthMemoryBuffer::pos_type TEarthMemoryBuffer::seekoff(off_type Offset, std::ios_base::seekdir Direction,
                                                         std::ios_base::openmode Which)
{
    // Only the input side can seek; any other request is refused with -1.
    if (!(Which & std::ios_base::in)) return pos_type(off_type(-1));
    const off_type size = egptr() - eback();
    const off_type base = Direction == std::ios_base::beg ? 0 : Direction == std::ios_base::cur ? gptr() - eback() : size;
    // Positions count from the start of the memory. With size 10 and position 4, a cur seek of 3
    // lands at 7, while one of -6 is refused with -1 and the position stays.
    if (Offset < -base || Offset > size - base) return pos_type(off_type(-1));
    setg(eback(), eback() + base + Offset, egptr());
    return pos_type(base + Offset);
}

TEarthMemoryBuffer::pos_type TEarthMemoryBuffer::seekpos(pos_type Position, std::ios_base::openmode Which)
{
    return seekoff(off_type(Position), std::ios_base::beg, Which);
}

void TEarthMemoryReadStream::SetMemory(const char* Memory, size_t Size)
{
    FMemory = Memory;
    FSize = Size;
    FBuffer.SetMemory(Memory, Size);
}
