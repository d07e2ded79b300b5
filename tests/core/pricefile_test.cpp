#include "core/pricefile.h"

#include "core/numtext.h"
#include "tests/core/filefaults.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Cells = std::array<std::string, pricefile::kTokenCount>;

// The grid texts that the built-in list gives, in file order.
const Cells kDefaultCells = {
    "3/8 Clear (/sqft)", "3/8 Tinted (/sqft)", "3/8 Rain (/sqft)", "1/2 Clear (/sqft)",
    "15.00", "32.00", "25.00", "20.00",
    "Wall Hinge (each)", "Channel (8' length)", "Handle (each)", "Sweeps (set)",
    "Header (kit)", "Pivot Hinge (each)", "Clips (each)",
    "65.00", "20.00", "37.00", "25.00", "150.00", "95.00", "25.00",
    "Labor (% of Materials)", "Shipping (price)", "",
    "10.00", "150.00", ".00",
    "Hole Drilled (each)", "Wall Notch (each)", "Polish (LI)", "Corner Notch (each)",
    "Pivot Notch (each)",
    "25.00", "80.00", ".30", "150.00", "130.00",
};

bool isValuePosition(int position)
{
    return pricefile::cellAt(position).col == 1;
}

Cells readText(const std::string& text)
{
    std::istringstream in(text);
    return pricefile::read(in);
}

std::vector<std::string> splitTokens(const std::string& text)
{
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string defaultTokensUpTo(int count)
{
    const std::vector<std::string> tokens = splitTokens(std::string(pricefile::kDefaultPricing));
    std::string text;
    for (int i = 0; i < count; ++i)
        text += tokens[i] + " ";
    return text;
}

// Every test that touches the price file runs in a fresh, empty working directory.
class PriceFileDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "pricefile_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path file() const { return dir_ / pricefile::kFileName; }

    std::ifstream in_;
    std::ofstream out_;

private:
    fs::path previous_;
    fs::path dir_;
};

TEST(PriceFileLayout, PositionsMapToGridCells)
{
    struct Case {
        int position;
        pricefile::Grid grid;
        int col;
        int row;
    };
    const Case cases[] = {
        {0, pricefile::kGlass, 0, 0},        {3, pricefile::kGlass, 0, 3},
        {4, pricefile::kGlass, 1, 0},        {7, pricefile::kGlass, 1, 3},
        {8, pricefile::kHardware, 0, 0},     {14, pricefile::kHardware, 0, 6},
        {15, pricefile::kHardware, 1, 0},    {21, pricefile::kHardware, 1, 6},
        {22, pricefile::kOther, 0, 0},       {24, pricefile::kOther, 0, 2},
        {25, pricefile::kOther, 1, 0},       {27, pricefile::kOther, 1, 2},
        {28, pricefile::kFabrication, 0, 0}, {32, pricefile::kFabrication, 0, 4},
        {33, pricefile::kFabrication, 1, 0}, {37, pricefile::kFabrication, 1, 4},
    };
    for (const auto& c : cases) {
        const pricefile::CellRef cell = pricefile::cellAt(c.position);
        EXPECT_EQ(cell.grid, c.grid) << "position " << c.position;
        EXPECT_EQ(cell.col, c.col) << "position " << c.position;
        EXPECT_EQ(cell.row, c.row) << "position " << c.position;
    }
}

TEST(PriceFileDefault, IsOneLineOf38TokensJoinedBySingleSpaces)
{
    const std::string text(pricefile::kDefaultPricing);
    EXPECT_EQ(text.size(), 372u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find("  "), std::string::npos);
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
    const std::vector<std::string> tokens = splitTokens(text);
    ASSERT_EQ(tokens.size(), 38u);
    EXPECT_EQ(tokens[0], "3/8_Clear_(/sqft)");
    EXPECT_EQ(tokens[9], "Channel_(8'_length)");
    EXPECT_EQ(tokens[22], "Labor_(%_of_Materials)");
    EXPECT_EQ(tokens[24], "_");
    EXPECT_EQ(tokens[27], "0");
    EXPECT_EQ(tokens[35], ".3");
    EXPECT_EQ(tokens[37], "130");
}

TEST(PriceFileDefault, ReadsAsTheDefaultGridTexts)
{
    EXPECT_EQ(readText(std::string(pricefile::kDefaultPricing)), kDefaultCells);
}

struct CodecCase {
    const char* name;
    const char* text;
    const char* expected;
};

TEST(PriceFileCodec, EncodeWritesSpacesAsUnderscores)
{
    const CodecCase cases[] = {
        {"spaces between words", "Wall Hinge (each)", "Wall_Hinge_(each)"},
        {"empty text", "", "_"},
        {"one space", " ", "_"},
        {"two spaces", "  ", "__"},
        {"underscore kept", "a_b", "a_b"},
        {"tab and line break would split the token", "a\tb\nc\r", "a_b_c_"},
        {"other characters unchanged", "8'(%)", "8'(%)"},
    };
    for (const auto& c : cases) {
        std::string token = c.text;
        pricefile::encodeToken(token);
        EXPECT_EQ(token, c.expected) << c.name;
    }
}

TEST(PriceFileCodec, DecodeReadsUnderscoresAsSpaces)
{
    const CodecCase cases[] = {
        {"underscores between words", "Wall_Hinge_(each)", "Wall Hinge (each)"},
        {"lone underscore is empty", "_", ""},
        {"two underscores are two spaces", "__", "  "},
        {"lone space is empty", " ", ""},
        {"plain token unchanged", "150", "150"},
        {"leading underscore", "_x", " x"},
    };
    for (const auto& c : cases) {
        std::string token = c.text;
        pricefile::decodeToken(token);
        EXPECT_EQ(token, c.expected) << c.name;
    }
}

TEST(PriceFileRead, AnyWhitespaceSeparatesTokens)
{
    std::string text(pricefile::kDefaultPricing);
    std::string spread;
    const char* separators[] = {"\t", "\n", "   ", "\r\n", " \t \n "};
    int next = 0;
    for (char c : text) {
        if (c == ' ')
            spread += separators[next++ % 5];
        else
            spread += c;
    }
    EXPECT_EQ(readText("\n\t  " + spread + "\n\n"), kDefaultCells);
}

TEST(PriceFileRead, TokensAfterThe38thAreIgnored)
{
    EXPECT_EQ(readText(std::string(pricefile::kDefaultPricing) + " 999 extra_token"),
              kDefaultCells);
}

TEST(PriceFileRead, ValuesAreShownInTheTwoDecimalForm)
{
    struct Case {
        const char* name;
        const char* token;
        const char* expected;
    };
    const Case cases[] = {
        {"whole number", "16", "16.00"},
        {"digits before letters", "12abc", "12.00"},
        {"no number", "abc", ".00"},
        {"negative", "-5", "-5.00"},
        {"empty cell token", "_", ".00"},
        {"below one", ".3", ".30"},
        {"rounded half away", "0.125", ".13"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> tokens = splitTokens(std::string(pricefile::kDefaultPricing));
        tokens[4] = c.token;
        std::string text;
        for (const auto& t : tokens)
            text += t + " ";
        EXPECT_EQ(readText(text)[4], c.expected) << c.name;
    }
}

TEST(PriceFileRead, ShortFileRepeatsItsLastTokenByColumn)
{
    const Cells cells = readText(defaultTokensUpTo(20));
    for (int p = 0; p < 20; ++p)
        EXPECT_EQ(cells[p], kDefaultCells[p]) << "position " << p;
    // Token 19 is "150": value cells show it as money, name cells as it is.
    for (int p = 20; p < pricefile::kTokenCount; ++p)
        EXPECT_EQ(cells[p], isValuePosition(p) ? "150.00" : "150") << "position " << p;
}

TEST(PriceFileRead, ShortFileEndingInANameRepeatsTheDecodedName)
{
    const Cells cells = readText(defaultTokensUpTo(9));
    EXPECT_EQ(cells[8], "Wall Hinge (each)");
    EXPECT_EQ(cells[9], "Wall Hinge (each)");
    EXPECT_EQ(cells[15], ".00");
}

TEST(PriceFileRead, EmptyInputGivesEmptyNamesAndZeroValues)
{
    for (const char* text : {"", "   \n\t "}) {
        const Cells cells = readText(text);
        for (int p = 0; p < pricefile::kTokenCount; ++p)
            EXPECT_EQ(cells[p], isValuePosition(p) ? ".00" : "") << "position " << p;
    }
}

std::string repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST(PriceFileRead, LongTokenIsCutAfterNinetyNineCharacters)
{
    const std::string e = "\xC3\xA9";             // two bytes
    const std::string face = "\xF0\x9F\x98\x80";  // four bytes
    std::vector<std::string> tokens = splitTokens(std::string(pricefile::kDefaultPricing));
    tokens[0] = repeat(e, 60);                       // 60 characters in 120 bytes
    tokens[1] = std::string(99, 'b') + "cdef";       // plain characters past the limit
    tokens[2] = std::string(98, 'c') + e + "x";      // é is the 99th character
    tokens[3] = std::string(5000, 'd');
    tokens[8] = repeat(face, 150);                   // 99 of them take 396 bytes
    std::string text;
    for (const auto& t : tokens)
        text += t + " ";
    const Cells cells = readText(text);
    EXPECT_EQ(cells[0], repeat(e, 60));
    EXPECT_EQ(cells[1], std::string(99, 'b'));
    EXPECT_EQ(cells[2], std::string(98, 'c') + e);
    EXPECT_EQ(cells[3], std::string(99, 'd'));
    EXPECT_EQ(cells[8], repeat(face, 99));
    // The rest of a cut token never becomes the next token.
    EXPECT_EQ(cells[4], "15.00");
    EXPECT_EQ(cells[9], "Channel (8' length)");
    EXPECT_EQ(cells[37], "130.00");
}

TEST(PriceFileWrite, WritesEachTokenEncodedAndFollowedByOneSpace)
{
    Cells cells = kDefaultCells;
    cells[4] = "16";
    cells[5] = "";
    cells[6] = "1 2";
    std::ostringstream out;
    EXPECT_TRUE(pricefile::write(out, cells));
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, 56), "3/8_Clear_(/sqft) 3/8_Tinted_(/sqft) 3/8_Rain_(/sqft) 1/");
    EXPECT_NE(text.find(" 16 _ 1_2 20.00 Wall_Hinge_(each) "), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 30), "25.00 80.00 .30 150.00 130.00 ");
    EXPECT_EQ(splitTokens(text).size(), 38u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(PriceFileWrite, LongCellIsCutAfterNinetyNineCharacters)
{
    const std::string e = "\xC3\xA9";
    const std::string euro = "\xE2\x82\xAC";
    Cells cells = kDefaultCells;
    cells[0] = repeat(e, 60) + " " + repeat(e, 60);   // 121 characters
    cells[1] = std::string(97, 'a') + euro + "more";  // € is the 98th character
    cells[2] = std::string(120, 'b');
    std::ostringstream out;
    ASSERT_TRUE(pricefile::write(out, cells));
    const std::vector<std::string> tokens = splitTokens(out.str());
    EXPECT_EQ(tokens[0], repeat(e, 60) + "_" + repeat(e, 38));
    EXPECT_EQ(tokens[1], std::string(97, 'a') + euro + "m");
    EXPECT_EQ(tokens[2], std::string(99, 'b'));
    EXPECT_EQ(tokens[3], "1/2_Clear_(/sqft)");

    // What was written reads back as it was cut.
    const Cells back = readText(out.str());
    EXPECT_EQ(back[0], repeat(e, 60) + " " + repeat(e, 38));
    EXPECT_EQ(back[1], std::string(97, 'a') + euro + "m");
}

TEST(PriceFileWrite, ReportsAFailedStream)
{
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(pricefile::write(out, kDefaultCells));
}

TEST_F(PriceFileDir, MissingFileIsCreatedWithTheDefaultList)
{
    const Cells cells = pricefile::load(in_, out_);
    EXPECT_EQ(cells, kDefaultCells);
    EXPECT_EQ(cells[0], "3/8 Clear (/sqft)");
    EXPECT_EQ(cells[4], "15.00");
    EXPECT_EQ(cells[35], ".30");
    EXPECT_EQ(cells[24], "");
    EXPECT_EQ(cells[27], ".00");
    const std::string written = readFile(file());
    EXPECT_EQ(written, std::string(pricefile::kDefaultPricing));
    EXPECT_EQ(written.size(), 372u);
    EXPECT_FALSE(in_.is_open());
    EXPECT_FALSE(out_.is_open());
}

TEST_F(PriceFileDir, ExistingFileIsReadAndLeftAlone)
{
    const std::string text = defaultTokensUpTo(38) + "\n";
    writeFile(file(), text);
    Cells cells = pricefile::load(in_, out_);
    EXPECT_EQ(cells, kDefaultCells);
    EXPECT_EQ(readFile(file()), text);
}

TEST_F(PriceFileDir, EmptyFileIsReadAsEmptyAndNotReplaced)
{
    writeFile(file(), "");
    const Cells cells = pricefile::load(in_, out_);
    for (int p = 0; p < pricefile::kTokenCount; ++p)
        EXPECT_EQ(cells[p], isValuePosition(p) ? ".00" : "") << "position " << p;
    EXPECT_EQ(readFile(file()), "");
}

TEST_F(PriceFileDir, UnreadableFileGivesEmptyNamesAndZeroValues)
{
    // A directory opens but every read fails.
    fs::create_directory(file());
    const Cells cells = pricefile::load(in_, out_);
    for (int p = 0; p < pricefile::kTokenCount; ++p)
        EXPECT_EQ(cells[p], isValuePosition(p) ? ".00" : "") << "position " << p;
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(PriceFileDir, DefaultThatCannotBeWrittenGivesEmptyNamesAndZeroValues)
{
    // A link into a folder that does not exist can be neither read nor created.
    fs::create_symlink("no/such/folder/list", file());
    const Cells cells = pricefile::load(in_, out_);
    for (int p = 0; p < pricefile::kTokenCount; ++p)
        EXPECT_EQ(cells[p], isValuePosition(p) ? ".00" : "") << "position " << p;
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(in_.is_open());
    EXPECT_FALSE(out_.is_open());
}

TEST_F(PriceFileDir, StreamsLeftFailedByAnEarlierUseStillWork)
{
    in_.setstate(std::ios::failbit);
    out_.setstate(std::ios::failbit);
    EXPECT_EQ(pricefile::load(in_, out_), kDefaultCells);
    EXPECT_EQ(pricefile::save(out_, kDefaultCells), "");
}

TEST_F(PriceFileDir, SaveThenLoadKeepsEveryCell)
{
    Cells cells = kDefaultCells;
    cells[0] = "Low Iron 3/8";
    cells[4] = "16";
    cells[5] = "12abc";
    cells[6] = "abc";
    cells[7] = "-5";
    cells[15] = "";
    cells[24] = "spare";
    ASSERT_EQ(pricefile::save(out_, cells), "");
    EXPECT_FALSE(out_.is_open());

    const std::string written = readFile(file());
    EXPECT_EQ(written.back(), ' ');
    const std::vector<std::string> tokens = splitTokens(written);
    ASSERT_EQ(tokens.size(), 38u);
    EXPECT_EQ(tokens[0], "Low_Iron_3/8");
    EXPECT_EQ(tokens[4], "16");
    EXPECT_EQ(tokens[5], "12abc");
    EXPECT_EQ(tokens[15], "_");

    Cells expected = cells;
    expected[4] = "16.00";
    expected[5] = "12.00";
    expected[6] = ".00";
    expected[7] = "-5.00";
    expected[15] = ".00";
    EXPECT_EQ(pricefile::load(in_, out_), expected);
}

TEST_F(PriceFileDir, SpacesAndUnderscoresComeBackAsTheCodecSays)
{
    Cells cells = kDefaultCells;
    cells[0] = "a_b";     // an underscore comes back as a space
    cells[1] = " ";       // one space comes back empty
    cells[2] = "  ";      // two spaces stay two spaces
    cells[3] = "_";       // a lone underscore comes back empty
    cells[8] = "tab\there";  // a tab must not split the token
    ASSERT_EQ(pricefile::save(out_, cells), "");
    const Cells loaded = pricefile::load(in_, out_);
    EXPECT_EQ(loaded[0], "a b");
    EXPECT_EQ(loaded[1], "");
    EXPECT_EQ(loaded[2], "  ");
    EXPECT_EQ(loaded[3], "");
    EXPECT_EQ(loaded[8], "tab here");
    for (int p = 9; p < pricefile::kTokenCount; ++p)
        EXPECT_EQ(loaded[p], kDefaultCells[p]) << "position " << p;
}

TEST_F(PriceFileDir, SavedLongCellLoadsCut)
{
    const std::string e = "\xC3\xA9";
    Cells cells = kDefaultCells;
    cells[8] = repeat(e, 60);
    cells[9] = repeat(e, 100);
    ASSERT_EQ(pricefile::save(out_, cells), "");
    const Cells loaded = pricefile::load(in_, out_);
    EXPECT_EQ(loaded[8], repeat(e, 60));
    EXPECT_EQ(loaded[9], repeat(e, 99));
}

TEST_F(PriceFileDir, SaveThatCannotOpenTheFileSaysSoAndWritesNothing)
{
    fs::create_directory(file());
    const std::string message = pricefile::save(out_, kDefaultCells);
    EXPECT_NE(message, "");
    EXPECT_NE(message.find("not saved"), std::string::npos) << message;
    EXPECT_NE(message.find("vessaring.kvd"), std::string::npos) << message;
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_TRUE(fs::is_empty(file()));

    // The failed open does not stick to the stream: the next save works.
    fs::remove(file());
    EXPECT_EQ(pricefile::save(out_, kDefaultCells), "");
    EXPECT_EQ(splitTokens(readFile(file())).size(), 38u);
}

TEST_F(PriceFileDir, SaveThatCannotWriteSaysSo)
{
    fs::create_symlink("/dev/full", file());
    const std::string message = pricefile::save(out_, kDefaultCells);
    EXPECT_NE(message.find("not saved"), std::string::npos) << message;
    EXPECT_NE(message.find("vessaring.kvd"), std::string::npos) << message;
    EXPECT_FALSE(out_.is_open());
    // A device takes no file in its place.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_symlink(file()));
}

// The default list with some of its tokens replaced.
std::string defaultWith(const std::vector<std::pair<int, std::string>>& replaced)
{
    std::vector<std::string> tokens = splitTokens(std::string(pricefile::kDefaultPricing));
    for (const auto& [position, token] : replaced)
        tokens[position] = token;
    std::string text;
    for (const auto& t : tokens)
        text += t + " ";
    return text;
}

Cells defaultCellsWith(const std::vector<std::pair<int, std::string>>& replaced)
{
    Cells cells = kDefaultCells;
    for (const auto& [position, cell] : replaced)
        cells[position] = cell;
    return cells;
}

Cells allCells(const std::string& name, const std::string& value)
{
    Cells cells;
    for (int p = 0; p < pricefile::kTokenCount; ++p)
        cells[p] = isValuePosition(p) ? value : name;
    return cells;
}

TEST_F(PriceFileDir, BadFilesLoadAsTheReadingRulesSayAndStayAsTheyWere)
{
    const std::string nul("ab\0cd", 5);
    const struct {
        const char* name;
        std::string text;
        Cells expected;
    } cases[] = {
        {"empty file", "", allCells("", ".00")},
        {"one byte", "7", allCells("7", "7.00")},
        {"10 MB after the list", std::string(pricefile::kDefaultPricing) + " " +
             std::string(10 * 1024 * 1024, '9'),
         kDefaultCells},
        {"10 MB of separators before the list",
         std::string(10 * 1024 * 1024, '\n') + std::string(pricefile::kDefaultPricing),
         kDefaultCells},
        {"one token of 100,000 characters", defaultWith({{0, std::string(100000, 'x')}}),
         defaultCellsWith({{0, std::string(99, 'x')}})},
        {"NUL bytes", defaultWith({{0, nul}, {4, std::string("1\0" "9", 3)}}),
         defaultCellsWith({{0, nul}, {4, "1.00"}})},
        {"invalid UTF-8", defaultWith({{0, "\xff\xfe"}, {4, "\xff" "1"}, {5, "2\xc3"}}),
         defaultCellsWith({{0, "\xff\xfe"}, {4, ".00"}, {5, "2.00"}})},
        {"numbers too large for a double", defaultWith({{4, "1e400"}, {5, "-1e400"}}),
         defaultCellsWith({{4, "INF"}, {5, "-INF"}})},
        {"words that are no numbers", defaultWith({{4, "nan"}, {5, "inf"}, {6, "-Infinity"}}),
         defaultCellsWith({{4, ".00"}, {5, ".00"}, {6, ".00"}})},
        // The double nearest to it, digit for digit.
        {"a 20-digit number", defaultWith({{4, "12345678901234567890"}}),
         defaultCellsWith({{4, "12345678901234567168.00"}})},
    };
    for (const auto& c : cases) {
        writeFile(file(), c.text);
        const Cells cells = pricefile::load(in_, out_);
        for (int p = 0; p < pricefile::kTokenCount; ++p)
            EXPECT_TRUE(cells[p] == c.expected[p]) << c.name << ", position " << p;
        EXPECT_TRUE(readFile(file()) == c.text) << c.name;
    }
}

TEST_F(PriceFileDir, AMissingWorkingFolderGivesEmptyNamesAndZeroValues)
{
    fs::create_directory("gone");
    const fs::path here = fs::current_path();
    fs::current_path("gone");
    fs::remove(here / "gone");
    const Cells cells = pricefile::load(in_, out_);
    const std::string message = pricefile::save(out_, kDefaultCells);
    fs::current_path(here);
    EXPECT_EQ(cells, allCells("", ".00"));
    EXPECT_NE(message.find("not saved"), std::string::npos) << message;
    EXPECT_NE(message.find(std::generic_category().message(ENOENT)), std::string::npos) << message;
    EXPECT_TRUE(fs::is_empty(here));
}

TEST_F(PriceFileDir, WhatAnotherUserMayNotWriteLoadsAsTheReadingRulesSay)
{
    fs::permissions(fs::current_path(), static_cast<fs::perms>(0755));
    const std::string edited = defaultWith({{4, "16"}});
    const struct {
        const char* name;
        int folderMode;
        int fileMode;  // 0: no file
        Cells expected;
    } cases[] = {
        {"a read-only file is read", 0777, 0444, defaultCellsWith({{4, "16.00"}})},
        {"no file in a read-only folder: the default list cannot be written", 0555, 0,
         allCells("", ".00")},
    };
    int number = 0;
    for (const auto& c : cases) {
        const std::string folder = "case" + std::to_string(number++);
        fs::create_directory(folder);
        if (c.fileMode != 0) {
            writeFile(folder + "/" + pricefile::kFileName, edited);
            fs::permissions(folder + "/" + pricefile::kFileName,
                            static_cast<fs::perms>(c.fileMode));
        }
        fs::permissions(folder, static_cast<fs::perms>(c.folderMode));
        const std::string loaded = filefaults::asOrdinaryUser([&] {
            fs::current_path(folder);
            std::string joined;
            for (const std::string& cell : pricefile::load(in_, out_))
                joined += cell + "|";
            return joined;
        });
        std::string expected;
        for (const std::string& cell : c.expected)
            expected += cell + "|";
        EXPECT_EQ(loaded, expected) << c.name;
        fs::permissions(folder, static_cast<fs::perms>(0755));
        EXPECT_EQ(filefaults::entries(folder).size(), c.fileMode != 0 ? 1u : 0u) << c.name;
        if (c.fileMode != 0) {
            EXPECT_EQ(readFile(folder + "/" + pricefile::kFileName), edited) << c.name;
        }
    }
}

// Each failed save names the file and the reason, and leaves what was there as it was.
TEST_F(PriceFileDir, ASaveThatFailsSaysWhyAndLeavesTheOldFileWhole)
{
    fs::permissions(fs::current_path(), static_cast<fs::perms>(0755));
    const std::string old = defaultWith({{4, "16"}});
    const struct {
        const char* name;
        int folderMode;
        int fileMode;
        bool ordinaryUser;
        rlim_t sizeLimit;  // 0: none
        int error;
    } cases[] = {
        {"a read-only file", 0777, 0444, true, 0, EACCES},
        {"a read-only folder", 0555, 0644, true, 0, EACCES},
        {"a write that fails partway", 0755, 0644, false, 100, EFBIG},
    };
    int number = 0;
    for (const auto& c : cases) {
        const std::string folder = "case" + std::to_string(number++);
        const std::string name = folder + "/" + pricefile::kFileName;
        fs::create_directory(folder);
        writeFile(name, old);
        fs::permissions(name, static_cast<fs::perms>(c.fileMode));
        fs::permissions(folder, static_cast<fs::perms>(c.folderMode));
        const auto save = [&] {
            fs::current_path(folder);
            std::string message;
            {
                std::optional<filefaults::FileSizeLimit> limit;
                if (c.sizeLimit != 0)
                    limit.emplace(c.sizeLimit);
                message = pricefile::save(out_, kDefaultCells);
            }
            fs::current_path("..");
            return message;
        };
        const std::string message = c.ordinaryUser ? filefaults::asOrdinaryUser(save) : save();
        EXPECT_NE(message.find("not saved"), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(pricefile::kFileName), std::string::npos) << c.name;
        EXPECT_NE(message.find(std::generic_category().message(c.error)), std::string::npos)
            << c.name << ": " << message;
        fs::permissions(folder, static_cast<fs::perms>(0755));
        EXPECT_TRUE(readFile(name) == old) << c.name;
        EXPECT_EQ(filefaults::entries(folder).size(), 1u) << c.name;
    }
}

TEST_F(PriceFileDir, SaveWritesThroughALinkAndKeepsTheFileMode)
{
    fs::create_directory("shared");
    writeFile("shared/prices", defaultTokensUpTo(38));
    fs::permissions("shared/prices", static_cast<fs::perms>(0664));
    fs::create_symlink("shared/prices", file());
    Cells cells = kDefaultCells;
    cells[4] = "16";
    ASSERT_EQ(pricefile::save(out_, cells), "");
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(filefaults::mode("shared/prices"), 0664);
    EXPECT_EQ(pricefile::load(in_, out_)[4], "16.00");
}

// Found by fuzzing load, save and load again: two kinds of value the file cannot carry. An
// infinity shows as "INF", which is no number when read back; and the two-decimal text of
// 1e97 or more is longer than a token, so saving cuts it.
TEST_F(PriceFileDir, ValuesTooLargeForTheFileChangeOnTheWayBack)
{
    writeFile(file(), defaultWith({{4, "1e400"}, {5, "1e100"}, {6, "-1e400"}}));
    const Cells first = pricefile::load(in_, out_);
    EXPECT_EQ(first[4], "INF");
    EXPECT_EQ(first[5], numtext::hashDot00(1e100));
    EXPECT_EQ(first[5].size(), 104u);
    EXPECT_EQ(first[6], "-INF");

    ASSERT_EQ(pricefile::save(out_, first), "");
    const Cells second = pricefile::load(in_, out_);
    EXPECT_EQ(second[4], ".00");
    EXPECT_EQ(second[5], numtext::hashDot00(1e98));
    EXPECT_EQ(second[6], ".00");
    for (int p = 0; p < pricefile::kTokenCount; ++p) {
        if (p < 4 || p > 6) {
            EXPECT_EQ(second[p], first[p]) << "position " << p;
        }
    }
}

}  // namespace
