/*
 * Maps a whole regular file read-only and private, then gives the mapped bytes to the memory read
 * stream base, so reads come straight from the mapping. The mapping lives until destruction, and
 * growing or writing always throws.
 */
#include "readers/MemoryMapStream.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/EarthException.h"

TMemoryMapStream::TMemoryMapStream(const std::string& FileName)
{
    const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(FormatMessage("Unable to open file %s", FileName));
    struct stat info {};
    // Only regular files are mapped; anything else fails here, closing the descriptor first.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw std::runtime_error("Unable to create file mapping");
    }
    FMappedSize = static_cast<size_t>(info.st_size);
    // mmap rejects a zero length, so an empty file is not mapped: FView stays null and the stream
    // is empty.
    if (FMappedSize > 0) {
        void* view = ::mmap(nullptr, FMappedSize, PROT_READ, MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED) {
            ::close(fd);
            throw std::runtime_error("Unable to map view of file");
        }
        FView = view;
    }
    // The mapping keeps the file's pages; the descriptor is no longer needed.
    ::close(fd);
    SetMemory(static_cast<const char*>(FView), FMappedSize);
}

TMemoryMapStream::~TMemoryMapStream()
{
    if (FView) ::munmap(FView, FMappedSize);
}

void TMemoryMapStream::SetSize(int64_t) { throw std::runtime_error("TMemoryMapStream.SetSize: Not supported"); }

void TMemoryMapStream::Write(const void*, int64_t) { throw std::runtime_error("TMemoryMapStream.Write: Not supported"); }
