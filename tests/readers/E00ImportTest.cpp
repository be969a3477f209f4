// ArcInfo export files imported into a layer: arcs as polylines, polygons assembled from them, texts as
// titled points, in degrees, metres with Lambert's cone and the south polar projection, single and double
// precision, plain and compressed; cut-off and garbled files give errors naming the line.
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/EarthLayerStore.h"
#include "persistence/LayerFileFixture.h"
#include "readers/EarthUtilities.h"
#include "readers/ImportE00.h"

namespace {

// Writes each value right-aligned in a ten-column field and ends the line, so Ints({-1}) gives
// eight blanks, "-1" and a newline.
std::string Ints(std::initializer_list<long> Values)
{
    std::string line;
    char field[16];
    for (const long v : Values) {
        // "%10ld" pads to at least ten columns; a value with more digits is not cut to ten but
        // widens its field.
        std::snprintf(field, sizeof field, "%10ld", v);
        line += field;
    }
    return line + "\n";
}

// Reals of one precision: 14 columns ("%14.7E") or 21 ("%21.14E").
std::string Reals(std::initializer_list<double> Values, bool Double = false)
{
    std::string line;
    char field[32];
    for (const double v : Values) {
        // Each field is exactly the format's width: 1 becomes " 1.0000000E+00" (14 characters) in
        // single precision and 21 characters in double.
        std::snprintf(field, sizeof field, Double ? "%21.14E" : "%14.7E", v);
        line += field;
    }
    return line + "\n";
}

// An arc with its coordinate lines, two pairs to a line.
std::string Arc(long Number, const std::vector<std::pair<double, double>>& Points)
{
    // Seven header fields whose last is the point count; the reader depends on that count to know
    // how many coordinate pairs follow.
    std::string text = Ints({Number, Number, 1, 2, 0, 0, static_cast<long>(Points.size())});
    // Pairs go two to a line, and an odd count leaves the last pair alone: ARC2's five points give
    // lines of four, four and two numbers.
    for (size_t k = 0; k < Points.size(); k += 2)
        text += k + 1 < Points.size() ? Reals({Points[k].first, Points[k].second, Points[k + 1].first, Points[k + 1].second})
                                      : Reals({Points[k].first, Points[k].second});
    return text;
}

// A header whose first field is -1 closes an ARC or PAL section; the other six fields are zero.
const std::string END_OF_SECTION = Ints({-1, 0, 0, 0, 0, 0, 0});

// Polygon records: their arc numbers, two (arc, node, polygon) triples to a line.
std::string Polygon(const std::vector<long>& Arcs)
{
    // substr(0, 10) drops the count's newline, so the count and the four reals of the box share
    // the first line: "         3 0.0000000E+00…".
    std::string text = Ints({static_cast<long>(Arcs.size())}).substr(0, 10) + Reals({0, 0, 1, 1});
    // Arc numbers come first in each triple; the node and polygon fields stay zero, and a line
    // holds one triple when the count is odd.
    for (size_t k = 0; k < Arcs.size(); k += 2)
        text += k + 1 < Arcs.size() ? Ints({Arcs[k], 0, 0, Arcs[k + 1], 0, 0}) : Ints({Arcs[k], 0, 0});
    return text;
}

// A text record: its header, eight justification lines, the position, Skip - 1 further lines and the text.
std::string Text(double X, double Y, const std::string& Title, long Skip = 1)
{
    // The third field carries Skip and the last the title's length, blanks included; the reader
    // must use the third field to find the title after the position line.
    std::string text = Ints({1, 1, Skip, 0, 0, 0, static_cast<long>(Title.size())});
    for (int k = 0; k < 8; ++k) text += Reals({0, 0, 0, 0, 0});
    text += Reals({X, Y, 0, 0, 0});
    for (long k = 1; k < Skip; ++k) text += Reals({0, 0, 0, 0, 0});
    // The title goes on its own line untrimmed, so trimming "  Harbour  " and dropping the
    // all-blank "   " are left to the reader.
    return text + Title + "\n";
}

const std::vector<std::pair<double, double>> ARC1{{0, 0}, {1, 0}};
const std::vector<std::pair<double, double>> ARC2{{1, 0}, {1, 1}, {1, 2}, {0.5, 2}, {0, 2}};
const std::vector<std::pair<double, double>> ARC3{{5, 5}, {6, 5}, {6, 6}};
// "ARC  2" is the single-precision form; the double-precision tests use "ARC  3" with 21-column
// reals. ARC1 and ARC2 share the point (1, 0), and ARC3 stands apart.
const std::string ARCS = "ARC  2\n" + Arc(1, ARC1) + Arc(2, ARC2) + Arc(3, ARC3) + END_OF_SECTION;

// Rounds to the nearest unit, so the expected values match the reader's conversion exactly rather
// than within a tolerance.
int32_t EU(double Degrees) { return static_cast<int32_t>(std::lround(Degrees * EU_PER_DEGREE)); }

class E00ImportTest : public LayerFileTest {
protected:
    // Imports the text written as name.e00; the new layer's store.
    TEarthObjectStore& Import(const std::string& Text, TE00ImportOptions Options = {}, const std::string& Name = "map.e00")
    {
        Store(Path(Name), Text);
        // The callback plays the options dialog: it checks that both choices start ticked,
        // replaces them with the test's choice and returns true to go on.
        const int32_t index = ImportE00(FView, Path(Name), [&](TE00ImportOptions& Asked) {
            EXPECT_TRUE(Asked.Arcs && Asked.Text);  // both checked at first
            Asked = Options;
            return true;
        });
        // ImportE00 returns the index of the layer it added, and each call adds a new one, so
        // earlier imports stay untouched.
        return FView.LayerStore()->GetLayer(index)->ObjectStore();
    }
    // Empty when the import throws nothing; otherwise the text of whatever std::exception it
    // raised.
    std::string ImportError(const std::string& Text)
    {
        try {
            Import(Text);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    static TGeoDataObject& Geo(TEarthObjectStore& Store, int32_t i) { return dynamic_cast<TGeoDataObject&>(*Store.GetObject(i)); }
    // One inner vector per chain, points in stored order, so whole objects compare with EXPECT_EQ,
    // empty chains included.
    static std::vector<std::vector<TPointLL>> Chains(TEarthObjectStore& Store, int32_t i)
    {
        std::vector<std::vector<TPointLL>> chains;
        TGroupsStore& groups = Geo(Store, i).PointsGroups();
        for (int32_t c = 0; c < groups.Count(); ++c) {
            chains.emplace_back();
            for (int32_t k = 0; k < groups.GetGroup(c)->Count(); ++k) chains.back().push_back(groups.GetGroup(c)->GetPoint(k));
        }
        return chains;
    }
    // Reverse gives the expected points for an arc the reader walks from its last point to its
    // first.
    static std::vector<TPointLL> Points(const std::vector<std::pair<double, double>>& Degrees, bool Reverse = false)
    {
        std::vector<TPointLL> points;
        for (const auto& [x, y] : Degrees) points.push_back(PointLL(EU(x), EU(y)));
        if (Reverse) std::reverse(points.begin(), points.end());
        return points;
    }
    // A substring match, so a test names only the part of a message that matters, such as the text
    // after the path.
    bool Reported(TProgressMessage Kind, const std::string& Text) const
    {
        for (const auto& [kind, text] : FView.ProgressReports)
            if (kind == Kind && text.find(Text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(E00ImportTest, ArcsWithoutPolygonsBecomeUntitledPolylines)
{
    // The 0 after EXP marks a plain file; 1 selects the compressed form and 7 is refused in the
    // error cases.
    TEarthObjectStore& store = Import("EXP  0 /MAP.E00\n" + ARCS + "EOS\n");
    ASSERT_EQ(store.Count(), 3);
    const std::vector<std::pair<double, double>>* arcs[] = {&ARC1, &ARC2, &ARC3};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetObject(i)->Title(), "");
        EXPECT_FALSE(store.GetObject(i)->Closed());
        EXPECT_EQ(Chains(store, i), std::vector<std::vector<TPointLL>>{Points(*arcs[i])});
    }
    // The layer is named after the file path without its extension.
    EXPECT_EQ(FView.LayerStore()->GetLayer(0)->Name(), Path("map"));
    ASSERT_FALSE(FView.ProgressReports.empty());
    EXPECT_EQ(FView.ProgressReports.front(), std::make_pair(pmStart, "ARC Import of " + Path("map.e00")));
    EXPECT_EQ(FView.ProgressReports.back(), std::make_pair(pmEnd, std::string("E00 Import Finished")));
    EXPECT_TRUE(Reported(pmMessage, Path("map") + ": Reading ARC data..."));
}

TEST_F(E00ImportTest, PolygonsAreMadeOfTheArcsInTheirDirections)
{
    // The first PAL record, Polygon({1, 2, 3}), yields no object: only two come out, titled 1 and
    // 2, built from the second and third records. In the second, -2 reverses arc 2 and the 0
    // begins a new ring, which takes arc 3.
    const std::string pal = "PAL  2\n" + Polygon({1, 2, 3}) + Polygon({1, -2, 0, 3}) + Polygon({0, -3, 9, 0}) + END_OF_SECTION;
    // A CNT section that holds only its end line is read and passed over; only its progress
    // message is checked.
    TEarthObjectStore& store = Import("EXP  0 /MAP.E00\n" + ARCS + "CNT  2\n" + Ints({-1}) + pal + "EOS\n");
    ASSERT_EQ(store.Count(), 2);
    std::vector<TPointLL> ring = Points(ARC1);
    for (const TPointLL& p : Points(ARC2, true)) ring.push_back(p);
    EXPECT_EQ(store.GetObject(0)->Title(), "1");
    EXPECT_TRUE(store.GetObject(0)->Closed());
    EXPECT_EQ(Chains(store, 0), (std::vector<std::vector<TPointLL>>{ring, Points(ARC3)}));
    // A leading separator opens no empty ring; an arc the file does not hold is passed over with a message.
    EXPECT_EQ(store.GetObject(1)->Title(), "2");
    // The trailing separator leaves an empty chain, unlike the leading one.
    EXPECT_EQ(Chains(store, 1), (std::vector<std::vector<TPointLL>>{Points(ARC3, true), {}}));
    EXPECT_TRUE(Reported(pmMessage, "arc 9 of polygon 2 is not among the 3 arcs read; skipped"));
    EXPECT_TRUE(Reported(pmMessage, ": Reading CNT data..."));
}

TEST_F(E00ImportTest, TheDialogChoosesArcsAndTexts)
{
    // The line after the TX7 header names the annotation class; the third text uses Skip 3, so two
    // filler lines lie between its position and its title.
    const std::string tx7 = "TX7  2\nANNO.TEXT\n" + Text(3, 4, "  Harbour  ") + Text(1, 1, "   ") + Text(7, 8, "Cape", 3) + END_OF_SECTION;
    // Again the first PAL record makes no object, so with arcs on only polygon "1" comes out.
    const std::string pal = "PAL  2\n" + Polygon({1}) + Polygon({1, 2}) + END_OF_SECTION;
    const std::string file = "EXP  0\n" + ARCS + pal + tx7 + "EOS\n";
    struct Case {
        bool Arcs, Text;
        std::vector<std::string> Titles;
    };
    const Case cases[] = {
        {true, true, {"1", "Harbour", "Cape"}},
        {false, true, {"Harbour", "Cape"}},
        {true, false, {"1"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Arcs) + std::to_string(c.Text));
        TEarthObjectStore& store = Import(file, TE00ImportOptions{c.Arcs, c.Text});
        std::vector<std::string> titles;
        for (int32_t i = 0; i < store.Count(); ++i) titles.push_back(store.GetObject(i)->Title());
        EXPECT_EQ(titles, c.Titles);
        if (c.Text) {
            // Polygons come before texts in the store, so the first text is at index 1 when arcs
            // are imported and at 0 otherwise.
            const int32_t harbour = c.Arcs ? 1 : 0;
            EXPECT_EQ(Geo(store, harbour).GetLocation(), PointLL(EU(3), EU(4)));
            EXPECT_EQ(Geo(store, harbour + 1).GetLocation(), PointLL(EU(7), EU(8)));
        }
    }
    // Cancelled: the new layer stays, empty.
    FView.ProgressReports.clear();
    // The layer is made before the dialog is asked, so cancelling leaves it in place; no start
    // report is made, only the end one.
    const int32_t index = ImportE00(FView, Path("map.e00"), [](TE00ImportOptions&) { return false; });
    EXPECT_EQ(FView.LayerStore()->GetLayer(index)->ObjectStore().Count(), 0);
    EXPECT_EQ(FView.ProgressReports, (std::vector<std::pair<TProgressMessage, std::string>>{{pmEnd, "E00 Import Finished"}}));
}

// Lambert's cone forward on the ellipsoid, in metres: what the import must invert.
std::pair<double, double> LambertForward(TSpheroid Spheroid, double Phi1, double Phi2, double Lambda0, double Phi0, double Lon,
                                         double Lat)
{
    // r turns degrees into radians and e is the eccentricity got from the ellipsoid's flattening.
    const double r = M_PI / 180, f = 1 / Ellipsoid(Spheroid).InverseFlattening, e = std::sqrt(2 * f - f * f);
    const double a = Ellipsoid(Spheroid).SemiMajorAxis * 1852.0 / 90000;
    const auto m = [&](double p) { return std::cos(p) / std::sqrt(1 - e * e * std::sin(p) * std::sin(p)); };
    const auto t = [&](double p) { return std::tan(M_PI / 4 - p / 2) / std::pow((1 - e * std::sin(p)) / (1 + e * std::sin(p)), e / 2); };
    // n is the cone constant, got from the two standard parallels through m and t; F and the
    // radius rho follow from it for any latitude.
    const double n = std::log(m(Phi1 * r) / m(Phi2 * r)) / std::log(t(Phi1 * r) / t(Phi2 * r));
    const double F = m(Phi1 * r) / (n * std::pow(t(Phi1 * r), n));
    const double rho = a * F * std::pow(t(Lat * r), n), rho0 = a * F * std::pow(t(Phi0 * r), n);
    // x comes from the meridian offset and y is taken from the origin's radius rho0, so the origin
    // itself maps to (0, 0).
    return {rho * std::sin(n * (Lon - Lambda0) * r), rho0 - rho * std::cos(n * (Lon - Lambda0) * r)};
}

TEST_F(E00ImportTest, MetresOnLambertsConeComeBackAsDegrees)
{
    const std::string prj = "PRJ  2\nProjection    LAMBERT\nUnits         METERS\nSpheroid      CLARKE1866\nParameters\n";
    // Without all six parameter lines the cone is the fixed one: its origin is 100 W, 31.1 N.
    const auto [x, y] = LambertForward(TSpheroid::Clarke1866, 70, 50, -100, 31.1, -90, 45);
    // With only one parameter line before "~", the fixed cone is used, so the arc's first point
    // (0, 0) must come back as the fixed origin.
    TEarthObjectStore& fixed =
        Import("EXP  0\n" + prj + " 33  0  0.000 /* 1st standard parallel\n~\nEOP\nARC  2\n" + Arc(1, {{0, 0}, {x, y}}) + END_OF_SECTION);
    const std::vector<TPointLL> points = Chains(fixed, 0)[0];
    // The origin is held to one unit; the far point gets two, for the inverse's rounding.
    EXPECT_NEAR(points[0].Long, EU(-100), 1);
    EXPECT_NEAR(points[0].Lat, EU(31.1), 1);
    EXPECT_NEAR(points[1].Long, EU(-90), 2);
    EXPECT_NEAR(points[1].Lat, EU(45), 2);

    // Parameter lines in degrees, minutes and seconds, and false easting and northing, are taken.
    const std::string parameters = " 33  0  0.000 /* 1st standard parallel\n 45  0  0.000 /* 2nd standard parallel\n"
                                   "-96  0  0.000 /* central meridian\n 23 30  0.000 /* latitude of projection's origin\n"
                                   "1000.00000000 /* false easting (meters)\n-2000.0000000 /* false northing (meters)\n";
    const auto [px, py] = LambertForward(TSpheroid::Clarke1866, 33, 45, -96, 23.5, -120, 50);
    TEarthObjectStore& given = Import("EXP  0\n" + prj + parameters + "EOP\nARC  2\n" +
                                      Arc(1, {{1000, -2000}, {px + 1000, py - 2000}}) + END_OF_SECTION);
    const std::vector<TPointLL> moved = Chains(given, 0)[0];
    EXPECT_NEAR(moved[0].Long, EU(-96), 1);
    EXPECT_NEAR(moved[0].Lat, EU(23.5), 1);
    EXPECT_NEAR(moved[1].Long, EU(-120), 2);
    EXPECT_NEAR(moved[1].Lat, EU(50), 2);
}

TEST_F(E00ImportTest, SouthPolarFeetComeBackAsDegrees)
{
    // The polar stereographic forward with scale 1 at the pole, in feet as the unit table has them.
    const double f = 1 / Ellipsoid(TSpheroid::WGS84).InverseFlattening, e = std::sqrt(2 * f - f * f);
    // The semi-major axis is divided by the unit table's foot factor, so rho comes out in the same
    // feet the PRJ's UNITS line names.
    const double a = Ellipsoid(TSpheroid::WGS84).SemiMajorAxis / static_cast<double>(UnitFactor(TEarthUnitTypes::Foot));
    const double phi = -75 * M_PI / 180, dLambda = 30 * M_PI / 180;
    // South of the equator t uses +phi/2 and the inverted ratio of the north-polar form; with
    // scale 1 at the pole, rho needs no further factor.
    const double t = std::tan(M_PI / 4 + phi / 2) / std::pow((1 + e * std::sin(phi)) / (1 - e * std::sin(phi)), e / 2);
    const double rho = 2 * a * t / std::sqrt(std::pow(1 + e, 1 + e) * std::pow(1 - e, 1 - e));
    const std::string prj = "PRJ  2\nPROJECTION    POLAR\nUNITS         FEET\nPARAMETERS\n-100  0  0.000\n-71  0  0.000\nEOP\n";
    TEarthObjectStore& store =
        Import("EXP  0\n" + prj + "ARC  2\n" + Arc(1, {{0, 0}, {rho * std::sin(dLambda), rho * std::cos(dLambda)}}) + END_OF_SECTION);
    const std::vector<TPointLL> points = Chains(store, 0)[0];
    // The projection's origin maps exactly onto the pole at the central meridian.
    EXPECT_EQ(points[0], PointLL(EU(-100), EU(-90)));
    EXPECT_NEAR(points[1].Long, EU(-70), 2);
    EXPECT_NEAR(points[1].Lat, EU(-75), 2);
}

// Longitude and latitude taken to a system GDAL knows by Definition, as an exporter in it would write them.
std::vector<std::pair<double, double>> Projected(const char* Definition, std::vector<std::pair<double, double>> Points)
{
    OGRSpatialReferenceH geographic = OSRNewSpatialReference(nullptr), target = OSRNewSpatialReference(nullptr);
    OSRSetWellKnownGeogCS(geographic, "WGS84");
    OSRSetFromUserInput(target, Definition);
    // Traditional GIS order keeps x as longitude and y as latitude on both sides, the order the
    // E00 coordinate pairs use.
    for (OGRSpatialReferenceH r : {geographic, target}) OSRSetAxisMappingStrategy(r, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH transform = OCTNewCoordinateTransformation(geographic, target);
    // Each point is transformed in place; a failed transform fails the test but leaves that point
    // as it was.
    for (auto& [x, y] : Points) EXPECT_TRUE(OCTTransform(transform, 1, &x, &y, nullptr));
    OCTDestroyCoordinateTransformation(transform);
    OSRDestroySpatialReference(geographic);
    OSRDestroySpatialReference(target);
    return Points;
}

TEST_F(E00ImportTest, OtherProjectionsAreTakenBackToDegreesOrRefused)
{
    const std::vector<std::pair<double, double>> degrees = {{15, 45}, {16.5, 46.25}, {13, 52}};
    std::string arcs = "ARC  3\n" + Ints({1, 1, 1, 2, 0, 0, 3});
    // The points are written in double precision because single precision's eight digits cannot
    // hold UTM metres finely enough for a one-unit tolerance.
    for (const auto& [x, y] : Projected("EPSG:32633", degrees)) arcs += Reals({x, y}, true);
    arcs += END_OF_SECTION;
    const std::string utm = "PRJ  2\nProjection    UTM\nZone          33\nDatum         WGS84\nZunits        NO\n"
                            "Units         METERS\nSpheroid      WGS84\nXshift        0.0000000000\n"
                            "Yshift        0.0000000000\nParameters\nEOP\n";
    const std::vector<TPointLL> points = Chains(Import("EXP  0\n" + utm + arcs), 0)[0];
    ASSERT_EQ(points.size(), degrees.size());
    for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_NEAR(points[k].Long, EU(degrees[k].first), 1) << k;
        EXPECT_NEAR(points[k].Lat, EU(degrees[k].second), 1) << k;
    }
    // An arc with a point off the projection is left out, with a warning; the arcs after it keep their numbers.
    const auto [x, y] = Projected("EPSG:32633", {{15, 45}})[0];
    // 1e12 metres lies off the projection; arc 1 has two such points and arc 2 one good point.
    std::string offside = "ARC  3\n" + Ints({1, 1, 1, 2, 0, 0, 2}) + Reals({1e12, 0}, true) + Reals({1e12, 1000}, true);
    offside += Ints({2, 2, 1, 2, 0, 0, 1}) + Reals({x, y}, true) + END_OF_SECTION;
    FView.ProgressReports.clear();
    TEarthObjectStore& partly = Import("EXP  0\n" + utm + offside);
    ASSERT_EQ(partly.Count(), 2);
    EXPECT_TRUE(Chains(partly, 0)[0].empty());
    ASSERT_EQ(Chains(partly, 1)[0].size(), 1u);
    EXPECT_NEAR(Chains(partly, 1)[0][0].Long, EU(15), 1);
    // One warning per arc, however many of its points fail.
    EXPECT_EQ(std::count_if(FView.ProgressReports.begin(), FView.ProgressReports.end(),
                            [](const auto& Report) { return Report.second.find("arc 1 has a point") != std::string::npos; }),
              1);

    const std::string unknown = "PRJ  2\nProjection    NOSUCH\nUnits         METERS\nParameters\nEOP\n";
    // The refusal names the unknown projection, so the error can be traced to the PRJ line.
    EXPECT_NE(ImportError("EXP  0\n" + unknown + arcs).find("NOSUCH"), std::string::npos);
}

TEST_F(E00ImportTest, DoublePrecisionSectionsAreRead)
{
    std::string arcs = "ARC  3\n" + Ints({1, 1, 1, 2, 0, 0, 3});
    for (const auto& [x, y] : ARC3) arcs += Reals({x, y}, true);
    arcs += END_OF_SECTION;
    // Two double-precision reals fill 42 columns; cutting there drops the newline, so the box's
    // four reals span this line and the next.
    const std::string box = Reals({0, 0}, true).substr(0, 42);
    // The first PAL record is passed over as before; the second's arc -1 reverses the only arc,
    // ARC3, which is what the store's first object holds.
    std::string pal = "PAL  3\n" + Ints({1}).substr(0, 10) + box + "\n" + Reals({1, 1}, true) + Ints({1, 0, 0});
    pal += Ints({1}).substr(0, 10) + box + "\n" + Reals({1, 1}, true) + Ints({-1, 0, 0}) + END_OF_SECTION;
    std::string tx7 = "TX7  3\nANNO.TEXT\n" + Ints({1, 1, 1, 0, 0, 0, 4});
    // Fourteen lines of three double reals stand where the single-precision record has eight lines
    // of five.
    for (int k = 0; k < 14; ++k) tx7 += Reals({0, 0, 0}, true);
    tx7 += Reals({-12.5, 33.25, 0}, true) + "Bay\n" + END_OF_SECTION;
    TEarthObjectStore& store = Import("EXP  0\n" + arcs + pal + tx7 + "EOS\n");
    ASSERT_EQ(store.Count(), 2);
    EXPECT_EQ(Chains(store, 0), std::vector<std::vector<TPointLL>>{Points(ARC3, true)});
    EXPECT_EQ(store.GetObject(1)->Title(), "Bay");
    EXPECT_EQ(Geo(store, 1).GetLocation(), PointLL(EU(-12.5), EU(33.25)));
}

TEST_F(E00ImportTest, CompressedFilesReadAsThePlainOnes)
{
    // "~ )" is nine blanks, "~}" a line end, "~1+!!!!" the number 1.0000000E+00 (the decimal point after one
    // digit, an exponent, digit pairs 10 00 00 00 00; "5" is the pair 20), and the physical line breaks in between do not count.
    const std::string packed = "EXP  1 /MAP.E00\nARC  2~}~ )1~ )1~ )1\n~ )2~ )0~ )0~ )1~} ~1+!!!! ~15!!!!~}~ (-1~ )0~ )0~ )0\n"
                               "~ )0~ )0~ )0~}EOS~}";
    TEarthObjectStore& store = Import(packed);
    ASSERT_EQ(store.Count(), 1);
    EXPECT_EQ(Chains(store, 0), std::vector<std::vector<TPointLL>>{Points({{1, 2}})});
}

TEST_F(E00ImportTest, CutOffAndGarbledFilesGiveErrorsNamingTheLine)
{
    struct Case {
        std::string Text;
        const char* Message;
    };
    const Case cases[] = {
        {"ARC  2\n" + Ints({1, 1, 1, 2, 0, 0, 1000000000}), "line 2: an arc's coordinates more than the rest of the file holds"},
        {"ARC  2\n         1\n", "line 2: '' is not a valid integer value"},
        {"ARC  2\n" + Ints({1, 1, 1, 2, 0, 0, 2}) + " 1.0000000E+00 abc\n\n\n\n", "line 3: 'abc' is not a valid floating point value"},
        {"ARC  2\n" + Ints({1, 1, 1, 2, 0, 0, 3}) + Reals({1, 2, 3, 4}), "the file ends before the arc's last coordinates"},
        {"PAL  2\n" + Ints({-5}), "line 2: negative arc count -5"},
        {"TX7  2\nX\n" + Ints({1, 1, 5, 0, 0, 0, 0}), "line 3: a text record more than the rest of the file holds"},
        {"EXP  7 /MAP.E00\n", "unknown E00 packing"},
        {"EXP  1 /MAP.E00\nARC  2~", "a code cut off in the compressed text"},
        {"EXP  1 /MAP.E00\nARC  2~{", "an unknown code in the compressed text"},
        {"PRJ  2\nProjection    LAMBERT\nUnits         METERS\nParameters\n 10 0 0\n -10 0 0\n 0 0 0\n 0 0 0\n 0\n 0\nEOP\n",
         "Lambert standard parallels that give no cone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        // Reports are cleared so that Reported sees this case's end report; the import must report
        // its end even when it throws.
        FView.ProgressReports.clear();
        const std::string error = ImportError(c.Text);
        EXPECT_NE(error.find(Path("map.e00")), std::string::npos) << error;
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
        EXPECT_TRUE(Reported(pmEnd, "E00 Import Finished"));
    }
    // What was read before the error stays in the layer.
    EXPECT_NE(ImportError("ARC  2\n" + Arc(1, ARC1) + Ints({2, 2, 1, 2, 0, 0, 1}) + "x\n"), "");
    // The failed import's layer is the last one added.
    TEarthObjectStore& partial = FView.LayerStore()->GetLayer(FView.LayerStore()->Count() - 1)->ObjectStore();
    ASSERT_EQ(partial.Count(), 1);
    EXPECT_EQ(Chains(partial, 0), std::vector<std::vector<TPointLL>>{Points(ARC1)});
    // A file without any section gives an empty layer.
    EXPECT_EQ(Import("nothing to see\n").Count(), 0);
}

}  // namespace
