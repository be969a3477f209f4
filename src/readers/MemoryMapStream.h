#pragma once
// A read-only stream over a read-only mapping of a whole file: readers take their records in place and
// the system pages the file in as they go. An empty file is an empty stream.
#include <stdexcept>
#include <string>

#include "persistence/MemoryReadStream.h"

class TMemoryMapStream : public TEarthMemoryReadStream {
public:
    // std::runtime_error "Unable to open file %s", "Unable to create file mapping" or "Unable to map view
    // of file".
    explicit TMemoryMapStream(const std::string& FileName);
    ~TMemoryMapStream() override;
    TMemoryMapStream(const TMemoryMapStream&) = delete;
    TMemoryMapStream& operator=(const TMemoryMapStream&) = delete;

    // The stream cannot grow or be written: both raise "TMemoryMapStream.SetSize: Not supported" and
    // "TMemoryMapStream.Write: Not supported".
    [[noreturn]] void SetSize(int64_t NewSize);
    [[noreturn]] void Write(const void* Buffer, int64_t Count);

private:
    void* FView = nullptr;
    size_t FMappedSize = 0;
};
