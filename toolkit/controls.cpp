#include "toolkit/controls.h"

#include "toolkit/controls_p.h"
#include "toolkit/forms.h"
#include "toolkit/qtcanvas.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace toolkit {
bool tearingDown = false;
}

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string ss(const QString& text) { return text.toStdString(); }
QWidget* qtParent(TWinControl* parent) { return parent ? parent->Widget() : nullptr; }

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

// The focus hook and the keys a form handles for its default and cancel buttons.
class Hooks : public QObject {
public:
    Hooks() : QObject(QCoreApplication::instance()) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { focusChanged(now); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        return formKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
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
        TForm* form = target->ParentForm();
        if (!form || dying.count(form)) return;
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

    static bool usable(TButton* button) {
        QWidget* widget = button->Widget();
        return widget && widget->isVisible() && widget->isEnabled();
    }

    bool formKey(QWidget* receiver, QKeyEvent* event) {
        const int key = event->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // Only the first delivery, to the focus widget; not again as it travels to the parents.
        QWidget* focus = QApplication::focusWidget();
        if (focus ? receiver != focus : !receiver->isWindow()) return false;
        TControl* control = TControl::FromWidget(receiver);
        if (!control || toolkit::tearingDown) return false;
        TForm* form = control->ParentForm();
        if (!form || dying.count(form)) return false;
        if (dynamic_cast<TMemo*>(control)) return false;

        if (key == Qt::Key_Escape) {
            TButton* cancel = form->CancelButton();
            if (!cancel || !usable(cancel)) return false;
            cancel->Click();
            return true;
        }
        // Enter on a push button clicks that button; anywhere else the default button.
        if (auto* focused = dynamic_cast<TButton*>(control)) {
            focused->Click();
            return true;
        }
        TButton* button = form->DefaultButton();
        if (!button || !usable(button)) return false;
        button->Click();
        return true;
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

void updateTabChain(TForm* form) {
    std::vector<QWidget*> chain;
    collectTabChain(form, chain);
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

TForm* TControl::ParentForm() const { return dynamic_cast<TForm*>(rootOf(this)); }

void TControl::SetName(const std::string& name) {
    TComponent::SetName(name);
    Widget()->setObjectName(qs(name));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Widget()->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    if (impl_->adjustSize) impl_->adjustSize();
}

int TControl::Left() const { return Widget()->x(); }
int TControl::Top() const { return Widget()->y(); }
int TControl::Width() const { return Widget()->width(); }
int TControl::Height() const { return Widget()->height(); }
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

void TControl::SetFont(const TFont& font) {
    font_ = font;
    impl_->parentFont = false;
    QWidget* widget = Widget();
    widget->setFont(qtFont(font));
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
    TForm* form = ParentForm();
    return form && form->IsShown() && widget->isVisibleTo(form->Widget());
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
    TForm* form = ParentForm();
    if (form && form->IsShown()) toolkit::updateTabChain(form);
}

TLabel::TLabel(TComponent* owner, TWinControl* parent) : TControl(owner, parent, new QLabel(qtParent(parent))) {
    auto* label = static_cast<QLabel*>(Widget());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    impl()->mouseClicks = true;
    impl()->adjustSize = [this] { adjust(); };
    adjust();
}

void TLabel::adjust() {
    if (!autoSize_) return;
    auto* label = static_cast<QLabel*>(Widget());
    const QFontMetrics metrics(label->font());
    QSize size;
    if (label->wordWrap()) {
        const QRect room(0, 0, std::max(label->width(), 1), 100000);
        size = QSize(label->width(), metrics.boundingRect(room, Qt::TextWordWrap, label->text()).height());
    } else {
        // The advance of the widest line, as the native label measures its text.
        const QStringList lines = label->text().split('\n');
        int width = 0;
        for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
        size = QSize(width, metrics.height() * int(lines.size()));
    }
    const int right = label->x() + label->width();
    label->resize(size);
    if (alignment_ == taRightJustify && !label->wordWrap()) label->move(right - size.width(), label->y());
}

void TLabel::SetCaption(const std::string& caption) {
    static_cast<QLabel*>(Widget())->setText(qs(caption));
    adjust();
}

std::string TLabel::Caption() const { return ss(static_cast<QLabel*>(Widget())->text()); }

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    adjust();
}

void TLabel::SetTransparent(bool transparent) {
    impl()->transparent = transparent;
    Widget()->setAutoFillBackground(!transparent && Color() != clDefault);
}

void TLabel::SetWordWrap(bool wrap) {
    static_cast<QLabel*>(Widget())->setWordWrap(wrap);
    adjust();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Qt::Alignment horizontal = alignment == taRightJustify ? Qt::AlignRight
                               : alignment == taCenter     ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    static_cast<QLabel*>(Widget())->setAlignment(horizontal | Qt::AlignTop);
    adjust();
}

namespace {

// The length limit applies to what the user adds, never to text set by code.
class LineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int limit = 0;
    QString shown;  // the text before the user's latest edit

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (limit > 0) {
            QString typed;
            if (event->matches(QKeySequence::Paste))
                typed = QGuiApplication::clipboard()->text();
            else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
                typed = event->text();
            if (!typed.isEmpty()) {
                const int room = limit - int(text().size() - selectedText().size());
                if (int(typed.size()) > room) {
                    event->accept();
                    if (room > 0) insert(fitted(typed, room));
                    return;
                }
            }
        }
        QLineEdit::keyPressEvent(event);
    }

public:
    static QString fitted(const QString& text, int room) {
        QString part = text.left(room);
        if (!part.isEmpty() && part.back().isHighSurrogate()) part.chop(1);
        return part;
    }
};

}  // namespace

TEdit::TEdit(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent, new LineEdit(qtParent(parent))) {
    auto* edit = static_cast<LineEdit*>(Widget());
    QObject::connect(edit, &QLineEdit::textChanged, impl(), [this] { Fire(OnChange); });
    // Drops and the context menu's paste bypass the key handler: cut what they add.
    QObject::connect(edit, &QLineEdit::textEdited, impl(), [edit](const QString& now) {
        if (edit->limit <= 0 || int(now.size()) <= edit->limit || now.size() <= edit->shown.size()) {
            edit->shown = now;
            return;
        }
        const QString before = edit->shown;
        qsizetype prefix = 0;
        while (prefix < before.size() && prefix < now.size() && before[prefix] == now[prefix]) ++prefix;
        qsizetype suffix = 0;
        while (suffix < before.size() - prefix && suffix < now.size() - prefix &&
               before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
            ++suffix;
        const qsizetype removed = before.size() - prefix - suffix;
        const int room = std::max(0, edit->limit - int(before.size() - removed));
        const QString added = LineEdit::fitted(now.mid(prefix, now.size() - prefix - suffix), room);
        const QString result = now.left(prefix) + added + now.right(suffix);
        edit->shown = result;
        edit->setText(result);
        edit->setCursorPosition(int(prefix + added.size()));
    });
    QObject::connect(edit, &QLineEdit::textChanged, impl(), [edit](const QString& now) { edit->shown = now; });
}

std::string TEdit::Text() const { return ss(static_cast<QLineEdit*>(Widget())->text()); }
void TEdit::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(qs(text)); }
void TEdit::SetMaxLength(int length) { static_cast<LineEdit*>(Widget())->limit = std::max(length, 0); }
int TEdit::MaxLength() const { return static_cast<LineEdit*>(Widget())->limit; }

TMemo::TMemo(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QPlainTextEdit(qtParent(parent))) {
    auto* memo = static_cast<QPlainTextEdit*>(Widget());
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::string TMemo::Text() const { return ss(static_cast<QPlainTextEdit*>(Widget())->toPlainText()); }
void TMemo::SetText(const std::string& text) { static_cast<QPlainTextEdit*>(Widget())->setPlainText(qs(text)); }
void TMemo::Clear() { static_cast<QPlainTextEdit*>(Widget())->clear(); }

void TMemo::AddLine(const std::string& line) {
    auto* memo = static_cast<QPlainTextEdit*>(Widget());
    const QString text = memo->toPlainText();
    // A new line goes after the line break that ends the text, or gets one of its own before it.
    const QString added = text.isEmpty() || text.endsWith('\n') ? qs(line) + '\n' : '\n' + qs(line);
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
}

namespace {

std::vector<QString> displayedLines(QPlainTextEdit* memo) {
    memo->ensurePolished();
    const bool wrap = memo->lineWrapMode() != QPlainTextEdit::NoWrap;
    // The width the memo lays its text out at, whether or not it has been shown yet.
    const qreal margin = memo->document()->documentMargin();
    int viewport = memo->contentsRect().width();
    if (memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        viewport -= memo->verticalScrollBar()->sizeHint().width();
    const qreal width = std::max<qreal>(viewport - 2 * margin, 1);

    QTextOption option = memo->document()->defaultTextOption();
    option.setWrapMode(wrap ? memo->wordWrapMode() : QTextOption::NoWrap);
    const QFont font = memo->document()->defaultFont();

    std::vector<QString> lines;
    const QStringList paragraphs = memo->toPlainText().split('\n');
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines.emplace_back();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    // The empty line after a final line break is no line of the memo's.
    if (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

}  // namespace

int TMemo::LineCount() const { return int(displayedLines(static_cast<QPlainTextEdit*>(Widget())).size()); }

std::string TMemo::Line(int index) const {
    const auto lines = displayedLines(static_cast<QPlainTextEdit*>(Widget()));
    if (index < 0 || index >= int(lines.size())) return {};
    return ss(lines[std::size_t(index)]);
}

void TMemo::SetWordWrap(bool wrap) {
    static_cast<QPlainTextEdit*>(Widget())->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth
                                                                 : QPlainTextEdit::NoWrap);
}

namespace {

class ListWidget : public QListWidget {
public:
    explicit ListWidget(QWidget* parent) : QListWidget(parent) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        // Long items are clipped at the edge, not shortened with an ellipsis or scrolled.
        setTextElideMode(Qt::ElideNone);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    bool checkable = false;
    int itemHeight = 0;
    int inMousePress = 0;
    std::function<void()> onItemPressed;

    void add(const QString& text) {
        auto* item = new QListWidgetItem(text, this);
        if (checkable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        if (itemHeight > 0) item->setSizeHint(QSize(0, itemHeight));
    }

protected:
    // Only the left button selects, as in a native list box; a press on an item is a click
    // even when the item was already selected.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        const bool onItem = itemAt(event->position().toPoint()) != nullptr;
        ++inMousePress;
        QListWidget::mousePressEvent(event);
        --inMousePress;
        if (onItem && onItemPressed) onItemPressed();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        ++inMousePress;
        QListWidget::mouseDoubleClickEvent(event);
        --inMousePress;
    }
};

ListWidget* listOf(const TControl* control) { return static_cast<ListWidget*>(control->Widget()); }

}  // namespace

TCustomListBox::TCustomListBox(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TWinControl(owner, parent, widget) {
    ListWidget* list = listOf(this);
    list->onItemPressed = [this] { Fire(OnClick); };
    QObject::connect(list, &QListWidget::itemSelectionChanged, impl(), [this, list] {
        if (quiet_ == 0 && list->inMousePress == 0) Fire(OnClick);
    });
}

const std::vector<std::string>& TCustomListBox::Items() const { return items_; }

void TCustomListBox::SetItems(const std::vector<std::string>& items) {
    ++quiet_;
    ListWidget* list = listOf(this);
    list->clear();
    items_ = items;
    for (const std::string& item : items) list->add(qs(item));
    --quiet_;
}

void TCustomListBox::AddItem(const std::string& item) {
    ++quiet_;
    items_.push_back(item);
    listOf(this)->add(qs(item));
    --quiet_;
}

void TCustomListBox::ClearItems() { SetItems({}); }

int TCustomListBox::ItemCount() const { return int(items_.size()); }

int TCustomListBox::ItemIndex() const {
    ListWidget* list = listOf(this);
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

void TCustomListBox::SetItemIndex(int index) {
    ++quiet_;
    ListWidget* list = listOf(this);
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    } else {
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    --quiet_;
}

void TCustomListBox::SetItemHeight(int height) {
    ListWidget* list = listOf(this);
    list->itemHeight = height;
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, height));
}

TListBox::TListBox(TComponent* owner, TWinControl* parent)
    : TCustomListBox(owner, parent, new ListWidget(qtParent(parent))) {}

TCheckListBox::TCheckListBox(TComponent* owner, TWinControl* parent)
    : TCustomListBox(owner, parent, new ListWidget(qtParent(parent))) {
    listOf(this)->checkable = true;
}

bool TCheckListBox::Checked(int index) const {
    QListWidgetItem* item = listOf(this)->item(index);
    return item && item->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked) {
    if (QListWidgetItem* item = listOf(this)->item(index)) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TCheckListBox::BeginUpdate() {
    if (updating_++ == 0) Widget()->setUpdatesEnabled(false);
}

void TCheckListBox::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0) Widget()->setUpdatesEnabled(true);
}

TComboBox::TComboBox(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QComboBox(qtParent(parent))) {
    auto* combo = static_cast<QComboBox*>(Widget());
    combo->setEditable(false);
    QObject::connect(combo, &QComboBox::currentIndexChanged, impl(), [this] {
        if (quiet_ == 0) Fire(OnChange);
    });
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
    ++quiet_;
    auto* combo = static_cast<QComboBox*>(Widget());
    combo->clear();
    for (const std::string& item : items) combo->addItem(qs(item));
    combo->setCurrentIndex(-1);
    --quiet_;
}

int TComboBox::ItemIndex() const { return static_cast<QComboBox*>(Widget())->currentIndex(); }

void TComboBox::SetItemIndex(int index) {
    ++quiet_;
    auto* combo = static_cast<QComboBox*>(Widget());
    combo->setCurrentIndex(index < 0 || index >= combo->count() ? -1 : index);
    --quiet_;
}

std::string TComboBox::Text() const { return ss(static_cast<QComboBox*>(Widget())->currentText()); }

TCheckBox::TCheckBox(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QCheckBox(qtParent(parent))) {
    QObject::connect(static_cast<QCheckBox*>(Widget()), &QCheckBox::toggled, impl(), [this] { Fire(OnClick); });
}

void TCheckBox::SetCaption(const std::string& caption) { static_cast<QCheckBox*>(Widget())->setText(qs(caption)); }
bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }
void TCheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(Widget())->setChecked(checked); }

namespace {
// Of a group of radio buttons only the checked one is a tab stop.
void radioTabStop(QRadioButton* radio) {
    const Qt::FocusPolicy policy = radio->focusPolicy();
    radio->setFocusPolicy(radio->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                             : Qt::FocusPolicy(policy & ~Qt::TabFocus));
}
}  // namespace

TRadioButton::TRadioButton(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QRadioButton(qtParent(parent))) {
    auto* radio = static_cast<QRadioButton*>(Widget());
    radioTabStop(radio);
    QObject::connect(radio, &QRadioButton::toggled, impl(), [this, radio](bool on) {
        radioTabStop(radio);
        if (on) Fire(OnClick);
    });
}

void TRadioButton::SetCaption(const std::string& caption) {
    static_cast<QRadioButton*>(Widget())->setText(qs(caption));
}
bool TRadioButton::Checked() const { return static_cast<QRadioButton*>(Widget())->isChecked(); }

void TRadioButton::SetChecked(bool checked) {
    auto* radio = static_cast<QRadioButton*>(Widget());
    if (checked || !radio->isChecked()) {
        radio->setChecked(checked);
        return;
    }
    // Qt keeps the checked button of an exclusive group; code may leave none checked.
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

TButton::TButton(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QPushButton(qtParent(parent))) {
    auto* button = static_cast<QPushButton*>(Widget());
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, impl(), [this] { Click(); });
}

void TButton::SetCaption(const std::string& caption) { static_cast<QPushButton*>(Widget())->setText(qs(caption)); }
std::string TButton::Caption() const { return ss(static_cast<QPushButton*>(Widget())->text()); }

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    static_cast<QPushButton*>(Widget())->setDefault(isDefault);
    TForm* form = ParentForm();
    if (!form) return;
    if (isDefault)
        form->SetDefaultButton(this);
    else if (form->DefaultButton() == this)
        form->SetDefaultButton(nullptr);
}

void TButton::SetCancel(bool isCancel) {
    cancel_ = isCancel;
    TForm* form = ParentForm();
    if (!form) return;
    if (isCancel)
        form->SetCancelButton(this);
    else if (form->CancelButton() == this)
        form->SetCancelButton(nullptr);
}

void TButton::Click() { Fire(OnClick); }

TBitBtn::TBitBtn(TComponent* owner, TWinControl* parent) : TButton(owner, parent) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
    auto* button = static_cast<QPushButton*>(Widget());
    QStyle* style = button->style();
    switch (kind) {
    case bkOK:
        SetCaption("OK");
        button->setIcon(style->standardIcon(QStyle::SP_DialogOkButton));
        SetDefault(true);
        break;
    case bkCancel:
        SetCaption("Cancel");
        button->setIcon(style->standardIcon(QStyle::SP_DialogCancelButton));
        SetCancel(true);
        break;
    case bkAll:
        SetCaption("All");
        button->setIcon(style->standardIcon(QStyle::SP_DialogYesToAllButton));
        if (button->icon().isNull()) button->setIcon(style->standardIcon(QStyle::SP_DialogApplyButton));
        break;
    case bkCustom:
        button->setIcon(QIcon());
        break;
    }
}

namespace {

// A panel paints its caption itself, so the caption never covers the panel's controls.
class PanelWidget : public QFrame {
public:
    explicit PanelWidget(QWidget* parent) : QFrame(parent) {
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(true);
    }
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        if (caption.isEmpty()) return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
};

void applyPanelFrame(PanelWidget* panel, TBevelCut bevel, bool border) {
    if (border) {
        panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    } else if (bevel == bvNone) {
        panel->setFrameStyle(QFrame::NoFrame);
    } else {
        panel->setFrameStyle(QFrame::Panel | (bevel == bvRaised ? QFrame::Raised : QFrame::Sunken));
    }
    panel->setLineWidth(1);
}

}  // namespace

TPanel::TPanel(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent, new PanelWidget(qtParent(parent))) {
    applyPanelFrame(static_cast<PanelWidget*>(Widget()), bevel_, border_);
}

void TPanel::SetCaption(const std::string& caption) {
    auto* panel = static_cast<PanelWidget*>(Widget());
    panel->caption = qs(caption);
    panel->update();
}

std::string TPanel::Caption() const { return ss(static_cast<PanelWidget*>(Widget())->caption); }

void TPanel::SetBevelOuter(TBevelCut bevel) {
    bevel_ = bevel;
    applyPanelFrame(static_cast<PanelWidget*>(Widget()), bevel_, border_);
}

void TPanel::SetSingleBorder(bool border) {
    border_ = border;
    applyPanelFrame(static_cast<PanelWidget*>(Widget()), bevel_, border_);
}

TGroupBox::TGroupBox(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QGroupBox(qtParent(parent))) {
    Widget()->setFocusPolicy(Qt::NoFocus);
    impl()->mouseClicks = true;
}

void TGroupBox::SetCaption(const std::string& caption) { static_cast<QGroupBox*>(Widget())->setTitle(qs(caption)); }

TPageControl::TPageControl(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QTabWidget(qtParent(parent))) {}

TTabSheet* TPageControl::ActivePage() const {
    QWidget* current = static_cast<QTabWidget*>(Widget())->currentWidget();
    for (TTabSheet* page : pages_)
        if (page->Widget() == current) return page;
    return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->PageControl() == this) static_cast<QTabWidget*>(Widget())->setCurrentWidget(page->Widget());
}

TTabSheet::TTabSheet(TComponent* owner, TPageControl* pageControl, const std::string& caption)
    : TWinControl(owner, pageControl, new QWidget(qtParent(pageControl))), pageControl_(pageControl) {
    impl()->mouseClicks = true;
    if (!pageControl) return;
    pageControl->pages_.push_back(this);
    static_cast<QTabWidget*>(pageControl->Widget())->addTab(Widget(), qs(caption));
}

TTabSheet::~TTabSheet() {
    if (!pageControl_) return;
    auto& pages = pageControl_->pages_;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

namespace {

class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, TShape* shape) : QWidget(parent), shape_(shape) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int penWidth = std::max(shape_->Pen.Width, 0);
        painter.fillRect(rect(), qtColor(shape_->Brush.Color));
        if (penWidth == 0) return;
        QPen pen(qtColor(shape_->Pen.Color));
        pen.setWidth(penWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The outline lies inside the control, as the native rectangle draws it.
        const qreal half = penWidth / 2.0;
        painter.drawRect(QRectF(half, half, width() - penWidth, height() - penWidth));
    }

private:
    TShape* shape_;
};

}  // namespace

TShape::TShape(TComponent* owner, TWinControl* parent)
    : TControl(owner, parent, new ShapeWidget(qtParent(parent), this)) {}

void TShape::Changed() { Widget()->update(); }
