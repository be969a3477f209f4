// Picture file names in layer files: stored as given, found again through the view with either separator.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Earth5.h"
#include "model/BitmapObject.h"
#include "model/EarthLayer.h"
#include "persistence/EarthLYRReader.h"
#include "persistence/EarthLYRWriter.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"

namespace {

TEST(LayerFileImages, PictureNamesWithBackslashesAreFoundInTheDataDirectory)
{
    // A two-colour indexed picture, filled with its second colour, is saved under Images in the
    // folder that becomes the view's data directory, so relative picture names resolve against it.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("Images");
    QImage picture(4, 2, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    picture.fill(1);
    ASSERT_TRUE(picture.save(folder.path() + "/Images/pic.png"));
    TEarth5 view;
    view.SetDataDirectory(folder.path().toStdString());

    auto* layer = new TEarthLayer(&view);
    auto point = std::make_unique<TPointPresenter>(&view, 1);
    point->SetPointType(ppImage);
    // The name uses a backslash separator, and the assertion right after expects the picture to be
    // found on any platform.
    point->SetImageName("Images\\pic.png");
    ASSERT_FALSE(point->Image().isNull());
    layer->Presenters().Add(std::move(point));
    // The bitmap object and the point presenter share presenter ID 1, and the reopened store is
    // searched by that ID below.
    auto* bitmap = new TBitmapObject(&layer->ObjectStore());
    bitmap->SetBMPFilename("Images\\pic.png");
    bitmap->SetPresenterID(1);
    ASSERT_TRUE(bitmap->TextureData().HasPicture());
    const std::string name = folder.path().toStdString() + "/pictures.lyr";
    TEarthLYRWriter(layer).WriteLayerFile(name);

    // A fresh layer reads the written file through an LYR reader store. Activate loads it, which
    // must yield exactly one object.
    auto* reopened = new TEarthLayer(&view);
    auto* store = new TEarthLYRReader(&view);
    reopened->SetObjectStore(store);
    store->SetFileName(name);
    store->Activate();
    ASSERT_EQ(store->Count(), 1);
    auto& read = dynamic_cast<TBitmapObject&>(*store->GetObject(0));
    // The stored names keep their backslashes rather than being rewritten with the platform's
    // separator.
    EXPECT_EQ(read.BMPFilename(), "Images\\pic.png");
    EXPECT_TRUE(read.TextureData().HasPicture());
    // The object's bounding rectangle is expected to span 4 EU_PER_MINUTE, matching the picture's
    // 4-pixel width.
    EXPECT_EQ(read.GetMER().Width, 4 * EU_PER_MINUTE);
    auto& presenter = dynamic_cast<TPointPresenter&>(*store->Presenters().FindByID(1, false));
    EXPECT_EQ(presenter.ImageName(), "Images\\pic.png");
    EXPECT_EQ(presenter.Image().size(), QSize(4, 2));
}

}  // namespace
