/*
 * Colours the polygons of a shapefile layer by one numeric column of its table and writes a legend
 * of breaks, colours and counts. ParseThematicOption turns the option text into a column and a
 * list of upper bounds. MakeThematicLayer then builds a thematic presenter with one ramp colour
 * per bound, stores each object's column value and presenter ID, and counts how many objects fall
 * into each break. The layer's old presenters are replaced by this one presenter at the end.
 * NumberIn, RampColor and ColorText are the helpers for reading field text, picking ramp colours
 * and printing them.
 */
#include "cli/ThematicMap.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "cli/LayerFileOptions.h"
#include "cli/ProjectionOptions.h"
#include "model/EarthBrush.h"
#include "model/EarthLayer.h"
#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PolygonThematicPresenter.h"
#include "readers/EarthDBFReader.h"
#include "readers/EarthSHPReader.h"

namespace {

// A whole field read as a number; not a number when any of it is not.
double NumberIn(const std::string& Text)
{
    // end stays null for empty text, so the test below yields NaN without calling strtod; leading
    // blanks are accepted, but any trailing character, "inf" or "nan" is not.
    char* end = nullptr;
    const double value = Text.empty() ? NAN : std::strtod(Text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// Light yellow through orange to dark red, T from 0 to 1.
TColor RampColor(double T)
{
    // Below 0.5 the first two stops are blended, from 0.5 up the last two. For T = 0.25, from = 0
    // and t = 0.5, giving (255, 198, 119); T = 1 gives (189, 0, 38).
    const int stops[3][3] = {{255, 255, 178}, {253, 141, 60}, {189, 0, 38}};
    const int from = T < 0.5 ? 0 : 1;
    const double t = T < 0.5 ? T * 2 : (T - 0.5) * 2;
    const auto mix = [&](int Channel) {
        return int(std::lround(stops[from][Channel] + t * (stops[from + 1][Channel] - stops[from][Channel])));
    };
    return RGBColor(mix(0), mix(1), mix(2));
}

std::string ColorText(TColor Color)
{
    char text[8];
    // Red is read from the low byte, green from the next and blue from the third, so RGBColor(200,
    // 200, 200) prints "#c8c8c8". Eight chars fit '#', six hex digits and the terminator.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
    return text;
}

}  // namespace

TThematicOption ParseThematicOption(const std::string& Text)
{
    // The last colon splits the text, so the column text may itself hold colons. An empty column
    // or an empty break list is rejected: "POP:10,100" gives column "POP" and breaks {10, 100}.
    const size_t colon = Text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == Text.size())
        throw TUsageError("invalid --thematic " + Text + " (COLUMN:BREAK,BREAK,...)");
    TThematicOption option{Text.substr(0, colon), {}};
    size_t start = colon + 1;
    // After the last piece, comma equals the size and start passes it, ending the loop. A trailing
    // or doubled comma leaves an empty piece, which NumberIn turns into NaN and so into an error.
    while (start <= Text.size()) {
        const size_t comma = std::min(Text.find(',', start), Text.size());
        const double bound = NumberIn(Text.substr(start, comma - start));
        if (std::isnan(bound)) throw TUsageError("invalid --thematic " + Text + ": each break is a number");
        option.Breaks.push_back(bound);
        start = comma + 1;
    }
    return option;
}

void MakeThematicLayer(TEarthLayer& Layer, const std::string& FileName, const TThematicOption& Option,
                       std::ostream& Legend)
{
    // Only a shapefile reader's store carries an attribute table; any other store is a usage
    // error.
    auto* shapes = dynamic_cast<TEarthSHPReader*>(&Layer.ObjectStore());
    if (!shapes || !shapes->Table()) throw TUsageError("--thematic needs a shapefile with a table: " + FileName);
    TEarthDBFReader& table = *shapes->Table();
    // Whatever TableColumnOf returns is checked against the table's field count, so an
    // out-of-range column is reported here.
    const int32_t column = TableColumnOf(FileName, Option.Column, "--thematic");
    if (column < 0 || column >= table.FieldCount())
        throw TUsageError("--thematic " + Option.Column + ": no such column in " + FileName);

    auto thematic = std::make_unique<TPolygonThematicPresenter>(&Layer.Presenters().Earth(), 1);
    thematic->SetBreakCount(static_cast<int32_t>(Option.Breaks.size()));
    for (int32_t i = 0; i < thematic->BreakCount(); ++i) {
        TThematicBreak& bound = thematic->Break(i);
        bound.SetBreakValue(Option.Breaks[size_t(i)]);
        const int32_t last = thematic->BreakCount() - 1;
        // Breaks spread evenly over the ramp: with three breaks T is 0, 0.5 and 1, giving light
        // yellow, orange and dark red. A single break takes the dark red end.
        bound.BreakBrush().SetBrush(RampColor(last == 0 ? 1 : double(i) / last), bsSolid);
    }
    thematic->NoDataBrush().SetBrush(RGBColor(200, 200, 200), bsSolid);
    thematic->PolygonPen().SetPen(RGBColor(90, 90, 90), psSolid, TEarthUnitTypes::Pixel, 1);

    // One count per break plus a last slot. Any object whose brush is none of the breaks' brushes
    // lands in that slot, which the legend reports as no data.
    std::vector<int32_t> counts(Option.Breaks.size() + 1);
    TEarthObjectStore& store = Layer.ObjectStore();
    for (int32_t i = 0; i < store.Count(); ++i) {
        // The table must be positioned on the object's record before FieldValue reads it.
        table.GoToRecord(shapes->RecordOf(i));
        const double value = NumberIn(table.FieldValue(column));
        // A field that is not a number stores NaN as the object's value.
        store.SetObjectValue(i, value);
        store.SetObjectPresenterID(i, thematic->PresenterID());
        const TEarthBrush& brush = thematic->BrushFor(value);
        int32_t k = 0;
        while (k < thematic->BreakCount() && &thematic->Break(k).BreakBrush() != &brush) ++k;
        ++counts[size_t(k)];
    }
    Legend << "thematic " << table.FieldName(column) << " of " << FileName << '\n';
    for (int32_t i = 0; i < thematic->BreakCount(); ++i)
        Legend << "<= " << Option.Breaks[size_t(i)] << ' ' << ColorText(thematic->Break(i).BreakBrush().BrushColor())
               << ' ' << counts[size_t(i)] << '\n';
    Legend << "no data " << ColorText(thematic->NoDataBrush().BrushColor()) << ' ' << counts.back() << '\n';
    // Clearing first leaves the thematic presenter as the layer's only one; the objects already
    // carry its ID.
    Layer.Presenters().Clear();
    Layer.Presenters().Add(std::move(thematic));
}
