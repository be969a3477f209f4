#pragma once
// A shown view (a TEarth5, or a test's own kind of it) of 400 x 300 pixels without scroll bars (the offscreen platform gives it its size at
// once), the globe fitted to it, and helpers to put objects on it and to record what it reports.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Earth5.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"

template <class TView>
class EarthViewFixtureOf : public ::testing::Test {
protected:
    static constexpr int WIDTH = 400, HEIGHT = 300;

    explicit EarthViewFixtureOf(TScrollStyle ScrollBars = ssNone)
    {
        view.SetScrollBars(ScrollBars);
        view.resize(WIDTH, HEIGHT);
        view.show();
        // Until the window is exposed, nothing is painted on it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.Projection().SetScaleFactor(0);
        view.OnProgress = [this](TEarth5*, TProgressMessage Kind, const std::string& Text, bool&) {
            if (Kind == pmError) errors.push_back(Text);
        };
    }

    // A closed square of Side degrees with its south-west corner at (Long, Lat) degrees.
    static TGeoDataObject* Square(TEarthLayer& Layer, int32_t Long, int32_t Lat, int32_t Side)
    {
        auto* object = new TGeoDataObject(&Layer.ObjectStore());
        TPointStore& chain = *object->PointsGroups().NewGroup();
        const int32_t w = Long * EU_PER_DEGREE, s = Lat * EU_PER_DEGREE, d = Side * EU_PER_DEGREE;
        for (const TPointLL& p : {PointLL(w, s), PointLL(w + d, s), PointLL(w + d, s + d), PointLL(w, s + d)})
            chain.AddPoint(p);
        object->SetClosed(true);
        return object;
    }
    // The device pixel of a point in degrees.
    QPoint Pixel(Extended LongDegrees, Extended LatDegrees)
    {
        TPoint p;
        view.Projection().LLToXY(DegreesToEarthUnits(LongDegrees), DegreesToEarthUnits(LatDegrees), p);
        return QPoint(p.x, p.y);
    }
    TPointLL PointAt(const QPoint& Pixel)
    {
        TPointLL p;
        EXPECT_TRUE(view.Projection().XYToLL(Pixel.x(), Pixel.y(), p)) << Pixel.x() << "," << Pixel.y();
        return p;
    }
    // A flat longitude/latitude map of the whole world fitted to the view.
    void UseFlatMap()
    {
        view.Projection().SetProjectionClass("TCartesianPrj");
        view.Projection().SetScaleFactor(0);
    }
    // What the window shows now.
    QImage Shown() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TView view;
    std::vector<std::string> errors;  // reported through Progress(pmError, ...)
};

using EarthViewFixture = EarthViewFixtureOf<TEarth5>;
