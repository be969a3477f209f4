// The meta-data file beside a layer file: where it lies, what reopening takes from it, and when it is
// not taken.
#include <gtest/gtest.h>

#include <chrono>

#include "persistence/EarthLYRWriter.h"
#include "persistence/LayerFileFixture.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PolyPresenter.h"

namespace {

namespace fs = std::filesystem;

// Fixture that adds three helpers to LayerFileTest: writing a layer of known shape, reading an
// opened store's index as text, and ageing a file's modification time.
class MetaDataTest : public LayerFileTest {
protected:
    // A layer file of Objects polygons numbered by presenter 1, closed when odd.
    void WriteLayer(const std::string& Name, int32_t Objects)
    {
        TEarthLayer& layer = NewLayer();
        layer.Presenters().Add(std::make_unique<TPolygonPresenter>(&FView, 1));
        for (int32_t i = 0; i < Objects; ++i) {
            // Each triangle is shifted by i * 90000 units in longitude, so every object has its
            // own MER; the trailing 1 matches the presenter number added above.
            TGeoDataObject& object = AddGeo(layer, {{{i * 90000, 0, 0}, {i * 90000 + 7, 5, 0}, {i * 90000, 9, 0}}}, 1);
            // Alternating open and closed objects make the closed flag differ between entries, so
            // a summary that lost it would not match.
            object.SetClosed(i % 2 == 1);
            object.SetTitle("o" + std::to_string(i));
        }
        TEarthLYRWriter(&layer).WriteLayerFile(Name);
    }
    // What a reopened store holds, without loading anything.
    static std::vector<std::string> Summaries(const TEarthLYRReader& Store)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < Store.Count(); ++i) {
            // Only index calls are made (MER, presenter number, state), so the lines come from the
            // scan or the meta-data file without loading any object record.
            const TMER m = Store.GetObjectMER(i);
            out.push_back(std::to_string(m.Long) + " " + std::to_string(m.Lat) + " " + std::to_string(m.Width) + " " +
                          std::to_string(m.Height) + " p" + std::to_string(Store.GetObjectPresenterID(i)) +
                          (Store.GetObjectState(i).Has(osClosed) ? " closed" : ""));
        }
        return out;
    }
    static void Age(const std::string& Name, int Seconds)
    {
        // Moves the modification time back by Seconds, so the file counts as older than files
        // written just before the call.
        fs::last_write_time(Name, fs::last_write_time(Name) - std::chrono::seconds(Seconds));
    }
};

TEST_F(MetaDataTest, TheFileIsNamedAndPlacedAsTheViewSays)
{
    // The directory ends with a slash, and the expected names are built by plain appending.
    FView.Directory = "/data/dir/";
    struct Case { TSaveMetaDataLocation Location; std::string Given, Expected; };
    const Case cases[] = {
        {smdWithDataFile, "/maps/roads.lyr", "/maps/roads.lyr.md"},
        {smdWithDataFile, "  /maps/roads.lyr ", "/maps/roads.lyr.md"},
        {smdInDataDirectory, "/maps/roads.lyr", "/data/dir/roads.lyr.md"},
        {smdDiscard, "/maps/roads.lyr", ""},
    };
    // The store serves only to ask for names: in the cases below, the name passed in decides each
    // result, not the store's own file.
    TEarthLYRReader& store = Open(Path("none.lyr"));
    for (const Case& c : cases) {
        FView.Location = c.Location;
        // The second case shows that spaces around the given name are dropped before ".md" is
        // added, and smdDiscard answers an empty name.
        EXPECT_EQ(store.MetaDataFileName(c.Given), c.Expected) << c.Given;
    }
    FView.Location = smdWithExeFile;
    const std::string exe = store.MetaDataFileName("/maps/roads.lyr");
    EXPECT_EQ(fs::path(exe).filename(), "roads.lyr.md");
    // With smdWithExeFile the name keeps the layer's base plus ".md" but lies in the running
    // program's folder, found here through /proc/self/exe.
    EXPECT_EQ(fs::path(exe).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST_F(MetaDataTest, AReopenedLayerTakesItsIndexFromTheMetaDataFile)
{
    FView.Location = smdWithDataFile;
    const std::string name = Path("x.lyr");
    WriteLayer(name, 5);
    TEarthLYRReader& first = Open(name);
    // The first open finds no meta-data file, so it scans the layer and then writes one beside it.
    EXPECT_FALSE(first.IndexFromMetaData());
    ASSERT_TRUE(fs::exists(name + ".md"));
    const std::vector<std::string> scanned = Summaries(first);

    TEarthLYRReader& second = Open(name);
    EXPECT_TRUE(second.IndexFromMetaData());
    // The second open takes its index from that file and must give the same summaries as the scan
    // did.
    EXPECT_EQ(Summaries(second), scanned);
    EXPECT_EQ(second.Presenters().Count(), 1);
    // GetObject loads each record by the index taken from the file, so matching titles show the
    // offsets still point at the right objects.
    for (int32_t i = 0; i < second.Count(); ++i) EXPECT_EQ(second.GetObject(i)->Title(), "o" + std::to_string(i));
}

TEST_F(MetaDataTest, DiscardReadsAndWritesNone)
{
    const std::string name = Path("x.lyr");
    WriteLayer(name, 2);
    // The file is first written under smdWithDataFile so that one exists for smdDiscard to ignore.
    FView.Location = smdWithDataFile;
    Open(name);
    const std::string md = Content(name + ".md");
    FView.Location = smdDiscard;
    EXPECT_FALSE(Open(name).IndexFromMetaData());
    // Under smdDiscard the existing file is neither used for the index nor rewritten.
    EXPECT_EQ(Content(name + ".md"), md);
    fs::remove(name + ".md");
    Open(name);
    // Nor is a new one created when none is there.
    EXPECT_FALSE(fs::exists(name + ".md"));
}

TEST_F(MetaDataTest, AMetaDataFileThatDoesNotFitIsDeletedAndTheIndexBuiltAgain)
{
    FView.Location = smdWithDataFile;
    const std::string name = Path("x.lyr");
    WriteLayer(name, 3);
    Open(name);
    const std::string md = Content(name + ".md");
    const std::vector<std::string> expected = Summaries(Open(name));
    // Index entries are the last 5 bytes each: class byte and offset.
    const size_t lastOffset = md.size() - 4;
    struct Case { const char* Name; std::function<std::string()> Damage; };
    // Each case changes one thing; "object count" writes 9 into the byte five places before the
    // presenter's class name.
    const Case cases[] = {
        {"version", [&] { return std::string("\x02\x01", 2) + md.substr(2); }},
        {"offset past the end", [&] { return md.substr(0, lastOffset) + std::string("\x00\x00\x01\x00", 4); }},
        {"first offset moved", [&] { std::string d = md; d[lastOffset - 10] = static_cast<char>(d[lastOffset - 10] + 1); return d; }},
        {"last offset moved", [&] { std::string d = md; d[lastOffset] = static_cast<char>(d[lastOffset] - 1); return d; }},
        {"class index", [&] { std::string d = md; d[lastOffset - 1] = 1; return d; }},
        {"cut", [&] { return md.substr(0, md.size() - 3); }},
        {"longer", [&] { return md + "x"; }},
        {"object count", [&] { std::string d = md; d[md.find("TPolygonPresenter") - 1 - 4] = 9; return d; }},
        {"older than the layer", [&] { return md; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Store(name + ".md", c.Damage());
        // The undamaged content is rejected only because its time is set 60 seconds behind the
        // layer file.
        if (std::string(c.Name) == "older than the layer") Age(name + ".md", 60);
        TEarthLYRReader& store = Open(name);
        EXPECT_FALSE(store.IndexFromMetaData());
        EXPECT_EQ(Summaries(store), expected);
        // Written anew from the scan.
        EXPECT_EQ(Content(name + ".md"), md);
    }
}

TEST_F(MetaDataTest, SameNamedLayersInOtherFoldersDoNotShareAnIndex)
{
    // Both layers share the base name, so with smdInDataDirectory they map to the same
    // md/x.lyr.md.
    FView.Location = smdInDataDirectory;
    FView.Directory = Path("md") + "/";
    fs::create_directories(Path("md"));
    fs::create_directories(Path("a"));
    fs::create_directories(Path("b"));
    WriteLayer(Path("a/x.lyr"), 4);
    WriteLayer(Path("b/x.lyr"), 6);
    Age(Path("b/x.lyr"), 60);  // the other layer's meta-data file is newer than this one
    // Opening a writes md/x.lyr.md with a's four entries.
    EXPECT_EQ(Open(Path("a/x.lyr")).Count(), 4);
    ASSERT_TRUE(fs::exists(Path("md/x.lyr.md")));
    TEarthLYRReader& b = Open(Path("b/x.lyr"));
    EXPECT_FALSE(b.IndexFromMetaData());
    EXPECT_EQ(b.Count(), 6);
    // b must not take a's index even though that file's time passes the age check; it scans and
    // finds all six objects.
    EXPECT_EQ(b.GetObject(5)->Title(), "o5");
}

}  // namespace
