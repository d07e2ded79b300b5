#include "toolkit/buttons.h"

#include "toolkit/control_p.h"

#include <QCheckBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using toolkit::qs;
using toolkit::ss;
using toolkit::qtParent;

namespace {
// A click anywhere inside the bounds toggles the box, not only on its indicator and caption.
class CheckBoxWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class RadioButtonWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
}  // namespace

TCheckBox::TCheckBox(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new CheckBoxWidget(qtParent(parent))) {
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
    : TWinControl(owner, parent, new RadioButtonWidget(qtParent(parent))) {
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
}

void TButton::SetCancel(bool isCancel) { cancel_ = isCancel; }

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
