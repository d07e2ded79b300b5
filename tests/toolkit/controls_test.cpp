// Controls of several families as the document window combines them: mouse moves for a hints
// panel, bitmap buttons of the standard kinds, a memo in a group box, a status panel's caption.
#include "toolkit/controls.h"

#include "formfixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Move {
    std::string name;
    int x, y;
    bool operator==(const Move&) const = default;
};

void PrintTo(const Move& move, std::ostream* out) { *out << move.name << " " << move.x << "," << move.y; }

// The quote panel's inputs, one of each kind that the hints handler listens to.
TEST_F(FormFixture, MouseMovesReachEveryKindInItsOwnCoordinates) {
    TForm* form = makeForm(400, 500);
    auto* panel = new TPanel(form, form);
    panel->SetBounds(19, 11, 335, 460);
    auto* edit = named(new TEdit(form, panel), "finishpriceedit");
    edit->SetBounds(10, 10, 120, 24);
    auto* options = named(new TCheckListBox(form, panel), "optioncheck");
    options->SetBounds(10, 50, 300, 90);
    options->SetItems({"Clear glass", "Rain glass"});
    auto* memo = named(new TMemo(form, panel), "detailmemo");
    memo->SetBounds(10, 150, 300, 80);
    auto* check = named(new TCheckBox(form, panel), "taxcheck");
    check->SetBounds(10, 240, 97, 17);
    check->SetCaption("Add Tax");
    auto* button = named(new TButton(form, panel), "Button1");
    button->SetBounds(10, 270, 75, 25);
    button->SetCaption("Update");
    auto* bitButton = named(new TBitBtn(form, form), "BitBtn2");
    bitButton->SetBounds(100, 470, 75, 25);
    bitButton->SetKind(bkAll);

    const std::vector<TControl*> controls{edit, options, memo, check, button, bitButton};
    std::vector<Move> moves;
    for (TControl* control : controls) {
        control->OnMouseMove = [&moves, control](TObject* sender, TShiftState, int x, int y) {
            moves.push_back({sender == control ? control->Name() : "another sender", x, y});
        };
    }
    showActive(form);
    QWindow* window = form->Widget()->windowHandle();
    for (TControl* control : controls) {
        moves.clear();
        // Through the window, so Qt finds the widget under the mouse as it does for the user.
        const QPoint at(7, 6);
        QTest::mouseMove(window, control->Widget()->mapTo(form->Widget(), at));
        const std::vector<Move> expected{{control->Name(), at.x(), at.y()}};
        EXPECT_EQ(moves, expected) << control->Name();
    }
}

TEST_F(FormFixture, BitButtonsOfTheAllAndCancelKinds) {
    TForm* form = makeForm();
    auto* edit = new TEdit(form, form);
    auto* print = named(new TBitBtn(form, form), "BitBtn2");
    print->SetBounds(104, 200, 75, 25);
    print->SetKind(bkAll);
    print->SetCaption("Print");
    auto* cancel = named(new TBitBtn(form, form), "BitBtn1");
    cancel->SetBounds(193, 202, 75, 25);
    cancel->SetKind(bkCancel);
    logClicks(print);
    logClicks(cancel);

    const struct {
        TBitBtn* button;
        const char* caption;
        bool isCancel;
    } cases[] = {{print, "Print", false}, {cancel, "Cancel", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.button->Caption(), c.caption);
        auto* push = static_cast<QPushButton*>(c.button->Widget());
        push->grab();
        EXPECT_FALSE(push->icon().isNull()) << c.caption << ": a glyph on the painted button";
        EXPECT_FALSE(c.button->Default()) << c.caption;
        EXPECT_EQ(c.button->Cancel(), c.isCancel) << c.caption;
    }

    showActive(form);
    edit->SetFocus();
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_EQ(log, Log{}) << "neither kind is the default button";
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    EXPECT_EQ(log, Log{"click:BitBtn1"});
}

// The message group on the invoice page, between two edits in the keyboard order.
TEST_F(FormFixture, AGroupBoxHoldsAMemoAndTheFocusEntersThroughIt) {
    TForm* form = makeForm(400, 400);
    auto* before = named(new TEdit(form, form), "cadd");
    before->SetBounds(10, 10, 200, 24);
    auto* group = named(new TGroupBox(form, form), "GroupBox2");
    group->SetBounds(10, 120, 345, 118);
    group->SetCaption("Message");
    auto* memo = named(new TMemo(form, group), "Message");
    memo->SetBounds(16, 24, 313, 73);
    auto* after = named(new TEdit(form, form), "footer");
    after->SetBounds(10, 260, 264, 24);
    for (TWinControl* c : std::vector<TWinControl*>{before, group, memo, after}) logFocus(c);
    logClicks(memo);
    memo->SetText("Thank you for your business");

    showActive(form);
    EXPECT_EQ(memo->Widget()->mapTo(form->Widget(), QPoint(0, 0)), QPoint(26, 144));
    EXPECT_TRUE(memo->Widget()->isVisible());

    before->SetFocus();
    log.clear();
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    EXPECT_EQ(log, (Log{"exit:cadd", "enter:GroupBox2", "enter:Message"}));
    log.clear();
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    EXPECT_EQ(log, (Log{"exit:Message", "exit:GroupBox2", "enter:footer"}));
    log.clear();
    QTest::mouseClick(qobject_cast<QAbstractScrollArea*>(memo->Widget())->viewport(), Qt::LeftButton,
                      Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(log, (Log{"exit:footer", "enter:GroupBox2", "enter:Message", "click:Message", "mouseup:Message"}));
    EXPECT_EQ(memo->Line(0), "Thank you for your business");
}

// The hints panel along the window's bottom edge shows its caption at the left, centred down.
TEST_F(FormFixture, PanelCaptionIsLeftAlignedAndCentredDown) {
    TForm* form = makeForm(772, 200);
    auto* panel = new TPanel(form, form);
    panel->SetHeight(36);
    panel->SetAlign(alBottom);
    panel->SetSingleBorder(true);
    const TColor background = rgbColor(241, 250, 254);
    panel->SetColor(background);
    panel->SetCaption("Shows the price, as for selected shower. You can edit this field");
    showActive(form);
    const QImage shot = panel->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(772, 36));

    // The box around the text: pixels well darker than the background, inside the border.
    int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
    for (int y = 2; y < shot.height() - 2; ++y) {
        for (int x = 2; x < shot.width() - 2; ++x) {
            if (QColor(shot.pixel(x, y)).lightness() > 160) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "no caption drawn";
    EXPECT_LE(left, 8) << "the caption starts at the left edge";
    EXPECT_LT(right, 772 / 2 + 100) << "the caption is not centred or right-aligned";
    EXPECT_NEAR((top + bottom) / 2.0, 18.0, 3.0) << "the caption is centred down";
    EXPECT_EQ(QColor(shot.pixel(760, 18)), QColor(241, 250, 254)) << "the panel's own colour";
}

}  // namespace
