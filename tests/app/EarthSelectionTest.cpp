// Picking objects with the mouse on a flat map with three squares.
#include <QTest>

#include "EarthViewFixture.h"

namespace {

// A flat map with three squares of 20 degrees. The test records every object passed to
// OnObjectClick and to OnObjectSelectChange.
class EarthSelectionTest : public EarthViewFixture {
protected:
    EarthSelectionTest()
    {
        UseFlatMap();
        layer = view.LayerStore()->NewLayer();
        // Each square on one side of the prime meridian: a polygon across it is hit only near vertices.
        a = Square(*layer, -30, -10, 20);
        // Square a covers longitudes -30 .. -10, b covers 40 .. 60, both at latitudes -10 .. 10;
        // square c covers -60 .. -40 at latitudes 20 .. 40.
        b = Square(*layer, 40, -10, 20);
        c = Square(*layer, -60, 20, 20);
        view.OnObjectClick = [this](TCustomEarth5*, TEarthObject* Object) { clicked.push_back(Object); };
        view.OnObjectSelectChange = [this](TCustomEarth5*, TEarthObject* Object) { selectChanges.push_back(Object); };
    }
    void Click(TEarthObject* Object, Qt::KeyboardModifiers Modifiers = {}, Qt::MouseButton Button = Qt::LeftButton)
    {
        // Clicks the centre of the object's rectangle; for square a that is (-30 + 20/2, -10 +
        // 20/2) = (-20, 0) degrees.
        const TMER m = Object->GetMER();
        QTest::mouseClick(&view, Button, Modifiers,
                          Pixel((m.Long + m.Width / 2) / Extended(EU_PER_DEGREE), (m.Lat + m.Height / 2) / Extended(EU_PER_DEGREE)));
    }
    std::vector<bool> Selection() const { return {a->Selected(), b->Selected(), c->Selected()}; }

    TEarthLayer* layer = nullptr;
    TGeoDataObject *a = nullptr, *b = nullptr, *c = nullptr;
    std::vector<TEarthObject*> clicked, selectChanges;
};

TEST_F(EarthSelectionTest, AClickSelectsTheObjectUnderTheMouseAndOnEmptyEarthClearsTheSelection)
{
    Click(b);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(view.LayerStore()->SelectedObject(), b);
    Click(a);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(clicked, (std::vector<TEarthObject*>{b, a}));

    // (100, -50) lies outside all three squares. The click clears the selection and reports
    // nullptr as the change, but it adds nothing to clicked.
    QTest::mouseClick(&view, Qt::LeftButton, {}, Pixel(100, -50));  // nothing there
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(view.LayerStore()->SelectedObject(), nullptr);
    EXPECT_EQ(selectChanges.back(), nullptr);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(EarthSelectionTest, CtrlClickWithMultiSelectTogglesOneObjectAndKeepsTheOthers)
{
    view.SetEarthOptions(view.EarthOptions() | goMultiSelect);
    Click(a);
    // With goMultiSelect, Ctrl-click adds to the selection; a second Ctrl-click on b takes it out
    // again.
    Click(b, Qt::ControlModifier);
    Click(c, Qt::ControlModifier);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(view.LayerStore()->SelectedObjectCount(), 3);
    Click(b, Qt::ControlModifier);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, true}));
}

TEST_F(EarthSelectionTest, WithoutMultiSelectAModifiedClickChangesNoSelection)
{
    Click(a);
    // The modified clicks still raise OnObjectClick for b and c, yet a stays the only selected
    // object.
    Click(b, Qt::ControlModifier);
    Click(c, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(clicked, (std::vector<TEarthObject*>{a, b, c}));
}

TEST_F(EarthSelectionTest, ObjectClickFiresForTheLeftButtonEvenWithoutASelectButton)
{
    // With no select button, the left click raises OnObjectClick and selects nothing; the right
    // click does neither.
    view.SetMouseSelectButton(mzbNone);
    Click(a);
    Click(b, {}, Qt::RightButton);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(clicked, (std::vector<TEarthObject*>{a}));

    view.SetMouseSelectButton(mzbRight);
    // With the right button as select button, the right click selects b but raises no
    // OnObjectClick.
    Click(b, {}, Qt::RightButton);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(clicked, (std::vector<TEarthObject*>{a}));
}

TEST_F(EarthSelectionTest, AnEastWestLineIsHitWithinTwoPixels)
{
    // A line along a parallel has a rectangle of no height; the hit test still finds it.
    auto* line = new TGeoDataObject(&layer->ObjectStore());
    TPointStore& chain = *line->PointsGroups().NewGroup();
    // Both points lie at latitude -45, so the line's rectangle has no height.
    chain.AddPoint(PointLL(DegreesToEarthUnits(100), DegreesToEarthUnits(-45)));
    chain.AddPoint(PointLL(DegreesToEarthUnits(160), DegreesToEarthUnits(-45)));
    const QPoint onLine = Pixel(130, -45);
    QTest::mouseClick(&view, Qt::LeftButton, {}, onLine + QPoint(0, 1));
    EXPECT_TRUE(line->Selected());
    // Five pixels away the click misses the line and lands on empty earth, which clears the
    // selection.
    QTest::mouseClick(&view, Qt::LeftButton, {}, onLine + QPoint(0, 5));
    EXPECT_FALSE(line->Selected());
}

}  // namespace
