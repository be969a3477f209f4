// The pen and brush holders of the far-side pass and the selection highlight, and what every
// decoration needs of its view.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/EarthException.h"
#include "support/ModelTestView.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/EarthTransparent.h"

namespace {

// A factory for one pen and brush holder on a given view, with the pen and brush colours it should
// start with.
struct OptionsCase {
    const char* Name;
    std::function<std::unique_ptr<TEarthPenBrushOptions>(TEarthViewOwner*)> Create;
    QColor Pen, Brush;
};

// Each test builds a new TModelTestView, so redraw counts start afresh.
class PenBrushOptionsTest : public ::testing::TestWithParam<OptionsCase> {
protected:
    TModelTestView view;
};

TEST_P(PenBrushOptionsTest, StartWithTheirColours)
{
    const auto options = GetParam().Create(&view);
    // The class name string must equal the case's Name, which is also the test's name.
    EXPECT_EQ(options->GetClassNameStr(), GetParam().Name);
    EXPECT_EQ(options->Pen().color(), GetParam().Pen);
    EXPECT_EQ(options->Pen().style(), Qt::SolidLine);
    EXPECT_LE(options->Pen().widthF(), 1.0);
    EXPECT_EQ(options->Brush().color(), GetParam().Brush);
    EXPECT_EQ(options->Brush().style(), Qt::SolidPattern);
}

// Each setter call that changes a value asks the view for one redraw, and repeating the same pen
// or brush adds none. ClearRecords makes the count start at these calls.
TEST_P(PenBrushOptionsTest, TakeOverAPenAndABrushAndRepaint)
{
    const auto options = GetParam().Create(&view);
    const QPen pen(QColor(0, 0, 255), 3, Qt::DotLine, Qt::RoundCap, Qt::BevelJoin);
    const QBrush brush(QColor(0, 128, 0), Qt::Dense4Pattern);
    view.ClearRecords();
    options->SetPen(pen);
    EXPECT_EQ(options->Pen(), pen);
    EXPECT_EQ(view.Redraws, 1);
    options->SetBrush(brush);
    EXPECT_EQ(options->Brush(), brush);
    EXPECT_EQ(view.Redraws, 2);
    options->SetPen(pen);
    options->SetBrush(brush);
    EXPECT_EQ(view.Redraws, 2) << "the same values again";
}

INSTANTIATE_TEST_SUITE_P(
    Holders, PenBrushOptionsTest,
    ::testing::Values(OptionsCase{"TEarthTransparent",
                                  [](TEarthViewOwner* v) { return std::make_unique<TEarthTransparent>(v); },
                                  QColor(128, 128, 128), QColor(192, 192, 192)},
                      OptionsCase{"TSelectedOjectOptions",
                                  [](TEarthViewOwner* v) { return std::make_unique<TSelectedOjectOptions>(v); },
                                  QColor(255, 0, 0), QColor(255, 255, 0)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A decoration's class name and a lambda that constructs it with a null view.
struct CreationCase {
    const char* Name;
    std::function<void()> Create;
};

class DecorationCreationTest : public ::testing::TestWithParam<CreationCase> {};

// A normal return reaches FAIL. Any exception other than EEarthException escapes the catch and
// also fails the test, and the message must be the class name followed by ".Create passed nil
// Parent".
TEST_P(DecorationCreationTest, NeedsAView)
{
    try {
        GetParam().Create();
        FAIL() << "created without a view";
    } catch (const EEarthException& e) {
        EXPECT_EQ(std::string(e.what()), std::string(GetParam().Name) + ".Create passed nil Parent");
    }
}

// Each lambda builds an unnamed temporary, so only the constructor's throw is under test.
INSTANTIATE_TEST_SUITE_P(
    Decorations, DecorationCreationTest,
    ::testing::Values(CreationCase{"TEarthGrid", [] { TEarthGrid(nullptr); }},
                      CreationCase{"TEarthScaleShower", [] { TEarthScaleShower(nullptr); }},
                      CreationCase{"TEarthTransparent", [] { TEarthTransparent(nullptr); }},
                      CreationCase{"TSelectedOjectOptions", [] { TSelectedOjectOptions(nullptr); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
