#pragma once
// The base of every control: bounds, visibility, colour, font, mouse events, focus and tab order.
// Positions and sizes are pixels at 96 per inch (Qt's device-independent pixels), relative to the
// parent's client area. Texts are UTF-8.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/classes.h"

class QWidget;
class TWinControl;
class TForm;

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
    // The form this control lies on (itself for a form); defined with the forms.
    TForm* ParentForm() const;
    // The outermost container, the form for a control on one.
    TControl* Root() const;
    // Shown on the screen; a form counts as shown already while its OnShow runs.
    virtual bool IsShown() const;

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

    // The layer's internals (toolkit/control_p.h); windows have no use for them.
    struct Impl;
    Impl* impl() const { return impl_.get(); }

protected:
    TControl(TComponent* owner, TWinControl* parent, QWidget* widget);

    // Gives this control and the controls on it the Qt fonts put off while their form was not
    // shown; the form does it when it is shown.
    void settleFonts();
    // Gives this control, and the containers it lies on, the Qt fonts put off so far: for
    // what reads the widget's font before the form is shown.
    void settleOwnFont() const;

private:
    // The widget, once the work put off while the control is not shown is done.
    const QWidget* settled() const;
    void applyFont();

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
