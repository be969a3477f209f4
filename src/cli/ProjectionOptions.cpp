/*
 * Parses the view options shared by the commands that look through a view, and applies them to a
 * projection. ParseProjectionOptions walks the arguments once. It hands each argument it does not
 * know, together with a way to take that argument's value, to the command's callback. It gathers
 * the settings as pairs of name and text. ApplyProjectionOptions then sets the class, resets the
 * scale to the model's fit and applies the pairs in order, so a later setting of the same name
 * overrides an earlier one.
 */
#include "cli/ProjectionOptions.h"

#include <charconv>
#include <cmath>

#include "foundation/LLText.h"
#include "foundation/TextCompare.h"
#include "projection/EarthProjection.h"
#include "projection/ProjectionProperties.h"

namespace {

// A finite decimal number; TUsageError naming the option otherwise.
Extended OptionNumber(const std::string& Option, const std::string& Text)
{
    // NaN remains when StrToExtended throws, so unparsable text and infinite values fail the same
    // check.
    Extended value = NAN;
    try {
        value = StrToExtended(Text);
    } catch (const std::exception&) {
    }
    if (!std::isfinite(value)) throw TUsageError("invalid " + Option + " " + Text + ": not a number");
    return value;
}

}  // namespace

bool ParseInt(std::string_view Text, int32_t& Value)
{
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, Value);
    // from_chars accepts no blanks and no plus sign, and reports overflow as an error; the stop
    // check rejects trailing text, so "12px" and "" both give false.
    return error == std::errc() && stop == end;
}

TProjectionOptions ParseProjectionOptions(const std::vector<std::string>& Args, const TOtherArgument& Other)
{
    TProjectionOptions o;
    std::vector<std::pair<std::string, std::string>> rotations, centre;
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& option = Args[i];
        // Each call consumes the next argument, so a handler should call it at most once per
        // option; calling it on the last argument throws.
        const TArgumentValue value = [&]() -> const std::string& {
            if (i + 1 >= Args.size()) throw TUsageError("option " + option + " needs a value");
            return Args[++i];
        };
        if (option == "--projection") {
            o.ProjectionClass = value();
        } else if (option == "--size") {
            const std::string& text = value();
            const size_t x = text.find('x');
            // "1024x768" parses; "1024X768", "x768" and "0x600" do not.
            if (x == std::string::npos || !ParseInt(std::string_view(text).substr(0, x), o.Width) ||
                !ParseInt(std::string_view(text).substr(x + 1), o.Height) || o.Width <= 0 || o.Height <= 0)
                throw TUsageError("invalid --size " + text);
        } else if (option == "--scale") {
            const std::string& text = value();
            if (OptionNumber(option, text) <= 0) throw TUsageError("invalid --scale " + text + ": must be above 0");
            // The scale goes in as typed, once it is checked to be a positive number.
            o.Settings.emplace_back("ScaleFactor", text);
        } else if (option == "--xrot") {
            // Rotation values are not checked here; their text reaches the projection's property
            // as given.
            rotations.emplace_back("XRotation", value());
        } else if (option == "--yrot") {
            rotations.emplace_back("YRotation", value());
        } else if (option == "--zrot") {
            rotations.emplace_back("ZRotation", value());
        } else if (option == "--center") {
            const std::string& text = value();
            const size_t comma = text.find(',');
            if (comma == std::string::npos) throw TUsageError("invalid --center " + text);
            const std::string lon = text.substr(0, comma), lat = text.substr(comma + 1);
            if (std::fabs(OptionNumber(option, lon)) > 180)
                throw TUsageError("invalid --center " + text + ": longitude beyond 180 degrees");
            if (std::fabs(OptionNumber(option, lat)) > 90)
                throw TUsageError("invalid --center " + text + ": latitude beyond 90 degrees");
            // A later --center replaces an earlier one, while repeated rotations are all kept in
            // order.
            centre = {{"CenterLongitude", lon}, {"CenterLatitude", lat}};
        } else if (option == "--set") {
            const std::string& text = value();
            const size_t equals = text.find('=');
            if (equals == std::string::npos) throw TUsageError("invalid --set " + text);
            o.Settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        } else if (!Other(option, value)) {
            throw TUsageError("unknown option " + option);
        }
    }
    // The rotations and then the centre go after every --scale and --set, whatever their place on
    // the command line, so --center wins over a --set of CenterLongitude.
    o.Settings.insert(o.Settings.end(), rotations.begin(), rotations.end());
    o.Settings.insert(o.Settings.end(), centre.begin(), centre.end());
    return o;
}

bool TProjectionOptions::SetsScale() const
{
    for (const auto& [name, text] : Settings)
        if (SameText(name, "ScaleFactor") || SameText(name, "Altitude")) return true;
    return false;
}

void ApplyProjectionOptions(const TProjectionOptions& Options, TEarthProjection& Projection)
{
    SetPropertyByName(Projection, "ProjectionClass", Options.ProjectionClass);
    // This comes before the settings, so a ScaleFactor or Altitude among them overrides the fit.
    Projection.SetScaleFactor(0);  // the model's fit, origin at the centre
    for (const auto& [name, text] : Options.Settings) SetPropertyByName(Projection, name, text);
}
