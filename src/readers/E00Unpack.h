#pragma once
// Compressed export files: the "EXP  1" form writes its text as one stream of 80-character lines in which
// "~" starts a code (runs of blanks, line ends, numbers packed two digits to a character). Unpacking gives
// the plain text the uncompressed form would hold.
#include <string>
#include <string_view>

// The packing the first line names: 0 for plain text ("EXP  0", or no "EXP" line), 1 for the compressed
// form; EEarthException naming File for any other.
int E00Packing(std::string_view Text, const std::string& File);

// The plain text of a compressed file (its first line, "EXP  1 ...", is kept as it stands). EEarthException
// naming File for a code that is cut off or unknown.
std::string UnpackE00(std::string_view Packed, const std::string& File);
