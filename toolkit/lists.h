#pragma once
// List boxes, the check-list box and the drop-down list.

#include <string>
#include <vector>

#include "toolkit/control.h"

class TCustomListBox : public TWinControl {
public:
    const std::vector<std::string>& Items() const;
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& item);
    void ClearItems();
    int ItemCount() const;
    // -1 for none. Setting it from code raises no event.
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetItemHeight(int height);

protected:
    TCustomListBox(TComponent* owner, TWinControl* parent, QWidget* widget);

private:
    int quiet_ = 0;  // changes made by code raise no event
    std::vector<std::string> items_;
};

// OnClick for every selection by mouse or keyboard; after a mouse click OnMouseUp follows.
class TListBox : public TCustomListBox {
public:
    TListBox(TComponent* owner, TWinControl* parent);
};

class TCheckListBox : public TCustomListBox {
public:
    TCheckListBox(TComponent* owner, TWinControl* parent);
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    // No repaint between BeginUpdate and EndUpdate.
    void BeginUpdate();
    void EndUpdate();

private:
    int updating_ = 0;
};

// A drop-down list without typing.
class TComboBox : public TWinControl {
public:
    TComboBox(TComponent* owner, TWinControl* parent);
    void SetItems(const std::vector<std::string>& items);
    int ItemIndex() const;
    void SetItemIndex(int index);  // raises no event
    std::string Text() const;      // the selected item's text
    TNotifyEvent OnChange;         // the user changed the selection

private:
    int quiet_ = 0;
};

// OnClick on every change of the state, by the user or by code.
