#include "toolkit/menus.h"

#include "toolkit/control_p.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

using toolkit::qs;
using toolkit::ss;

namespace {

// The item of an action is kept on the action, so a menu never holds a pointer that its
// item's destruction could leave dangling: the action goes with the item, and Qt takes it out
// of every menu.
TMenuItem* itemOf(const QAction* action) { return static_cast<TMenuItem*>(action->data().value<void*>()); }

}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(std::make_unique<QAction>()) {
    action_->setData(QVariant::fromValue(static_cast<void*>(this)));
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { Click(); });
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::SetCaption(const std::string& caption) { action_->setText(qs(caption)); }
std::string TMenuItem::Caption() const { return ss(action_->text()); }

void TMenuItem::Click() {
    if (!OnClick || toolkit::tearingDown) return;
    // A copy: the handler may assign the event it runs from.
    TNotifyEvent handler = OnClick;
    RunProtected([&] { handler(this); });
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), menu_(std::make_unique<QMenu>()) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Add(TMenuItem* item) {
    if (item) menu_->addAction(item->action_.get());
}

int TPopupMenu::Count() const { return int(menu_->actions().size()); }

TMenuItem* TPopupMenu::Items(int index) const {
    const QList<QAction*> actions = menu_->actions();
    if (index < 0 || index >= int(actions.size())) return nullptr;
    return itemOf(actions[index]);
}

void TPopupMenu::Popup(int x, int y) { menu_->popup(QPoint(x, y)); }
