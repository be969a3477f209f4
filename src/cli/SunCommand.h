#pragma once
// tuvo sun: rise, transit and set of the sun and the moon at a place on a UTC day, and the moon's phase.
#include <iosfwd>
#include <string>
#include <vector>

// Exit status 0, or 2 after one line on Err for a malformed point or date, or an unknown option.
int RunSunCommand(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
