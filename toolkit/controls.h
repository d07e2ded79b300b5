#pragma once
// Controls: positions and sizes are pixels at 96 per inch (Qt's device-independent pixels),
// relative to the parent's client area. Texts are UTF-8.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/classes.h"

class QWidget;
class TWinControl;
class TForm;
class QImage;

// A control's font: Height is the character height in pixels.
struct TFont {
    std::string Name = "Arial";
    int Height = 13;
    TFontStyles Style = 0;
    TColor Color = clWindowText;
};

enum TCursor { crDefault, crHandPoint };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TControl : public TComponent {
public:
    ~TControl() override;

    QWidget* Widget() const;
    TWinControl* Parent() const { return parent_; }
    // The form this control lies on (itself for a form).
    TForm* ParentForm() const;

    void SetName(const std::string& name) override;  // also the Qt object name

    void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetAlign(TAlign align);

    bool Visible() const;  // its own Visible setting, not whether its parent is shown
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const;
    virtual void SetEnabled(bool enabled);

    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    virtual void SetFont(const TFont& font);

    // Hint text shown on hover (ShowHint).
    void SetHint(const std::string& hint);
    const std::string& Hint() const { return hint_; }
    // On by default; off keeps the hint for the program to read without a pop-up.
    void SetShowHint(bool show);
    void SetCursor(TCursor cursor);
    // Name read by screen readers; changes no behaviour.
    void SetAccessibleName(const std::string& name);

    // Raised by the layer; an exception escaping a handler is shown, never crosses Qt.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Runs a handler under the layer's protection (exceptions shown by the application).
    void Fire(const TNotifyEvent& event);

    // The control that owns a Qt widget, or null.
    static TControl* FromWidget(const QWidget* widget);

    // The layer's internals (toolkit/controls_p.h); windows have no use for them.
    struct Impl;
    Impl* impl() const { return impl_.get(); }

protected:
    TControl(TComponent* owner, TWinControl* parent, QWidget* widget);

private:
    std::unique_ptr<Impl> impl_;
    bool showHint_ = true;
    TWinControl* parent_;
    TColor color_ = clDefault;
    TFont font_;
    std::string hint_;
};

// A control that can take the focus and hold other controls.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    bool Focused() const;
    bool CanFocus() const;
    void SetFocus();
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool stop);
    // Position in the parent's tab order; by default the order of creation.
    int TabOrder() const;
    void SetTabOrder(int order);
    const std::vector<TControl*>& Controls() const { return children_; }

    // Focus moving: OnExit of the control losing it and of its containers up to the common
    // container, innermost first; then OnEnter from the outermost container gaining it down.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    TWinControl(TComponent* owner, TWinControl* parent, QWidget* widget);

private:
    friend class TControl;
    bool tabStop_ = true;
    std::vector<TControl*> children_;  // in tab order
};

class TLabel : public TControl {
public:
    TLabel(TComponent* owner, TWinControl* parent);
    // Labels size themselves to their text unless AutoSize is off.
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetAutoSize(bool autoSize);
    void SetTransparent(bool transparent);
    void SetWordWrap(bool wrap);
    void SetAlignment(TAlignment alignment);

private:
    void adjust();
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
};

class TEdit : public TWinControl {
public:
    TEdit(TComponent* owner, TWinControl* parent);
    std::string Text() const;
    void SetText(const std::string& text);
    // Limits typing only: text set by code may be longer. 0 is no limit.
    void SetMaxLength(int length);
    int MaxLength() const;
    TNotifyEvent OnChange;
};

class TMemo : public TWinControl {
public:
    TMemo(TComponent* owner, TWinControl* parent);
    std::string Text() const;
    void SetText(const std::string& text);
    void Clear();
    void AddLine(const std::string& line);
    // The lines as the memo displays them: long lines wrap at its width. Past the end: empty.
    int LineCount() const;
    std::string Line(int index) const;
    void SetWordWrap(bool wrap);
};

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

private:
    bool default_ = false;
    bool cancel_ = false;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkAll };
class TBitBtn : public TButton {
public:
    TBitBtn(TComponent* owner, TWinControl* parent);
    // bkCancel also makes it the cancel button; the kind gives a standard glyph.
    void SetKind(TBitBtnKind kind);
};

enum TBevelCut { bvNone, bvLowered, bvRaised };
class TPanel : public TWinControl {
public:
    TPanel(TComponent* owner, TWinControl* parent);
    void SetCaption(const std::string& caption);  // shown left-aligned, vertically centred
    std::string Caption() const;
    void SetBevelOuter(TBevelCut bevel);
    void SetSingleBorder(bool border);

private:
    TBevelCut bevel_ = bvRaised;
    bool border_ = false;
};

class TGroupBox : public TWinControl {
public:
    TGroupBox(TComponent* owner, TWinControl* parent);
    void SetCaption(const std::string& caption);
};

class TTabSheet;
class TPageControl : public TWinControl {
public:
    TPageControl(TComponent* owner, TWinControl* parent);
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    const std::vector<TTabSheet*>& Pages() const { return pages_; }

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> pages_;
};

class TTabSheet : public TWinControl {
public:
    TTabSheet(TComponent* owner, TPageControl* pageControl, const std::string& caption);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }

private:
    TPageControl* pageControl_;
};

class TShape : public TControl {
public:
    TShape(TComponent* owner, TWinControl* parent);
    // A rectangle, outlined with the pen and filled with the brush.
    TPen Pen;
    TBrush Brush;
    void Changed();  // repaint after Pen or Brush changed
};

// An image takes no focus. A double click raises OnClick, then OnDblClick.
class TImage : public TControl {
public:
    TImage(TComponent* owner, TWinControl* parent);
    ~TImage() override;
    // The picture's canvas; an image without a picture first gets a blank bitmap of its own size.
    TCanvas& Canvas();
    bool HasPicture() const;
    // Loads a picture (its kind by the file name's extension); EInvalidGraphic when it can't.
    void LoadFromFile(const std::string& path);
    void ClearPicture();
    const QImage* Picture() const;
    void SetStretch(bool stretch);
    void SetCenter(bool center);

private:
    struct Bitmap;
    std::unique_ptr<Bitmap> bitmap_;
};
