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
    : TButton(owner, parent, new QPushButton(qtParent(parent))) {}

TButton::TButton(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TWinControl(owner, parent, widget) {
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

namespace {
// The glyph is looked up when the button is first painted: the first standard icon loads the
// icon theme and image plugins, which a button never seen (one outside the client area, say)
// need not wait for at start-up.
class BitButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;

    void SetGlyph(TBitBtnKind kind) {
        kind_ = kind;
        pending_ = kind != bkCustom;
        if (!pending_) setIcon(QIcon());
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (pending_) {
            pending_ = false;
            setIcon(glyph());
        }
        QPushButton::paintEvent(event);
    }

private:
    QIcon glyph() const {
        QStyle* look = style();
        switch (kind_) {
        case bkOK: return look->standardIcon(QStyle::SP_DialogOkButton);
        case bkCancel: return look->standardIcon(QStyle::SP_DialogCancelButton);
        case bkAll: {
            const QIcon all = look->standardIcon(QStyle::SP_DialogYesToAllButton);
            return all.isNull() ? look->standardIcon(QStyle::SP_DialogApplyButton) : all;
        }
        case bkCustom: break;
        }
        return QIcon();
    }

    TBitBtnKind kind_ = bkCustom;
    bool pending_ = false;
};
}  // namespace

TBitBtn::TBitBtn(TComponent* owner, TWinControl* parent)
    : TButton(owner, parent, new BitButtonWidget(qtParent(parent))) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
    static_cast<BitButtonWidget*>(Widget())->SetGlyph(kind);
    switch (kind) {
    case bkOK:
        SetCaption("OK");
        SetDefault(true);
        break;
    case bkCancel:
        SetCaption("Cancel");
        SetCancel(true);
        break;
    case bkAll:
        SetCaption("All");
        break;
    case bkCustom:
        break;
    }
}
