/*
 * Replaces a file by writing the caller's content into a hidden temporary file in the same folder,
 * pushing it to disk and renaming it over the target, so the target holds either the old file or
 * the complete new one. Output goes through a 64 KiB buffer straight to the descriptor, and every
 * write error becomes EWriteError. Any failure before the rename removes the temporary file and
 * rethrows. After the rename the folder itself is synced so that the new entry persists.
 */
#include "persistence/SafeFileSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <streambuf>
#include <vector>

namespace {

std::string Reason(int Error) { return std::strerror(Error); }

// Writes through a buffer to a file descriptor; a failed write raises EWriteError.
class TFileWriteBuffer : public std::streambuf {
public:
    TFileWriteBuffer(int Descriptor, std::string Name) : FDescriptor(Descriptor), FName(std::move(Name)), FBuffer(65536)
    {
        setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    }
    void Flush() { Drain(); }

protected:
    int_type overflow(int_type c) override
    {
        Drain();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override
    {
        Drain();
        return 0;
    }

private:
    void Drain()
    {
        const char* p = pbase();
        while (p < pptr()) {
            const ssize_t n = ::write(FDescriptor, p, static_cast<size_t>(pptr() - p));
            if (n < 0 && errno == EINTR) continue;
            // A negative result other than EINTR reports errno; a write of zero bytes is reported
            // as ENOSPC.
            if (n <= 0) throw EWriteError("Error writing file \"" + FName + "\". " + Reason(n < 0 ? errno : ENOSPC));
            p += n;
        }
        setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    }

    int FDescriptor;
    std::string FName;
    std::vector<char> FBuffer;
};

// The folder's entry for the renamed file must reach the disk too.
void SyncFolder(const std::filesystem::path& Folder)
{
    // An empty folder means a bare file name, that is, the current directory. A folder that cannot
    // be opened is skipped without error.
    const int fd = ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void SaveFileSafely(const std::string& FileName, const std::function<void(std::ostream& Stream)>& Write)
{
    namespace fs = std::filesystem;
    const fs::path target(FileName);
    // For "data/env.xml" this gives "data/.env.xml.XXXXXX"; mkstemp fills in the Xs. Staying in
    // the same folder keeps the rename on one file system.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw EFCreateError("Cannot create file \"" + FileName + "\". " + Reason(errno));
    const std::string temporary = pattern;
    bool descriptorOpen = true;
    try {
        // The new file gets the permissions the old one had, or those a newly created file gets.
        struct stat old {};
        mode_t mode;
        if (::stat(FileName.c_str(), &old) == 0) {
            mode = old.st_mode & 07777;
        } else {
            // umask can only be read by setting it, so it is set and then put back. With a mask of
            // 022 the mode is 0644.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(fd, mode);

        TFileWriteBuffer buffer(fd, FileName);
        std::ostream stream(&buffer);
        // With these flags a failed write inside Write surfaces as an exception and reaches the
        // clean-up below.
        stream.exceptions(std::ios::badbit | std::ios::failbit);
        Write(stream);
        buffer.Flush();
        if (::fsync(fd) != 0) throw EWriteError("Error writing file \"" + FileName + "\". " + Reason(errno));
        // Cleared before close, so the handler never closes the descriptor a second time, even
        // when close fails.
        descriptorOpen = false;
        if (::close(fd) != 0) throw EWriteError("Error writing file \"" + FileName + "\". " + Reason(errno));
    } catch (...) {
        if (descriptorOpen) ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // rename replaces the target in one step. If it fails, the temporary file is removed and the
    // old file stays.
    if (::rename(temporary.c_str(), FileName.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw EFCreateError("Cannot create file \"" + FileName + "\". " + Reason(error));
    }
    SyncFolder(target.parent_path());
}
