// An anonymous file in memory, for libraries that only open paths.
#ifndef QORHUNSPELL_MEMORYFILE_H
#define QORHUNSPELL_MEMORYFILE_H

#include <optional>
#include <string>
#include <string_view>

namespace qorhunspell {

class MemoryFile
{
public:
    // A sealed copy of bytes, or nullopt when the system offers no anonymous files or no
    // /proc/self/fd to reach them by path.
    static std::optional<MemoryFile> create(const char* name, std::string_view bytes);

    MemoryFile(MemoryFile&& other) noexcept;
    MemoryFile& operator=(MemoryFile&&) = delete;
    ~MemoryFile();

    // A path that opens the file for reading while this object exists.
    const std::string& path() const { return m_path; }

private:
    explicit MemoryFile(int fd);

    int m_fd = -1;
    std::string m_path;
};

} // namespace qorhunspell

#endif
