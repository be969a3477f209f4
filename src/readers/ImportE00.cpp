/*
 * Imports an E00 file into a new layer, unpacking it first when it is compressed: arcs become
 * polylines, PAL records become closed polygons built from those arcs, and TX7 records become
 * titled points. Run makes two passes over the text. The first finds a PRJ section and chooses how
 * coordinates become longitude and latitude: degrees, metres or feet, an inverse Lambert or south
 * polar cone, or a GDAL transformation for other projections. The second reads the ARC, PAL and
 * TX7 sections, each headed by a name and a precision code of 2 or 3. Arcs are gathered in file
 * order as the chains of a collector object, and polygons refer to them by arc number; at the end
 * the collector's chains go to ExplodeObject when no polygon section was met, and the collector is
 * always removed.
 */
#include "readers/ImportE00.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/EarthException.h"
#include "foundation/LLText.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "projection/EarthProjection.h"
#include "readers/CodePages.h"
#include "readers/CoordinateTransform.h"
#include "readers/E00Projections.h"
#include "readers/E00Unpack.h"
#include "readers/GDALSupport.h"
#include "readers/EarthUtilities.h"
#include "readers/MemoryMapStream.h"
#include "view/EarthViewOwner.h"

namespace {

enum class TE00Units : uint8_t { Degrees, Metres, Feet };
// Other: any projection the section names besides these, which GDAL builds from the section's lines.
enum class TE00Projection : uint8_t { None, Geographic, Polar, Lambert, Other };

// The cone the Lambert files without parameter lines were made with.
constexpr TLambertParameters FIXED_LAMBERT{70 * PI_EXT / 180, 50 * PI_EXT / 180, 31.1L * PI_EXT / 180, -100 * PI_EXT / 180};
// Only this many lines after PARAMETERS are kept as parameters ("~" lines are skipped, not
// counted); any later line is read as a keyword again.
constexpr int MAX_PARAMETER_LINES = 9;
// Justification values before a text's position: 8 lines of 5 single or 14 lines of 3 double values.
constexpr int TEXT_LINES_SINGLE = 8, TEXT_LINES_DOUBLE = 14;

// Only spaces and tabs are stripped; a stray CR or other whitespace stays in the text.
std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
    return Text;
}

// Columns First to Last (from 1) of a line; what lies past the line's end is not there.
std::string_view Columns(std::string_view Line, size_t First, size_t Last)
{
    // First counts from 1. When First lies past the end, such as 61 on a 60-character line, the
    // result is empty; substr clamps Last, so a short line yields only what it has.
    if (First > Line.size()) return {};
    return Line.substr(First - 1, Last - First + 1);
}

// Fields of one precision: a coordinate pair's columns and how many pairs a line holds.
struct TPrecision {
    bool Double;
    size_t Width;      // of one real
    int PairsPerLine;  // on a line of coordinates
    int TextLines;     // justification lines before a text's position
};
// Single precision: reals 14 columns wide, two pairs to a line, the first at columns 1–28 and the
// second at 29–56. Double: reals 21 wide and one pair per line at columns 1–42.
constexpr TPrecision SINGLE{false, 14, 2, TEXT_LINES_SINGLE};
constexpr TPrecision DOUBLE{true, 21, 1, TEXT_LINES_DOUBLE};

// The lines of the whole text, numbered for messages.
class TLineSource {
public:
    // Only a view is kept, so Text must outlive the source.
    explicit TLineSource(std::string_view Text) : FText(Text) {}
    // Returns false at the end. A text ending in a line break yields no empty last line: "a\nb\n"
    // gives "a" and "b".
    bool Next(std::string_view& Line)
    {
        if (FAt >= FText.size()) return false;
        size_t end = FAt;
        while (end < FText.size() && FText[end] != '\n' && FText[end] != '\r') ++end;
        Line = FText.substr(FAt, end - FAt);
        // LF, CR LF or a lone CR.
        if (end < FText.size()) end += FText[end] == '\r' && end + 1 < FText.size() && FText[end + 1] == '\n' ? 2 : 1;
        FAt = end;
        ++FLine;
        return true;
    }
    // Sets the line number back to 0 as well, so messages in the second pass count from the top
    // again.
    void Rewind()
    {
        FAt = 0;
        FLine = 0;
    }
    int64_t LineNumber() const { return FLine; }
    // Counted in bytes; CheckLines turns it into a bound on lines.
    int64_t Remaining() const { return static_cast<int64_t>(FText.size() - FAt); }

private:
    std::string_view FText;
    size_t FAt = 0;
    int64_t FLine = 0;
};

// Holds the state of one import: the current line, the coordinate conversion chosen from the PRJ
// section, and the collector's arc chains (FArcs) that polygons refer to.
class TE00Import {
public:
    TE00Import(TEarthViewOwner& View, const std::string& FileName, TEarthLayer& Layer, TGroupsStore& Arcs,
               const TE00ImportOptions& Options)
        : FView(View), FFileName(FileName), FLayer(Layer), FArcs(Arcs), FOptions(Options),
          FSpheroid(View.Projection().Spheroid())
    {
    }

    void Run(std::string_view Text);
    // A polygon section was read, or begun.
    bool Polygons() const { return FPolygons; }

private:
    [[noreturn]] void Fail(const std::string& Message) const
    {
        // Messages name the line last read, which is the line that holds the bad field.
        throw EEarthException(FFileName + " line " + std::to_string(FLines->LineNumber()) + ": " + Message);
    }
    void Message(const char* What) { FView.Progress(pmMessage, FLayer.Name() + ": " + What); }
    bool Next() { return FLines->Next(FLine); }
    void NeedLine(const char* What)
    {
        if (!Next()) Fail(std::string("the file ends before ") + What);
    }
    // Lines of at least one character and a line end each, the last perhaps without one.
    void CheckLines(int64_t Lines, const char* What) const
    {
        // Each line but the last needs at least one character and one break, so N lines need 2N−1
        // bytes; with 11 bytes left, at most 6 lines fit. A corrupt count therefore fails before
        // any chain is sized to it.
        if (Lines > (FLines->Remaining() + 1) / 2) Fail(std::string(What) + " more than the rest of the file holds");
    }
    // The lines Items take at PerLine to a line.
    static int64_t LinesFor(int64_t Items, int PerLine) { return Items / PerLine + (Items % PerLine != 0); }
    int64_t Integer(size_t First, size_t Last) const;
    Extended Real(size_t First, size_t Last) const;
    TPointLL PairAt(size_t Column, const TPrecision& Precision);

    void ReadProjection();
    void SetUpProjection(const std::vector<std::string>& Parameters);
    void SetUpOtherProjection(const std::vector<std::string>& Section);
    // A point of another projection that has no longitude and latitude sets FPointLeftOut.
    TPointLL Convert(Extended X, Extended Y);
    // Reports what FPointLeftOut left out and clears it; true when there was something.
    bool LeftOut(const std::string& What);
    void ReadArcs(const TPrecision& Precision);
    void ReadPolygons(const TPrecision& Precision);
    void ReadTexts(const TPrecision& Precision);
    // Reads Count arc numbers, two to a line, handing each to Use.
    template <class F>
    void ReadArcList(int64_t Count, F Use);

    TEarthViewOwner& FView;
    const std::string& FFileName;
    TEarthLayer& FLayer;
    TGroupsStore& FArcs;
    TE00ImportOptions FOptions;
    std::optional<TLineSource> FLines;
    std::string_view FLine;
    TE00Units FUnits = TE00Units::Degrees;
    TE00Projection FProjection = TE00Projection::None;
    TSpheroid FSpheroid;
    Extended FFalseEasting = 0, FFalseNorthing = 0;
    std::unique_ptr<TLambertInverse> FLambert;
    std::unique_ptr<TSouthPolarInverse> FPolar;
    std::unique_ptr<TCoordinateTransform> FTransform;
    std::optional<TQuietGDAL> FQuiet;  // with a transformation: one quiet stretch for all its points
    std::string FProjectionName;
    bool FPointLeftOut = false;
    bool FPolygons = false;
};

// from_chars accepts no '+', so one is stripped first. An empty field, trailing characters or
// overflow all fail, and the message quotes the field.
int64_t TE00Import::Integer(size_t First, size_t Last) const
{
    std::string_view text = Trimmed(Columns(FLine, First, Last));
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        Fail("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

// Infinite and NaN values are rejected as well as text that does not parse.
Extended TE00Import::Real(size_t First, size_t Last) const
{
    const std::string_view text = Trimmed(Columns(FLine, First, Last));
    Extended value = 0;
    if (!TryStrToExtended(text, value) || !std::isfinite(value))
        Fail("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

TPointLL TE00Import::PairAt(size_t Column, const TPrecision& Precision)
{
    const size_t w = Precision.Width;
    // The Y field directly follows the X field: at Column 1 in single precision, X is columns 1–14
    // and Y is columns 15–28.
    return Convert(Real(Column, Column + w - 1), Real(Column + w, Column + 2 * w - 1));
}

// Degrees, minutes and seconds as "-96  0  0.000", or one number; none for anything else. Text after "/*"
// is a comment.
std::optional<Extended> ParameterValue(std::string_view Line)
{
    const size_t comment = Line.find("/*");
    std::string_view text = Trimmed(Line.substr(0, comment));
    std::vector<Extended> numbers;
    // The sign comes from the first character alone and every number is taken as absolute, so "-96
    // 30 0" is -(96 + 30/60) = -96.5.
    bool negative = !text.empty() && text.front() == '-';
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        Extended value = 0;
        if (!TryStrToExtended(text.substr(0, end), value) || !std::isfinite(value)) return std::nullopt;
        numbers.push_back(std::fabs(value));
        text = Trimmed(text.substr(end));
    }
    // One number is taken as it stands. Two numbers, or four or more, give no value.
    if (numbers.size() == 1) return negative ? -numbers[0] : numbers[0];
    if (numbers.size() != 3) return std::nullopt;
    const Extended degrees = numbers[0] + numbers[1] / 60 + numbers[2] / 3600;
    return negative ? -degrees : degrees;
}

void TE00Import::ReadProjection()
{
    Message("Reading PRJ data...");
    std::vector<std::string> parameters, section;
    bool inParameters = false;
    while (Next()) {
        std::string line(FLine);
        // Keywords and values are compared in upper case, and the section handed to GDAL is the
        // upper-cased text.
        for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string_view text(line);
        // EOP ends the section. It is not added to the lines kept for GDAL.
        if (Trimmed(text) == "EOP") break;
        section.push_back(line);
        if (inParameters && static_cast<int>(parameters.size()) < MAX_PARAMETER_LINES) {
            if (Trimmed(text) != "~") parameters.push_back(line);
            continue;
        }
        // The keyword is in columns 1–14 and the value runs from column 15 to the end of the line.
        const std::string_view keyword = Trimmed(Columns(text, 1, 14));
        const std::string_view value = Trimmed(text.size() >= 15 ? text.substr(14) : std::string_view());
        if (keyword == "PROJECTION") {
            if (value == "GEOGRAPHIC") FProjection = TE00Projection::Geographic;
            if (value == "POLAR") FProjection = TE00Projection::Polar;
            if (value == "LAMBERT") FProjection = TE00Projection::Lambert;
            // While no projection is set, any other non-empty name becomes Other; an empty value
            // leaves it None.
            if (FProjection == TE00Projection::None && !value.empty()) FProjection = TE00Projection::Other;
            FProjectionName = value;
        } else if (keyword == "UNITS") {
            // Other unit names leave the units as they were, which is degrees unless set earlier.
            if (value == "METERS") FUnits = TE00Units::Metres;
            if (value == "FEET") FUnits = TE00Units::Feet;
        } else if (keyword == "SPHEROID") {
            // Other spheroid names keep the view's spheroid, which the constructor copied.
            if (value == "WGS84") FSpheroid = TSpheroid::WGS84;
            if (value == "CLARKE1866") FSpheroid = TSpheroid::Clarke1866;
        } else if (keyword == "PARAMETERS") {
            inParameters = true;
        }
    }
    // None and Geographic also go through SetUpProjection, which builds no cone for them, so
    // Convert only scales their coordinates.
    if (FProjection == TE00Projection::Other)
        SetUpOtherProjection(section);
    else
        SetUpProjection(parameters);
}

void TE00Import::SetUpOtherProjection(const std::vector<std::string>& Section)
{
    std::string description;
    // The whole section, keywords and parameters alike, goes to GDAL one line at a time.
    for (const std::string& line : Section) description += line + "\n";
    try {
        FTransform = TCoordinateTransform::FromDescription(description);
    } catch (const EEarthException& e) {
        Fail("the projection " + FProjectionName + " cannot be taken back to longitude and latitude: " + e.what());
    }
    // Longitude and latitude on WGS84 under another name: the units are degrees.
    if (!FTransform) FUnits = TE00Units::Degrees;
    // One quiet stretch covers the whole import, so transforming each point pushes no error
    // handler of its own; it ends when the import object is destroyed.
    if (FTransform) FQuiet.emplace();
}

bool TE00Import::LeftOut(const std::string& What)
{
    if (!FPointLeftOut) return false;
    FPointLeftOut = false;
    FView.Progress(pmMessage, FFileName + " line " + std::to_string(FLines->LineNumber()) + ": " + What +
                                  " has a point with no longitude and latitude in the projection " + FProjectionName +
                                  "; left out");
    return true;
}

void TE00Import::SetUpProjection(const std::vector<std::string>& Parameters)
{
    constexpr Extended radians = PI_EXT / 180;
    if (FProjection == TE00Projection::Polar) {
        // The first parameter line holds the longitude of origin, in degrees.
        const std::optional<Extended> meridian = Parameters.empty() ? std::nullopt : ParameterValue(Parameters[0]);
        if (!meridian) Fail("the polar projection's longitude of origin is missing");
        FPolar = std::make_unique<TSouthPolarInverse>(FSpheroid, *meridian * radians);
    } else if (FProjection == TE00Projection::Lambert) {
        TLambertParameters lambert = FIXED_LAMBERT;
        // Parallels, central meridian, latitude of origin, false easting and northing when all are given.
        std::vector<Extended> values;
        // Only the first six lines are looked at. If any of them is not a value, fewer than six
        // values remain and the fixed cone is used.
        for (size_t k = 0; k < Parameters.size() && k < 6; ++k)
            if (const std::optional<Extended> value = ParameterValue(Parameters[k])) values.push_back(*value);
        if (values.size() == 6) {
            // The file gives the central meridian before the latitude of origin, while
            // TLambertParameters takes them the other way round, as FIXED_LAMBERT's 31.1 then -100
            // shows; hence values[3] comes before values[2].
            lambert = TLambertParameters{values[0] * radians, values[1] * radians, values[3] * radians, values[2] * radians};
            // The false origin stays in the file's units; Convert subtracts it before scaling.
            FFalseEasting = values[4];
            FFalseNorthing = values[5];
        }
        try {
            FLambert = std::make_unique<TLambertInverse>(FSpheroid, lambert);
        } catch (const EEarthException& e) {
            Fail(e.what());
        }
    }
}

TPointLL TE00Import::Convert(Extended X, Extended Y)
{
    if (FTransform) {
        double x = static_cast<double>(X), y = static_cast<double>(Y);
        // Apply converts in place; a point it cannot convert goes on below.
        if (FTransform->Apply(&x, &y, nullptr, 1)) return DegreesToPointLL(y, x);
        FPointLeftOut = true;
        // The point still fills its slot, at 0,0; the arc or text holding it is then dropped
        // through LeftOut.
        return PointLL(0, 0);
    }
    // Plain degrees with no cone are only scaled, with no false origin removed.
    if (FUnits == TE00Units::Degrees && !FLambert && !FPolar) return PointLL(DegreesToEarthUnits(X), DegreesToEarthUnits(Y));
    const auto units = [&](Extended Value) {
        switch (FUnits) {
        case TE00Units::Degrees: return DegreesToEarthUnits(Value);
        case TE00Units::Metres: return UnitsToEarthUnits(TEarthUnitTypes::Meter, Value);
        case TE00Units::Feet: return UnitsToEarthUnits(TEarthUnitTypes::Foot, Value);
        }
        return 0;
    };
    // The false origin is removed in file units: in metres with a false easting of 500000, an X of
    // 500100 becomes 100 metres before conversion.
    const int32_t x = units(X - FFalseEasting), y = units(Y - FFalseNorthing);
    TPointLL point = PointLL(x, y);
    // With a cone, Inverse overwrites the point with longitude and latitude; without one, the
    // scaled values stand as they are.
    if (FLambert && !FLambert->Inverse(x, y, point)) Fail("a point off the Lambert projection");
    if (FPolar && !FPolar->Inverse(x, y, point)) Fail("a point off the polar projection");
    return point;
}

void TE00Import::ReadArcs(const TPrecision& Precision)
{
    Message("Reading ARC data...");
    while (Next()) {
        // A -1 in columns 1–10 ends the section.
        if (Integer(1, 10) == -1) break;
        // These header fields are parsed only to check that they are integers; their values are
        // not used.
        for (const size_t column : {11, 21, 31, 41}) Integer(column, column + 9);
        const int64_t pairs = Integer(61, 70);
        // A header with fewer than one pair adds no chain and reads no coordinate lines.
        if (pairs < 1) continue;
        CheckLines(LinesFor(pairs, Precision.PairsPerLine), "an arc's coordinates");
        // CheckLines comes first, so a huge count fails on the file's size before it reaches this
        // limit or sizes the chain.
        if (pairs > INT32_MAX) Fail("an arc of more points than a chain holds");
        TPointStore& chain = *FArcs.NewGroup();
        chain.SetCount(static_cast<int32_t>(pairs));
        try {
            for (int64_t k = 0; k < pairs; ++k) {
                // Pairs fill PairsPerLine to a line: in single precision pair k=3 is the second
                // pair of the second line, at column 1 + 1·2·14 = 29.
                const int onLine = static_cast<int>(k % Precision.PairsPerLine);
                if (onLine == 0) NeedLine("the arc's last coordinates");
                chain.SetPoint(static_cast<int32_t>(k), PairAt(1 + onLine * 2 * Precision.Width, Precision));
            }
        } catch (...) {
            // An arc cut off is no arc: only whole ones become polylines.
            FArcs.SetCount(FArcs.Count() - 1);
            // The exception goes on after the partial chain is gone; ImportE00 still finishes the
            // layer with the arcs read before it.
            throw;
        }
        // Kept empty, so that the polygons' arc numbers still count it.
        if (LeftOut("arc " + std::to_string(FArcs.Count()))) chain.SetCount(0);
    }
}

template <class F>
void TE00Import::ReadArcList(int64_t Count, F Use)
{
    CheckLines(LinesFor(Count, 2), "a polygon's arc list");
    for (int64_t k = 0; k < Count; ++k) {
        if (k % 2 == 0) NeedLine("the polygon's last arcs");
        // Two arc numbers to a line, in columns 1–10 and 31–40; the columns between them are not
        // read.
        Use(Integer(k % 2 == 0 ? 1 : 31, k % 2 == 0 ? 10 : 40));
    }
}

void TE00Import::ReadPolygons(const TPrecision& Precision)
{
    Message("Reading PAL data...");
    // Set before anything is read, so even a failing PAL section stops the arcs from being handed
    // to ExplodeObject.
    FPolygons = true;
    // A double-precision header carries the upper corner of the polygon's box on a line of its own.
    const auto header = [&] {
        if (!Next()) return int64_t(-1);
        const int64_t count = Integer(1, 10);
        // In double precision every record but the -1 end mark has a box line after its count, and
        // that line is skipped here.
        if (count != -1 && Precision.Double) NeedLine("the polygon's box");
        if (count < -1) Fail("negative arc count " + std::to_string(count));
        return count;
    };
    // The first PAL record is the universe polygon: its arc list is read past and no object is
    // made for it.
    const int64_t universe = header();
    if (universe == -1) return;
    ReadArcList(universe, [](int64_t) {});
    TEarthObjectStore& store = FLayer.ObjectStore();
    for (int64_t p = 1;; ++p) {
        const int64_t count = header();
        if (count == -1) break;
        auto* polygon = new TGeoDataObject(&store);
        polygon->SetTitle(std::to_string(p));
        polygon->SetClosed(true);
        TGroupsStore& chains = polygon->PointsGroups();
        TPointStore* ring = chains.NewGroup();
        // An arc number of 0 separates rings. A new ring starts only when the current one has
        // points, so repeated zeros make no empty rings.
        ReadArcList(count, [&](int64_t Arc) {
            if (Arc == 0) {
                if (ring->Count() > 0) ring = chains.NewGroup();
                return;
            }
            // Arc numbers count from 1, and a negative one walks the arc backwards: 3 takes chain
            // 2 first to last, and -3 takes chain 2 last to first.
            const int64_t index = Arc > 0 ? Arc - 1 : -(Arc + 1);
            // index is never negative, because 0 returned above, so only the upper bound needs a
            // check.
            if (index >= FArcs.Count()) {
                FView.Progress(pmMessage, FFileName + " line " + std::to_string(FLines->LineNumber()) + ": arc " +
                                              std::to_string(Arc) + " of polygon " + std::to_string(p) +
                                              " is not among the " + std::to_string(FArcs.Count()) + " arcs read; skipped");
                return;
            }
            const TPointStore& arc = *FArcs.PeekGroup(static_cast<int32_t>(index));
            const int32_t n = arc.Count();
            // Arc ends are not merged, so a point shared by two arcs appears twice in the ring.
            for (int32_t k = 0; k < n; ++k) ring->AddPoint(arc.GetPoint(Arc > 0 ? k : n - 1 - k));
        });
        polygon->Invalidate();
    }
}

void TE00Import::ReadTexts(const TPrecision& Precision)
{
    Message("Reading TX7 data...");
    if (!Next()) return;  // the subclass line
    TEarthObjectStore& store = FLayer.ObjectStore();
    while (Next()) {
        if (Integer(1, 10) == -1) break;
        // Columns 21–30 give how many lines follow the position line; the last line read becomes
        // the title.
        const int64_t skip = Integer(21, 30);
        if (skip < 0) Fail("negative line count " + std::to_string(skip));
        CheckLines(skip, "a text record");
        // The first check bounds skip on its own, so adding the fixed lines in the second cannot
        // overflow.
        CheckLines(Precision.TextLines + 1 + skip, "a text record");
        // Reads the TextLines justification lines and then the position line, TextLines + 1 lines
        // in all, leaving FLine on the position.
        for (int k = 0; k <= Precision.TextLines; ++k) NeedLine("the text's position");
        const TPointLL position = PairAt(1, Precision);
        for (int64_t k = 0; k < skip; ++k) NeedLine("the text");
        const std::string_view text = Trimmed(FLine);
        // A text whose position could not be converted is reported and skipped; an empty text is
        // skipped silently.
        if (LeftOut("the text \"" + std::string(text) + "\"") || text.empty()) continue;
        auto* object = new TGeoDataObject(&store);
        // The title is decoded with the default code page.
        object->SetTitle(DecodeText(text, DefaultCodePage()));
        object->SetLocation(position);
    }
}

void TE00Import::Run(std::string_view Text)
{
    FLines.emplace(Text);
    Message("Searching for PRJ data...");
    while (Next()) {
        const std::string_view line = Trimmed(FLine);
        // A PRJ header has two spaces before its precision code; the first one found is the only
        // one read.
        if (SameText(line, "PRJ  2") || SameText(line, "PRJ  3")) {
            ReadProjection();
            break;
        }
    }
    // The second pass starts from the top again, so sections placed before the PRJ section are
    // still converted with its projection.
    FLines->Rewind();
    while (Next()) {
        const std::string_view line = Trimmed(FLine);
        // A section header is exactly six characters after trimming: three letters, two spaces,
        // then 2 (single) or 3 (double).
        const bool precise = line.size() == 6 && line.substr(3) == "  3";
        const TPrecision& precision = precise ? DOUBLE : SINGLE;
        if (line.size() != 6 || (line.substr(3) != "  2" && !precise)) continue;
        const std::string_view section = line.substr(0, 3);
        // PAL depends on FOptions.Arcs as well, since polygons can only be built from arcs that
        // were read.
        if (SameText(section, "ARC") && FOptions.Arcs)
            ReadArcs(precision);
        else if (SameText(section, "CNT"))
            Message("Reading CNT data...");
        else if (SameText(section, "TX7") && FOptions.Text)
            ReadTexts(precision);
        else if (SameText(section, "PAL") && FOptions.Arcs)
            ReadPolygons(precision);
    }
}

}  // namespace

int32_t ImportE00(TEarthViewOwner& View, const std::string& FileName, const TE00ImportAsk& Ask)
{
    auto* layer = new TEarthLayer(&View);
    const int32_t index = View.LayerStore()->IndexOf(layer);
    TEarthObjectStore& store = layer->ObjectStore();
    // The arcs in file order, as the chains of one object that leaves the store again at the end.
    std::unique_ptr<TGeoDataObject> collector(new TGeoDataObject(&store));
    // The collector's title is left empty.
    collector->SetTitle("");
    const auto finish = [&](bool Polygons) {
        {
            TEarthObjectHold hold(collector.get());
            if (!Polygons) ExplodeObject(*collector, *layer);
        }
        // The collector leaves the store in every case, whether or not its chains went to
        // ExplodeObject.
        store.RemoveObject(collector.get());
        collector.reset();
        layer->MarkUnchanged();
        View.Progress(pmEnd, "E00 Import Finished");
    };
    TE00ImportOptions options;
    // When Ask declines, the collector is still removed and the new layer's index is returned,
    // with no file read.
    if (Ask && !Ask(options)) {
        finish(true);
        return index;
    }
    // replace_extension() with no argument drops the extension and keeps the folder, so
    // "/data/map.e00" gives "/data/map".
    layer->SetName(std::filesystem::path(FileName).replace_extension().string());
    View.Progress(pmStart, "ARC Import of " + FileName);
    TE00Import import(View, FileName, *layer, collector->PointsGroups(), options);
    try {
        const TMemoryMapStream file(FileName);
        const std::string_view text(file.Memory(), static_cast<size_t>(file.Size()));
        // When E00Packing returns 1, the text is unpacked into a string first. That string lives
        // until Run returns, and Run keeps only views of it.
        if (E00Packing(text, FileName) == 1) {
            const std::string unpacked = UnpackE00(text, FileName);
            import.Run(unpacked);
        } else {
            import.Run(text);
        }
    } catch (...) {
        // What was read before the error is finished the same way as after success, and then the
        // exception goes on.
        finish(import.Polygons());
        throw;
    }
    finish(import.Polygons());
    return index;
}
