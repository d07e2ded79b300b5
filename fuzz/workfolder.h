#pragma once
// The document window's readers open their files by bare name in the working directory, so a
// target of theirs runs each input inside a private folder: made once, in memory where the
// system has a memory file system (every run syncs a file, which on a disk costs a
// millisecond), and removed at exit. The process leaves it after each input, so that the
// fuzzer's own relative paths (corpus folders, crash files) keep meaning what they meant.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace workfolder {

namespace detail {

inline const std::filesystem::path& folder()
{
    // Never destroyed, so that the removal at exit still finds it.
    static const std::filesystem::path* const made = [] {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0)
            base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "dovizuri_fuzz.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return new std::filesystem::path(pattern);
    }();
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(*made, ignored);
    }) == 0;
    (void)removedAtExit;
    return *made;
}

}  // namespace detail

// While alive, the private folder is the working directory.
class Inside {
public:
    Inside() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (previous_ < 0 || ::chdir(detail::folder().c_str()) != 0)
            std::abort();
    }
    ~Inside()
    {
        if (::fchdir(previous_) != 0)
            std::abort();
        ::close(previous_);
    }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

private:
    int previous_;
};

// Leaves the input as the whole of the file, as another program might have.
inline void put(const char* name, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush())
        std::abort();
}

inline std::string get(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace workfolder
