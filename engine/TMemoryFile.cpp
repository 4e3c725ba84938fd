/*
 * Copies bytes into an anonymous in-memory file, seals it, and exposes it through a /proc/self/fd
 * path. The object owns the descriptor and closes it when destroyed, which makes the path unusable
 * from then on.
 */
#include "TMemoryFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace QorHunspell {

TMemoryFile::TMemoryFile(int AFd)
    : FFd(AFd)
    , FPath("/proc/self/fd/" + std::to_string(AFd))
{
}

// The moved-from object keeps -1, so its destructor closes nothing.
TMemoryFile::TMemoryFile(TMemoryFile&& AOther) noexcept
    : FFd(std::exchange(AOther.FFd, -1))
    , FPath(std::move(AOther.FPath))
{
}

TMemoryFile::~TMemoryFile()
{
    if (FFd >= 0)
        ::close(FFd);
}

std::optional<TMemoryFile> TMemoryFile::Create(const char* AName, std::string_view ABytes)
{
    const int fd = ::memfd_create(AName, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return std::nullopt;
    TMemoryFile file(fd);
    // A write may store only part of the bytes, so the loop continues from where it stopped and
    // retries after EINTR.
    while (!ABytes.empty()) {
        const ssize_t n = ::write(fd, ABytes.data(), ABytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        ABytes.remove_prefix(size_t(n));
    }
    // Whoever else reaches the descriptor while the engine reads it cannot change the data.
    ::fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL);
    // On each failed return, the destructor of file closes the descriptor.
    if (::access(file.FPath.c_str(), R_OK) != 0)
        return std::nullopt;
    return file;
}

} // namespace QorHunspell
