// Presenters select their pens, brushes and fonts once per object drawn: once realised, selecting them
// again must not allocate. This program counts the allocations made through operator new.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "support/AllocationCounter.h"
#include "support/PresenterTestView.h"

namespace {

struct TSelectCase {
    // Name is used only to name and print the case.
    const char* Name;
    // A factory, so that each run gets its own new attribute.
    std::function<std::unique_ptr<TEarthAttribute>()> Make;
};
// Lets GoogleTest print a failing parameter by its name.
void PrintTo(const TSelectCase& Case, std::ostream* Out) { *Out << Case.Name; }

class SelectAgain : public ::testing::TestWithParam<TSelectCase> {};

TEST_P(SelectAgain, AllocatesNothing)
{
    TPresenterTestView view;
    TEarthCanvas& canvas = view.BeginDrawing();
    const std::unique_ptr<TEarthAttribute> attribute = GetParam().Make();
    // Both the plain and the highlighted state are realised once before counting, so only repeated
    // selections are measured.
    for (const bool highlighted : {false, true}) {
        attribute->Select(canvas, highlighted);  // realises
        // A hundred further selections in the same state must make no call to operator new.
        EXPECT_EQ(AllocationsOf([&] {
                      for (int i = 0; i < 100; ++i) attribute->Select(canvas, highlighted);
                  }),
                  0)
            << (highlighted ? "highlighted" : "plain");
    }
    view.Picture();
}

// Makes a blue brush of the given style and background colour.
std::unique_ptr<TEarthAttribute> Brush(TEarthBrushStyle Style, TColor BkColor)
{
    auto brush = std::make_unique<TEarthBrush>();
    brush->SetBrush(clBlue, Style);
    brush->SetBrushBkColor(BkColor);
    return brush;
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, SelectAgain,
    ::testing::Values(
        TSelectCase{"Pen",
                    [] {
                        auto pen = std::make_unique<TEarthPen>();
                        // A dashed blue pen whose width of 500 is given in metres.
                        pen->SetPen(clBlue, psDash, TEarthUnitTypes::Meter, 500);
                        return std::unique_ptr<TEarthAttribute>(std::move(pen));
                    }},
        TSelectCase{"SolidBrush", [] { return Brush(bsSolid, clBlue); }},
        TSelectCase{"HatchBrush", [] { return Brush(bsCross, clRed); }},
        TSelectCase{"OpaquePatternBrush", [] { return Brush(bsPattern12, clRed); }},
        TSelectCase{"Font",
                    [] {
                        auto font = std::make_unique<TEarthFont>();
                        font->SetFont("DejaVu Sans", clBlue, fsBold, 300, TEarthUnitTypes::Pixel, 14);
                        return std::unique_ptr<TEarthAttribute>(std::move(font));
                    }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
