/*
 * Turns a LON,LAT argument into a point within ±180 and ±90 degrees, and tells option arguments
 * apart from western longitudes.
 */
#include "cli/PointArgument.h"

#include <cctype>
#include <cmath>

#include "cli/ProjectionOptions.h"
#include "foundation/LLText.h"

TPointLL ParsePointArgument(const std::string& Text)
{
    const size_t comma = Text.find(',');
    Extended lon = NAN, lat = NAN;
    if (comma != std::string::npos) {
        // A number StrToExtended rejects leaves NaN, as a missing comma does, so both fail with
        // the same message below.
        try {
            lon = StrToExtended(Text.substr(0, comma));
            lat = StrToExtended(Text.substr(comma + 1));
        } catch (const std::exception&) {
        }
    }
    if (!std::isfinite(lon) || !std::isfinite(lat)) throw TUsageError("invalid point " + Text + ": expected LON,LAT in degrees");
    if (std::fabs(lon) > 180 || std::fabs(lat) > 90)
        throw TUsageError("invalid point " + Text + ": longitude beyond 180 or latitude beyond 90 degrees");
    // DegreesToPointLL takes latitude first.
    return DegreesToPointLL(lat, lon);
}

bool IsOptionArgument(const std::string& Argument)
{
    // "-5,3" and "-.5,3" count as points and "--date" as an option; a lone "-" is not an option.
    return Argument.size() > 1 && Argument[0] == '-' &&
           !(std::isdigit(static_cast<unsigned char>(Argument[1])) || Argument[1] == '.');
}
