#include "core/numbering.h"

#include "workdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(NumberingFiles, OneCounterFilePerType)
{
    EXPECT_STREQ(numbering::counterFile(1), "invoice.num");
    EXPECT_STREQ(numbering::counterFile(2), "estimate.num");
    EXPECT_STREQ(numbering::counterFile(3), "worder.num");
    EXPECT_EQ(numbering::counterFile(0), nullptr);
    EXPECT_EQ(numbering::counterFile(4), nullptr);
}

TEST(NumberingTyped, TypedNextNumberStoresOneLess)
{
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"100", "99"},
        {"1", "0"},
        {" 42", "41"},
        {"12abc", "11"},
        {"2147483648", "2147483647"},
        {"99999999999999999999", "9223372036854775806"},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbering::nextNumberToStore(c.typed), c.stored) << '"' << c.typed << '"';
}

class NumberingDir : public WorkDir {};

TEST_F(NumberingDir, NextNumberFromTheCounterFile)
{
    struct Case {
        const char* name;
        std::string content;
        const char* next;
    };
    const Case cases[] = {
        {"41", "41", "42"},
        {"0", "0", "1"},
        {"letters", "abc", "1"},
        {"no token", "", "1"},
        {"only white space", " \n", "1"},
        {"leading digits", "41abc", "42"},
        {"white space around", "\n 7 \n", "8"},
        {"the first token only", "12 99", "13"},
        {"negative", "-5", "-4"},
        {"past the 32-bit range", "2147483647", "2147483648"},
        {"far past the 32-bit range", "4294967295", "4294967296"},
        {"up to the 64-bit limit", "9223372036854775806", "9223372036854775807"},
        {"stays at the 64-bit limit", "9223372036854775807", "9223372036854775807"},
        {"saturates beyond it", "99999999999999999999", "9223372036854775807"},
        {"lowest 64-bit number", "-9223372036854775808", "-9223372036854775807"},
        // The buffer keeps 79 characters, so the 5 after 79 zeros is never read.
        {"a token longer than the buffer", std::string(79, '0') + "5", "1"},
        {"digits right up to the buffer's end", std::string(78, '0') + "5", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("estimate.num", c.content);
        EXPECT_EQ(numbering::nextNumber(2), c.next);
    }
}

TEST_F(NumberingDir, EachTypeCountsOnItsOwn)
{
    for (int type = 1; type <= 3; ++type)
        EXPECT_EQ(numbering::nextNumber(type), "1") << type;

    writeFile("invoice.num", "7");
    writeFile("estimate.num", "41");
    EXPECT_EQ(numbering::nextNumber(1), "8");
    EXPECT_EQ(numbering::nextNumber(2), "42");
    EXPECT_EQ(numbering::nextNumber(3), "1");
    EXPECT_EQ(numbering::nextNumber(0), "1");
}

TEST_F(NumberingDir, SaveStoresTheTextUnchanged)
{
    struct Case {
        int type;
        const char* text;
        const char* file;
        const char* next;
    };
    const Case cases[] = {
        {2, "1", "estimate.num", "2"},
        {1, "7", "invoice.num", "8"},
        {3, "00012", "worder.num", "13"},
        {2, "abc", "estimate.num", "1"},
        {1, "2147483647", "invoice.num", "2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(numbering::saveNumber(c.text, c.type));
        EXPECT_EQ(readFile(c.file), c.text);
        EXPECT_EQ(numbering::nextNumber(c.type), c.next);
    }

    EXPECT_FALSE(numbering::saveNumber("5", 4));
    EXPECT_EQ(numbering::nextNumber(4), "1");
}

TEST_F(NumberingDir, TypedNumberBecomesTheNextOne)
{
    const std::optional<std::string> stored = numbering::nextNumberToStore("100");
    ASSERT_TRUE(stored);
    ASSERT_TRUE(numbering::saveNumber(*stored, 2));
    EXPECT_EQ(readFile("estimate.num"), "99");
    EXPECT_EQ(numbering::nextNumber(2), "100");
}

}  // namespace
