/*
 * Implements tuvo project. The view options are parsed and applied to a headless view of the given
 * size. Each line of the input is then split into two fields and passed through the view's
 * projection, forward from degrees to a pixel or inverse from a pixel to degrees, giving one
 * output line per input line. Blank lines are skipped. The first bad line stops the command with
 * exit status 2, and the lines before it stay written.
 */
#include "cli/ProjectCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <istream>
#include <ostream>
#include <string_view>

#include "cli/LayerFileOptions.h"
#include "cli/ProjectionOptions.h"
#include "foundation/LLText.h"
#include "projection/HeadlessEarthOwner.h"

namespace {

const char* const Usage =
    "usage: tuvo project [--projection CLASS] [--size WxH] [--scale SF] [--xrot DEG] [--yrot DEG]\n"
    "                    [--zrot DEG] [--center LON,LAT] [--set NAME=VALUE]... [--inverse]\n"
    "                    [--md discard|data-dir|with-file]\n"
    "Forward, each input line \"LON LAT\" in degrees gives \"X Y V\": the device pixel and 1 when the point\n"
    "is visible, else 0. With --inverse each line \"X Y\" gives \"LON LAT V\". The view is 800x600 unless\n"
    "--size says otherwise, with its origin at the centre and the model fitted unless --scale gives pixels\n"
    "per Earth unit. --set NAME=VALUE settings come next, in the order given, then the rotations, then the centre.\n"
    "Input longitudes lie within 540 degrees either side of 0 and latitudes within 90.\n";

std::vector<std::string_view> Fields(std::string_view Line)
{
    std::vector<std::string_view> fields;
    constexpr std::string_view blanks = " \t\r";
    // Each turn skips blanks to the next field and ends it at the next blank or at the line's end,
    // so "  10\t20\r" gives "10" and "20" and CRLF input parses too.
    for (size_t at = Line.find_first_not_of(blanks); at != std::string_view::npos; at = Line.find_first_not_of(blanks, at)) {
        const size_t stop = std::min(Line.find_first_of(blanks, at), Line.size());
        fields.push_back(Line.substr(at, stop - at));
        at = stop;
    }
    return fields;
}

// An input error that names what is wrong rather than only the line.
class TInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void ProjectForward(const TEarthProjection& Projection, const std::vector<std::string_view>& Fields, std::ostream& Out)
{
    // StrToExtended may throw for text that is no number; that exception, like the empty
    // TUsageError below, reaches the caller's generic handler and is reported as a malformed line.
    const Extended lon = StrToExtended(std::string(Fields[0])), lat = StrToExtended(std::string(Fields[1]));
    // Beyond these, a coordinate is a mistake rather than a position; Earth units could not even hold it.
    if (!std::isfinite(lon) || !std::isfinite(lat)) throw TUsageError("");
    if (std::fabs(lat) > 90) throw TInputError("latitude " + std::string(Fields[1]) + " beyond 90 degrees");
    // Up to 540 degrees, which is one and a half turns, a longitude is passed on as given, without
    // reduction.
    if (std::fabs(lon) > 540) throw TInputError("longitude " + std::string(Fields[0]) + " beyond 540 degrees");
    TPoint pixel;
    const bool visible = Projection.PointLLToXY(DegreesToPointLL(lat, lon), pixel);
    Out << pixel.x << ' ' << pixel.y << ' ' << (visible ? 1 : 0) << '\n';
}

void ProjectInverse(const TEarthProjection& Projection, const std::vector<std::string_view>& Fields, std::ostream& Out)
{
    int32_t x, y;
    // Pixels must be whole numbers, so "10.5 3" is a malformed line.
    if (!ParseInt(Fields[0], x) || !ParseInt(Fields[1], y)) throw TUsageError("");
    TPointLL point;
    const bool onEarth = Projection.XYToLL(x, y, point);
    char text[96];
    // The point is printed even when XYToLL answers false; the last field tells the reader whether
    // to use it.
    std::snprintf(text, sizeof text, "%.9Lf %.9Lf %d\n", EarthUnitsToDegrees(point.Long), EarthUnitsToDegrees(point.Lat),
                  onEarth ? 1 : 0);
    Out << text;
}

}  // namespace

int RunProjectCommand(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err)
{
    try {
        bool inverse = false, help = false;
        const TProjectionOptions options = ParseProjectionOptions(Args, [&](const std::string& Argument, const TArgumentValue& Value) {
            if (Argument == "--inverse")
                inverse = true;
            else if (Argument == "--help")
                help = true;
            else if (Argument == "--md")
                ParseMetaDataLocation(Value());  // checked like every command's; no file is opened here
            else
                return false;
            return true;
        });
        // Help is checked only after every argument is parsed, so a bad option elsewhere still
        // fails.
        if (help) {
            Out << Usage;
            return 0;
        }
        THeadlessEarthOwner view(options.Width, options.Height);
        TEarthProjection& projection = view.Projection();
        ApplyProjectionOptions(options, projection);

        std::string line;
        // number counts every line read, blank ones included, so an error names the line's place
        // in the input.
        for (int number = 1; std::getline(In, line); ++number) {
            const std::vector<std::string_view> fields = Fields(line);
            if (fields.empty()) continue;
            try {
                if (fields.size() != 2) throw TUsageError("");
                (inverse ? ProjectInverse : ProjectForward)(projection, fields, Out);
            } catch (const TInputError& e) {
                // A TInputError keeps its message saying what is wrong. Every other exception,
                // including the empty TUsageError markers, becomes a generic message that quotes
                // the whole line.
                throw TUsageError("input line " + std::to_string(number) + ": " + e.what());
            } catch (const std::exception&) {
                throw TUsageError("malformed input line " + std::to_string(number) + ": " + line);
            }
        }
        return 0;
    } catch (const std::exception& e) {
        Err << "tuvo project: " << e.what() << '\n';
        return 2;
    }
}
