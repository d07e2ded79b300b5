// Labels, edits and memos under the mouse, as the document window uses them.
#include "toolkit/text.h"

#include "formfixture.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace {

QWidget* mouseTarget(TControl* control) {
    auto* area = qobject_cast<QAbstractScrollArea*>(control->Widget());
    return area ? area->viewport() : control->Widget();
}

// A field in a panel beside a page control whose sheet holds an edit and a memo: a click goes
// from one container chain into another.
class EditClicks : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form = makeForm(700, 400);
        panel = named(new TPanel(form, form), "panel");
        panel->SetBounds(10, 10, 300, 300);
        field = named(new TEdit(form, panel), "field");
        field->SetBounds(10, 10, 120, 24);
        pages = named(new TPageControl(form, form), "pages");
        pages->SetBounds(320, 10, 370, 350);
        sheet = named(new TTabSheet(form, pages, "Company Information"), "sheet");
        edit = named(new TEdit(form, sheet), "edit");
        edit->SetBounds(40, 168, 289, 24);
        memo = named(new TMemo(form, sheet), "memo");
        memo->SetBounds(48, 232, 265, 105);
        for (TWinControl* c : std::vector<TWinControl*>{panel, field, pages, sheet, edit, memo}) logFocus(c);
        logClicks(edit);
        logClicks(memo);
        showActive(form);
    }

    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TEdit* field = nullptr;
    TPageControl* pages = nullptr;
    TTabSheet* sheet = nullptr;
    TEdit* edit = nullptr;
    TMemo* memo = nullptr;
};

TEST_F(EditClicks, AClickMovesTheFocusFirstThenClicks) {
    const struct {
        const char* name;
        TWinControl* control;
    } cases[] = {{"edit", edit}, {"memo", memo}};
    for (const auto& c : cases) {
        const std::string n = c.name;
        field->SetFocus();
        log.clear();
        QTest::mouseClick(mouseTarget(c.control), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_EQ(log, (Log{"exit:field", "exit:panel", "enter:pages", "enter:sheet", "enter:" + n,
                            "click:" + n, "mouseup:" + n}))
            << n;
        EXPECT_TRUE(c.control->Focused()) << n;

        log.clear();
        QTest::mouseClick(mouseTarget(c.control), Qt::LeftButton, Qt::NoModifier, QPoint(12, 10));
        EXPECT_EQ(log, (Log{"click:" + n, "mouseup:" + n})) << n << " clicked while it has the focus";
    }
}

TEST_F(EditClicks, FocusByCodeOtherButtonsAndReleasesOutsideAreNoClicks) {
    field->SetFocus();
    log.clear();
    edit->SetFocus();
    QTest::mouseClick(edit->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    // A drag that selects text and ends outside the edit.
    QTest::mousePress(edit->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    QTest::mouseRelease(edit->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 10));
    EXPECT_EQ(log, (Log{"exit:field", "exit:panel", "enter:pages", "enter:sheet", "enter:edit", "mouseup:edit",
                        "mouseup:edit"}));
}

TEST_F(EditClicks, DoubleClickRaisesClickThenDoubleClick) {
    edit->SetText("C:/logos/acme.png");
    log.clear();
    QTest::mouseClick(edit->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseDClick(edit->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Log clicks;
    for (const std::string& entry : log)
        if (entry.rfind("click:", 0) == 0 || entry.rfind("dblclick:", 0) == 0) clicks.push_back(entry);
    EXPECT_EQ(clicks, (Log{"click:edit", "dblclick:edit"}));
}

TEST_F(EditClicks, AClickHandlerMayRunAModalDialog) {
    // The logo pick runs the picture dialog from the click; afterwards the edit takes typing.
    edit->OnClick = [this](TObject*) {
        log.push_back("click:edit");
        QDialog dialog(form->Widget());
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
        dialog.exec();
        edit->SetText("logo.png");
    };
    field->SetFocus();
    log.clear();
    QTest::mouseClick(edit->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(log, (Log{"exit:field", "exit:panel", "enter:pages", "enter:sheet", "enter:edit", "click:edit",
                        "mouseup:edit"}));
    // The window manager gives the window back its activation once the dialog is gone.
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    EXPECT_TRUE(edit->Focused());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_X);
    EXPECT_EQ(edit->Text(), "logo.pngx");
}

TEST_F(FormFixture, HandCursorOverLabelsAndEdits) {
    TForm* form = makeForm();
    auto* label = new TLabel(form, form);
    label->SetCaption("Hide Hints");
    auto* edit = new TEdit(form, form);
    const struct {
        const char* name;
        TControl* control;
    } cases[] = {{"label", label}, {"edit", edit}};
    for (const auto& c : cases) {
        c.control->SetCursor(crHandPoint);
        EXPECT_EQ(c.control->Widget()->cursor().shape(), Qt::PointingHandCursor) << c.name;
    }
    label->SetCursor(crDefault);
    EXPECT_EQ(label->Widget()->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
