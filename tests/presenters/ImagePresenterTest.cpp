// The image presenter: its own picture at a size in any unit capped in screen pixels, the selection frame,
// the picture file's name, transparency by kind of picture, and copies.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "foundation/EarthException.h"
#include "model/EarthObjectStore.h"
#include "presenters/ImagePresenter.h"
#include "support/Golden.h"
#include "support/PresenterTestView.h"

namespace {

QImage Solid(int W, int H, QColor Colour)
{
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Colour);
    return image;
}

class ImagePresenterTest : public ::testing::Test {
protected:
    QImage Draw(TEarthObject& Object)
    {
        View.BeginDrawing();
        Presenter.Render(View, Object, Object.State());
        return View.Picture();
    }
    TGeoDataObject& PointAt(int32_t X, int32_t Y) { return TPresenterTestView::Object(Store, {{{X, Y}}}); }

    TPresenterTestView View;
    TEarthObjectStore Store{&View};
    TImagePresenter Presenter{&View, 1};
};

TEST_F(ImagePresenterTest, ThePictureIsStretchedToItsSizeAndCapped)
{
    Presenter.SetImage(Solid(7, 3, Qt::red));
    auto ink = TPresenterTestView::Ink(Draw(PointAt(100, 100)));
    EXPECT_EQ(ink.Left, 80);
    EXPECT_EQ(ink.Right, 119);
    EXPECT_EQ(ink.Top, 80);
    EXPECT_EQ(ink.Bottom, 119);

    // 40 km is some 36 pixels here (a pixel is 0.01 degree), under the cap; 400 km would be capped at 40.
    Presenter.SetShapeUnit(TEarthUnitTypes::Kilometer);
    ink = TPresenterTestView::Ink(Draw(PointAt(100, 100)));
    EXPECT_LT(ink.Width(), 40);
    EXPECT_GT(ink.Width(), 30);
    Presenter.SetMaxSizeX(400);
    Presenter.SetMaxSizeY(400);
    ink = TPresenterTestView::Ink(Draw(PointAt(100, 100)));
    EXPECT_EQ(ink.Width(), TPresenterTestView::SIZE);  // 400 screen pixels at most: the whole canvas
}

TEST_F(ImagePresenterTest, ASelectedObjectIsFramedOnceOutsideItsLastPicture)
{
    Presenter.SetImage(Solid(4, 4, Qt::red));
    TGeoDataObject& object = TPresenterTestView::Object(Store, {{{50, 50}, {140, 140}}});
    object.SetSelected(true);
    const QImage picture = Draw(object);
    const QRgb frame = View.SelectedPen().color().rgb() & 0xFFFFFF;
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 140 - 21, 140), frame);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 140, 140 - 21), frame);
    EXPECT_NE(TPresenterTestView::Pixel(picture, 50 - 21, 50), frame);  // not round the first one
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 140, 140), 0xFF0000u);
}

TEST_F(ImagePresenterTest, PictureFilesKeepTheirNameAndKind)
{
    QTemporaryDir folder;
    const QString png = folder.filePath("flag.png"), jpeg = folder.filePath("photo.jpg"), text = folder.filePath("notes.png");
    ASSERT_TRUE(Solid(8, 8, Qt::blue).save(png));
    ASSERT_TRUE(Solid(8, 8, Qt::blue).save(jpeg, "JPEG"));
    QFile bad(text);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();

    Presenter.SetImageName(png.toStdString());
    EXPECT_EQ(Presenter.ImageName(), "flag.png");
    EXPECT_EQ(Presenter.ImageKind(), pkBitmap);
    Presenter.SetTransparentColor(clBlue);
    Presenter.SetTransparent(true);
    EXPECT_TRUE(Presenter.Transparent());
    EXPECT_EQ(Presenter.TransparentColor(), clBlue);
    EXPECT_EQ(TPresenterTestView::Ink(Draw(PointAt(100, 100))).Count, 0);  // all of it is the transparent colour

    Presenter.SetImageName(jpeg.toStdString());
    EXPECT_EQ(Presenter.ImageKind(), pkJpeg);
    EXPECT_EQ(Presenter.TransparentColor(), clWhite);
    EXPECT_TRUE(Presenter.Transparent());

    Presenter.SetImageName(folder.filePath("missing.png").toStdString());
    EXPECT_EQ(Presenter.ImageName(), "");
    EXPECT_FALSE(Presenter.Image().isNull());  // the picture stays
    EXPECT_THROW(Presenter.SetImageName(text.toStdString()), EEarthException);

    Presenter.SetImage(Solid(2, 2, Qt::green));
    EXPECT_EQ(Presenter.ImageName(), "");
}

TEST_F(ImagePresenterTest, TheTransparentColourLetsTheMapShowThrough)
{
    // A lime picture with a red cross and a blue top row, over a half-grey canvas: on the left with lime
    // transparent, on the right as it is.
    QImage picture = Solid(10, 10, Qt::green);
    for (int i = 0; i < 10; ++i) {
        picture.setPixelColor(i, i, Qt::red);
        picture.setPixelColor(9 - i, i, Qt::red);
        picture.setPixelColor(i, 0, Qt::blue);
    }
    Presenter.SetImage(picture);
    Presenter.SetTransparentColor(clLime);
    TEarthCanvas& canvas = View.BeginDrawing();
    canvas.Painter().fillRect(0, 100, 200, 100, Qt::gray);
    for (const bool transparent : {true, false}) {
        Presenter.SetTransparent(transparent);
        TGeoDataObject& point = PointAt(transparent ? 60 : 140, 100);
        Presenter.Render(View, point, point.State());
    }
    ExpectGolden(View.Picture(), "image-transparent.png");
}

TEST_F(ImagePresenterTest, AssignCopiesThePictureAndItsSettings)
{
    Presenter.SetImage(Solid(5, 5, Qt::red));
    Presenter.SetShapeUnit(TEarthUnitTypes::Meter);
    Presenter.SetMaxSizeX(12);
    Presenter.SetMaxSizeY(8);
    Presenter.SetTransparent(true);
    Presenter.SetTransparentColor(clRed);
    TImagePresenter copy(&View, 2);
    copy.Assign(&Presenter);
    EXPECT_EQ(copy.Image(), Presenter.Image());
    EXPECT_EQ(copy.ShapeUnit(), TEarthUnitTypes::Meter);
    EXPECT_EQ(copy.MaxSizeX(), 12);
    EXPECT_EQ(copy.MaxSizeY(), 8);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentColor(), clRed);
    EXPECT_EQ(copy.Name(), "TImagePresenter");
}

}  // namespace
