// Values a record has no room for refuse the save instead of coming back as other values; record flags
// and tags travel with the summaries.
#include <gtest/gtest.h>

#include <functional>

#include "model/EarthFont.h"
#include "model/ObjectRecordFlags.h"
#include "persistence/EarthLYRWriter.h"
#include "persistence/LayerFileFixture.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"

namespace {

// Each case makes a one-point layer holding a value the record format cannot hold; the save must
// throw the given message and leave the existing file as it was.
TEST_F(LayerFileTest, ValuesARecordCannotHoldRefuseTheSave)
{
    struct Case { const char* Name; std::function<void(TEarthLayer&, TGeoDataObject&)> Spoil; std::string Error; };
    const Case cases[] = {
        {"presenter number", [](TEarthLayer&, TGeoDataObject& o) { o.SetPresenterID(40000); },
         "object \"o\": presenter number 40000 does not fit a layer file (at most 32767)"},
        {"font size", [this](TEarthLayer& l, TGeoDataObject& o) {
             // A presenter whose title font size of 90000 lies outside the 16-bit range.
             auto p = std::make_unique<TPolygonPresenter>(&FView, 7);
             p->TitleFont().SetFont("Arial", clBlack, 0, 0, TEarthUnitTypes::EarthUnit, 90000);
             l.Presenters().Add(std::move(p));
             o.SetPresenterID(7);
         },
         "font \"Arial\": size 90000 does not fit a layer file (-32768 to 32767)"},
        {"size with a maximum", [this](TEarthLayer& l, TGeoDataObject& o) {
             auto p = std::make_unique<TPointPresenter>(&FView, 8);
             p->SetName("dots");
             p->SetPointSize(0);
             // A point size of 0 is refused once a maximum is set beside it.
             p->SetMaxPointSize(10);
             l.Presenters().Add(std::move(p));
             o.SetPresenterID(8);
         },
         "presenter \"dots\": point size 0 with a maximum cannot be saved in a layer file"},
        {"negative size", [this](TEarthLayer& l, TGeoDataObject& o) {
             auto p = std::make_unique<TPointPresenter>(&FView, 9);
             p->SetName("dots");
             // A negative point size is refused on its own, without a maximum.
             p->SetPointSize(-4);
             l.Presenters().Add(std::move(p));
             o.SetPresenterID(9);
         },
         "presenter \"dots\": point size -4 cannot be saved in a layer file"},
    };
    const std::string name = Path("keep.lyr");
    // A file with known content exists before any save, so each refusal can be shown to leave it
    // untouched.
    Store(name, "old");
    for (const Case& c : cases) {
        TEarthLayer& layer = NewLayer();
        TGeoDataObject& object = AddGeo(layer, {{{0, 0, 0}}});
        object.SetTitle("o");
        c.Spoil(layer, object);
        try {
            TEarthLYRWriter(&layer).WriteLayerFile(name);
            // Reaching this line means the save went through, which fails the case.
            ADD_FAILURE() << c.Name << ": saved";
        } catch (const EEarthException& e) {
            EXPECT_EQ(std::string(e.what()), c.Error) << c.Name;
        }
        EXPECT_EQ(Content(name), "old") << c.Name;
    }
    // One file after all four refusals: no temporary or partial file stays beside the layer.
    EXPECT_EQ(FileCount(), 1);
}

// A titled three-point object is written as one record whose flags read back as title, compact and
// delta; they and the tag must survive unloading.
TEST_F(LayerFileTest, RecordFlagsAndTagsStayWithTheSummaryOfAnUnloadedObject)
{
    TEarthLayer& layer = NewLayer();
    AddGeo(layer, {{{0, 0, 0}, {90000, 0, 0}, {180000, 0, 0}}}).SetTitle("a");
    TEarthLYRWriter(&layer).WriteLayerFile(Path("a.lyr"));
    TEarthLYRReader& store = Open(Path("a.lyr"));
    const uint16_t flags = ORF_TITLE | ORF_COMPACT | ORF_DELTA;
    EXPECT_EQ(store.GetObject(0)->RecordFlags(), flags);
    store.SetObjectTag(0, 42);
    store.UnloadObject(0);
    // After unloading only the summary is left, and it still carries the record flags and the tag.
    EXPECT_FALSE(store.GetObjectData(0).IsObject());
    EXPECT_EQ(store.GetObjectData(0).RecordFlags(), flags);
    EXPECT_EQ(store.GetObjectTag(0), 42);
    // Loading again rebuilds the object with the same tag and flags.
    TEarthObject* again = store.GetObject(0);
    EXPECT_EQ(again->Tag(), 42);
    EXPECT_EQ(again->RecordFlags(), flags);
}

}  // namespace
