#pragma once
// tuvo render: draws the Earth through the program's own view into a PNG picture.
#include <iosfwd>
#include <string>
#include <vector>

// Exit status 0, or 2 after one line on Err for a bad option, a file it cannot open, or a failed render or save.
int RunRenderCommand(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
