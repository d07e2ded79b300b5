#pragma once
// The document window's settings files and its token codec. Files are opened by bare name in
// the working directory; a file that can't be read gives its default, and every writer hands
// the whole new content to textfile::write.

#include <array>
#include <cstddef>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace docsettings {

constexpr const char* kCompanyFile = "comp.kvd";
constexpr const char* kLogoFile = "logo.dat";
constexpr const char* kMessageFile = "message.msg";
constexpr const char* kFooterFile = "ftr.kvd";
constexpr const char* kTaxFile = "tax.rte";
constexpr const char* kHintsFile = "hnt.kvd";

// Longest texts, in characters: company lines, footer and message lines; the logo path; the
// whole message text.
constexpr std::size_t kLineLimit = 251;
constexpr std::size_t kPathLimit = 499;
constexpr std::size_t kMessageLimit = 999;

constexpr int kCompanyLines = 5;
constexpr int kMessageLines = 5;

// Every space becomes "_", then an empty text becomes "_". Nothing else is encoded.
void encodeToken(std::string& token);
// Every "_" becomes a space; the encoded empty text comes back as one space.
void decodeToken(std::string& token);

// Opens `name` for reading in text mode; a folder of that name does not count as a file.
bool openForReading(std::ifstream& in, const std::string& name);
// The next whitespace-delimited token, cut to maxChars characters (the rest of a longer token
// is skipped). False, with `token` untouched, when no token is left.
bool readToken(std::istream& in, std::string& token, std::size_t maxChars);

// True when the named file can be opened for reading; a folder is not a file.
bool fileExists(const std::string& name);

// Lines 0 to 4 of a memo's lines; a line past the last one is empty.
std::array<std::string, 5> firstFiveLines(const std::vector<std::string>& lines);

// "comp.kvd": five company lines and the index of the selected copies entry, -1 for none.
struct Company {
    std::array<std::string, kCompanyLines> lines;
    int copies = -1;
};
// A file that can't be opened gives five empty lines and -1; a line the file lacks stays
// empty, and no number after the lines gives -1. Any number read is returned as it stands
// (saturated to int); the window selects an entry only for 0 to 3.
Company readCompany();
bool writeCompany(const Company& company);

// "logo.dat": the logo path. A missing file is first created holding "0"; a file without a
// token leaves `previous`.
std::string loadLogoPath(const std::string& previous);
bool saveLogoPath(const std::string& path);

// "ftr.kvd": the footer; empty when the file can't be opened or holds no token.
std::string readFooter();
bool writeFooter(const std::string& footer);

// "message.msg": five tokens, decoded; a missing file or token gives an empty line.
std::array<std::string, kMessageLines> readMessage();
// The memo's whole text with its line breaks, so each non-empty line is one token.
bool writeWholeMessage(const std::string& memoText);
// Five tokens, each followed by one space, so every line keeps its place.
bool writeMessageLines(const std::array<std::string, kMessageLines>& lines);

// "tax.rte": the text the rate edit shows. A missing file gives "0"; otherwise the file's
// number, or the rate in `currentText` when the file holds none, in "#.00". A number too
// large for a single is no number; a rate in `currentText` too large for one counts as 0.
std::string readTaxRate(const std::string& currentText);
// The typed rate's leading number in single precision, with up to 6 significant digits; a
// number too large for a single is written as 0.
bool writeTaxRate(const std::string& rateText);

// "hnt.kvd": present while the hints panel is switched off.
bool hintsHidden();
bool writeHintsHidden();
void removeHintsFile();

}  // namespace docsettings
