#include "readers/EarthMIFReader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "foundation/EarthException.h"
#include "foundation/LLText.h"
#include "foundation/Numeric.h"
#include "foundation/PropertyAccessors.h"
#include "foundation/TextCompare.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "model/GeoDataObject.h"
#include "persistence/EarthStream.h"
#include "persistence/GXML.h"
#include "persistence/MemoryReadStream.h"
#include "persistence/SafeFileSave.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PolyPresenter.h"
#include "presenters/PresenterSearch.h"
#include "readers/CoordinateTransform.h"
#include "readers/EarthTextReader.h"
#include "readers/GDALSupport.h"
#include "readers/MemoryMapStream.h"
#include "readers/ReaderProperties.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthMIFReader, TEarthFileReader, CreateStoreForLayer<TEarthMIFReader>)

namespace {

namespace fs = std::filesystem;

// The buffer size ReadMIFHeader gives the MIF text reader before it rewinds it.
constexpr int32_t MIF_BLOCK_SIZE = 16384;
// The fewest bytes a point line ("0 0" and its line end) and a count line ("1" and its line end) take.
constexpr int64_t POINT_LINE_BYTES = 4;
// BoundedCount divides the bytes still unread by these figures, so a count far larger than the
// rest of the file fails before SetCount grows a chain to match it.
constexpr int64_t COUNT_LINE_BYTES = 2;
// An ellipse is a closed ring of this many points, one every 5 degrees, and the first point is not
// repeated at the end.
constexpr int32_t ELLIPSE_POINTS = 72;
// An arc gets a point every this many degrees of its sweep.
constexpr Extended ARC_STEP_DEGREES = 5;
// Version word, then the MIF part's own fields.
constexpr int32_t MIF_META_VERSION = 300;

// Only space and tab separate words, trim text and are dropped from clause lists; every other
// character belongs to a word.
bool IsBlank(char C) { return C == ' ' || C == '\t'; }

// The result views the same characters as Text, so it is only good while the string it came from
// is unchanged.
std::string_view TrimmedView(std::string_view Text)
{
    while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
    return Text;
}

// Words are runs of non-blanks, counted from 0: NthWord("Pline Multiple 3", 2) gives "3", and
// asking past the last word gives an empty view.
std::string_view NthWord(std::string_view Line, int N)
{
    size_t at = 0;
    for (int k = 0;; ++k) {
        while (at < Line.size() && IsBlank(Line[at])) ++at;
        if (at >= Line.size()) return {};
        size_t end = at;
        while (end < Line.size() && !IsBlank(Line[end])) ++end;
        if (k == N) return Line.substr(at, end - at);
        at = end;
    }
}

// The items of a clause's list, split at ",".
std::vector<std::string_view> Items(std::string_view List)
{
    // There is always at least one item: an empty list gives one empty item, and "1,,2" gives
    // three items with an empty one in the middle; each item views List.
    std::vector<std::string_view> items;
    for (size_t at = 0;;) {
        const size_t comma = List.find(',', at);
        items.push_back(TrimmedView(List.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
        if (comma == std::string_view::npos) return items;
        at = comma + 1;
    }
}

// 0xRRGGBB as files hold colours, red in the low byte.
TColor MIFColor(int64_t Value)
{
    // Only the low 24 bits count, so higher bits or a negative value cannot reach the result.
    const auto rgb = static_cast<uint32_t>(Value) & 0xFFFFFFu;
    // Swaps the outer bytes and keeps the middle one: 0xFF0000 becomes 0x0000FF and 0x00FF00 stays
    // as it is.
    return static_cast<TColor>((rgb >> 16) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16));
}

// Patterns outside the listed ranges, such as 2, 17 to 19 or 26 to 70, draw solid.
TPenStyle PenStyleOf(int64_t Pattern)
{
    if (Pattern == 1) return psClear;
    if (Pattern >= 3 && Pattern <= 9) return psDash;
    if (Pattern >= 10 && Pattern <= 13) return psDot;
    if (Pattern >= 14 && Pattern <= 16) return psDashDot;
    if (Pattern >= 20 && Pattern <= 25) return psDashDotDot;
    if (Pattern >= 71 && Pattern <= 77) return psInsideFrame;
    return psSolid;
}

// The pattern number indexes the table directly.
TEarthBrushStyle BrushStyleOf(int64_t Pattern)
{
    static constexpr uint8_t STYLES[] = {
        0,  1,  0,  2,  3,  5,  4,  6,  7,  8,  39, 33, 36, 40, 8,  42, 2,  10, 11, 12, 13, 3,  15,
        16, 17, 18, 4,  20, 21, 22, 23, 5,  25, 26, 27, 28, 6,  30, 31, 32, 33, 34, 35, 36, 37, 38,
        39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 53, 52, 51, 57,
    };
    // A negative pattern, or one past the table's end, gives a solid brush instead of an
    // out-of-range read.
    if (Pattern < 0 || Pattern >= static_cast<int64_t>(std::size(STYLES))) return bsSolid;
    return static_cast<TEarthBrushStyle>(STYLES[Pattern]);
}

// The file beside Name with its stem and Extension in any letter case.
std::string Companion(const std::string& Name, const char* Extension)
{
    // The stem must match as path comparison has it, and only the extension goes through SameText.
    const fs::path path(Name);
    std::error_code error;
    // A bare file name searches the current folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // With the error_code overload an unreadable folder ends the loop at once, so the result is
    // empty instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().stem() == path.stem() && SameText(entry.path().extension().string(), Extension) &&
            entry.is_regular_file(error))
            return entry.path().string();
    // Nothing found gives an empty name; Open then makes no MID reader, and titles fall back to
    // their defaults.
    return {};
}

}  // namespace

// The default code page stays until a header's Charset line names another.
TEarthMIFReader::TEarthMIFReader(TEarthViewOwner* View) : TEarthFileReader(View), FCodePage(DefaultCodePage()) {}

TEarthMIFReader::~TEarthMIFReader()
{
    // Closed here, while this class's part still exists.
    SetActive(false);
}

std::string TEarthMIFReader::AttributeFileName(const std::string& MIFFile) { return Companion(MIFFile, ".mid"); }

// Only the first character is kept, and an empty value means tab; a real change calls
// DiscardObjects, as titles split with the old delimiter no longer hold.
void TEarthMIFReader::SetMIDDelimiter(const std::string& Value)
{
    const std::string delimiter = Value.empty() ? std::string("\t") : Value.substr(0, 1);
    if (delimiter == FMIDDelimiter) return;
    FMIDDelimiter = delimiter;
    DiscardObjects();
}

// A change calls DiscardObjects, because every loaded title came from the old column.
void TEarthMIFReader::SetTitleColumn(int32_t Value)
{
    if (Value == FTitleColumn) return;
    FTitleColumn = Value;
    DiscardObjects();
}

// Fields may be quoted, with "" standing for one quote. With ',' as Delimiter the line "a,""b""",c
// gives a,"b" for column 0, c for column 1 and an empty string for column 2; a negative Column
// gives the whole line unsplit.
std::string TEarthMIFReader::MIDField(std::string_view Line, char Delimiter, int32_t Column)
{
    if (Column < 0) return std::string(Line);
    std::string field;
    int32_t k = 0;
    size_t at = 0;
    for (;;) {
        field.clear();
        if (at < Line.size() && Line[at] == '"') {
            ++at;
            for (; at < Line.size(); ++at) {
                if (Line[at] != '"') {
                    field += Line[at];
                } else if (at + 1 < Line.size() && Line[at + 1] == '"') {
                    field += '"';
                    ++at;
                } else {
                    ++at;
                    break;
                }
            }
            // Anything between the closing quote and the delimiter belongs to the field too.
            while (at < Line.size() && Line[at] != Delimiter) field += Line[at++];
        } else {
            while (at < Line.size() && Line[at] != Delimiter) field += Line[at++];
        }
        if (k == Column) return field;
        // The line ran out before the wanted column, so that column is empty.
        if (at >= Line.size()) return {};
        ++at;  // the delimiter
        ++k;
    }
}

// ---------------------------------------------------------------------------------------------
// Lines, words and numbers

bool TEarthMIFReader::ReadNonEmptyLine()
{
    // A line of blanks alone is not empty and is returned. At the end FLine is cleared, so callers
    // can test FLine.empty() to see the text has ended.
    for (;;) {
        if (FMIF->EndOfText()) {
            FLine.clear();
            return false;
        }
        FMIF->ReadLine(FLine);
        if (!FLine.empty()) return true;
    }
}

// False with no MID file or at its end; FMIDLine is only changed when a line is read.
bool TEarthMIFReader::ReadMIDLine()
{
    if (!FMID || FMID->EndOfText()) return false;
    FMID->ReadLine(FMIDLine);
    // A last line without its line end still counts; past it there is none.
    return !FMIDLine.empty() || !FMID->EndOfText();
}

// The view points into FLine, so it goes stale with the next line read.
std::string_view TEarthMIFReader::Word(int N) const { return NthWord(FLine, N); }

bool TEarthMIFReader::WordIs(int N, std::string_view Keyword) const { return SameText(Word(N), Keyword); }

void TEarthMIFReader::Fail(const std::string& Message) const
{
    const int64_t line = FMIF ? FMIF->LineNumberAt(FMIF->LineStart()) : 0;
    throw EEarthException(FileName() + " line " + std::to_string(line) + ": " + Message);
}

void TEarthMIFReader::NeedLine(const char* What)
{
    if (!ReadNonEmptyLine()) Fail(std::string("the text ends before ") + What);
}

// A leading '+', which from_chars refuses, is dropped first, and the whole text must be digits:
// "+5" gives 5, while "5x" and "" fail.
int64_t TEarthMIFReader::Integer(std::string_view Text, const char* What) const
{
    if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (Text.empty() || ec != std::errc() || end != Text.data() + Text.size())
        Fail(std::string(What) + " \"" + std::string(Text) + "\" is not an integer");
    return value;
}

// With 10 bytes unread and 4 bytes per point, (10 + 1) / 4 allows at most 2 points, so a count of
// 3 fails; the + 1 lets a final "0 0" of 3 bytes with no line end count as one point.
int32_t TEarthMIFReader::BoundedCount(std::string_view Text, int64_t BytesEach, const char* What) const
{
    const int64_t count = Integer(Text, What);
    if (count < 0) Fail(std::string(What) + " " + std::to_string(count) + " is negative");
    // The last item may end the file without a line end.
    if (count > INT32_MAX || count > (FMIF->Remaining() + 1) / BytesEach)
        Fail(std::string(What) + " " + std::to_string(count) + " is more than the rest of the file holds");
    return static_cast<int32_t>(count);
}

// Infinite or NaN values fail here even when the text itself parses.
Extended TEarthMIFReader::Degrees(std::string_view Text) const
{
    Extended value = 0;
    if (!TryStrToExtended(Text, value) || !std::isfinite(value))
        Fail("coordinate \"" + std::string(Text) + "\" is not a number");
    return value;
}

// Word A is x or longitude and word B is y or latitude; DegreesToPointLL takes latitude first,
// hence the swap.
TPointLL TEarthMIFReader::PointWords(int A, int B)
{
    const std::string_view x = Word(A), y = Word(B);
    if (x.empty() || y.empty()) Fail("a point needs two coordinates");
    if (FTransform) return FromSystem(static_cast<double>(Degrees(x)), static_cast<double>(Degrees(y)));
    return DegreesToPointLL(Degrees(y), Degrees(x));
}

// A point that will not transform comes back as 0,0 and marks the object, and LoadObject later
// drops all of that object's points.
TPointLL TEarthMIFReader::FromSystem(double X, double Y)
{
    if (FTransform->Apply(&X, &Y, nullptr, 1)) return DegreesToPointLL(Y, X);
    FObjectLeftOut = true;
    return PointLL(0, 0);
}

// ---------------------------------------------------------------------------------------------
// Header

bool TEarthMIFReader::ReadHeader(std::istream&)
{
    // The stream argument is not read; the header comes from FMIF, and the index is cleared so it
    // is built again from scratch.
    ReadMIFHeader();
    FIndex.clear();
    return true;
}

// Every header field goes back to its default first, so a reopened file keeps nothing from an
// earlier one.
void TEarthMIFReader::ReadMIFHeader()
{
    FMIDDelimiter = "\t";
    FMIFCoordSys.clear();
    FMIDColumnNames.clear();
    FVersion = 1;
    FCodePage = DefaultCodePage();
    FMIF->SetBufferSize(MIF_BLOCK_SIZE);
    FMIF->Seek(0);
    // The first object's MID row starts at the start of the MID file.
    FNextMID = 0;
    bool columns = false;
    // Everything before "Data" is header. After "Columns", each line whose first word is not a
    // header keyword becomes a column entry of the form "Name=Type", and the count on the Columns
    // line itself is not used.
    while (ReadNonEmptyLine()) {
        if (WordIs(0, "Data")) break;
        if (WordIs(0, "Version")) {
            // Any version of 300 or more reads as 300, which allows the newer Pline forms; every
            // other version reads as 1.
            FVersion = Integer(Word(1), "version") >= 300 ? 300 : 1;
        } else if (WordIs(0, "Charset")) {
            FCodePage = CodePageFromMapInfoCharset(Word(1)).value_or(DefaultCodePage());
        } else if (WordIs(0, "Delimiter")) {
            // The character between the quotes, which may itself be a blank.
            const std::string_view keyword = Word(0);
            // The text after the keyword, whose second character is the delimiter: Delimiter ","
            // gives ',' and Delimiter " " gives a blank, because trimming stops at the quotes.
            const std::string_view rest = TrimmedView(std::string_view(FLine).substr(keyword.data() - FLine.data() + keyword.size()));
            if (rest.size() < 2) Fail("Delimiter without a quoted character");
            FMIDDelimiter = std::string(1, rest[1]);
        } else if (WordIs(0, "CoordSys")) {
            // The whole line is kept, because the meta-data file must match it character for
            // character.
            FMIFCoordSys = FLine;
        } else if (WordIs(0, "Columns")) {
            columns = true;
        } else if (columns) {
            FMIDColumnNames.push_back(DecodeText(Word(0), FCodePage) + "=" + DecodeText(Word(1), FCodePage));
        }
    }
    const auto coordWord = [&](int N) { return NthWord(FMIFCoordSys, N); };
    const char* const refused = "MIF Import only supports Lat/Long tables.";
    // In "CoordSys Earth Projection 1, 0" words 1 and 2 must be Earth and Projection, in any
    // letter case.
    if (!SameText(coordWord(1), "Earth") || !SameText(coordWord(2), "Projection")) throw EEarthException(refused);
    // Longitude and latitude are read as they always were; a projection GDAL knows is taken back to them.
    FTransform.reset();
    // Word 3 must be exactly "1," for plain longitude and latitude; anything else, "1,0" included,
    // needs a transformation or the file is refused.
    if (!SameText(coordWord(3), "1,")) {
        try {
            FTransform = TCoordinateTransform::FromMapInfo(FMIFCoordSys);
        } catch (const EEarthException&) {
            throw EEarthException(refused);
        }
        if (!FTransform) throw EEarthException(refused);
    }
    // The line after "Data" is the first that may begin an object.
    ReadNonEmptyLine();
}

// Records the object at Index and returns false once the text ends. The first word of FLine is
// compared at once, so FLine must already be past the object recorded before this one, or that
// same line would be recorded again.
bool TEarthMIFReader::IndexObject(std::istream& Stream, int32_t Index)
{
    static constexpr std::string_view KINDS[] = {"point", "region",   "line",    "pline", "text",       "multipoint",
                                                 "rect",  "roundrect", "ellipse", "arc",   "collection", "none"};
    // Lines that name no object kind, such as style clauses, are skipped until one does or the
    // text ends.
    const auto isObject = [&] {
        for (const std::string_view kind : KINDS)
            if (WordIs(0, kind)) return true;
        return false;
    };
    while (!FLine.empty() && !isObject()) ReadNonEmptyLine();
    if (FLine.empty()) return false;
    // The entry lands at Index itself, and any entries after it are dropped.
    FIndex.resize(static_cast<size_t>(Index));
    FIndex.push_back(TIndexEntry{FMIF->LineStart(), FNextMID});
    // Loading the object moves the MID reader about: the next MID line is where this one ends.
    if (FMID) {
        FMID->Seek(FNextMID);
        ReadMIDLine();
        FNextMID = FMID->Position();
    }
    // Any end-of-file state on Stream is cleared before it is moved to the object's first line.
    Stream.clear();
    Stream.seekg(FMIF->LineStart());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Objects

std::unique_ptr<TEarthObject> TEarthMIFReader::LoadObject(int32_t i, bool IsNew)
{
    if (!FMIF || i < 0 || static_cast<size_t>(i) >= FIndex.size())
        throw EEarthException("TEarthMIFReader.LoadObject: Invalid Index " + std::to_string(i));
    const TIndexEntry& entry = FIndex[static_cast<size_t>(i)];
    // Both readers go to the entry's positions, so ReadMIDLine gives this object's row.
    FMIF->Seek(entry.MIF);
    if (FMID) FMID->Seek(entry.MID);
    NeedLine("the object");
    auto object = std::make_unique<TGeoDataObject>(this);
    // IDs are 1-based: index 0 gets ID 1.
    object->SetID(i + 1);
    std::string keyword(Word(0));
    // Lowercased so that ReadGeometry's exact comparisons match a keyword in any case.
    for (char& c : keyword) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FObjectLeftOut = false;
    // One quiet stretch for the object's points on their way through the transformation.
    std::optional<TQuietGDAL> quiet;
    if (FTransform) quiet.emplace();
    const TPresenterKind kind = ReadGeometry(keyword, *object);
    int32_t textHeight = 0;
    // A text object's title is its own text, and no MID row is read for it.
    if (kind == pkText) {
        object->SetTitle(ReadText(*object, textHeight));
    } else {
        // With no MID row left, polygons and polylines get a default title and every other kind an
        // empty one.
        const char* fallback = kind == pkPolygon ? "New Polygon" : kind == pkPolyline ? "New Polyline" : "";
        // FMIDDelimiter always holds exactly one character, from the header, the setter or the
        // checked meta-data, so [0] is in range.
        object->SetTitle(ReadMIDLine() ? DecodeText(MIDField(FMIDLine, FMIDDelimiter[0], FTitleColumn), FCodePage)
                                       : std::string(fallback));
    }
    // The points are dropped, but the title and the style clauses are still read, so FLine ends
    // where it would for any other object.
    if (FObjectLeftOut) {
        // Read to its end all the same, so the clauses after it are read as before.
        object->PointsGroups().SetCount(0);
        if (FLeftOut.FirstTime(i))
            View().Progress(pmMessage, FileName() + ": object " + std::to_string(i + 1) +
                                           ": a point with no longitude and latitude in the file's coordinate system; the object is left out");
    }
    // An object loaded again skips its clauses and gets no presenter ID. A new "none" object moves
    // FLine past its keyword line, so the next IndexObject call finds the next object.
    if (!IsNew || kind == pkNone) {
        // A "none" object has no style clauses; others are read again without theirs.
        if (IsNew) ReadNonEmptyLine();
        return object;
    }
    if (kind == pkText) {
        ReadTextClauses(textHeight);
    } else {
        // Pen and brush carry over from object to object, so an object with no Pen or Brush clause
        // takes whatever the last clause set.
        ReadStyleClauses();
        // Whatever Brush clause came before, a pline is matched to its presenter with a black
        // solid brush, and that brush stays for later objects until another clause changes it.
        if (keyword == "pline") FBrush->SetBrush(clBlack, bsSolid);
    }
    object->SetPresenterID(PresenterFor(kind));
    return object;
}

// FLine holds the keyword line on entry. The returned kind picks both the title source and the
// presenter, and an unknown keyword, "none" included, gives pkNone with no points.
TEarthMIFReader::TPresenterKind TEarthMIFReader::ReadGeometry(std::string_view Keyword, TGeoDataObject& Object)
{
    TGroupsStore& groups = Object.PointsGroups();
    if (Keyword == "point") {
        groups.NewGroup()->AddPoint(PointWords(1, 2));
        return pkPoint;
    }
    if (Keyword == "line") {
        TPointStore& chain = *groups.NewGroup();
        chain.AddPoint(PointWords(1, 2));
        chain.AddPoint(PointWords(3, 4));
        return pkPolyline;
    }
    if (Keyword == "pline") {
        ReadPline(Object);
        return pkPolyline;
    }
    if (Keyword == "region") {
        ReadRegion(Object);
        Object.SetClosed(true);
        return pkPolygon;
    }
    if (Keyword == "text") return pkText;
    if (Keyword == "multipoint") {
        ReadMultipoint(Object);
        return pkPoint;
    }
    if (Keyword == "rect" || Keyword == "roundrect" || Keyword == "ellipse" || Keyword == "arc") {
        const TPointLL a = PointWords(1, 2), b = PointWords(3, 4);
        TPointStore& chain = *groups.NewGroup();
        // a and b are opposite corners, and the ring runs a, then a's longitude with b's latitude,
        // then b, then b's longitude with a's latitude.
        if (Keyword == "rect" || Keyword == "roundrect") {
            // The rounding of corners is not kept.
            for (const TPointLL& p : {a, PointLL(a.Long, b.Lat), b, PointLL(b.Long, a.Lat)}) chain.AddPoint(p);
            Object.SetClosed(true);
            return pkPolygon;
        }
        Extended from = 0, to = 360;
        if (Keyword == "arc") {
            // The start and end angles follow the box, on its line or the next.
            if (Word(5).empty()) {
                NeedLine("the arc's angles");
                from = Degrees(Word(0));
                to = Degrees(Word(1));
            } else {
                from = Degrees(Word(5));
                to = Degrees(Word(6));
            }
            // Angles are taken into -360 to 360 first, so an arc from 350 to 10 stays 350 to 10
            // here.
            from = std::fmod(from, 360.0L);
            to = std::fmod(to, 360.0L);
            // An end angle at or before the start wraps forward: 350 to 10 becomes 350 to 370, a
            // 20-degree sweep, and equal angles give a full circle.
            if (to <= from) to += 360;
        }
        const Extended centreLong = (Extended(a.Long) + b.Long) / 2, centreLat = (Extended(a.Lat) + b.Lat) / 2;
        const Extended radiusLong = std::fabs(Extended(b.Long) - a.Long) / 2, radiusLat = std::fabs(Extended(b.Lat) - a.Lat) / 2;
        const bool closed = Keyword == "ellipse";
        // Each arc has at least 2 steps; the 20-degree sweep above gives ceil(20 / 5) = 4 steps.
        const int32_t steps = closed ? ELLIPSE_POINTS : std::max<int32_t>(2, static_cast<int32_t>(std::ceil((to - from) / ARC_STEP_DEGREES)));
        // An arc has steps + 1 points, so both of its ends are on it: 5 points for the sweep
        // above.
        chain.SetCount(closed ? steps : steps + 1);
        for (int32_t k = 0; k < chain.Count(); ++k) {
            // Longitude is x and latitude y, with angles counted from east towards north, so an
            // ellipse puts a point at every 360 / 72 = 5 degrees.
            const Extended angle = (from + (to - from) * k / steps) * PI_EXT / 180;
            chain.SetPoint(k, PointLL(RoundClamp32(centreLong + radiusLong * std::cos(angle)),
                                      RoundClamp32(centreLat + radiusLat * std::sin(angle))));
        }
        Object.SetClosed(closed);
        return closed ? pkPolygon : pkPolyline;
    }
    if (Keyword == "collection") {
        ReadCollection(Object);
        // A collection counts as a polygon once any of its parts was a region.
        return Object.Closed() ? pkPolygon : pkPolyline;
    }
    return pkNone;
}

// Points are appended after those already in Chain, and each one must sit on a line of its own.
void TEarthMIFReader::ReadPointLines(TPointStore& Chain, std::string_view CountText)
{
    const int32_t count = BoundedCount(CountText, POINT_LINE_BYTES, "point count");
    // first is the chain's count before this call, so later calls extend the chain rather than
    // overwrite it.
    const int32_t first = Chain.Count();
    Chain.SetCount(first + count);
    if (!FTransform) {
        for (int32_t k = 0; k < count; ++k) {
            NeedLine("the last point");
            Chain.SetPoint(first + k, PointWords(0, 1));
        }
        return;
    }
    // The whole chain through the transformation at once.
    const size_t n = static_cast<size_t>(count);
    // FX and FY only ever grow and are reused from chain to chain; Apply uses just their first n
    // values.
    if (FX.size() < n) {
        FX.resize(n);
        FY.resize(n);
    }
    for (size_t k = 0; k < n; ++k) {
        NeedLine("the last point");
        if (Word(0).empty() || Word(1).empty()) Fail("a point needs two coordinates");
        FX[k] = static_cast<double>(Degrees(Word(0)));
        FY[k] = static_cast<double>(Degrees(Word(1)));
    }
    // If the batch fails, the slots SetCount made stay unset, and LoadObject clears all of the
    // object's points anyway.
    if (!FTransform->Apply(FX.data(), FY.data(), nullptr, n)) {
        FObjectLeftOut = true;
        return;
    }
    for (size_t k = 0; k < n; ++k) Chain.SetPoint(first + static_cast<int32_t>(k), DegreesToPointLL(FY[k], FX[k]));
}

// "Region 2" is followed, for each polygon, by a count line and then that many point lines, and
// each polygon becomes its own group.
void TEarthMIFReader::ReadRegion(TGeoDataObject& Object)
{
    const int32_t polygons = BoundedCount(Word(1), COUNT_LINE_BYTES, "polygon count");
    for (int32_t p = 0; p < polygons; ++p) {
        NeedLine("the last polygon");
        ReadPointLines(*Object.PointsGroups().NewGroup(), Word(0));
    }
}

// Before version 300 the count sits on the keyword line. From 300 on it may sit there, come alone
// on the next line, or follow "Pline Multiple k", which gives k sections, each with its own count
// line and a group of its own.
void TEarthMIFReader::ReadPline(TGeoDataObject& Object)
{
    TGroupsStore& groups = Object.PointsGroups();
    if (FVersion < 300) {
        ReadPointLines(*groups.NewGroup(), Word(1));
    } else if (Word(1).empty()) {
        NeedLine("the point count");
        ReadPointLines(*groups.NewGroup(), Word(0));
    } else if (WordIs(1, "Multiple")) {
        const int32_t chains = BoundedCount(Word(2), COUNT_LINE_BYTES, "section count");
        for (int32_t c = 0; c < chains; ++c) {
            NeedLine("the last section");
            ReadPointLines(*groups.NewGroup(), Word(0));
        }
    } else {
        ReadPointLines(*groups.NewGroup(), Word(1));
    }
}

// Each point becomes a group of its own, and its count comes from the keyword line.
void TEarthMIFReader::ReadMultipoint(TGeoDataObject& Object)
{
    const int32_t count = BoundedCount(Word(1), POINT_LINE_BYTES, "point count");
    for (int32_t k = 0; k < count; ++k) {
        NeedLine("the last point");
        Object.PointsGroups().NewGroup()->AddPoint(PointWords(0, 1));
    }
}

// The parts' groups all go into this one object. Each part's keyword and its counts are read from
// FLine by the same routines a stand-alone object uses, and a part of any other kind fails.
void TEarthMIFReader::ReadCollection(TGeoDataObject& Object)
{
    const int32_t parts = BoundedCount(Word(1), COUNT_LINE_BYTES, "part count");
    for (int32_t p = 0; p < parts; ++p) {
        NeedLine("the last part");
        // Clauses styling the part before come between the parts.
        while (WordIs(0, "Pen") || WordIs(0, "Brush") || WordIs(0, "Symbol") || WordIs(0, "Smooth") || WordIs(0, "Center"))
            NeedLine("the last part");
        if (WordIs(0, "Region")) {
            ReadRegion(Object);
            Object.SetClosed(true);
        } else if (WordIs(0, "Pline")) {
            ReadPline(Object);
        } else if (WordIs(0, "Multipoint")) {
            ReadMultipoint(Object);
        } else {
            Fail("a collection holds regions, plines and multipoints, not \"" + std::string(Word(0)) + "\"");
        }
    }
}

// Quotes are dropped wherever they appear and each \n becomes a blank, so "Main\nStreet" gives the
// title Main Street. The next line holds the box; its first corner becomes the object's point, and
// Height is the box's latitude span, capped at INT32_MAX.
std::string TEarthMIFReader::ReadText(TGeoDataObject& Object, int32_t& Height)
{
    // The text on the keyword's line, or on the next.
    const std::string_view keyword = Word(0);
    std::string_view rest = TrimmedView(std::string_view(FLine).substr(keyword.data() - FLine.data() + keyword.size()));
    if (rest.empty()) {
        NeedLine("the text");
        rest = TrimmedView(FLine);
    }
    const std::string text(rest);
    std::string title;
    // Escapes and quotes are handled before decoding, on the raw bytes.
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '"') continue;
        if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == 'n') {
            title += ' ';
            ++k;
            continue;
        }
        title += text[k];
    }
    NeedLine("the text's box");
    const TPointLL a = PointWords(0, 1), b = PointWords(2, 3);
    Object.PointsGroups().NewGroup()->AddPoint(a);
    // The difference is taken in 64 bits, so two far-apart latitudes cannot overflow before the
    // cap applies.
    Height = static_cast<int32_t>(std::min<int64_t>(std::llabs(int64_t(a.Lat) - b.Lat), INT32_MAX));
    return DecodeText(title, FCodePage);
}

// ---------------------------------------------------------------------------------------------
// Style clauses

std::vector<std::string_view> TEarthMIFReader::ClauseItems(const char* Clause)
{
    // The parenthesised list, blanks inside it dropped: "Pen (1, 2, 0)" reads as "Pen (1,2,0)".
    FList.clear();
    // The list is built in FList and the returned items view it, so they are only good until the
    // next call.
    const size_t open = FLine.find('(');
    for (size_t k = open == std::string::npos ? FLine.size() : open; k < FLine.size(); ++k)
        if (!IsBlank(FLine[k])) FList += FLine[k];
    // With no '(' the list stays empty and the clause fails. Otherwise the first and last
    // characters are dropped as the parentheses: "Pen (1, 2, 0)" gives the items 1, 2 and 0.
    if (FList.size() < 2) Fail(std::string(Clause) + " clause without its list");
    return Items(std::string_view(FList).substr(1, FList.size() - 2));
}

// "Pen (2,2,16711680)" gives a 2-pixel solid pen whose colour 0xFF0000 becomes 0x0000FF; pattern
// and colour must be integers, or the clause fails.
void TEarthMIFReader::ApplyPen()
{
    const std::vector<std::string_view> items = ClauseItems("Pen");
    if (items.size() < 3) Fail("Pen clause with fewer than 3 items");
    int64_t width = 1;
    {
        const std::string_view w = items[0];
        // A width that is not an integer in 0 to INT32_MAX falls back to 1 instead of failing.
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), width);
        if (w.empty() || ec != std::errc() || end != w.data() + w.size() || width < 0 || width > INT32_MAX) width = 1;
    }
    const TPenStyle style = PenStyleOf(Integer(items[1], "pen pattern"));
    FPen->SetPen(MIFColor(Integer(items[2], "pen colour")), style, TEarthUnitTypes::Pixel, static_cast<int32_t>(width));
}

// Without a third item the current background colour stays.
void TEarthMIFReader::ApplyBrush()
{
    const std::vector<std::string_view> items = ClauseItems("Brush");
    if (items.size() < 2) Fail("Brush clause with fewer than 2 items");
    const TEarthBrushStyle style = BrushStyleOf(Integer(items[0], "brush pattern"));
    const TColor fore = MIFColor(Integer(items[1], "brush colour"));
    // The background comes from the third item only when there is one.
    const TColor back = items.size() > 2 ? MIFColor(Integer(items[2], "brush background")) : FBrush->BrushBkColor();
    FBrush->SetBrushStyle(style);
    FBrush->SetBrushColor(fore);
    FBrush->SetBrushBkColor(back);
}

// Only the name, size and colour are used; the style in the second item is read past.
void TEarthMIFReader::ApplyFont()
{
    // Font ("Name",style,size,colour[,background]): the list from the seventh character of the line.
    const std::string_view line = TrimmedView(FLine);
    if (line.size() < 7) Fail("Font clause without its list");
    // The list is found by position, not by the parenthesis: Font ("Arial",0,12,0) loses its first
    // six characters and its last one, leaving "Arial",0,12,0.
    const std::vector<std::string_view> items = Items(line.substr(6, line.size() - 7));
    if (items.size() < 4) Fail("Font clause with fewer than 4 items");
    std::string name;
    for (const char c : items[0])
        if (c != '"') name += c;
    const int64_t size = Integer(items[2], "font size");
    // The size is checked here, but ReadTextClauses later replaces it with the box height.
    if (size < INT32_MIN || size > INT32_MAX) Fail("font size out of range");
    FTitleFont->SetFont(DecodeText(name, FCodePage), MIFColor(Integer(items[3], "font colour")), 0, 0,
                        FTitleFont->FontUnit(), static_cast<int32_t>(size));
}

// Applies Pen and Brush and passes over Symbol, Smooth and Center. The first line of any other
// kind stops it and stays in FLine, where the next object's search starts.
void TEarthMIFReader::ReadStyleClauses()
{
    if (!ReadNonEmptyLine()) return;
    for (;;) {
        if (WordIs(0, "Pen"))
            ApplyPen();
        else if (WordIs(0, "Brush"))
            ApplyBrush();
        else if (!WordIs(0, "Symbol") && !WordIs(0, "Smooth") && !WordIs(0, "Center"))
            return;
        if (!ReadNonEmptyLine()) return;
    }
}

// Font, Angle, Spacing, Justify and Label lines are taken in any order; the first line of any
// other kind stays in FLine.
void TEarthMIFReader::ReadTextClauses(int32_t Height)
{
    if (ReadNonEmptyLine()) {
        for (;;) {
            if (WordIs(0, "Font")) {
                ApplyFont();
            } else if (WordIs(0, "Angle")) {
                const Extended angle = Degrees(Word(1));
                if (std::fabs(angle) > 360000) Fail("angle out of range");
                // Degrees become tenths after rounding, so 45 gives 450; the 360000 bound keeps
                // that product well inside 32 bits.
                FTitleFont->SetFontAngle(static_cast<int32_t>(Round(angle)) * 10);
            } else if (!WordIs(0, "Spacing") && !WordIs(0, "Justify") && !WordIs(0, "Label")) {
                break;
            }
            if (!ReadNonEmptyLine()) break;
        }
    }
    // The font size becomes the box height, negated, counted in meters, whatever a Font clause
    // set.
    FTitleFont->SetFontUnit(TEarthUnitTypes::Meter);
    // The box's height gives the text its size, whatever the font clause said.
    FTitleFont->SetFontSize(-Height);
    // After text, the pen, brush and point font go back to fixed values, and the objects after it
    // inherit these until a clause changes them.
    FPen->SetPen(clBlack, psSolid, TEarthUnitTypes::Pixel, 1);
    FBrush->SetBrush(clBlack, bsSolid);
    FPointFont->SetFont("Arial", clBlack, 0, 0, TEarthUnitTypes::Pixel, 9);
}

// Looks for a stored presenter matching the current pen, brush and fonts and returns its ID, or
// adds one copied from them, so objects of the same style share a presenter.
int32_t TEarthMIFReader::PresenterFor(TPresenterKind Kind)
{
    TEarthPresenterStore& store = Presenters();
    if (Kind == pkPoint || Kind == pkText) {
        // Only text objects match on the title font; for points the search passes none.
        const TEarthFont* title = Kind == pkText ? FTitleFont.get() : nullptr;
        if (const int32_t id = FindPointPresenter(store, FPen.get(), "", 6, TEarthUnitTypes::Pixel, ppCircle, title,
                                                  FPointFont.get(), FBrush.get()))
            return id;
        auto presenter = std::make_unique<TPointPresenter>(&View(), 0);
        presenter->PointPen().Assign(FPen.get());
        presenter->PointBrush().Assign(FBrush.get());
        presenter->PointFont().Assign(FPointFont.get());
        presenter->TitleFont().Assign(FTitleFont.get());
        return store.Add(std::move(presenter));
    }
    if (const int32_t id = FindPolyPresenter(store, FPen.get(), nullptr, FBrush.get())) return id;
    std::unique_ptr<TPolyPresenter> presenter;
    if (Kind == pkPolygon)
        presenter = std::make_unique<TPolygonPresenter>(&View(), 0);
    else
        presenter = std::make_unique<TPolylinePresenter>(&View(), 0);
    presenter->PolyPen().Assign(FPen.get());
    presenter->PolyBrush().Assign(FBrush.get());
    return store.Add(std::move(presenter));
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

bool TEarthMIFReader::Open()
{
    // The first lambda sets the reader up, and Release is handed over to undo it.
    return OpenDataFile(
        [this](const std::string& Name) {
            FPen = std::make_unique<TEarthPen>();
            FBrush = std::make_unique<TEarthBrush>();
            FPointFont = std::make_unique<TEarthFont>();
            FTitleFont = std::make_unique<TEarthFont>();
            // The readers must exist before ReadMIFHeader, which reads through FMIF.
            FMIF = std::make_unique<TEarthTextReader>(Name);
            const std::string attributes = AttributeFileName(Name);
            if (!attributes.empty()) FMID = std::make_unique<TEarthTextReader>(attributes);
            // The header is read even when the meta-data file gives the index: it names the code page.
            ReadMIFHeader();
            TMemoryMapStream progress(Name);
            LoadOrBuildIndex(progress);
        },
        [this] { Release(); });
}

bool TEarthMIFReader::Close()
{
    // Saved before Release, which drops FMIF and FIndex, both of which SaveMetaData needs.
    if (FMIF) SaveMetaData();
    Release();
    return TEarthFileReader::Close();
}

void TEarthMIFReader::Release()
{
    SetCount(0);
    FIndex.clear();
    // Clearing alone would keep the index's memory.
    FIndex.shrink_to_fit();
    Presenters().Clear();
    FMIF.reset();
    FMID.reset();
    FTransform.reset();
    FLeftOut.Clear();
    FPen.reset();
    FBrush.reset();
    FPointFont.reset();
    FTitleFont.reset();
    FIndexFromMetaData = false;
}

// ---------------------------------------------------------------------------------------------
// The meta-data file

void TEarthMIFReader::SaveMetaData()
{
    const std::string name = MetaDataFileName(FileName());
    std::error_code error;
    // An existing file is never overwritten, and since positions grow along the files only the
    // last entry's positions need checking against the 32-bit limit.
    if (name.empty() || !FMIF || fs::exists(name, error)) return;
    // Positions are 32 bits in the meta-data file.
    if (!FIndex.empty() && std::max(FIndex.back().MIF, FIndex.back().MID) > INT32_MAX) return;
    try {
        SaveFileSafely(name, [&](std::ostream& Stream) {
            TEarthStreamWriter writer(Stream);
            // The layout here must match ReadMetaDataFields field for field, and each index entry
            // ends as two 4-byte integers.
            writer.WriteWord(META_DATA_VERSION);
            WriteMetaDataBlock(writer);
            writer.WriteInteger(FVersion);
            writer.WriteInteger(FTitleColumn);
            writer.WriteShortString(FMIDDelimiter);
            writer.WriteShortString(FMIFCoordSys);
            writer.WriteInteger(static_cast<int32_t>(FMIDColumnNames.size()));
            for (const std::string& column : FMIDColumnNames) writer.WriteShortString(column);
            writer.WriteInteger(static_cast<int32_t>(FIndex.size()));
            for (const TIndexEntry& entry : FIndex) {
                writer.WriteInteger(static_cast<int32_t>(entry.MIF));
                writer.WriteInteger(static_cast<int32_t>(entry.MID));
            }
        });
    } catch (const std::exception& e) {
        // Only a cache: the layer opens without it.
        View().Progress(pmMessage, e.what());
    }
}

void TEarthMIFReader::LoadMetaData()
{
    LoadFreshMetaData([this](const std::string& Name) { return ReadMetaDataFile(Name); },
                      [this] {
                          SetCount(0);
                          FIndex.clear();
                          Presenters().Clear();
                      });
}

// The whole file is read into memory first.
bool TEarthMIFReader::ReadMetaDataFile(const std::string& Name)
{
    std::ifstream in(Name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    TEarthStreamReader r(std::make_unique<TEarthBytesStream>(bytes.str()), Name);
    std::error_code error;
    const auto damaged = [&] {
        fs::remove(Name, error);
        return false;
    };
    // A wrong version word, or an exception while reading the fields, deletes the file, so a new
    // index is built and saved on the next close.
    if (r.ReadWord() != META_DATA_VERSION) return damaged();
    try {
        return ReadMetaDataFields(r);
    } catch (const std::exception&) {
        return damaged();
    }
}

// Must come after ReadMIFHeader, as it compares against FMIFCoordSys and against the open files'
// sizes. Reader settings change only once every check has passed.
bool TEarthMIFReader::ReadMetaDataFields(TEarthStreamReader& r)
{
    ReadMetaDataBlock(r);
    const int32_t version = r.ReadInteger();
    const int32_t titleColumn = r.ReadInteger();
    const std::string delimiter = r.ReadText();
    const std::string coordSys = r.ReadText();
    // Its rectangles were worked out in the system it names.
    if (coordSys != FMIFCoordSys) throw EEarthException(r.Name() + ": made for another coordinate system");
    int64_t at = r.Position();
    const int32_t columns = r.ReadInteger();
    r.CheckCount(columns, 1, "column count", at);
    std::vector<std::string> columnNames;
    for (int32_t k = 0; k < columns; ++k) columnNames.push_back(r.ReadText());
    const int32_t count = r.ReadInteger();
    // PastEnd is tested only after all the reads, so a short file fails here rather than part of
    // the way through.
    if ((version != 1 && version != MIF_META_VERSION) || delimiter.size() != 1 || r.PastEnd()) return false;
    // Each entry takes 8 bytes, so 10 entries must leave exactly 80 bytes. A file listing fewer
    // objects than Count() fails, and entries past Count() are read but not kept.
    if (count < Count() || int64_t(count) * 8 != r.Remaining()) return false;
    FIndex.clear();
    FIndex.reserve(static_cast<size_t>(Count()));
    // Position plus Remaining gives each file's size, wherever the reader stands.
    const int64_t mifSize = FMIF->Position() + FMIF->Remaining();
    const int64_t midSize = FMID ? FMID->Position() + FMID->Remaining() : 0;
    int64_t previous = -1, previousMID = 0;
    // A MIF start must lie inside the file and come after the last one, while a MID position may
    // repeat or equal the file's size, as for an object with no row of its own at the end.
    for (int32_t i = 0; i < count; ++i) {
        const int64_t mif = r.ReadInteger(), mid = r.ReadInteger();
        if (i >= Count()) continue;
        // Objects start in order within the files, or the files have changed since.
        if (mif <= previous || mif >= mifSize || mid < previousMID || mid > midSize) return false;
        FIndex.push_back(TIndexEntry{mif, mid});
        previous = mif;
        previousMID = mid;
    }
    FVersion = version;
    // The stored title column is used only when none has been set, which is when it is -1.
    if (FTitleColumn == -1) FTitleColumn = titleColumn;
    FMIDDelimiter = delimiter;
    FMIFCoordSys = coordSys;
    FMIDColumnNames = std::move(columnNames);
    return true;
}

std::unique_ptr<TGXML_Element> TEarthMIFReader::SaveToElement() const
{
    std::unique_ptr<TGXML_Element> e = TEarthFileReader::SaveToElement();
    e->AddAttribute("MIFCoordSys", FMIFCoordSys);
    e->AddAttribute("MIDDelimiter", FMIDDelimiter);
    e->AddIntAttribute("TitleColumn", FTitleColumn);
    return e;
}

void TEarthMIFReader::LoadFromElement(const TGXML_Element* Element)
{
    TEarthFileReader::LoadFromElement(Element);
    if (!Element) return;
    // The coordinate system and the delimiter come from the header again when the file opens.
    FMIFCoordSys = ReadAttribute(Element, "MIFCoordSys", FMIFCoordSys);
    // Through the setters, so a delimiter or title column that differs from the current one
    // discards loaded objects.
    SetMIDDelimiter(ReadAttribute(Element, "MIDDelimiter", FMIDDelimiter));
    SetTitleColumn(ReadIntAttribute(Element, "TitleColumn", FTitleColumn));
}

namespace {

// The coordinate system and the column names are the file's own.
constexpr TPublishedProperty EARTH_MIF_READER_PROPERTIES[] = {
    StringProperty<&TEarthMIFReader::MIFCoordSys>("MIFCoordSys"),
    StringProperty<&TEarthMIFReader::MIDDelimiter, &TEarthMIFReader::SetMIDDelimiter>("MIDDelimiter"),
    StringsProperty<&TEarthMIFReader::MIDColumnNames>("MIDColumnNames"),
    IntegerProperty<&TEarthMIFReader::TitleColumn, &TEarthMIFReader::SetTitleColumn>("TitleColumn"),
};

}  // namespace

// MIFCoordSys and MIDColumnNames have getters only and so are read-only; the delimiter and the
// title column go through their setters.
const std::span<const TPublishedProperty> EarthMIFReaderProperties = EARTH_MIF_READER_PROPERTIES;
