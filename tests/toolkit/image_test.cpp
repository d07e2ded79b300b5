#include "toolkit/controls.h"

#include "toolkit/forms.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb blue = 0xFF0000FF;

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class ImageTest : public ::testing::Test {
protected:
    ImageTest() {
        form.SetClientSize(200, 100);
        image = new TImage(&form, &form);
        image->SetBounds(10, 10, 40, 20);
    }

    std::string file(const char* name) const { return dir.filePath(name).toStdString(); }

    // A 10 x 10 picture: red on the left half, blue on the right.
    std::string halves() const {
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 10; ++y)
            for (int x = 5; x < 10; ++x) picture.setPixel(x, y, blue);
        picture.save(dir.filePath("halves.png"));
        return file("halves.png");
    }

    QImage screen() const {
        return image->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir dir;
    TForm form{nullptr};
    TImage* image = nullptr;
};

TEST_F(ImageTest, FirstUseOfTheCanvasGivesAWhiteBitmapOfTheControlsSize) {
    EXPECT_FALSE(image->HasPicture());
    EXPECT_EQ(image->Picture(), nullptr);
    image->Canvas();
    ASSERT_TRUE(image->HasPicture());
    const QImage& picture = *image->Picture();
    EXPECT_EQ(picture.size(), QSize(40, 20));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), white) << x << ", " << y;
}

TEST_F(ImageTest, DrawingStaysInThePictureAcrossCanvasCalls) {
    TCanvas& canvas = image->Canvas();
    canvas.Brush.Color = clBlack;
    canvas.FillRect(TRect{0, 0, 10, 10});
    canvas.Pen.Width = 3;
    image->SetBounds(10, 10, 60, 60);
    TCanvas& again = image->Canvas();
    EXPECT_EQ(&again, &canvas);
    EXPECT_EQ(again.Pen.Width, 3) << "the canvas keeps its pen";
    EXPECT_EQ(image->Picture()->size(), QSize(40, 20)) << "the bitmap keeps its size";
    EXPECT_EQ(image->Picture()->pixel(5, 5), black);
    EXPECT_EQ(image->Picture()->pixel(15, 5), white);
}

TEST_F(ImageTest, TheWidgetShowsWhatTheCanvasDrew) {
    image->Canvas().Brush.Color = clBlack;
    image->Canvas().FillRect(TRect{0, 0, 10, 10});
    const QImage shown = screen();
    EXPECT_EQ(shown.pixel(5, 5), black);
    EXPECT_EQ(shown.pixel(20, 15), white);
}

TEST_F(ImageTest, DrawingRepaintsTheShownImage) {
    form.Show();
    image->Canvas();
    QApplication::processEvents();
    PaintCounter counter;
    image->Widget()->installEventFilter(&counter);
    image->Canvas().MoveTo(0, 0);
    image->Canvas().LineTo(30, 10);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
}

TEST_F(ImageTest, LoadFromFileTakesThePicturesOwnSize) {
    image->LoadFromFile(halves());
    ASSERT_TRUE(image->HasPicture());
    EXPECT_EQ(image->Picture()->size(), QSize(10, 10));
    EXPECT_EQ(image->Picture()->pixel(2, 2), red);
    // The canvas draws on the loaded picture, not on a new blank one.
    image->Canvas().Brush.Color = clBlack;
    image->Canvas().FillRect(TRect{0, 0, 1, 1});
    EXPECT_EQ(image->Picture()->size(), QSize(10, 10));
    EXPECT_EQ(image->Picture()->pixel(0, 0), black);
    EXPECT_EQ(image->Picture()->pixel(8, 8), blue);
}

TEST_F(ImageTest, LoadingANonPictureRaisesInvalidGraphicAndKeepsThePicture) {
    std::ofstream(file("logo.bmp")) << "not a bitmap";
    EXPECT_THROW(image->LoadFromFile(file("logo.bmp")), EInvalidGraphic);
    EXPECT_FALSE(image->HasPicture());

    image->LoadFromFile(halves());
    EXPECT_THROW(image->LoadFromFile(file("logo.bmp")), EInvalidGraphic);
    ASSERT_TRUE(image->HasPicture());
    EXPECT_EQ(image->Picture()->size(), QSize(10, 10));
}

TEST_F(ImageTest, ClearPictureLeavesNoPictureUntilTheCanvasIsUsedAgain) {
    image->LoadFromFile(halves());
    image->ClearPicture();
    EXPECT_FALSE(image->HasPicture());
    image->Canvas();
    ASSERT_TRUE(image->HasPicture());
    EXPECT_EQ(image->Picture()->size(), QSize(40, 20));
    EXPECT_EQ(image->Picture()->pixel(3, 3), white);
}

TEST_F(ImageTest, PictureSitsAtTheTopLeftByDefault) {
    image->LoadFromFile(halves());
    const QImage shown = screen();
    EXPECT_EQ(shown.pixel(1, 1), red);
    EXPECT_EQ(shown.pixel(8, 8), blue);
    EXPECT_NE(shown.pixel(20, 15), red);
    EXPECT_NE(shown.pixel(20, 15), blue);
}

TEST_F(ImageTest, StretchScalesThePictureToTheControl) {
    image->LoadFromFile(halves());
    image->SetStretch(true);
    const QImage shown = screen();
    EXPECT_EQ(shown.pixel(2, 2), red);
    EXPECT_EQ(shown.pixel(15, 18), red);
    EXPECT_EQ(shown.pixel(25, 2), blue);
    EXPECT_EQ(shown.pixel(38, 18), blue);
}

TEST_F(ImageTest, CenterPutsThePictureInTheMiddle) {
    image->LoadFromFile(halves());
    image->SetCenter(true);
    const QImage shown = screen();
    // (40 - 10) / 2 across, (20 - 10) / 2 down.
    EXPECT_EQ(shown.pixel(15, 5), red);
    EXPECT_EQ(shown.pixel(24, 14), blue);
    EXPECT_NE(shown.pixel(14, 5), red);
    EXPECT_NE(shown.pixel(25, 14), blue);
}

TEST_F(ImageTest, AnImageTakesNoFocus) {
    EXPECT_EQ(image->Widget()->focusPolicy(), Qt::NoFocus);
}

}  // namespace
