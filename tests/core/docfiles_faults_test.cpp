// The document window's nine files (six settings files, three counters) under faults from
// outside: every reader against the same bad inputs, every writer against writes that fail
// and saves that are killed, and the way each writer replaces its file.
#include "core/docsettings.h"
#include "core/numbering.h"
#include "tests/core/filefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using filefaults::CaseFolder;
using filefaults::entries;
using filefaults::mode;
using filefaults::readFile;
using filefaults::writeFile;
using Five = std::array<std::string, 5>;

class DocFilesFaults : public filefaults::WorkingDir {
protected:
    void SetUp() override
    {
        filefaults::WorkingDir::SetUp();
        // Another user must be able to reach the cases' folders.
        fs::permissions(dir(), static_cast<fs::perms>(0755));
    }
};

std::string repeat(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A literal with NUL bytes in it, whole.
template <std::size_t N>
std::string bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

std::string joined(const Five& lines)
{
    std::string text = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i)
        text += "|" + lines[i];
    return text;
}

// Runs `body` with a working folder that has been removed since it was entered.
std::string inRemovedFolder(const std::function<std::string()>& body)
{
    const fs::path here = fs::current_path();
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(here / "gone");
    const std::string result = body();
    fs::current_path(here);
    return result;
}

// --- Readers -----------------------------------------------------------------------------

// What stands where the reader looks for its file. The last three are read with an ordinary
// user's rights, since to root every file is readable and every folder writable.
enum class Place {
    File,
    NoFile,
    Folder,
    NoWorkingFolder,
    Unreadable,
    ReadOnlyFile,
    ReadOnlyFolder,
};

struct Input {
    const char* name;
    std::string content;
    Place place = Place::File;
};

// The bad inputs every reader is tried on. The numbers are the ones a read of a number may
// stumble on; a reader of text takes them as a token like any other.
struct BadInputs {
    Input noFile{"no file", "", Place::NoFile};
    Input empty{"an empty file", ""};
    Input oneByte{"one byte", "7"};
    Input tenMegabytes{"10 MB of tokens", repeat("8.25 ", 2 * 1024 * 1024)};
    Input longToken{"one token of 100,000 characters", "1" + std::string(99999, '0')};
    Input nulBytes{"NUL bytes", bytes("12\0" "34 5")};
    Input invalidUtf8{"invalid UTF-8", "\xff\xfe 3\xc3"};
    Input tooLarge{"1e400", "1e400"};
    Input tooLargeNegative{"-1e400", "-1e400"};
    Input nan{"nan", "nan"};
    Input inf{"inf", "inf"};
    Input twentyDigits{"a 20-digit number", "12345678901234567890"};
    Input folder{"a folder where the file should be", "", Place::Folder};
    Input noWorkingFolder{"a missing working folder", "", Place::NoWorkingFolder};
    Input unreadable{"a file the user may not read", "7", Place::Unreadable};
    Input readOnlyFile{"a read-only file", "7", Place::ReadOnlyFile};
    Input readOnlyFolder{"no file, in a read-only folder", "", Place::ReadOnlyFolder};
};

const BadInputs& bad()
{
    static const BadInputs inputs;
    return inputs;
}

struct Row {
    Input input;
    std::string result;
};

// Puts each row's input in place in a folder of its own and reads it. Reading leaves the
// folder and the file as they were, but a missing file is created holding
// `createdWhenMissing` where that is given and the folder allows it.
void expectReads(const std::string& file, const std::function<std::string()>& read,
                 const std::vector<Row>& rows, const char* createdWhenMissing = nullptr)
{
    int number = 0;
    for (const Row& row : rows) {
        const Input& in = row.input;
        SCOPED_TRACE(file + ", " + in.name);
        CaseFolder folder("case" + std::to_string(number++));
        const bool hasFile = in.place == Place::File || in.place == Place::Unreadable
                             || in.place == Place::ReadOnlyFile;
        const int fileMode = in.place == Place::Unreadable     ? 0
                             : in.place == Place::ReadOnlyFile ? 0444
                                                               : 0644;
        if (hasFile) {
            writeFile(file, in.content);
            fs::permissions(file, static_cast<fs::perms>(fileMode));
        }
        if (in.place == Place::ReadOnlyFolder)
            fs::permissions(".", static_cast<fs::perms>(0555));
        if (in.place == Place::Folder) {
            fs::create_directory(file);
            writeFile(file + "/inside", "kept");
        }
        const std::vector<std::string> before = entries(".");

        std::string result;
        if (in.place == Place::Unreadable || in.place == Place::ReadOnlyFile
            || in.place == Place::ReadOnlyFolder) {
            result = filefaults::asOrdinaryUser(read);
            fs::permissions(".", static_cast<fs::perms>(0755));
        } else if (in.place == Place::NoWorkingFolder) {
            result = inRemovedFolder(read);
        } else {
            result = read();
        }
        EXPECT_EQ(result, row.result);

        if (in.place == Place::NoFile && createdWhenMissing) {
            EXPECT_EQ(readFile(file), createdWhenMissing);
            EXPECT_EQ(entries("."), std::vector<std::string>{file});
            continue;
        }
        EXPECT_EQ(entries("."), before);
        if (hasFile) {
            EXPECT_EQ(mode(file), fileMode);
            fs::permissions(file, static_cast<fs::perms>(0644));
            EXPECT_TRUE(readFile(file) == in.content) << "the file changed";
        }
        if (in.place == Place::Folder) {
            EXPECT_EQ(readFile(file + "/inside"), "kept");
        }
    }
}

const std::string k251 = "1" + std::string(250, '0');

TEST_F(DocFilesFaults, TheCompanyFileGivesItsDefaultOrWhatItHolds)
{
    const BadInputs& in = bad();
    const std::string none = "|||| #-1";
    // The number after the five lines is read as a whole number, which saturates at the int
    // range; the window selects an entry only for 0 to 3.
    const std::string lines = "_ _ _ _ _ ";
    const std::string spaces = " | | | | ";
    expectReads(docsettings::kCompanyFile,
                [] {
                    const docsettings::Company company = docsettings::readCompany();
                    return joined(company.lines) + " #" + std::to_string(company.copies);
                },
                {
                    {in.noFile, none},
                    {in.empty, none},
                    {in.oneByte, "7|||| #-1"},
                    {in.tenMegabytes, "8.25|8.25|8.25|8.25|8.25 #8"},
                    {in.longToken, k251 + none},
                    {in.nulBytes, bytes("12\0" "34|5||| #-1")},
                    {in.invalidUtf8, "\xff\xfe|3\xc3||| #-1"},
                    {{"1e400 as the copies", lines + "1e400"}, spaces + " #1"},
                    {{"-1e400 as the copies", lines + "-1e400"}, spaces + " #-1"},
                    {{"nan as the copies", lines + "nan"}, spaces + " #-1"},
                    {{"inf as the copies", lines + "inf"}, spaces + " #-1"},
                    {{"20 digits as the copies", lines + "12345678901234567890"},
                     spaces + " #2147483647"},
                    {{"-20 digits as the copies", lines + "-12345678901234567890"},
                     spaces + " #-2147483648"},
                    {in.folder, none},
                    {in.unreadable, none},
                    {in.readOnlyFile, "7|||| #-1"},
                    {in.readOnlyFolder, none},
                    {in.noWorkingFolder, none},
                });
}

TEST_F(DocFilesFaults, TheLogoFileGivesThePathItHoldsOrKeepsTheLastOne)
{
    const BadInputs& in = bad();
    const std::string last = "/shop/logo.bmp";
    // Only a file that can't be opened is replaced by "0", and only where it can be written.
    expectReads(docsettings::kLogoFile, [&] { return docsettings::loadLogoPath(last); },
                {
                    {in.noFile, "0"},
                    {in.empty, last},
                    {in.oneByte, "7"},
                    {in.tenMegabytes, "8.25"},
                    {in.longToken, "1" + std::string(498, '0')},
                    {in.nulBytes, bytes("12\0" "34")},
                    {in.invalidUtf8, "\xff\xfe"},
                    {in.tooLarge, "1e400"},
                    {in.tooLargeNegative, "-1e400"},
                    {in.nan, "nan"},
                    {in.inf, "inf"},
                    {in.twentyDigits, "12345678901234567890"},
                    {in.folder, last},
                    {in.unreadable, last},
                    {in.readOnlyFile, "7"},
                    {in.readOnlyFolder, last},
                    {in.noWorkingFolder, last},
                },
                "0");
}

TEST_F(DocFilesFaults, TheFooterFileGivesItsDefaultOrWhatItHolds)
{
    const BadInputs& in = bad();
    expectReads(docsettings::kFooterFile, [] { return docsettings::readFooter(); },
                {
                    {in.noFile, ""},
                    {in.empty, ""},
                    {in.oneByte, "7"},
                    {in.tenMegabytes, "8.25"},
                    {in.longToken, k251},
                    {in.nulBytes, bytes("12\0" "34")},
                    {in.invalidUtf8, "\xff\xfe"},
                    {in.tooLarge, "1e400"},
                    {in.tooLargeNegative, "-1e400"},
                    {in.nan, "nan"},
                    {in.inf, "inf"},
                    {in.twentyDigits, "12345678901234567890"},
                    {in.folder, ""},
                    {in.unreadable, ""},
                    {in.readOnlyFile, "7"},
                    {in.readOnlyFolder, ""},
                    {in.noWorkingFolder, ""},
                });
}

TEST_F(DocFilesFaults, TheMessageFileGivesItsDefaultOrWhatItHolds)
{
    const BadInputs& in = bad();
    const std::string none = "||||";
    expectReads(docsettings::kMessageFile, [] { return joined(docsettings::readMessage()); },
                {
                    {in.noFile, none},
                    {in.empty, none},
                    {in.oneByte, "7||||"},
                    {in.tenMegabytes, "8.25|8.25|8.25|8.25|8.25"},
                    {in.longToken, k251 + none},
                    {in.nulBytes, bytes("12\0" "34|5|||")},
                    {in.invalidUtf8, "\xff\xfe|3\xc3|||"},
                    {in.tooLarge, "1e400||||"},
                    {in.tooLargeNegative, "-1e400||||"},
                    {in.nan, "nan||||"},
                    {in.inf, "inf||||"},
                    {in.twentyDigits, "12345678901234567890||||"},
                    {in.folder, none},
                    {in.unreadable, none},
                    {in.readOnlyFile, "7||||"},
                    {in.readOnlyFolder, none},
                    {in.noWorkingFolder, none},
                });
}

TEST_F(DocFilesFaults, TheTaxFileGivesItsRateOrKeepsTheOneTyped)
{
    const BadInputs& in = bad();
    // A number too large for a single is a failed read, which keeps the rate typed before;
    // the words are no number at all.
    const std::string typed = "6.50";
    expectReads(docsettings::kTaxFile, [] { return docsettings::readTaxRate("6.5"); },
                {
                    {in.noFile, "0"},
                    {in.empty, typed},
                    {in.oneByte, "7.00"},
                    {in.tenMegabytes, "8.25"},
                    {in.longToken, typed},
                    {in.nulBytes, "12.00"},
                    {in.invalidUtf8, typed},
                    {in.tooLarge, typed},
                    {in.tooLargeNegative, typed},
                    {in.nan, typed},
                    {in.inf, typed},
                    // The single nearest to it, to the cent.
                    {in.twentyDigits, "12345679395506094080.00"},
                    {in.folder, "0"},
                    {in.unreadable, "0"},
                    {in.readOnlyFile, "7.00"},
                    {in.readOnlyFolder, "0"},
                    {in.noWorkingFolder, "0"},
                });
}

TEST_F(DocFilesFaults, TheHintsFileCountsOnlyWhereItCanBeRead)
{
    const BadInputs& in = bad();
    expectReads(docsettings::kHintsFile,
                [] { return std::string(docsettings::hintsHidden() ? "hidden" : "shown"); },
                {
                    {in.noFile, "shown"},
                    {in.empty, "hidden"},
                    {in.oneByte, "hidden"},
                    {in.tenMegabytes, "hidden"},
                    {in.longToken, "hidden"},
                    {in.nulBytes, "hidden"},
                    {in.invalidUtf8, "hidden"},
                    {in.tooLarge, "hidden"},
                    {in.nan, "hidden"},
                    {in.twentyDigits, "hidden"},
                    {in.folder, "shown"},
                    {in.unreadable, "shown"},
                    {in.readOnlyFile, "hidden"},
                    {in.readOnlyFolder, "shown"},
                    {in.noWorkingFolder, "shown"},
                });
}

TEST_F(DocFilesFaults, ACounterFileGivesTheNextNumberOrOne)
{
    const BadInputs& in = bad();
    const std::string largest = "9223372036854775807";
    const std::vector<Row> rows = {
        {in.noFile, "1"},
        {in.empty, "1"},
        {in.oneByte, "8"},
        {in.tenMegabytes, "9"},
        // The 79 characters the buffer keeps are still past the 64-bit range.
        {in.longToken, largest},
        {in.nulBytes, "13"},
        {in.invalidUtf8, "1"},
        {in.tooLarge, "2"},
        {in.tooLargeNegative, "0"},
        {in.nan, "1"},
        {in.inf, "1"},
        {in.twentyDigits, largest},
        {in.folder, "1"},
        {in.unreadable, "1"},
        {in.readOnlyFile, "8"},
        {in.readOnlyFolder, "1"},
        {in.noWorkingFolder, "1"},
    };
    for (int type = 1; type <= 3; ++type)
        expectReads(numbering::counterFile(type), [type] { return numbering::nextNumber(type); },
                    rows);
}

// --- Writers -----------------------------------------------------------------------------

struct Writer {
    const char* name;
    std::string file;
    std::function<bool()> write;
    std::string written;
};

// Every writer of the nine files, with what it writes.
std::vector<Writer> writers()
{
    using namespace docsettings;
    return {
        {"company", kCompanyFile,
         [] { return writeCompany({{"Acme Glass", "555-1234", "", "", ""}, 2}); },
         "Acme_Glass 555-1234 _ _ _ 2"},
        {"logo path", kLogoFile, [] { return saveLogoPath("/home/shop/my logo.png"); },
         "/home/shop/my_logo.png"},
        {"footer", kFooterFile, [] { return writeFooter("Thank you for your business!"); },
         "Thank_you_for_your_business!"},
        {"message, whole text", kMessageFile,
         [] { return writeWholeMessage("Thank you\n\nCall us\n"); }, "Thank_you\n\nCall_us\n"},
        {"message, five lines", kMessageFile,
         [] { return writeMessageLines({"Thank you", "", "Call us", "", ""}); },
         "Thank_you _ Call_us _ _ "},
        {"tax rate", kTaxFile, [] { return writeTaxRate("12.3456789"); }, "12.3457"},
        {"hints switch", kHintsFile, [] { return writeHintsHidden(); }, " "},
        {"invoice counter", "invoice.num", [] { return numbering::saveNumber("41", 1); }, "41"},
        {"estimate counter", "estimate.num", [] { return numbering::saveNumber("1234", 2); },
         "1234"},
        {"work order counter", "worder.num", [] { return numbering::saveNumber("7", 3); }, "7"},
    };
}

TEST_F(DocFilesFaults, AWriterThatFailsLeavesTheOldFileWhole)
{
    enum class Fault { FolderInPlace, ReadOnlyFile, ReadOnlyFolder, NoWorkingFolder, Halfway };
    const struct {
        const char* name;
        Fault fault;
    } faults[] = {
        {"a folder in the file's place", Fault::FolderInPlace},
        {"a read-only file", Fault::ReadOnlyFile},
        {"a writable file in a read-only folder", Fault::ReadOnlyFolder},
        {"a missing working folder", Fault::NoWorkingFolder},
        {"a write that fails halfway", Fault::Halfway},
    };
    const std::string old = "the old content, longer than any new one";
    int number = 0;
    for (const Writer& w : writers()) {
        {
            CaseFolder folder("case" + std::to_string(number++));
            ASSERT_TRUE(w.write()) << w.name;
            EXPECT_EQ(readFile(w.file), w.written) << w.name;
        }
        for (const auto& f : faults) {
            SCOPED_TRACE(std::string(w.name) + ", " + f.name);
            CaseFolder folder("case" + std::to_string(number++));
            switch (f.fault) {
            case Fault::FolderInPlace:
                fs::create_directory(w.file);
                writeFile(w.file + "/inside", "kept");
                break;
            case Fault::ReadOnlyFile:
                // Only the file's mode stands in the way.
                writeFile(w.file, old);
                fs::permissions(w.file, static_cast<fs::perms>(0444));
                fs::permissions(".", static_cast<fs::perms>(0777));
                break;
            case Fault::ReadOnlyFolder:
                writeFile(w.file, old);
                fs::permissions(w.file, static_cast<fs::perms>(0666));
                fs::permissions(".", static_cast<fs::perms>(0555));
                break;
            case Fault::NoWorkingFolder:
                break;
            case Fault::Halfway:
                writeFile(w.file, old);
                break;
            }
            const std::vector<std::string> before = entries(".");

            auto described = [&w] { return std::string(w.write() ? "written" : "failed"); };
            std::string result;
            if (f.fault == Fault::ReadOnlyFile || f.fault == Fault::ReadOnlyFolder) {
                result = filefaults::asOrdinaryUser(described);
            } else if (f.fault == Fault::NoWorkingFolder) {
                result = inRemovedFolder(described);
            } else if (f.fault == Fault::Halfway) {
                // The one byte of the hints file fails at its first.
                filefaults::FileSizeLimit limit(w.written.size() / 2);
                result = described();
            } else {
                result = described();
            }
            fs::permissions(".", static_cast<fs::perms>(0755));
            EXPECT_EQ(result, "failed");
            EXPECT_EQ(entries("."), before);
            if (f.fault == Fault::FolderInPlace) {
                EXPECT_EQ(readFile(w.file + "/inside"), "kept");
            } else if (f.fault != Fault::NoWorkingFolder) {
                EXPECT_EQ(readFile(w.file), old);
                EXPECT_EQ(mode(w.file), f.fault == Fault::ReadOnlyFile ? 0444
                                        : f.fault == Fault::ReadOnlyFolder ? 0666
                                                                          : 0644);
            }
        }
    }
}

// Each file is replaced whole by a new one, which is what the one atomic writer does: a
// second name of the old file keeps the old content, where writing into the file would have
// changed it; and the file's symbolic link and its mode stay.
TEST_F(DocFilesFaults, EveryWriterReplacesItsFileAndKeepsItsLinkAndMode)
{
    struct Case {
        Writer writer;
        int mode;
        bool asOrdinaryUser;
    };
    std::vector<Case> cases;
    for (const Writer& w : writers())
        cases.push_back({w, 0600, false});
    // A logo file that can be written but not read is replaced by "0" as the window shows.
    cases.push_back({{"logo file the user may not read", docsettings::kLogoFile,
                      [] {
                          docsettings::loadLogoPath("/shop/logo.bmp");
                          return true;
                      },
                      "0"},
                     0222, true});

    int number = 0;
    for (const Case& c : cases) {
        const Writer& w = c.writer;
        SCOPED_TRACE(w.name);
        CaseFolder folder("case" + std::to_string(number++));
        fs::create_directory("data");
        fs::permissions("data", static_cast<fs::perms>(0777));
        const std::string target = "data/" + w.file;
        writeFile(target, "old");
        fs::permissions(target, static_cast<fs::perms>(c.mode));
        fs::create_hard_link(target, "data/second name");
        fs::create_symlink(target, w.file);

        if (c.asOrdinaryUser) {
            EXPECT_EQ(filefaults::asOrdinaryUser([&w] { return std::to_string(w.write()); }),
                      "1");
        } else {
            EXPECT_TRUE(w.write());
        }
        EXPECT_EQ(mode(target), c.mode);
        for (const char* name : {target.c_str(), "data/second name"})
            fs::permissions(name, fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(readFile(target), w.written);
        EXPECT_EQ(readFile("data/second name"), "old");
        ASSERT_TRUE(fs::is_symlink(w.file));
        EXPECT_EQ(fs::read_symlink(w.file), target);
        std::vector<std::string> files = {"second name", w.file};
        std::sort(files.begin(), files.end());
        EXPECT_EQ(entries("data"), files);
    }
}

// A save of each kind, for the kill test: a list of tokens and a number, two writers taking
// turns, a number, and a text stored as it is (as the logo path and the footer are, one token
// each).
std::vector<filefaults::KilledSave> killedSaves()
{
    using namespace docsettings;
    const Company acme{{"Acme Glass", "555-1234", "Main Street", "Springfield", "IL"}, 2};
    const Company vessar{{"Vessar Glass and Mirror", "Oak Road 12", "x", "y", "z"}, 0};
    auto isCompany = [](const Company& read, const Company& company) {
        return read.lines == company.lines && read.copies == company.copies;
    };
    const Five messageLines = {"Thank you", "", "Call us", "", ""};

    return {
        {"company", kCompanyFile, "Acme_Glass 555-1234 Main_Street Springfield IL 2",
         "Vessar_Glass_and_Mirror Oak_Road_12 x y z 0",
         [=](bool second) { writeCompany(second ? vessar : acme); },
         [=] {
             const Company read = readCompany();
             return isCompany(read, acme) || isCompany(read, vessar);
         }},
        // A print writes the whole text, then the five lines over it.
        {"message, whole text then five lines", kMessageFile, "Thank_you\n\nCall_us\n",
         "Thank_you _ Call_us _ _ ",
         [=](bool second) {
             if (second)
                 writeMessageLines(messageLines);
             else
                 writeWholeMessage("Thank you\n\nCall us\n");
         },
         [] {
             const Five read = readMessage();
             return read == Five{"Thank you", "Call us", "", "", ""}
                 || read == Five{"Thank you", " ", "Call us", " ", " "};
         }},
        {"tax rate", kTaxFile, "7.5", "8.25",
         [](bool second) { writeTaxRate(second ? "8.25" : "7.5"); },
         [] {
             const std::string shown = readTaxRate("");
             return shown == "7.50" || shown == "8.25";
         }},
        {"estimate counter", "estimate.num", "41", "1234",
         [](bool second) { numbering::saveNumber(second ? "1234" : "41", 2); },
         [] {
             const std::string next = numbering::nextNumber(2);
             return next == "42" || next == "1235";
         }},
    };
}

// Each kind of save is its own test, so that they run side by side.
class DocFilesKilled : public DocFilesFaults,
                       public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DocFilesKilled, DuringASaveTheFileIsTheOldContentOrTheNew)
{
    const filefaults::KilledSave save = killedSaves()[GetParam()];
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    filefaults::expectOldOrNewWhenKilled(save, random, 200);
    EXPECT_EQ(entries("."), std::vector<std::string>{save.file});
}

// A test's name from the words of a case: "logo path" gives LogoPath.
std::string testName(const std::string& words)
{
    std::string name;
    bool wordStart = true;
    for (char c : words) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool letter = lower || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letter)
            name += wordStart && lower ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = !letter;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachKind, DocFilesKilled,
                         ::testing::Range<std::size_t>(0, killedSaves().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testName(killedSaves()[info.param].name);
                         });

}  // namespace
