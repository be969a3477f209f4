#pragma once
// The single-byte code pages tables' text may be written in: the upper half of each as Unicode.
#include <cstddef>

struct TCodePageTable {
    const char* Name;  // "1250" ... "1258" for the Windows pages, "ISO-8859-n", "437", "850", "852", "866"
    const char16_t* Upper;
};

extern const TCodePageTable CodePageTables[];
extern const size_t CodePageTableCount;
