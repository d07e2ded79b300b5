#include "core/docsettings.h"

#include "workdir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Five = std::array<std::string, 5>;

std::string repeat(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// --- The codec and the limits --------------------------------------------------------------

TEST(DocCodec, EncodesSpacesAndTheEmptyTextOnly)
{
    struct Case {
        const char* value;
        const char* token;
    };
    const Case cases[] = {
        {"", "_"},
        {" ", "_"},
        {"Acme Glass", "Acme_Glass"},
        {"  two  ", "__two__"},
        {"Main_Street", "Main_Street"},
        {"tab\tand\nbreak", "tab\tand\nbreak"},
        {"Glas für Dusche", "Glas_für_Dusche"},
    };
    for (const Case& c : cases) {
        std::string token = c.value;
        docsettings::encodeToken(token);
        EXPECT_EQ(token, c.token) << '"' << c.value << '"';
    }
}

TEST(DocCodec, DecodesEveryUnderscoreAndKeepsALoneSpace)
{
    struct Case {
        const char* token;
        const char* value;
    };
    const Case cases[] = {
        {"_", " "},  // the encoded empty text comes back as one space, not as empty text
        {"__", "  "},
        {"Acme_Glass", "Acme Glass"},
        {"Main_Street", "Main Street"},
        {"555-1234", "555-1234"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string token = c.token;
        docsettings::decodeToken(token);
        EXPECT_EQ(token, c.value) << '"' << c.token << '"';
    }
}

TEST(DocLines, FirstFiveLinesOfAMemo)
{
    EXPECT_EQ(docsettings::firstFiveLines({"1", "2", "3", "4", "5", "6", "7"}),
              (Five{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(docsettings::firstFiveLines({"Acme", ""}), (Five{"Acme", "", "", "", ""}));
    EXPECT_EQ(docsettings::firstFiveLines({}), Five{});
}

// --- Files -----------------------------------------------------------------------------------

class DocFiles : public WorkDir {};

TEST_F(DocFiles, FileExistsOnlyForAReadableFile)
{
    EXPECT_FALSE(docsettings::fileExists("logo.bmp"));
    EXPECT_FALSE(docsettings::fileExists(""));
    writeFile("empty.bmp", "");
    EXPECT_TRUE(docsettings::fileExists("empty.bmp"));
    std::filesystem::create_directory("pictures");
    EXPECT_FALSE(docsettings::fileExists("pictures"));
}

TEST_F(DocFiles, ReadsTheCompanyFile)
{
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        Five lines;
        int copies;
    };
    const Case cases[] = {
        {"no file", nullptr, {}, -1},
        {"empty file", "", {}, -1},
        {"lines with underscores and the copies entry", "Acme_Glass 555-1234 _ _ _ 2",
         {"Acme Glass", "555-1234", " ", " ", " "}, 2},
        {"only two tokens", "Acme_Glass 555-1234", {"Acme Glass", "555-1234", "", "", ""}, -1},
        {"empty block with one copy", "_ _ _ _ _ 1", {" ", " ", " ", " ", " "}, 1},
        {"no selection stored", "a b c d e -1", {"a", "b", "c", "d", "e"}, -1},
        {"letters where the number belongs", "a b c d e x", {"a", "b", "c", "d", "e"}, -1},
        {"a number outside the list is returned as it is", "a b c d e 7",
         {"a", "b", "c", "d", "e"}, 7},
        {"the number's leading digits", "a b c d e 3rd", {"a", "b", "c", "d", "e"}, 3},
        {"tabs and line breaks separate tokens too", "a\tb\nc\r\nd  e\n0",
         {"a", "b", "c", "d", "e"}, 0},
        {"Main_Street", "Main_Street _ _ _ _ 0", {"Main Street", " ", " ", " ", " "}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(docsettings::kCompanyFile);
        if (c.content)
            writeFile(docsettings::kCompanyFile, c.content);
        const docsettings::Company company = docsettings::readCompany();
        EXPECT_EQ(company.lines, c.lines);
        EXPECT_EQ(company.copies, c.copies);
    }
}

TEST_F(DocFiles, CompanyFileNamedByAFolderGivesTheDefault)
{
    std::filesystem::create_directory(docsettings::kCompanyFile);
    const docsettings::Company company = docsettings::readCompany();
    EXPECT_EQ(company.lines, Five{});
    EXPECT_EQ(company.copies, -1);
}

TEST_F(DocFiles, WritesTheCompanyFile)
{
    struct Case {
        const char* name;
        docsettings::Company company;
        const char* content;
    };
    const Case cases[] = {
        {"empty block, entry 1", {{}, 1}, "_ _ _ _ _ 1"},
        {"no selection", {{"Acme Glass", "555-1234", "", "", ""}, -1},
         "Acme_Glass 555-1234 _ _ _ -1"},
        {"underscores stay as typed", {{"Main_Street", " ", "", "", "x"}, 3},
         "Main_Street _ _ _ x 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(docsettings::writeCompany(c.company));
        EXPECT_EQ(readFile(docsettings::kCompanyFile), c.content);
    }
}

TEST_F(DocFiles, CompanyRoundTrip)
{
    // Seven memo lines: the window keeps lines 0 to 4, so the last two are gone.
    const std::vector<std::string> memo = {"Acme Glass", "", "Main_Street", "555-1234", "",
                                           "sixth", "seventh"};
    ASSERT_TRUE(docsettings::writeCompany({docsettings::firstFiveLines(memo), 2}));
    const docsettings::Company back = docsettings::readCompany();
    EXPECT_EQ(back.lines, (Five{"Acme Glass", " ", "Main Street", "555-1234", " "}));
    EXPECT_EQ(back.copies, 2);

    // Saving and loading again changes nothing more.
    ASSERT_TRUE(docsettings::writeCompany(back));
    const docsettings::Company again = docsettings::readCompany();
    EXPECT_EQ(again.lines, back.lines);
    EXPECT_EQ(again.copies, 2);
}

TEST_F(DocFiles, CompanyFileSavedAsReadGivesASpaceForEachLineItLacked)
{
    writeFile(docsettings::kCompanyFile, "Acme_Glass 555-1234");
    ASSERT_TRUE(docsettings::writeCompany(docsettings::readCompany()));
    EXPECT_EQ(readFile(docsettings::kCompanyFile), "Acme_Glass 555-1234 _ _ _ -1");
    const docsettings::Company back = docsettings::readCompany();
    EXPECT_EQ(back.lines, (Five{"Acme Glass", "555-1234", " ", " ", " "}));
    EXPECT_EQ(back.copies, -1);
}

TEST_F(DocFiles, CompanyLinesAreCutAtTheLimit)
{
    const std::string e = "\xC3\xA9";
    const std::string longLine = repeat(e, 300);
    ASSERT_TRUE(docsettings::writeCompany({{longLine, repeat("x", 251), "", "", ""}, 1}));
    EXPECT_EQ(readFile(docsettings::kCompanyFile),
              repeat(e, 251) + " " + repeat("x", 251) + " _ _ _ 1");

    // A longer token in the file is cut as well, and the rest of it is skipped.
    writeFile(docsettings::kCompanyFile, repeat("y", 400) + " b c d e 2");
    const docsettings::Company company = docsettings::readCompany();
    EXPECT_EQ(company.lines, (Five{repeat("y", 251), "b", "c", "d", "e"}));
    EXPECT_EQ(company.copies, 2);
}

TEST_F(DocFiles, LoadsTheLogoPath)
{
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        const char* previous;
        const char* path;
        const char* fileAfter;
    };
    const Case cases[] = {
        {"no file: created holding 0", nullptr, "", "0", "0"},
        {"no file, a path from the last show", nullptr, "/shop/logo.bmp", "0", "0"},
        {"a file without a token keeps the last path", "", "/shop/logo.bmp", "/shop/logo.bmp",
         ""},
        {"only white space", " \n", "", "", " \n"},
        {"underscores come back as spaces", "/home/shop/My_Logo.png", "",
         "/home/shop/My Logo.png", "/home/shop/My_Logo.png"},
        {"the first token only", "/a.bmp /b.bmp", "", "/a.bmp", "/a.bmp /b.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(docsettings::kLogoFile);
        if (c.content)
            writeFile(docsettings::kLogoFile, c.content);
        EXPECT_EQ(docsettings::loadLogoPath(c.previous), c.path);
        EXPECT_EQ(readFile(docsettings::kLogoFile), c.fileAfter);
    }
}

TEST_F(DocFiles, LogoPathRoundTrip)
{
    struct Case {
        std::string path;
        std::string stored;
        std::string back;
    };
    const std::string longPath = std::string("/") + repeat("\xE2\x82\xAC", 600);
    const Case cases[] = {
        {"/home/shop/logo.bmp", "/home/shop/logo.bmp", "/home/shop/logo.bmp"},
        {"/home/shop/my pictures/logo 2.png", "/home/shop/my_pictures/logo_2.png",
         "/home/shop/my pictures/logo 2.png"},
        {"/home/shop/my_logo.png", "/home/shop/my_logo.png", "/home/shop/my logo.png"},
        {"", "_", " "},
        {longPath, longPath.substr(0, 1 + 498 * 3), longPath.substr(0, 1 + 498 * 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40));
        ASSERT_TRUE(docsettings::saveLogoPath(c.path));
        EXPECT_EQ(readFile(docsettings::kLogoFile), c.stored);
        EXPECT_EQ(docsettings::loadLogoPath("previous"), c.back);
    }
}

TEST_F(DocFiles, ReadsTheFooter)
{
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        const char* footer;
    };
    const Case cases[] = {
        {"no file", nullptr, ""},
        {"no token", "", ""},
        {"an encoded footer", "Thank_you_for_your_business!", "Thank you for your business!"},
        {"the stored empty footer is one space", "_", " "},
        {"the first token only", "Thanks\tagain", "Thanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(docsettings::kFooterFile);
        if (c.content)
            writeFile(docsettings::kFooterFile, c.content);
        EXPECT_EQ(docsettings::readFooter(), c.footer);
    }
}

TEST_F(DocFiles, FooterRoundTrip)
{
    struct Case {
        std::string footer;
        std::string stored;
        std::string back;
    };
    const Case cases[] = {
        {"Thank you for your business!", "Thank_you_for_your_business!",
         "Thank you for your business!"},
        {"", "_", " "},
        {"No_Refunds", "No_Refunds", "No Refunds"},
        {repeat("ab ", 100), repeat("ab_", 83) + "ab", repeat("ab ", 83) + "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.footer.substr(0, 40));
        ASSERT_TRUE(docsettings::writeFooter(c.footer));
        EXPECT_EQ(readFile(docsettings::kFooterFile), c.stored);
        EXPECT_EQ(docsettings::readFooter(), c.back);
    }
}

TEST_F(DocFiles, ReadsTheMessage)
{
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        Five lines;
    };
    const Case cases[] = {
        {"no file", nullptr, {}},
        {"empty file", "", {}},
        {"line form", "Thank_you _ Call_us _ _ ", {"Thank you", " ", "Call us", " ", " "}},
        {"whole-text form", "Thank_you\n\nCall_us\n", {"Thank you", "Call us", "", "", ""}},
        {"only the first five tokens", "1 2 3 4 5 6 7", {"1", "2", "3", "4", "5"}},
        {"Windows line breaks", "a\r\nb\r\n", {"a", "b", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(docsettings::kMessageFile);
        if (c.content)
            writeFile(docsettings::kMessageFile, c.content);
        EXPECT_EQ(docsettings::readMessage(), c.lines);
    }
}

TEST_F(DocFiles, WholeMessageRoundTrip)
{
    struct Case {
        const char* name;
        std::string memoText;
        std::string stored;
        Five back;
    };
    const Case cases[] = {
        {"an empty line leaves no token", "Thank you\n\nCall us\n", "Thank_you\n\nCall_us\n",
         {"Thank you", "Call us", "", "", ""}},
        {"an empty memo", "", "_", {" ", "", "", "", ""}},
        {"seven lines keep five", "1\n2\n3\n4\n5\n6\n7\n", "1\n2\n3\n4\n5\n6\n7\n",
         {"1", "2", "3", "4", "5"}},
        {"a line of spaces stays one token", "a b\n  \nc", "a_b\n__\nc", {"a b", "  ", "c", "", ""}},
        {"cut at 999 characters", repeat("x", 1200), repeat("x", 999), {repeat("x", 251)}},
        {"five long lines keep the first three and the start of the fourth",
         repeat("a", 250) + "\n" + repeat("b", 250) + "\n" + repeat("c", 250) + "\n"
             + repeat("d", 250) + "\n" + repeat("e", 250) + "\n",
         repeat("a", 250) + "\n" + repeat("b", 250) + "\n" + repeat("c", 250) + "\n"
             + repeat("d", 246),
         {repeat("a", 250), repeat("b", 250), repeat("c", 250), repeat("d", 246), ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(docsettings::writeWholeMessage(c.memoText));
        EXPECT_EQ(readFile(docsettings::kMessageFile), c.stored);
        EXPECT_EQ(docsettings::readMessage(), c.back);
    }
}

TEST_F(DocFiles, MessageLinesRoundTrip)
{
    struct Case {
        const char* name;
        Five lines;
        std::string stored;
        Five back;
    };
    const Case cases[] = {
        {"every line keeps its place", {"Thank you", "", "Call us", "", ""},
         "Thank_you _ Call_us _ _ ", {"Thank you", " ", "Call us", " ", " "}},
        {"five empty lines", {}, "_ _ _ _ _ ", {" ", " ", " ", " ", " "}},
        {"cut at 251 characters", {repeat("z", 260), "b", "c", "d", "e"},
         repeat("z", 251) + " b c d e ", {repeat("z", 251), "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(docsettings::writeMessageLines(c.lines));
        EXPECT_EQ(readFile(docsettings::kMessageFile), c.stored);
        EXPECT_EQ(docsettings::readMessage(), c.back);
    }
}

TEST_F(DocFiles, ReadsTheTaxRate)
{
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        const char* current;  // the rate edit's text before
        const char* shown;
    };
    const Case cases[] = {
        {"no file shows 0", nullptr, "7.5", "0"},
        {"a stored rate", "7.5", "", "7.50"},
        {"a rate of 0", "0", "7.5", ".00"},
        {"with more digits", "8.25", "", "8.25"},
        {"a number with an exponent", "1.23457e+06", "", "1234570.00"},
        {"the leading number of the token", "6.5abc", "", "6.50"},
        {"letters keep the rate typed before", "abc", "8.25", "8.25"},
        {"letters after letters", "abc", "x", ".00"},
        {"an empty file keeps the rate typed before", "", "6", "6.00"},
        // The rate is held in single precision: 1.145 is just below it as a single.
        {"held in single precision", "1.145", "", "1.14"},
        // A number no single holds fails to read, as a stream's read of one does.
        {"a number too large keeps the rate typed before", "1e400", "8.25", "8.25"},
        {"and so does one too large for a single only", "-1e39", "8.25", "8.25"},
        {"a number above the largest single that rounds to it", "3.4028235e38", "",
         "340282346638528859811704183484516925440.00"},
        {"a number that rounds past it", "3.4028236e38", "8.25", "8.25"},
        {"a typed rate too large for a single counts as 0", "abc", "1e39", ".00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(docsettings::kTaxFile);
        if (c.content)
            writeFile(docsettings::kTaxFile, c.content);
        EXPECT_EQ(docsettings::readTaxRate(c.current), c.shown);
    }
}

TEST_F(DocFiles, TaxRateRoundTrip)
{
    struct Case {
        const char* typed;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"7.5", "7.5", "7.50"},
        {"7.50", "7.5", "7.50"},
        {"8.25%", "8.25", "8.25"},
        {"abc", "0", ".00"},
        {"", "0", ".00"},
        {"1,250.00", "1", "1.00"},
        {"-2", "-2", "-2.00"},
        {"12.3456789", "12.3457", "12.35"},
        {"1234567", "1.23457e+06", "1234570.00"},
        // Six digits are all the file keeps: after one print the shown rate stays.
        {"1234570.00", "1.23457e+06", "1234570.00"},
        {"0.00001", "1e-05", ".00"},
        {"1e400", "0", ".00"},
        {"-1e39", "0", ".00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(docsettings::writeTaxRate(c.typed));
        EXPECT_EQ(readFile(docsettings::kTaxFile), c.stored);
        EXPECT_EQ(docsettings::readTaxRate("99"), c.shown);
    }
}

TEST_F(DocFiles, HintsSwitchFollowsTheFile)
{
    EXPECT_FALSE(docsettings::hintsHidden());
    docsettings::removeHintsFile();  // no file is no error
    EXPECT_FALSE(exists(docsettings::kHintsFile));

    ASSERT_TRUE(docsettings::writeHintsHidden());
    EXPECT_EQ(readFile(docsettings::kHintsFile), " ");
    EXPECT_TRUE(docsettings::hintsHidden());

    docsettings::removeHintsFile();
    EXPECT_FALSE(exists(docsettings::kHintsFile));
    EXPECT_FALSE(docsettings::hintsHidden());

    // Any file of that name switches the hints off, whatever it holds.
    writeFile(docsettings::kHintsFile, "");
    EXPECT_TRUE(docsettings::hintsHidden());
}

TEST_F(DocFiles, AFolderNamedLikeTheHintsFileIsNotTheSwitch)
{
    std::filesystem::create_directory(docsettings::kHintsFile);
    EXPECT_FALSE(docsettings::hintsHidden());
    docsettings::removeHintsFile();
    EXPECT_TRUE(std::filesystem::is_directory(docsettings::kHintsFile));
}

}  // namespace
