#include "core/textfile.h"

#include "core/pricefile.h"
#include "tests/core/filefaults.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using filefaults::CaseFolder;
using filefaults::entries;
using filefaults::mode;
using filefaults::readFile;
using filefaults::tempsOf;
using filefaults::writeFile;
using TextFileDir = filefaults::WorkingDir;

constexpr const char* kName = "vessaring.kvd";

// 0 when the write succeeded, else the errno it gave (-1 for a failure without one).
int writeError(const std::string& name, std::string_view content)
{
    int error = -1;
    return textfile::write(name, content, &error) ? 0 : error;
}

TEST_F(TextFileDir, ANewFileGetsTheModeThatOpeningForWritingWouldGiveIt)
{
    const struct {
        mode_t umask;
        int expected;
    } cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {0, 0666}};
    for (const auto& c : cases) {
        const std::string name = "new" + std::to_string(c.umask);
        const mode_t previous = ::umask(c.umask);
        const int error = writeError(name, "15 32");
        ::umask(previous);
        ASSERT_EQ(error, 0) << name;
        EXPECT_EQ(readFile(name), "15 32") << name;
        EXPECT_EQ(mode(name), c.expected) << name;
    }
}

TEST_F(TextFileDir, ReplacingKeepsTheOldModeAndNothingOfTheOldContent)
{
    for (int bits : {0600, 0640, 0664, 0604, 0755}) {
        const std::string name = "file" + std::to_string(bits);
        writeFile(name, "an old content, longer than the new one");
        fs::permissions(name, static_cast<fs::perms>(bits));
        ASSERT_EQ(writeError(name, "new"), 0) << name;
        EXPECT_EQ(readFile(name), "new") << name;
        EXPECT_EQ(mode(name), bits) << name;
    }
    EXPECT_EQ(entries(dir()).size(), 5u);
}

TEST_F(TextFileDir, TheContentIsStoredByteForByte)
{
    std::string large(10 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('0' + i % 71);
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"NUL bytes", std::string("15\0 32\0", 7)},
        {"invalid UTF-8", "\xff\xfe\xc3 \xe2\x82"},
        {"line breaks of every kind", "a\nb\r\nc\r"},
        {"10 MB", large},
    };
    for (const auto& c : cases) {
        writeFile(kName, "old");
        ASSERT_EQ(writeError(kName, c.content), 0) << c.name;
        EXPECT_TRUE(readFile(kName) == c.content) << c.name;
    }
    EXPECT_EQ(entries(dir()), std::vector<std::string>{kName});
}

TEST_F(TextFileDir, ASymbolicLinkIsWrittenThroughAndStaysALink)
{
    struct Link {
        std::string name;
        std::string target;  // "@" stands for the case's folder, as an absolute path
    };
    auto expand = [](const std::string& target) {
        return target[0] == '@' ? (fs::current_path() / target.substr(1)).string() : target;
    };
    const struct {
        const char* name;
        std::string written;          // the name written
        std::vector<std::string> folders;
        std::vector<Link> links;
        std::string file;             // where the content must land
        bool existed;
    } cases[] = {
        {"link beside its file", kName, {}, {{kName, "real.kvd"}}, "real.kvd", true},
        {"link into a subfolder", kName, {"data"}, {{kName, "data/prices"}}, "data/prices", true},
        {"link read from the folder that holds it", "sub/vessaring.kvd", {"sub", "other"},
         {{"sub/vessaring.kvd", "../other/prices"}}, "other/prices", true},
        {"absolute link", kName, {"abs"}, {{kName, "@abs/prices"}}, "abs/prices", true},
        {"chain of links", kName, {"data"},
         {{kName, "first"}, {"first", "data/second"}, {"data/second", "prices"}}, "data/prices",
         true},
        {"link to a file not made yet", kName, {"data"}, {{kName, "data/prices"}}, "data/prices",
         false},
    };
    int number = 0;
    for (const auto& c : cases) {
        CaseFolder folder("case" + std::to_string(number++));
        for (const std::string& f : c.folders)
            fs::create_directory(f);
        if (c.existed) {
            writeFile(c.file, "old prices");
            fs::permissions(c.file, static_cast<fs::perms>(0640));
        }
        for (const Link& link : c.links)
            fs::create_symlink(expand(link.target), link.name);

        ASSERT_EQ(writeError(c.written, "new prices"), 0) << c.name;
        EXPECT_EQ(readFile(c.file), "new prices") << c.name;
        if (c.existed) {
            EXPECT_EQ(mode(c.file), 0640) << c.name;
        }
        for (const Link& link : c.links) {
            ASSERT_TRUE(fs::is_symlink(link.name)) << c.name << ": " << link.name;
            EXPECT_EQ(fs::read_symlink(link.name), expand(link.target)) << c.name;
        }
        const fs::path fileFolder = fs::absolute(c.file).parent_path();
        EXPECT_TRUE(tempsOf(fileFolder, fs::path(c.file).filename().string()).empty()) << c.name;
    }
}

TEST_F(TextFileDir, WhatIsNoRegularFileIsNotReplaced)
{
    // A reader keeps the pipe open, so that a writer that opened it would not wait forever.
    int reader = -1;
    auto makePipe = [&reader](const char* name) {
        ::mkfifo(name, 0644);
        reader = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    };
    const struct {
        const char* name;
        std::string written;
        std::function<void()> make;
        int error;
        std::function<bool()> unchanged;
    } cases[] = {
        {"a folder in the file's place", kName,
         [] {
             fs::create_directory(kName);
             writeFile(std::string(kName) + "/inside", "kept");
         },
         EISDIR, [] { return readFile(std::string(kName) + "/inside") == "kept"; }},
        {"a link to a folder", kName,
         [] {
             fs::create_directory("folder");
             fs::create_symlink("folder", kName);
         },
         EISDIR, [] { return fs::is_directory("folder") && fs::is_symlink(kName); }},
        {"a pipe in the file's place", kName, [&] { makePipe(kName); }, EINVAL,
         [] { return fs::is_fifo(kName); }},
        {"a link to a pipe", kName,
         [&] {
             makePipe("pipe");
             fs::create_symlink("pipe", kName);
         },
         EINVAL, [] { return fs::is_fifo("pipe") && fs::is_symlink(kName); }},
        {"links in a loop", kName,
         [] {
             fs::create_symlink("other", kName);
             fs::create_symlink(kName, "other");
         },
         ELOOP, [] { return fs::is_symlink(kName) && fs::is_symlink("other"); }},
        {"a missing folder in the name", "no/such/vessaring.kvd", [] {}, ENOENT,
         [] { return !fs::exists("no"); }},
        {"a file where a folder should be", "plain/vessaring.kvd",
         [] { writeFile("plain", "kept"); }, ENOTDIR, [] { return readFile("plain") == "kept"; }},
        {"a name that ends in a slash", "sub/", [] { fs::create_directory("sub"); }, EISDIR,
         [] { return fs::is_empty("sub"); }},
        {"no name at all", "", [] {}, ENOENT, [] { return true; }},
    };
    int number = 0;
    for (const auto& c : cases) {
        CaseFolder folder("case" + std::to_string(number++));
        c.make();
        const std::vector<std::string> before = entries(".");
        EXPECT_EQ(writeError(c.written, "new prices"), c.error) << c.name;
        EXPECT_TRUE(c.unchanged()) << c.name;
        EXPECT_EQ(entries("."), before) << c.name;
        if (reader >= 0)
            ::close(reader);
        reader = -1;
    }
}

TEST_F(TextFileDir, AMissingWorkingFolderFailsWithNoSuchFile)
{
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(dir() / "gone");
    EXPECT_EQ(writeError(kName, "new prices"), ENOENT);
    fs::current_path(dir());
    EXPECT_TRUE(entries(dir()).empty());
}

TEST_F(TextFileDir, WhatTheUserMayNotWriteIsNotReplaced)
{
    // Another user must be able to reach the cases' folders.
    fs::permissions(dir(), static_cast<fs::perms>(0755));
    const struct {
        const char* name;
        int folderMode;
        int fileMode;  // 0: no file
        int error;
    } cases[] = {
        {"a read-only file in a writable folder", 0777, 0444, EACCES},
        // Its folder takes no temporary file, and writing in place could leave it partial.
        {"a writable file in a read-only folder", 0555, 0666, EACCES},
        {"a new file in a read-only folder", 0555, 0, EACCES},
    };
    int number = 0;
    for (const auto& c : cases) {
        const std::string folder = "case" + std::to_string(number++);
        fs::create_directory(folder);
        const std::string file = folder + "/" + kName;
        if (c.fileMode != 0) {
            writeFile(file, "old prices");
            fs::permissions(file, static_cast<fs::perms>(c.fileMode));
        }
        fs::permissions(folder, static_cast<fs::perms>(c.folderMode));

        const std::string error = filefaults::asOrdinaryUser(
            [&] { return std::to_string(writeError(file, "new prices")); });
        EXPECT_EQ(error, std::to_string(c.error)) << c.name;
        fs::permissions(folder, static_cast<fs::perms>(0755));
        if (c.fileMode != 0) {
            EXPECT_EQ(readFile(file), "old prices") << c.name;
            EXPECT_EQ(mode(file), c.fileMode) << c.name;
        }
        EXPECT_EQ(entries(folder).size(), c.fileMode != 0 ? 1u : 0u) << c.name;
    }
}

TEST_F(TextFileDir, AFolderTheUserMayWriteInButNotListStillTakesTheFile)
{
    fs::permissions(dir(), static_cast<fs::perms>(0755));
    fs::create_directory("drop");
    writeFile("drop/vessaring.kvd", "old prices");
    fs::permissions("drop/vessaring.kvd", static_cast<fs::perms>(0666));
    fs::permissions("drop", static_cast<fs::perms>(0333));
    const std::string error = filefaults::asOrdinaryUser(
        [] { return std::to_string(writeError("drop/vessaring.kvd", "new prices")); });
    fs::permissions("drop", static_cast<fs::perms>(0755));
    EXPECT_EQ(error, "0");
    EXPECT_EQ(readFile("drop/vessaring.kvd"), "new prices");
    EXPECT_EQ(mode("drop/vessaring.kvd"), 0666);
    EXPECT_EQ(entries("drop").size(), 1u);
}

TEST_F(TextFileDir, AWriteThatFailsPartwayLeavesTheOldFileWhole)
{
    const std::string content(100000, 'n');
    writeFile(kName, "old prices");
    {
        filefaults::FileSizeLimit limit(4096);
        EXPECT_EQ(writeError(kName, content), EFBIG);
        EXPECT_EQ(writeError("new.kvd", content), EFBIG);
    }
    EXPECT_EQ(readFile(kName), "old prices");
    EXPECT_EQ(entries(dir()), std::vector<std::string>{kName});

    // The limit gone, the same write succeeds.
    EXPECT_EQ(writeError(kName, content), 0);
    EXPECT_EQ(readFile(kName), content);
}

TEST_F(TextFileDir, TheOldOwnerIsKeptWhereTheWriterMayGiveIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    writeFile(kName, "old prices");
    ASSERT_EQ(::chown(kName, filefaults::kNobody, filefaults::kNobody), 0);
    ASSERT_EQ(writeError(kName, "new prices"), 0);
    struct stat st;
    ASSERT_EQ(::stat(kName, &st), 0);
    EXPECT_EQ(st.st_uid, filefaults::kNobody);
    EXPECT_EQ(st.st_gid, filefaults::kNobody);
}

TEST_F(TextFileDir, TheNextWriteRemovesOnlyTheTempFilesOfKilledWriters)
{
    const std::string stray = ".vessaring.kvd.0123456789abcdef.tmp";
    const std::string held = ".vessaring.kvd.fedcba9876543210.tmp";
    const std::vector<std::string> lookalikes = {
        ".vessaring.kvd.tmp",
        ".vessaring.kvd.0123456789ABCDEF.tmp",
        ".vessaring.kvd.0123456789abcde.tmp",
        ".vessaring.kvd.0123456789abcdef.tmp~",
        "vessaring.kvd.0123456789abcdef.tmp",
        ".tax.rte.0123456789abcdef.tmp",
    };
    for (const std::string& name : lookalikes)
        writeFile(name, "kept");
    writeFile(stray, "half a price li");
    writeFile(held, "being written");
    fs::create_directory(".vessaring.kvd.aaaaaaaaaaaaaaaa.tmp");
    // A live writer holds the lock on its temporary file until it renames it.
    const int writer = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    ASSERT_EQ(writeError(kName, "new prices"), 0);
    std::vector<std::string> expected = lookalikes;
    expected.push_back(held);
    expected.push_back(".vessaring.kvd.aaaaaaaaaaaaaaaa.tmp");
    expected.push_back(kName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir()), expected);
    EXPECT_EQ(readFile(held), "being written");

    // Once its writer is gone, that one is a stray too.
    ::close(writer);
    ASSERT_EQ(writeError(kName, "newer prices"), 0);
    expected.erase(std::find(expected.begin(), expected.end(), held));
    EXPECT_EQ(entries(dir()), expected);
}

TEST_F(TextFileDir, KilledDuringASaveTheFileIsTheOldContentOrTheNew)
{
    using Cells = std::array<std::string, pricefile::kTokenCount>;
    std::istringstream defaultText{std::string(pricefile::kDefaultPricing)};
    const Cells defaults = pricefile::read(defaultText);
    Cells edited = defaults;
    for (int p = 0; p < pricefile::kTokenCount; ++p) {
        edited[p] = pricefile::cellAt(p).col == 1 ? std::to_string(p * 7) + ".25"
                                                  : "item " + std::to_string(p);
    }
    auto priceText = [](const Cells& cells) {
        std::ostringstream out;
        pricefile::write(out, cells);
        return out.str();
    };

    const std::string bigFirst(200000, 'a');
    const std::string bigSecond(50000, 'b');
    const filefaults::KilledSave cases[] = {
        {"the writer of whole files", kName, bigFirst, bigSecond,
         [&](bool second) { textfile::write(kName, second ? bigSecond : bigFirst); }, nullptr},
        {"saving the pricing", kName, priceText(defaults), priceText(edited),
         [&](bool second) {
             std::ofstream out;
             pricefile::save(out, second ? edited : defaults);
         },
         [&] {
             std::ifstream in;
             std::ofstream out;
             const Cells loaded = pricefile::load(in, out);
             return loaded == defaults || loaded == edited;
         }},
    };

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (const auto& c : cases) {
        filefaults::expectOldOrNewWhenKilled(c, random, 200);
        EXPECT_EQ(entries(dir()), std::vector<std::string>{kName}) << c.name;
    }
}

}  // namespace
