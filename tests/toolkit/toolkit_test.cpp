// The component layer as the windows use it: events and their order, driven as a user would.
#include "toolkit/controls.h"
#include "toolkit/forms.h"
#include "tests/toolkit/formfixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <charconv>
#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {


std::string number(int value) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The form fixture, with message boxes recorded too.
class Layer : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        app->OnMessageBox = [this](const std::string& text, const std::string&) { boxes.push_back(text); };
    }

    std::vector<std::string> boxes;
};

// Ends a message loop that the code under test failed to end; timers go with the test.
class LoopGuard : public QObject {
public:
    LoopGuard() {
        QTimer::singleShot(5000, this, [this] {
            fired = true;
            QCoreApplication::exit(2);
        });
    }
    void soon(const std::function<void()>& action) { QTimer::singleShot(0, this, action); }
    bool fired = false;
};

QPoint indicator(TControl* control) { return QPoint(8, control->Height() / 2); }

void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// A move with no button down, delivered at once (Qt Test moves the real cursor on X11).
void moveMouse(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QWidget* viewportOf(TControl* control) {
    auto* area = qobject_cast<QAbstractScrollArea*>(control->Widget());
    return area ? area->viewport() : control->Widget();
}

std::string toolkitName(const QWidget* widget) {
    const TControl* control = TControl::FromWidget(widget);
    return control ? control->Name() : "(none)";
}

QPoint itemCentre(TListBox* list, int index) {
    auto* widget = static_cast<QListWidget*>(list->Widget());
    return widget->visualItemRect(widget->item(index)).center();
}

struct Recorder : TComponent {
    Recorder(TComponent* owner, std::string name, Log& log) : TComponent(owner), name_(std::move(name)), log_(log) {}
    ~Recorder() override { log_.push_back(name_); }
    std::string name_;
    Log& log_;
};

TEST(Components, OwnerDestroysWhatItOwnsLastCreatedFirst) {
    Log log;
    auto* owner = new TComponent(nullptr);
    new Recorder(owner, "a", log);
    auto* b = new Recorder(owner, "b", log);
    new Recorder(b, "b1", log);
    new Recorder(owner, "c", log);
    delete owner;
    // A component's own destructor runs before the base destroys what it owns.
    EXPECT_EQ(log, (Log{"c", "b", "b1", "a"}));
}

TEST(Components, ComponentDestroyedEarlyLeavesItsOwner) {
    Log log;
    auto* owner = new TComponent(nullptr);
    new Recorder(owner, "a", log);
    auto* b = new Recorder(owner, "b", log);
    new Recorder(owner, "c", log);
    delete b;
    delete owner;
    EXPECT_EQ(log, (Log{"b", "c", "a"}));
}

TEST_F(Layer, DestroyingAContainerTakesItsControlsAlong) {
    TForm* form = makeForm();
    auto* panel = new TPanel(form, form);
    auto* edit = new TEdit(form, panel);
    QPointer<QWidget> editWidget = edit->Widget();
    delete panel;
    EXPECT_TRUE(editWidget.isNull());
    EXPECT_TRUE(form->Controls().empty());
    // The form's own clean-up must not meet the edit again.
    app.reset();
}

TEST_F(Layer, ControlOfAWidgetIsTheNearestControlAbove) {
    TForm* form = makeForm();
    auto* panel = new TPanel(form, form);
    auto* list = new TListBox(form, panel);
    auto* inner = new QWidget(panel->Widget());
    EXPECT_EQ(TControl::FromWidget(list->Widget()), list);
    EXPECT_EQ(TControl::FromWidget(viewportOf(list)), list);
    EXPECT_EQ(TControl::FromWidget(inner), panel);
    EXPECT_EQ(TControl::FromWidget(form->Widget()), form);
    EXPECT_EQ(TControl::FromWidget(nullptr), nullptr);
    QWidget stray;
    EXPECT_EQ(TControl::FromWidget(&stray), nullptr);
    // A window of its own (a message box, a pop-up) belongs to no control of the form.
    auto* popup = new QWidget(form->Widget(), Qt::Window);
    EXPECT_EQ(TControl::FromWidget(popup), nullptr);
}

TEST_F(Layer, NamesAndTextsReachTheWidget) {
    TForm* form = makeForm();
    auto* edit = new TEdit(form, form);
    edit->SetName("hedit");
    edit->SetAccessibleName("Height");
    EXPECT_EQ(edit->Widget()->objectName(), "hedit");
    EXPECT_EQ(edit->Name(), "hedit");
    EXPECT_EQ(edit->Widget()->accessibleName(), "Height");

    edit->SetHint("Shows the price");
    EXPECT_EQ(edit->Widget()->toolTip(), "Shows the price");
    edit->SetShowHint(false);
    EXPECT_EQ(edit->Widget()->toolTip(), "");
    EXPECT_EQ(edit->Hint(), "Shows the price");
}

TEST_F(Layer, BoundsVisibilityAndEnabled) {
    TForm* form = makeForm();
    auto* panel = new TPanel(form, form);
    panel->SetBounds(7, 9, 322, 258);
    auto* edit = new TEdit(form, panel);
    edit->SetBounds(93, 131, 66, 24);
    EXPECT_EQ(edit->Widget()->geometry(), QRect(93, 131, 66, 24));
    EXPECT_EQ(edit->Widget()->parentWidget(), panel->Widget());
    EXPECT_EQ((std::vector<int>{edit->Left(), edit->Top(), edit->Width(), edit->Height()}),
              (std::vector<int>{93, 131, 66, 24}));

    // Its own setting, while nothing is on the screen yet.
    EXPECT_TRUE(edit->Visible());
    edit->Hide();
    EXPECT_FALSE(edit->Visible());
    edit->Show();
    EXPECT_TRUE(edit->Visible());
    panel->SetEnabled(false);
    EXPECT_FALSE(edit->Enabled());
}

TEST_F(Layer, ColoursAndFonts) {
    TForm* form = makeForm();
    auto* panel = new TPanel(form, form);
    panel->SetBounds(0, 0, 100, 60);
    panel->SetColor(rgbColor(253, 249, 217));
    TFont bold;
    bold.Height = 16;
    bold.Style = fsBold | fsUnderline;
    panel->SetFont(bold);
    auto* label = new TLabel(form, panel);
    auto* edit = new TEdit(form, panel);
    edit->SetBounds(5, 5, 40, 20);
    showActive(form);

    EXPECT_EQ(panel->Widget()->palette().color(QPalette::Window), QColor(253, 249, 217));
    const QImage shot = panel->Widget()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(50, 30)), QColor(253, 249, 217));
    // The panel's colour is not the background of the fields on it.
    EXPECT_EQ(edit->Widget()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    edit->SetColor(clWhite);
    EXPECT_EQ(edit->Widget()->palette().color(QPalette::Base), QColor(255, 255, 255));

    EXPECT_EQ(panel->Widget()->font().pixelSize(), 16);
    EXPECT_TRUE(panel->Widget()->font().bold());
    EXPECT_TRUE(panel->Widget()->font().underline());
    // A control takes its container's font.
    EXPECT_EQ(label->Widget()->font().pixelSize(), 16);
    EXPECT_EQ(label->Font().Height, 16);
    EXPECT_EQ(form->Widget()->font().pixelSize(), TFont{}.Height);
}

TEST_F(Layer, DisabledControlGreysItsTextWhateverTheFontColour) {
    TForm* form = makeForm();
    auto* button = new TButton(form, form);
    button->SetBounds(10, 10, 100, 30);
    button->SetCaption("Print");
    TFont font;
    font.Color = clBlack;
    button->SetFont(font);
    const QPalette palette = button->Widget()->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 0));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(0, 0, 0));
}

TEST_F(Layer, ShapeDrawsOutlineInPenAndInsideInBrush) {
    TForm* form = makeForm();
    auto* shape = new TShape(form, form);
    shape->SetBounds(10, 10, 40, 30);
    shape->Pen.Color = clRed;
    shape->Brush.Color = clGreen;
    shape->Changed();
    showActive(form);
    const QImage shot = shape->Widget()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(39, 29)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(20, 15)), QColor(0, 128, 0));
}

TEST_F(Layer, LabelSizesItselfToItsText) {
    TForm* form = makeForm();
    auto* label = new TLabel(form, form);
    label->SetBounds(30, 138, 5, 5);
    label->SetCaption("Kneewall Up");
    const QFontMetrics metrics(label->Widget()->font());
    EXPECT_EQ(label->Width(), metrics.horizontalAdvance("Kneewall Up"));
    EXPECT_EQ(label->Height(), metrics.height());
    EXPECT_EQ(label->Left(), 30);

    label->SetAutoSize(false);
    label->SetBounds(30, 138, 200, 20);
    label->SetCaption("Height");
    EXPECT_EQ(label->Width(), 200);

    // Right-aligned, it grows to the left.
    auto* right = new TLabel(form, form);
    right->SetAlignment(taRightJustify);
    right->SetBounds(100, 10, 50, 20);
    right->SetCaption("Address and Information");
    EXPECT_EQ(right->Left() + right->Width(), 150);
    EXPECT_EQ(right->Width(), metrics.horizontalAdvance("Address and Information"));

    // Wrapped, it keeps its width and takes the height of its lines.
    auto* wrapped = new TLabel(form, form);
    wrapped->SetWordWrap(true);
    wrapped->SetBounds(10, 50, 60, 5);
    wrapped->SetCaption("Address and Information");
    EXPECT_EQ(wrapped->Width(), 60);
    EXPECT_GE(wrapped->Height(), 2 * metrics.lineSpacing() - metrics.leading());
}

// A label on a page not yet shown measures its text when the page is shown; it must come out
// where and as large as the same label on a page already shown, whatever was changed first.
TEST_F(Layer, ALabelSizedWhileHiddenMatchesOneSizedWhileShown) {
    TFont large;
    large.Height = 21;
    const struct {
        const char* behaviour;
        std::function<void(TLabel*)> steps;
    } cases[] = {
        {"caption, then a larger font",
         [&](TLabel* l) {
             l->SetBounds(30, 10, 5, 5);
             l->SetCaption("Kneewall Up");
             l->SetFont(large);
         }},
        {"right-justified, then a longer caption",
         [](TLabel* l) {
             l->SetAlignment(taRightJustify);
             l->SetBounds(100, 10, 50, 20);
             l->SetCaption("Price");
             l->SetCaption("Address and Information");
         }},
        {"a caption, then right-justified",
         [](TLabel* l) {
             l->SetBounds(100, 10, 50, 20);
             l->SetCaption("Price");
             l->SetAlignment(taRightJustify);
             l->SetCaption("Total Price $");
         }},
        {"a caption, then wrapped at its width",
         [](TLabel* l) {
             l->SetBounds(10, 50, 60, 5);
             l->SetCaption("Address");
             l->SetWordWrap(true);
             l->SetCaption("Address and Information");
         }},
        {"a caption, then no more sizing",
         [](TLabel* l) {
             l->SetCaption("Finish");
             l->SetAutoSize(false);
             l->SetCaption("Finish and Details");
         }},
        {"moved by its left edge after a caption",
         [](TLabel* l) {
             l->SetCaption("Estimate #");
             l->SetLeft(40);
             l->SetTop(12);
         }},
    };
    TForm* form = makeForm(400, 300);
    auto* pages = new TPageControl(form, form);
    pages->SetBounds(0, 0, 400, 300);
    auto* shownPage = new TTabSheet(form, pages, "Shown");
    auto* laterPage = new TTabSheet(form, pages, "Later");
    pages->SetActivePage(shownPage);
    showActive(form);
    std::vector<std::pair<TLabel*, TLabel*>> labels;
    for (const auto& c : cases) {
        labels.emplace_back(new TLabel(form, shownPage), new TLabel(form, laterPage));
        c.steps(labels.back().first);
        c.steps(labels.back().second);
    }
    pages->SetActivePage(laterPage);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto [shown, later] = labels[i];
        EXPECT_EQ(later->Widget()->geometry(), shown->Widget()->geometry()) << cases[i].behaviour;
        EXPECT_EQ(later->Width(), shown->Width()) << cases[i].behaviour;
    }
}

// A form not yet shown gives its controls their fonts when it is shown: what it shows, and
// what its memos and labels measure before then, must be as when the fonts were set on a
// shown form.
TEST_F(Layer, FontsSetBeforeTheFormIsShownAreTheFontsItShows) {
    struct Controls {
        TPanel* outer;
        TPanel* inner;
        TLabel* inherits;
        TLabel* own;
        TEdit* edit;
        TMemo* memo;
        TComboBox* combo;
        TGroupBox* group;
        TLabel* grouped;
    };
    auto font = [](int height, TFontStyles style, const char* name = "Arial") {
        TFont f;
        f.Name = name;
        f.Height = height;
        f.Style = style;
        return f;
    };
    auto build = [&](TForm* form) {
        Controls c;
        form->SetFont(font(13, fsBold));
        c.outer = new TPanel(form, form);
        c.outer->SetBounds(0, 0, 300, 250);
        c.outer->SetFont(font(16, fsBold | fsItalic));
        c.inner = new TPanel(form, c.outer);
        c.inner->SetBounds(5, 5, 290, 200);
        c.inherits = new TLabel(form, c.inner);
        c.inherits->SetCaption("Total Price $");
        c.own = new TLabel(form, c.inner);
        c.own->SetTop(30);
        c.own->SetCaption("Estimate #");
        c.own->SetFont(font(21, fsBold));
        c.edit = new TEdit(form, c.inner);
        c.edit->SetBounds(5, 60, 100, 24);
        c.edit->SetFont(font(13, 0, "MS Sans Serif"));
        c.memo = new TMemo(form, c.inner);
        c.memo->SetBounds(5, 90, 120, 80);
        c.memo->SetText("Clear glass with a polished edge all round");
        c.memo->SetFont(font(19, 0));
        c.combo = new TComboBox(form, c.inner);
        c.combo->SetBounds(130, 60, 120, 24);
        c.combo->SetItems({"Invoice #", "Estimate #"});
        // A container's font given after its controls exist passes to them.
        c.group = new TGroupBox(form, form);
        c.group->SetBounds(0, 255, 300, 40);
        c.grouped = new TLabel(form, c.group);
        c.grouped->SetCaption("Work Order #");
        c.group->SetFont(font(11, fsUnderline));
        return c;
    };
    TForm* early = makeForm(320, 320);
    showActive(early);
    const Controls shown = build(early);
    TForm* late = makeForm(320, 320);
    const Controls hidden = build(late);

    EXPECT_EQ(hidden.memo->LineCount(), shown.memo->LineCount()) << "memo lines before the show";
    EXPECT_EQ(hidden.memo->Line(1), shown.memo->Line(1));
    EXPECT_EQ(hidden.own->Width(), shown.own->Width()) << "a label's size before the show";
    EXPECT_EQ(hidden.inherits->Width(), shown.inherits->Width());
    showActive(late);
    const std::pair<TControl*, TControl*> pairs[] = {
        {shown.outer, hidden.outer}, {shown.inner, hidden.inner}, {shown.inherits, hidden.inherits},
        {shown.own, hidden.own},     {shown.edit, hidden.edit},   {shown.memo, hidden.memo},
        {shown.combo, hidden.combo}, {shown.group, hidden.group}, {shown.grouped, hidden.grouped},
    };
    for (const auto& [a, b] : pairs) {
        const QFont expected = a->Widget()->font();
        EXPECT_EQ(b->Widget()->font(), expected) << expected.toString().toStdString();
        EXPECT_EQ(b->Widget()->geometry(), a->Widget()->geometry()) << expected.toString().toStdString();
    }
    EXPECT_EQ(static_cast<QPlainTextEdit*>(hidden.memo->Widget())->document()->defaultFont(),
              static_cast<QPlainTextEdit*>(shown.memo->Widget())->document()->defaultFont());
}

class FocusMoves : public Layer {
protected:
    void SetUp() override {
        Layer::SetUp();
        form = makeForm(500, 300);
        panelA = named(new TPanel(form, form), "panelA");
        panelA->SetBounds(0, 0, 200, 100);
        editA1 = named(new TEdit(form, panelA), "editA1");
        editA1->SetBounds(5, 5, 80, 24);
        editA2 = named(new TEdit(form, panelA), "editA2");
        editA2->SetBounds(5, 40, 80, 24);
        panelB = named(new TPanel(form, form), "panelB");
        panelB->SetBounds(210, 0, 250, 200);
        editB = named(new TEdit(form, panelB), "editB");
        editB->SetBounds(5, 5, 80, 24);
        panelC = named(new TPanel(form, panelB), "panelC");
        panelC->SetBounds(5, 40, 200, 100);
        editC = named(new TEdit(form, panelC), "editC");
        editC->SetBounds(5, 5, 80, 24);
        button = named(new TButton(form, form), "button");
        button->SetBounds(5, 250, 80, 25);
        for (TWinControl* c : std::vector<TWinControl*>{panelA, editA1, editA2, panelB, editB, panelC, editC, button})
            logFocus(c);
    }

    TWinControl* byName(const std::string& name) {
        for (TWinControl* c : std::vector<TWinControl*>{editA1, editA2, editB, editC, button})
            if (c->Name() == name) return c;
        return nullptr;
    }

    TForm* form;
    TPanel *panelA, *panelB, *panelC;
    TEdit *editA1, *editA2, *editB, *editC;
    TButton* button;
};

TEST_F(FocusMoves, ExitsInnermostFirstThenEntersOutermostFirst) {
    struct Case {
        const char* behaviour;
        const char* from;
        const char* to;
        Log expected;
    };
    const Case cases[] = {
        {"within one panel only the two controls", "editA1", "editA2", {"exit:editA1", "enter:editA2"}},
        {"to a sibling panel", "editA1", "editB", {"exit:editA1", "exit:panelA", "enter:panelB", "enter:editB"}},
        {"into a nested panel", "editA1", "editC",
         {"exit:editA1", "exit:panelA", "enter:panelB", "enter:panelC", "enter:editC"}},
        {"out of a nested panel to its container", "editC", "editB", {"exit:editC", "exit:panelC", "enter:editB"}},
        {"out of two panels to the form", "editC", "button",
         {"exit:editC", "exit:panelC", "exit:panelB", "enter:button"}},
        {"from the form into a panel", "button", "editA2", {"exit:button", "enter:panelA", "enter:editA2"}},
    };
    showActive(form);
    for (const Case& c : cases) {
        byName(c.from)->SetFocus();
        log.clear();
        byName(c.to)->SetFocus();
        EXPECT_EQ(log, c.expected) << c.behaviour;
        EXPECT_TRUE(byName(c.to)->Focused()) << c.behaviour;
    }
}

TEST_F(FocusMoves, FirstFocusOfAFormEntersFromTheOutermostContainer) {
    editC->SetFocus();
    showActive(form);
    EXPECT_EQ(log, (Log{"enter:panelB", "enter:panelC", "enter:editC"}));
    EXPECT_EQ(form->ActiveControl(), editC);
}

TEST_F(FocusMoves, FocusSetInOnShowIsWhereTheFormOpens) {
    form->OnShow = [this](TObject*) { editB->SetFocus(); };
    showActive(form);
    EXPECT_EQ(log, (Log{"enter:panelB", "enter:editB"}));
    EXPECT_TRUE(editB->Focused());
}

TEST_F(FocusMoves, TabAndMouseMoveTheFocusWithTheSameEvents) {
    showActive(form);
    editA2->SetFocus();
    log.clear();
    typeKey(Qt::Key_Tab);
    EXPECT_EQ(log, (Log{"exit:editA2", "exit:panelA", "enter:panelB", "enter:editB"}));

    log.clear();
    QTest::mouseClick(editA1->Widget(), Qt::LeftButton);
    EXPECT_EQ(log, (Log{"exit:editB", "exit:panelB", "enter:panelA", "enter:editA1"}));
}

TEST_F(FocusMoves, SwitchingWindowsRaisesNothingInEitherForm) {
    showActive(form);
    editC->SetFocus();
    TForm* other = makeForm(200, 100);
    auto* otherEdit = named(new TEdit(other, other), "otherEdit");
    logFocus(otherEdit);
    log.clear();
    showActive(other);
    EXPECT_EQ(log, (Log{"enter:otherEdit"}));

    log.clear();
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    EXPECT_TRUE(editC->Focused());
    other->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other->Widget()));
    EXPECT_EQ(log, Log{});
}

TEST_F(FocusMoves, FocusedControlDestroyedLeavesItsContainersToExit) {
    showActive(form);
    editC->SetFocus();
    delete editC;
    log.clear();
    editA1->SetFocus();
    EXPECT_EQ(log, (Log{"exit:panelC", "exit:panelB", "enter:panelA", "enter:editA1"}));
}

TEST_F(FocusMoves, MouseClickOnAButtonEntersItBeforeItsClick) {
    logClicks(button);
    showActive(form);
    editA1->SetFocus();
    log.clear();
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(log, (Log{"exit:editA1", "exit:panelA", "enter:button", "click:button", "mouseup:button"}));
}

TEST_F(Layer, CheckBoxClickMovesFocusFirst) {
    TForm* form = makeForm();
    auto* edit = named(new TEdit(form, form), "edit");
    edit->SetBounds(5, 5, 80, 24);
    auto* check = named(new TCheckBox(form, form), "check");
    check->SetBounds(5, 40, 148, 17);
    check->SetCaption("Left Side Return");
    logFocus(edit);
    logFocus(check);
    logClicks(check);
    check->OnMouseUp = nullptr;
    showActive(form);
    edit->SetFocus();
    log.clear();
    QTest::mouseClick(check->Widget(), Qt::LeftButton, Qt::NoModifier, indicator(check));
    EXPECT_EQ(log, (Log{"exit:edit", "enter:check", "click:check"}));
    EXPECT_TRUE(check->Checked());
}

TEST_F(Layer, CheckBoxClicksOnEveryChangeOfState) {
    TForm* form = makeForm();
    auto* check = named(new TCheckBox(form, form), "check");
    check->SetBounds(5, 40, 148, 17);
    int clicks = 0;
    check->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, check);
        ++clicks;
    };
    showActive(form);

    check->SetChecked(true);
    EXPECT_EQ(clicks, 1) << "checked by code";
    check->SetChecked(true);
    EXPECT_EQ(clicks, 1) << "no change, no click";
    check->SetChecked(false);
    EXPECT_EQ(clicks, 2) << "unchecked by code";
    QTest::mouseClick(check->Widget(), Qt::LeftButton, Qt::NoModifier, indicator(check));
    EXPECT_EQ(clicks, 3) << "checked by the mouse";
    QTest::mouseClick(check->Widget(), Qt::LeftButton, Qt::NoModifier, indicator(check));
    EXPECT_EQ(clicks, 4) << "unchecked by the mouse";
    typeKey(Qt::Key_Space);
    EXPECT_EQ(clicks, 5) << "checked by the space bar";
    EXPECT_TRUE(check->Checked());
}

TEST_F(Layer, CheckBoxesAndRadioButtonsAnswerAClickAnywhereInTheirBounds) {
    struct Case {
        const char* caption;
        int width;
        bool radio;
    };
    const Case cases[] = {
        {"Header", 97, false},
        {"Left Side Return", 148, false},
        {"Unlock Pricing", 122, false},
        {"Wall Mount Hinges", 147, true},
        {"Pivot Hinges", 113, true},
    };
    TForm* form = makeForm();
    TFont bold;
    bold.Style = fsBold;
    form->SetFont(bold);
    auto* panel = new TPanel(form, form);
    panel->SetBounds(0, 0, 400, 300);
    auto* other = new TRadioButton(form, panel);
    other->SetBounds(5, 250, 100, 17);
    int y = 5;
    std::vector<std::pair<const Case*, TWinControl*>> boxes;
    for (const Case& c : cases) {
        TWinControl* box = nullptr;
        if (c.radio) {
            auto* radio = new TRadioButton(form, panel);
            radio->SetCaption(c.caption);
            box = radio;
        } else {
            auto* check = new TCheckBox(form, panel);
            check->SetCaption(c.caption);
            box = check;
        }
        box->SetBounds(8, y, c.width, 17);
        box->OnClick = [this, c](TObject*) { log.push_back(c.caption); };
        boxes.emplace_back(&c, box);
        y += 30;
    }
    showActive(form);

    const int h = 17;
    for (const auto& [c, box] : boxes) {
        const QPoint points[] = {{8, h / 2}, {c->width - 2, h / 2}, {c->width - 1, h - 1}, {0, 0}};
        bool expected = false;
        for (const QPoint& at : points) {
            other->SetChecked(true);
            log.clear();
            QTest::mouseClick(box->Widget(), Qt::LeftButton, Qt::NoModifier, at);
            expected = c->radio ? true : !expected;
            const bool checked = c->radio ? static_cast<TRadioButton*>(box)->Checked()
                                          : static_cast<TCheckBox*>(box)->Checked();
            EXPECT_EQ(checked, expected) << c->caption << " at " << at.x() << ", " << at.y();
            EXPECT_EQ(log, Log{c->caption}) << c->caption << " at " << at.x() << ", " << at.y();
        }
    }
}

class RadioGroup : public Layer {
protected:
    void SetUp() override {
        Layer::SetUp();
        form = makeForm();
        edit = named(new TEdit(form, form), "edit");
        edit->SetBounds(5, 5, 80, 24);
        panel = named(new TPanel(form, form), "panel");
        panel->SetBounds(5, 40, 200, 100);
        wall = named(new TRadioButton(form, panel), "wall");
        wall->SetBounds(8, 16, 147, 17);
        pivot = named(new TRadioButton(form, panel), "pivot");
        pivot->SetBounds(8, 39, 113, 17);
        elsewhere = named(new TRadioButton(form, form), "elsewhere");
        elsewhere->SetBounds(5, 200, 100, 17);
        for (TControl* c : std::vector<TControl*>{wall, pivot, elsewhere})
            c->OnClick = [this, c](TObject*) { log.push_back("click:" + c->Name()); };
    }
    TForm* form;
    TEdit* edit;
    TPanel* panel;
    TRadioButton *wall, *pivot, *elsewhere;
};

TEST_F(RadioGroup, ClicksOnlyWhenItBecomesChecked) {
    showActive(form);
    elsewhere->SetChecked(true);
    wall->SetChecked(true);
    EXPECT_EQ(log, (Log{"click:elsewhere", "click:wall"})) << "checked by code";

    log.clear();
    QTest::mouseClick(pivot->Widget(), Qt::LeftButton, Qt::NoModifier, indicator(pivot));
    EXPECT_EQ(log, (Log{"click:pivot"})) << "the one unchecked raises nothing";
    EXPECT_FALSE(wall->Checked());
    EXPECT_TRUE(elsewhere->Checked()) << "another container's button keeps its state";

    log.clear();
    QTest::mouseClick(pivot->Widget(), Qt::LeftButton, Qt::NoModifier, indicator(pivot));
    EXPECT_EQ(log, Log{}) << "clicking the checked one again";
    EXPECT_TRUE(pivot->Checked());
}

TEST_F(RadioGroup, CodeMayLeaveNoneChecked) {
    wall->SetChecked(true);
    log.clear();
    wall->SetChecked(false);
    EXPECT_FALSE(wall->Checked());
    EXPECT_FALSE(pivot->Checked());
    EXPECT_EQ(log, Log{});
    pivot->SetChecked(true);
    EXPECT_EQ(log, (Log{"click:pivot"}));
}

TEST_F(RadioGroup, OnlyTheCheckedButtonIsATabStop) {
    pivot->SetChecked(true);
    showActive(form);
    edit->SetFocus();
    typeKey(Qt::Key_Tab);
    EXPECT_TRUE(pivot->Focused());
}

class ListBox : public Layer {
protected:
    void SetUp() override {
        Layer::SetUp();
        form = makeForm();
        edit = named(new TEdit(form, form), "edit");
        edit->SetBounds(200, 5, 80, 24);
        list = named(new TListBox(form, form), "list");
        list->SetBounds(7, 7, 139, 91);
        list->SetItemHeight(16);
        list->SetItems({"Door Only", "2-Face", "2-Face/Kneewall", "2-Face/Return", "2-Face/Return/Kneewall"});
        logFocus(list);
        list->OnClick = [this](TObject*) { log.push_back("click:" + number(list->ItemIndex())); };
        list->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState, int, int) {
            log.push_back(button == mbLeft ? "mouseup" : "mouseup:other");
        };
    }
    TForm* form;
    TEdit* edit;
    TListBox* list;
};

TEST_F(ListBox, MouseClickEntersThenClicksThenMouseUp) {
    showActive(form);
    edit->SetFocus();
    log.clear();
    QTest::mouseClick(viewportOf(list), Qt::LeftButton, Qt::NoModifier, itemCentre(list, 2));
    EXPECT_EQ(log, (Log{"enter:list", "click:2", "mouseup"}));
    EXPECT_EQ(list->ItemIndex(), 2);
}

TEST_F(ListBox, ClickOnTheSelectedItemStillClicks) {
    showActive(form);
    list->SetItemIndex(1);
    list->SetFocus();
    log.clear();
    QTest::mouseClick(viewportOf(list), Qt::LeftButton, Qt::NoModifier, itemCentre(list, 1));
    EXPECT_EQ(log, (Log{"click:1", "mouseup"}));
}

TEST_F(ListBox, KeyboardSelectionClicksOncePerChange) {
    showActive(form);
    list->SetItemIndex(0);
    list->SetFocus();
    log.clear();
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Down);
    EXPECT_EQ(log, (Log{"click:1", "click:2"}));
    list->SetItemIndex(4);
    log.clear();
    typeKey(Qt::Key_Down);
    EXPECT_EQ(log, Log{}) << "already on the last item";
}

TEST_F(ListBox, SelectionByCodeRaisesNothing) {
    showActive(form);
    list->SetItemIndex(3);
    EXPECT_EQ(list->ItemIndex(), 3);
    list->SetItemIndex(-1);
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItems({"a", "b"});
    list->AddItem("c");
    EXPECT_EQ(list->Items(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list->ItemCount(), 3);
    EXPECT_EQ(log, Log{});
}

TEST_F(ListBox, RightButtonNeitherSelectsNorClicks) {
    showActive(form);
    list->SetItemIndex(0);
    list->SetFocus();
    log.clear();
    QTest::mouseClick(viewportOf(list), Qt::RightButton, Qt::NoModifier, itemCentre(list, 3));
    EXPECT_EQ(log, (Log{"mouseup:other"}));
    EXPECT_EQ(list->ItemIndex(), 0);
}

TEST_F(ListBox, MouseEventsAreInTheListsCoordinates) {
    int x = -1, y = -1;
    TShiftState shift = 0;
    list->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int X, int Y) {
        shift = s;
        x = X;
        y = Y;
    };
    showActive(form);
    const QPoint at = itemCentre(list, 0);
    QTest::mousePress(viewportOf(list), Qt::LeftButton, Qt::ShiftModifier, at);
    QTest::mouseRelease(viewportOf(list), Qt::LeftButton, Qt::ShiftModifier, at);
    const QPoint expected = at + viewportOf(list)->pos();
    EXPECT_EQ(x, expected.x());
    EXPECT_EQ(y, expected.y());
    EXPECT_EQ(shift, ssShift | ssLeft);
}

TEST_F(Layer, CheckListBoxKeepsCheckMarksAndHoldsRepaints) {
    TForm* form = makeForm();
    auto* options = new TCheckListBox(form, form);
    options->SetBounds(5, 5, 200, 100);
    options->SetItems({"Option 1", "Option 2", "Option 3"});
    options->SetChecked(1, true);
    EXPECT_FALSE(options->Checked(0));
    EXPECT_TRUE(options->Checked(1));
    EXPECT_FALSE(options->Checked(7)) << "no such item";
    options->BeginUpdate();
    options->BeginUpdate();
    options->EndUpdate();
    EXPECT_FALSE(options->Widget()->updatesEnabled()) << "one update still open";
    options->EndUpdate();
    EXPECT_TRUE(options->Widget()->updatesEnabled());
}

TEST_F(Layer, ComboBoxChangesOnlyForTheUser) {
    TForm* form = makeForm();
    auto* combo = new TComboBox(form, form);
    combo->SetBounds(5, 5, 150, 24);
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->SetItems({"Invoice #", "Estimate #", "Work Order #"});
    combo->SetItemIndex(1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(combo->Text(), "Estimate #");
    showActive(form);
    combo->SetFocus();
    typeKey(Qt::Key_Down);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "Work Order #");
}

class NoFocusClicks : public Layer {
protected:
    void SetUp() override {
        Layer::SetUp();
        form = makeForm();
        edit = named(new TEdit(form, form), "edit");
        edit->SetBounds(250, 5, 80, 24);
        logFocus(edit);
        label = named(new TLabel(form, form), "label");
        label->SetBounds(5, 5, 100, 20);
        label->SetCaption("Download the latest version");
        image = named(new TImage(form, form), "image");
        image->SetBounds(5, 50, 200, 200);
        logClicks(label);
        logClicks(image);
    }
    void showForm() {
        showActive(form);
        log.clear();
    }
    TForm* form;
    TEdit* edit;
    TLabel* label;
    TImage* image;
};

TEST_F(NoFocusClicks, ClickThenDoubleClickRaiseEachOnce) {
    struct Case {
        const char* behaviour;
        bool qtSequence;  // press, release, double click, release as the window system sends them
    };
    const Case cases[] = {{"as Qt's own events arrive", true}, {"as Qt Test sends them", false}};
    showForm();
    for (const Case& c : cases) {
        for (TControl* control : std::vector<TControl*>{label, image}) {
            QWidget* w = control->Widget();
            const QPoint at(10, 10);
            log.clear();
            if (c.qtSequence) {
                QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
                QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(w, &dbl);
                QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
            } else {
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
            }
            const std::string n = control->Name();
            const Log clicks = [&] {
                Log only;
                for (const auto& entry : log)
                    if (entry.rfind("mouseup", 0) != 0) only.push_back(entry);
                return only;
            }();
            EXPECT_EQ(clicks, (Log{"click:" + n, "dblclick:" + n})) << c.behaviour << " on " << n;
            if (c.qtSequence) {
                EXPECT_EQ(log, (Log{"click:" + n, "mouseup:" + n, "dblclick:" + n, "mouseup:" + n})) << n;
            }
        }
    }
}

TEST_F(NoFocusClicks, ClickTakesNoFocus) {
    showForm();
    edit->SetFocus();
    QTest::mouseClick(image->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseClick(label->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(log, (Log{"click:image", "mouseup:image", "click:label", "mouseup:label"}));
    EXPECT_TRUE(edit->Focused());
}

TEST_F(NoFocusClicks, ReleaseOutsideIsNoClick) {
    showForm();
    QTest::mousePress(label->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(label->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 5));
    EXPECT_EQ(log, (Log{"mouseup:label"}));
}

TEST_F(NoFocusClicks, PanelClicksButNotForItsControls) {
    auto* panel = named(new TPanel(form, form), "panel");
    panel->SetBounds(5, 260, 300, 36);
    auto* inner = named(new TLabel(form, panel), "inner");
    inner->SetAutoSize(false);
    inner->SetBounds(200, 9, 60, 15);
    logClicks(panel);
    logClicks(inner);
    std::vector<std::string> moves;
    panel->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        moves.push_back("panel " + number(x) + "," + number(y));
    };
    inner->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        moves.push_back("inner " + number(x) + "," + number(y));
    };
    showForm();
    QTest::mouseClick(panel->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QTest::mouseClick(inner->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(log, (Log{"click:panel", "mouseup:panel", "click:inner", "mouseup:inner"}));
    moveMouse(panel->Widget(), QPoint(20, 10));
    moveMouse(inner->Widget(), QPoint(6, 7));
    EXPECT_EQ(moves, (std::vector<std::string>{"panel 20,10", "inner 6,7"}));
}

TEST_F(NoFocusClicks, DisabledControlRaisesNoMouseEvents) {
    label->SetEnabled(false);
    showForm();
    QTest::mouseClick(label->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(log, Log{});
}

class FormKeys : public Layer {
protected:
    void SetUp() override {
        Layer::SetUp();
        form = makeForm(821, 600);
        pages = new TPageControl(form, form);
        pages->SetBounds(0, 0, 600, 400);
        pricing = new TTabSheet(form, pages, "Pricing");
        create = new TTabSheet(form, pages, "Create a quote");
        priceEdit = named(new TEdit(form, pricing), "priceEdit");
        priceEdit->SetBounds(5, 5, 80, 24);
        edit = named(new TEdit(form, create), "edit");
        edit->SetBounds(5, 5, 80, 24);
        check = named(new TCheckBox(form, create), "check");
        check->SetBounds(5, 40, 100, 17);
        memo = named(new TMemo(form, create), "memo");
        memo->SetBounds(5, 70, 200, 80);
        other = named(new TButton(form, create), "other");
        other->SetBounds(5, 160, 80, 25);
        quote = named(new TButton(form, create), "quote");
        quote->SetBounds(190, 203, 111, 25);
        quote->SetDefault(true);
        done = named(new TBitBtn(form, form), "done");
        done->SetBounds(835, 10, 75, 25);
        done->SetKind(bkCancel);
        for (TButton* b : std::vector<TButton*>{other, quote, done})
            b->OnClick = [this, b](TObject*) { log.push_back("click:" + b->Name()); };
    }
    TForm* form;
    TPageControl* pages;
    TTabSheet *pricing, *create;
    TEdit *priceEdit, *edit;
    TCheckBox* check;
    TMemo* memo;
    TButton *other, *quote;
    TBitBtn* done;
};

TEST_F(FormKeys, EnterClicksTheDefaultButtonWhereTheFocusIsNotOnAnotherButton) {
    struct Case {
        const char* behaviour;
        TWinControl* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Log expected;
    };
    const Case cases[] = {
        {"Enter in an edit", edit, Qt::Key_Return, Qt::NoModifier, {"click:quote"}},
        {"keypad Enter in an edit", edit, Qt::Key_Enter, Qt::KeypadModifier, {"click:quote"}},
        {"Enter on a check box", check, Qt::Key_Return, Qt::NoModifier, {"click:quote"}},
        {"Enter on another push button clicks that one", other, Qt::Key_Return, Qt::NoModifier, {"click:other"}},
        {"Enter in a memo stays in the memo", memo, Qt::Key_Return, Qt::NoModifier, {}},
        {"Shift+Enter", edit, Qt::Key_Return, Qt::ShiftModifier, {}},
        {"Ctrl+Enter", edit, Qt::Key_Return, Qt::ControlModifier, {}},
    };
    pages->SetActivePage(create);
    showActive(form);
    for (const Case& c : cases) {
        c.focus->SetFocus();
        log.clear();
        typeKey(c.key, c.modifiers);
        EXPECT_EQ(log, c.expected) << c.behaviour;
        EXPECT_TRUE(c.focus->Focused()) << c.behaviour << ": the focus stays";
    }
    EXPECT_EQ(memo->LineCount(), 1) << "the memo took its Enter";
}

TEST_F(FormKeys, DefaultButtonOnAHiddenPageIsNotClicked) {
    pages->SetActivePage(pricing);
    showActive(form);
    priceEdit->SetFocus();
    typeKey(Qt::Key_Return);
    EXPECT_EQ(log, Log{});
    pages->SetActivePage(create);
    edit->SetFocus();
    typeKey(Qt::Key_Return);
    EXPECT_EQ(log, (Log{"click:quote"}));
    quote->SetEnabled(false);
    typeKey(Qt::Key_Return);
    EXPECT_EQ(log, (Log{"click:quote"})) << "a disabled default button";
}

TEST_F(FormKeys, EscapeClicksTheCancelButtonOutsideTheClientArea) {
    EXPECT_EQ(done->Caption(), "Cancel");
    EXPECT_EQ(form->CancelButton(), done);
    pages->SetActivePage(create);
    showActive(form);
    for (TWinControl* focus : std::vector<TWinControl*>{edit, check, other}) {
        focus->SetFocus();
        log.clear();
        typeKey(Qt::Key_Escape);
        EXPECT_EQ(log, (Log{"click:done"})) << focus->Name();
    }
    memo->SetFocus();
    log.clear();
    typeKey(Qt::Key_Escape);
    EXPECT_EQ(log, Log{}) << "a memo keeps Escape";
    edit->SetFocus();
    done->Hide();
    typeKey(Qt::Key_Escape);
    EXPECT_EQ(log, Log{}) << "a hidden cancel button";
}

TEST_F(Layer, BitButtonKinds) {
    TForm* form = makeForm();
    auto* all = new TBitBtn(form, form);
    all->SetKind(bkAll);
    auto* ok = new TBitBtn(form, form);
    ok->SetKind(bkOK);
    EXPECT_EQ(all->Caption(), "All");
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(form->DefaultButton(), ok);
    EXPECT_EQ(form->CancelButton(), nullptr);

    // The glyph shows on the painted button, and the custom kind takes it away again.
    for (TBitBtn* button : {all, ok}) {
        button->SetBounds(10, 10, 75, 25);
        auto* push = static_cast<QPushButton*>(button->Widget());
        const QImage withGlyph = push->grab().toImage();
        EXPECT_FALSE(push->icon().isNull()) << button->Caption();
        button->SetKind(bkCustom);
        EXPECT_EQ(button->Caption(), button == all ? "All" : "OK") << "the custom kind keeps the caption";
        EXPECT_NE(push->grab().toImage(), withGlyph) << button->Caption();
        EXPECT_TRUE(push->icon().isNull()) << button->Caption();
    }
}

TEST_F(Layer, ShowRunsOnShowOnlyWhenTheFormWasHidden) {
    TForm* main = makeForm();
    TForm* second = makeForm();
    int shows = 0;
    second->OnShow = [&](TObject*) {
        ++shows;
        EXPECT_TRUE(second->IsShown());
    };
    showActive(main);
    second->Show();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(second->Widget()->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(second->Widget()));
    main->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->Widget()));
    second->Show();
    EXPECT_EQ(shows, 1) << "already shown: only brought to the front";
    EXPECT_TRUE(QTest::qWaitForWindowActive(second->Widget()));
    second->Close();
    second->Show();
    EXPECT_EQ(shows, 2);
}

TEST_F(Layer, ExceptionInOnShowIsShownAndTheFormStillOpens) {
    TForm* main = makeForm();
    TForm* second = makeForm();
    auto* edit = new TEdit(second, second);
    bool after = false;
    second->OnShow = [&](TObject*) {
        throw Exception("Bitmap image is not valid");
        after = true;
    };
    showActive(main);
    second->Show();
    EXPECT_EQ(errors, (std::vector<std::string>{"Bitmap image is not valid"}));
    EXPECT_FALSE(after);
    EXPECT_TRUE(second->IsShown());
    EXPECT_TRUE(second->Widget()->isVisible());
    EXPECT_TRUE(edit->Widget()->isVisible());
}

TEST_F(Layer, ExceptionInAClickIsShownAndTheProgramGoesOn) {
    TForm* form = makeForm();
    auto* button = new TButton(form, form);
    button->SetBounds(5, 5, 80, 25);
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        ++clicks;
        throw std::runtime_error("no printer is available");
    };
    showActive(form);
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(errors, (std::vector<std::string>{"no printer is available", "no printer is available"}));
}

TEST_F(Layer, SecondaryFormOnlyHidesOnClose) {
    TForm* main = makeForm();
    TForm* second = makeForm();
    showActive(main);
    second->Show();
    second->Close();
    EXPECT_FALSE(second->IsShown());
    EXPECT_FALSE(second->Widget()->isVisible());
    EXPECT_FALSE(app->Terminated());

    // The close box does the same.
    second->Show();
    QCloseEvent closeBox;
    QApplication::sendEvent(second->Widget(), &closeBox);
    EXPECT_TRUE(closeBox.isAccepted());
    EXPECT_FALSE(app->Terminated());
    EXPECT_TRUE(main->Widget()->isVisible());
}

TEST_F(Layer, ClosingTheMainFormEndsTheMessageLoop) {
    TForm* main = makeForm();
    makeForm();
    EXPECT_EQ(app->MainForm(), main);
    LoopGuard guard;
    guard.soon([&] { main->Close(); });
    app->Run();
    EXPECT_FALSE(guard.fired);
    EXPECT_TRUE(app->Terminated());
    // Run showed the main form first.
    EXPECT_FALSE(main->IsShown());
}

TEST_F(Layer, CloseBoxOfTheMainFormEndsTheMessageLoop) {
    TForm* main = makeForm();
    LoopGuard guard;
    guard.soon([&] { main->Widget()->close(); });
    main->Show();
    const int result = QApplication::exec();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(app->Terminated());
}

TEST_F(Layer, RunAfterTerminateReturnsAtOnce) {
    TForm* main = makeForm();
    app->Terminate();
    LoopGuard guard;
    app->Run();
    EXPECT_FALSE(guard.fired);
    EXPECT_FALSE(main->IsShown());
    // A later modal loop still runs.
    bool ran = false;
    guard.soon([&] {
        ran = true;
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    app->OnMessageBox = nullptr;
    app->MessageBox("still here", "Dovizuri");
    EXPECT_TRUE(ran);
}

TEST_F(Layer, FormsAreDestroyedLastCreatedFirst) {
    struct Form : TForm {
        explicit Form(TComponent* owner) : TForm(owner) {}
        ~Form() override { log->push_back(Caption()); }
        Log* log = nullptr;
    };
    Log order;
    Form* first = nullptr;
    Form* second = nullptr;
    app->CreateForm(first);
    app->CreateForm(second);
    first->SetCaption("first");
    second->SetCaption("second");
    first->log = &order;
    second->log = &order;
    app.reset();
    EXPECT_EQ(order, (Log{"second", "first"}));
    EXPECT_EQ(Application, nullptr);
}

TEST_F(Layer, DialogBorderFixesTheSizeAndCentresOnEveryShow) {
    TForm* form = makeForm();
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetClientSize(300, 200);
    QWidget* w = form->Widget();
    EXPECT_EQ(w->minimumSize(), QSize(300, 200));
    EXPECT_EQ(w->maximumSize(), QSize(300, 200));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int show = 0; show < 2; ++show) {
        showActive(form);
        EXPECT_LE(std::abs(w->frameGeometry().center().x() - screen.center().x()), 1) << show;
        EXPECT_LE(std::abs(w->frameGeometry().center().y() - screen.center().y()), 1) << show;
        form->Hide();
        w->move(0, 0);
    }
}

TEST_F(Layer, AnEmptyCaptionIsABlankTitleNotTheProgramsName) {
    TForm* form = makeForm();
    // The title handed to the window system, which puts the application's name in place of an
    // empty one.
    auto shownTitle = [form] { return form->Widget()->windowHandle()->title(); };
    auto blank = [](const QString& title) { return !title.isEmpty() && title.trimmed().isEmpty(); };

    form->SetCaption("");
    EXPECT_EQ(form->Caption(), "");
    showActive(form);
    EXPECT_TRUE(blank(shownTitle())) << "set before the first show: \"" << shownTitle().toStdString() << "\"";

    form->SetCaption("detailform");
    EXPECT_EQ(form->Caption(), "detailform");
    EXPECT_EQ(shownTitle(), "detailform");

    form->SetCaption("");
    EXPECT_EQ(form->Caption(), "");
    EXPECT_TRUE(blank(shownTitle())) << "set while shown: \"" << shownTitle().toStdString() << "\"";

    form->SetCaption(" ");
    EXPECT_EQ(form->Caption(), " ") << "a caption of its own is kept as it was given";
}

TEST_F(Layer, OuterHeightIncludesTheFrameAndMovesBottomPanels) {
    TForm* form = makeForm(821, 700);
    auto* status = new TPanel(form, form);
    status->SetHeight(36);
    status->SetAlign(alBottom);
    showActive(form);
    QWidget* w = form->Widget();
    const int frame = w->frameGeometry().height() - w->height();
    form->SetOuterHeight(833);
    EXPECT_EQ(form->OuterHeight(), 833);
    EXPECT_EQ(form->ClientHeight(), 833 - frame);
    EXPECT_EQ(status->Top(), form->ClientHeight() - 36);
    EXPECT_EQ(status->Width(), 821);
    form->SetOuterHeight(780);
    EXPECT_EQ(form->OuterHeight(), 780);
    EXPECT_EQ(status->Top(), form->ClientHeight() - 36);
}

TEST_F(Layer, OuterHeightSetWhileHiddenHoldsOnceShown) {
    TForm* form = makeForm(821, 700);
    form->OnShow = [&](TObject*) { form->SetOuterHeight(833); };
    showActive(form);
    EXPECT_EQ(form->OuterHeight(), 833);
}

TEST_F(Layer, ExceptionDisplayIsAPlainMessageBox) {
    app->OnException = nullptr;
    QString text, title;
    int icon = -1, buttons = -1;
    LoopGuard guard;
    guard.soon([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->accept();
    });
    RunProtected([] { throw Exception("Bitmap image is not valid"); });
    EXPECT_EQ(text, "Bitmap image is not valid");
    EXPECT_EQ(title, "Dovizuri");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
}

TEST_F(Layer, MessageBoxSeamGetsTheText) {
    EXPECT_EQ(app->MessageBox("Pricing saved", "Dovizuri"), 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Pricing saved"}));
}

TEST(Protection, WithoutAnApplicationErrorsGoToStandardError) {
    ASSERT_EQ(Application, nullptr);
    testing::internal::CaptureStderr();
    RunProtected([] { throw std::runtime_error("cannot open vessaring.kvd"); });
    RunProtected([] { throw 42; });
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("cannot open vessaring.kvd"), std::string::npos);
    EXPECT_NE(written.find("Unknown error"), std::string::npos);
}

TEST_F(Layer, AnythingThrownIsCaught) {
    RunProtected([] { throw 42; });
    EXPECT_EQ(errors.size(), 1u);
    app->OnException = [](const std::string&) { throw std::runtime_error("the display failed"); };
    testing::internal::CaptureStderr();
    RunProtected([] { throw Exception("first"); });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the display failed"), std::string::npos);
}

TEST_F(Layer, EditLengthLimitCutsTypingOnly) {
    TForm* form = makeForm();
    auto* edit = new TEdit(form, form);
    edit->SetBounds(131, 256, 94, 27);
    edit->SetMaxLength(7);
    std::vector<std::string> changes;
    edit->OnChange = [&](TObject*) { changes.push_back(edit->Text()); };
    showActive(form);
    edit->SetFocus();

    edit->SetText("1234567890.00");
    EXPECT_EQ(edit->Text(), "1234567890.00") << "code may set more";
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_End);
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "5");
    EXPECT_EQ(edit->Text(), "1234567890.00") << "typing adds nothing to a full edit";
    typeKey(Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "1234567890.0") << "deleting still works";

    edit->SetText("");
    changes.clear();
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "123456789");
    EXPECT_EQ(edit->Text(), "1234567");
    EXPECT_EQ(changes.back(), "1234567");
    EXPECT_EQ(changes.size(), 7u) << "one change per character taken";

    typeKey(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "99");
    EXPECT_EQ(edit->Text(), "99") << "typing over a selection";

    QGuiApplication::clipboard()->setText("123456789");
    typeKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "9912345") << "a paste is cut to the room left";

    // The context menu's paste comes without a key.
    static_cast<QLineEdit*>(edit->Widget())->selectAll();
    QGuiApplication::clipboard()->setText("ABCDEFGHIJ");
    static_cast<QLineEdit*>(edit->Widget())->paste();
    EXPECT_EQ(edit->Text(), "ABCDEFG");
    EXPECT_EQ(changes.back(), "ABCDEFG");
}

TEST_F(Layer, EditWithoutLimitTakesAnyLength) {
    TForm* form = makeForm();
    auto* edit = new TEdit(form, form);
    edit->SetBounds(5, 5, 66, 24);
    showActive(form);
    edit->SetFocus();
    const std::string typed(120, '7');
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QString::fromStdString(typed));
    EXPECT_EQ(edit->Text(), typed);
}

// The lines Qt itself shows for a memo that is on the screen.
std::vector<std::string> linesOnScreen(TMemo* memo) {
    auto* edit = static_cast<QPlainTextEdit*>(memo->Widget());
    std::vector<std::string> lines;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back(block.text().mid(line.textStart(), line.textLength()).toStdString());
        }
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::vector<std::string> memoLines(TMemo* memo) {
    std::vector<std::string> lines;
    for (int i = 0; i < memo->LineCount(); ++i) lines.push_back(memo->Line(i));
    return lines;
}

TEST_F(Layer, MemoLinesAreTheLinesItDisplays) {
    const std::string text =
        "Thank you for your business. Please call us with any questions about this estimate.\n"
        "\n"
        "Call us";
    TForm* form = makeForm(600, 400);
    auto* shown = new TMemo(form, form);
    shown->SetBounds(5, 5, 160, 200);
    shown->SetText(text);
    TForm* hiddenForm = makeForm(600, 400);
    auto* hidden = new TMemo(hiddenForm, hiddenForm);
    hidden->SetBounds(5, 5, 160, 200);
    hidden->SetText(text);
    showActive(form);

    const auto onScreen = linesOnScreen(shown);
    ASSERT_GT(onScreen.size(), 3u) << "the long line wraps";
    EXPECT_EQ(memoLines(shown), onScreen);
    EXPECT_EQ(memoLines(hidden), onScreen) << "a memo never shown counts the same";
    EXPECT_EQ(hidden->Line(hidden->LineCount()), "");
    EXPECT_EQ(hidden->Line(-1), "");
    EXPECT_EQ(hidden->Line(1000), "");

    // The wrapped parts put together are the first line again.
    std::string joined;
    for (std::size_t i = 0; i + 2 < onScreen.size(); ++i) joined += onScreen[i];
    EXPECT_EQ(joined, text.substr(0, text.find('\n')));
    EXPECT_EQ(onScreen[onScreen.size() - 2], "");
    EXPECT_EQ(onScreen.back(), "Call us");

    hidden->SetWordWrap(false);
    EXPECT_EQ(hidden->LineCount(), 3);
}

TEST_F(Layer, MemoLinesAddedFromCode) {
    TForm* form = makeForm();
    auto* memo = new TMemo(form, form);
    memo->SetBounds(48, 232, 265, 105);
    struct Case {
        const char* behaviour;
        std::string start;
        std::vector<std::string> added;
        std::string text;
        int lines;
    };
    const Case cases[] = {
        {"five empty lines", "", {"", "", "", "", ""}, "\n\n\n\n\n", 5},
        {"lines end with a break", "", {"Acme Glass", "555-1234"}, "Acme Glass\n555-1234\n", 2},
        {"after typed text without a break", "abc", {"d"}, "abc\nd", 2},
        {"after a final break", "abc\n", {"d"}, "abc\nd\n", 2},
        {"empty memo", "", {}, "", 0},
    };
    for (const Case& c : cases) {
        memo->Clear();
        memo->SetText(c.start);
        for (const auto& line : c.added) memo->AddLine(line);
        EXPECT_EQ(memo->Text(), c.text) << c.behaviour;
        EXPECT_EQ(memo->LineCount(), c.lines) << c.behaviour;
    }
    memo->Clear();
    for (const char* line : {"A", "", "B"}) memo->AddLine(line);
    EXPECT_EQ(memoLines(memo), (std::vector<std::string>{"A", "", "B"}));
}

TEST_F(Layer, MemoKeepsEnterAndEscapeAndTabLeavesIt) {
    TForm* form = makeForm();
    auto* memo = new TMemo(form, form);
    memo->SetBounds(5, 5, 200, 100);
    auto* edit = new TEdit(form, form);
    edit->SetBounds(5, 120, 80, 24);
    auto* cancel = new TButton(form, form);
    cancel->SetCancel(true);
    bool cancelled = false;
    cancel->OnClick = [&](TObject*) { cancelled = true; };
    showActive(form);
    memo->SetFocus();
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "ab");
    typeKey(Qt::Key_Return);
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "c");
    typeKey(Qt::Key_Escape);
    EXPECT_EQ(memo->Text(), "ab\nc");
    EXPECT_FALSE(cancelled);
    typeKey(Qt::Key_Tab);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(memo->Text(), "ab\nc");
}

TEST_F(Layer, TabFollowsTabOrderDepthFirstSkippingHiddenAndDisabled) {
    TForm* form = makeForm();
    auto* panel = named(new TPanel(form, form), "panel");
    panel->SetBounds(0, 0, 400, 300);
    auto* list = named(new TListBox(form, panel), "list");
    auto* check = named(new TCheckBox(form, panel), "check");
    auto* kedit = named(new TEdit(form, panel), "kedit");
    auto* redit = named(new TEdit(form, panel), "redit");
    auto* wedit = named(new TEdit(form, panel), "wedit");
    auto* hedit = named(new TEdit(form, panel), "hedit");
    auto* inner = named(new TPanel(form, panel), "inner");
    auto* radio = named(new TRadioButton(form, inner), "radio");
    auto* box = named(new TCheckBox(form, inner), "box");
    auto* button = named(new TButton(form, panel), "button");
    int y = 0;
    for (TControl* c : std::vector<TControl*>{list, check, hedit, wedit, redit, kedit, inner, button}) {
        c->SetBounds(5, y, 100, 20);
        y += 30;
    }
    radio->SetBounds(5, 5, 80, 17);
    box->SetBounds(5, 30, 80, 17);
    list->SetItems({"Door Only"});
    radio->SetChecked(true);
    // Created as kedit, redit, wedit, hedit; the tab order walks them as created.
    redit->Hide();
    kedit->SetEnabled(false);
    button->SetTabOrder(0);
    button->SetTabOrder(7);
    EXPECT_EQ(button->TabOrder(), 7);
    EXPECT_EQ(list->TabOrder(), 0);
    showActive(form);

    std::vector<std::string> order;
    list->SetFocus();
    for (int i = 0; i < 7; ++i) {
        order.push_back(toolkitName(QApplication::focusWidget()));
        typeKey(Qt::Key_Tab);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"list", "check", "wedit", "hedit", "radio", "box", "button"}));
    EXPECT_TRUE(list->Focused()) << "round to the first";

    // Moving a control in its container's order moves it in the chain of the shown form.
    hedit->SetTabOrder(0);
    EXPECT_EQ(hedit->TabOrder(), 0);
    button->SetFocus();
    typeKey(Qt::Key_Tab);
    EXPECT_TRUE(hedit->Focused());
    typeKey(Qt::Key_Tab);
    EXPECT_TRUE(list->Focused());
}

TEST_F(Layer, PagesInCreationOrder) {
    TForm* form = makeForm();
    auto* pages = new TPageControl(form, form);
    pages->SetBounds(0, 0, 300, 200);
    auto* first = new TTabSheet(form, pages, "Pricing");
    auto* second = new TTabSheet(form, pages, "Create a quote");
    auto* third = new TTabSheet(form, pages, "Support");
    EXPECT_EQ(pages->Pages(), (std::vector<TTabSheet*>{first, second, third}));
    EXPECT_EQ(pages->ActivePage(), first);
    pages->SetActivePage(third);
    EXPECT_EQ(pages->ActivePage(), third);
    auto* tabs = static_cast<QTabWidget*>(pages->Widget());
    EXPECT_EQ(tabs->tabText(1), "Create a quote");
    auto* edit = new TEdit(form, second);
    EXPECT_TRUE(second->Widget()->isAncestorOf(edit->Widget()));
    delete second;
    EXPECT_EQ(pages->Pages(), (std::vector<TTabSheet*>{first, third}));
    EXPECT_EQ(tabs->count(), 2);
}

// Three pages with an edit each, every page once visited so Qt remembers its edit, and a
// button on the form beside the pages.
class PageSwitch : public Layer {
protected:
    void SetUp() override {
        Layer::SetUp();
        form = makeForm(400, 300);
        pages = named(new TPageControl(form, form), "pages");
        pages->SetBounds(0, 0, 300, 200);
        for (const char* name : {"first", "second", "third"}) {
            auto* page = named(new TTabSheet(form, pages, name), name);
            auto* edit = named(new TEdit(form, page), std::string(name) + "Edit");
            edit->SetBounds(10, 10, 80, 24);
            sheets.push_back(page);
            edits.push_back(edit);
        }
        button = named(new TButton(form, form), "button");
        button->SetBounds(10, 250, 80, 25);
        showActive(form);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            pages->SetActivePage(sheets[i]);
            edits[i]->SetFocus();
        }
        for (TWinControl* c : std::vector<TWinControl*>{pages, sheets[0], sheets[1], sheets[2], edits[0],
                                                        edits[1], edits[2], button})
            logFocus(c);
    }

public:
    void clickTab(int index) {
        QTabBar* tabs = static_cast<QTabWidget*>(pages->Widget())->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    }

    TForm* form;
    TPageControl* pages;
    std::vector<TTabSheet*> sheets;
    std::vector<TEdit*> edits;
    TButton* button;
};

TEST_F(PageSwitch, FocusLeavingThePageStopsOnThePageControl) {
    struct Case {
        const char* behaviour;
        int page;        // shown at the start
        int focus;       // the edit of this page has the focus; -1 the button
        std::function<void(PageSwitch&)> act;
        int shown;       // page shown after
        Log expected;
        bool onPages;    // the page control has the focus after, else the start's control
    };
    const Case cases[] = {
        {"a click on another tab", 0, 0, [](PageSwitch& t) { t.clickTab(1); }, 1,
         {"exit:firstEdit", "exit:first"}, true},
        {"a click back to a page whose edit had the focus", 1, 1, [](PageSwitch& t) { t.clickTab(0); }, 0,
         {"exit:secondEdit", "exit:second"}, true},
        {"Ctrl+Tab", 0, 0, [](PageSwitch&) { typeKey(Qt::Key_Tab, Qt::ControlModifier); }, 1,
         {"exit:firstEdit", "exit:first"}, true},
        {"Ctrl+Tab on the last page goes round to the first", 2, 2,
         [](PageSwitch&) { typeKey(Qt::Key_Tab, Qt::ControlModifier); }, 0, {"exit:thirdEdit", "exit:third"},
         true},
        {"Ctrl+Shift+Tab", 1, 1,
         [](PageSwitch&) { typeKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, 0,
         {"exit:secondEdit", "exit:second"}, true},
        {"a change by code", 0, 0, [](PageSwitch& t) { t.pages->SetActivePage(t.sheets[2]); }, 2,
         {"exit:firstEdit", "exit:first"}, true},
        {"a click on a tab with the focus outside the pages", 0, -1, [](PageSwitch& t) { t.clickTab(2); }, 2,
         {}, false},
    };
    for (const Case& c : cases) {
        pages->SetActivePage(sheets[static_cast<std::size_t>(c.page)]);
        TWinControl* start = c.focus < 0 ? static_cast<TWinControl*>(button) : edits[static_cast<std::size_t>(c.focus)];
        start->SetFocus();
        ASSERT_TRUE(start->Focused()) << c.behaviour;
        log.clear();
        c.act(*this);
        EXPECT_EQ(pages->ActivePage(), sheets[static_cast<std::size_t>(c.shown)]) << c.behaviour;
        EXPECT_EQ(log, c.expected) << c.behaviour;
        EXPECT_TRUE((c.onPages ? static_cast<TWinControl*>(pages) : start)->Focused()) << c.behaviour;

        // Switching on from the page control moves no focus at all.
        if (!c.onPages) continue;
        log.clear();
        typeKey(Qt::Key_Tab, Qt::ControlModifier);
        clickTab(c.page);
        EXPECT_EQ(log, Log{}) << c.behaviour << ", then on";
        EXPECT_TRUE(pages->Focused()) << c.behaviour << ", then on";
    }
}

TEST_F(PageSwitch, TabFromThePageControlEntersTheShownPage) {
    pages->SetActivePage(sheets[0]);
    edits[0]->SetFocus();
    clickTab(1);
    log.clear();
    typeKey(Qt::Key_Tab);
    EXPECT_EQ(log, (Log{"enter:second", "enter:secondEdit"}));
    EXPECT_TRUE(edits[1]->Focused());
}

}  // namespace
