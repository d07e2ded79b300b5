#include "toolkit/lists.h"

#include "toolkit/control_p.h"

#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>

#include <functional>

using toolkit::qs;
using toolkit::ss;
using toolkit::qtParent;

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
