#pragma once
// tuvo info: what a layer file holds, as lines or as one JSON document.
#include <iosfwd>
#include <string>
#include <vector>

// Exit status 0, or 2 after one line on Err naming the file and what is wrong.
int RunInfoCommand(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
