// The document window as a user meets it: shown from a quote, filled from the main window and
// the settings files, its company page, numbering and hints.
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QWindow>

#include "tests/windows/windowfixture.h"

namespace {

std::string readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const char* name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
}

bool exists(const char* name) { return std::filesystem::exists(name); }

std::vector<std::string> memoLines(const TMemo* memo) {
    std::vector<std::string> lines;
    for (int i = 0; i < memo->LineCount(); ++i) lines.push_back(memo->Line(i));
    return lines;
}

std::vector<std::string> items(const TCheckListBox* list) { return list->Items(); }

void clickIndicator(TControl* box) {
    QWidget* w = box->Widget();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
}

void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

void typeInto(TEdit* edit, const char* text) {
    edit->SetFocus();
    edit->SetText("");
    for (const char* c = text; *c; ++c) QTest::keyClick(edit->Widget(), *c);
}

}  // namespace

class DocumentWindow : public WindowTest {
protected:
    // "Create a quote", then "Print Estimate", as a user would.
    void openFromQuote() {
        showerform->Button1->Click();
        QTest::mouseClick(showerform->pbutton->Widget(), Qt::LeftButton);
        waitUntilActive();
    }
    // The window manager (or the offscreen platform) activates a new window a moment later.
    static void waitUntilActive() { ASSERT_TRUE(QTest::qWaitForWindowActive(invoiceform->Widget())); }
};

TEST_F(DocumentWindow, FirstShowInAnEmptyFolder) {
    openFromQuote();
    ASSERT_TRUE(invoiceform->IsShown());
    EXPECT_TRUE(showerform->IsShown());
    EXPECT_EQ(invoiceform->Caption(), "QV Dovizuri 2.0 -  Invoice Information");
    EXPECT_EQ(invoiceform->PageControl1->ActivePage(), invoiceform->TabSheet2);
    EXPECT_TRUE(invoiceform->createedit->Focused());

    for (TEdit* edit : {invoiceform->curinv, invoiceform->curest, invoiceform->curwo})
        EXPECT_EQ(edit->Text(), "1") << edit->Name();
    EXPECT_EQ(invoiceform->innum->Caption(), "1");
    EXPECT_EQ(invoiceform->invo->ItemIndex(), 1);
    EXPECT_EQ(invoiceform->invo->Text(), "Estimate #");
    EXPECT_EQ(invoiceform->cname->Text(), "Customer");
    EXPECT_EQ(invoiceform->cpo->Text(), "");
    EXPECT_EQ(invoiceform->cadd->Text(), "");
    EXPECT_EQ(invoiceform->footer->Text(), "");
    EXPECT_EQ(invoiceform->Message->LineCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(invoiceform->Message->Line(i), "");
    EXPECT_EQ(invoiceform->Memo1->LineCount(), 5);
    EXPECT_EQ(invoiceform->copies->ItemIndex(), -1);
    EXPECT_EQ(invoiceform->taxedit->Text(), "0");

    EXPECT_TRUE(invoiceform->noimage->Visible());
    EXPECT_FALSE(invoiceform->cimage->Visible());
    EXPECT_EQ(invoiceform->logoedit->Text(), "");
    EXPECT_EQ(readFile("logo.dat"), "0");

    EXPECT_TRUE(invoiceform->helppanel->Visible());
    EXPECT_FALSE(invoiceform->showhints->Visible());
    EXPECT_EQ(invoiceform->OuterHeight(), 833);
    EXPECT_EQ(invoiceform->helppanel->Caption(), "Status Bar - Used for DHelp");

    // The quote panel: the default quote, taxed at 0.
    EXPECT_EQ(invoiceform->finishedit->Text(), "Brushed Nickel");
    EXPECT_EQ(invoiceform->finishpriceedit->Text(), "998.76");
    EXPECT_EQ(invoiceform->taxhid->Caption(), ".00");
    EXPECT_EQ(invoiceform->totalprice->Caption(), "998.76");
    EXPECT_EQ(invoiceform->optioncount, 5);
    ASSERT_EQ(invoiceform->optioncheck->ItemCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(invoiceform->optioncheck->Checked(i));
    EXPECT_EQ(items(invoiceform->optioncheck)[0], "3/8\" Tinted  Add: $ 340.00");
    EXPECT_EQ(items(invoiceform->optioncheck)[3], "Pivot Hinges  Add: $160.00");
    EXPECT_EQ(items(invoiceform->optioncheck)[4], "Header  Add: $150.00");
    EXPECT_EQ(memoLines(invoiceform->detailmemo),
              (std::vector<std::string>{"3/8\" Clear Tempered Glass", "Wall Mount Hinges", "Installed"}));

    // The picture is the main window's enclosure.
    EXPECT_EQ(picture(invoiceform->qvimage), picture(showerform->glasspic));
    EXPECT_TRUE(exceptions.empty());
}

TEST_F(DocumentWindow, PrintEstimateWhileOpenOnlyRedrawsThePicture) {
    openFromQuote();
    invoiceform->finishpriceedit->SetText("5");
    invoiceform->cname->SetText("Smith");
    const QImage before = picture(invoiceform->qvimage);
    showerform->hedit->SetText("60");
    showerform->pbuttonClick(nullptr);
    waitUntilActive();
    EXPECT_EQ(invoiceform->finishpriceedit->Text(), "5");
    EXPECT_EQ(invoiceform->cname->Text(), "Smith");
    EXPECT_NE(picture(invoiceform->qvimage), before);
}

TEST_F(DocumentWindow, ClosedAndShownAgainItFillsItselfAnew) {
    openFromQuote();
    invoiceform->cname->SetText("Smith");
    invoiceform->finishpriceedit->SetText("5");
    invoiceform->BitBtn1->Click();
    EXPECT_FALSE(invoiceform->IsShown());

    clickIndicator(showerform->headercheck);
    showerform->Button1->Click();
    showerform->pbuttonClick(nullptr);
    waitUntilActive();
    EXPECT_EQ(invoiceform->cname->Text(), "Customer");
    EXPECT_EQ(invoiceform->finishpriceedit->Text(), "1148.76");
    EXPECT_EQ(items(invoiceform->optioncheck)[4], "No Header  Subt: $150.00");
    EXPECT_EQ(invoiceform->detailmemo->Line(2), "Header");
}

TEST_F(DocumentWindow, EscapeAndTheNumberCloseTheWindowLikeCancel) {
    openFromQuote();
    invoiceform->cpo->SetFocus();
    press(Qt::Key_Escape);
    EXPECT_FALSE(invoiceform->IsShown());
    openFromQuote();
    QTest::mouseClick(invoiceform->innum->Widget(), Qt::LeftButton);
    EXPECT_FALSE(invoiceform->IsShown());
    EXPECT_TRUE(showerform->IsShown());
}

TEST_F(DocumentWindow, UpdateAndAddTaxComputeTaxAndTotal) {
    openFromQuote();
    invoiceform->finishpriceedit->SetText("100");
    invoiceform->taxedit->SetText("7.5");
    invoiceform->Button1->Click();
    EXPECT_EQ(invoiceform->taxhid->Caption(), "7.50");
    EXPECT_EQ(invoiceform->totalprice->Caption(), "107.50");

    clickIndicator(invoiceform->taxcheck);  // now unchecked: nothing changes until "Update"
    EXPECT_EQ(invoiceform->totalprice->Caption(), "107.50");
    invoiceform->finishpriceedit->SetText("99");
    invoiceform->Button1->Click();
    EXPECT_EQ(invoiceform->totalprice->Caption(), "99");
    EXPECT_EQ(invoiceform->taxhid->Caption(), "7.50");

    clickIndicator(invoiceform->taxcheck);  // checked again: computed at once
    EXPECT_EQ(invoiceform->totalprice->Caption(), "106.43");
}

TEST_F(DocumentWindow, ThePriceFieldLimitsTypingButShowsALongerTotal) {
    showerform->hedit->SetText("3000");
    openFromQuote();
    EXPECT_GT(invoiceform->finishpriceedit->Text().size(), 7u);
    typeInto(invoiceform->finishpriceedit, "123456789");
    EXPECT_EQ(invoiceform->finishpriceedit->Text(), "1234567");
}

class DocumentWindowSettings : public DocumentWindow {
    void BeforeStart() override {
        writeFile("comp.kvd", "Acme_Glass 555-1234 _ _ _ 2");
        writeFile("ftr.kvd", "Thank_you");
        writeFile("message.msg", "Call_us\nAny_time\n");
        writeFile("tax.rte", "8.25");
        writeFile("estimate.num", "41");
        writeFile("invoice.num", "2147483647");
        writeFile("hnt.kvd", " ");
    }
};

TEST_F(DocumentWindowSettings, ShowReadsEveryFile) {
    openFromQuote();
    EXPECT_EQ(memoLines(invoiceform->Memo1),
              (std::vector<std::string>{"Acme Glass", "555-1234", " ", " ", " "}));
    EXPECT_EQ(invoiceform->copies->ItemIndex(), 2);
    EXPECT_EQ(invoiceform->footer->Text(), "Thank you");
    EXPECT_EQ(memoLines(invoiceform->Message),
              (std::vector<std::string>{"Call us", "Any time", "", "", ""}));
    EXPECT_EQ(invoiceform->taxedit->Text(), "8.25");
    EXPECT_EQ(invoiceform->innum->Caption(), "42");
    EXPECT_EQ(invoiceform->curinv->Text(), "2147483648");
    EXPECT_EQ(invoiceform->totalprice->Caption(), "1081.16");

    EXPECT_FALSE(invoiceform->helppanel->Visible());
    EXPECT_TRUE(invoiceform->showhints->Visible());
    EXPECT_EQ(invoiceform->OuterHeight(), 780);
}

TEST_F(DocumentWindowSettings, TheDocumentTypeAndTheNextNumbers) {
    openFromQuote();
    invoiceform->invo->SetFocus();
    press(Qt::Key_Up);  // "Invoice #"
    EXPECT_EQ(invoiceform->invo->ItemIndex(), 0);
    EXPECT_EQ(invoiceform->innum->Caption(), "2147483648");

    invoiceform->curest->SetFocus();
    invoiceform->curest->SetText("100");
    invoiceform->curwo->SetFocus();  // leaving curest stores 99
    EXPECT_EQ(readFile("estimate.num"), "99");
    invoiceform->curwo->SetText("0");
    invoiceform->curest->SetFocus();  // 0 stores nothing
    EXPECT_FALSE(exists("worder.num"));
}

TEST_F(DocumentWindowSettings, LeavingTheCompanyLinesStoresThemAndTheCopies) {
    openFromQuote();
    invoiceform->PageControl1->SetActivePage(invoiceform->TabSheet1);
    invoiceform->Memo1->SetFocus();
    invoiceform->Memo1->SetText("Main_Street\n\nOne\nTwo\nThree\nFour\nFive");
    invoiceform->copies->SetFocus();
    EXPECT_EQ(readFile("comp.kvd"), "Main_Street _ One Two Three 2");
    EXPECT_EQ(memoLines(invoiceform->Memo1),
              (std::vector<std::string>{"Main Street", " ", "One", "Two", "Three"}));
}

TEST_F(DocumentWindowSettings, HintsSwitchAcrossShowings) {
    openFromQuote();
    QTest::mouseClick(invoiceform->showhints->Widget(), Qt::LeftButton);
    EXPECT_FALSE(exists("hnt.kvd"));
    EXPECT_TRUE(invoiceform->helppanel->Visible());
    EXPECT_EQ(invoiceform->OuterHeight(), 833);
    invoiceform->BitBtn1->Click();
    showerform->pbuttonClick(nullptr);
    waitUntilActive();
    EXPECT_TRUE(invoiceform->helppanel->Visible());

    QTest::mouseClick(invoiceform->Label19->Widget(), Qt::LeftButton);
    EXPECT_EQ(readFile("hnt.kvd"), " ");
    EXPECT_EQ(invoiceform->OuterHeight(), 780);
    invoiceform->BitBtn1->Click();
    showerform->pbuttonClick(nullptr);
    waitUntilActive();
    EXPECT_FALSE(invoiceform->helppanel->Visible());
    EXPECT_TRUE(invoiceform->showhints->Visible());
}

TEST_F(DocumentWindow, HintsFollowTheMouseAndTheFocus) {
    openFromQuote();
    // Through the window, so Qt finds the control under the mouse as it does for the user.
    QWidget* window = invoiceform->Widget();
    QTest::mouseMove(window->windowHandle(), invoiceform->taxcheck->Widget()->mapTo(window, QPoint(5, 5)));
    EXPECT_EQ(invoiceform->helppanel->Caption(),
              "Shows the price, as for selected shower. You can edit this field");
    invoiceform->taxedit->SetFocus();
    EXPECT_EQ(invoiceform->helppanel->Caption(), "");
}

class DocumentWindowLogo : public DocumentWindow {
protected:
    void BeforeStart() override {
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        ASSERT_TRUE(logo.save("shop.png", "PNG"));
        writeFile("notapicture.png", "this is no picture");
    }
    void TearDown() override {
        TOpenPictureDialog::Answer = nullptr;
        DocumentWindow::TearDown();
    }
};

TEST_F(DocumentWindowLogo, APickedLogoIsPreviewedAndKeptForTheNextShow) {
    openFromQuote();
    const std::string path = (std::filesystem::current_path() / "shop.png").string();
    TOpenPictureDialog::Answer = [&] { return path; };
    invoiceform->PageControl1->SetActivePage(invoiceform->TabSheet1);
    QTest::mouseClick(invoiceform->logoedit->Widget(), Qt::LeftButton);
    EXPECT_EQ(invoiceform->logoedit->Text(), path);
    EXPECT_TRUE(invoiceform->cimage->Visible());
    EXPECT_FALSE(invoiceform->noimage->Visible());
    EXPECT_EQ(readFile("logo.dat"), path);
    EXPECT_EQ(invoiceform->cust.logopath, "0");  // printed only from the next show on

    invoiceform->BitBtn1->Click();
    showerform->pbuttonClick(nullptr);
    waitUntilActive();
    EXPECT_EQ(invoiceform->cust.logopath, path);
    EXPECT_TRUE(invoiceform->cimage->Visible());
    EXPECT_EQ(invoiceform->logoedit->Text(), path);
}

TEST_F(DocumentWindowLogo, ALogoThatIsNoPictureIsReportedAndTheShowGoesOn) {
    writeFile("logo.dat", "notapicture.png");
    writeFile("estimate.num", "7");
    openFromQuote();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_TRUE(invoiceform->noimage->Visible());
    EXPECT_FALSE(invoiceform->cimage->Visible());
    EXPECT_EQ(invoiceform->logoedit->Text(), "");
    // The steps after the logo ran: this document's number and price are in place.
    EXPECT_EQ(invoiceform->innum->Caption(), "8");
    EXPECT_EQ(invoiceform->finishpriceedit->Text(), "998.76");
    EXPECT_TRUE(invoiceform->createedit->Focused());
}

TEST_F(DocumentWindowLogo, ACancelledPickChangesNothing) {
    openFromQuote();
    TOpenPictureDialog::Answer = [] { return std::string(); };
    QTest::mouseClick(invoiceform->logoedit->Widget(), Qt::LeftButton);
    EXPECT_EQ(invoiceform->logoedit->Text(), "");
    EXPECT_EQ(readFile("logo.dat"), "0");
}

TEST_F(DocumentWindow, InputsCarryTheirNamesForScreenReaders) {
    const std::pair<TControl*, const char*> named[] = {
        {invoiceform->createedit, "Created By:"},
        {invoiceform->cpo, "Job Name"},
        {invoiceform->cname, "Customer Name"},
        {invoiceform->cadd, "Address and Information"},
        {invoiceform->Message, "Message"},
        {invoiceform->footer, "Footer"},
        {invoiceform->finishpriceedit, "Price $"},
        {invoiceform->taxcheck, "Add Tax"},
        {invoiceform->finishedit, "Finish"},
        {invoiceform->detailmemo, "Details"},
        {invoiceform->optioncheck, "Show Options"},
        {invoiceform->logoedit, "Logo File"},
        {invoiceform->Memo1, "Additional Company Information"},
        {invoiceform->copies, "# Copies"},
    };
    for (const auto& [control, name] : named) {
        EXPECT_EQ(control->Widget()->accessibleName().toStdString(), name) << control->Name();
        EXPECT_EQ(control->Widget()->objectName().toStdString(), control->Name());
    }
}

TEST_F(DocumentWindow, SwitchingPagesLeavesTheHintsCaptionAlone) {
    openFromQuote();
    auto* tabs = invoiceform->PageControl1->Widget()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    ASSERT_EQ(invoiceform->PageControl1->ActivePage(), invoiceform->TabSheet1);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    EXPECT_EQ(invoiceform->helppanel->Caption(), "Status Bar - Used for DHelp");
    EXPECT_FALSE(invoiceform->finishpriceedit->Focused());
}
