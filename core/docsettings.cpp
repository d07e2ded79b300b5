#include "core/docsettings.h"

#include "core/numtext.h"
#include "core/textfile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace docsettings {

namespace {

using Traits = std::istream::traits_type;

// Far more than any number the tax file is written with.
constexpr std::size_t kNumberLimit = 99;

// The white space of the classic locale, which separates tokens in every file.
bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isFolder(const std::string& name)
{
    std::error_code ignored;
    return std::filesystem::is_directory(name, ignored);
}

// Skips white space; returns the first other character, or eof.
Traits::int_type skipSeparators(std::istream& in)
{
    Traits::int_type c = in.peek();
    while (c != Traits::eof() && isSeparator(static_cast<char>(c))) {
        in.get();
        c = in.peek();
    }
    return c;
}

// Reads a whole number as a stream does: optional sign, then digits. False when no digit
// comes first. Saturates at the int range.
bool readWholeNumber(std::istream& in, int& value)
{
    Traits::int_type c = skipSeparators(in);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        in.get();
        c = in.peek();
    }
    if (c == Traits::eof() || !isDigit(static_cast<char>(c)))
        return false;
    constexpr long long kLimit = 1LL + std::numeric_limits<int>::max();
    long long magnitude = 0;
    while (c != Traits::eof() && isDigit(static_cast<char>(c))) {
        if (magnitude <= kLimit)
            magnitude = magnitude * 10 + (c - '0');
        in.get();
        c = in.peek();
    }
    const long long number = negative ? -magnitude : magnitude;
    if (number > std::numeric_limits<int>::max())
        value = std::numeric_limits<int>::max();
    else if (number < std::numeric_limits<int>::min())
        value = std::numeric_limits<int>::min();
    else
        value = static_cast<int>(number);
    return true;
}

// True when the token begins with a number: optional sign, then a digit or a point and a digit.
bool beginsWithNumber(std::string_view token)
{
    std::size_t pos = 0;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-'))
        ++pos;
    if (pos < token.size() && isDigit(token[pos]))
        return true;
    return pos + 1 < token.size() && token[pos] == '.' && isDigit(token[pos + 1]);
}

// The rate as a single, or nothing when no single holds it: a number that rounds past the
// largest single, as a stream's read of one fails on it.
std::optional<float> single(double value)
{
    // Halfway between the largest single and the next power of two: from here on a value
    // rounds to an infinity.
    constexpr double kOverflow = 0x1.ffffffp127;
    if (!(std::fabs(value) < kOverflow))
        return std::nullopt;
    return static_cast<float>(value);
}

// The rate a text gives, as the lenient conversion reads it; a rate no single holds counts as
// 0, as a text that holds no number does.
float rateOf(const std::string& text)
{
    return single(numtext::lenient(text)).value_or(0.0F);
}

std::string decimal(long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A value as its file holds it: cut to the buffer's limit, then encoded.
std::string encoded(std::string_view value, std::size_t maxChars)
{
    std::string token = numtext::cutCodePoints(value, maxChars);
    encodeToken(token);
    return token;
}

// Reads one token of an opened file, decoded; false when none is left.
bool readValue(std::istream& in, std::string& value, std::size_t maxChars)
{
    std::string token;
    if (!readToken(in, token, maxChars))
        return false;
    decodeToken(token);
    value = token;
    return true;
}

}  // namespace

void encodeToken(std::string& token)
{
    for (char& c : token) {
        if (c == ' ')
            c = '_';
    }
    if (token.empty())
        token.push_back('_');
}

void decodeToken(std::string& token)
{
    for (char& c : token) {
        if (c == '_')
            c = ' ';
    }
}

bool openForReading(std::ifstream& in, const std::string& name)
{
    if (in.is_open())
        in.close();
    in.clear();
    // A folder opens as a stream on Linux and then reads nothing; it is not the file.
    if (isFolder(name))
        return false;
    in.open(name, std::ios::in);
    return in.is_open();
}

bool readToken(std::istream& in, std::string& token, std::size_t maxChars)
{
    Traits::int_type c = skipSeparators(in);
    if (c == Traits::eof())
        return false;
    // A character has at most four bytes, so this many bytes hold the kept characters.
    const std::size_t keep = 4 * maxChars;
    std::string text;
    while (c != Traits::eof() && !isSeparator(static_cast<char>(c))) {
        if (text.size() < keep)
            text += static_cast<char>(c);
        in.get();
        c = in.peek();
    }
    token = numtext::cutCodePoints(text, maxChars);
    return true;
}

bool fileExists(const std::string& name)
{
    std::ifstream in;
    return openForReading(in, name);
}

std::array<std::string, 5> firstFiveLines(const std::vector<std::string>& lines)
{
    std::array<std::string, 5> five;
    for (std::size_t i = 0; i < five.size() && i < lines.size(); ++i)
        five[i] = lines[i];
    return five;
}

Company readCompany()
{
    Company company;
    std::ifstream in;
    if (!openForReading(in, kCompanyFile))
        return company;
    for (std::string& line : company.lines)
        readValue(in, line, kLineLimit);
    if (!readWholeNumber(in, company.copies))
        company.copies = -1;
    return company;
}

bool writeCompany(const Company& company)
{
    std::string content;
    for (const std::string& line : company.lines)
        content += encoded(line, kLineLimit) + ' ';
    content += decimal(company.copies);
    return textfile::write(kCompanyFile, content);
}

std::string loadLogoPath(const std::string& previous)
{
    std::ifstream in;
    if (!openForReading(in, kLogoFile)) {
        // "0" names no picture, so the first show finds no logo.
        textfile::write(kLogoFile, "0");
        openForReading(in, kLogoFile);
    }
    std::string path = previous;
    if (in.is_open())
        readValue(in, path, kPathLimit);
    return path;
}

bool saveLogoPath(const std::string& path)
{
    return textfile::write(kLogoFile, encoded(path, kPathLimit));
}

std::string readFooter()
{
    std::string footer;
    std::ifstream in;
    if (openForReading(in, kFooterFile))
        readValue(in, footer, kLineLimit);
    return footer;
}

bool writeFooter(const std::string& footer)
{
    return textfile::write(kFooterFile, encoded(footer, kLineLimit));
}

std::array<std::string, kMessageLines> readMessage()
{
    std::array<std::string, kMessageLines> lines;
    std::ifstream in;
    if (openForReading(in, kMessageFile)) {
        for (std::string& line : lines)
            readValue(in, line, kLineLimit);
    }
    return lines;
}

bool writeWholeMessage(const std::string& memoText)
{
    // The line breaks stay and separate the tokens, so an empty line leaves no token.
    return textfile::write(kMessageFile, encoded(memoText, kMessageLimit));
}

bool writeMessageLines(const std::array<std::string, kMessageLines>& lines)
{
    std::string content;
    for (const std::string& line : lines)
        content += encoded(line, kLineLimit) + ' ';
    return textfile::write(kMessageFile, content);
}

std::string readTaxRate(const std::string& currentText)
{
    std::ifstream in;
    if (!openForReading(in, kTaxFile))
        return "0";
    // A file without a number keeps the rate the edit holds; so does a number too large for
    // a single, whose read fails.
    float rate = rateOf(currentText);
    std::string token;
    if (readToken(in, token, kNumberLimit) && beginsWithNumber(token)) {
        if (const std::optional<float> read = single(numtext::lenient(token)))
            rate = *read;
    }
    return numtext::hashDot00(rate);
}

bool writeTaxRate(const std::string& rateText)
{
    // A stream's default format: like %g, up to 6 significant digits.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rateOf(rateText),
                                      std::chars_format::general, 6);
    return textfile::write(kTaxFile, std::string(buffer, result.ptr));
}

bool hintsHidden()
{
    return fileExists(kHintsFile);
}

bool writeHintsHidden()
{
    return textfile::write(kHintsFile, " ");
}

void removeHintsFile()
{
    // Only the file: a folder of that name is not the switch and is left alone.
    if (!isFolder(kHintsFile))
        std::remove(kHintsFile);
}

}  // namespace docsettings
