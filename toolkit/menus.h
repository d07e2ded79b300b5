#pragma once
// Pop-up menus and their items.

#include <memory>
#include <string>

#include "toolkit/classes.h"

class QAction;
class QMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // As the user choosing the item: runs OnClick.
    void Click();
    TNotifyEvent OnClick;

private:
    friend class TPopupMenu;
    std::unique_ptr<QAction> action_;
};

// A menu that shows where it is asked to; no control opens it by itself. An item destroyed
// before its menu leaves the menu.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    void Add(TMenuItem* item);
    int Count() const;
    TMenuItem* Items(int index) const;  // null outside 0 to Count() - 1
    // Shows the menu at a point of the screen and returns at once; a chosen item runs OnClick.
    void Popup(int x, int y);

private:
    std::unique_ptr<QMenu> menu_;
};
