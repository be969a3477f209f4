#pragma once
// The view options of the commands that look through a view (tuvo project, tuvo render): the projection
// class, the canvas size, and property settings applied in a fixed order.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TEarthProjection;

// A bad command line or input: reported in one line, exit status 2.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TProjectionOptions {
    std::string ProjectionClass = "TSphericalPrj";
    int32_t Width = 800, Height = 600;
    // Published property name and text: --scale and --set in the order given, then the rotations, then
    // the centre.
    std::vector<std::pair<std::string, std::string>> Settings;
    // Whether a setting chooses the scale (--scale, or ScaleFactor or Altitude set by name).
    bool SetsScale() const;
};

// Takes the value of the argument just read; TUsageError when there is none.
using TArgumentValue = std::function<const std::string&()>;
// Answers false for an argument the command does not know.
using TOtherArgument = std::function<bool(const std::string& Argument, const TArgumentValue& Value)>;

// --projection CLASS, --size WxH, --scale SF, --xrot/--yrot/--zrot DEG, --center LON,LAT, --set NAME=VALUE;
// every other argument goes to Other. TUsageError for a malformed value or an argument nobody knows.
TProjectionOptions ParseProjectionOptions(const std::vector<std::string>& Args, const TOtherArgument& Other);

// The class, the fit of the model to the canvas with the origin at its centre, then the settings.
void ApplyProjectionOptions(const TProjectionOptions& Options, TEarthProjection& Projection);

// A whole decimal integer and nothing else.
bool ParseInt(std::string_view Text, int32_t& Value);
