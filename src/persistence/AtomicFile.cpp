/*
 * Writes data to a hidden temporary file in the target's folder, named from the pattern
 * ".NAME.XXXXXX" by mkstemp. The file is given the target's mode, written in full, flushed with
 * fsync and closed, then renamed over the target. A failure at any step removes the temporary file
 * and throws, reporting the first error seen.
 */
#include "persistence/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "persistence/GXML.h"

namespace {

[[noreturn]] void Fail(const std::string& FileName, int Error)
{
    throw EInOutError("Cannot save " + FileName + ": " + std::strerror(Error));
}

// New files get what the process's file-creation mask allows; mkstemp makes them private.
mode_t TargetMode(const std::string& FileName)
{
    struct stat existing {};
    if (stat(FileName.c_str(), &existing) == 0) return existing.st_mode & 07777;
    // umask can only be read by setting it, so the old mask is put back at once; a mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int File, std::string_view Data)
{
    while (!Data.empty()) {
        // write may take only part of the buffer, so the rest goes out in further rounds; a call
        // broken by a signal is repeated.
        const ssize_t written = write(File, Data.data(), Data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

void SaveFileAtomically(const std::string& FileName, std::string_view Data)
{
    const std::filesystem::path target(FileName);
    std::filesystem::path folder = target.parent_path();
    // A bare file name has no parent path, so the temporary file goes into the current folder,
    // beside the target, and the rename stays within one folder.
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int file = mkstemp(temporary.data());
    if (file < 0) Fail(FileName, errno);

    const bool written = fchmod(file, TargetMode(FileName)) == 0 && WriteAll(file, Data) && fsync(file) == 0;
    int error = written ? 0 : errno;
    // A close error counts only when nothing failed before, so the first cause is the one
    // reported.
    if (close(file) != 0 && !error) error = errno;
    // The rename runs only after a clean mode change, write, flush and close.
    if (!error && rename(temporary.data(), FileName.c_str()) != 0) error = errno;
    if (error) {
        unlink(temporary.data());
        Fail(FileName, error);
    }
}
