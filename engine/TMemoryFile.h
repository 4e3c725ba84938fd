#pragma once

// An anonymous file in memory, for libraries that only open paths.

#include <optional>
#include <string>
#include <string_view>

namespace QorHunspell {

class TMemoryFile
{
public:
    // A sealed copy of bytes, or nullopt when the system offers no anonymous files or no
    // /proc/self/fd to reach them by path.
    static std::optional<TMemoryFile> Create(const char* AName, std::string_view ABytes);

    TMemoryFile(TMemoryFile&& AOther) noexcept;
    TMemoryFile& operator=(TMemoryFile&&) = delete;
    ~TMemoryFile();

    // A path that opens the file for reading while this object exists.
    const std::string& Path() const { return FPath; }

private:
    explicit TMemoryFile(int AFd);

    int FFd = -1;
    std::string FPath;
};

} // namespace QorHunspell
