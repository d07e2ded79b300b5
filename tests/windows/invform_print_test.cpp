// The Print command: what it stores, the copies it prints into a PDF file through the printer
// object, and the page read back with pdftotext.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QImage>
#include <QPrinterInfo>

#include "tests/support/pdfwords.h"
#include "tests/windows/windowfixture.h"
#include "toolkit/printers.h"

namespace {

std::string readFile(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const char* name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
}

void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

}  // namespace

class PrintCommand : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        pdf = std::filesystem::current_path() / "page.pdf";
        Printer()->SetOutputFileName(pdf.string());
        // Each job ends in the same file: keep a copy of every one.
        Printer()->OnDocumentEnded = [this] {
            jobs.push_back(readFile(pdf));
            std::filesystem::copy_file(pdf, job(jobs.size()), std::filesystem::copy_options::overwrite_existing);
        };
    }
    void TearDown() override {
        Printer()->OnDocumentEnded = nullptr;
        Printer()->SetOutputFileName("");
        WindowTest::TearDown();
    }

    void openFromQuote() {
        showerform->Button1->Click();
        QTest::mouseClick(showerform->pbutton->Widget(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(invoiceform->Widget()));
    }
    void print(int copies) {
        invoiceform->copies->SetItemIndex(copies);
        invoiceform->BitBtn2->Click();
    }
    std::filesystem::path job(std::size_t n) const {
        return std::filesystem::current_path() / ("job-" + std::to_string(n) + ".pdf");
    }

    std::filesystem::path pdf;
    std::vector<std::string> jobs;
};

TEST_F(PrintCommand, ThreeCopiesAreThreeJobsOfOnePage) {
    openFromQuote();
    print(3);
    ASSERT_EQ(jobs.size(), 3u);
    for (std::size_t n = 1; n <= 3; ++n) {
        EXPECT_EQ(pdfPageCount(job(n).string()), 1) << n;
        EXPECT_NE(pdfText(job(n).string()).find("Estimate # 1"), std::string::npos) << n;
    }
    EXPECT_FALSE(invoiceform->IsShown());
    EXPECT_EQ(readFile("estimate.num"), "1");
    EXPECT_TRUE(exceptions.empty());
}

TEST_F(PrintCommand, NoCopiesPrintsNothingButStoresEverything) {
    openFromQuote();
    invoiceform->taxedit->SetText("8.25%");
    invoiceform->Message->SetText("Thank you\n\nCall us");
    print(-1);
    EXPECT_TRUE(jobs.empty());
    EXPECT_FALSE(invoiceform->IsShown());
    EXPECT_EQ(readFile("tax.rte"), "8.25");
    EXPECT_EQ(readFile("estimate.num"), "1");
    EXPECT_EQ(readFile("message.msg"), "Thank_you\n\nCall_us");
    EXPECT_FALSE(std::filesystem::exists("ftr.kvd"));

    // The number was used up; the message is the next default, its empty line gone.
    showerform->pbuttonClick(nullptr);
    EXPECT_EQ(invoiceform->innum->Caption(), "2");
    EXPECT_EQ(invoiceform->Message->Line(1), "Call us");
    EXPECT_EQ(invoiceform->taxedit->Text(), "8.25");
}

TEST_F(PrintCommand, DefaultMessageAndFooterKeepTheirLinesAndAnEmptyFooter) {
    openFromQuote();
    invoiceform->makedefault->SetChecked(true);
    invoiceform->Message->SetText("Thank you\n\nCall us");
    invoiceform->footer->SetText("");
    print(0);
    EXPECT_EQ(readFile("message.msg"), "Thank_you _ Call_us _ _ ");
    EXPECT_EQ(readFile("ftr.kvd"), "_");
    showerform->pbuttonClick(nullptr);
    EXPECT_EQ(invoiceform->footer->Text(), " ");
    EXPECT_EQ(invoiceform->Message->Line(1), " ");
    EXPECT_EQ(invoiceform->Message->Line(2), "Call us");
}

class PrintInvoice : public PrintCommand {
    void BeforeStart() override { writeFile("invoice.num", "6"); }
};

TEST_F(PrintInvoice, TheTitleIsTheTypeAndTheShownNumber) {
    openFromQuote();
    invoiceform->invo->SetFocus();
    press(Qt::Key_Up);
    ASSERT_EQ(invoiceform->innum->Caption(), "7");
    print(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_NE(pdfText(job(1).string()).find("Invoice # 7"), std::string::npos);
    EXPECT_EQ(readFile("invoice.num"), "7");
    EXPECT_FALSE(std::filesystem::exists("estimate.num"));
}

// The page as the printer draws it, in points from the sheet's top left: the printable area
// starts at the printer's margin, and a position is inches times 72 from there.
TEST_F(PrintCommand, ThePageCarriesTitlePriceAndFooterAtTheirPlaces) {
    openFromQuote();
    invoiceform->footer->SetText("Thank you");
    print(1);
    ASSERT_EQ(jobs.size(), 1u);
    const QMarginsF margins = Printer()->Qt().pageLayout().margins(QPageLayout::Point);
    const std::vector<PdfWord> words = pdfWords(job(1).string());
    auto find = [&](const std::string& text) {
        for (const PdfWord& w : words)
            if (w.text == text) return w;
        ADD_FAILURE() << "no word " << text;
        return PdfWord{};
    };
    const PdfWord estimate = find("Estimate");
    EXPECT_NEAR(estimate.xMin, margins.left() + 4.5 * 72, 1.0);
    EXPECT_NEAR(estimate.yMin, margins.top() + 0.5 * 72, 1.0);
    // The price ends at 8 inches, right-aligned, 7.35 inches down.
    const PdfWord price = find("998.76");
    EXPECT_NEAR(price.xMax, margins.left() + 8 * 72, 1.0);
    EXPECT_NEAR(price.yMin, margins.top() + 7.35 * 72, 1.0);
    // The footer is centred on 4 inches, 10.3 inches down.
    const PdfWord thank = find("Thank");
    const PdfWord you = find("you");
    EXPECT_NEAR((thank.xMin + you.xMax) / 2, margins.left() + 4 * 72, 1.0);
    EXPECT_NEAR(thank.yMin, margins.top() + 10.3 * 72, 1.0);
}

class PrintBadLogo : public PrintCommand {
    void BeforeStart() override {
        writeFile("notapicture.png", "this is no picture");
        writeFile("logo.dat", "notapicture.png");
    }
};

TEST_F(PrintBadLogo, ALogoThatCannotBeLoadedBeginsNoJobAndKeepsTheWindowOpen) {
    openFromQuote();
    ASSERT_EQ(exceptions.size(), 1u);  // reported once when shown
    print(2);
    EXPECT_TRUE(jobs.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(exceptions.size(), 2u);
    EXPECT_TRUE(invoiceform->IsShown());
    // What the command stores before the pages stays stored.
    EXPECT_EQ(readFile("estimate.num"), "1");
    EXPECT_EQ(readFile("tax.rte"), "0");
}

class PrintNumberNotStored : public PrintCommand {
    // A folder in the counter file's place: read as no number, and never written.
    void BeforeStart() override { std::filesystem::create_directory("estimate.num"); }
};

TEST_F(PrintNumberNotStored, TheUserIsToldTheNumberWasNotStored) {
    openFromQuote();
    print(1);
    EXPECT_EQ(jobs.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("estimate.num"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("1"), std::string::npos) << messages[0];
    EXPECT_FALSE(invoiceform->IsShown());
}

TEST_F(PrintCommand, WithoutAPrinterThePrintReportsItAndPrintsNothing) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here; the test would print on it";
    Printer()->SetOutputFileName("");
    openFromQuote();
    print(1);
    EXPECT_TRUE(jobs.empty());
    EXPECT_FALSE(Printer()->Printing());
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("No printer"), std::string::npos) << exceptions[0];
    EXPECT_TRUE(invoiceform->IsShown());
    EXPECT_EQ(readFile("estimate.num"), "1");
}
