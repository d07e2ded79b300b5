#include "core/textfile.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

namespace {

// The kernel's own limit on links followed in one lookup.
constexpr int kMaxLinks = 40;
constexpr std::size_t kTempDigits = 16;
constexpr std::string_view kTempEnd = ".tmp";
constexpr int kTempAttempts = 100;

// Closes its file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// The folder part of a path with its final slash, or empty for a bare name.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from `path` to the name the content belongs under, so that the
// links themselves stay. A missing file, or a link to one, is no error: it will be created.
int resolveLinks(std::string& path)
{
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode))
            return 0;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return errno;
        if (static_cast<std::size_t>(length) >= sizeof target)
            return ENAMETOOLONG;
        std::string next(target, static_cast<std::size_t>(length));
        // A relative link is read from the folder that holds it.
        path = next.front() == '/' ? next : folderOf(path) + next;
    }
    return ELOOP;
}

bool sameFile(int folder, const std::string& name, int fd)
{
    struct stat byName;
    struct stat open;
    return ::fstatat(folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0
        && ::fstat(fd, &open) == 0 && byName.st_dev == open.st_dev
        && byName.st_ino == open.st_ino;
}

std::string tempName(const std::string& base, int attempt)
{
    // Unique enough among concurrent writers; a clash is caught by O_EXCL and retried.
    std::uint64_t x = static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= static_cast<std::uint64_t>(::getpid()) << 40;
    x += static_cast<std::uint64_t>(attempt) * 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    std::string name = "." + base + ".";
    for (std::size_t i = 0; i < kTempDigits; ++i)
        name += "0123456789abcdef"[(x >> (4 * i)) & 0xF];
    name += kTempEnd;
    return name;
}

bool isTempOf(std::string_view entry, const std::string& base)
{
    const std::size_t size = 1 + base.size() + 1 + kTempDigits + kTempEnd.size();
    if (entry.size() != size || entry[0] != '.' || entry.substr(1, base.size()) != base
        || entry[1 + base.size()] != '.' || entry.substr(size - kTempEnd.size()) != kTempEnd)
        return false;
    for (char c : entry.substr(2 + base.size(), kTempDigits)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Removes the temporary files of `base` that writers killed midway left. A live writer holds
// the lock on its temporary file from before its first byte until after its rename; a killed
// one's lock went with it.
void removeStrays(int folder, const std::string& base)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    std::vector<std::string> strays;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTempOf(entry->d_name, base))
            strays.emplace_back(entry->d_name);
    }
    ::closedir(dir);

    for (const std::string& name : strays) {
        Descriptor stray(::openat(folder, name.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st;
        if (!stray.valid() || ::fstat(stray.get(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::flock(stray.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (sameFile(folder, name, stray.get()))
            ::unlinkat(folder, name.c_str(), 0);
    }
}

int writeAll(int fd, std::string_view content)
{
    const char* next = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Gives the new file the old one's owner where this user may, and its permission bits.
int keepAttributes(int fd, const struct stat& old)
{
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return errno;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0
            && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not allowed to: the new file belongs to this user, as a new file would.
        }
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return errno;
    return 0;
}

int replace(const std::string& name, std::string_view content)
{
    if (name.empty())
        return ENOENT;
    std::string path = name;
    if (const int failure = resolveLinks(path))
        return failure;
    const std::string folderPath = folderOf(path);
    const std::string base = path.substr(folderPath.size());
    if (base.empty() || base == "." || base == "..")
        return EISDIR;

    const char* folderName = folderPath.empty() ? "." : folderPath.c_str();
    Descriptor folder(::open(folderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder this user may write in but not list still takes the file; it is then neither
    // synced nor cleared of strays.
    if (!folder.valid() && errno == EACCES)
        folder.reset(::open(folderName, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return errno;

    struct stat old;
    const bool exists = ::fstatat(folder.get(), base.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return errno;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return EISDIR;
        // A device or a pipe holds no content to keep, and must never be renamed over.
        if (!S_ISREG(old.st_mode))
            return EINVAL;
        // A file this user may not write stays as it is, even where the folder would allow
        // replacing it.
        Descriptor probe(::openat(folder.get(), base.c_str(),
                                  O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!probe.valid())
            return errno;
    }

    Descriptor temp;
    std::string tempPath;
    for (int attempt = 0; attempt < kTempAttempts && !temp.valid(); ++attempt) {
        tempPath = tempName(base, attempt);
        // Private until written; the old file's bits are set before the rename.
        const mode_t mode = exists ? 0600 : 0666;
        temp.reset(::openat(folder.get(), tempPath.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!temp.valid()) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        int locked;
        do
            locked = ::flock(temp.get(), LOCK_EX);
        while (locked != 0 && errno == EINTR);
        // A writer that removed strays in between took this one for a stray: take another.
        if (!sameFile(folder.get(), tempPath, temp.get()))
            temp.reset();
    }
    if (!temp.valid())
        return EEXIST;

    int failure = writeAll(temp.get(), content);
    if (failure == 0 && exists)
        failure = keepAttributes(temp.get(), old);
    if (failure == 0 && ::fsync(temp.get()) != 0)
        failure = errno;
    if (failure == 0 && ::renameat(folder.get(), tempPath.c_str(), folder.get(), base.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlinkat(folder.get(), tempPath.c_str(), 0);
        return failure;
    }
    // Makes the rename itself last. The new content is in place already, so a folder that
    // cannot be synced does not fail the write.
    ::fsync(folder.get());
    temp.reset();
    removeStrays(folder.get(), base);
    return 0;
}

}  // namespace

bool write(const std::string& name, std::string_view content, int* error)
{
    const int failure = replace(name, content);
    if (failure != 0 && error)
        *error = failure;
    return failure == 0;
}

}  // namespace textfile
