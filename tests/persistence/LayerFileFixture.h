/*
 * Gives each layer-file test its own empty folder under the system temp directory, named after the
 * process id and the test, and removes it again after the test. Helpers store and read files as
 * raw bytes, count the folder's entries, build layers and geographic objects on FView, and open a
 * file through a TEarthLYRReader installed as a new layer's object store. TLayerFileView answers
 * the view's meta-data location and data directory from two plain fields a test can set. Written
 * collects what a TEarthStreamWriter puts out into a string, so tests can build file bytes or
 * compare against them.
 */
#pragma once
// Layers written to and read from layer files in a folder of their own, through a view whose meta-data
// placement the tests choose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/EarthLayer.h"
#include "model/GeoDataObject.h"
#include "persistence/EarthLYRReader.h"
#include "persistence/EarthStream.h"
#include "support/ModelTestView.h"

class TLayerFileView : public TModelTestView {
public:
    // SaveMetaDataLocation returns this field, so a test picks the placement by assigning it
    // before saving.
    TSaveMetaDataLocation Location = smdDiscard;
    std::string Directory;
    TSaveMetaDataLocation SaveMetaDataLocation() const override { return Location; }
    const std::string& DataDirectory() const override { return Directory; }
};

// The bytes a writer puts out.
template <class F>
std::string Written(F Write)
{
    // Nothing reaches the string until Write returns; the writer writes into out, and the whole
    // buffer is taken afterwards.
    std::ostringstream out;
    TEarthStreamWriter writer(out);
    Write(writer);
    return out.str();
}

class LayerFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEarthStreamVersion(LYR_VERSION_CURRENT);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep parallel test processes, and the tests
        // within one process, out of each other's files.
        FFolder = std::filesystem::temp_directory_path() /
                  ("tuvo-lyr-" + std::to_string(::getpid()) + "-" + test->name());
        // Clears what an earlier run with the same process id and test name may have left, so
        // every test starts from an empty folder.
        std::filesystem::remove_all(FFolder);
        std::filesystem::create_directories(FFolder);
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    std::string Path(const std::string& Name) const { return (FFolder / Name).string(); }
    static std::string Content(const std::string& Name)
    {
        // Opened in binary mode so the bytes compare exactly; a file that cannot be opened gives
        // an empty string.
        std::ifstream in(Name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream is closed at the end of the statement, so the file is complete when
    // Store returns.
    static void Store(const std::string& Name, const std::string& Bytes) { std::ofstream(Name, std::ios::binary) << Bytes; }
    int FileCount() const
    {
        // Counts only the folder's direct entries, files and subfolders alike.
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(FFolder), std::filesystem::directory_iterator()));
    }

    TEarthLayer& NewLayer() { return *new TEarthLayer(&FView); }
    // A geographic object with the given chains, untitled.
    TGeoDataObject& AddGeo(TEarthLayer& Layer, const std::vector<std::vector<TPointLL>>& Chains, int32_t PresenterID = 0)
    {
        auto* object = new TGeoDataObject(&Layer.ObjectStore());
        object->SetTitle("");
        for (const auto& points : Chains) {
            TPointStore* chain = object->PointsGroups().NewGroup();
            for (const TPointLL& p : points) {
                // The chain is switched to store heights before the first point with a nonzero
                // height is added.
                if (p.Height != 0) chain->SetStoreHeight(true);
                chain->AddPoint(p);
            }
        }
        object->SetPresenterID(PresenterID);
        return *object;
    }
    // A new layer reading Name.
    TEarthLYRReader& Open(const std::string& Name)
    {
        TEarthLayer& layer = NewLayer();
        // The reader becomes the layer's object store before it gets its file name, and only
        // Activate then opens the file; an unreadable file raises here or later in GetObject.
        auto* store = new TEarthLYRReader(&FView);
        layer.SetObjectStore(store);
        store->SetFileName(Name);
        store->Activate();
        return *store;
    }

    TLayerFileView FView;
    std::filesystem::path FFolder;
};
