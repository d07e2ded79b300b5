#include "toolkit/printers.h"

#include "toolkit/classes.h"
#include "tests/support/pdfwords.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class PrinterTest : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    TPrinter printer;
};

TEST_F(PrinterTest, APageWithTextOutBecomesAPdfFileHoldingTheText) {
    printer.SetOutputFileName(file("page.pdf").toStdString());
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    printer.Canvas().Font.Size = 12;
    printer.Canvas().TextOut(300, 300, "Frameless shower estimate");
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    ASSERT_TRUE(QFile::exists(file("page.pdf")));
    EXPECT_NE(pdfText(file("page.pdf").toStdString()).find("Frameless shower estimate"), std::string::npos);
}

TEST_F(PrinterTest, CanvasUnitsAreDevicePixelsAtThePrintersResolution) {
    printer.SetOutputFileName(file("inch.pdf").toStdString());
    printer.Qt().setResolution(600);
    ASSERT_EQ(printer.PixelsPerInchX(), 600);
    ASSERT_EQ(printer.PixelsPerInchY(), 600);
    printer.BeginDoc();
    printer.Canvas().TextOut(0, 0, "Origin");
    printer.Canvas().TextOut(600, 1200, "Origin");
    printer.EndDoc();
    const std::vector<PdfWord> words = pdfWords(file("inch.pdf").toStdString());
    ASSERT_EQ(words.size(), 2u);
    // 600 pixels across is one inch, 72 points; 1200 down is two inches.
    EXPECT_NEAR(words[1].xMin - words[0].xMin, 72.0, 0.5);
    EXPECT_NEAR(words[1].yMin - words[0].yMin, 144.0, 0.5);
}

TEST_F(PrinterTest, TextWidthOnThePrinterUsesItsResolution) {
    printer.SetOutputFileName(file("width.pdf").toStdString());
    printer.Qt().setResolution(600);
    printer.BeginDoc();
    printer.Canvas().Font.Name = "Arial";
    printer.Canvas().Font.Size = 12;
    EXPECT_EQ(printer.Canvas().TextWidth("Hello"), 228);
    printer.EndDoc();
}

TEST_F(PrinterTest, PixelsPerInchIsThePrintersResolution) {
    EXPECT_EQ(printer.PixelsPerInchX(), printer.Qt().resolution());
    EXPECT_EQ(printer.PixelsPerInchY(), printer.Qt().resolution());
    printer.Qt().setResolution(300);
    EXPECT_EQ(printer.PixelsPerInchX(), 300);
    EXPECT_EQ(printer.PixelsPerInchY(), 300);
}

TEST_F(PrinterTest, EachBeginAndEndIsOneJobOfOnePage) {
    const char* jobs[] = {"first.pdf", "second.pdf"};
    for (const char* job : jobs) {
        printer.SetOutputFileName(file(job).toStdString());
        printer.BeginDoc();
        printer.Canvas().TextOut(300, 300, job);
        printer.EndDoc();
    }
    for (const char* job : jobs) {
        EXPECT_EQ(pdfInfo(file(job).toStdString(), "Pages"), "1") << job;
        EXPECT_EQ(pdfText(file(job).toStdString()).find(job == jobs[0] ? jobs[1] : jobs[0]), std::string::npos)
            << job << " holds the other job's text";
    }
}

TEST_F(PrinterTest, PrintingToAFileIsAtTwelveHundredPixelsPerInch) {
    // The high-resolution PDF engine's resolution, whatever the printer's own was.
    printer.SetOutputFileName(file("page.pdf").toStdString());
    EXPECT_EQ(printer.PixelsPerInchX(), 1200);
    EXPECT_EQ(printer.PixelsPerInchY(), 1200);
}

TEST_F(PrinterTest, LetterPaperPrintsOnALetterSheet) {
    printer.Qt().setPageSize(QPageSize(QPageSize::Letter));
    printer.SetOutputFileName(file("letter.pdf").toStdString());
    printer.BeginDoc();
    printer.Canvas().TextOut(0, 0, "Estimate");
    printer.EndDoc();
    EXPECT_EQ(pdfInfo(file("letter.pdf").toStdString(), "Page size"), "612 x 792 pts (letter)");
}

TEST_F(PrinterTest, StartsOnTheDefaultPrintersOwnPaper) {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (system.isNull()) GTEST_SKIP() << "no default printer";
    EXPECT_EQ(printer.Qt().printerName(), system.printerName());
    EXPECT_TRUE(printer.Qt().pageLayout().pageSize().isEquivalentTo(system.defaultPageSize()))
        << printer.Qt().pageLayout().pageSize().name().toStdString() << " instead of "
        << system.defaultPageSize().name().toStdString();
}

TEST_F(PrinterTest, WithoutAPrinterOrAFileBeginDocRaisesAPrinterError) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    try {
        printer.BeginDoc();
        FAIL() << "no exception";
    } catch (const EPrinter& e) {
        EXPECT_NE(e.Message().find("No printer"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(printer.Printing());
}

TEST_F(PrinterTest, AnOutputFileThatCannotBeWrittenRaisesAPrinterError) {
    printer.SetOutputFileName(file("missing-folder/page.pdf").toStdString());
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_FALSE(printer.Printing());
}

TEST_F(PrinterTest, ClearingTheOutputFileGoesBackToThePrinter) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    printer.SetOutputFileName(file("page.pdf").toStdString());
    printer.SetOutputFileName("");
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
}

TEST_F(PrinterTest, BeginDocDuringADocumentRaisesAPrinterErrorAndKeepsTheJob) {
    printer.SetOutputFileName(file("page.pdf").toStdString());
    printer.BeginDoc();
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_TRUE(printer.Printing());
    printer.Canvas().TextOut(100, 100, "Kept");
    printer.EndDoc();
    EXPECT_NE(pdfText(file("page.pdf").toStdString()).find("Kept"), std::string::npos);
}

TEST_F(PrinterTest, AbortEndsTheJobWithoutLeavingAFile) {
    printer.SetOutputFileName(file("aborted.pdf").toStdString());
    printer.BeginDoc();
    printer.Canvas().TextOut(100, 100, "Half a page");
    printer.Abort();
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(QFile::exists(file("aborted.pdf")));
    // A new job can begin after it.
    printer.SetOutputFileName(file("next.pdf").toStdString());
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_TRUE(QFile::exists(file("next.pdf")));
}

TEST_F(PrinterTest, PenBrushAndFontCarryFromOneJobToTheNext) {
    printer.SetOutputFileName(file("first.pdf").toStdString());
    printer.BeginDoc();
    printer.Canvas().Pen.Width = 7;
    printer.Canvas().Brush.Color = clRed;
    printer.Canvas().Font.Name = "Courier";
    printer.EndDoc();
    printer.SetOutputFileName(file("second.pdf").toStdString());
    printer.BeginDoc();
    EXPECT_EQ(printer.Canvas().Pen.Width, 7);
    EXPECT_EQ(printer.Canvas().Brush.Color, clRed);
    EXPECT_EQ(printer.Canvas().Font.Name, "Courier");
    printer.EndDoc();
}

TEST_F(PrinterTest, CanvasStartsWithABlackOnePixelPenAndAWhiteBrush) {
    EXPECT_EQ(printer.Canvas().Pen.Color, clBlack);
    EXPECT_EQ(printer.Canvas().Pen.Width, 1);
    EXPECT_EQ(printer.Canvas().Brush.Color, clWhite);
    EXPECT_EQ(printer.Canvas().Font.Color, clBlack);
}

TEST_F(PrinterTest, DrawingOutsideADocumentDoesNothing) {
    printer.Canvas().TextOut(0, 0, "nowhere");
    printer.Canvas().Rectangle(0, 0, 10, 10);
    EXPECT_FALSE(printer.Printing());
    EXPECT_NO_THROW(printer.EndDoc());
}

TEST(GlobalPrinter, IsOneObject) {
    TPrinter* first = Printer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Printer(), first);
}

class LoadGraphicTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(LoadGraphicTest, APictureOfAnyKindGivesItsSize) {
    QImage logo(30, 12, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    for (const char* kind : {"BMP", "PNG", "JPEG"}) {
        const QString file = dir.filePath(QString("logo-") + kind);
        ASSERT_TRUE(logo.save(file, kind));
        const std::unique_ptr<TGraphic> graphic = LoadGraphic(file.toStdString());
        ASSERT_NE(graphic, nullptr) << kind;
        EXPECT_EQ(graphic->Width(), 30) << kind;
        EXPECT_EQ(graphic->Height(), 12) << kind;
    }
}

TEST_F(LoadGraphicTest, ANonPictureRaisesInvalidGraphic) {
    std::ofstream(dir.filePath("logo.bmp").toStdString()) << "no picture here";
    EXPECT_THROW(LoadGraphic(dir.filePath("logo.bmp").toStdString()), EInvalidGraphic);
    EXPECT_THROW(LoadGraphic(dir.filePath("none.bmp").toStdString()), EInvalidGraphic);
}

TEST_F(LoadGraphicTest, StretchDrawOnThePrinterPutsThePictureIntoThePage) {
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(dir.filePath("logo.png")));
    const std::unique_ptr<TGraphic> graphic = LoadGraphic(dir.filePath("logo.png").toStdString());
    TPrinter printer;
    printer.SetOutputFileName(dir.filePath("logo.pdf").toStdString());
    printer.BeginDoc();
    printer.Canvas().StretchDraw(TRect{0, 0, 600, 600}, *graphic);
    printer.EndDoc();
    QProcess process;
    process.start("pdfimages", {"-list", dir.filePath("logo.pdf")});
    process.waitForFinished();
    const std::string list = process.readAllStandardOutput().toStdString();
    // A header of two lines, then one line per picture.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list;
}

}  // namespace
