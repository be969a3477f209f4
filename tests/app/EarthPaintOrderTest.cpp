// The order of a paint: background and surface, the far side seen through a transparent globe with its
// grid, the grid behind, the layers, the grid in front, the scale bar, OnRender; then on the window the
// animated layers and OnPaint. And the copies of a long render to the window, timed by the view's clock.
#include <QPainter>

#include "EarthViewFixture.h"
#include "model/EarthObjectStore.h"
#include "view/EarthGrid.h"

namespace {

// A view whose clock the test moves, and which notes every copy of a render in progress.
class TClockedEarth : public TEarth5 {
public:
    int64_t TickCount() const override { return Now; }
    void ShowRenderProgress() override
    {
        Copies.push_back(Drawn);
        TEarth5::ShowRenderProgress();
    }
    int64_t Now = 0;
    int Drawn = 0;  // objects drawn so far
    std::vector<int> Copies;
};

class EarthPaintOrderTest : public EarthViewFixtureOf<TClockedEarth> {
protected:
    EarthPaintOrderTest()
    {
        view.SetColor(clNavy);
        view.Projection().SetXRotation(0);
        view.OnObjectRender = [this](TEarth5*, TEarthObject* Object, TEarthObjectStateSet) {
            Note(Object->Title());
            return true;
        };
        view.OnPaintGrid = [this](TEarth5*) { Note("grid"); };
        view.OnRender = [this](TEarth5*) { Note("OnRender"); };
        view.OnPaint = [this](TEarth5*) { Note("OnPaint"); };
    }
    // Notes a step, with the side of the globe being drawn and what the picture holds by then.
    void Note(const std::string& Step)
    {
        const QImage& picture = view.Canvas().Bitmap();
        std::string seen = Step + (view.Projection().BackFacePass() ? " far" : "");
        if (steps.empty()) {
            // The first step comes after the background and the surface.
            EXPECT_EQ(picture.pixel(0, 0), ToQColor(clNavy).rgb()) << Step;
            if (!(view.EarthOptions() & goTransparentEarth))
                EXPECT_EQ(picture.pixel(WIDTH / 2 + 3, HEIGHT / 2 + 3), ToQColor(view.SurfaceColor()).rgb()) << Step;
        }
        if (Step == "OnRender" || Step == "OnPaint") seen += HasScaleBar(picture) ? " after the scale bar" : "";
        steps.push_back(seen);
    }
    // The scale bar is the only red in these pictures.
    static bool HasScaleBar(const QImage& Picture)
    {
        for (int y = 0; y < Picture.height(); ++y)
            for (int x = 0; x < Picture.width(); ++x)
                if (Picture.pixel(x, y) == qRgb(255, 0, 0)) return true;
        return false;
    }
    TGeoDataObject* Put(TEarthLayer& Layer, const char* Title, int32_t Long)
    {
        TGeoDataObject* object = Square(Layer, Long, 0, 5);
        object->SetTitle(Title);
        return object;
    }
    std::vector<std::string> Paint()
    {
        steps.clear();
        view.Redraw();
        view.Paint();
        return steps;
    }

    std::vector<std::string> steps;
};

TEST_F(EarthPaintOrderTest, StepsRunInTheirOrder)
{
    TEarthLayer& layer = *view.LayerStore()->NewLayer();
    Put(layer, "near", 0);
    Put(layer, "far", 180);
    TEarthLayer& animated = *view.LayerStore()->NewLayer();
    animated.SetAnimated(true);
    Put(animated, "animated", 10);

    const std::vector<std::string> after = {"OnRender after the scale bar", "animated", "OnPaint after the scale bar"};
    const auto with = [&after](std::vector<std::string> Steps) {
        Steps.insert(Steps.end(), after.begin(), after.end());
        return Steps;
    };
    view.Grid().SetDrawMode(gdBehind);
    EXPECT_EQ(Paint(), with({"grid", "near"}));
    view.Grid().SetDrawMode(gdInFront);
    EXPECT_EQ(Paint(), with({"near", "grid"}));
    view.SetEarthOptions(view.EarthOptions() | goTransparentEarth);
    EXPECT_EQ(Paint(), with({"far far", "grid far", "near", "grid"}));
    view.Grid().SetDrawMode(gdNone);
    EXPECT_EQ(Paint(), with({"far far", "near"}));
}

TEST_F(EarthPaintOrderTest, ALongRenderIsCopiedToTheWindowEveryPeriodicUpdateTime)
{
    TEarthLayer& layer = *view.LayerStore()->NewLayer();
    for (int i = 0; i < 1100; ++i) Put(layer, "near", 0);
    // Every object drawn takes one millisecond of the view's clock.
    view.OnObjectRender = [this](TEarth5*, TEarthObject*, TEarthObjectStateSet) {
        ++view.Drawn;
        ++view.Now;
        return true;
    };
    view.SetPeriodicUpdateTime(300);
    Paint();
    // Looked at after the first object and every 256th after it: due at 300 ms, seen once 513 objects are
    // drawn; due again 300 ms after that copy, at 813, seen at 1025.
    EXPECT_EQ(view.Copies, (std::vector<int>{513, 1025}));

    view.Copies.clear();
    view.SetPeriodicUpdateTime(0);
    Paint();
    EXPECT_TRUE(view.Copies.empty());
}

}  // namespace
