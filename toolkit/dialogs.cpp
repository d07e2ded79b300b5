#include "toolkit/dialogs.h"

#include "toolkit/printers.h"
#include "toolkit/qtcanvas.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <array>
#include <charconv>

std::function<bool()> TPrinterSetupDialog::Answer;
std::function<std::string()> TOpenPictureDialog::Answer;
std::function<void(const std::string&)> ShellOpenHook;
std::function<std::string()> LocalDateHook;

namespace {

constexpr int previewSize = 160;

struct PictureKind {
    const char* title;
    std::array<const char*, 3> extensions;
};

// Friendly names for the kinds Qt commonly reads; others are listed by their extension.
constexpr PictureKind knownKinds[] = {
    {"Bitmaps", {"bmp", "dib"}},
    {"Portable Network Graphics", {"png"}},
    {"JPEG images", {"jpg", "jpeg", "jpe"}},
    {"GIF images", {"gif"}},
    {"Icons", {"ico", "cur"}},
    {"Scalable vector graphics", {"svg", "svgz"}},
    {"TIFF images", {"tif", "tiff"}},
};

QString patternOf(const std::vector<std::string>& extensions) {
    QStringList patterns;
    for (const std::string& ext : extensions) patterns << "*." + QString::fromStdString(ext);
    return patterns.join(' ');
}

QStringList pictureFilters() {
    std::vector<std::string> remaining = pictureExtensions();
    const QString all = "All pictures (" + patternOf(remaining) + ")";
    QStringList filters{all};
    for (const PictureKind& kind : knownKinds) {
        std::vector<std::string> present;
        for (const char* ext : kind.extensions) {
            if (!ext) continue;
            auto it = std::find(remaining.begin(), remaining.end(), ext);
            if (it == remaining.end()) continue;
            present.push_back(*it);
            remaining.erase(it);
        }
        if (!present.empty())
            filters << QString(kind.title) + " (" + patternOf(present) + ")";
    }
    for (const std::string& ext : remaining)
        filters << QString::fromStdString(ext).toUpper() + " images (*." +
                       QString::fromStdString(ext) + ")";
    return filters;
}

void showPreview(QLabel* preview, const QString& path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > previewSize || size.height() > previewSize))
        reader.setScaledSize(size.scaled(previewSize, previewSize, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        preview->setPixmap(QPixmap());
        preview->setText("(None)");
        return;
    }
    preview->setPixmap(QPixmap::fromImage(image));
}

void appendTwoDigits(std::string& out, int value) {
    value %= 100;
    if (value < 0) value += 100;
    if (value < 10) out += '0';
    char digits[4];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

}  // namespace

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* owner) : TComponent(owner) {}

bool TPrinterSetupDialog::Execute() {
    if (Answer) return Answer();
    QPrintDialog dialog(&Printer()->Qt(), QApplication::activeWindow());
    // Printer and paper only: a page range kept on the printer would drop the one page of
    // every later job.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenPictureDialog::Execute() {
    if (Answer) {
        const std::string answer = Answer();
        if (answer.empty()) return false;
        FileName = answer;
        return true;
    }
    // Qt's own dialog, so the preview can sit beside the file list; it never changes the
    // process's working directory.
    QFileDialog dialog(QApplication::activeWindow(), "Open");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(pictureFilters());
    QString suffix = QString::fromStdString(DefaultExt);
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!FileName.empty()) dialog.selectFile(QString::fromStdString(FileName));

    auto* preview = new QLabel(&dialog);
    preview->setFixedSize(previewSize + 8, previewSize + 8);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    preview->setText("(None)");
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged,
                     [preview](const QString& path) { showPreview(preview, path); });

    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    FileName = chosen.first().toStdString();
    return true;
}

void ShellOpen(const std::string& address) {
    if (ShellOpenHook) {
        ShellOpenHook(address);
        return;
    }
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

std::string DateText(int year, int month, int day) {
    std::string text;
    appendTwoDigits(text, month);
    text += '/';
    appendTwoDigits(text, day);
    text += '/';
    appendTwoDigits(text, year);
    return text;
}

std::string LocalDateText() {
    if (LocalDateHook) return LocalDateHook();
    const QDate today = QDate::currentDate();
    return DateText(today.year(), today.month(), today.day());
}
