// The environment elements of the persistent classes: their text forms, what loading keeps, and what
// a file may not make the program do (create a class of the wrong kind, pass an ordinal out of range).
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/EarthException.h"
#include "foundation/MessageService.h"
#include "model/EarthBrush.h"
#include "model/EarthFileReader.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "persistence/EnvironmentValues.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/ImagePresenter.h"
#include "presenters/PolyPresenter.h"
#include "presenters/PolygonThematicPresenter.h"
#include "presenters/ShapeFigures.h"
#include "support/ModelTestView.h"

// A data file reader that opens only when its file was found.
class TTestFileReader : public TEarthFileReader {
    EARTH_CLASS(TTestFileReader)
public:
    using TEarthFileReader::TEarthFileReader;

protected:
    // An empty FileName fails at once, without calling the base Open; any other name is left to
    // the base Open.
    bool Open() override { return !FileName().empty() && TEarthFileReader::Open(); }
};
// The registration names TEarthFileReader as parent and CreateStoreForLayer as factory. Once the
// fixture registers ClassInfoData, an Objects element with Class="TTestFileReader" can create it.
EARTH_CLASS_DEFINE(TTestFileReader, TEarthFileReader, CreateStoreForLayer<TTestFileReader>)

namespace {

// The text an element gives under a name, as a document writes it.
std::string Text(std::unique_ptr<TGXML_Element> Element, const std::string& Name = "E")
{
    // The expected strings show that only the added element reaches the text, each line ending in
    // CR LF.
    TGXML_Document document;
    document.Root().AddElement(Name, std::move(Element));
    return document.AsText();
}

std::unique_ptr<TGXML_Document> Parse(const std::string& Text)
{
    // The document is returned by pointer so it outlives the element pointers that FindElement
    // hands out. In Parse(text)->Root() the temporary lives to the end of the full expression,
    // which covers the LoadFromElement call it feeds.
    auto document = std::make_unique<TGXML_Document>();
    document->ParseText(Text);
    return document;
}

TEST(EnvironmentColors, NamesOrEightHexDigitsAndBack)
{
    // Named colours, including system colours with FF in the top byte, are written by name.
    // Anything else is written as $ and eight hex digits. Every written form must read back to the
    // same value.
    const std::pair<TColor, const char*> written[] = {
        {clRed, "clRed"},           {clAqua, "clAqua"},          {0x123456, "$00123456"},
        {TColor(0x1FFFFFFF), "clNone"}, {TColor(0xFF00000F), "clBtnFace"}, {TColor(0xFF00001A), "clHotLight"},
        {TColor(0xFF000019), "$FF000019"}, {TColor(0x80000000), "$80000000"}, {0xC0DCC0, "clMoneyGreen"},
    };
    for (const auto& [color, text] : written) {
        EXPECT_EQ(ColorToText(color), text);
        EXPECT_EQ(TextToColor(text), color) << text;
    }
    // Reading is looser: names in any case, hex with fewer digits, and decimal. For example,
    // -16777201 is 0xFF00000F taken as a signed 32-bit value.
    const std::pair<const char*, TColor> read[] = {
        {"CLRED", clRed}, {"$000000FF", clRed}, {"$ff", clRed}, {"255", clRed}, {"-16777201", TColor(0xFF00000F)},
    };
    for (const auto& [text, color] : read) EXPECT_EQ(TextToColor(text), color) << text;
    // Refused with EConvertError: a name without the cl prefix, empty text, $ with no digits or
    // with a bad digit, nine hex digits, an inner space, and a name with an extra letter.
    for (const char* bad : {"red", "", "$", "$1G", "$123456789", "12 34", "clRedd"})
        EXPECT_THROW(TextToColor(bad), EConvertError) << bad;
}

class EnvironmentElements : public ::testing::Test {
protected:
    // Registering the test reader here lets every test in the fixture name it as a Class. view
    // supplies the layer store, projection and known files that the loaders use.
    EnvironmentElements() { RegisterEarthClasses({&TTestFileReader::ClassInfoData}); }
    TModelTestView view;
};

TEST_F(EnvironmentElements, AttributesInTheirOrderAndBack)
{
    TEarthPen pen;
    pen.SetPen(0x123456, psDashDot, TEarthUnitTypes::Kilometer, 3);
    TEarthBrush brush;
    brush.SetBrush(clRed, bsPattern17);
    brush.SetBrushBkColor(clYellow);
    TEarthFont font;
    font.SetFont("DejaVu Sans", clNavy, fsBold | fsUnderline, 450, TEarthUnitTypes::Pixel, 12);
    // Each element writes its attributes in a fixed order. Colours use the text form above, styles
    // are written as numbers, and units as short names such as KM and PI.
    EXPECT_EQ(Text(pen.SaveToElement(), "Pen"), "<Pen Color=\"$00123456\" Style=\"3\" Width=\"3\" Unit=\"KM\" />\r\n");
    EXPECT_EQ(Text(brush.SaveToElement(), "Brush"), "<Brush Color=\"clRed\" BkColor=\"clYellow\" Style=\"24\" />\r\n");
    EXPECT_EQ(Text(font.SaveToElement(), "Font"),
              "<Font Name=\"DejaVu Sans\" Color=\"clNavy\" Style=\"5\" Size=\"12\" Angle=\"450\" Unit=\"PI\" />\r\n");

    // Loading a freshly saved element into a default object must give an object that Equals the
    // original.
    TEarthPen pen2;
    pen2.LoadFromElement(pen.SaveToElement().get());
    TEarthBrush brush2;
    brush2.LoadFromElement(brush.SaveToElement().get());
    TEarthFont font2;
    font2.LoadFromElement(font.SaveToElement().get());
    EXPECT_TRUE(pen2.Equals(pen));
    EXPECT_TRUE(brush2.Equals(brush));
    EXPECT_TRUE(font2.Equals(font));
}

TEST_F(EnvironmentElements, MissingAttributesKeepTheirValuesAndTheBackColourFollowsTheColour)
{
    TEarthBrush brush;
    brush.SetBrush(clGreen, bsCross);
    brush.SetBrushBkColor(clWhite);
    auto document = Parse("<Brush Color=\"$000000FF\" />");
    // Only Color is given. The back colour takes the new colour too, replacing clWhite, while the
    // absent Style keeps bsCross.
    brush.LoadFromElement(FindElement(&document->Root(), "Brush"));
    EXPECT_EQ(brush.BrushColor(), clRed);
    EXPECT_EQ(brush.BrushBkColor(), clRed);
    EXPECT_EQ(brush.BrushStyle(), bsCross);

    TEarthPen pen;
    pen.SetPen(clBlue, psDot, TEarthUnitTypes::Meter, 4);
    TEarthPen before;
    before.Assign(&pen);
    // A null element, and an element with only an unknown attribute, both leave every value as it
    // was.
    pen.LoadFromElement(nullptr);
    pen.LoadFromElement(FindElement(&Parse("<Pen Other=\"1\" />")->Root(), "Pen"));
    EXPECT_TRUE(pen.Equals(before));
}

TEST_F(EnvironmentElements, OrdinalsOutOfRangeAreRefusedNamingTheElement)
{
    struct Case {
        const char* Text;
        const char* Message;
    };
    const Case cases[] = {
        {"<E Style=\"7\" />", "Invalid Style 7 in element Pen"},
        {"<E Style=\"-1\" />", "Invalid Style -1 in element Pen"},
        {"<E Color=\"clRed\" Style=\"58\" />", "Invalid Style 58 in element Brush"},
        {"<E Style=\"16\" />", "Invalid Style 16 in element Font"},
        {"<E Class=\"TPointPresenter\" Alignment=\"10\" />", "Invalid Alignment 10 in element Presenter"},
        {"<E Class=\"TPointPresenter\" Type=\"11\" />", "Invalid Type 11 in element Presenter"},
        {"<E Class=\"TPointPresenter\" SymbolIndex=\"40000\" />", "Invalid SymbolIndex 40000 in element Presenter"},
        {"<E Spheroid=\"17\" />", "Invalid Spheroid 17 in element Projection"},
        {"<E XAxisChanges=\"3\" />", "Invalid XAxisChanges 3 in element Projection"},
        {"<E YAxisChanges=\"255\" />", "Invalid YAxisChanges 255 in element Projection"},
    };
    TEarthPen pen;
    TEarthBrush brush;
    TEarthFont font;
    TPointPresenter presenter(&view, 1);
    // readers is matched to cases by index, so the two arrays must keep the same length and order.
    // Each message names the element by the class's own element name, not by the E that the text
    // uses.
    TEarthENVPersistent* readers[] = {&pen, &pen, &brush, &font, &presenter, &presenter, &presenter,
                                      &view.Projection(), &view.Projection(), &view.Projection()};
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto document = Parse(cases[i].Text);
        try {
            readers[i]->LoadFromElement(FindElement(&document->Root(), "E"));
            ADD_FAILURE() << cases[i].Text << " was read";
        } catch (const EEarthException& e) {
            EXPECT_STREQ(e.what(), cases[i].Message);
        }
    }
    // An abbreviation no unit has.
    auto document = Parse("<E Unit=\"XX\" />");
    // Units are read by abbreviation, and one that matches no unit throws as an out-of-range
    // ordinal does.
    EXPECT_THROW(pen.LoadFromElement(FindElement(&document->Root(), "E")), EEarthException);
}

TEST_F(EnvironmentElements, AClassIsMadeOnlyWhenItIsAConcreteOneOfTheFamilyExpected)
{
    struct Case {
        const char* Text;
        const char* Missing;
    };
    // Loading the global presenters throws EClassNotFound, naming the class from the text, when
    // that class is abstract, from another family, unknown, or absent. An absent class gives an
    // empty name.
    const Case cases[] = {
        {"<L><Presenter Class=\"TEarthPresenter\" /></L>", "TEarthPresenter"},   // abstract
        {"<L><Presenter Class=\"TEarthPen\" /></L>", "TEarthPen"},               // another family
        {"<L><Presenter Class=\"TEarthLayer\" /></L>", "TEarthLayer"},
        {"<L><Presenter Class=\"TNoSuchPresenter\" /></L>", "TNoSuchPresenter"},
        {"<L><Presenter /></L>", ""},
    };
    for (const Case& c : cases) {
        auto document = Parse(c.Text);
        try {
            view.LayerStore()->GlobalPresenters().LoadFromElement(FindElement(&document->Root(), "L"));
            ADD_FAILURE() << c.Text << " was read";
        } catch (const EClassNotFound& e) {
            EXPECT_EQ(e.what(), "Class " + std::string(c.Missing) + " not found");
        }
    }
    // The projection model must be a concrete projection model class: an abstract one, a store and
    // a presenter are all refused.
    const char* projections[] = {"TCustomProjectionModel", "TProjectionModel", "TEarthObjectStore", "TPointPresenter"};
    for (const char* name : projections) {
        auto document = Parse("<P><ProjectionModel Class=\"" + std::string(name) + "\" /></P>");
        EXPECT_THROW(view.Projection().LoadFromElement(FindElement(&document->Root(), "P")), EClassNotFound) << name;
    }
    // The same check covers a layer's Objects and the Layer element itself, although
    // TEarthObjectStore is accepted as Objects further on.
    const char* stores[] = {"TEarthRoot", "TEarthLayer", "TSphericalPrj", "TGeoDataObject"};
    for (const char* name : stores) {
        auto document = Parse("<S><Layer Class=\"TEarthLayer\"><Objects Class=\"" + std::string(name) + "\" /></Layer></S>");
        EXPECT_THROW(view.LayerStore()->LoadFromElement(FindElement(&document->Root(), "S")), EClassNotFound) << name;
    }
    auto document = Parse("<S><Layer Class=\"TEarthObjectStore\" /></S>");
    EXPECT_THROW(view.LayerStore()->LoadFromElement(FindElement(&document->Root(), "S")), EClassNotFound);
}

// Presenters of every class with nothing left at its default.
void FillPresenters(TModelTestView& View, TEarthPresenterStore& Store)
{
    auto point = std::make_unique<TPointPresenter>(&View, 7);
    // The quotes, ampersand and angle brackets must be escaped in the saved text and restored on
    // loading.
    point->SetName("Towns \"big\" & <small>");
    point->SetTitleAlignment(TTitleAlignment::taBottomRight);
    point->SetTitleOffset(-4);
    point->SetHidden(true);
    point->TitleFont().SetFont("DejaVu Serif", clMaroon, fsItalic, 900, TEarthUnitTypes::NauticalMile, 2);
    point->SetPointType(ppDiamond);
    point->SetPointUnit(TEarthUnitTypes::Meter);
    point->SetPointSize(250);
    point->SetMaxPointSize(40);
    point->SetSymbolIndex(-12);
    point->PointPen().SetPen(clPurple, psDash, TEarthUnitTypes::Pixel, 2);
    point->PointBrush().SetBrush(clLime, bsDiagCross);
    point->PointFont().SetFont("DejaVu Sans", clTeal, fsStrikeOut, 0, TEarthUnitTypes::Pixel, 9);
    // IDs run from 7 to 10 in the order added, which the load check relies on when it expects 7 +
    // i.
    Store.Add(std::move(point));
    auto poly = std::make_unique<TPolyPresenter>(&View, 8);
    poly->PolyPen().SetPen(0x010203, psDashDotDot, TEarthUnitTypes::Foot, 5);
    Store.Add(std::move(poly));
    auto polygon = std::make_unique<TPolygonPresenter>(&View, 9);
    polygon->PolyBrush().SetBrush(clSilver, bsPattern50);
    polygon->SetTitleAlignment(TTitleAlignment::taTop);
    Store.Add(std::move(polygon));
    auto polyline = std::make_unique<TPolylinePresenter>(&View, 10);
    polyline->PolyPen().SetPen(clOlive, psSolid, TEarthUnitTypes::Mile, 1);
    Store.Add(std::move(polyline));
}

TEST_F(EnvironmentElements, PresenterStoresComeBackPresenterForPresenter)
{
    TEarthPresenterStore store(&view);
    FillPresenters(view, store);
    const std::string text = Text(store.SaveToElement(), "Presenters");
    // The point presenter writes Class first, then its own attributes in order with Hidden as T,
    // then its title font as a child before its pen.
    EXPECT_NE(text.find("<Presenter Class=\"TPointPresenter\" Name=\"Towns &quot;big&quot; &amp; &lt;small&gt;\" "
                        "PresenterID=\"7\" Alignment=\"9\" Offset=\"-4\" Hidden=\"T\" Type=\"6\" Unit=\"M\" Size=\"250\" "
                        "MaxSize=\"40\" SymbolIndex=\"-12\" ImageName=\"\">\r\n"
                        "  <TitleFont Name=\"DejaVu Serif\" Color=\"clMaroon\" Style=\"2\" Size=\"2\" Angle=\"900\" Unit=\"NM\" />\r\n"
                        "  <Pen "),
              std::string::npos)
        << text;

    TEarthPresenterStore loaded(&view);
    loaded.LoadFromElement(FindElement(&Parse(text)->Root(), "Presenters"));
    ASSERT_EQ(loaded.Count(), 4);
    const char* classes[] = {"TPointPresenter", "TPolyPresenter", "TPolygonPresenter", "TPolylinePresenter"};
    for (int32_t i = 0; i < loaded.Count(); ++i) {
        // Each presenter comes back as its saved class and in its saved order, created from the
        // Class attribute.
        EXPECT_EQ(loaded.GetPresenter(i)->GetClassNameStr(), classes[i]);
        EXPECT_EQ(loaded.GetPresenter(i)->PresenterID(), 7 + i);
    }
    const auto& point = dynamic_cast<const TPointPresenter&>(*loaded.GetPresenter(0));
    EXPECT_EQ(point.Name(), "Towns \"big\" & <small>");
    EXPECT_TRUE(point.Hidden());
    EXPECT_EQ(point.SymbolIndex(), -12);
    EXPECT_EQ(point.PointFont().FontName(), "DejaVu Sans");
    // Saving the loaded store again must give identical text, so nothing was lost or reordered.
    EXPECT_EQ(Text(loaded.SaveToElement(), "Presenters"), text);
}

TEST_F(EnvironmentElements, ShapeImageAndThematicPresentersComeBack)
{
    TEarthPresenterStore store(&view);
    auto oval = std::make_unique<TOvalPresenter>(&view, 1);
    oval->SetShapeUnit(TEarthUnitTypes::Meter);
    oval->SetShapeSizeX(300);
    oval->SetMaxShapeSizeX(20);
    oval->SetShapeSizeY(100);
    oval->SetMaxShapeSizeY(9);
    oval->ShapeBrush().SetBrushColor(clYellow);
    store.Add(std::move(oval));
    auto dot = std::make_unique<TDotPresenter>(&view, 2);
    dot->ShapePen().SetPenColor(clRed);
    store.Add(std::move(dot));
    store.Add(std::make_unique<TImagePresenter>(&view, 3));
    auto thematic = std::make_unique<TPolygonThematicPresenter>(&view, 4);
    thematic->SetNoDataValue(-9999.5);
    thematic->NoDataBrush().SetBrushColor(clGray);
    thematic->SetBreakCount(2);
    thematic->Break(0).SetBreakValue(10.25);
    thematic->Break(0).BreakBrush().SetBrushColor(clRed);
    thematic->Break(1).SetBreakValue(1e6);
    thematic->PolygonPen().SetPenColor(clTeal);
    store.Add(std::move(thematic));
    // Shape sizes, the no-data value and break values are written as plain numbers, with 10.25 and
    // -9999.5 kept exactly.
    const std::string text = Text(store.SaveToElement(), "Presenters");
    EXPECT_NE(text.find("Unit=\"M\" SizeX=\"300\" MaxSizeX=\"20\" SizeY=\"100\" MaxSizeY=\"9\""), std::string::npos) << text;
    EXPECT_NE(text.find("NoDataValue=\"-9999.5\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Break BreakValue=\"10.25\">"), std::string::npos) << text;

    TEarthPresenterStore loaded(&view);
    loaded.LoadFromElement(FindElement(&Parse(text)->Root(), "Presenters"));
    ASSERT_EQ(loaded.Count(), 4);
    const auto& ovalRead = dynamic_cast<const TOvalPresenter&>(*loaded.GetPresenter(0));
    EXPECT_EQ(ovalRead.ShapeSizeY(), 100);
    EXPECT_EQ(ovalRead.ShapeBrush().BrushColor(), clYellow);
    EXPECT_EQ(dynamic_cast<const TDotPresenter&>(*loaded.GetPresenter(1)).ShapePen().PenColor(), clRed);
    EXPECT_NE(dynamic_cast<const TImagePresenter*>(loaded.GetPresenter(2)), nullptr);
    const auto& thematicRead = dynamic_cast<const TPolygonThematicPresenter&>(*loaded.GetPresenter(3));
    // The break count comes back from the Break children, each with its value and brush.
    ASSERT_EQ(thematicRead.BreakCount(), 2);
    EXPECT_EQ(thematicRead.Break(0).BreakValue(), 10.25);
    EXPECT_EQ(thematicRead.Break(0).BreakBrush().BrushColor(), clRed);
    EXPECT_EQ(thematicRead.NoDataValue(), -9999.5);
    EXPECT_EQ(thematicRead.PolygonPen().PenColor(), clTeal);
    EXPECT_EQ(Text(loaded.SaveToElement(), "Presenters"), text);
}

TEST_F(EnvironmentElements, APresenterWithoutHiddenKeepsItsValue)
{
    TPointPresenter presenter(&view, 3);
    presenter.SetHidden(true);
    presenter.SetName("Kept");
    // Absent attributes keep their values: Hidden, Name and PresenterID 3 stay, and only Size
    // changes, to 9.
    presenter.LoadFromElement(FindElement(&Parse("<P Class=\"TPointPresenter\" Size=\"9\" />")->Root(), "P"));
    EXPECT_TRUE(presenter.Hidden());
    EXPECT_EQ(presenter.Name(), "Kept");
    EXPECT_EQ(presenter.PresenterID(), 3);
    EXPECT_EQ(presenter.PointSize(), 9);
}

TEST_F(EnvironmentElements, OneObjectSavedToAFileOfItsOwnUnderItsClassName)
{
    QTemporaryDir folder;
    const std::string file = folder.path().toStdString() + "/presenters.xml";
    TEarthPresenterStore store(&view);
    FillPresenters(view, store);
    // The saved document's root holds one element named after the object's class, here
    // TEarthPresenterStore.
    store.SaveToFile(file);
    TGXML_Document document;
    ASSERT_TRUE(document.LoadFromFile(file));
    EXPECT_NE(FindElement(&document.Root(), "TEarthPresenterStore"), nullptr);

    TEarthPresenterStore loaded(&view);
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.Count(), 4);
    // Loading a file that does not exist must not throw.
    loaded.LoadFromFile(folder.path().toStdString() + "/missing.xml");
    EXPECT_EQ(loaded.Count(), 4) << "a missing file changes nothing";
}

TEST_F(EnvironmentElements, TheProjectionComesBackThroughItsSetters)
{
    TEarthProjection& p = view.Projection();
    p.SetProjectionClass("TMercatorPrj");
    p.SetSpheroid(TSpheroid::Clarke1866);
    p.SetScaleFactor(0.0000012345L);
    p.SetXRotation(12.5L);
    p.SetYRotation(-33.25L);
    p.SetZRotation(7);
    p.SetXOrigin(-120);
    p.SetYOrigin(345);
    p.SetXAxisChanges(xaNoAction);
    // The attributes come in a fixed order. Floating values are compared through FloatToXMLText,
    // so the test does not depend on how they print. Clarke1866 gives 3, xaNoAction gives 2, and
    // the untouched YAxisChanges gives 1.
    const std::string text = Text(p.SaveToElement(), "Projection");
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "<Projection ScaleFactor=\"" + FloatToXMLText(p.ScaleFactor()) + "\" CentralMeridian=\"" + FloatToXMLText(p.CentralMeridian()) +
                  "\" CentralParallel=\"" + FloatToXMLText(p.CentralParallel()) + "\" FirstParallel=\"" +
                  FloatToXMLText(p.FirstParallel()) + "\" SecondParallel=\"" + FloatToXMLText(p.SecondParallel()) +
                  "\" MaxLatitude=\"" + FloatToXMLText(p.MaxLatitude()) + "\" MaxLongitude=\"" +
                  FloatToXMLText(p.MaxLongitude()) + "\" MaxZoom=\"" + FloatToXMLText(p.MaxZoom()) +
                  "\" MinLatitude=\"" + FloatToXMLText(p.MinLatitude()) + "\" MinLongitude=\"" +
                  FloatToXMLText(p.MinLongitude()) + "\" MinZoom=\"" + FloatToXMLText(p.MinZoom()) +
                  "\" Spheroid=\"3\" XRotation=\"" + FloatToXMLText(p.XRotation()) + "\" YRotation=\"" +
                  FloatToXMLText(p.YRotation()) + "\" ZRotation=\"" + FloatToXMLText(p.ZRotation()) +
                  "\" XOrigin=\"-120\" YOrigin=\"345\" XAxisChanges=\"2\" YAxisChanges=\"1\">");
    // The projection class is kept in a ProjectionModel child element, not in an attribute.
    EXPECT_NE(text.find(" <ProjectionModel Class=\"TMercatorPrj\" />\r\n"), std::string::npos);

    TModelTestView other;
    // A second view loads the text into its own projection and must save it back identically.
    other.Projection().LoadFromElement(FindElement(&Parse(text)->Root(), "Projection"));
    EXPECT_EQ(other.Projection().ProjectionClass(), "TMercatorPrj");
    EXPECT_EQ(other.Projection().Spheroid(), TSpheroid::Clarke1866);
    EXPECT_EQ(other.Projection().XOrigin(), -120);
    EXPECT_EQ(other.Projection().YOrigin(), 345);
    EXPECT_EQ(Text(other.Projection().SaveToElement(), "Projection"), text);
}

TEST_F(EnvironmentElements, ALayerWhoseFileIsMissingStaysEmptyWithItsDescription)
{
    QTemporaryDir folder;
    const std::string present = folder.path().toStdString() + "/present.dat";
    std::ofstream(present) << "x";
    // present.dat now exists, and KnownFiles maps the name used in the text to its full path.
    // gone/missing.dat has no entry and does not exist.
    view.KnownFiles["present.dat"] = present;
    const std::string text =
        "<LayerStore>"
        "<GlobalPresenters />"
        "<Layer Class=\"TEarthLayer\" Name=\"First\"><Objects Class=\"TTestFileReader\" Filename=\"present.dat\" /></Layer>"
        "<Layer Class=\"TEarthLayer\" Name=\"Second\" ZoomMax=\"5\"><Objects Class=\"TTestFileReader\" Filename=\"gone/missing.dat\" /></Layer>"
        "<Layer Class=\"TEarthLayer\" Name=\"Third\"><Objects Class=\"TEarthObjectStore\" /></Layer>"
        "<Layer Class=\"TEarthLayer\" Name=\"Fourth\" />"
        "</LayerStore>";
    std::vector<std::string> messages;
    // Messages are collected into the local vector, and the old handler goes back right after
    // loading, before any assertion.
    const TMessageHandler old = SetMessageHandler([&](const std::string& Text) { messages.push_back(Text); });
    TEarthLayerStore& layers = *view.LayerStore();
    layers.LoadFromElement(FindElement(&Parse(text)->Root(), "LayerStore"));
    SetMessageHandler(old);

    ASSERT_EQ(layers.Count(), 4) << "the layers after the missing file load too";
    EXPECT_EQ(layers.GlobalPresenters().Count(), 0);
    // Layer 0 opened its file. Layer 1 keeps its name, its ZoomMax and an object store that stays
    // inactive, and it gives exactly one message. Layer 2's plain TEarthObjectStore is active with
    // no file. Layer 3 has no Objects and so no store.
    EXPECT_TRUE(layers.GetLayer(0)->ObjectStore().Active());
    const TEarthLayer& second = *layers.GetLayer(1);
    EXPECT_EQ(second.Name(), "Second");
    EXPECT_EQ(second.ZoomMax(), 5);
    ASSERT_TRUE(second.HasObjectStore());
    EXPECT_FALSE(layers.GetLayer(1)->ObjectStore().Active());
    EXPECT_EQ(messages, std::vector<std::string>{"Layer Second: cannot open gone/missing.dat; the layer stays empty"});
    EXPECT_TRUE(layers.GetLayer(2)->ObjectStore().Active());
    EXPECT_FALSE(layers.GetLayer(3)->HasObjectStore());

    const std::string saved = Text(layers.SaveToElement(), "LayerStore");
    // The missing file's name is saved exactly as it was read.
    EXPECT_NE(saved.find("<Objects Class=\"TTestFileReader\" Filename=\"gone/missing.dat\" />"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Objects Class=\"TTestFileReader\" Filename=\"" + present + "\" />"), std::string::npos)
        << "without a data directory the full name";
}

TEST(EnvironmentFileNames, RelativeToTheDataDirectoryWithSlashes)
{
    QTemporaryDir folder;
    const std::string root = folder.path().toStdString();
    // Both folders exist so that names under them can be found and made relative.
    std::filesystem::create_directories(root + "/Data/Sub");
    std::filesystem::create_directories(root + "/Other");
    struct Case {
        std::string Name, DataDirectory, Written;
    };
    // Traced: a file under the data directory loses that prefix, with or without a trailing slash,
    // and a file in a sibling folder gets ../. Dot segments are folded first. With no data
    // directory the full name stays. A name that is never found has its backslashes written as
    // slashes, and empty stays empty.
    const Case cases[] = {
        {root + "/Data/world.lyr", root + "/Data/", "world.lyr"},
        {root + "/Data/Sub/roads.lyr", root + "/Data/", "Sub/roads.lyr"},
        {root + "/Data/Sub/roads.lyr", root + "/Data", "Sub/roads.lyr"},
        {root + "/Other/rivers.lyr", root + "/Data/", "../Other/rivers.lyr"},
        {root + "/Data/./Sub/../world.lyr", root + "/Data/", "world.lyr"},
        {root + "/Data/world.lyr", "", root + "/Data/world.lyr"},
        {"Sub\\not-here.lyr", root + "/Data/", "Sub/not-here.lyr"},  // never found: kept as it was given
        {"", root + "/Data/", ""},
        // A database's connection text is no file name: kept as it is, backslashes too, less its password.
        {"PG:dbname=world host=" + root + "/Data password=s3cret", root + "/Data/", "PG:dbname=world host=" + root + "/Data"},
        {"PG:dbname='a\\'b' password='s 3' port=5", root + "/Data/", "PG:dbname='a\\'b' port=5"},
    };
    // For the PG: connection texts, only the password entry is removed, even when its value is
    // quoted and another value holds an escaped quote.
    for (const Case& c : cases) EXPECT_EQ(EnvironmentFileName(c.Name, c.DataDirectory), c.Written) << c.Name;
}

}  // namespace
