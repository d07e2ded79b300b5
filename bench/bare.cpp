#include "bench/bare.h"

#include "core/pricefile.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <map>
#include <sstream>
#include <tuple>

namespace bench {

namespace {

template <class T>
T* place(QWidget* parent, int left, int top, int width, int height) {
    auto* widget = new T(parent);
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* label(QWidget* parent, int left, int top, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QTableWidget* table(QWidget* parent, int left, int top, int width, int height, int cols, int rows) {
    auto* table = place<QTableWidget>(parent, left, top, width, height);
    table->setColumnCount(cols);
    table->setRowCount(rows);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    return table;
}

// The built-in price list's texts, so the price tables hold as much text as the program's.
void fillPrices(const std::vector<QTableWidget*>& tables) {
    std::istringstream tokens{std::string(pricefile::kDefaultPricing)};
    std::string token;
    for (QTableWidget* t : tables)
        for (int col = 0; col < t->columnCount(); ++col)
            for (int row = 0; row < t->rowCount() && tokens >> token; ++row)
                t->setItem(row, col, new QTableWidgetItem(QString::fromStdString(token)));
}

}  // namespace

QWidget* makeBareDialog() {
    auto* dialog = new QDialog;
    dialog->setWindowTitle(QStringLiteral("QV Dovizuri"));
    dialog->setFixedSize(821, 645);

    auto* pages = place<QTabWidget>(dialog, 14, 82, 781, 552);
    auto* pricing = new QWidget;
    auto* create = new QWidget;
    auto* support = new QWidget;
    pages->addTab(pricing, QStringLiteral("Pricing"));
    pages->addTab(create, QStringLiteral("Create a quote"));
    pages->addTab(support, QStringLiteral("Support"));

    label(pricing, 11, 32, "Glass");
    label(pricing, 12, 186, "Hardware");
    label(pricing, 282, 31, "Fabrication");
    label(pricing, 308, 229, "Other");
    fillPrices({table(pricing, 9, 60, 249, 102, 2, 4), table(pricing, 9, 213, 252, 237, 2, 10),
                table(pricing, 275, 254, 227, 58, 2, 2), table(pricing, 273, 61, 227, 148, 2, 6)});
    place<QPushButton>(pricing, 315, 415, 104, 25)->setText(QStringLiteral("Save Pricing"));
    place<QCheckBox>(pricing, 29, 8, 122, 17)->setText(QStringLiteral("Unlock Pricing"));

    auto* inputs = place<QFrame>(create, 7, 9, 322, 258);
    inputs->setFrameShape(QFrame::Panel);
    auto* kinds = place<QListWidget>(inputs, 7, 7, 139, 91);
    kinds->addItems({"Door Only", "2-Face", "2-Face/Kneewall", "2-Face/Return", "2-Face/Return/Kneewall"});
    kinds->setCurrentRow(0);
    place<QCheckBox>(inputs, 8, 103, 148, 17)->setText(QStringLiteral("Left Side Return"));
    label(inputs, 30, 138, "Height");
    label(inputs, 35, 168, "Width");
    QLabel* returnLabel = label(inputs, 29, 199, "Return");
    QLabel* kneewallLabel = label(inputs, 3, 224, "Kneewall Up");
    auto* kneewall = place<QLineEdit>(inputs, 93, 220, 66, 24);
    kneewall->setText(QStringLiteral("12"));
    auto* returnDepth = place<QLineEdit>(inputs, 93, 191, 66, 24);
    returnDepth->setText(QStringLiteral("30"));
    place<QLineEdit>(inputs, 93, 160, 66, 24)->setText(QStringLiteral("36"));
    place<QLineEdit>(inputs, 93, 131, 66, 24)->setText(QStringLiteral("80"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{returnLabel, kneewallLabel, kneewall, returnDepth})
        hidden->hide();
    auto* hinges = place<QFrame>(inputs, 162, 9, 158, 102);
    hinges->setFrameShape(QFrame::Panel);
    auto* wallMount = place<QRadioButton>(hinges, 8, 16, 147, 17);
    wallMount->setText(QStringLiteral("Wall Mount Hinges"));
    wallMount->setChecked(true);
    place<QRadioButton>(hinges, 8, 39, 113, 17)->setText(QStringLiteral("Pivot Hinges"));
    place<QCheckBox>(hinges, 9, 73, 97, 17)->setText(QStringLiteral("Header"));
    auto* quote = place<QPushButton>(inputs, 190, 203, 111, 25);
    quote->setText(QStringLiteral("Create a quote"));
    quote->setDefault(true);

    place<QFrame>(create, 8, 287, 207, 209)->setFrameShape(QFrame::Box);
    QPixmap blank(200, 200);
    blank.fill(Qt::white);
    place<QLabel>(create, 11, 293, 200, 200)->setPixmap(blank);
    label(create, 347, 38, "");
    table(create, 339, 88, 427, 352, 5, 17)->hide();
    place<QFrame>(create, 337, 81, 406, 42);
    auto* print = place<QPushButton>(create, 411, 473, 108, 35);
    print->setText(QStringLiteral("Print Estimate"));
    print->setEnabled(false);

    label(support, 154, 29, "QV Dovizuri - Version 2.0");
    label(support, 268, 174, "Coming soon!");
    label(support, 189, 313, "Download the latest update!");

    place<QPushButton>(dialog, 835, 110, 68, 25)->setText(QStringLiteral("Done"));
    pages->setCurrentWidget(create);
    return dialog;
}

namespace {

QFont pageFont(const TCanvasFont& font) {
    QFont result(QString::fromStdString(font.Name));
    if (font.Size > 0) result.setPointSize(font.Size);
    if (font.Size < 0) result.setPixelSize(-font.Size);
    result.setBold(font.Style & fsBold);
    result.setItalic(font.Style & fsItalic);
    result.setUnderline(font.Style & fsUnderline);
    result.setStrikeOut(font.Style & fsStrikeOut);
    return result;
}

QColor pageColour(TColor colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

PageCall PageRecorder::call(PageCall::Kind kind) const {
    PageCall c;
    c.kind = kind;
    c.pen = Pen;
    c.brush = Brush;
    c.font = Font;
    return c;
}

void PageRecorder::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void PageRecorder::LineTo(int x, int y) {
    PageCall c = call(PageCall::Line);
    c.x1 = x_;
    c.y1 = y_;
    c.x2 = x_ = x;
    c.y2 = y_ = y;
    calls.push_back(c);
}

void PageRecorder::Rectangle(int x1, int y1, int x2, int y2) {
    PageCall c = call(PageCall::Rectangle);
    std::tie(c.x1, c.y1, c.x2, c.y2) = std::tie(x1, y1, x2, y2);
    calls.push_back(c);
}

void PageRecorder::Ellipse(int x1, int y1, int x2, int y2) {
    PageCall c = call(PageCall::Ellipse);
    std::tie(c.x1, c.y1, c.x2, c.y2) = std::tie(x1, y1, x2, y2);
    calls.push_back(c);
}

void PageRecorder::FillRect(const TRect& r) {
    PageCall c = call(PageCall::Fill);
    std::tie(c.x1, c.y1, c.x2, c.y2) = std::tie(r.Left, r.Top, r.Right, r.Bottom);
    calls.push_back(c);
}

void PageRecorder::TextOut(int x, int y, const std::string& text) {
    PageCall c = call(PageCall::Text);
    c.x1 = x;
    c.y1 = y;
    c.text = text;
    calls.push_back(c);
}

void PageRecorder::TextRect(const TRect& r, int x, int y, const std::string& text) {
    PageCall c = call(PageCall::ClippedText);
    c.clip = r;
    c.x1 = x;
    c.y1 = y;
    c.text = text;
    calls.push_back(c);
}

int PageRecorder::TextWidth(const std::string& text) {
    return QFontMetrics(pageFont(Font), &printer_).horizontalAdvance(QString::fromStdString(text));
}

// The page has no logo in the benchmark.
void PageRecorder::StretchDraw(const TRect&, const TGraphic&) {}

void printBarePage(QPrinter& printer, const std::vector<PageCall>& calls) {
    QPainter painter(&printer);
    std::map<std::tuple<std::string, int, unsigned>, QFont> fonts;
    const QFont* font = nullptr;
    auto useFont = [&](const TCanvasFont& wanted) {
        auto [made, fresh] = fonts.try_emplace({wanted.Name, wanted.Size, wanted.Style});
        if (fresh) made->second = pageFont(wanted);
        if (font != &made->second) {
            painter.setFont(made->second);
            font = &made->second;
        }
    };
    auto usePen = [&](const TPen& pen) {
        const QPen wanted(pageColour(pen.Color), pen.Width <= 1 ? 0 : pen.Width);
        if (painter.pen() != wanted) painter.setPen(wanted);
    };
    for (const PageCall& c : calls) {
        switch (c.kind) {
        case PageCall::Line:
            usePen(c.pen);
            painter.drawLine(c.x1, c.y1, c.x2, c.y2);
            break;
        case PageCall::Rectangle:
        case PageCall::Ellipse: {
            usePen(c.pen);
            painter.setBrush(pageColour(c.brush.Color));
            const QRect box(c.x1, c.y1, c.x2 - c.x1 - 1, c.y2 - c.y1 - 1);
            if (c.kind == PageCall::Rectangle)
                painter.drawRect(box);
            else
                painter.drawEllipse(box);
            break;
        }
        case PageCall::Fill:
            painter.fillRect(QRect(c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1), pageColour(c.brush.Color));
            break;
        case PageCall::Text: {
            useFont(c.font);
            const QString text = QString::fromStdString(c.text);
            const QFontMetrics metrics = painter.fontMetrics();
            painter.fillRect(QRect(c.x1, c.y1, metrics.horizontalAdvance(text), metrics.height()),
                             pageColour(c.brush.Color));
            usePen(TPen{c.font.Color, 1});
            painter.drawText(c.x1, c.y1 + metrics.ascent(), text);
            break;
        }
        case PageCall::ClippedText:
            useFont(c.font);
            usePen(TPen{c.font.Color, 1});
            painter.setClipRect(QRect(c.clip.Left, c.clip.Top, c.clip.Width(), c.clip.Height()));
            painter.drawText(c.x1, c.y1 + painter.fontMetrics().ascent(), QString::fromStdString(c.text));
            painter.setClipping(false);
            break;
        }
    }
}

}  // namespace bench
