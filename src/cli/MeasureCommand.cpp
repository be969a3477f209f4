#include "cli/MeasureCommand.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>

#include "cli/LayerFileOptions.h"
#include "cli/ProjectionOptions.h"
#include "foundation/LLText.h"
#include "readers/EarthUtilities.h"

namespace {

const char* const Usage =
    "usage: tuvo measure LON1,LAT1 LON2,LAT2 [--spheroid NAME] [--md discard|data-dir|with-file]\n"
    "Prints the initial bearing from the first point to the second, in degrees clockwise from north (0 to 360),\n"
    "and the distance between them in metres along the ellipsoid NAME (WGS84 unless said otherwise; also\n"
    "Airy1830, Australian1965, Bessel1841, Clarke1866, Clarke1880, Everest1830, GRS1967, GRS1980, Helmert1906,\n"
    "Hough, International1920, Krassovsky1940, SouthAmerican1969, WGS60, WGS66, WGS72). Points are in degrees,\n"
    "negative to the west and south.\n";

// Longitudes as far as a half turn either way, latitudes to the poles.
TPointLL ParsePoint(const std::string& Text)
{
    const size_t comma = Text.find(',');
    Extended lon = NAN, lat = NAN;
    if (comma != std::string::npos) {
        try {
            lon = StrToExtended(Text.substr(0, comma));
            lat = StrToExtended(Text.substr(comma + 1));
        } catch (const std::exception&) {
        }
    }
    if (!std::isfinite(lon) || !std::isfinite(lat)) throw TUsageError("invalid point " + Text + ": expected LON,LAT in degrees");
    if (std::fabs(lon) > 180 || std::fabs(lat) > 90)
        throw TUsageError("invalid point " + Text + ": longitude beyond 180 or latitude beyond 90 degrees");
    return DegreesToPointLL(lat, lon);
}

}  // namespace

int RunMeasureCommand(const std::vector<std::string>& Args, std::istream&, std::ostream& Out, std::ostream& Err)
{
    try {
        std::vector<TPointLL> points;
        TSpheroid spheroid = TSpheroid::WGS84;
        for (size_t i = 0; i < Args.size(); ++i) {
            const std::string& arg = Args[i];
            if (arg == "--help") {
                Out << Usage;
                return 0;
            }
            if (arg == "--md") {
                // Checked like every command's; no file is opened here.
                if (i + 1 >= Args.size()) throw TUsageError("option --md needs a value");
                ParseMetaDataLocation(Args[++i]);
            } else if (arg == "--spheroid") {
                if (i + 1 >= Args.size()) throw TUsageError("option --spheroid needs a value");
                const int index = IndexOfName(SpheroidNames, Args[++i]);
                if (index < 0) throw TUsageError("unknown spheroid " + Args[i]);
                spheroid = static_cast<TSpheroid>(index);
            } else if (arg.size() > 1 && arg[0] == '-' && !(std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.')) {
                // A leading minus followed by a digit is a western longitude, not an option.
                throw TUsageError("unknown option " + arg);
            } else {
                points.push_back(ParsePoint(arg));
            }
        }
        if (points.size() != 2) throw TUsageError("expected two points, LON1,LAT1 LON2,LAT2");
        // The engine's heading is positive toward the west; a bearing runs clockwise from north.
        Extended bearing = -HeadingRadians(points[0], points[1]) * 180 / std::numbers::pi_v<Extended>;
        if (bearing <= 0) bearing += 360;  // also turns -0 into 0 below
        if (bearing >= 360) bearing -= 360;
        const Extended metres = SpheroidDistanceUnits(points[0], points[1], spheroid) * 1852 / Extended(EU_PER_MINUTE);
        char line[96];
        std::snprintf(line, sizeof line, "%.6Lf %.3Lf\n", bearing, metres);
        Out << line;
        return 0;
    } catch (const std::exception& e) {
        Err << "tuvo measure: " << e.what() << '\n';
        return 2;
    }
}
