/*
 * Keeps a copy of bytes in an anonymous memory file that a library can open by its /proc/self/fd
 * path. create writes every byte, retrying on EINTR, seals the file and checks the path; each
 * early return closes the descriptor through file's destructor. The object owns the descriptor,
 * and a moved-from one holds -1 and closes nothing.
 */
#include "MemoryFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace qorhunspell {

MemoryFile::MemoryFile(int fd)
    : m_fd(fd)
    , m_path("/proc/self/fd/" + std::to_string(fd))
{
}

MemoryFile::MemoryFile(MemoryFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path))
{
}

MemoryFile::~MemoryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<MemoryFile> MemoryFile::create(const char* name, std::string_view bytes)
{
    const int fd = ::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return std::nullopt;
    MemoryFile file(fd);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        bytes.remove_prefix(size_t(n));
    }
    // Whoever else reaches the descriptor while the engine reads it cannot change the data.
    ::fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL);
    if (::access(file.m_path.c_str(), R_OK) != 0)
        return std::nullopt;
    return file;
}

} // namespace qorhunspell
