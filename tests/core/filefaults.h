#pragma once
// Faults from outside for the tests of the file readers and writers: another user's rights,
// a write that fails partway, a writer killed midway, the files a folder holds.

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace filefaults {

namespace fs = std::filesystem;

// The user whose rights the unprivileged cases use when the tests run as root.
constexpr uid_t kNobody = 65534;

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The temporary files of writers of `name` found in `folder`.
inline std::vector<std::string> tempsOf(const fs::path& folder, const std::string& name)
{
    std::vector<std::string> temps;
    for (const std::string& entry : entries(folder)) {
        if (entry.rfind("." + name + ".", 0) == 0)
            temps.push_back(entry);
    }
    return temps;
}

inline int mode(const fs::path& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Runs `body` in a child process with an ordinary user's rights (as root it becomes nobody,
// since to root a mode bit stops no write) and returns the text the body returned, or
// "(child failed)".
inline std::string asOrdinaryUser(const std::function<std::string()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "(child failed)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(1);
        const std::string result = body();
        const bool sent = ::write(channel[1], result.data(), result.size())
            == static_cast<ssize_t>(result.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return "(child failed)";
    return result;
}

// While alive, a write that takes a file past `bytes` fails with EFBIG, as a full disk fails
// one partway with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

// Runs each case of a table in a folder of its own, made the working directory meanwhile.
class CaseFolder {
public:
    explicit CaseFolder(const std::string& name) : previous_(fs::current_path())
    {
        fs::create_directory(name);
        fs::current_path(name);
    }
    ~CaseFolder() { fs::current_path(previous_); }
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

private:
    fs::path previous_;
};

// One kind of save for the kill test: the file, the two contents the save alternates between,
// and, where there is one, the program's own reading of the file, which must give what one of
// the two contents gives.
struct KilledSave {
    const char* name;
    std::string file;
    std::string first;
    std::string second;
    std::function<void(bool)> save;  // true: the second content
    std::function<bool()> readsOldOrNew;
};

// A child saves in a loop, alternating the two contents, and is killed at a random moment;
// the file must then hold one of the two whole, keep its mode, and at most the killed
// writer's temporary file may lie beside it. Run in a working directory of its own.
inline void expectOldOrNewWhenKilled(const KilledSave& c, std::mt19937& random, int rounds)
{
    SCOPED_TRACE(c.name);
    const fs::path folder = fs::absolute(c.file).parent_path();
    const std::string base = fs::path(c.file).filename().string();
    c.save(false);
    ASSERT_EQ(readFile(c.file), c.first);
    ::chmod(c.file.c_str(), 0640);
    // Kill within about three saves' time, so every step of a save gets hit.
    const auto timed = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i)
        c.save(i % 2 == 1);
    c.save(false);
    const auto oneSave = (std::chrono::steady_clock::now() - timed) / 11;
    const long window =
        std::chrono::duration_cast<std::chrono::microseconds>(3 * oneSave).count() + 1;
    std::uniform_int_distribution<long> delay(0, window);

    int killedMidway = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            for (unsigned n = 0;; ++n) {
                c.save(n % 2 == 0);
                if (n == 0 && ::write(ready[1], "r", 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(ready[1]);
        char signal = 0;
        const bool started = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the saving child did not start";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const std::string now = readFile(c.file);
        ASSERT_TRUE(now == c.first || now == c.second) << now.size() << " bytes";
        ASSERT_EQ(mode(c.file), 0640);
        const std::size_t temps = tempsOf(folder, base).size();
        ASSERT_LE(temps, 1u);
        // What the program reads back is the file, never a temporary one.
        if (c.readsOldOrNew) {
            ASSERT_TRUE(c.readsOldOrNew());
        }
        killedMidway += temps == 1 ? 1 : 0;
    }
    // The next save clears what the last killed writer left.
    c.save(false);
    EXPECT_TRUE(tempsOf(folder, base).empty());
    std::cout << c.name << ": " << killedMidway << " of " << rounds
              << " kills left a temporary file\n";
}

// A fresh, empty working directory for each test, removed afterwards.
class WorkingDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "dovizuri_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    const fs::path& dir() const { return dir_; }

private:
    fs::path previous_;
    fs::path dir_;
};

}  // namespace filefaults
