#include "toolkit/text.h"

#include "toolkit/control_p.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

using toolkit::qs;
using toolkit::ss;
using toolkit::qtParent;

TLabel::TLabel(TComponent* owner, TWinControl* parent) : TControl(owner, parent, new QLabel(qtParent(parent))) {
    auto* label = static_cast<QLabel*>(Widget());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    impl()->mouseClicks = true;
    impl()->adjustSize = [this] { adjust(); };
    impl()->settle = [this] { settle(); };
    adjust();
}

// A label not shown measures its text when it is shown or its bounds are read, so the fonts of
// the labels on windows and pages not yet shown are not resolved at start-up. Each measuring
// keeps the label's left edge (its right edge when right-justified, its width when wrapping),
// so the size put off comes out as it would have; a change of those modes settles first.
void TLabel::adjust() {
    if (!autoSize_) return;
    if (!Widget()->isVisible()) {
        sizePending_ = true;
        return;
    }
    sizePending_ = false;
    measure();
}

void TLabel::settle() {
    if (!sizePending_) return;
    sizePending_ = false;
    if (autoSize_) measure();
}

void TLabel::measure() {
    settleOwnFont();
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
    settle();
    autoSize_ = autoSize;
    adjust();
}

void TLabel::SetTransparent(bool transparent) {
    impl()->transparent = transparent;
    Widget()->setAutoFillBackground(!transparent && Color() != clDefault);
}

void TLabel::SetWordWrap(bool wrap) {
    settle();
    static_cast<QLabel*>(Widget())->setWordWrap(wrap);
    adjust();
}

void TLabel::SetAlignment(TAlignment alignment) {
    settle();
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
    // A click takes the focus first (Qt gives it on the press), then raises OnClick on release.
    impl()->mouseClicks = true;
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
    impl()->mouseClicks = true;  // as an edit: focus on the press, OnClick on release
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

int TMemo::LineCount() const {
    settleOwnFont();
    return int(displayedLines(static_cast<QPlainTextEdit*>(Widget())).size());
}

std::string TMemo::Line(int index) const {
    settleOwnFont();
    const auto lines = displayedLines(static_cast<QPlainTextEdit*>(Widget()));
    if (index < 0 || index >= int(lines.size())) return {};
    return ss(lines[std::size_t(index)]);
}

void TMemo::SetWordWrap(bool wrap) {
    static_cast<QPlainTextEdit*>(Widget())->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth
                                                                 : QPlainTextEdit::NoWrap);
}
