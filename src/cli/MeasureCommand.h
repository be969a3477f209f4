#pragma once
// tuvo measure: the initial bearing and the distance along an ellipsoid between two points.
#include <iosfwd>
#include <string>
#include <vector>

// Exit status 0, or 2 after one line on Err for a malformed point, an unknown spheroid or option.
int RunMeasureCommand(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
