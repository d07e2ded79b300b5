// The enlarged picture opened from the main window's picture.
#include "tests/windows/windowfixture.h"

#include <QWindow>

using EnlargedPicture = WindowTest;

TEST_F(EnlargedPicture, AClickShowsItAtFivePixelsPerInchWithAnEmptyCaption) {
    QTest::mouseClick(showerform->glasspic->Widget(), Qt::LeftButton);
    EXPECT_TRUE(detailform->IsShown());
    EXPECT_EQ(detailform->Caption(), "");
    // A blank title bar, not the program's name.
    const QString title = detailform->Widget()->windowHandle()->title();
    EXPECT_FALSE(title.isEmpty());
    EXPECT_TRUE(title.trimmed().isEmpty()) << title.toStdString();
    const QImage image = picture(detailform->gdetail);
    ASSERT_EQ(image.size(), QSize(572, 513));
    // Door only, 80 x 36 at s 5 around (286, 286): outline x 196..376, rows 86..486.
    EXPECT_TRUE(isBlack(image, 196, 300));
    EXPECT_TRUE(isBlack(image, 376, 300));
    EXPECT_TRUE(isBlack(image, 300, 86));
    EXPECT_TRUE(isWhite(image, 300, 300));
    EXPECT_TRUE(isWhite(image, 300, 80));
    EXPECT_TRUE(showerform->IsShown());
}

TEST_F(EnlargedPicture, ADoubleClickLeavesOneWindowInFrontAndClosingOnlyHidesIt) {
    QWidget* pic = showerform->glasspic->Widget();
    QTest::mouseClick(pic, Qt::LeftButton);
    QTest::mouseDClick(pic, Qt::LeftButton);
    EXPECT_TRUE(detailform->IsShown());
    EXPECT_EQ(detailform->Caption(), "");
    detailform->Close();
    EXPECT_FALSE(detailform->IsShown());
    EXPECT_TRUE(showerform->IsShown());
    QTest::mouseClick(pic, Qt::LeftButton);
    EXPECT_TRUE(detailform->IsShown());
}

TEST_F(EnlargedPicture, SizesThatFailTheGuardsShowThePlainWindow) {
    showerform->hedit->SetText("abc");
    QTest::mouseClick(showerform->glasspic->Widget(), Qt::LeftButton);
    EXPECT_TRUE(detailform->IsShown());
    EXPECT_FALSE(detailform->gdetail->HasPicture());
}

TEST_F(EnlargedPicture, ClickingMovesNoFocusSoTheTypedHeightIsDrawnLargeOnly) {
    const QImage small = picture(showerform->glasspic);
    showerform->hedit->SetFocus();
    showerform->hedit->SetText("60");
    QTest::mouseClick(showerform->glasspic->Widget(), Qt::LeftButton);
    EXPECT_TRUE(showerform->hedit->Focused());
    EXPECT_EQ(picture(showerform->glasspic), small);
    // 60 inches high: the door's top edge lies on row 286 - 30 * 5 = 136.
    EXPECT_TRUE(isBlack(picture(detailform->gdetail), 300, 136));
}
