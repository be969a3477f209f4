// The published-property tables of every class the explorers show, checked on live instances of a view.
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppProperties.h"
#include "app/Earth5.h"
#include "app/EatrhOnlyGeneralProperties.h"
#include "app/ProgramSettings.h"
#include "model/BitmapObject.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthPen.h"
#include "model/GeoDataObject.h"
#include "presenters/ImagePresenter.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "presenters/PolygonThematicPresenter.h"
#include "presenters/ShapeFigures.h"
#include "projection/EarthProjection.h"
#include "projection/MercatorPrj.h"
#include "raster/OrvantaMapObject.h"
#include "readers/EarthMIFReader.h"
#include "readers/EarthSHPReader.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/EarthTransparent.h"

namespace {

// TUVO_TEST_DATA is supplied by the build, and every data path below hangs off it.
const std::string DATA = TUVO_TEST_DATA;
// This one bitmap serves as the new value for several file-name properties listed in
// SPECIAL_VALUES.
const std::string BITMAP = DATA + "/raster/bmp/five-by-three.bmp";

// A view with one instance of every class that publishes properties, and donors of the nested objects'
// classes whose attributes differ from those of the instances.
struct TWorld {
    TWorld()
    {
        // Registration must come first so that the class tables exist before any property is
        // looked up through ClassInfo.
        RegisterAppProperties();
        view.resize(400, 300);
        TEarthLayerStore& layers = *view.LayerStore();
        layer = layers.NewLayer();
        // The data object, bitmap and map are all built in the first layer's object store, so they
        // share that layer.
        object = new TGeoDataObject(&layer->ObjectStore());
        // chain is a points group created inside the object's PointsGroups, which makes both of
        // them subjects.
        chain = object->PointsGroups().NewGroup();
        bitmap = new TBitmapObject(&layer->ObjectStore());
        map = new TOrvantaMapObject(&layer->ObjectStore());
        shp = new TEarthSHPReader(&view);
        shp->SetFileName(DATA + "/shp/places.shp");
        // Each reader becomes the object store of a new layer, so the view ends up with further
        // layers besides the first.
        layers.NewLayer()->SetObjectStore(shp);
        mif = new TEarthMIFReader(&view);
        mif->SetFileName(DATA + "/mif/kinds.mif");
        layers.NewLayer()->SetObjectStore(mif);
        // The presenter starts with a picture, so that a Picture-typed property has a current
        // value to differ from.
        image.SetImage(QImage(2, 2, QImage::Format_ARGB32_Premultiplied));
        // With two breaks, Break(0) exists and can be listed as a subject.
        thematic.SetBreakCount(2);

        // Every donor gets attributes that differ from the defaults, so copying from it is
        // guaranteed to change the object that receives the copy.
        donorGrid.SetPen(QPen(Qt::blue, 2, Qt::DashLine));
        donorOptions.SetBrush(QBrush(Qt::green, Qt::CrossPattern));
        QFont face("Sample Face", 20);
        face.setBold(true);
        donorShower.SetFont(face);
        donorShower.SetFontColor(Qt::green);
        donorPen.SetPen(clRed, psDash, TEarthUnitTypes::Meter, 3);
        donorBrush.SetBrush(clLime, bsPattern7);
        donorBrush.SetBrushBkColor(clNavy);
        donorFont.SetFont("Sample Face", clBlue, fsItalic, 450, TEarthUnitTypes::Kilometer, 7);
    }

    // ForEverySubject picks subjects by position in freshly built worlds, so this list must come
    // out in the same order every time.
    std::vector<TEarthRoot*> Subjects()
    {
        return {&view, &view.Projection(), &view.Grid(), &view.ScaleShower(), &view.TransparentOptions(),
                &view.SelectedOjectOptions(), &view.Grid().PlatformPen(), &view.TransparentOptions().PlatformBrush(),
                &view.ScaleShower().PlatformFont(), chain, &object->PointsGroups(), &summary, object, bitmap, map,
                &layer->ObjectStore(), shp, mif, layer, &pen, &brush, &font, &point, &polygon, &dot, &rect, &image,
                &thematic.Break(0), &thematic, &general, &settings};
    }
    std::vector<TEarthRoot*> Donors()
    {
        // Donors are matched to kept objects by exact ClassInfo, so each nested class a subject
        // exposes needs exactly one donor here.
        return {&donorPen, &donorBrush, &donorFont, &donorGrid.PlatformPen(), &donorOptions.PlatformBrush(),
                &donorShower.PlatformFont()};
    }

    TEarth5 view;
    TEarthLayer* layer;
    TGeoDataObject* object;
    TPointStore* chain;
    TBitmapObject* bitmap;
    TOrvantaMapObject* map;
    TEarthSHPReader* shp;
    TEarthMIFReader* mif;
    TEarthObjectData summary;
    TEarthPen pen;
    TEarthBrush brush;
    TEarthFont font;
    // Each presenter gets its own id on the shared view.
    TPointPresenter point{&view, 1};
    TPolygonPresenter polygon{&view, 2};
    TDotPresenter dot{&view, 3};
    TRectPresenter rect{&view, 4};
    TImagePresenter image{&view, 5};
    TPolygonThematicPresenter thematic{&view, 6};
    TEatrhOnlyGeneralProperties general{view};
    QTemporaryDir folder;
    // folder is declared before settings, so the directory already exists when settings is
    // constructed from its path.
    TProgramSettings settings{folder.path()};

    // The donors are built on the same view as the subjects but are never listed among them.
    TEarthGrid donorGrid{&view};
    TSelectedOjectOptions donorOptions{&view};
    TEarthScaleShower donorShower{&view};
    TEarthPen donorPen;
    TEarthBrush donorBrush;
    TEarthFont donorFont;
};

QImage PictureOf(const TPropertyValue& Value)
{
    // Pictures travel as a std::any holding a QImage; converting both sides to one format makes
    // the comparison depend on pixels only.
    return std::any_cast<QImage>(std::get<std::any>(Value)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Pictures by their pixels, floats within what a round trip through Earth units keeps, objects by identity.
bool SameValue(const TPublishedProperty& Property, const TPropertyValue& A, const TPropertyValue& B)
{
    switch (Property.Type) {
    case TPropertyType::Picture:
    case TPropertyType::Bitmap:
    case TPropertyType::Icon:
        return PictureOf(A) == PictureOf(B);
    case TPropertyType::Float: {
        const long double a = std::get<long double>(A), b = std::get<long double>(B);
        // The tolerance is relative to the larger magnitude with a floor of 1e-6, so 1000 and
        // 1000.0005 count as equal because 0.0005 is at most 0.001.
        return std::fabs(a - b) <= 1e-6L * std::max({std::fabs(a), std::fabs(b), 1e-6L});
    }
    case TPropertyType::Object:
        return std::get<TEarthRoot*>(A) == std::get<TEarthRoot*>(B);
    case TPropertyType::Integer:
    case TPropertyType::Enumeration:
    case TPropertyType::Set:
    case TPropertyType::Color:
        return std::get<int64_t>(A) == std::get<int64_t>(B);
    case TPropertyType::Boolean:
        return std::get<bool>(A) == std::get<bool>(B);
    default:
        // Every remaining type, the file-name and string kinds among them, is held as a
        // std::string.
        return std::get<std::string>(A) == std::get<std::string>(B);
    }
}

// Every property of two instances of one class, "Name=value" where they differ.
std::string Differences(const TEarthRoot& A, const TEarthRoot& B)
{
    std::string text;
    // Only property names are collected, each followed by a space; an empty result means every
    // property matched.
    for (const TPublishedProperty* p : PublishedPropertiesOf(*A.ClassInfo()))
        if (!SameValue(*p, p->Get(A), p->Get(B))) text += std::string(p->Name) + " ";
    return text;
}

long double Number(const TPropertyValue& Value)
{
    // Integers are widened so that EXPECT_NEAR can treat integer and float properties alike.
    if (const auto* i = std::get_if<int64_t>(&Value)) return static_cast<long double>(*i);
    return std::get<long double>(Value);
}

std::string Text(const TPropertyValue& Value)
{
    // Used only in failure messages; strings are quoted so that empty or space-padded values stay
    // visible.
    if (const auto* s = std::get_if<std::string>(&Value)) return '"' + *s + '"';
    if (const auto* i = std::get_if<int64_t>(&Value)) return std::to_string(*i);
    if (const auto* f = std::get_if<long double>(&Value)) return std::to_string(double(*f));
    if (const auto* b = std::get_if<bool>(&Value)) return *b ? "true" : "false";
    return "(object or picture)";
}

// Values that only the property's own meaning makes valid: files that exist, a projection model, one
// character; what some of them read back as; and how near computed values come.
struct TSpecialValue {
    const char* Class;
    const char* Property;
    std::function<TPropertyValue(TWorld&)> Value;  // null: the usual new value
    std::string Expected = {};                     // empty: the value written
    // A positive tolerance switches the check from SameValue to a numeric EXPECT_NEAR against
    // Expected or the written value.
    long double Tolerance = 0;
};

// Rows are matched on exact class and property names, and the first match wins; TransparentColor
// is taken from palette index 0 so that the colour is one the texture has.
const TSpecialValue SPECIAL_VALUES[] = {
    {"TEarthProjection", "ProjectionClass", [](TWorld&) { return std::string("TMercatorPrj"); }},
    {"TEarthProjection", "ScaleFactor", [](TWorld& w) { return w.view.Projection().ScaleFactor() * 2; }},
    // The altitude goes through the scale and back, rounded.
    {"TEarthProjection", "Altitude", nullptr, {}, 1},
    // One correction step: on a globe rolled by ZRotation the centre lands near the value, not on it.
    {"TEarthProjection", "CenterLatitude", nullptr, {}, 0.05L},
    {"TEarthProjection", "CenterLongitude", nullptr, {}, 0.05L},
    {"TEarth5", "SurfaceTextureName", [](TWorld&) { return BITMAP; }},
    {"TEarth5", "DataDirectory", [](TWorld&) { return DATA + "/shp/"; }},
    {"TEarth5", "EnvironmentFile", [](TWorld&) { return DATA + "/env/golden.env"; }},
    {"TEatrhOnlyGeneralProperties", "SurfaceTextureName", [](TWorld&) { return BITMAP; }},
    {"TBitmapObject", "BMPFilename", [](TWorld&) { return BITMAP; }},
    {"TBitmapObject", "TransparentColor", [](TWorld& w) { return int64_t(w.bitmap->TextureData().IndexToColor(0)); }},
    {"TOrvantaMapObject", "MapFilename", [](TWorld&) { return DATA + "/raster/map/own.map"; }},
    {"TOrvantaMapObject", "TransparentColor", [](TWorld& w) { return int64_t(w.map->TextureData().IndexToColor(0)); }},
    {"TEarthSHPReader", "FileName", [](TWorld&) { return DATA + "/shp/coast.shp"; }},
    {"TEarthMIFReader", "FileName", [](TWorld&) { return std::string(TUVO_SOURCE_DIR) + "/data/countries_110m.mif"; }},
    {"TEarthMIFReader", "MIDDelimiter", [](TWorld&) { return std::string(";"); }},
    {"TPointPresenter", "ImageName", [](TWorld&) { return BITMAP; }},
    {"TImagePresenter", "ImageName", [](TWorld&) { return BITMAP; }, "five-by-three.bmp"},
};

// Matching uses the instance's own class name, not its bases, so a property shared by two classes
// needs a row for each, as SurfaceTextureName has.
const TSpecialValue* SpecialValue(const TEarthRoot& Subject, const TPublishedProperty& Property)
{
    for (const TSpecialValue& s : SPECIAL_VALUES)
        if (Subject.ClassInfo()->Name == std::string(s.Class) && Property.Name == std::string(s.Property)) return &s;
    return nullptr;
}

// A value that differs from the current one and that the setter keeps as it is.
TPropertyValue NewValue(const TPublishedProperty& Property, const TPropertyValue& Current)
{
    switch (Property.Type) {
    case TPropertyType::Integer:
        // Adding one to an integer always gives a different value.
        return std::get<int64_t>(Current) + 1;
    case TPropertyType::Float:
        // x/2 + 1.25 differs from x except when x is 2.5; 0 becomes 1.25 and 10 becomes 6.25, and
        // the 2.5 case is caught by the check before writing.
        return std::get<long double>(Current) / 2 + 1.25L;
    case TPropertyType::Boolean:
        return !std::get<bool>(Current);
    case TPropertyType::Enumeration:
        // The value wraps within the member count, so with three members 2 becomes 0; with at
        // least two members the result always differs.
        return (std::get<int64_t>(Current) + 1) % int64_t(Property.Names.size());
    case TPropertyType::Set:
        // Toggling bit 0 adds or removes the first member of the set.
        return std::get<int64_t>(Current) ^ 1;
    case TPropertyType::Color:
        // The XOR changes all three bytes of the colour and the mask keeps 24 bits, so 0 becomes
        // 0x102030.
        return (std::get<int64_t>(Current) ^ 0x102030) & 0xFFFFFF;
    case TPropertyType::Picture:
    case TPropertyType::Bitmap:
    case TPropertyType::Icon: {
        // A freshly filled solid picture is returned, wrapped in std::any the same way Get returns
        // pictures.
        QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::darkCyan);
        return std::any(picture);
    }
    default:
        // Any string-typed property without a special row is written with this fixed text.
        return std::string("Sample");
    }
}

class PublishedTablesTest : public ::testing::Test {
protected:
    // A fresh view for every subject: writing an environment file clears the view's layers.
    template <class F>
    static void ForEverySubject(F Check)
    {
        // A throwaway world gives the count; each iteration then builds a new world and takes the
        // subject at the same index, which relies on Subjects keeping its order.
        const size_t count = TWorld().Subjects().size();
        for (size_t i = 0; i < count; ++i) {
            TWorld world;
            TEarthRoot& subject = *world.Subjects()[i];
            // The class name is traced because several subjects share property names.
            SCOPED_TRACE(subject.ClassInfo()->Name);
            Check(world, subject);
        }
    }
};

TEST_F(PublishedTablesTest, EveryWritablePropertyReadsBackWhatWasWritten)
{
    ForEverySubject([](TWorld& World, TEarthRoot& Subject) {
        for (const TPublishedProperty* p : PublishedPropertiesOf(*Subject.ClassInfo())) {
            // Read-only properties are skipped here; their exact list is pinned by a separate
            // test.
            if (!p->Set) continue;
            SCOPED_TRACE(p->Name);
            const TPropertyValue before = p->Get(Subject);
            if (p->Type == TPropertyType::Object) {
                // Writing copies another object's attributes into the one the instance keeps.
                TEarthRoot* kept = std::get<TEarthRoot*>(before);
                const auto donors = World.Donors();
                const auto donor = std::find_if(donors.begin(), donors.end(),
                                                [&](TEarthRoot* d) { return d->ClassInfo() == kept->ClassInfo(); });
                ASSERT_NE(donor, donors.end());
                // Before the write, the donor must differ, or the copy would prove nothing.
                ASSERT_NE(Differences(**donor, *kept), "");
                p->Set(Subject, *donor);
                // After the write, the instance still holds the same pointer and all of its
                // attributes now match the donor's.
                EXPECT_EQ(std::get<TEarthRoot*>(p->Get(Subject)), kept);
                EXPECT_EQ(Differences(**donor, *kept), "");
                continue;
            }
            const TSpecialValue* special = SpecialValue(Subject, *p);
            // A special row without a Value function still falls back to NewValue, as the Altitude
            // and centre rows do.
            const TPropertyValue value = special && special->Value ? special->Value(World) : NewValue(*p, before);
            const TPropertyValue expected =
                special && !special->Expected.empty() ? TPropertyValue(special->Expected) : value;
            // Guarantees the write is observable; a failure prints the current value.
            ASSERT_FALSE(SameValue(*p, before, expected)) << Text(before);
            p->Set(Subject, value);
            const TPropertyValue after = p->Get(Subject);
            if (special && special->Tolerance > 0)
                EXPECT_NEAR(double(Number(after)), double(Number(expected)), double(special->Tolerance));
            else
                EXPECT_TRUE(SameValue(*p, after, expected)) << Text(after) << " for " << Text(expected);
        }
    });
}

// Reads every property, writable or not, on each fresh subject.
TEST_F(PublishedTablesTest, EnumerationsNameTheirMembersAndObjectsAreOfTheirDeclaredClass)
{
    ForEverySubject([](TWorld&, TEarthRoot& Subject) {
        for (const TPublishedProperty* p : PublishedPropertiesOf(*Subject.ClassInfo())) {
            SCOPED_TRACE(p->Name);
            const TPropertyValue value = p->Get(Subject);
            switch (p->Type) {
            case TPropertyType::Enumeration:
                ASSERT_GE(p->Names.size(), 2u);
                // An enumeration value is an index, so it must be below the member count.
                EXPECT_LT(std::get<int64_t>(value), int64_t(p->Names.size()));
                break;
            case TPropertyType::Set:
                ASSERT_GE(p->Names.size(), 2u);
                // A set value is a bit mask over the members, so five members allow values below
                // 32.
                EXPECT_LT(std::get<int64_t>(value), int64_t(1) << p->Names.size());
                break;
            case TPropertyType::Object:
                ASSERT_NE(p->ObjectClass, nullptr);
                ASSERT_NE(std::get<TEarthRoot*>(value), nullptr);
                // The value's runtime class must be the declared class or a subclass of it.
                EXPECT_TRUE(std::get<TEarthRoot*>(value)->InheritsFrom(p->ObjectClass))
                    << std::get<TEarthRoot*>(value)->ClassInfo()->Name << " is no " << p->ObjectClass->Name;
                break;
            default:
                // Only enumerations and sets carry member names, and only object properties carry
                // a class.
                EXPECT_TRUE(p->Names.empty());
                EXPECT_EQ(p->ObjectClass, nullptr);
            }
        }
    });
}

TEST_F(PublishedTablesTest, OnlyThePropertiesTheClassesKeepForThemselvesAreReadOnly)
{
    std::set<std::string> readOnly;
    TWorld world;
    // One world is enough because nothing is written; the std::set merges classes that appear as
    // several subjects.
    for (TEarthRoot* subject : world.Subjects())
        for (const TPublishedProperty* p : PublishedPropertiesOf(*subject->ClassInfo()))
            if (!p->Set) readOnly.insert(std::string(subject->ClassInfo()->Name) + "." + p->Name);
    const std::set<std::string> expected{
        "TEarth5.Projection", "TEarth5.Grid", "TEarth5.ScaleShower", "TEarth5.TransparentOptions",
        "TEarth5.SelectedOjectOptions", "TBitmapObject.TextureData", "TOrvantaMapObject.TextureData",
        "TEarthMIFReader.MIFCoordSys", "TEarthMIFReader.MIDColumnNames", "TPointPresenter.TitleFont",
        "TPolygonPresenter.TitleFont", "TDotPresenter.TitleFont", "TRectPresenter.TitleFont",
        "TImagePresenter.TitleFont", "TPolygonThematicPresenter.TitleFont"};
    EXPECT_EQ(readOnly, expected);
}

TEST_F(PublishedTablesTest, ClassesListTheirPropertiesByTheirOwnNamesInTheirOwnOrder)
{
    // No world is built here, so the tables are registered directly.
    RegisterAppProperties();
    const struct {
        const char* Class;
        const char* Names;
    } cases[] = {
        {"TEarthProjection",
         "XRotation YRotation ZRotation XOrigin YOrigin CentralMeridian CentralParallel FirstParallel SecondParallel "
         "MaxLatitude MinLatitude MaxLongitude MinLongitude MaxZoom MinZoom ScaleFactor Altitude CenterLatitude "
         "CenterLongitude ProjectionClass Spheroid UseMinMaxLimits XAxisChanges YAxisChanges"},
        {"TEarth5",
         "Projection Grid ScaleShower TransparentOptions SelectedOjectOptions Color BackgroundImage SurfaceColor "
         "SurfaceTextureName EarthOptions CacheCapacity PeriodicUpdateTime MinTextHeight MaxTextHeight DataDirectory "
         "EnvironmentFile SaveMetaDataLocation MouseZoomButton MouseSelectButton MouseRotateButton ScrollBars"},
        {"TEarthGrid", "Pen DrawMode LatitudeStep LongitudeStep Visible"},
        {"TEarthScaleShower", "Visible Font Pen Units PositionX PositionY"},
        {"TSelectedOjectOptions", "Pen Brush"},
        {"TGroupsStore", "Count StoreHeight"},
        {"TBitmapObject",
         "PresenterID Value Closed Hidden ID GUID Selected Title ZoomMax ZoomMin BMPFilename EarthUnitsPerPixel "
         "EarthUnitsPerXPixel EarthUnitsPerYPixel TextureData TransparentColor"},
        {"TADRGMapObject",
         "PresenterID Value Closed Hidden ID GUID Selected Title ZoomMax ZoomMin MapFilename EarthUnitsPerPixel "
         "EarthUnitsPerXPixel EarthUnitsPerYPixel TextureData TransparentColor"},
        {"TEarthSHPReader",
         "Active Count Name NoCache FileName LongXDivisor LatYDivisor LongXShift LatYShift TitleColumn"},
        {"TEarthMIFReader", "Active Count Name NoCache FileName MIFCoordSys MIDDelimiter MIDColumnNames TitleColumn"},
        {"TEarthLayer",
         "Animated Enabled ShowTitles NoInterrupt Visible ZoomMin ZoomMax LayerColorAdjustPercent "
         "LayerColorAdjustTarget Name ZoomUnits Index"},
        {"TEarthPen", "PenColor PenStyle PenWidth PenUnit"},
        {"TEarthBrush", "BrushBkColor BrushColor BrushStyle"},
        {"TEarthFont", "FontAngle FontColor FontName FontSize FontStyle FontUnit"},
        {"TPointPresenter",
         "Hidden Name PresenterID TitleAlignment TitleFont TitleOffset PointType PointUnit PointSize SymbolIndex "
         "Image ImageName MaxPointSize PointPen PointBrush PointFont"},
        {"TPolylinePresenter", "Hidden Name PresenterID TitleAlignment TitleFont TitleOffset PolyPen PolyBrush"},
        {"TSquarePresenter",
         "Hidden Name PresenterID TitleAlignment TitleFont TitleOffset ShapePen ShapeBrush ShapeUnit ShapeSizeX "
         "MaxShapeSizeX ShapeSizeY MaxShapeSizeY"},
        {"TImagePresenter",
         "Hidden Name PresenterID TitleAlignment TitleFont TitleOffset ShapeUnit MaxSizeX MaxSizeY Image ImageName "
         "Transparent TransparentColor"},
        {"TThematicBreak", "BreakBrush BreakValue"},
        {"TPolygonThematicPresenter",
         "Hidden Name PresenterID TitleAlignment TitleFont TitleOffset BreakCount NoDataValue NoDataBrush PolygonPen"},
        {"TEatrhOnlyGeneralProperties", "Options SurfaceColor SurfaceTextureName BackroundColor BackgroundImage"},
        {"TProgramSettings",
         "DirForLayers DirForPresenterImages DirForEarhImages DirEarthViews DirForGeneralImages Unitsformat"},
    };
    // Lookups go through the registry by name, which also covers classes with no instance in
    // TWorld, such as TADRGMapObject and TSquarePresenter.
    for (const auto& c : cases) {
        const TEarthClassInfo* info = GetEarthClass(c.Class);
        ASSERT_NE(info, nullptr) << c.Class;
        std::string names;
        // Names are joined with single spaces so that both the set and the order are checked
        // against one string.
        for (const TPublishedProperty* p : PublishedPropertiesOf(*info)) names += (names.empty() ? "" : " ") + std::string(p->Name);
        EXPECT_EQ(names, c.Names) << c.Class;
    }
}

TEST_F(PublishedTablesTest, TypesAndMemberNamesAreThoseTheInspectorEditsBy)
{
    RegisterAppProperties();
    const struct {
        const char* Class;
        const char* Property;
        TPropertyType Type;
        const char* FirstMember;
        const char* LastMember;
    } cases[] = {
        {"TEarth5", "EarthOptions", TPropertyType::Set, "goCache3DPoints", "goFixedCenterXYOnResize"},
        {"TEarth5", "BackgroundImage", TPropertyType::Bitmap, nullptr, nullptr},
        {"TEarth5", "EnvironmentFile", TPropertyType::FileName, nullptr, nullptr},
        {"TEarth5", "ScrollBars", TPropertyType::Enumeration, "ssNone", "ssBoth"},
        {"TEarth5", "SaveMetaDataLocation", TPropertyType::Enumeration, "smdInDataDirectory", "smdDiscard"},
        {"TEarthProjection", "Spheroid", TPropertyType::Enumeration, "Airy1830", "WGS84"},
        {"TEarthProjection", "YAxisChanges", TPropertyType::Enumeration, "yaXOrigin", "yaNoAction"},
        {"TEarthPen", "PenStyle", TPropertyType::Enumeration, "psSolid", "psInsideFrame"},
        {"TEarthPen", "PenUnit", TPropertyType::Enumeration, "Degree", "Pixel"},
        {"TEarthBrush", "BrushStyle", TPropertyType::Enumeration, "bsSolid", "bsPattern50"},
        {"TEarthFont", "FontStyle", TPropertyType::Set, "fsBold", "fsStrikeOut"},
        {"TEarthPresenter", "TitleAlignment", TPropertyType::Enumeration, "taNone", "taBottomRight"},
        {"TPointPresenter", "PointType", TPropertyType::Enumeration, "ppNone", "ppTriangleRight"},
        {"TPointPresenter", "Image", TPropertyType::Picture, nullptr, nullptr},
        {"TPointPresenter", "ImageName", TPropertyType::String, nullptr, nullptr},
        {"TImagePresenter", "ImageName", TPropertyType::FileName, nullptr, nullptr},
        {"TEarthGrid", "DrawMode", TPropertyType::Enumeration, "gdNone", "gdInFront"},
        {"TCustomMapObject", "MapFilename", TPropertyType::MapFileName, nullptr, nullptr},
        {"TEarthMIFReader", "MIDColumnNames", TPropertyType::Strings, nullptr, nullptr},
        {"TProgramSettings", "Unitsformat", TPropertyType::Enumeration, "UF_DDMMSS", "UF_DDMM"},
        {"TEatrhOnlyGeneralProperties", "BackroundColor", TPropertyType::Color, nullptr, nullptr},
        {"TPlatformBrush", "Style", TPropertyType::Enumeration, "bsSolid", "bsDiagCross"},
    };
    // Base classes such as TEarthPresenter and TCustomMapObject are looked up as well, so the
    // property must be found on the class that declares it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Class) + "." + c.Property);
        const TEarthClassInfo* info = GetEarthClass(c.Class);
        ASSERT_NE(info, nullptr);
        const TPublishedProperty* p = FindPublishedProperty(*info, c.Property);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Type, c.Type);
        // Cases without members check the type alone.
        if (!c.FirstMember) continue;
        ASSERT_FALSE(p->Names.empty());
        // Member names are C strings, so they are compared by content with EXPECT_STREQ.
        EXPECT_STREQ(p->Names.front(), c.FirstMember);
        EXPECT_STREQ(p->Names.back(), c.LastMember);
    }
}

TEST_F(PublishedTablesTest, WritingGoesThroughTheClassesOwnSetters)
{
    TWorld w;
    // An ASSERT inside the lambda returns only from the lambda, so the test goes on after a
    // missing name.
    auto set = [](TEarthRoot& Subject, const char* Name, TPropertyValue Value) {
        const TPublishedProperty* p = FindPublishedProperty(*Subject.ClassInfo(), Name);
        ASSERT_NE(p, nullptr) << Name;
        p->Set(Subject, Value);
    };
    // Hiding a layer asks the view to draw again.
    w.view.Paint();
    // Painting clears the redraw flag, so the check after the write shows that the setter itself
    // raised it.
    ASSERT_FALSE(w.view.RenderNeeded());
    set(*w.layer, "Visible", false);
    EXPECT_TRUE(w.view.RenderNeeded());
    // Its index moves it in the layer store.
    set(*w.layer, "Index", int64_t(2));
    // Setting Index reorders the store rather than only storing a number.
    EXPECT_EQ(w.view.LayerStore()->IndexOf(w.layer), 2);
    // The projection installs a model of the class named.
    set(w.view.Projection(), "ProjectionClass", std::string("TMercatorPrj"));
    // The named class is resolved to a model instance whose ClassInfo is exactly TMercatorPrj's.
    EXPECT_EQ(w.view.Projection().Model().ClassInfo(), &TMercatorPrj::ClassInfoData);
    // The grid's pen is the one it draws with, and the view is to be drawn again.
    w.view.Paint();
    ASSERT_FALSE(w.view.RenderNeeded());
    set(w.view.Grid().PlatformPen(), "Width", int64_t(4));
    // The width written to the platform pen shows up in the QPen the grid hands out.
    EXPECT_EQ(w.view.Grid().Pen().width(), 4);
    EXPECT_TRUE(w.view.RenderNeeded());
    // A thematic presenter grows its list of breaks.
    set(w.thematic, "BreakCount", int64_t(5));
    // Breaks added by raising the count start with a value of 0.
    EXPECT_EQ(w.thematic.Break(4).BreakValue(), 0.0);
    // The general properties are the view's own.
    set(w.general, "BackroundColor", int64_t(clTeal));
    // Writing BackroundColor on the general properties changes the view's Color.
    EXPECT_EQ(w.view.Color(), clTeal);
}

TEST_F(PublishedTablesTest, RegisteringTheProgramsTablesAgainChangesNothing)
{
    // Registration is repeated on purpose; the second call must leave the TEarth5 table as it was.
    RegisterAppProperties();
    const auto first = PublishedPropertiesOf(TEarth5::ClassInfoData);
    RegisterAppProperties();
    EXPECT_EQ(PublishedPropertiesOf(TEarth5::ClassInfoData), first);
    // 21 is the length of the TEarth5 list in the ordering test.
    EXPECT_EQ(first.size(), 21u);
    // Registration also makes TProgramSettings findable by name, returning its own ClassInfoData.
    EXPECT_EQ(GetEarthClass("TProgramSettings"), &TProgramSettings::ClassInfoData);
}

}  // namespace
