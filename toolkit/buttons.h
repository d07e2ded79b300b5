#pragma once
// Check boxes, radio buttons, push buttons and bitmap buttons.

#include <string>
#include <vector>

#include "toolkit/control.h"

// Check boxes and radio buttons answer a click anywhere inside their bounds.
class TCheckBox : public TWinControl {
public:
    TCheckBox(TComponent* owner, TWinControl* parent);
    void SetCaption(const std::string& caption);
    bool Checked() const;
    void SetChecked(bool checked);
};

// OnClick only when it becomes checked; checking it unchecks the others of its container.
class TRadioButton : public TWinControl {
public:
    TRadioButton(TComponent* owner, TWinControl* parent);
    void SetCaption(const std::string& caption);
    bool Checked() const;
    void SetChecked(bool checked);
};

class TButton : public TWinControl {
public:
    TButton(TComponent* owner, TWinControl* parent);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // Enter clicks the form's default button while its page is shown and the focus is not on
    // another push button; Escape clicks the cancel button. A memo keeps both keys.
    void SetDefault(bool isDefault);
    bool Default() const { return default_; }
    void SetCancel(bool isCancel);
    bool Cancel() const { return cancel_; }
    // As a user's click: runs OnClick.
    void Click();

protected:
    // A button on a push-button widget of its own.
    TButton(TComponent* owner, TWinControl* parent, QWidget* button);

private:
    bool default_ = false;
    bool cancel_ = false;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkAll };
class TBitBtn : public TButton {
public:
    TBitBtn(TComponent* owner, TWinControl* parent);
    // bkCancel also makes it the cancel button; the kind gives a standard glyph, looked up
    // when the button is first painted.
    void SetKind(TBitBtnKind kind);
};
