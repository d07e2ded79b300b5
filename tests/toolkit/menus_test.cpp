// The pop-up menu with its items, as the document window holds its "Printer Setup" menu.
#include "toolkit/menus.h"

#include "formfixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

class PopupMenu : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form = makeForm();
        menu = new TPopupMenu(form);
        setup = new TMenuItem(form);
        setup->SetCaption("Printer Setup");
        setup->OnClick = [this](TObject* sender) { log.push_back(sender == setup ? "click:setup" : "click:?"); };
        other = new TMenuItem(form);
        other->SetCaption("About");
        other->OnClick = [this](TObject*) { log.push_back("click:other"); };
        menu->Add(setup);
        menu->Add(other);
    }

    // The menu on the screen, or null.
    static QMenu* shownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    TForm* form = nullptr;
    TPopupMenu* menu = nullptr;
    TMenuItem* setup = nullptr;
    TMenuItem* other = nullptr;
};

TEST_F(PopupMenu, HoldsItsItemsInTheOrderAdded) {
    ASSERT_EQ(menu->Count(), 2);
    EXPECT_EQ(menu->Items(0), setup);
    EXPECT_EQ(menu->Items(1), other);
    EXPECT_EQ(menu->Items(0)->Caption(), "Printer Setup");
    EXPECT_EQ(menu->Items(-1), nullptr);
    EXPECT_EQ(menu->Items(2), nullptr);
}

TEST_F(PopupMenu, AnItemDestroyedFirstLeavesTheMenu) {
    delete other;
    ASSERT_EQ(menu->Count(), 1);
    EXPECT_EQ(menu->Items(0), setup);
    // And a menu destroyed before its items leaves them usable.
    delete menu;
    setup->Click();
    EXPECT_EQ(log, Log{"click:setup"});
}

TEST_F(PopupMenu, PopupShowsItAtThePointAndAChosenItemClicksOnce) {
    showActive(form);
    EXPECT_EQ(shownMenu(), nullptr) << "nothing shows the menu by itself";
    menu->Popup(100, 120);
    QMenu* shown = shownMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pos(), QPoint(100, 120));
    ASSERT_EQ(shown->actions().size(), 2);
    EXPECT_EQ(shown->actions()[0]->text(), "Printer Setup");

    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->actionGeometry(shown->actions()[0]).center());
    EXPECT_EQ(log, Log{"click:setup"});
    EXPECT_FALSE(shown->isVisible());

    menu->Popup(100, 120);
    ASSERT_NE(shownMenu(), nullptr);
    QTest::keyClick(shownMenu(), Qt::Key_Escape);
    EXPECT_EQ(log, Log{"click:setup"}) << "Escape closes the menu without a click";
    EXPECT_EQ(shownMenu(), nullptr);
}

TEST_F(PopupMenu, AnErrorInAnItemsClickIsShownAndTheProgramGoesOn) {
    setup->OnClick = [](TObject*) { throw EPrinter("No printer is available"); };
    showActive(form);
    menu->Popup(100, 120);
    QMenu* shown = shownMenu();
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->actionGeometry(shown->actions()[0]).center());
    EXPECT_EQ(errors, std::vector<std::string>{"No printer is available"});
    other->Click();
    EXPECT_EQ(log, Log{"click:other"});
}

}  // namespace
