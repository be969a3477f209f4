/*
 * Reads two LON,LAT points, an optional --spheroid and an optional --md from the arguments. It
 * prints the initial bearing and the distance along that ellipsoid on one line, or one error line
 * on Err with exit status 2.
 */
#include "cli/MeasureCommand.h"

#include <cstdio>
#include <ostream>

#include "cli/LayerFileOptions.h"
#include "cli/PointArgument.h"
#include "cli/ProjectionOptions.h"
#include "readers/EarthUtilities.h"

namespace {

const char* const Usage =
    "usage: tuvo measure LON1,LAT1 LON2,LAT2 [--spheroid NAME] [--md discard|data-dir|with-file]\n"
    "Prints the initial bearing from the first point to the second, in degrees clockwise from north (0 to 360),\n"
    "and the distance between them in metres along the ellipsoid NAME (WGS84 unless said otherwise; also\n"
    "Airy1830, Australian1965, Bessel1841, Clarke1866, Clarke1880, Everest1830, GRS1967, GRS1980, Helmert1906,\n"
    "Hough, International1920, Krassovsky1940, SouthAmerican1969, WGS60, WGS66, WGS72). Points are in degrees,\n"
    "negative to the west and south.\n";

}  // namespace

int RunMeasureCommand(const std::vector<std::string>& Args, std::istream&, std::ostream& Out, std::ostream& Err)
{
    try {
        std::vector<TPointLL> points;
        TSpheroid spheroid = TSpheroid::WGS84;
        for (size_t i = 0; i < Args.size(); ++i) {
            const std::string& arg = Args[i];
            // --help answers at once, but only once the loop reaches it: an argument before it
            // that throws, such as a bad point, is reported instead.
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
                // The index becomes the spheroid as it stands, so SpheroidNames must list its
                // names in the order of TSpheroid's values.
                spheroid = static_cast<TSpheroid>(index);
            } else if (IsOptionArgument(arg)) {
                throw TUsageError("unknown option " + arg);
            } else {
                // Anything that is not an option is taken as a point, so "-73.9,40.7" lands here;
                // a third point is caught only after the loop.
                points.push_back(ParsePointArgument(arg));
            }
        }
        if (points.size() != 2) throw TUsageError("expected two points, LON1,LAT1 LON2,LAT2");
        const Extended bearing = InitialBearingDegrees(points[0], points[1]);
        // The distance is divided by EU_PER_MINUTE and multiplied by 1852, the metres of a
        // nautical mile: a distance of 3 × EU_PER_MINUTE units prints as 5556.000.
        const Extended metres = SpheroidDistanceUnits(points[0], points[1], spheroid) * 1852 / Extended(EU_PER_MINUTE);
        char line[96];
        // %Lf prints the bearing to six decimals and the metres to three, which is to the
        // millimetre.
        std::snprintf(line, sizeof line, "%.6Lf %.3Lf\n", bearing, metres);
        Out << line;
        return 0;
    } catch (const std::exception& e) {
        Err << "tuvo measure: " << e.what() << '\n';
        return 2;
    }
}
