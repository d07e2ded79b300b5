// The main window as a user meets it: first show, price list, quote, inputs and focus.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "tests/windows/windowfixture.h"
#include "toolkit/qtcanvas.h"

namespace {

std::string readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void clickIndicator(TControl* box) {
    QWidget* w = box->Widget();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
}

void clickItem(TListBox* list, int row) {
    auto* view = qobject_cast<QListWidget*>(list->Widget());
    ASSERT_NE(view, nullptr);
    const QRect r = view->visualItemRect(view->item(row));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// Keys go to the focus widget, as a user's typing does.
void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
void type(const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
}

QLineEdit* lineEdit(TEdit* edit) { return qobject_cast<QLineEdit*>(edit->Widget()); }

void clickTab(int index) {
    QTabBar* tabs = static_cast<QTabWidget*>(showerform->PageControl1->Widget())->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
}

// "shown" or "hidden" when the quote grid, "Print Estimate" and the total line agree on it;
// otherwise what each of them is.
std::string quote() {
    const bool grid = showerform->quotegrid->Visible();
    const bool print = showerform->pbutton->Enabled();
    const std::string total = showerform->totallabel->Caption();
    if (grid && print && !total.empty()) return "shown";
    if (!grid && !print && total.empty()) return "hidden";
    return std::string("grid ") + (grid ? "shown" : "hidden") + ", Print Estimate " +
           (print ? "enabled" : "disabled") + ", total \"" + total + "\"";
}

}  // namespace

using FirstShow = WindowTest;

TEST_F(FirstShow, OpensInTheInitialStateWithTheDefaultPrices) {
    EXPECT_TRUE(showerform->IsShown());
    EXPECT_EQ(showerform->Caption(), "QV Dovizuri");
    EXPECT_EQ(showerform->PageControl1->ActivePage(), showerform->createtab);
    EXPECT_TRUE(showerform->wmcheck->Checked());
    EXPECT_FALSE(showerform->pivotcheck->Checked());
    EXPECT_FALSE(showerform->headercheck->Checked());
    EXPECT_FALSE(showerform->pivot);
    EXPECT_EQ(showerform->typeshower->ItemIndex(), 0);
    EXPECT_EQ(showerform->showertype, 0);
    for (TControl* hidden : std::initializer_list<TControl*>{showerform->rlabel, showerform->redit,
                                                             showerform->klabel, showerform->kedit})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
    EXPECT_FALSE(showerform->pbutton->Enabled());
    EXPECT_EQ(showerform->totallabel->Caption(), "");
    EXPECT_FALSE(showerform->quotegrid->Visible());

    EXPECT_EQ(showerform->ggrid->Cell(0, 0), "3/8 Clear (/sqft)");
    EXPECT_EQ(showerform->ggrid->Cell(1, 0), "15.00");
    EXPECT_EQ(showerform->ogrid->Cell(1, 2), ".30");
    EXPECT_EQ(showerform->fgrid->Cell(0, 2), "");
    EXPECT_EQ(showerform->fgrid->Cell(1, 2), ".00");
    EXPECT_EQ(showerform->hgrid->Cell(0, 4), "Header (kit)");
    for (TStringGrid* grid : {showerform->ggrid, showerform->hgrid, showerform->fgrid, showerform->ogrid})
        EXPECT_FALSE(grid->Enabled()) << grid->Name();

    EXPECT_EQ(readFile("vessaring.kvd").size(), 372u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FirstShow, DrawsTheDefaultDoorWithoutHeader) {
    const QImage image = picture(showerform->glasspic);
    ASSERT_EQ(image.size(), QSize(200, 200));
    // Door outline x 64..136, rows 20..180; hinge blocks x 64..68; no header bar above row 20.
    EXPECT_TRUE(isBlack(image, 64, 100));
    EXPECT_TRUE(isBlack(image, 100, 20));
    EXPECT_TRUE(isBlack(image, 136, 100));
    EXPECT_TRUE(isBlack(image, 66, 164));
    EXPECT_TRUE(isWhite(image, 100, 100));
    EXPECT_TRUE(isWhite(image, 100, 17));
    EXPECT_TRUE(isWhite(image, 20, 20));
}

TEST_F(FirstShow, EscapeEndsTheProgramWithoutAQuestion) {
    showerform->hedit->SetFocus();
    press(Qt::Key_Escape);
    EXPECT_FALSE(showerform->IsShown());
    EXPECT_TRUE(messages.empty());
}

TEST_F(FirstShow, TheUpdateLinkHandsItsAddressToTheBrowser) {
    showerform->PageControl1->SetActivePage(showerform->supporttab);
    QTest::mouseClick(showerform->Label25->Widget(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Tshowerform::updateAddress);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FirstShow, ControlsCarryTheirNamesForScreenReaders) {
    EXPECT_EQ(showerform->hedit->Widget()->objectName(), "hedit");
    EXPECT_EQ(showerform->quotegrid->Widget()->objectName(), "quotegrid");
    EXPECT_EQ(showerform->hedit->Widget()->accessibleName(), "Height");
    EXPECT_EQ(showerform->wedit->Widget()->accessibleName(), "Width");
    EXPECT_EQ(showerform->upc->Widget()->accessibleName(), "Unlock Pricing");
}

using PriceList = WindowTest;

TEST_F(PriceList, UnlockingMakesValuesEditableAndTypedValuesSurviveLocking) {
    showerform->PageControl1->SetActivePage(showerform->TabSheet1);
    auto* view = qobject_cast<QAbstractItemView*>(showerform->ggrid->Widget());
    ASSERT_NE(view, nullptr);
    auto typeIntoFirstPrice = [&](const char* text) {
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 1));
        type(text);
        press(Qt::Key_Return);
    };
    typeIntoFirstPrice("99");
    EXPECT_EQ(showerform->ggrid->Cell(1, 0), "15.00");

    clickIndicator(showerform->upc);
    for (TStringGrid* grid : {showerform->ggrid, showerform->hgrid, showerform->fgrid, showerform->ogrid})
        EXPECT_TRUE(grid->Enabled()) << grid->Name();

    typeIntoFirstPrice("16");
    EXPECT_EQ(showerform->ggrid->Cell(1, 0), "16");

    clickIndicator(showerform->upc);
    for (TStringGrid* grid : {showerform->ggrid, showerform->hgrid, showerform->fgrid, showerform->ogrid})
        EXPECT_FALSE(grid->Enabled()) << grid->Name();
    EXPECT_EQ(showerform->ggrid->Cell(1, 0), "16");
}

TEST_F(PriceList, NamesAreDrawnInTheWindowColour) {
    ASSERT_NE(qtColor(clWindow), qtColor(clBtnFace));
    showerform->PageControl1->SetActivePage(showerform->TabSheet1);
    for (TStringGrid* grid : {showerform->ggrid, showerform->hgrid, showerform->fgrid, showerform->ogrid}) {
        const QImage shown = grid->Widget()->grab().toImage();
        // Below the text of the first name, inside its cell.
        EXPECT_EQ(QColor(shown.pixel(110, 19)), qtColor(clWindow)) << grid->Name();
    }
}

TEST_F(PriceList, SavePricingWritesTheGridsAndSaysSo) {
    showerform->ggrid->SetCell(1, 0, "16");
    showerform->Button2->Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Pricing Updated: Pricing Updated");
    const std::string saved = readFile("vessaring.kvd");
    EXPECT_EQ(saved.rfind("3/8_Clear_(/sqft) 3/8_Tinted_(/sqft) 3/8_Rain_(/sqft) 1/2_Clear_(/sqft) 16 32.00 ", 0), 0u);
    EXPECT_EQ(saved.back(), ' ');
}

class PriceListUnwritable : public WindowTest {
    void BeforeStart() override {
        // A folder of that name can be read as no file and written by nobody, root included.
        std::filesystem::create_directory("vessaring.kvd");
    }
};

TEST_F(PriceListUnwritable, SavePricingSaysThePricingWasNotSaved) {
    showerform->Button2->Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find("Pricing Updated"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("not saved"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("vessaring.kvd"), std::string::npos) << messages[0];
}

TEST_F(PriceListUnwritable, StartsWithEmptyNamesAndZeroPrices) {
    EXPECT_EQ(showerform->ggrid->Cell(0, 0), "");
    EXPECT_EQ(showerform->ggrid->Cell(1, 0), ".00");
    EXPECT_EQ(showerform->ogrid->Cell(1, 4), ".00");
}

using Options = WindowTest;

TEST_F(Options, EachBoxAnswersAClickRightOfItsCaption) {
    showerform->PageControl1->SetActivePage(showerform->TabSheet1);
    QTest::mouseClick(showerform->upc->Widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(showerform->upc->Width() - 2, 8));
    EXPECT_TRUE(showerform->upc->Checked());
    EXPECT_TRUE(showerform->ggrid->Enabled());

    showerform->PageControl1->SetActivePage(showerform->createtab);
    const QImage plain = picture(showerform->glasspic);
    for (TControl* box : std::initializer_list<TControl*>{showerform->headercheck, showerform->lsrcheck,
                                                          showerform->pivotcheck})
        QTest::mouseClick(box->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(box->Width() - 2, 8));
    EXPECT_TRUE(showerform->headercheck->Checked());
    EXPECT_TRUE(showerform->lsrcheck->Checked());
    EXPECT_TRUE(showerform->pivotcheck->Checked());
    EXPECT_TRUE(showerform->pivot);
    EXPECT_NE(picture(showerform->glasspic), plain);

    QTest::mouseClick(showerform->wmcheck->Widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(showerform->wmcheck->Width() - 2, 8));
    EXPECT_TRUE(showerform->wmcheck->Checked());
    EXPECT_FALSE(showerform->pivot);
}

using Quote = WindowTest;

TEST_F(Quote, EnterInAnEditMakesTheDefaultQuote) {
    showerform->hedit->SetFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(showerform->quotegrid->Visible());
    EXPECT_TRUE(showerform->pbutton->Enabled());
    EXPECT_EQ(showerform->totallabel->Caption(), "Total Price: $998.76");
    EXPECT_EQ(showerform->quotegrid->Cell(0, 2), "Glass");
    EXPECT_EQ(showerform->quotegrid->Cell(1, 2), "$ 300.00");
    EXPECT_EQ(showerform->quotegrid->Cell(3, 4), "3/8 Tinted (/sqft)");
    EXPECT_EQ(showerform->quotegrid->Cell(4, 4), "$ 340.00");
    EXPECT_EQ(showerform->quotegrid->Cell(1, 16), "$ 998.76");
    EXPECT_FLOAT_EQ(showerform->pivotadd, 160.0f);
    EXPECT_FLOAT_EQ(showerform->headerprice, 150.0f);
    EXPECT_TRUE(showerform->hedit->Focused());
}

TEST_F(Quote, PressingCreateTwiceAddsTheOptionsOnce) {
    clickIndicator(showerform->headercheck);
    clickIndicator(showerform->pivotcheck);
    showerform->Button1->Click();
    showerform->Button1->Click();
    EXPECT_EQ(showerform->totallabel->Caption(), "Total Price: $1308.76");
    EXPECT_EQ(showerform->quotegrid->Cell(3, 7), "+Header (kit)");
    EXPECT_EQ(showerform->quotegrid->Cell(3, 9), "+Pivots");
}

TEST_F(Quote, AmountsAreDrawnGreenAndRightAlignedLabelsBlackOnTheLeft) {
    showerform->Button1->Click();
    const QImage shot = showerform->quotegrid->Widget()->grab().toImage();
    // Row 2 (y 40..60): "Glass" near x 0, "$ 300.00" ending at x 178.
    auto hasColour = [&](int x0, int x1, auto test) {
        for (int y = 40; y < 60; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(shot.pixelColor(x, y))) return true;
        return false;
    };
    auto green = [](QColor c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; };
    auto dark = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    EXPECT_TRUE(hasColour(150, 178, green));
    EXPECT_FALSE(hasColour(114, 120, green));
    EXPECT_TRUE(hasColour(0, 20, dark));
    EXPECT_FALSE(hasColour(60, 114, dark));
}

TEST_F(Quote, TheOptionsColumnsAreSetInEightPointsTheOthersInTen) {
    showerform->Button1->Click();
    QWidget* view = showerform->quotegrid->Widget();
    const QImage shot = view->grab().toImage();
    const QColor background = qtColor(showerform->quotegrid->Color());
    // Columns are their widths plus one line apart; rows 20 pixels high, no lines.
    const int widths[] = {114, 64, 38, 106, 76};
    auto inkWidth = [&](int col, int row) {
        int left = 0;
        for (int c = 0; c < col; ++c) left += widths[c] + 1;
        int first = -1, last = -1;
        for (int x = left; x < left + widths[col]; ++x)
            for (int y = row * 20; y < row * 20 + 20; ++y) {
                const QColor c = shot.pixelColor(x, y);
                if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                        std::abs(c.blue() - background.blue()) > 150) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
        return first < 0 ? 0 : last - first + 1;
    };
    auto widthAt = [&](int points, const std::string& text) {
        QFont font("Arial");
        font.setPointSize(points);
        font.setBold(true);
        return QFontMetrics(font, view).tightBoundingRect(QString::fromStdString(text)).width();
    };
    struct Cell {
        int col, row, points;
    };
    // Texts long enough for two points to tell: labels and amounts, options and adders.
    const Cell cells[] = {{0, 4, 10}, {0, 14, 10}, {1, 2, 10}, {1, 16, 10},
                          {3, 2, 8},  {3, 4, 8},   {3, 7, 8},  {4, 4, 8}, {4, 11, 8}};
    for (const Cell& c : cells) {
        const std::string text = showerform->quotegrid->Cell(c.col, c.row);
        ASSERT_FALSE(text.empty()) << c.col << ", " << c.row;
        const int other = c.points == 8 ? 10 : 8;
        const int ink = inkWidth(c.col, c.row);
        EXPECT_NEAR(ink, widthAt(c.points, text), 2) << text;
        EXPECT_GT(std::abs(ink - widthAt(other, text)), 4) << text;
    }
}

using Inputs = WindowTest;

TEST_F(Inputs, KeyboardChoiceOfKneewallShowsItsInputButKeepsThePicture) {
    showerform->wedit->SetText("60");
    showerform->typeshower->SetFocus();
    press(Qt::Key_Down);  // "2-Face" redraws at once
    EXPECT_EQ(showerform->showertype, 1);
    const QImage twoFace = picture(showerform->glasspic);
    press(Qt::Key_Down);  // "2-Face/Kneewall" does not
    EXPECT_EQ(showerform->showertype, 2);
    EXPECT_TRUE(showerform->kedit->Visible());
    EXPECT_TRUE(showerform->klabel->Visible());
    EXPECT_FALSE(showerform->redit->Visible());
    EXPECT_EQ(picture(showerform->glasspic), twoFace);

    clickItem(showerform->typeshower, 2);  // the mouse redraws
    EXPECT_NE(picture(showerform->glasspic), twoFace);
}

TEST_F(Inputs, ReturnKneewallRedrawsAndDoorOnlyHidesBothKeepingTheirTexts) {
    showerform->wedit->SetText("60");
    showerform->typeshower->SetFocus();
    const QImage door = picture(showerform->glasspic);
    showerform->kedit->SetText("20");
    for (int i = 0; i < 4; ++i) press(Qt::Key_Down);
    EXPECT_EQ(showerform->showertype, 4);
    EXPECT_TRUE(showerform->redit->Visible());
    EXPECT_TRUE(showerform->kedit->Visible());
    EXPECT_NE(picture(showerform->glasspic), door);

    press(Qt::Key_Home);
    EXPECT_EQ(showerform->showertype, 0);
    EXPECT_FALSE(showerform->redit->Visible());
    EXPECT_FALSE(showerform->kedit->Visible());
    EXPECT_EQ(showerform->kedit->Text(), "20");
    EXPECT_EQ(showerform->redit->Text(), "30");
}

TEST_F(Inputs, TypingKeepsTheQuoteTabRedrawsAndHidesIt) {
    showerform->hedit->SetFocus();
    press(Qt::Key_Return);
    ASSERT_TRUE(showerform->quotegrid->Visible());
    const QImage before = picture(showerform->glasspic);
    lineEdit(showerform->hedit)->selectAll();
    type("60");
    EXPECT_TRUE(showerform->quotegrid->Visible());
    EXPECT_TRUE(showerform->pbutton->Enabled());
    EXPECT_EQ(picture(showerform->glasspic), before);

    press(Qt::Key_Tab);
    EXPECT_TRUE(showerform->wmcheck->Focused());
    EXPECT_NE(picture(showerform->glasspic), before);
    EXPECT_FALSE(showerform->quotegrid->Visible());
    EXPECT_FALSE(showerform->pbutton->Enabled());
    EXPECT_EQ(showerform->totallabel->Caption(), "");
}

TEST_F(Inputs, PrintEstimateFromAnEditRedrawsAndKeepsTheQuote) {
    showerform->hedit->SetFocus();
    press(Qt::Key_Return);
    const QImage before = picture(showerform->glasspic);
    lineEdit(showerform->hedit)->selectAll();
    type("60");
    QTest::mouseClick(showerform->pbutton->Widget(), Qt::LeftButton);
    EXPECT_TRUE(showerform->pbutton->Focused());
    EXPECT_NE(picture(showerform->glasspic), before);
    EXPECT_TRUE(showerform->quotegrid->Visible());
}

TEST_F(Inputs, LeftSideReturnInsideThePanelKeepsTheQuoteOutsideItHidesIt) {
    showerform->hedit->SetFocus();
    press(Qt::Key_Return);
    const QImage plain = picture(showerform->glasspic);
    clickIndicator(showerform->lsrcheck);
    EXPECT_NE(picture(showerform->glasspic), plain);
    EXPECT_TRUE(showerform->quotegrid->Visible());

    showerform->Button1->Click();
    showerform->pbutton->SetFocus();
    clickIndicator(showerform->lsrcheck);
    EXPECT_EQ(picture(showerform->glasspic), plain);
    EXPECT_FALSE(showerform->quotegrid->Visible());
    EXPECT_FALSE(showerform->pbutton->Enabled());
}

TEST_F(Inputs, ClickingTheChosenHingeRedrawsNothingButHidesTheQuote) {
    showerform->Button1->Click();
    showerform->hedit->SetText("60");  // not redrawn: set while the focus stays away
    const QImage before = picture(showerform->glasspic);
    clickIndicator(showerform->wmcheck);
    EXPECT_FALSE(showerform->pivot);
    EXPECT_EQ(picture(showerform->glasspic), before);
    EXPECT_FALSE(showerform->quotegrid->Visible());

    clickIndicator(showerform->pivotcheck);
    EXPECT_TRUE(showerform->pivot);
    EXPECT_NE(picture(showerform->glasspic), before);
}

TEST_F(Inputs, CreateAQuoteFromOutsideThePanelMakesTheQuoteAfresh) {
    showerform->Button1->Click();
    showerform->pbutton->SetFocus();
    QTest::mouseClick(showerform->Button1->Widget(), Qt::LeftButton);
    EXPECT_TRUE(showerform->quotegrid->Visible());
    EXPECT_TRUE(showerform->pbutton->Enabled());
    EXPECT_EQ(showerform->totallabel->Caption(), "Total Price: $998.76");
}

TEST_F(Inputs, AnEmptiedHeightLeavesThePictureAsItWas) {
    const QImage before = picture(showerform->glasspic);
    showerform->hedit->SetFocus();
    lineEdit(showerform->hedit)->selectAll();
    press(Qt::Key_Delete);
    press(Qt::Key_Tab);
    EXPECT_EQ(showerform->hedit->Text(), "");
    EXPECT_EQ(picture(showerform->glasspic), before);
    EXPECT_TRUE(exceptions.empty());
}

using Pages = WindowTest;

TEST_F(Pages, SwitchingPagesAndBackKeepsTheQuote) {
    struct Case {
        const char* behaviour;
        std::vector<std::function<void()>> steps;
        std::vector<TTabSheet*> shown;  // the page after each step
    };
    const auto ctrlTab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier); };
    const auto ctrlShiftTab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    };
    const Case cases[] = {
        {"clicking the tabs", {[] { clickTab(0); }, [] { clickTab(1); }},
         {showerform->TabSheet1, showerform->createtab}},
        {"clicking \"Unlock Pricing\" on the way", {[] { clickTab(0); }, [] { clickIndicator(showerform->upc); },
                                                    [] { clickTab(1); }},
         {showerform->TabSheet1, showerform->TabSheet1, showerform->createtab}},
        {"Ctrl+Tab and Ctrl+Shift+Tab", {ctrlTab, ctrlShiftTab, ctrlShiftTab, ctrlTab},
         {showerform->supporttab, showerform->createtab, showerform->TabSheet1, showerform->createtab}},
    };
    for (const Case& c : cases) {
        showerform->hedit->SetFocus();
        press(Qt::Key_Return);
        ASSERT_EQ(quote(), "shown") << c.behaviour;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i]();
            EXPECT_EQ(showerform->PageControl1->ActivePage(), c.shown[i]) << c.behaviour << ", step " << i;
            EXPECT_EQ(quote(), "shown") << c.behaviour << ", step " << i;
        }
        EXPECT_EQ(showerform->totallabel->Caption(), "Total Price: $998.76") << c.behaviour;
        EXPECT_TRUE(showerform->PageControl1->Focused()) << c.behaviour;
    }
}

TEST_F(Pages, TheFirstClickIntoThePanelAfterwardsHidesTheQuote) {
    showerform->hedit->SetFocus();
    press(Qt::Key_Return);
    clickTab(0);
    clickTab(1);
    ASSERT_EQ(quote(), "shown");
    QTest::mouseClick(showerform->wedit->Widget(), Qt::LeftButton);
    EXPECT_TRUE(showerform->wedit->Focused());
    EXPECT_EQ(quote(), "hidden");
}

using FocusInThePanel = WindowTest;

// Each step makes the quote with Enter, which leaves the focus where it is, then moves one
// control back. Only the list, the edits and the option controls hide the quote as the focus
// enters them; "Left Side Return" has no handler of its own.
TEST_F(FocusInThePanel, ShiftTabFromCreateAQuoteHidesTheQuoteOnEveryInputButLeftSideReturn) {
    struct Step {
        TWinControl* reached;
        bool hidesTheQuote;
    };
    const Step steps[] = {
        {showerform->headercheck, true}, {showerform->wmcheck, true}, {showerform->hedit, true},
        {showerform->wedit, true},       {showerform->lsrcheck, false}, {showerform->typeshower, true},
    };
    showerform->Button1->SetFocus();
    for (const Step& step : steps) {
        press(Qt::Key_Return);
        ASSERT_EQ(quote(), "shown") << "before " << step.reached->Name();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(step.reached->Focused()) << step.reached->Name();
        EXPECT_EQ(quote(), step.hidesTheQuote ? "hidden" : "shown") << step.reached->Name();
    }
}

TEST_F(FocusInThePanel, ClickingFromOneEditIntoAnotherRedrawsAndHidesTheQuote) {
    showerform->hedit->SetFocus();
    press(Qt::Key_Return);
    const QImage before = picture(showerform->glasspic);
    lineEdit(showerform->hedit)->selectAll();
    type("60");
    ASSERT_EQ(quote(), "shown");
    QTest::mouseClick(showerform->wedit->Widget(), Qt::LeftButton);
    EXPECT_TRUE(showerform->wedit->Focused());
    EXPECT_EQ(quote(), "hidden");
    // The height typed before the click is drawn: the door's top edge moves from row 20 to 40.
    const QImage after = picture(showerform->glasspic);
    EXPECT_NE(after, before);
    EXPECT_TRUE(isBlack(after, 100, 40));
    EXPECT_TRUE(isWhite(after, 100, 20));
}

TEST_F(FocusInThePanel, ClickingFromAnEditIntoTheListHidesTheQuote) {
    showerform->hedit->SetFocus();
    press(Qt::Key_Return);
    ASSERT_EQ(quote(), "shown");
    clickItem(showerform->typeshower, 0);
    EXPECT_TRUE(showerform->typeshower->Focused());
    EXPECT_EQ(quote(), "hidden");
}
