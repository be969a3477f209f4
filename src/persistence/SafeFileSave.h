#pragma once
// Saving without risk to the file saved over: the content goes to a new file in the same folder, which
// replaces the target only once everything is written and on the disk. A failure leaves the target as
// it was and no temporary file behind.
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

// The file cannot be created: the message names it in double quotes and gives the system's reason.
class EFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writing failed part way: the message names the file and gives the system's reason.
class EWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Calls Write with a stream to the new content; any exception it (or the writing) raises is passed on
// after the temporary file is removed.
void SaveFileSafely(const std::string& FileName, const std::function<void(std::ostream& Stream)>& Write);
