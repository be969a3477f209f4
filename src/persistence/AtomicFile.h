#pragma once
// Saving without ever leaving a half-written file: the data go to a temporary file in the target's
// folder, which is renamed over the target only once everything is written and flushed.
#include <string>
#include <string_view>

// EInOutError "Cannot save NAME: reason" on failure; the previous file, if any, is then untouched and
// the temporary file removed. A file that existed keeps its permissions.
void SaveFileAtomically(const std::string& FileName, std::string_view Data);
