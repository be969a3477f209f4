#include "cli/ProjectCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "foundation/LLText.h"
#include "projection/HeadlessEarthOwner.h"
#include "projection/ProjectionProperties.h"

namespace {

const char* const Usage =
    "usage: tuvo project [--projection CLASS] [--size WxH] [--scale SF] [--xrot DEG] [--yrot DEG]\n"
    "                    [--zrot DEG] [--center LON,LAT] [--set NAME=VALUE]... [--inverse]\n"
    "Forward, each input line \"LON LAT\" in degrees gives \"X Y V\": the device pixel and 1 when the point\n"
    "is visible, else 0. With --inverse each line \"X Y\" gives \"LON LAT V\". The view is 800x600 unless\n"
    "--size says otherwise, with its origin at the centre and the model fitted unless --scale gives pixels\n"
    "per Earth unit. --set NAME=VALUE settings come next, in the order given, then the rotations, then the centre.\n";

// A bad command line or input line: reported in one line, exit status 2.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TProjectOptions {
    std::string ProjectionClass = "TSphericalPrj";
    int32_t Width = 800, Height = 600;
    // Published property name and text, in the order they are applied.
    std::vector<std::pair<std::string, std::string>> Settings;
    bool Inverse = false;
    bool Help = false;
};

bool ParseInt(std::string_view Text, int32_t& Value)
{
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, Value);
    return error == std::errc() && stop == end;
}

std::vector<std::string_view> Fields(std::string_view Line)
{
    std::vector<std::string_view> fields;
    constexpr std::string_view blanks = " \t\r";
    for (size_t at = Line.find_first_not_of(blanks); at != std::string_view::npos; at = Line.find_first_not_of(blanks, at)) {
        const size_t stop = std::min(Line.find_first_of(blanks, at), Line.size());
        fields.push_back(Line.substr(at, stop - at));
        at = stop;
    }
    return fields;
}

TProjectOptions ParseOptions(const std::vector<std::string>& Args)
{
    TProjectOptions o;
    std::vector<std::pair<std::string, std::string>> rotations, centre;
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& option = Args[i];
        if (option == "--inverse") {
            o.Inverse = true;
            continue;
        }
        if (option == "--help") {
            o.Help = true;
            continue;
        }
        auto value = [&]() -> const std::string& {
            if (i + 1 >= Args.size()) throw TUsageError("option " + option + " needs a value");
            return Args[++i];
        };
        if (option == "--projection") {
            o.ProjectionClass = value();
        } else if (option == "--size") {
            const std::string& text = value();
            const size_t x = text.find('x');
            if (x == std::string::npos || !ParseInt(std::string_view(text).substr(0, x), o.Width) ||
                !ParseInt(std::string_view(text).substr(x + 1), o.Height) || o.Width <= 0 || o.Height <= 0)
                throw TUsageError("invalid --size " + text);
        } else if (option == "--scale") {
            o.Settings.emplace_back("ScaleFactor", value());
        } else if (option == "--xrot") {
            rotations.emplace_back("XRotation", value());
        } else if (option == "--yrot") {
            rotations.emplace_back("YRotation", value());
        } else if (option == "--zrot") {
            rotations.emplace_back("ZRotation", value());
        } else if (option == "--center") {
            const std::string& text = value();
            const size_t comma = text.find(',');
            if (comma == std::string::npos) throw TUsageError("invalid --center " + text);
            centre = {{"CenterLongitude", text.substr(0, comma)}, {"CenterLatitude", text.substr(comma + 1)}};
        } else if (option == "--set") {
            const std::string& text = value();
            const size_t equals = text.find('=');
            if (equals == std::string::npos) throw TUsageError("invalid --set " + text);
            o.Settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        } else {
            throw TUsageError("unknown option " + option);
        }
    }
    o.Settings.insert(o.Settings.end(), rotations.begin(), rotations.end());
    o.Settings.insert(o.Settings.end(), centre.begin(), centre.end());
    return o;
}

void ProjectForward(const TEarthProjection& Projection, const std::vector<std::string_view>& Fields, std::ostream& Out)
{
    const Extended lon = StrToExtended(std::string(Fields[0])), lat = StrToExtended(std::string(Fields[1]));
    TPoint pixel;
    const bool visible = Projection.PointLLToXY(DegreesToPointLL(lat, lon), pixel);
    Out << pixel.x << ' ' << pixel.y << ' ' << (visible ? 1 : 0) << '\n';
}

void ProjectInverse(const TEarthProjection& Projection, const std::vector<std::string_view>& Fields, std::ostream& Out)
{
    int32_t x, y;
    if (!ParseInt(Fields[0], x) || !ParseInt(Fields[1], y)) throw TUsageError("");
    TPointLL point;
    const bool onEarth = Projection.XYToLL(x, y, point);
    char text[96];
    std::snprintf(text, sizeof text, "%.9Lf %.9Lf %d\n", EarthUnitsToDegrees(point.Long), EarthUnitsToDegrees(point.Lat),
                  onEarth ? 1 : 0);
    Out << text;
}

}  // namespace

int RunProjectCommand(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err)
{
    try {
        const TProjectOptions options = ParseOptions(Args);
        if (options.Help) {
            Out << Usage;
            return 0;
        }
        THeadlessEarthOwner view(options.Width, options.Height);
        TEarthProjection& projection = view.Projection();
        SetPropertyByName(projection, "ProjectionClass", options.ProjectionClass);
        projection.SetScaleFactor(0);  // the model's fit, origin at the centre
        for (const auto& [name, text] : options.Settings) SetPropertyByName(projection, name, text);

        std::string line;
        for (int number = 1; std::getline(In, line); ++number) {
            const std::vector<std::string_view> fields = Fields(line);
            if (fields.empty()) continue;
            try {
                if (fields.size() != 2) throw TUsageError("");
                (options.Inverse ? ProjectInverse : ProjectForward)(projection, fields, Out);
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
