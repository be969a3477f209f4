#include "readers/EarthSHPReader.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "foundation/EarthException.h"
#include "foundation/Numeric.h"
#include "foundation/PropertyAccessors.h"
#include "foundation/TextCompare.h"
#include "foundation/WideLanes.h"
#include "model/GeoDataObject.h"
#include "persistence/EarthStream.h"
#include "persistence/GXML.h"
#include "persistence/MemoryReadStream.h"
#include "persistence/SafeFileSave.h"
#include "presenters/EarthPresenterStore.h"
#include "readers/CoordinateTransform.h"
#include "readers/EarthDBFReader.h"
#include "readers/GDALSupport.h"
#include "readers/MemoryMapStream.h"
#include "readers/ReaderProperties.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthSHPReader, TEarthFileReader, CreateStoreForLayer<TEarthSHPReader>)

namespace {

namespace fs = std::filesystem;

constexpr int64_t HEADER_SIZE = 100;
constexpr int64_t RECORD_HEADER = 8;
constexpr int32_t FILE_CODE = 9994;
constexpr int32_t FILE_VERSION = 1000;
// Far beyond any real one: a bigger ".prj" is no coordinate system.
constexpr uintmax_t MAX_SYSTEM_FILE = 1 << 20;

int32_t Big32(const char* At)
{
    const auto* b = reinterpret_cast<const unsigned char*>(At);
    return static_cast<int32_t>(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
}

// Little-endian fields: on a little-endian machine a plain copy, which runs per point.
int32_t Little32(const char* At)
{
    uint32_t bits;
    std::memcpy(&bits, At, sizeof bits);
    if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
    return static_cast<int32_t>(bits);
}

double LittleDouble(const char* At)
{
    uint64_t bits;
    std::memcpy(&bits, At, sizeof bits);
    if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap64(bits);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A longitude and latitude pair to Earth units, the longitude normalised, by the exact product. False where
// only the decomposition counts right (within a hair of a half unit, beyond a turn).
bool CountPair(const char* Pair, int32_t* Out)
{
    if (!ExactlyScaledToEarthUnits(LittleDouble(Pair), Out[0]) || !ExactlyScaledToEarthUnits(LittleDouble(Pair + 8), Out[1]))
        return false;
    Out[0] = NormalizeLong(Out[0]);
    return true;
}

#if defined(__x86_64__)
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d Magnitude(__m256d Values)
{
    return _mm256_and_pd(Values, _mm256_castsi256_pd(_mm256_set1_epi64x(INT64_MAX)));
}

// The lanes within a turn, which every count asks first.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d WithinATurn(__m256d Degrees)
{
    return _mm256_cmp_pd(Magnitude(Degrees), _mm256_set1_pd(360), _CMP_LT_OQ);
}

// The count in four lanes, two pairs; the mask of the lanes it counts. Rounding is monotonic and a half
// unit is a double at these magnitudes, so the rounded product lies on the same side of every half unit as
// the exact one, or on it: off it, the product's nearest unit is the exact product's. On it (ties, and
// values within half a last place of one) the block is counted again by ExactlyScaledLanes.
[[gnu::target("avx2"), gnu::always_inline]] inline int ScaledLanes(const char* Pairs, __m128i& Units)
{
    const __m256d degrees = _mm256_loadu_pd(reinterpret_cast<const double*>(Pairs));
    const __m256d product = _mm256_mul_pd(degrees, _mm256_set1_pd(EU_PER_DEGREE));
    const __m256d nearest = _mm256_round_pd(product, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    // Within a turn the product is far inside 32 bits.
    Units = _mm256_cvtpd_epi32(nearest);
    const __m256d off = _mm256_sub_pd(product, nearest);  // exact: the two are within a unit
    return _mm256_movemask_pd(
        _mm256_and_pd(WithinATurn(degrees), _mm256_cmp_pd(Magnitude(off), _mm256_set1_pd(0.5), _CMP_LT_OQ)));
}

// ScaledLanes for a block it left: the count by the exact product, as CountPair takes it (the degrees split
// into halves that each scale exactly), so that values on a half unit need not go one by one. A block with
// a lane within a hair of a half, or beyond a turn, goes to CountPair, which defers to the decomposition.
[[gnu::target("avx2"), gnu::always_inline]] inline int ExactlyScaledLanes(const char* Pairs, __m128i& Units)
{
    const __m256d scale = _mm256_set1_pd(EU_PER_DEGREE);
    const __m256d degrees = _mm256_loadu_pd(reinterpret_cast<const double*>(Pairs));
    const __m256d high = _mm256_and_pd(degrees, _mm256_castsi256_pd(_mm256_set1_epi64x(~int64_t(0x7ffffff))));
    const __m256d scaledHigh = _mm256_mul_pd(high, scale), scaledLow = _mm256_mul_pd(_mm256_sub_pd(degrees, high), scale);
    const __m256d nearest =
        _mm256_round_pd(_mm256_add_pd(scaledHigh, scaledLow), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    const __m256d off = _mm256_add_pd(_mm256_sub_pd(scaledHigh, nearest), scaledLow);
    const __m256d half = _mm256_set1_pd(0.5), one = _mm256_set1_pd(1);
    const __m256d step = _mm256_sub_pd(_mm256_and_pd(_mm256_cmp_pd(off, half, _CMP_GT_OQ), one),
                                       _mm256_and_pd(_mm256_cmp_pd(off, _mm256_set1_pd(-0.5), _CMP_LT_OQ), one));
    Units = _mm256_cvtpd_epi32(_mm256_add_pd(nearest, step));
    const __m256d fromHalf = Magnitude(_mm256_sub_pd(Magnitude(off), half));
    return _mm256_movemask_pd(
        _mm256_and_pd(WithinATurn(degrees), _mm256_cmp_pd(fromHalf, _mm256_set1_pd(1e-9), _CMP_GT_OQ)));
}

// CountPairs four pairs at a time, for machines with the wide lanes: answers how many leading pairs it
// counted, stopping short of the last few and of a pair only the decomposition counts right.
[[gnu::target("avx2")]] size_t CountPairsInLanes(const char* Pairs, size_t Count, int32_t* Out)
{
    // Only the longitude lanes are normalised: the latitude lanes' limits are never passed.
    const __m256i east = _mm256_setr_epi32(EU_180_DEGREES + 1, INT32_MAX, EU_180_DEGREES + 1, INT32_MAX,
                                           EU_180_DEGREES + 1, INT32_MAX, EU_180_DEGREES + 1, INT32_MAX);
    const __m256i west = _mm256_setr_epi32(-EU_180_DEGREES - 1, INT32_MIN, -EU_180_DEGREES - 1, INT32_MIN,
                                           -EU_180_DEGREES - 1, INT32_MIN, -EU_180_DEGREES - 1, INT32_MIN);
    const __m256i fullTurn = _mm256_set1_epi32(EU_360_DEGREES);
    size_t i = 0;
    for (; i + 4 <= Count; i += 4) {
        __m128i first, second;
        if ((ScaledLanes(Pairs + i * 16, first) & ScaledLanes(Pairs + i * 16 + 32, second)) != 15) [[unlikely]] {
            if ((ExactlyScaledLanes(Pairs + i * 16, first) & ExactlyScaledLanes(Pairs + i * 16 + 32, second)) != 15) {
                for (size_t k = i; k < i + 4; ++k)
                    if (!CountPair(Pairs + k * 16, Out + k * 2)) return k;
                continue;
            }
        }
        const __m256i nearest = _mm256_set_m128i(second, first);
        __m256i units = _mm256_sub_epi32(nearest, _mm256_and_si256(_mm256_cmpgt_epi32(nearest, east), fullTurn));
        units = _mm256_add_epi32(units, _mm256_and_si256(_mm256_cmpgt_epi32(west, nearest), fullTurn));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Out + i * 2), units);
    }
    return i;
}
#endif

// Longitude and latitude pairs to Earth units as CountPair counts them; returns how many leading pairs it
// counted, stopping at the first only the decomposition counts right. This is the read's per-point path.
size_t CountPairs(const char* Pairs, size_t Count, int32_t* Out)
{
    size_t i = 0;
#if defined(__x86_64__)
    if (HasWideLanes()) i = CountPairsInLanes(Pairs, Count, Out);
#endif
    for (; i < Count; ++i)
        if (!CountPair(Pairs + i * 16, Out + i * 2)) return i;
    return Count;
}

// The file beside Name with its stem and the extension Extension in any letter case ("x.dbf" or "x.DBF").
std::string Companion(const std::string& Name, const char* Extension)
{
    const fs::path path(Name);
    std::error_code error;
    for (const bool upper : {true, false}) {
        std::string extension = Extension;
        for (char& c : extension) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
        fs::path candidate = path;
        candidate.replace_extension(extension);
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().stem() == path.stem() && SameText(entry.path().extension().string(), Extension) && entry.is_regular_file(error))
            return entry.path().string();
    return {};
}

std::optional<TCodePage> DeclaredCodePage(const std::string& ShapeFile)
{
    const std::string name = Companion(ShapeFile, ".cpg");
    if (name.empty()) return std::nullopt;
    std::ifstream in(name, std::ios::binary);
    std::string text(256, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return CodePageFromName(text);
}

void CheckCorrection(const char* Name, double Value, bool Divisor)
{
    if (!std::isfinite(Value)) throw EEarthException(std::string(Name) + " must be a finite number");
    if (Divisor && Value == 0) throw EEarthException(std::string(Name) + " must not be 0");
}

}  // namespace

// Reads within one record's content; anything that would reach past it is an error naming the file and
// the record.
class TEarthSHPReader::TRecordCursor {
public:
    // Limit names what End is: "the end of the file" or "the record's content length".
    TRecordCursor(const char* Data, int64_t At, int64_t End, const char* Limit, const std::string& File, int32_t Record)
        : FData(Data), FAt(At), FEnd(End), FLimit(Limit), FFile(File), FRecord(Record) {}

    [[noreturn]] void Fail(const std::string& Message) const
    {
        throw EEarthException("Record " + std::to_string(FRecord) + " in " + FFile + ": " + Message);
    }
    void Need(int64_t Bytes, const char* What) const
    {
        if (Bytes < 0 || FEnd - FAt < Bytes) Fail(std::string(What) + " past " + FLimit);
    }
    int32_t Integer()
    {
        Need(4, "shape content");
        FAt += 4;
        return Little32(FData + FAt - 4);
    }
    void Skip(int64_t Bytes)
    {
        Need(Bytes, "shape content");
        FAt += Bytes;
    }
    // Reading by position within checked bounds: the caller has asked Need for them.
    const char* At() const { return FData + FAt; }
    int64_t Position() const { return FAt; }
    int64_t End() const { return FEnd; }

private:
    const char* FData;
    int64_t FAt, FEnd;
    const char* FLimit;
    const std::string& FFile;
    int32_t FRecord;
};

TEarthSHPReader::TEarthSHPReader(TEarthViewOwner* View) : TEarthFileReader(View) {}

TEarthSHPReader::TRecordCursor TEarthSHPReader::RecordContent(int64_t Offset, int32_t Record) const
{
    TRecordCursor header(FMap->Memory(), Offset, FMap->Size(), "the end of the file", FileName(), Record);
    header.Need(RECORD_HEADER, "record header");
    const int32_t words = Big32(header.At() + 4);
    // The record must at least hold its shape type, and end within the file.
    if (words < 2) header.Fail("content length " + std::to_string(words) + " too small");
    header.Skip(RECORD_HEADER);
    header.Need(int64_t(words) * 2, "record");
    return TRecordCursor(FMap->Memory(), header.Position(), header.Position() + int64_t(words) * 2,
                         "the record's content length", FileName(), Record);
}

std::string TEarthSHPReader::TableFileName(const std::string& ShapeFile) { return Companion(ShapeFile, ".dbf"); }

std::string TEarthSHPReader::SystemFileName(const std::string& ShapeFile) { return Companion(ShapeFile, ".prj"); }

void TEarthSHPReader::ReadSystemFile(const std::string& ShapeFile)
{
    FTransform.reset();
    const std::string name = SystemFileName(ShapeFile);
    if (name.empty()) return;
    try {
        std::error_code error;
        const uintmax_t size = fs::file_size(name, error);
        if (error) throw EEarthException(error.message());
        if (size > MAX_SYSTEM_FILE) throw EEarthException("too large for a coordinate system");
        std::string text(static_cast<size_t>(size), '\0');
        std::ifstream in(name, std::ios::binary);
        if (!in.read(text.data(), static_cast<std::streamsize>(size))) throw EEarthException("cannot be read");
        FTransform = TCoordinateTransform::FromDescription(text);
    } catch (const EEarthException& e) {
        View().Progress(pmMessage, name + ": " + e.what() + "; the shapes are taken as longitude and latitude");
    }
}

std::string TEarthSHPReader::SystemText() const { return FTransform ? FTransform->SourceWKT() : std::string(); }

TEarthSHPReader::~TEarthSHPReader()
{
    // Closed here, while this class's part still exists.
    SetActive(false);
}

void TEarthSHPReader::SetLongXDivisor(double Value)
{
    CheckCorrection("LongXDivisor", Value, true);
    FLongXDivisor = Value;
}

void TEarthSHPReader::SetLatYDivisor(double Value)
{
    CheckCorrection("LatYDivisor", Value, true);
    FLatYDivisor = Value;
}

void TEarthSHPReader::SetLongXShift(double Value)
{
    CheckCorrection("LongXShift", Value, false);
    FLongXShift = Value;
}

void TEarthSHPReader::SetLatYShift(double Value)
{
    CheckCorrection("LatYShift", Value, false);
    FLatYShift = Value;
}

void TEarthSHPReader::SetTitleColumn(int32_t Value)
{
    if (Value == FTitleColumn) return;
    FTitleColumn = Value;
    DiscardObjects();
}

bool TEarthSHPReader::Open()
{
    return OpenDataFile(
        [this](const std::string& Name) {
            FMap = std::make_unique<TMemoryMapStream>(Name);
            ReadHeader(*FMap);
            ReadSystemFile(Name);
            const std::string table = TableFileName(Name);
            if (!table.empty()) FTable = std::make_unique<TEarthDBFReader>(table, DeclaredCodePage(Name));
            LoadOrBuildIndex(*FMap);
        },
        [this] { Release(); });
}

bool TEarthSHPReader::Close()
{
    Release();
    return TEarthFileReader::Close();
}

void TEarthSHPReader::Release()
{
    SetCount(0);
    FIndex.clear();
    FIndex.shrink_to_fit();
    Presenters().Clear();
    FTable.reset();
    FMap.reset();
    FTransform.reset();
    FLeftOut.Clear();
    FIndexFromMetaData = false;
}

bool TEarthSHPReader::ReadHeader(std::istream&)
{
    const char* data = FMap->Memory();
    const int64_t size = FMap->Size();
    if (size < HEADER_SIZE || Big32(data) != FILE_CODE) throw EEarthException("Invalid SHP file " + FileName());
    if (Little32(data + 28) != FILE_VERSION) throw EEarthException("Invalid SHP file version " + FileName());
    FIndex.clear();
    FNextRecord = HEADER_SIZE;
    return true;
}

bool TEarthSHPReader::IndexObject(std::istream& Stream, int32_t Index)
{
    const int64_t size = FMap->Size();
    if (FNextRecord >= size) return false;
    const int64_t at = FNextRecord;
    const TRecordCursor content = RecordContent(at, Index + 1);
    FIndex.push_back(TIndexEntry{at, FTable ? Index + 1 : 0});
    FNextRecord = content.End();
    Stream.clear();
    Stream.seekg(FNextRecord);
    return true;
}

std::unique_ptr<TEarthObject> TEarthSHPReader::LoadObject(int32_t i, bool)
{
    if (!FMap || i < 0 || static_cast<size_t>(i) >= FIndex.size())
        throw EEarthException("TEarthSHPReader.LoadObject: Invalid Index " + std::to_string(i));
    const TIndexEntry& entry = FIndex[static_cast<size_t>(i)];
    TRecordCursor content = RecordContent(entry.Offset, i + 1);
    auto object = std::make_unique<TGeoDataObject>(this);
    // One quiet stretch for the shape's chains on their way through the transformation.
    std::optional<TQuietGDAL> quiet;
    if (FTransform) quiet.emplace();
    if (!ReadShape(content, content.Integer(), *object)) {
        if (FLeftOut.FirstTime(i))
            View().Progress(pmMessage, "Record " + std::to_string(i + 1) + " in " + FileName() +
                                           ": a point with no longitude and latitude in the file's coordinate system; the shape is left out");
    }
    if (FTable) {
        FTable->GoToRecord(entry.Record);
        object->SetTitle(FTitleColumn == -1 ? "New Object" : FTable->FieldValue(FTitleColumn));
        object->SetID(entry.Record);
    } else {
        object->SetTitle({});
        object->SetID(0);
    }
    return object;
}

bool TEarthSHPReader::ReadShape(TRecordCursor& Cursor, int32_t ShapeType, TGeoDataObject& Object)
{
    // The plain, Z and M variants share the X and Y layout; Z adds a height per point, M is ignored.
    const int32_t base = ShapeType % 10;
    const bool withZ = ShapeType / 10 == 1;
    if (ShapeType == 0 || ShapeType == 31) return true;  // a null shape or a multipatch: an object without chains
    if (ShapeType < 0 || ShapeType > 28 || (base != 1 && base != 3 && base != 5 && base != 8))
        Cursor.Fail("unsupported shape type " + std::to_string(ShapeType));

    // Most files need no correction: their doubles convert directly, to the same counts.
    const bool corrected = FLongXDivisor != 1 || FLatYDivisor != 1 || FLongXShift != 0 || FLatYShift != 0;
    constexpr Extended limit = Extended(INT32_MAX) / EU_PER_DEGREE;
    // Degrees beyond a turn and the rare near-half-unit ties: out of the per-point path.
    const auto degreesExactly = [&](double Longitude, double Latitude, int32_t* Out) __attribute__((noinline)) {
        if (!(std::fabs(Extended(Longitude)) <= limit && std::fabs(Extended(Latitude)) <= limit))
            Cursor.Fail("coordinates beyond longitude and latitude");
        Out[0] = NormalizeLong(DoubleDegreesToEarthUnits(Longitude));
        Out[1] = DoubleDegreesToEarthUnits(Latitude);
    };
    const auto correctedExactly = [&](const char* XY, int32_t* Out) __attribute__((noinline)) {
        const Extended longitude = Extended(LittleDouble(XY)) / FLongXDivisor + FLongXShift;
        const Extended latitude = Extended(LittleDouble(XY + 8)) / FLatYDivisor + FLatYShift;
        if (!std::isfinite(longitude) || !std::isfinite(latitude) || std::fabs(longitude) > limit || std::fabs(latitude) > limit)
            Cursor.Fail("coordinates beyond longitude and latitude");
        const TPointLL point = DegreesToPointLL(latitude, longitude);
        Out[0] = point.Long;
        Out[1] = point.Lat;
    };
    const auto degrees = [&](double Longitude, double Latitude, int32_t* Out) {
        if (ScaledToEarthUnits(Longitude, Out[0]) && ScaledToEarthUnits(Latitude, Out[1]))
            Out[0] = NormalizeLong(Out[0]);
        else
            degreesExactly(Longitude, Latitude, Out);
    };
    const auto height = [&](double Metres, int32_t* Out) {
        const Extended value = Extended(Metres) * EU_PER_METRE;
        if (!std::isfinite(value) || std::fabs(value) > INT32_MAX) Cursor.Fail("height beyond what a point holds");
        Out[2] = static_cast<int32_t>(Round(value));
    };
    // Out receives longitude, latitude and, with Z, the height.
    const auto convert = [&](const char* XY, const char* Z, int32_t* Out) __attribute__((always_inline)) {
        if (corrected)
            correctedExactly(XY, Out);
        else
            degrees(LittleDouble(XY), LittleDouble(XY + 8), Out);
        if (Z) height(LittleDouble(Z), Out);
    };
    // Count points of another system through the transformation, the correction applied first; false when
    // one has no longitude and latitude.
    const auto transformed = [&](const char* XY, const char* Z, int32_t Count, int32_t* Out) {
        const size_t n = static_cast<size_t>(Count);
        if (FX.size() < n) {
            FX.resize(n);
            FY.resize(n);
            FZ.resize(n);
        }
        for (size_t j = 0; j < n; ++j) {
            FX[j] = LittleDouble(XY + j * 16) / FLongXDivisor + FLongXShift;
            FY[j] = LittleDouble(XY + j * 16 + 8) / FLatYDivisor + FLatYShift;
            FZ[j] = Z ? LittleDouble(Z + j * 8) : 0;
        }
        if (!FTransform->Apply(FX.data(), FY.data(), Z ? FZ.data() : nullptr, n)) return false;
        for (size_t j = 0; j < n; ++j, Out += Z ? 3 : 2) {
            degrees(FX[j], FY[j], Out);
            if (Z) height(FZ[j], Out);
        }
        return true;
    };

    TGroupsStore& groups = Object.PointsGroups();
    groups.SetStoreHeight(withZ);
    const auto newChain = [&]() -> TPointStore& {
        TPointStore& chain = *groups.NewGroup();
        chain.SetStoreHeight(withZ);
        return chain;
    };
    const auto leftOut = [&] {
        groups.SetCount(0);
        return false;
    };
    if (base == 1) {
        Cursor.Need(withZ ? 24 : 16, "point");
        const char* z = withZ ? Cursor.At() + 16 : nullptr;
        if (!FTransform)
            convert(Cursor.At(), z, newChain().PointsToFill(1));
        else if (!transformed(Cursor.At(), z, 1, newChain().PointsToFill(1)))
            return leftOut();
        return true;
    }

    Cursor.Skip(32);  // bounding box
    const int32_t parts = base == 8 ? 1 : Cursor.Integer();
    const int32_t points = Cursor.Integer();
    if (parts < 0 || points < 0) Cursor.Fail("negative part or point count");
    if (base != 8 && parts == 0 && points > 0) Cursor.Fail("points without parts");
    const int64_t partBytes = base == 8 ? 0 : int64_t(parts) * 4;
    const int64_t zBytes = withZ ? 16 + int64_t(points) * 8 : 0;
    Cursor.Need(partBytes + int64_t(points) * 16 + zBytes, "parts and points");
    const char* partStarts = Cursor.At();
    const char* xy = partStarts + partBytes;
    const char* z = withZ ? xy + int64_t(points) * 16 + 16 : nullptr;

    groups.SetCount(0);
    for (int32_t k = 0; k < parts; ++k) {
        const int32_t start = base == 8 ? 0 : Little32(partStarts + int64_t(k) * 4);
        const int32_t end = base == 8 || k + 1 == parts ? points : Little32(partStarts + int64_t(k + 1) * 4);
        if ((k == 0 && start != 0) || end < start || end > points)
            Cursor.Fail("part starts out of order (part " + std::to_string(k) + ")");
        int32_t* out = newChain().PointsToFill(end - start);
        if (FTransform) {
            if (!transformed(xy + int64_t(start) * 16, z ? z + int64_t(start) * 8 : nullptr, end - start, out)) return leftOut();
            continue;
        }
        if (!corrected && !withZ) {
            // Pairs at a time; one by one only those on a half unit or beyond a turn.
            const char* pairs = xy + int64_t(start) * 16;
            const size_t n = static_cast<size_t>(end - start);
            for (size_t done = 0; (done += CountPairs(pairs + done * 16, n - done, out + done * 2)) < n; ++done)
                degreesExactly(LittleDouble(pairs + done * 16), LittleDouble(pairs + done * 16 + 8), out + done * 2);
            continue;
        }
        for (int32_t j = start; j < end; ++j, out += withZ ? 3 : 2)
            convert(xy + int64_t(j) * 16, z ? z + int64_t(j) * 8 : nullptr, out);
    }
    if (base == 5) Object.SetClosed(true);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The meta-data file

void TEarthSHPReader::SaveMetaData()
{
    const std::string name = MetaDataFileName(FileName());
    std::error_code error;
    if (name.empty() || !FMap || fs::exists(name, error)) return;
    // Offsets are 32 bits in the meta-data file.
    if (!FIndex.empty() && FIndex.back().Offset > INT32_MAX) return;
    try {
        SaveFileSafely(name, [&](std::ostream& Stream) {
            TEarthStreamWriter writer(Stream);
            writer.WriteWord(META_DATA_VERSION);
            WriteMetaDataBlock(writer);
            writer.WriteDouble(FLongXDivisor);
            writer.WriteDouble(FLatYDivisor);
            writer.WriteDouble(FLongXShift);
            writer.WriteDouble(FLatYShift);
            writer.WriteInteger(FTitleColumn);
            writer.WriteInteger(static_cast<int32_t>(FIndex.size()));
            for (const TIndexEntry& entry : FIndex) {
                writer.WriteInteger(static_cast<int32_t>(entry.Offset));
                writer.WriteInteger(entry.Record);
            }
            // The system the rectangles were worked out in, after the index so that files without one
            // keep the layout they always had.
            const std::string system = SystemText();
            if (!system.empty()) {
                writer.WriteInteger(static_cast<int32_t>(system.size()));
                writer.Write(system.data(), static_cast<int32_t>(system.size()));
            }
        });
    } catch (const std::exception& e) {
        // Only a cache: the layer opens without it.
        View().Progress(pmMessage, e.what());
    }
}

void TEarthSHPReader::LoadMetaData()
{
    LoadFreshMetaData([this](const std::string& Name) { return ReadMetaDataFile(Name); },
                      [this] {
                          SetCount(0);
                          FIndex.clear();
                          Presenters().Clear();
                      });
}

bool TEarthSHPReader::ReadMetaDataFile(const std::string& Name)
{
    std::ifstream in(Name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    TEarthStreamReader r(std::make_unique<TEarthBytesStream>(bytes.str()), Name);
    std::error_code error;
    if (r.ReadWord() != META_DATA_VERSION) {
        fs::remove(Name, error);
        return false;
    }
    const auto damaged = [&] {
        fs::remove(Name, error);
        return false;
    };
    try {
        ReadMetaDataBlock(r);
    } catch (const std::exception&) {
        return damaged();
    }
    const double divisors[2] = {r.ReadDouble(), r.ReadDouble()};
    const double shifts[2] = {r.ReadDouble(), r.ReadDouble()};
    const int32_t titleColumn = r.ReadInteger();
    for (const double value : {divisors[0], divisors[1], shifts[0], shifts[1]})
        if (!std::isfinite(value)) return damaged();
    if (divisors[0] == 0 || divisors[1] == 0) return damaged();
    // Its rectangles were made with its own correction: with another one kept, the file is scanned.
    if (FKeepCorrection && (divisors[0] != FLongXDivisor || divisors[1] != FLatYDivisor || shifts[0] != FLongXShift ||
                            shifts[1] != FLatYShift))
        return false;

    // Made in another coordinate system, or without one, its rectangles are wrong: it is made again.
    const std::string system = SystemText();
    const int64_t systemBytes = system.empty() ? 0 : 4 + int64_t(system.size());
    const int32_t count = r.ReadInteger();
    if (count < Count() || int64_t(count) * 8 + systemBytes != r.Remaining()) return damaged();
    if (!system.empty()) {
        const int64_t index = r.Position();
        r.Seek(r.Size() - systemBytes);
        std::string recorded(static_cast<size_t>(r.ReadInteger() == static_cast<int32_t>(system.size()) ? system.size() : 0), '\0');
        if (recorded.empty() || r.Read(recorded.data(), static_cast<int32_t>(recorded.size())) != static_cast<int32_t>(recorded.size()) ||
            recorded != system)
            return damaged();
        r.Seek(index);
    }
    const int64_t size = FMap->Size();
    FIndex.reserve(static_cast<size_t>(Count()));
    int64_t previous = HEADER_SIZE - 1;
    for (int32_t i = 0; i < Count(); ++i) {
        const int64_t offset = r.ReadInteger();
        const int32_t record = r.ReadInteger();
        if (offset <= previous || offset > size - RECORD_HEADER || record != (FTable ? i + 1 : 0)) return damaged();
        FIndex.push_back(TIndexEntry{offset, record});
        previous = offset;
    }
    // The last record must end where the file does, or the file has changed since.
    if (!FIndex.empty()) {
        const int64_t last = FIndex.back().Offset;
        if (last + RECORD_HEADER + int64_t(Big32(FMap->Memory() + last + 4)) * 2 != size) return damaged();
    } else if (size != HEADER_SIZE) {
        return damaged();
    }
    if (FTitleColumn == -1) FTitleColumn = titleColumn;
    FLongXDivisor = divisors[0];
    FLatYDivisor = divisors[1];
    FLongXShift = shifts[0];
    FLatYShift = shifts[1];
    return true;
}

std::unique_ptr<TGXML_Element> TEarthSHPReader::SaveToElement() const
{
    std::unique_ptr<TGXML_Element> e = TEarthFileReader::SaveToElement();
    e->AddFloatAttribute("LongXDivisor", FLongXDivisor);
    e->AddFloatAttribute("LatYDivisor", FLatYDivisor);
    e->AddFloatAttribute("LongXShift", FLongXShift);
    e->AddFloatAttribute("LatYShift", FLatYShift);
    e->AddIntAttribute("TitleColumn", FTitleColumn);
    return e;
}

void TEarthSHPReader::LoadFromElement(const TGXML_Element* Element)
{
    TEarthFileReader::LoadFromElement(Element);
    if (!Element) return;
    SetLongXDivisor(static_cast<double>(ReadFloatAttribute(Element, "LongXDivisor", FLongXDivisor)));
    SetLatYDivisor(static_cast<double>(ReadFloatAttribute(Element, "LatYDivisor", FLatYDivisor)));
    SetLongXShift(static_cast<double>(ReadFloatAttribute(Element, "LongXShift", FLongXShift)));
    SetLatYShift(static_cast<double>(ReadFloatAttribute(Element, "LatYShift", FLatYShift)));
    SetTitleColumn(ReadIntAttribute(Element, "TitleColumn", FTitleColumn));
    SetKeepCorrection(true);
}

namespace {

constexpr TPublishedProperty EARTH_SHP_READER_PROPERTIES[] = {
    FloatProperty<&TEarthSHPReader::LongXDivisor, &TEarthSHPReader::SetLongXDivisor>("LongXDivisor"),
    FloatProperty<&TEarthSHPReader::LatYDivisor, &TEarthSHPReader::SetLatYDivisor>("LatYDivisor"),
    FloatProperty<&TEarthSHPReader::LongXShift, &TEarthSHPReader::SetLongXShift>("LongXShift"),
    FloatProperty<&TEarthSHPReader::LatYShift, &TEarthSHPReader::SetLatYShift>("LatYShift"),
    IntegerProperty<&TEarthSHPReader::TitleColumn, &TEarthSHPReader::SetTitleColumn>("TitleColumn"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthSHPReaderProperties = EARTH_SHP_READER_PROPERTIES;
