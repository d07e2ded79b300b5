#include "toolkit/containers.h"

#include "toolkit/control_p.h"

#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

using toolkit::qs;
using toolkit::ss;
using toolkit::qtParent;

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

// Qt passes a focus that was on the old page on to a control of the new one, whose OnEnter
// then runs. Moving the focus onto the tabs while the old page is still shown leaves Qt
// nothing to pass on, however the page changes (mouse, keys or code).
class PageWidget : public QTabWidget {
public:
    explicit PageWidget(QWidget* parent) : QTabWidget(parent) {
        auto* tabs = new QTabBar(this);
        // Connected before the tab widget's own handler, which shows the new page.
        QObject::connect(tabs, &QTabBar::currentChanged, this, [this, tabs] {
            QWidget* focus = window()->focusWidget();
            QWidget* leaving = currentWidget();
            if (focus && leaving && leaving->isAncestorOf(focus)) tabs->setFocus(Qt::OtherFocusReason);
        });
        setTabBar(tabs);
    }
};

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
    : TWinControl(owner, parent, new PageWidget(qtParent(parent))) {}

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
