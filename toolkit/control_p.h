#pragma once
// Internals shared by the layer's sources (not for the windows).
//
// Every control's widget is watched by its TControl::Impl: mouse events (OnMouseDown,
// OnMouseUp, OnMouseMove, and OnClick/OnDblClick for controls without clicks of their own)
// and the alignment of child controls. A control built on a QAbstractScrollArea is watched on
// its viewport as well; a control with other mouse-receiving child widgets adds them with
// impl()->watchMouse(widget).

#include "toolkit/control.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QMouseEvent;

// The Qt font of a control font; Height is the pixel size.
QFont qtFont(const TFont& font);

struct TControl::Impl : public QObject {
    Impl(TControl* control, QWidget* widget);
    ~Impl() override;

    // Raises the control's mouse events for events that reach this widget.
    void watchMouse(QWidget* target);

    bool eventFilter(QObject* watched, QEvent* event) override;

    TControl* control;
    QPointer<QWidget> widget;
    std::vector<QPointer<QWidget>> mouseTargets;
    // OnClick on release inside after a press, OnDblClick on a double click. On by default
    // for widgets that take no focus (labels, images, shapes, panels), and turned on by edits
    // and memos; controls with widgets of their own clicks (buttons, boxes, lists) raise
    // OnClick themselves.
    bool mouseClicks = false;
    bool pressed = false;
    TAlign align = alNone;
    bool transparent = false;  // a colour set paints no background
    bool parentFont = true;
    bool fontPending = false;  // the font is set, the widget gets it when the form is shown
    // Runs after a change of bounds or text (labels that size themselves).
    std::function<void()> adjustSize;
    // Finishes work put off while the control is not shown (a label's size): runs when it is
    // shown and before its bounds are read.
    std::function<void()> settle;

private:
    bool mouseEvent(QWidget* target, QMouseEvent* event);
    const QEvent* redispatching_ = nullptr;
};

namespace toolkit {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline std::string ss(const QString& text) { return text.toStdString(); }
inline QWidget* qtParent(TWinControl* parent) { return parent ? parent->Widget() : nullptr; }

// The focus hook; made with the first control.
void installHooks();

// The control of the widget, or of the nearest of its ancestors within its window that has one.
TWinControl* winControlOf(const QWidget* widget);

// Rebuilds the Qt tab chain of a window from the controls' TabOrder, depth first.
void updateTabChain(TWinControl* window);

// Realigns the children of a container whose align is not alNone.
void realign(TWinControl* container);

// While a form is being destroyed its controls raise no events.
void formDying(const TControl* form);
bool isDying(const TControl* form);

// While the application object destroys its forms, no handler runs.
extern bool tearingDown;

}  // namespace toolkit
