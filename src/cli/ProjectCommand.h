#pragma once
// tuvo project: turns geographic points into device pixels of a view, or pixels back into points.
#include <iosfwd>
#include <string>
#include <vector>

// Exit status 0, or 2 after one line on Err for an unknown class, option or malformed input line.
int RunProjectCommand(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
