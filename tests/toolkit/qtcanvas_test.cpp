#include "toolkit/qtcanvas.h"

#include "toolkit/classes.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb green = 0xFF008000;

struct Pixel {
    int x, y;
    QRgb expected;
};

std::string describe(const Pixel& p, QRgb actual) {
    return "pixel (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is " +
           QColor(actual).name().toStdString() + ", expected " +
           QColor(p.expected).name().toStdString();
}

class QtCanvasTest : public ::testing::Test {
protected:
    QtCanvasTest() : image(60, 60, QImage::Format_RGB32) {
        image.fill(Qt::white);
        canvas.SetImage(&image);
    }

    void expectPixels(const std::vector<Pixel>& pixels) const {
        for (const Pixel& p : pixels) {
            const QRgb actual = image.pixel(p.x, p.y);
            EXPECT_EQ(actual, p.expected) << describe(p, actual);
        }
    }

    // The first and last non-white columns of a row.
    std::pair<int, int> inkedSpan(int y) const {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == white) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }

    bool anyPixel(const QRect& area, QRgb colour) const {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) == colour) return true;
        return false;
    }

    QImage image;
    QtCanvas canvas;
};

TEST_F(QtCanvasTest, OnePixelLinesRunFromTheCurrentPointUpToButExcludingTheEnd) {
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(5, 10);
    canvas.LineTo(25, 10);
    // The end point is the next line's start.
    canvas.LineTo(25, 30);
    expectPixels({
        {5, 10, black},   // start
        {15, 10, black},  // middle
        {24, 10, black},  // last painted
        {15, 9, white},   // one pixel wide
        {15, 11, white},
        {4, 10, white},
        {25, 10, black},  // start of the second line
        {25, 29, black},
        {25, 30, white},  // its end
        {26, 20, white},
        {24, 20, white},
    });
}

TEST_F(QtCanvasTest, WidePensCoverTheirWidthAcrossTheLine) {
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 5;
    canvas.MoveTo(10, 30);
    canvas.LineTo(50, 30);
    expectPixels({
        {30, 28, red},
        {30, 30, red},
        {30, 32, red},
        {30, 26, white},
        {30, 34, white},
    });
}

TEST_F(QtCanvasTest, RectangleHasAPenOutlineAndABrushInteriorWithinItsBox) {
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clRed;
    canvas.Rectangle(10, 10, 20, 20);
    expectPixels({
        {10, 10, black},  // top-left corner
        {19, 19, black},  // bottom-right corner: the box's last pixel
        {10, 15, black},
        {19, 15, black},
        {15, 10, black},
        {15, 19, black},
        {11, 11, red},
        {15, 15, red},
        {18, 18, red},
        {20, 15, white},  // right and bottom edge of the box excluded
        {15, 20, white},
        {9, 15, white},
        {15, 9, white},
    });
}

TEST_F(QtCanvasTest, BoxesOnePixelThinArePaintedInThePen) {
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clRed;
    canvas.Ellipse(20, 20, 21, 21);
    canvas.Rectangle(30, 20, 31, 24);
    expectPixels({
        {20, 20, black},
        {21, 20, white},
        {20, 21, white},
        {30, 20, black},
        {30, 23, black},
        {31, 20, white},
        {30, 24, white},
    });
}

TEST_F(QtCanvasTest, BlackFilledRectangleIsSolidBlack) {
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(30, 40, 34, 48);
    for (int y = 40; y < 48; ++y)
        for (int x = 30; x < 34; ++x) EXPECT_EQ(image.pixel(x, y), black) << x << ", " << y;
    expectPixels({{34, 44, white}, {32, 48, white}, {29, 44, white}, {32, 39, white}});
}

TEST_F(QtCanvasTest, ReversedCornersDrawTheSameRectangle) {
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(20, 20, 10, 10);
    expectPixels({{10, 10, black}, {19, 19, black}, {20, 20, white}});
}

TEST_F(QtCanvasTest, EllipseFillsWithTheBrushInsideAnOutlineTouchingItsBox) {
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clRed;
    canvas.Ellipse(10, 10, 30, 30);
    expectPixels({
        {20, 20, red},     // centre
        {10, 10, white},   // corners of the box lie outside the ellipse
        {29, 10, white},
        {10, 29, white},
        {29, 29, white},
    });
    const auto [first, last] = inkedSpan(20);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(last, 29);
    EXPECT_EQ(image.pixel(first, 20), black);
    EXPECT_EQ(image.pixel(last, 20), black);
}

TEST_F(QtCanvasTest, FillRectUsesTheBrushWithoutOutline) {
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clGreen;
    canvas.FillRect(TRect{5, 5, 10, 8});
    expectPixels({{5, 5, green}, {9, 7, green}, {10, 5, white}, {5, 8, white}, {4, 5, white}});
}

TEST_F(QtCanvasTest, PenAndBrushAreReadAtEveryCall) {
    canvas.Pen.Color = clRed;
    canvas.MoveTo(0, 2);
    canvas.LineTo(20, 2);
    canvas.Pen.Color = clGreen;
    canvas.MoveTo(0, 4);
    canvas.LineTo(20, 4);
    canvas.Brush.Color = clRed;
    canvas.FillRect(TRect{0, 6, 5, 8});
    canvas.Brush.Color = clBlack;
    canvas.FillRect(TRect{0, 8, 5, 10});
    expectPixels({{10, 2, red}, {10, 4, green}, {2, 7, red}, {2, 9, black}});
}

TEST_F(QtCanvasTest, TextOutDrawsOnAnOpaqueBoxInTheBrushColour) {
    image = QImage(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    canvas.Brush.Color = clRed;
    canvas.Font.Size = 12;
    canvas.TextOut(10, 10, "Hill");
    const int width = canvas.TextWidth("Hill");
    ASSERT_GT(width, 0);
    expectPixels({
        {10, 10, red},              // the text's top-left corner
        {10 + width - 1, 10, red},  // the box is as wide as the text
        {10 + width, 10, white},
        {9, 10, white},
        {10, 9, white},
    });
    EXPECT_TRUE(anyPixel(QRect(10, 10, width, 20), black));
}

TEST_F(QtCanvasTest, TextRectClipsToItsRectangleAndKeepsTheBackground) {
    image = QImage(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    canvas.Brush.Color = clRed;
    canvas.Font.Size = 12;
    canvas.TextRect(TRect{10, 10, 30, 40}, 10, 10, "WWWWWWWW");
    EXPECT_TRUE(anyPixel(QRect(10, 10, 20, 30), black));
    EXPECT_FALSE(anyPixel(QRect(30, 0, 170, 60), black)) << "text drawn beyond the rectangle";
    EXPECT_FALSE(anyPixel(QRect(0, 0, 200, 60), red)) << "background filled";
}

TEST(QtCanvasText, HelloAtArial12PointsMeasures228PixelsAt600PerInch) {
    QImage device(10, 10, QImage::Format_RGB32);
    // 600 per inch in dots per metre.
    device.setDotsPerMeterX(23622);
    device.setDotsPerMeterY(23622);
    QtCanvas canvas;
    canvas.SetImage(&device);
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 12;
    EXPECT_EQ(canvas.TextWidth("Hello"), 228);
}

TEST(QtCanvasText, FontIsReadAtEveryCall) {
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(23622);
    device.setDotsPerMeterY(23622);
    QtCanvas canvas;
    canvas.SetImage(&device);
    canvas.Font.Size = 12;
    canvas.Font.Style = fsBold;
    const int bold = canvas.TextWidth("Hello");
    canvas.Font.Style = 0;
    canvas.Font.Size = 24;
    const int twice = canvas.TextWidth("Hello");
    EXPECT_GT(bold, 228);
    // 2.278 em at 200 pixels.
    EXPECT_NEAR(twice, 456, 1);
}

// The canvas makes each font once: whatever fonts and resolutions came before, its text must
// look as a painter given the same font draws it, on an image and through a painter.
TEST(QtCanvasText, TextLooksAsAPainterWithTheSameFontDrawsIt) {
    const struct {
        const char* name;
        int size;
        TFontStyles style;
    } fonts[] = {
        {"Arial", 10, 0},
        {"Arial", 8, fsBold},
        {"Arial", 10, fsBold},
        {"Arial", 12, fsItalic | fsUnderline},
        {"Arial", -20, 0},
        {"Liberation Serif", 10, fsStrikeOut},
        {"Arial", 10, 0},
    };
    const std::string text = "Hello $12.50";
    QtCanvas canvas;
    // 96 and 600 pixels per inch, in dots per metre; the same canvas moves between them. Each
    // font has a row of its own.
    for (const int dotsPerMetre : {3780, 23622, 3780}) {
        for (const bool throughPainter : {false, true}) {
            QImage drawn(640, 44 * int(std::size(fonts)) + 20, QImage::Format_RGB32);
            drawn.setDotsPerMeterX(dotsPerMetre);
            drawn.setDotsPerMeterY(dotsPerMetre);
            drawn.fill(Qt::white);
            QImage expected = drawn;
            QPainter painter;
            if (throughPainter) {
                painter.begin(&drawn);
                canvas.SetPainter(&painter);
            } else {
                canvas.SetImage(&drawn);
            }
            QPainter reference(&expected);
            for (std::size_t i = 0; i < std::size(fonts); ++i) {
                const auto& f = fonts[i];
                const int top = 8 + 44 * int(i);
                canvas.Font.Name = f.name;
                canvas.Font.Size = f.size;
                canvas.Font.Style = f.style;
                canvas.Brush.Color = clRed;
                canvas.TextOut(10, top, text);
                canvas.TextRect(TRect{420, top, 470, top + 40}, 422, top + 2, text);

                QFont font(QString::fromStdString(f.name));
                if (f.size > 0)
                    font.setPointSize(f.size);
                else
                    font.setPixelSize(-f.size);
                font.setBold(f.style & fsBold);
                font.setItalic(f.style & fsItalic);
                font.setUnderline(f.style & fsUnderline);
                font.setStrikeOut(f.style & fsStrikeOut);
                const QString line = QString::fromStdString(text);
                reference.setFont(font);
                const QFontMetrics metrics = reference.fontMetrics();
                reference.fillRect(QRect(10, top, metrics.horizontalAdvance(line), metrics.height()),
                                   QColor(Qt::red));
                reference.setPen(QColor(Qt::black));
                reference.drawText(QPoint(10, top + metrics.ascent()), line);
                reference.save();
                reference.setClipRect(QRect(420, top, 50, 40));
                reference.drawText(QPoint(422, top + 2 + metrics.ascent()), line);
                reference.restore();
                EXPECT_EQ(canvas.TextWidth(text), metrics.horizontalAdvance(line))
                    << f.name << " " << f.size << " at " << dotsPerMetre;
            }
            reference.end();
            canvas.SetPainter(nullptr);
            canvas.SetImage(nullptr);
            if (painter.isActive()) painter.end();
            EXPECT_EQ(drawn, expected) << "at " << dotsPerMetre << (throughPainter ? " through a painter" : "");
        }
    }
}

TEST(QtCanvasText, TextWidthWithoutADeviceStillMeasures) {
    QtCanvas canvas;
    EXPECT_GT(canvas.TextWidth("Hello"), 0);
    EXPECT_EQ(canvas.TextWidth(""), 0);
}

TEST_F(QtCanvasTest, StretchDrawScalesThePictureOntoTheRectangle) {
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixel(0, 0, qRgb(255, 0, 0));
    quarters.setPixel(1, 0, qRgb(0, 255, 0));
    quarters.setPixel(0, 1, qRgb(0, 0, 255));
    quarters.setPixel(1, 1, qRgb(0, 0, 0));
    const QtGraphic picture(quarters);
    canvas.StretchDraw(TRect{10, 10, 50, 50}, picture);
    // Sampled well inside each quarter; scaling may blend only near the middle.
    const auto near = [](QRgb actual, QRgb expected) {
        return std::abs(qRed(actual) - qRed(expected)) < 40 &&
               std::abs(qGreen(actual) - qGreen(expected)) < 40 &&
               std::abs(qBlue(actual) - qBlue(expected)) < 40;
    };
    EXPECT_TRUE(near(image.pixel(12, 12), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(image.pixel(47, 12), qRgb(0, 255, 0)));
    EXPECT_TRUE(near(image.pixel(12, 47), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(image.pixel(47, 47), qRgb(0, 0, 0)));
    EXPECT_EQ(image.pixel(9, 30), white);
    EXPECT_EQ(image.pixel(50, 30), white);
}

TEST_F(QtCanvasTest, StretchDrawOfAForeignGraphicDrawsNothing) {
    struct Foreign : TGraphic {
        int Width() const override { return 4; }
        int Height() const override { return 4; }
    } foreign;
    canvas.StretchDraw(TRect{0, 0, 60, 60}, foreign);
    EXPECT_FALSE(anyPixel(image.rect(), black));
}

TEST_F(QtCanvasTest, EveryDrawingCallOnTheImageIsReported) {
    int changes = 0;
    canvas.OnChanged = [&] { ++changes; };
    canvas.MoveTo(1, 1);
    EXPECT_EQ(changes, 0);
    canvas.LineTo(5, 5);
    canvas.Rectangle(1, 1, 5, 5);
    canvas.Ellipse(1, 1, 5, 5);
    canvas.FillRect(TRect{1, 1, 5, 5});
    canvas.TextOut(1, 1, "a");
    canvas.TextRect(TRect{1, 1, 5, 5}, 1, 1, "a");
    EXPECT_EQ(changes, 6);
}

TEST(QtCanvasPainter, DrawsThroughAPainterAndLeavesItsStateAlone) {
    QImage device(20, 20, QImage::Format_RGB32);
    device.fill(Qt::white);
    QPainter painter(&device);
    painter.setPen(QColor(Qt::blue));
    QtCanvas canvas;
    canvas.SetPainter(&painter);
    canvas.Brush.Color = clBlack;
    canvas.FillRect(TRect{0, 0, 5, 5});
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
    painter.end();
    EXPECT_EQ(device.pixel(2, 2), black);
}

TEST(QtCanvasPainter, WithoutPainterOrImageDrawingDoesNothing) {
    QtCanvas canvas;
    int changes = 0;
    canvas.OnChanged = [&] { ++changes; };
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 10);
    canvas.Rectangle(0, 0, 10, 10);
    canvas.TextOut(0, 0, "text");
    EXPECT_EQ(changes, 0);
}

TEST(QtColor, ColoursMapFromBlueGreenRedAndSystemColoursFromThePalette) {
    const QPalette palette = QApplication::palette();
    const struct {
        const char* name;
        TColor color;
        QColor expected;
    } cases[] = {
        {"red in the low byte", rgbColor(255, 0, 0), QColor(255, 0, 0)},
        {"blue in the high byte", rgbColor(0, 0, 255), QColor(0, 0, 255)},
        {"mixed", 16646128, QColor(240, 255, 253)},
        {"button face", clBtnFace, palette.color(QPalette::Button)},
        {"window", clWindow, palette.color(QPalette::Base)},
        {"window text", clWindowText, palette.color(QPalette::Text)},
    };
    for (const auto& c : cases) EXPECT_EQ(qtColor(c.color), c.expected) << c.name;
}

TEST(QtFont, StyleSizeAndNameCarryOver) {
    TCanvasFont font;
    font.Name = "Arial";
    font.Size = 14;
    font.Style = fsBold | fsUnderline;
    const QFont qt = qtFont(font);
    EXPECT_EQ(qt.family(), "Arial");
    EXPECT_EQ(qt.pointSize(), 14);
    EXPECT_TRUE(qt.bold());
    EXPECT_FALSE(qt.italic());
    EXPECT_TRUE(qt.underline());
    EXPECT_FALSE(qt.strikeOut());
}

class LoadPictureTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    void writeText(const char* name, const char* text) const {
        std::ofstream(path(name)) << text;
    }
    QTemporaryDir dir;
};

TEST_F(LoadPictureTest, ReadsAPictureByItsContentWhateverItsName) {
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    const struct {
        const char* name;
        const char* file;
        const char* kind;
    } cases[] = {
        {"a PNG", "logo.png", "PNG"},
        {"a bitmap", "logo.bmp", "BMP"},
        {"a JPEG", "logo.jpg", "JPEG"},
        {"a PNG named as a bitmap", "png.bmp", "PNG"},
        {"a JPEG named as a bitmap", "jpeg.bmp", "JPEG"},
        {"a bitmap named as a JPEG", "bmp.jpg", "BMP"},
        {"a PNG without an extension", "logo", "PNG"},
        {"a PNG with an extension of no picture kind", "logo.txt", "PNG"},
        {"an upper-case extension", "LOGO.PNG", "PNG"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(picture.save(dir.filePath(c.file), c.kind)) << c.name;
        const QImage loaded = loadPicture(path(c.file));
        EXPECT_EQ(loaded.size(), QSize(7, 3)) << c.name;
        // JPEG is lossy: its colour comes back close, not exact.
        const QColor colour = loaded.pixelColor(3, 1);
        EXPECT_NEAR(colour.red(), 10, 4) << c.name;
        EXPECT_NEAR(colour.green(), 200, 4) << c.name;
        EXPECT_NEAR(colour.blue(), 30, 4) << c.name;
    }
}

TEST_F(LoadPictureTest, IndexedPicturesComeBackPaintable) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_Indexed8).save(dir.filePath("flat.bmp")));
    QImage loaded = loadPicture(path("flat.bmp"));
    QtCanvas canvas;
    canvas.SetImage(&loaded);
    canvas.Brush.Color = clBlack;
    canvas.FillRect(TRect{0, 0, 2, 2});
    EXPECT_EQ(loaded.pixel(1, 1), black);
}

TEST_F(LoadPictureTest, FilesThatAreNotPicturesRaiseInvalidGraphic) {
    writeText("notes.bmp", "this is not a bitmap");
    writeText("notes.txt", "plain text");
    writeText("notes", "plain text");
    writeText("empty.png", "");
    QImage png(40, 40, QImage::Format_RGB32);
    png.fill(Qt::black);
    ASSERT_TRUE(png.save(dir.filePath("whole.png")));
    QFile whole(dir.filePath("whole.png"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(dir.filePath("cut.png"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(40));  // the signature and the header, no picture data
    cut.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"text under a picture extension", "notes.bmp"},
        {"text under another extension", "notes.txt"},
        {"text without an extension", "notes"},
        {"an empty file", "empty.png"},
        {"a picture cut short after its header", "cut.png"},
        {"a folder", "folder.png"},
        {"a missing file", "absent.png"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(loadPicture(path(c.file)), EInvalidGraphic) << c.name;
}

TEST_F(LoadPictureTest, TheErrorNamesTheFileAndSaysWhatIsWrong) {
    writeText("notes.bmp", "this is not a bitmap");
    const struct {
        const char* file;
        const char* says;
    } cases[] = {{"notes.bmp", "is not a picture"}, {"absent.png", "does not exist"}};
    for (const auto& c : cases) {
        try {
            loadPicture(path(c.file));
            ADD_FAILURE() << "no exception for " << c.file;
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(e.Message().find(path(c.file)), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
        }
    }
}

TEST(PictureExtensions, IncludeTheCommonKindsInLowerCaseWithoutDots) {
    const std::vector<std::string> kinds = pictureExtensions();
    for (const char* kind : {"bmp", "png", "jpg", "jpeg", "gif", "ico"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
    for (const std::string& kind : kinds) {
        EXPECT_EQ(kind.find('.'), std::string::npos);
        EXPECT_EQ(QString::fromStdString(kind).toLower().toStdString(), kind);
    }
}

}  // namespace
