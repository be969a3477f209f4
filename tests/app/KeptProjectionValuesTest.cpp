// The 3D points and northings a chain keeps change nothing in the picture: the bundled world drawn with
// them, after a pan away and back, matches the world drawn without them, on the globe and on Mercator.
#include <QImage>

#include "EarthViewFixture.h"
#include "app/WorldMap.h"

namespace {

class KeptProjectionValuesTest : public EarthViewFixture {
protected:
    QImage Drawn()
    {
        QImage picture(WIDTH, HEIGHT, QImage::Format_RGB32);
        view.RenderToCanvas(&picture, TRect{0, 0, WIDTH, HEIGHT}, true);
        return picture;
    }
};

TEST_F(KeptProjectionValuesTest, RepaintsMatchAPictureDrawnAfresh)
{
    AddWorldMap(view, TUVO_SOURCE_DIR "/data/");
    for (const char* model : {"TSphericalPrj", "TMercatorPrj"}) {
        SCOPED_TRACE(model);
        view.Projection().SetProjectionClass(model);
        view.Projection().SetScaleFactor(0);
        view.Projection().SetXRotation(35);
        view.SetEarthOptions(TEarthOptionsSet(view.EarthOptions() & ~goCache3DPoints));
        const QImage afresh = Drawn();
        view.SetEarthOptions(view.EarthOptions() | goCache3DPoints);
        Drawn();  // keeps the values
        const TPoint origin = view.Projection().GetXYOrigin();
        view.Projection().SetXYOrigin(TPoint{origin.x + 37, origin.y - 11});
        Drawn();
        view.Projection().SetXYOrigin(origin);
        EXPECT_TRUE(Drawn() == afresh);
    }
}

}  // namespace
