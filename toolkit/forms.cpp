#include "toolkit/forms.h"

#include "toolkit/control_p.h"
#include "toolkit/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <algorithm>

TApplication* Application = nullptr;

namespace {

// A form's keys: Enter clicks its default button, Escape its cancel button. Watched for the
// whole application, so a key reaches the form before the focused control acts on it.
class FormKeys : public QObject {
public:
    FormKeys() : QObject(QCoreApplication::instance()) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        return formKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    }

private:
    static bool usable(TButton* button) {
        QWidget* widget = button->Widget();
        return widget && widget->isVisible() && widget->isEnabled();
    }

    static bool formKey(QWidget* receiver, QKeyEvent* event) {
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
        if (!form || toolkit::isDying(form)) return false;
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
};

template <class Test>
TButton* findButton(const TWinControl* container, Test test) {
    for (TControl* control : container->Controls()) {
        if (auto* button = dynamic_cast<TButton*>(control); button && test(button)) return button;
        if (auto* inner = dynamic_cast<TWinControl*>(control))
            if (TButton* found = findButton(inner, test)) return found;
    }
    return nullptr;
}

}  // namespace

TForm* TControl::ParentForm() const { return dynamic_cast<TForm*>(Root()); }

class TForm::Window : public QWidget {
public:
    explicit Window(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {
        setAttribute(Qt::WA_QuitOnClose, false);
    }
    void release() { form_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (form_) form_->closed();
    }
    void hideEvent(QHideEvent* event) override {
        if (form_ && !event->spontaneous()) form_->shown_ = false;
        QWidget::hideEvent(event);
    }
    // The window manager adds its frame after the window appears; an outer height asked for
    // before then is set again once the frame is known.
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        if (form_ && form_->outerHeight_ > 0 && isVisible() &&
            frameGeometry().height() - height() != form_->frameMargin_)
            form_->applyOuterHeight();
    }

private:
    TForm* form_;
};

TForm::TForm(TComponent* owner) : TWinControl(owner, nullptr, new Window(this)) {
    Widget()->setFont(qtFont(Font()));
}

TForm::~TForm() {
    static_cast<Window*>(Widget())->release();
    toolkit::formDying(this);
    if (Application) Application->UnregisterForm(this);
}

void TForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    // Qt gives the window system the application's name for an empty title; a space is blank.
    Widget()->setWindowTitle(caption.empty() ? QStringLiteral(" ") : QString::fromStdString(caption));
}

std::string TForm::Caption() const { return caption_; }

void TForm::applySize(int width, int height) {
    QWidget* w = Widget();
    if (borderStyle_ == bsDialog)
        w->setFixedSize(std::max(width, 0), std::max(height, 0));
    else
        w->resize(std::max(width, 0), std::max(height, 0));
}

void TForm::SetClientSize(int width, int height) {
    outerHeight_ = 0;
    applySize(width, height);
}

int TForm::ClientWidth() const { return Widget()->width(); }
int TForm::ClientHeight() const { return Widget()->height(); }

void TForm::SetOuterHeight(int height) {
    outerHeight_ = height;
    applyOuterHeight();
}

void TForm::applyOuterHeight() {
    QWidget* w = Widget();
    if (w->isVisible()) frameMargin_ = w->frameGeometry().height() - w->height();
    if (outerHeight_ > 0) applySize(w->width(), outerHeight_ - frameMargin_);
}

int TForm::OuterHeight() const {
    QWidget* w = Widget();
    return w->isVisible() ? w->frameGeometry().height() : w->height() + frameMargin_;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    QWidget* w = Widget();
    const bool visible = w->isVisible();
    if (style == bsDialog) {
        w->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        w->setFixedSize(w->size());
    } else {
        w->setWindowFlags(Qt::Window);
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (visible) w->show();
}

void TForm::SetPosition(TPosition position) { position_ = position; }

void TForm::centre() {
    QWidget* w = Widget();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize outer = w->frameGeometry().size();
    w->move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void TForm::Show() {
    QWidget* w = Widget();
    if (shown_) {
        // Already open (or opening, from its own OnShow): only to the front.
        if (w->isVisible()) {
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            w->raise();
            w->activateWindow();
        }
        return;
    }
    shown_ = true;
    settleFonts();
    Fire(OnShow);
    if (!shown_) return;
    toolkit::updateTabChain(this);
    if (position_ == poScreenCenter) centre();
    w->show();
    w->raise();
    w->activateWindow();
    applyOuterHeight();
    // Once shown, the frame is known and may have changed the outer size.
    if (position_ == poScreenCenter) centre();
}

void TForm::Close() { Widget()->close(); }

void TForm::closed() {
    shown_ = false;
    if (Application && Application->MainForm() == this) Application->Terminate();
}

void TForm::Hide() {
    shown_ = false;
    Widget()->hide();
}

void TForm::SetVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

bool TForm::IsShown() const { return shown_; }

TWinControl* TForm::ActiveControl() const { return toolkit::winControlOf(Widget()->focusWidget()); }

TButton* TForm::DefaultButton() const {
    return findButton(this, [](const TButton* b) { return b->Default(); });
}

TButton* TForm::CancelButton() const {
    return findButton(this, [](const TButton* b) { return b->Cancel(); });
}

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
    if (!QApplication::instance()) {
        new QApplication(argc, argv);
        ownsQtApplication_ = true;
    }
    // The main form's close ends the program, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
    ExceptionDisplay = [this](const std::exception& e) { ShowException(e); };
    toolkit::installHooks();
    static QPointer<FormKeys> keys;
    if (!keys) keys = new FormKeys;
}

TApplication::~TApplication() {
    toolkit::tearingDown = true;
    DestroyComponents();
    forms_.clear();
    mainForm_ = nullptr;
    toolkit::tearingDown = false;
    if (Application == this) {
        Application = nullptr;
        ExceptionDisplay = nullptr;
    }
    if (ownsQtApplication_) delete QApplication::instance();
}

void TApplication::Initialize() {}

void TApplication::RegisterForm(TForm* form) {
    if (!form) return;
    forms_.push_back(form);
    if (!mainForm_) mainForm_ = form;
}

void TApplication::UnregisterForm(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Run() {
    if (terminated_) return;
    if (mainForm_) mainForm_->Show();
    if (terminated_) return;
    QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    // Outside a message loop Run sees the flag; exiting there would end the next modal loop.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::exception& e) {
    const std::string message = e.what();
    if (OnException) {
        OnException(message);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(Title), QString::fromStdString(message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption) {
    if (OnMessageBox) {
        OnMessageBox(text, caption);
        return 1;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
    return 1;
}
