/*
 * Replaces only the first "%s" of Pattern with Argument; a pattern without one comes back
 * unchanged.
 */
#include "foundation/EarthException.h"

std::string FormatMessage(const std::string& Pattern, const std::string& Argument)
{
    std::string out = Pattern;
    if (auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, Argument);
    return out;
}
