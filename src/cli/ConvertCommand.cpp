/*
 * Runs the convert command: it parses the arguments into inputs, an output name and layer options,
 * then opens each input as layers of a command-line view. For an output ending in .env it saves
 * that view as an environment file. Otherwise it copies every object of every opened layer into
 * one combined layer, which an OGR or LYR writer then writes. TPresenterNumbers carries presenter
 * numbering across all layers: CopyObjects calls Map once per object, and NextInput must run
 * between layers. Any failure becomes one message naming the file, and exit status 2.
 */
#include "cli/ConvertCommand.h"

#include <QFileInfo>
#include <map>
#include <memory>
#include <ostream>
#include <set>

#include "app/Earth5.h"
#include "cli/LayerFileOptions.h"
#include "cli/ProjectionOptions.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/EarthObjectStore.h"
#include "persistence/EarthLYRWriter.h"
#include "presenters/EarthPresenterStore.h"
#include "readers/EarthOGRWriter.h"

namespace {

const char* const Usage =
    "usage: tuvo convert [--md discard|data-dir|with-file] [--title-column N|NAME] [--divisor X,Y] [--shift X,Y]\n"
    "                    [--no-arcs] [--no-text] [--table NAME] IN... -o OUT.lyr|OUT.gpkg|OUT.geojson|OUT.json|OUT.env\n"
    "Writes the layers of the input files (every layer of a source of several) as one layer file: the objects\n"
    "of each input in order, with the presenters they are drawn with. Presenters of different inputs that\n"
    "share a number are numbered anew (their objects follow), never merged. OUT.lyr is replaced only once it\n"
    "is written whole.\n"
    "OUT.gpkg (GeoPackage) and OUT.geojson or OUT.json (GeoJSON) hold the same objects as one layer named after\n"
    "the file, for other tools: each object a feature with its title in the field \"title\", closed objects\n"
    "as polygons (the first chain the shell, the chains inside it its holes), open ones as points or lines,\n"
    "heights as Z in metres. Presenters are not written.\n"
    "An output ending in .env is an environment file instead: a view with one layer per input, each reading its\n"
    "file, named relative to the environment's folder, which becomes the view's data directory; a database\n"
    "table by its connection text, without any password in it.\n";

// The presenters of the output layer and the numbers they have taken.
class TPresenterNumbers {
public:
    // Output is held by reference and receives the cloned presenters, so it must outlive this
    // object.
    explicit TPresenterNumbers(TEarthLayer& Output) : FOutput(Output) {}

    // The number the objects of Input that name ID carry in the output.
    int32_t Map(TEarthLayer& Input, int32_t ID)
    {
        // Within one layer an ID is resolved once and then served from FMap, so each of the
        // layer's objects naming it gets the same number and its presenter is cloned only once.
        const auto known = FMap.find(ID);
        if (known != FMap.end()) return known->second;
        int32_t number = ID;
        if (const TEarthPresenter* presenter = Input.FindPresenter(ID)) {
            // A number an earlier layer already took is replaced by one above the highest so far.
            // For example, layer A with presenters 1 and 2 takes 1 and 2; layer B's presenter 1
            // then becomes 3, and its objects follow it.
            if (FTaken.count(ID)) number = ++FHighest;
            // The clone belongs to the output view and is renumbered before it joins the output's
            // presenter store.
            std::unique_ptr<TEarthPresenter> copy = presenter->Clone(&FOutput.View());
            copy->SetPresenterID(number);
            FOutput.Presenters().Add(std::move(copy));
        }
        // A number that finds no presenter is kept, and no other input's presenter may take it.
        Take(number);
        FMap[ID] = number;
        return number;
    }
    // Only the per-layer cache is cleared; FTaken and FHighest persist, so later layers keep
    // avoiding every number used before.
    void NextInput() { FMap.clear(); }

private:
    void Take(int32_t Number)
    {
        // Zero is never reserved, so ID 0 is never renumbered, in any layer.
        if (Number == 0) return;
        FTaken.insert(Number);
        FHighest = std::max(FHighest, Number);
    }

    TEarthLayer& FOutput;
    // FMap maps the current layer's IDs to output numbers; FTaken holds the numbers used by any
    // layer so far; FHighest is the largest of them, the base for new numbers.
    std::map<int32_t, int32_t> FMap;
    std::set<int32_t> FTaken;
    int32_t FHighest = 0;
};

// Appends a copy of each object of Input to Output's store, in Input's order, with its presenter
// number remapped through Numbers.
void CopyObjects(TEarthLayer& Input, TEarthLayer& Output, TPresenterNumbers& Numbers)
{
    TEarthObjectStore& from = Input.ObjectStore();
    TEarthObjectStore& to = Output.ObjectStore();
    for (int32_t i = 0; i < from.Count(); ++i) {
        TEarthObject& source = *from.GetObject(i);
        TEarthObjectHold hold(&source);
        // Created through the source's own class info with the output store as owner, so the copy
        // has the source's exact class.
        auto* copy = static_cast<TEarthObject*>(source.ClassInfo()->Create(&to));
        copy->Assign(&source);
        copy->SetGUID(source.GUID());  // not part of Assign, but of the record
        // Selection is a view state and is not carried into the written file.
        copy->SetSelected(false);
        copy->SetPresenterID(Numbers.Map(Input, source.PresenterID()));
    }
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& Args, std::istream&, std::ostream& Out, std::ostream& Err)
{
    try {
        std::vector<std::string> inputs;
        std::string output;
        TLayerFileOptions layers;
        bool help = false;
        for (size_t i = 0; i < Args.size(); ++i) {
            const std::string& argument = Args[i];
            // Consumes the next argument as the current option's value by advancing i, so the loop
            // skips it; throws when the option is the last argument.
            const auto value = [&]() -> const std::string& {
                if (i + 1 >= Args.size()) throw TUsageError("option " + argument + " needs a value");
                return Args[++i];
            };
            // Checked in this order: -o, the shared layer options, --help, then any non-empty
            // argument not starting with '-' as an input; everything else, including an empty
            // argument, is an unknown option.
            if (argument == "-o")
                output = value();
            else if (layers.Parse(argument, value)) {
            } else if (argument == "--help")
                help = true;
            else if (!argument.empty() && argument[0] != '-')
                inputs.push_back(argument);
            else
                throw TUsageError("unknown option " + argument);
        }
        // Help is only honoured after the whole argument list parsed, so an unknown option still
        // fails even with --help.
        if (help) {
            Out << Usage << LayerFileOptionsUsage;
            return 0;
        }
        if (inputs.empty()) throw TUsageError("missing IN");
        if (output.empty()) throw TUsageError("missing -o OUT.lyr");

        // The application object must exist before the view is built.
        TCommandApplication application;
        TEarth5 view;
        view.SetSaveMetaDataLocation(layers.MetaData);
        // The suffix is compared case-insensitively, so OUT.ENV also selects the environment path.
        if (SameText(QFileInfo(QString::fromStdString(output)).suffix().toStdString(), "env")) {
            // The output's folder becomes the data directory, so the environment names its layer
            // files relative to it.
            view.SetDataDirectory(QFileInfo(QString::fromStdString(output)).absolutePath().toStdString());
            for (const std::string& input : inputs) OpenLayerFile(view, input, layers);  // they stay in the view
            try {
                view.SaveEnvironmentWithLayerFiles(output);
            } catch (const std::exception& e) {
                throw TUsageError(NamingFile(output, e.what()));
            }
            return 0;
        }
        auto& combined = *new TEarthLayer(&view);
        TPresenterNumbers numbers(combined);
        for (const std::string& input : inputs) {
            // Each opened layer is deleted once copied and NextInput has run, so only the combined
            // layer's objects go on.
            for (TEarthLayer* layer : OpenLayerFile(view, input, layers)) {
                try {
                    CopyObjects(*layer, combined, numbers);
                } catch (const std::exception& e) {
                    throw TUsageError(NamingFile(input, e.what()));
                }
                numbers.NextInput();
                delete layer;
            }
        }
        const auto warn = [&](const std::string& Warning) { Err << "tuvo convert: warning: " << Warning << '\n'; };
        try {
            // The output name alone picks the writer: the GDAL formats through TEarthOGRWriter,
            // anything else as a layer file.
            if (TEarthOGRWriter::Writes(output)) {
                TEarthOGRWriter writer(&combined);
                // Warnings go to Err without stopping the write.
                writer.OnWarning = warn;
                writer.WriteLayerFile(output);
            } else {
                TEarthLYRWriter writer(&combined);
                writer.OnWarning = warn;
                writer.WriteLayerFile(output);
            }
        } catch (const std::exception& e) {
            throw TUsageError(NamingFile(output, e.what()));
        }
        return 0;
    } catch (const std::exception& e) {
        Err << "tuvo convert: " << e.what() << '\n';
        return 2;
    }
}
