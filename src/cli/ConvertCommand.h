#pragma once
// tuvo convert: the layers of several files written as one layer file.
#include <iosfwd>
#include <string>
#include <vector>

// Exit status 0, or 2 after one line on Err naming the file and what is wrong; the output file is then
// as it was before.
int RunConvertCommand(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
