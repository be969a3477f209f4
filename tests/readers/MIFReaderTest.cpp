// MapInfo interchange files as object stores: the header, every object kind with its MID line, style
// clauses and the presenters they make, titles from quoted fields and code pages, the meta-data file, and
// the refusal of projected, short or cut-off files.
#include <gtest/gtest.h>

#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "persistence/GXML.h"
#include "persistence/LayerFileFixture.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "readers/EarthMIFReader.h"

namespace {

const std::string HEADER = "Version 300\nCharset \"WindowsLatin1\"\nDelimiter \",\"\nCoordSys Earth Projection 1, 104\n"
                           "Columns 2\n  NAME Char(20)\n  CODE Integer\nData\n\n";

// Rounds to the nearest unit so that expected points compare exactly with what the reader stores.
int32_t EU(double Degrees) { return static_cast<int32_t>(std::lround(Degrees * EU_PER_DEGREE)); }

class MIFReaderTest : public LayerFileTest {
protected:
    // Writes name.mif (and name.mid when MID is given) and opens it as a new layer's store.
    template <class F>
    TEarthMIFReader& OpenMIF(const std::string& Name, const std::string& MIF, const std::string* MID, F Prepare)
    {
        Store(Path(Name + ".mif"), MIF);
        if (MID) Store(Path(Name + ".mid"), *MID);
        return OpenStore(Path(Name + ".mif"), Prepare);
    }
    template <class F>
    TEarthMIFReader& OpenStore(const std::string& File, F Prepare)
    {
        // The store is given its layer and file name, then Prepare may set the title column before
        // Activate reads the files.
        TEarthLayer& layer = NewLayer();
        auto* store = new TEarthMIFReader(&FView);
        layer.SetObjectStore(store);
        store->SetFileName(File);
        Prepare(*store);
        store->Activate();
        return *store;
    }
    TEarthMIFReader& OpenMIF(const std::string& Name, const std::string& MIF, const std::string& MID)
    {
        return OpenMIF(Name, MIF, &MID, [](TEarthMIFReader&) {});
    }
    TEarthMIFReader& OpenMIF(const std::string& Name, const std::string& MIF)
    {
        return OpenMIF(Name, MIF, nullptr, [](TEarthMIFReader&) {});
    }
    // Empty when opening succeeds; otherwise the text of the std::exception thrown.
    std::string OpenError(const std::string& MIF)
    {
        try {
            OpenMIF("bad", MIF);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    static TGeoDataObject& Geo(TEarthObjectStore& Store, int32_t i) { return dynamic_cast<TGeoDataObject&>(*Store.GetObject(i)); }
    static std::vector<int32_t> ChainSizes(TGeoDataObject& Object)
    {
        std::vector<int32_t> sizes;
        for (int32_t c = 0; c < Object.PointsGroups().Count(); ++c) sizes.push_back(Object.PointsGroups().GetGroup(c)->Count());
        return sizes;
    }
    template <class P>
    P& PresenterOf(TEarthObjectStore& Store, int32_t i)
    {
        TEarthPresenter* p = Store.Presenters().FindByID(Store.GetObject(i)->PresenterID(), false);
        EXPECT_NE(p, nullptr);
        // A reference dynamic_cast throws std::bad_cast if the presenter is of another kind, which
        // fails the test.
        return dynamic_cast<P&>(*p);
    }
};

TEST_F(MIFReaderTest, EveryObjectKindKeepsItsMIDLine)
{
    const std::string mif = HEADER +
                            "Point 1 2\n    Symbol (35,0,12)\n"
                            "Line 0 0 3 4\n    Pen (1,2,0)\n"
                            "MultiPoint 3\n1 1\n2 2\n3 3\n"
                            "Rect 0 0 2 1\n"
                            "RoundRect 0 0 2 1 0.5\n"
                            "Ellipse -1 -1 1 1\n"
                            "Arc 0 0 2 2\n0 90\n"
                            "Collection 3\n  Region 1\n  3\n0 0\n1 0\n0 1\n  Pline 2\n5 5\n6 6\n  Multipoint 1\n9 9\n"
                            "none\n"
                            "Text\n    \"Hello\\nWorld\"\n    10 20 11 21\n    Font (\"Arial\",0,0,0)\n"
                            "Region 2\n4\n0 0\n1 0\n1 1\n0 1\n5\n2 2\n3 2\n3 3\n2 3\n2 2\n"
                            "Pline Multiple 2\n2\n0 0\n1 1\n3\n2 2\n3 3\n4 4\n"
                            "Point 7 8\n";
    // One MID line per object, in order, including "none" and each part of the collection taken as
    // one object.
    const std::string mid = "\"p\",1\n\"l\",2\n\"m\",3\n\"r\",4\n\"rr\",5\n\"e\",6\n\"a\",7\n\"c\",8\n\"n\",9\n\"t\",10\n"
                            "\"g\",11\n\"pl\",12\n\"last\",13\n";
    TEarthMIFReader& store = OpenMIF("kinds", mif, &mid, [](TEarthMIFReader& Reader) { Reader.SetTitleColumn(0); });
    struct Case {
        const char* Title;
        std::vector<int32_t> Chains;
        bool Closed;
    };
    // Rect and RoundRect become four-point rings; the ellipse is 72 points and the arc 19; the
    // collection's region, pline and multipoint become three chains of one closed object.
    const std::vector<Case> cases = {
        {"p", {1}, false},         {"l", {2}, false},     {"m", {1, 1, 1}, false}, {"r", {4}, true},
        {"rr", {4}, true},         {"e", {72}, true},     {"a", {19}, false},      {"c", {3, 2, 1}, true},
        {"n", {}, false},          {"Hello World", {1}, false}, {"g", {4, 5}, true}, {"pl", {2, 3}, false},
        {"last", {1}, false},
    };
    ASSERT_EQ(store.Count(), static_cast<int32_t>(cases.size()));
    for (int32_t i = 0; i < store.Count(); ++i) {
        SCOPED_TRACE(cases[static_cast<size_t>(i)].Title);
        TGeoDataObject& object = Geo(store, i);
        EXPECT_EQ(object.Title(), cases[static_cast<size_t>(i)].Title);
        EXPECT_EQ(ChainSizes(object), cases[static_cast<size_t>(i)].Chains);
        EXPECT_EQ(object.Closed(), cases[static_cast<size_t>(i)].Closed);
    }
    EXPECT_EQ(Geo(store, 0).PointsGroups().GetGroup(0)->GetPoint(0).Long, EU(1));
    EXPECT_EQ(Geo(store, 0).PointsGroups().GetGroup(0)->GetPoint(0).Lat, EU(2));
    EXPECT_EQ(Geo(store, 12).GetLocation().Long, EU(7));
    // The arc runs a quarter of the ellipse from its east end to its north end.
    const TPointStore& arc = *Geo(store, 6).PointsGroups().GetGroup(0);
    EXPECT_EQ(arc.GetPoint(0).Long, EU(2));
    EXPECT_EQ(arc.GetPoint(0).Lat, EU(1));
    EXPECT_EQ(arc.GetPoint(arc.Count() - 1).Long, EU(1));
    EXPECT_EQ(arc.GetPoint(arc.Count() - 1).Lat, EU(2));
    // "none" has nothing the store's rectangle could take in.
    EXPECT_EQ(Geo(store, 8).GetMER(), NO_MER);
    // The ellipse's west edge at -1, less one unit, bounds the store.
    EXPECT_EQ(store.GetMER().Long, EU(-1) - 1);
}

TEST_F(MIFReaderTest, TitlesComeFromAFieldOfTheMIDLine)
{
    const std::string mif = HEADER + "Point 1 1\nPoint 2 2\nPoint 3 3\n";
    // Fields in quotes may hold commas and doubled quotes; the second line has two empty fields
    // and the third an empty quoted one.
    const std::string mid = "\"a,b\",\"say \"\"hi\"\"\",x\nplain,,\n\"\",last,\n";
    struct Case {
        int32_t Column;
        std::vector<std::string> Titles;
    };
    const Case cases[] = {
        {0, {"a,b", "plain", ""}},
        {1, {"say \"hi\"", "", "last"}},
        {2, {"x", "", ""}},
        {5, {"", "", ""}},
        {-1, {"\"a,b\",\"say \"\"hi\"\"\",x", "plain,,", "\"\",last,"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        TEarthMIFReader& store =
            OpenMIF("titles", mif, &mid, [&](TEarthMIFReader& Reader) { Reader.SetTitleColumn(c.Column); });
        ASSERT_EQ(store.Count(), 3);
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(store.GetObject(i)->Title(), c.Titles[static_cast<size_t>(i)]);
    }
}

TEST_F(MIFReaderTest, TheHeaderSetsDelimiterCodePageColumnsAndVersion)
{
    // Keywords in capitals, a semicolon delimiter, a Latin-2 name (0xB9 is "a" with ogonek there, "1" with a
    // superscript in Latin-1), and a version above 300 that reads plines as version 300 does.
    const std::string mif = "VERSION 450\nCHARSET \"WindowsLatin2\"\nDELIMITER \";\"\n"
                            "COORDSYS Earth Projection 1, 0\nCOLUMNS 1\n  Name Char(10)\nDATA\n"
                            "PLINE MULTIPLE 2\n2\n0 0\n1 1\n3\n2 2\n3 3\n4 4\nPLINE\n2\n0 0\n5 5\n";
    const std::string mid = std::string("W\xB9gry;1\n") + "x;2\n";
    TEarthMIFReader& store = OpenMIF("header", mif, &mid, [](TEarthMIFReader& Reader) { Reader.SetTitleColumn(0); });
    EXPECT_EQ(store.MIDDelimiter(), ";");
    // The CoordSys line is kept exactly as written, capitals included.
    EXPECT_EQ(store.MIFCoordSys(), "COORDSYS Earth Projection 1, 0");
    // Each column is kept as its name and type joined by "=".
    EXPECT_EQ(store.MIDColumnNames(), std::vector<std::string>{"Name=Char(10)"});
    ASSERT_EQ(store.Count(), 2);
    EXPECT_EQ(store.GetObject(0)->Title(), "W\u0105gry");
    EXPECT_EQ(ChainSizes(Geo(store, 0)), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(ChainSizes(Geo(store, 1)), std::vector<int32_t>{2});

    // Below 300 the word after "Pline" is the point count of the one chain; without a Charset the MID is
    // Windows-1252 and without a Delimiter it is split at tabs.
    const std::string old = "Version 1\nCoordSys Earth Projection 1, 104\nColumns 1\n  A Char(5)\nData\nPline 3\n0 0\n1 1\n2 2\n";
    const std::string oldMID = "\xE9t\xE9\tz\n";
    // The old file has no Delimiter, so its MID line splits at the tab and the title is only the
    // first field.
    TEarthMIFReader& plain = OpenMIF("old", old, &oldMID, [](TEarthMIFReader& Reader) { Reader.SetTitleColumn(0); });
    EXPECT_EQ(plain.MIDDelimiter(), "\t");
    EXPECT_EQ(ChainSizes(Geo(plain, 0)), std::vector<int32_t>{3});
    EXPECT_EQ(plain.GetObject(0)->Title(), "\u00e9t\u00e9");
}

TEST_F(MIFReaderTest, TheMIDFileIsFoundWhateverTheLetterCaseAndTitlesFallBackWithoutOne)
{
    // Only the upper-case MID exists for CASE.mif, so the reader must find it whatever the letter
    // case.
    Store(Path("CASE.MID"), "one\n");
    TEarthMIFReader& store = OpenMIF("CASE", HEADER + "Region 1\n3\n0 0\n1 0\n0 1\n");
    EXPECT_EQ(store.GetObject(0)->Title(), "one");
    TEarthMIFReader& bare = OpenMIF("bare", HEADER + "Region 1\n3\n0 0\n1 0\n0 1\nLine 0 0 1 1\nPline 2\n0 0\n1 1\nPoint 1 1\n");
    // Without a MID, regions are titled "New Polygon", lines and plines "New Polyline", and points
    // get no title.
    const char* titles[] = {"New Polygon", "New Polyline", "New Polyline", ""};
    ASSERT_EQ(bare.Count(), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(bare.GetObject(i)->Title(), titles[i]);
}

TEST_F(MIFReaderTest, OnlyGeographicCoordinatesOrKnownProjectionsAreAccepted)
{
    struct Case {
        const char* CoordSys;
        bool Accepted;
    };
    const Case cases[] = {
        {"CoordSys Earth Projection 1, 104", true},
        {"coordsys earth projection 1, 33", true},
        {"CoordSys Earth Projection 1,104", false},
        {"CoordSys Earth Projection 8, 104, \"m\", 0, 0, 0.9996, 500000, 0", true},
        {"CoordSys Earth Projection 999, 104, \"m\", 0", false},
        {"CoordSys NonEarth Units \"m\"", false},
        {"CoordSys Earth", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.CoordSys);
        const std::string error = OpenError(std::string("Version 300\n") + c.CoordSys + "\nColumns 0\nData\nPoint 1 1\n");
        EXPECT_EQ(error, c.Accepted ? "" : "MIF Import only supports Lat/Long tables.");
    }
    // After a refused file the store is left inactive.
    EXPECT_FALSE(FView.LayerStore()->GetLayer(FView.LayerStore()->Count() - 1)->ObjectStore().Active());
}

TEST_F(MIFReaderTest, PenBrushAndFontClausesMakeSharedPresenters)
{
    const std::string mif = HEADER +
                            "Line 0 0 1 1\n    Pen (2,2,16711680)\n"
                            "Line 0 0 1 1\n    Pen (1,5,0)\n"
                            "Line 0 0 1 1\n    Pen (x,1,0)\n"
                            "Region 1\n3\n0 0\n1 0\n0 1\n    Pen (1,2,0)\n    Brush (2,255)\n    Center 0.3 0.3\n"
                            "Region 1\n3\n0 0\n1 0\n0 1\n    Pen (1,2,0)\n    Brush (2,255)\n"
                            "Region 1\n3\n0 0\n1 0\n0 1\n    Pen (1,2,0)\n    Brush (5,65280,16777215)\n"
                            "Text \"T\"\n    0 0 1 0.5\n    Font (\"Courier\",1,12,255)\n    Angle 30\n";
    TEarthMIFReader& store = OpenMIF("styles", mif);
    ASSERT_EQ(store.Count(), 7);
    const TEarthPen& red = PresenterOf<TPolylinePresenter>(store, 0).PolyPen();
    // 16711680 is 0xFF0000; the pen keeps it with its bytes reversed, 0x0000FF, and the brush and
    // font colours below follow the same rule.
    EXPECT_EQ(red.PenColor(), 0x0000FF);
    EXPECT_EQ(red.PenStyle(), psSolid);
    EXPECT_EQ(red.PenWidth(), 2);
    EXPECT_EQ(red.PenUnit(), TEarthUnitTypes::Pixel);
    EXPECT_EQ(PresenterOf<TPolylinePresenter>(store, 1).PolyPen().PenStyle(), psDash);
    const TEarthPen& clear = PresenterOf<TPolylinePresenter>(store, 2).PolyPen();
    EXPECT_EQ(clear.PenStyle(), psClear);
    EXPECT_EQ(clear.PenWidth(), 1);  // a width that is no number
    const TEarthBrush& blue = PresenterOf<TPolygonPresenter>(store, 3).PolyBrush();
    EXPECT_EQ(blue.BrushStyle(), bsSolid);
    EXPECT_EQ(blue.BrushColor(), 0xFF0000);
    // Regions with the same pen and brush share one presenter; the Center clause makes no
    // difference.
    EXPECT_EQ(store.GetObject(3)->PresenterID(), store.GetObject(4)->PresenterID());
    EXPECT_NE(store.GetObject(4)->PresenterID(), store.GetObject(5)->PresenterID());
    const TEarthBrush& hatched = PresenterOf<TPolygonPresenter>(store, 5).PolyBrush();
    EXPECT_EQ(hatched.BrushStyle(), bsBDiagonal);
    EXPECT_EQ(hatched.BrushColor(), 0x00FF00);
    EXPECT_EQ(hatched.BrushBkColor(), 0xFFFFFF);
    // Three line pens, two region looks, one text.
    EXPECT_EQ(store.Presenters().Count(), 6);

    TPointPresenter& text = PresenterOf<TPointPresenter>(store, 6);
    EXPECT_EQ(text.TitleFont().FontName(), "Courier");
    EXPECT_EQ(text.TitleFont().FontColor(), 0xFF0000);
    EXPECT_EQ(text.TitleFont().FontAngle(), 300);
    EXPECT_EQ(text.TitleFont().FontUnit(), TEarthUnitTypes::Meter);
    // The font takes its size from the text box's height, 0.5 degrees, in negated units, with
    // metre as its unit.
    EXPECT_EQ(text.TitleFont().FontSize(), -EU(0.5));
    EXPECT_EQ(text.PointFont().FontName(), "Arial");
    // The text presenter's point pen, size and type are not set by the Font clause; the test
    // expects black, 6 and a circle.
    EXPECT_EQ(text.PointPen().PenColor(), clBlack);
    EXPECT_EQ(text.PointSize(), 6);
    EXPECT_EQ(text.PointType(), ppCircle);
}

TEST_F(MIFReaderTest, ShortClausesAndCountsBeyondTheFileAreErrorsNamingTheLine)
{
    struct Case {
        const char* Body;
        const char* Message;
    };
    const Case cases[] = {
        {"Line 0 0 1 1\nPen (1,2)\n", "line 11: Pen clause with fewer than 3 items"},
        {"Line 0 0 1 1\nPen\n", "line 11: Pen clause without its list"},
        {"Region 1\n3\n0 0\n1 0\n0 1\nBrush (2)\n", "line 15: Brush clause with fewer than 2 items"},
        {"Text\n\"a\"\n0 0 1 1\nFont (\n", "line 13: Font clause without its list"},
        {"Text\n\"a\"\n0 0 1 1\nFont (\"Arial\",0)\n", "line 13: Font clause with fewer than 4 items"},
        {"Pline 1000000000\n0 0\n", "line 10: point count 1000000000 is more than the rest of the file holds"},
        {"Region 2147483647\n", "line 10: polygon count 2147483647 is more than the rest of the file holds"},
        {"Pline Multiple -1\n", "line 10: section count -1 is negative"},
        {"Region 1\n3\n0 0\n1 0\n\n\n\n\n", "the text ends before the last point"},
        {"Region 1\n3\n0 0\n1 x\n0 1\n", "line 13: coordinate \"x\" is not a number"},
        {"Point 1\n", "line 10: a point needs two coordinates"},
        {"Line 0 0 1 1\nPen (1,2,red)\n", "line 11: pen colour \"red\" is not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body);
        const std::string error = OpenError(HEADER + c.Body);
        EXPECT_NE(error.find(Path("bad.mif")), std::string::npos) << error;
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
    EXPECT_NE(OpenError("Delimiter \"\nCoordSys Earth Projection 1, 104\nData\n").find("line 1: Delimiter without a quoted character"),
              std::string::npos);
    EXPECT_NE(OpenError("Version x\n").find("line 1: version \"x\" is not an integer"), std::string::npos);
}

TEST_F(MIFReaderTest, TheMetaDataFileGivesTheIndexAndTheTitleColumnGivenWins)
{
    // This location makes the reader keep a meta-data file next to the data file, which the later
    // opens read.
    FView.Location = smdWithDataFile;
    const std::string mif = HEADER + "Region 1\n3\n0 0\n1 0\n0 1\n    Brush (2,255)\nPoint 5 6\nLine 0 0 1 1\n    Pen (2,2,0)\n";
    const std::string mid = "a,1\nb,2\nc,3\n";
    TEarthMIFReader& first = OpenMIF("cached", mif, &mid, [](TEarthMIFReader& Reader) { Reader.SetTitleColumn(1); });
    EXPECT_FALSE(first.IndexFromMetaData());
    const int32_t presenters = first.Presenters().Count();
    // The layer is deleted to close the store; by then cached.mif.md must exist.
    delete first.GetLayer(0);
    ASSERT_TRUE(std::filesystem::exists(Path("cached.mif.md")));

    // No title column is given here, so column 1 must come from the meta-data file, along with the
    // delimiter and the presenters.
    TEarthMIFReader& again = OpenStore(Path("cached.mif"), [](TEarthMIFReader&) {});
    EXPECT_TRUE(again.IndexFromMetaData());
    EXPECT_EQ(again.TitleColumn(), 1);
    EXPECT_EQ(again.MIDDelimiter(), ",");
    EXPECT_EQ(again.Presenters().Count(), presenters);
    ASSERT_EQ(again.Count(), 3);
    const char* titles[] = {"1", "2", "3"};
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(again.GetObject(i)->Title(), titles[i]);
    EXPECT_TRUE(again.GetObject(0)->Closed());
    EXPECT_EQ(Geo(again, 1).GetLocation().Lat, EU(6));
    EXPECT_NE(again.GetObject(0)->PresenterID(), 0);
    delete again.GetLayer(0);

    // A title column given before Activate overrides the one in the meta-data file, and the index
    // is still taken from it.
    TEarthMIFReader& told = OpenStore(Path("cached.mif"), [](TEarthMIFReader& Reader) { Reader.SetTitleColumn(0); });
    EXPECT_TRUE(told.IndexFromMetaData());
    EXPECT_EQ(told.GetObject(2)->Title(), "c");
    delete told.GetLayer(0);

    // A MID position the MID file no longer holds: the meta-data file is not taken and the files are scanned.
    Store(Path("cached.mid"), "z\n");
    std::string md = Content(Path("cached.mif.md"));
    md[md.size() - 4] = '\x7F';
    Store(Path("cached.mif.md"), md);
    TEarthMIFReader& rescanned = OpenStore(Path("cached.mif"), [](TEarthMIFReader&) {});
    EXPECT_FALSE(rescanned.IndexFromMetaData());
    ASSERT_EQ(rescanned.Count(), 3);
    EXPECT_EQ(rescanned.GetObject(0)->Title(), "z");
    EXPECT_EQ(rescanned.GetObject(2)->Title(), "New Polyline");
}

TEST_F(MIFReaderTest, TheEnvironmentElementKeepsCoordSysDelimiterAndTitleColumn)
{
    TEarthMIFReader& store = OpenMIF("env", HEADER + "Point 1 1\n", "\"x\",\"y\"\n");
    store.SetTitleColumn(1);
    EXPECT_EQ(store.GetObject(0)->Title(), "y");
    // The element keeps the CoordSys text, the delimiter and the title column as attributes; -5 as
    // a default shows that the attribute is really there.
    const std::unique_ptr<TGXML_Element> element = store.SaveToElement();
    EXPECT_EQ(ReadAttribute(element.get(), "MIFCoordSys", ""), "CoordSys Earth Projection 1, 104");
    EXPECT_EQ(ReadAttribute(element.get(), "MIDDelimiter", ""), ",");
    EXPECT_EQ(ReadIntAttribute(element.get(), "TitleColumn", -5), 1);
    auto* loaded = new TEarthMIFReader(&FView);
    NewLayer().SetObjectStore(loaded);
    // Loading the element before Activate is enough for the new store to title its object from
    // column 1.
    loaded->LoadFromElement(element.get());
    EXPECT_EQ(loaded->TitleColumn(), 1);
    EXPECT_EQ(loaded->MIDDelimiter(), ",");
    loaded->Activate();
    EXPECT_EQ(loaded->GetObject(0)->Title(), "y");
}

TEST_F(MIFReaderTest, AMissingFileLeavesTheStoreClosed)
{
    TEarthLayer& layer = NewLayer();
    auto* store = new TEarthMIFReader(&FView);
    layer.SetObjectStore(store);
    store->SetFileName(Path("missing.mif"));
    // Activating with no file on disk throws nothing; the store stays inactive and holds no
    // objects.
    store->Activate();
    EXPECT_FALSE(store->Active());
    EXPECT_EQ(store->Count(), 0);
}

}  // namespace
