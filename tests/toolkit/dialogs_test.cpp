#include "toolkit/dialogs.h"

#include "toolkit/printers.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(DateText, IsTwoDigitMonthDayAndYearWithSlashes) {
    const struct {
        const char* name;
        int year, month, day;
        const char* expected;
    } cases[] = {
        {"leading zeros on month and day", 2025, 7, 4, "07/04/25"},
        {"two-digit month and day", 1999, 12, 31, "12/31/99"},
        {"year ending in 00", 2000, 1, 1, "01/01/00"},
        {"year ending in a single digit", 2105, 10, 9, "10/09/05"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateText(c.year, c.month, c.day), c.expected) << c.name;
}

TEST(LocalDateText, IsTodayUnlessTheSeamAnswers) {
    const QDate today = QDate::currentDate();
    const std::string expected = DateText(today.year(), today.month(), today.day());
    const std::string text = LocalDateText();
    // Around midnight the day may have turned between the two readings.
    if (QDate::currentDate() == today) {
        EXPECT_EQ(text, expected);
    }
    EXPECT_EQ(text.size(), 8u);

    LocalDateHook = [] { return std::string("01/02/03"); };
    EXPECT_EQ(LocalDateText(), "01/02/03");
    LocalDateHook = nullptr;
}

TEST(ShellOpen, HandsTheAddressToTheSeam) {
    std::vector<std::string> opened;
    ShellOpenHook = [&](const std::string& address) { opened.push_back(address); };
    ShellOpen("https://downloads.example.com/dovizuri.zip");
    ShellOpenHook = nullptr;
    EXPECT_EQ(opened, std::vector<std::string>{"https://downloads.example.com/dovizuri.zip"});
}

TEST(PrinterSetupDialog, TheSeamAnswers) {
    TPrinterSetupDialog dialog(nullptr);
    TPrinterSetupDialog::Answer = [] { return true; };
    EXPECT_TRUE(dialog.Execute());
    TPrinterSetupDialog::Answer = [] { return false; };
    EXPECT_FALSE(dialog.Execute());
    TPrinterSetupDialog::Answer = nullptr;
}

// Runs `act` on the modal dialog of that class once it is open.
template <class Dialog = QFileDialog, class Act>
void whenDialogOpens(Act act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// Of A4 and Letter, which printers commonly offer, the one the printer is not on.
QPageSize otherPaper(const QPrinter& printer) {
    const QPageSize a4(QPageSize::A4);
    return printer.pageLayout().pageSize().isEquivalentTo(a4) ? QPageSize(QPageSize::Letter) : a4;
}

TEST(PrinterSetupDialog, OffersPrinterAndPaperAndCancelChangesNothing) {
    QPrinter& printer = Printer()->Qt();
    const QPageSize paper = otherPaper(printer);
    printer.setPageSize(paper);
    const QString name = printer.printerName();
    const QPrinter::OutputFormat format = printer.outputFormat();
    bool opened = false;
    bool pageRange = true;
    bool pageSize = false;
    whenDialogOpens<QPrintDialog>([&](QPrintDialog* dialog) {
        opened = true;
        pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        pageSize = dialog->testOption(QAbstractPrintDialog::PrintShowPageSize);
        dialog->reject();
    });
    TPrinterSetupDialog setup(nullptr);
    EXPECT_FALSE(setup.Execute());
    EXPECT_TRUE(opened);
    EXPECT_FALSE(pageRange) << "a page range would drop the page of later jobs";
    EXPECT_TRUE(pageSize);
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(paper));
    EXPECT_EQ(printer.printerName(), name);
    EXPECT_EQ(printer.outputFormat(), format);
}

TEST(OpenPictureDialog, TheSeamAnswersWithAFileOrCancels) {
    TOpenPictureDialog dialog(nullptr);
    TOpenPictureDialog::Answer = [] { return std::string("logo.png"); };
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "logo.png");
    TOpenPictureDialog::Answer = [] { return std::string(); };
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "logo.png") << "a cancel keeps the last file name";
    TOpenPictureDialog::Answer = nullptr;
}

class OpenPictureDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = QDir::currentPath();
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(dir.filePath("logo.png")));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(OpenPictureDialogTest, OffersThePictureKindsAndReturnsTheChosenFile) {
    TOpenPictureDialog dialog(nullptr);
    dialog.DefaultExt = "bmp";
    QStringList filters;
    QString suffix;
    bool previewShown = false;
    const QString chosen = dir.filePath("logo.png");
    whenDialogOpens([&](QFileDialog* fileDialog) {
        filters = fileDialog->nameFilters();
        suffix = fileDialog->defaultSuffix();
        fileDialog->setDirectory(dir.path());
        fileDialog->selectFile(chosen);
        emit fileDialog->currentChanged(chosen);
        for (QLabel* label : fileDialog->findChildren<QLabel*>())
            if (!label->pixmap().isNull()) previewShown = true;
        static_cast<QDialog*>(fileDialog)->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(QString::fromStdString(dialog.FileName), chosen);
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.first().startsWith("All pictures"));
    for (const char* pattern : {"*.bmp", "*.png", "*.jpg", "*.gif", "*.ico"})
        EXPECT_TRUE(filters.first().contains(pattern)) << pattern;
    EXPECT_EQ(suffix, "bmp");
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(QDir::currentPath(), previous) << "the working directory moved";
}

TEST_F(OpenPictureDialogTest, CancelReturnsFalseAndKeepsTheFileName) {
    TOpenPictureDialog dialog(nullptr);
    dialog.FileName = "old.bmp";
    whenDialogOpens([](QFileDialog* fileDialog) { static_cast<QDialog*>(fileDialog)->reject(); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "old.bmp");
}

}  // namespace
