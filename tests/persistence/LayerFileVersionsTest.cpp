// Layer files of the older versions, written by hand from the record tables, and damaged files.
#include <gtest/gtest.h>

#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "model/ObjectRecordFlags.h"
#include "persistence/EarthLYRWriter.h"
#include "persistence/LayerFileFixture.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PolyPresenter.h"

namespace {

struct TOldFile {
    uint16_t Version;
    int8_t TitleOffset = -5;
    uint8_t PenWidth = 200;
    TColor BrushColor = clRed, BrushBkColor = clBlue;
    uint8_t PenStyle = psDot;
};

// One polygon presenter numbered 1 and one object using it, in the layout of File.Version.
std::string OldLayerFile(const TOldFile& File)
{
    // The branches follow the version: the title offset is a four-byte integer from 0x0400, one
    // byte from 0x0301 to 0x03FF and absent at 0x0300; the pen width is an integer plus a unit
    // from 0x0400 and one byte before; the brush background colour is written only from 0x0405.
    const uint16_t v = File.Version;
    return Written([&](TEarthStreamWriter& w) {
        w.WriteWord(v);
        w.WriteRect(TMER{});
        w.WriteInteger(1);
        w.WriteShortString("TPolygonPresenter");
        w.WriteInteger(1);
        if (v >= 0x0400)
            w.WriteInteger(File.TitleOffset);
        else if (v > 0x0300)
            w.WriteByte(static_cast<uint8_t>(File.TitleOffset));
        w.WriteShortString("old");
        w.WriteByte(static_cast<uint8_t>(TTitleAlignment::taTop));
        // title font
        w.WriteInteger(clGreen);
        w.WriteByte(static_cast<uint8_t>(TEarthUnitTypes::Pixel));
        w.WriteSmallInt(12);
        w.WriteSmallInt(0);
        w.WriteByte(fsBold);
        w.WriteShortString("Arial");
        // pen
        w.WriteInteger(clNavy);
        w.WriteByte(File.PenStyle);
        if (v >= 0x0400) {
            w.WriteInteger(File.PenWidth);
            w.WriteByte(static_cast<uint8_t>(TEarthUnitTypes::Meter));
        } else {
            // Written without a unit; the cases below 0x0400 expect the pen unit to come back as
            // Pixel.
            w.WriteByte(File.PenWidth);
        }
        // brush
        w.WriteInteger(File.BrushColor);
        // Without this field the cases expect the background colour to equal the brush colour,
        // clRed.
        if (v >= 0x0405) w.WriteInteger(File.BrushBkColor);
        w.WriteByte(bsCross);
        // one object: a compact chain of one point, presenter 1
        w.WriteInteger(1);
        w.WriteShortString("TGeoDataObject");
        w.WriteWord(ORF_COMPACT | ORF_TITLE);
        w.WriteShortString("obj");
        w.WriteSmallInt(1);
        w.WriteWord(1);
        // With ORF_COMPACT these are whole minutes: the test expects the location 2 *
        // EU_PER_MINUTE, -3 * EU_PER_MINUTE.
        w.WriteSmallInt(2);
        w.WriteSmallInt(-3);
        w.WriteInteger(0);
    });
}

TEST_F(LayerFileTest, OlderVersionsAreReadWithTheirDefaults)
{
    struct Case { uint16_t Version; int32_t TitleOffset, PenWidth; TEarthUnitTypes PenUnit; TColor BkColor; };
    // The versions sit on each side of the boundaries the writer above branches on: 0x0300/0x0301,
    // 0x03FF/0x0400 and 0x0404/0x0405.
    const Case cases[] = {
        {0x0300, 0, 200, TEarthUnitTypes::Pixel, clRed},
        {0x0301, -5, 200, TEarthUnitTypes::Pixel, clRed},
        {0x03FF, -5, 200, TEarthUnitTypes::Pixel, clRed},
        {0x0400, -5, 200, TEarthUnitTypes::Meter, clRed},
        {0x0404, -5, 200, TEarthUnitTypes::Meter, clRed},
        {0x0405, -5, 200, TEarthUnitTypes::Meter, clBlue},
        {0x0406, -5, 200, TEarthUnitTypes::Meter, clBlue},  // later versions read as the current one
        {0xFFFF, -5, 200, TEarthUnitTypes::Meter, clBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version);
        const std::string name = Path("v" + std::to_string(c.Version) + ".lyr");
        // Only Version is set; the other TOldFile fields keep their defaults, which the expected
        // values below match.
        Store(name, OldLayerFile(TOldFile{c.Version}));
        TEarthLYRReader& store = Open(name);
        ASSERT_EQ(store.Count(), 1);
        EXPECT_EQ(store.GetObject(0)->Title(), "obj");
        EXPECT_EQ(store.GetObject(0)->GetLocation(), (TPointLL{2 * EU_PER_MINUTE, -3 * EU_PER_MINUTE, 0}));
        ASSERT_EQ(store.Presenters().Count(), 1);
        // A reference dynamic_cast throws if the presenter read is of another class, which fails
        // the test.
        auto& p = dynamic_cast<TPolygonPresenter&>(*store.Presenters().GetPresenter(0));
        EXPECT_EQ(p.Name(), "old");
        EXPECT_EQ(p.TitleOffset(), c.TitleOffset);
        EXPECT_EQ(p.TitleAlignment(), TTitleAlignment::taTop);
        EXPECT_EQ(p.TitleFont().FontName(), "Arial");
        EXPECT_EQ(p.TitleFont().FontStyle(), fsBold);
        EXPECT_EQ(p.PolyPen().PenColor(), clNavy);
        EXPECT_EQ(p.PolyPen().PenWidth(), c.PenWidth);
        EXPECT_EQ(p.PolyPen().PenUnit(), c.PenUnit);
        EXPECT_EQ(p.PolyBrush().BrushColor(), clRed);
        EXPECT_EQ(p.PolyBrush().BrushBkColor(), c.BkColor);
        EXPECT_EQ(p.PolyBrush().BrushStyle(), bsCross);
    }
}

// The message of the error that opening Bytes as a layer file raises; "" when it opens.
std::string OpenError(LayerFileTest&, const std::function<TEarthLYRReader&(const std::string&)>& Open, const std::string& Name)
{
    try {
        TEarthLYRReader& store = Open(Name);
        // Every object is loaded so that errors raised only when an object is read are caught too,
        // not just those from Activate.
        for (int32_t i = 0; i < store.Count(); ++i) store.GetObject(i);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST_F(LayerFileTest, DamagedFilesGiveAnErrorNamingWhatIsWrong)
{
    const std::string good = OldLayerFile(TOldFile{0x0405});
    // "Arial" is the last field of the title font; 5 skips its characters and 4 skips the pen
    // colour integer, landing on the pen style byte.
    const size_t penStyleAt = good.find("Arial") + 5 + 4;
    std::string badPenStyle = good;
    badPenStyle[penStyleAt] = 9;
    // A class no one registered, of the same length.
    std::string unknownClass = good;
    // The leading byte is the 14-character length of the name; the replacement has the same
    // length, so no later offset moves.
    unknownClass.replace(unknownClass.find("\x0ETGeoDataObject"), 15, "\x0ETNoSuchObjects");
    std::string negative = good;
    // Past the two-byte version and the 16-byte rectangle lies the first group count, at offset
    // 18, which the expected message names.
    negative.replace(2 + 16, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    std::string notAGroupClass = good;
    // The 18 bytes of the presenter's length-prefixed name become the 12 bytes of another class
    // name, so everything after it moves up by 6.
    notAGroupClass.replace(notAGroupClass.find("\x11TPolygonPresenter"), 18, std::string("\x0BTEarthLayer", 12));

    struct Case { const char* Name; std::string Bytes; std::string Error; };
    const Case cases[] = {
        {"pen style", badPenStyle, ": bad pen style 9 at offset " + std::to_string(penStyleAt)},
        {"unknown class", unknownClass, "Class TNoSuchObjects not found"},
        {"negative count", negative, ": bad group count -1 at offset 18"},
        {"version", Written([](TEarthStreamWriter& w) { w.WriteWord(0x02FF); }), "Invalid File Version 2FF in "},
        {"not a record class", notAGroupClass, "class TEarthLayer is neither a presenter nor an object class at offset 18"},
    };
    for (const Case& c : cases) {
        const std::string name = Path(std::string(c.Name) + ".lyr");
        Store(name, c.Bytes);
        const std::string error = OpenError(*this, [this](const std::string& n) -> TEarthLYRReader& { return Open(n); }, name);
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Name << ": " << error;
        // For these messages the test also requires the file's name in the error; the other
        // messages are checked only for their own text.
        if (c.Error[0] == ':' || c.Error.find(" in ") != std::string::npos) {
            EXPECT_NE(error.find(name), std::string::npos) << c.Name << ": " << error;
        }
    }
}

TEST_F(LayerFileTest, EveryCutOfAFileOpensOrRaisesButNeverCrashes)
{
    TEarthLayer& layer = NewLayer();
    layer.Presenters().Add(std::make_unique<TPolylinePresenter>(&FView, 1));
    // Heights of 7 and 1 are not whole minutes, and the first object has two chains, so the file
    // exercises more than the compact form.
    AddGeo(layer, {{{0, 0, 0}, {90000, 0, 7}, {1, 1, 1}}, {{5, 5, 0}}}, 1).SetTitle("a");
    AddGeo(layer, {{{0, 0, 0}, {EU_PER_DEGREE, 0, 0}, {2 * EU_PER_DEGREE, 0, 0}}}, 1).SetTitle("b");
    TEarthLYRWriter(&layer).WriteLayerFile(Path("whole.lyr"));
    const std::string whole = Content(Path("whole.lyr"));
    int opened = 0;
    // Every prefix length from 0 up to the whole file is tried; a crash on any cut would abort the
    // test run instead of failing an expectation.
    for (size_t n = 0; n <= whole.size(); ++n) {
        const std::string name = Path("cut" + std::to_string(n) + ".lyr");
        Store(name, whole.substr(0, n));
        if (OpenError(*this, [this](const std::string& f) -> TEarthLYRReader& { return Open(f); }, name).empty()) ++opened;
    }
    // The last cut is the whole file, so at least one open is expected to succeed.
    EXPECT_GT(opened, 0);
}

}  // namespace
