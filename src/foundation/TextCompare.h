#pragma once
// ASCII case-insensitive comparison: class names and unit abbreviations are matched this way.
#include <cctype>
#include <string_view>

inline bool SameText(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(A[i])) != std::toupper(static_cast<unsigned char>(B[i])))
            return false;
    return true;
}
