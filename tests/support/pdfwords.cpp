#include "tests/support/pdfwords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <charconv>

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return process.readAllStandardOutput();
}

double number(const QString& text) {
    const std::string digits = text.toStdString();
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

}  // namespace

std::string pdfText(const std::string& file) {
    return run("pdftotext", {QString::fromStdString(file), "-"}).toStdString();
}

std::vector<PdfWord> pdfWords(const std::string& file) {
    const QString html = QString::fromUtf8(run("pdftotext", {"-bbox", QString::fromStdString(file), "-"}));
    static const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (const auto& match : word.globalMatch(html))
        words.push_back({match.captured(5).toStdString(), number(match.captured(1)), number(match.captured(2)),
                         number(match.captured(3)), number(match.captured(4))});
    return words;
}

std::string pdfInfo(const std::string& file, const std::string& field) {
    const QString label = QString::fromStdString(field) + ":";
    for (const QString& line : QString::fromUtf8(run("pdfinfo", {QString::fromStdString(file)})).split('\n'))
        if (line.startsWith(label)) return line.mid(label.size()).trimmed().toStdString();
    return "(no " + field + ")";
}

int pdfPageCount(const std::string& file) {
    const std::string pages = pdfInfo(file, "Pages");
    int count = -1;
    std::from_chars(pages.data(), pages.data() + pages.size(), count);
    return count;
}
