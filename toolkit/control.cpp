#include "toolkit/control.h"

#include "toolkit/control_p.h"
#include "toolkit/qtcanvas.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace toolkit {
bool tearingDown = false;
}

namespace {

using toolkit::qs;

std::unordered_map<const QWidget*, TControl*>& registry() {
    static std::unordered_map<const QWidget*, TControl*> controls;
    return controls;
}

TShiftState shiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

bool buttonOf(Qt::MouseButton qt, TMouseButton& button) {
    switch (qt) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
    }
}

TControl* rootOf(const TControl* control) {
    auto* root = const_cast<TControl*>(control);
    while (root->Parent()) root = root->Parent();
    return root;
}

// The focus hook: one watcher of the application's focus changes for every form.
class Hooks : public QObject {
public:
    Hooks() : QObject(QCoreApplication::instance()) {
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { focusChanged(now); });
    }

    // A control is going: the form remembers its container as the focused one, as the
    // focus can only have been somewhere inside it.
    void forget(const TControl* control) {
        remembered.erase(control);
        for (auto& entry : remembered)
            if (entry.second == control) entry.second = control->Parent();
        dying.erase(control);
    }

    // The control each form had the focus on last; switching windows keeps it.
    std::unordered_map<const TControl*, TWinControl*> remembered;
    std::unordered_set<const TControl*> dying;

private:
    void focusChanged(QWidget* now) {
        // Null is the window losing activation: the form keeps its focused control.
        if (!now || toolkit::tearingDown) return;
        TWinControl* target = toolkit::winControlOf(now);
        if (!target) return;
        TControl* form = target->Root();
        if (!form->Widget()->isWindow() || dying.count(form)) return;
        TWinControl*& slot = remembered[form];
        TWinControl* previous = slot;
        if (previous == target) return;
        slot = target;
        const unsigned generation = ++generation_;

        std::vector<TWinControl*> losing;
        std::vector<TWinControl*> gaining;
        for (TWinControl* c = previous; c && c != form; c = c->Parent()) losing.push_back(c);
        for (TWinControl* c = target; c && c != form; c = c->Parent()) gaining.push_back(c);
        while (!losing.empty() && !gaining.empty() && losing.back() == gaining.back()) {
            losing.pop_back();
            gaining.pop_back();
        }
        // A handler that moves the focus again ends this round; the new move has its own.
        for (TWinControl* c : losing) {
            c->Fire(c->OnExit);
            if (generation != generation_) return;
        }
        for (auto it = gaining.rbegin(); it != gaining.rend(); ++it) {
            (*it)->Fire((*it)->OnEnter);
            if (generation != generation_) return;
        }
    }

    unsigned generation_ = 0;
};

QPointer<Hooks>& hooksPointer() {
    static QPointer<Hooks> hooks;
    return hooks;
}

Hooks* hooks() {
    QPointer<Hooks>& pointer = hooksPointer();
    if (!pointer && QCoreApplication::instance()) pointer = new Hooks;
    return pointer;
}

}  // namespace

QFont qtFont(const TFont& font) {
    QFont result(qs(font.Name));
    if (font.Height > 0) result.setPixelSize(font.Height);
    result.setBold(font.Style & fsBold);
    result.setItalic(font.Style & fsItalic);
    result.setUnderline(font.Style & fsUnderline);
    result.setStrikeOut(font.Style & fsStrikeOut);
    return result;
}

namespace toolkit {

void installHooks() { hooks(); }

TWinControl* winControlOf(const QWidget* widget) {
    const auto& controls = registry();
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto it = controls.find(w);
        if (it == controls.end()) continue;
        if (auto* win = dynamic_cast<TWinControl*>(it->second)) return win;
    }
    return nullptr;
}

namespace {
void collectTabChain(const TWinControl* container, std::vector<QWidget*>& chain) {
    for (TControl* control : container->Controls()) {
        auto* win = dynamic_cast<TWinControl*>(control);
        if (!win || !win->Widget()) continue;
        QWidget* widget = win->Widget();
        if (widget->focusPolicy() != Qt::NoFocus || widget->focusProxy()) chain.push_back(widget);
        collectTabChain(win, chain);
    }
}
}  // namespace

void updateTabChain(TWinControl* window) {
    std::vector<QWidget*> chain;
    collectTabChain(window, chain);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void realign(TWinControl* container) {
    QWidget* widget = container->Widget();
    if (!widget) return;
    QRect area = widget->contentsRect();
    const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign align : order) {
        for (TControl* child : container->Controls()) {
            if (child->impl()->align != align || !child->Visible()) continue;
            if (child->impl()->settle) child->impl()->settle();
            QWidget* w = child->Widget();
            switch (align) {
            case alTop:
                w->setGeometry(area.left(), area.top(), area.width(), w->height());
                area.setTop(area.top() + w->height());
                break;
            case alBottom:
                w->setGeometry(area.left(), area.bottom() + 1 - w->height(), area.width(), w->height());
                area.setBottom(area.bottom() - w->height());
                break;
            case alLeft:
                w->setGeometry(area.left(), area.top(), w->width(), area.height());
                area.setLeft(area.left() + w->width());
                break;
            case alRight:
                w->setGeometry(area.right() + 1 - w->width(), area.top(), w->width(), area.height());
                area.setRight(area.right() - w->width());
                break;
            case alClient:
                w->setGeometry(area);
                break;
            case alNone:
                break;
            }
        }
    }
}

void formDying(const TControl* form) {
    if (Hooks* h = hooks()) h->dying.insert(form);
}

bool isDying(const TControl* form) {
    Hooks* h = hooksPointer();
    return h && h->dying.count(form);
}

}  // namespace toolkit

TControl::Impl::Impl(TControl* owner, QWidget* w) : control(owner), widget(w) {
    mouseClicks = w->focusPolicy() == Qt::NoFocus;
    w->installEventFilter(this);
    w->setMouseTracking(true);
    mouseTargets.emplace_back(w);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) watchMouse(area->viewport());
}

TControl::Impl::~Impl() = default;

void TControl::Impl::watchMouse(QWidget* target) {
    if (!target) return;
    for (const auto& existing : mouseTargets)
        if (existing == target) return;
    target->installEventFilter(this);
    target->setMouseTracking(true);
    mouseTargets.emplace_back(target);
}

bool TControl::Impl::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (event == redispatching_ || !watched->isWidgetType()) return false;
        return mouseEvent(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    case QEvent::Resize:
        if (watched == widget)
            if (auto* container = dynamic_cast<TWinControl*>(control)) toolkit::realign(container);
        return false;
    case QEvent::FontChange:
        if (watched == widget && adjustSize) adjustSize();
        return false;
    case QEvent::Show:
        if (watched == widget && settle) settle();
        return false;
    default:
        return false;
    }
}

bool TControl::Impl::mouseEvent(QWidget* target, QMouseEvent* event) {
    if (!widget || !widget->isEnabled() || toolkit::tearingDown) return false;
    const QPoint local = event->position().toPoint();
    // An event passed up from a child control is that child's.
    if (QWidget* child = target->childAt(local))
        if (TControl::FromWidget(child) != control) return false;
    const QPoint at = target == widget ? local : target->mapTo(widget, local);
    TControl* const c = control;

    if (event->type() == QEvent::MouseMove) {
        if (c->OnMouseMove) {
            TMouseMoveEvent handler = c->OnMouseMove;
            const TShiftState shift = shiftOf(event->modifiers(), event->buttons());
            RunProtected([&] { handler(c, shift, at.x(), at.y()); });
        }
        return false;
    }

    // The widget acts first (focus, selection, a button's own click); the mouse events
    // follow, as they do after a native control's handling.
    QPointer<Impl> alive(this);
    const QEvent* outer = redispatching_;
    redispatching_ = event;
    QApplication::instance()->notify(target, event);
    if (!alive) return true;
    redispatching_ = outer;
    event->accept();

    TMouseButton button;
    if (!buttonOf(event->button(), button)) return true;
    TShiftState shift = shiftOf(event->modifiers(), event->buttons());
    const bool left = event->button() == Qt::LeftButton;
    auto fireMouse = [&](const TMouseEvent& mouse) {
        if (!mouse || toolkit::tearingDown) return;
        TMouseEvent handler = mouse;
        RunProtected([&] { handler(c, button, shift, at.x(), at.y()); });
    };

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (left) pressed = mouseClicks;
        fireMouse(c->OnMouseDown);
        break;
    case QEvent::MouseButtonDblClick:
        // The release that follows a double click is no click.
        if (left) {
            pressed = false;
            c->Fire(c->OnDblClick);
            if (!alive) return true;
        }
        shift |= ssDouble;
        fireMouse(c->OnMouseDown);
        break;
    case QEvent::MouseButtonRelease: {
        const bool click = left && pressed && widget && widget->rect().contains(at);
        if (left) pressed = false;
        if (click) {
            c->Fire(c->OnClick);
            if (!alive) return true;
        }
        fireMouse(c->OnMouseUp);
        break;
    }
    default:
        break;
    }
    return true;
}

TControl::TControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TComponent(owner), impl_(std::make_unique<Impl>(this, widget)), parent_(parent) {
    toolkit::installHooks();
    registry()[widget] = this;
    if (parent) {
        QWidget* client = parent->Widget();
        if (widget->parentWidget() != client) widget->setParent(client);
        parent->children_.push_back(this);
        font_ = parent->font_;
        widget->setVisible(true);
    }
}

TControl::~TControl() {
    if (Hooks* h = hooksPointer()) h->forget(this);
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    QPointer<QWidget> widget = impl_->widget;
    registry().erase(widget.data());
    // The connections and filters of the layer go with the Impl, before the widget goes.
    impl_.reset();
    delete widget.data();
}

QWidget* TControl::Widget() const { return impl_ ? impl_->widget.data() : nullptr; }

TControl* TControl::Root() const { return rootOf(this); }

bool TControl::IsShown() const { return Widget()->isVisible(); }

void TControl::SetName(const std::string& name) {
    TComponent::SetName(name);
    Widget()->setObjectName(qs(name));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Widget()->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    if (impl_->adjustSize) impl_->adjustSize();
}

const QWidget* TControl::settled() const {
    if (impl_->settle) impl_->settle();
    return Widget();
}

int TControl::Left() const { return settled()->x(); }
int TControl::Top() const { return settled()->y(); }
int TControl::Width() const { return settled()->width(); }
int TControl::Height() const { return settled()->height(); }
void TControl::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void TControl::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void TControl::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void TControl::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

void TControl::SetAlign(TAlign align) {
    impl_->align = align;
    if (parent_) toolkit::realign(parent_);
}

bool TControl::Visible() const {
    QWidget* widget = Widget();
    return parent_ ? !widget->isHidden() : widget->isVisible();
}

void TControl::SetVisible(bool visible) {
    Widget()->setVisible(visible);
    if (parent_ && impl_->align != alNone) toolkit::realign(parent_);
}

bool TControl::Enabled() const { return Widget()->isEnabled(); }
void TControl::SetEnabled(bool enabled) { Widget()->setEnabled(enabled); }

void TControl::SetColor(TColor color) {
    color_ = color;
    QWidget* widget = Widget();
    // Text fields paint their background in Base, everything else in Window; a container's
    // colour must not reach the fields on it.
    const bool field = qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractScrollArea*>(widget) ||
                       qobject_cast<QComboBox*>(widget);
    const QPalette::ColorRole role = field ? QPalette::Base : QPalette::Window;
    QPalette palette = widget->palette();
    if (color == clDefault) {
        const QWidget* parent = widget->parentWidget();
        palette.setColor(role, (parent ? parent->palette() : QApplication::palette()).color(role));
        widget->setPalette(palette);
        if (!widget->isWindow() && !field) widget->setAutoFillBackground(false);
        return;
    }
    palette.setColor(role, qtColor(color));
    widget->setPalette(palette);
    if (!field) widget->setAutoFillBackground(!impl_->transparent);
}

namespace {
void inheritFont(TWinControl* container, const TFont& font) {
    for (TControl* child : container->Controls()) {
        if (!child->impl()->parentFont) continue;
        child->SetFont(font);
        child->impl()->parentFont = true;
    }
}
}  // namespace

// A control on a form not shown yet gets its Qt font when the form is shown: giving a widget
// its font makes Qt resolve the font and lay out the widget's text again, which a window not
// opened yet need not wait for at start-up. A form's own font is set at once; it comes before
// its controls.
void TControl::SetFont(const TFont& font) {
    font_ = font;
    impl_->parentFont = false;
    QWidget* widget = Widget();
    if (parent_ && !Root()->IsShown())
        impl_->fontPending = true;
    else
        applyFont();
    QPalette palette = widget->palette();
    const QColor text = qtColor(font.Color == clDefault ? clWindowText : font.Color);
    // The disabled group keeps the style's greyed text, so a disabled control looks disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
    widget->setPalette(palette);
    if (auto* container = dynamic_cast<TWinControl*>(this)) inheritFont(container, font);
    if (impl_->adjustSize) impl_->adjustSize();
}

void TControl::applyFont() {
    impl_->fontPending = false;
    Widget()->setFont(qtFont(font_));
}

void TControl::settleFonts() {
    if (impl_->fontPending) applyFont();
    if (auto* container = dynamic_cast<TWinControl*>(this))
        for (TControl* child : container->Controls()) child->settleFonts();
}

void TControl::settleOwnFont() const {
    if (parent_) parent_->settleOwnFont();
    if (impl_->fontPending) const_cast<TControl*>(this)->applyFont();
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    Widget()->setToolTip(showHint_ ? qs(hint) : QString());
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    Widget()->setToolTip(showHint_ ? qs(hint_) : QString());
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == crHandPoint)
        Widget()->setCursor(Qt::PointingHandCursor);
    else
        Widget()->unsetCursor();
}

void TControl::SetAccessibleName(const std::string& name) { Widget()->setAccessibleName(qs(name)); }

void TControl::Fire(const TNotifyEvent& event) {
    if (!event || toolkit::tearingDown || toolkit::isDying(rootOf(this))) return;
    // A copy: the handler may assign the event it runs from.
    TNotifyEvent handler = event;
    RunProtected([&] { handler(this); });
}

TControl* TControl::FromWidget(const QWidget* widget) {
    const auto& controls = registry();
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto it = controls.find(w);
        if (it != controls.end()) return it->second;
    }
    return nullptr;
}

TWinControl::TWinControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TControl(owner, parent, widget) {}

TWinControl::~TWinControl() {
    DestroyComponents();
    while (!children_.empty()) delete children_.back();
}

bool TWinControl::Focused() const { return toolkit::winControlOf(QApplication::focusWidget()) == this; }

bool TWinControl::CanFocus() const {
    QWidget* widget = Widget();
    if (!widget->isEnabled() || widget->focusPolicy() == Qt::NoFocus) return false;
    if (widget->isVisible()) return true;
    // While its OnShow runs a form counts as shown, as its controls do.
    const TControl* root = Root();
    return root->IsShown() && widget->isVisibleTo(root->Widget());
}

void TWinControl::SetFocus() {
    if (QWidget* widget = Widget()) widget->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetTabStop(bool stop) {
    tabStop_ = stop;
    QWidget* widget = Widget();
    const Qt::FocusPolicy policy = widget->focusPolicy();
    if (policy == Qt::NoFocus) return;
    widget->setFocusPolicy(stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                : Qt::FocusPolicy(policy & ~Qt::TabFocus));
}

namespace {
std::vector<TWinControl*> winSiblings(const std::vector<TControl*>& controls) {
    std::vector<TWinControl*> result;
    for (TControl* c : controls)
        if (auto* win = dynamic_cast<TWinControl*>(c)) result.push_back(win);
    return result;
}
}  // namespace

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto siblings = winSiblings(Parent()->children_);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : int(it - siblings.begin());
}

void TWinControl::SetTabOrder(int order) {
    TWinControl* parent = Parent();
    if (!parent) return;
    std::vector<TControl*>& list = parent->children_;
    std::vector<TWinControl*> siblings = winSiblings(list);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    const int last = int(siblings.size());
    const int at = order < 0 || order > last ? last : order;
    siblings.insert(siblings.begin() + at, this);
    // Other controls keep their places; the win controls fill their slots in the new order.
    std::size_t next = 0;
    for (TControl*& slot : list)
        if (dynamic_cast<TWinControl*>(slot)) slot = siblings[next++];
    auto* window = static_cast<TWinControl*>(Root());
    if (window->IsShown()) toolkit::updateTabChain(window);
}
