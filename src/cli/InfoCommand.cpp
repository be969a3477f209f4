/*
 * Runs the info command: flags are parsed into TInfoArguments, each file is opened through
 * OpenLayerFile, or loaded as the view's environment when it ends in .env. Every resulting layer's
 * object store is described either as a text line (DescribeLines) or as a JSON object
 * (DescribeJson). All output is gathered in a string stream and written only when every file
 * succeeded. The shared entries counter puts commas only between JSON objects, across plain files
 * and environments alike. A file's layers are deleted before the next file, and an environment is
 * cleared from the view after it is described.
 */
#include "cli/InfoCommand.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/Earth5.h"
#include "cli/LayerFileOptions.h"
#include "cli/ProjectionOptions.h"
#include "foundation/DatabaseSource.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObjectStore.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"
#include "readers/EarthOGRReader.h"

namespace {

const char* const Usage =
    "usage: tuvo info [--json] [--objects] [--md discard|data-dir|with-file] [--title-column N|NAME]\n"
    "                 [--divisor X,Y] [--shift X,Y] [--no-arcs] [--no-text] [--table NAME] FILE...\n"
    "One line per layer file: its name, store class, object count, enclosing rectangle in degrees (west south\n"
    "east north) and presenter count; --objects adds a line per object (index, class, title, chains, points).\n"
    "A map file (.img, .dt1, .dte, .map, or any raster GDAL reads: GeoTIFF, DTED, ADRG .gen, ...) is a layer of\n"
    "one map object. Any other vector format GDAL reads\n"
    "(GeoPackage, GeoJSON, KML, FlatGeobuf, GML, CSV with WKT or X/Y columns, ...) gives one line per layer of\n"
    "the source, named FILE:LAYER when there are several; a database (PG:\"...\") one line per table with\n"
    "geometry, or for the one --table names.\n"
    "An environment file (.env) gives one such line per layer of its view, named FILE:N for the N-th layer.\n"
    "--json prints one JSON document instead: an array with one entry per file or layer (with its number and\n"
    "name; a layer of a GDAL source with its number and name in the source), coordinates in Earth units as\n"
    "the engine holds them.\n";

// Files collects every non-option argument in order; Layers holds the options shared with the
// other commands.
struct TInfoArguments {
    std::vector<std::string> Files;
    bool Json = false, Objects = false, Help = false;
    TLayerFileOptions Layers;
};

// Converts Earth units to degrees with six decimals; a value of exactly twice EU_PER_DEGREE prints
// 2.000000.
std::string Degrees(int64_t EarthUnits)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.6Lf", static_cast<Extended>(EarthUnits) / EU_PER_DEGREE);
    return text;
}

std::string JsonString(const std::string& Text)
{
    std::string out = "\"";
    for (const char c : Text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The rectangle as [Long, Lat, Width, Height] in raw Earth units, not as corners.
std::string JsonMER(const TMER& M)
{
    return "[" + std::to_string(M.Long) + ", " + std::to_string(M.Lat) + ", " + std::to_string(M.Width) + ", " +
           std::to_string(M.Height) + "]";
}

// Total points over all chains of the object; a chain the store cannot give counts as zero.
int64_t PointCount(const TGroupsStore& Groups)
{
    int64_t n = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (const TPointStore* chain = Groups.PeekGroup(i)) n += chain->Count();
    return n;
}

// Text form: name, store class, object count, west south east north in degrees, and the presenter
// count, on one line.
void DescribeLines(const std::string& File, TEarthObjectStore& Store, bool Objects, std::ostream& Out)
{
    const TMER m = Store.GetMER();
    // East and north are Long plus Width and Lat plus Height, added in 64 bits before conversion.
    Out << File << ' ' << Store.GetClassNameStr() << ' ' << Store.Count() << ' ' << Degrees(m.Long) << ' '
        << Degrees(m.Lat) << ' ' << Degrees(int64_t(m.Long) + m.Width) << ' ' << Degrees(int64_t(m.Lat) + m.Height) << ' '
        << Store.Presenters().Count() << '\n';
    // Per-object lines only with --objects; objects that are not geo data show 0 chains and 0
    // points.
    if (!Objects) return;
    for (int32_t i = 0; i < Store.Count(); ++i) {
        TEarthObject& object = *Store.GetObject(i);
        const auto* geo = dynamic_cast<const TGeoDataObject*>(&object);
        // The title goes through JsonString even here, so it is quoted and cannot break the
        // one-object-per-line layout.
        Out << "  " << i << ' ' << object.GetClassNameStr() << ' ' << JsonString(object.Title()) << ' '
            << (geo ? geo->PointsGroups().Count() : 0) << ' ' << (geo ? PointCount(geo->PointsGroups()) : 0) << '\n';
    }
}

// LayerFields: what tells a layer of an environment, or nothing.
void DescribeJson(const std::string& File, const std::string& LayerFields, TEarthObjectStore& Store, std::ostream& Out)
{
    // A database source is shown by its SourceTitle, a file by its name without folder.
    const std::string name = IsDatabaseSource(File) ? SourceTitle(File) : std::filesystem::path(File).filename().string();
    // LayerFields is pasted right after the file name, so it must be empty or begin with ", ".
    Out << "{\"file\": " << JsonString(name) << LayerFields
        << ", \"store\": " << JsonString(Store.GetClassNameStr()) << ", \"mer\": " << JsonMER(Store.GetMER())
        << ", \"presenters\": [";
    TEarthPresenterStore& presenters = Store.Presenters();
    for (int32_t i = 0; i < presenters.Count(); ++i)
        Out << (i ? ", " : "") << "{\"id\": " << presenters.GetPresenter(i)->PresenterID()
            << ", \"class\": " << JsonString(presenters.GetPresenter(i)->GetClassNameStr()) << '}';
    Out << "], \"objects\": [";
    for (int32_t i = 0; i < Store.Count(); ++i) {
        TEarthObject& object = *Store.GetObject(i);
        TEarthObjectHold hold(&object);
        Out << (i ? ",\n  " : "\n  ") << "{\"class\": " << JsonString(object.GetClassNameStr()) << ", \"id\": " << object.ID()
            << ", \"title\": " << JsonString(object.Title()) << ", \"presenter\": " << object.PresenterID()
            << ", \"closed\": " << (object.Closed() ? "true" : "false") << ", \"mer\": " << JsonMER(object.GetMER())
            << ", \"chains\": [";
        // Objects that are not geo data get an empty chains list; a chain that comes back null
        // prints as [].
        if (const auto* geo = dynamic_cast<const TGeoDataObject*>(&object)) {
            const TGroupsStore& groups = geo->PointsGroups();
            for (int32_t c = 0; c < groups.Count(); ++c) {
                Out << (c ? ", " : "") << '[';
                const TPointStore* chain = groups.PeekGroup(c);
                for (int32_t k = 0; chain && k < chain->Count(); ++k) {
                    const TPointLL p = chain->GetPoint(k);
                    // Points are written in raw Earth units with their height, not in degrees.
                    Out << (k ? ", " : "") << '[' << p.Long << ", " << p.Lat << ", " << p.Height << ']';
                }
                Out << ']';
            }
        }
        Out << "]}";
    }
    Out << "]}";
}

// The extension is compared case-insensitively, so .ENV counts too.
bool IsEnvironmentFile(const std::string& File)
{
    return SameText(std::filesystem::path(File).extension().string(), ".env");
}

// Every layer of the environment's view; a layer without a store is described as an empty one.
void DescribeEnvironment(TEarth5& View, const std::string& File, const TInfoArguments& Arguments, size_t& Entries,
                         std::ostream& Out)
{
    std::error_code error;
    // A missing file is reported as such before the view tries to load it.
    if (!std::filesystem::is_regular_file(File, error)) throw TUsageError(File + ": no such file");
    try {
        View.SetEnvironmentFile(File);
        TEarthLayerStore& layers = *View.LayerStore();
        // Layers are numbered from 1, both in the text name FILE:N and in the JSON "layer" field.
        for (int32_t n = 0; n < layers.Count(); ++n) {
            TEarthLayer& layer = *layers.GetLayer(n);
            if (Arguments.Json) {
                Out << (Entries++ ? ",\n" : "\n");
                DescribeJson(File, ", \"layer\": " + std::to_string(n + 1) + ", \"name\": " + JsonString(layer.Name()),
                             layer.ObjectStore(), Out);
            } else {
                DescribeLines(File + ":" + std::to_string(n + 1), layer.ObjectStore(), Arguments.Objects, Out);
            }
        }
    } catch (const TUsageError&) {
        // A usage error already carries its message and passes on unchanged; any other exception
        // gets the file name added.
        throw;
    } catch (const std::exception& e) {
        throw TUsageError(NamingFile(File, e.what()));
    }
    // Clearing the view lets the next file start empty; on an exception this step is skipped, and
    // the command ends.
    View.Clear();
}

}  // namespace

int RunInfoCommand(const std::vector<std::string>& Args, std::istream&, std::ostream& Out, std::ostream& Err)
{
    try {
        TInfoArguments arguments;
        for (size_t i = 0; i < Args.size(); ++i) {
            const std::string& argument = Args[i];
            if (argument == "--json") {
                arguments.Json = true;
            } else if (argument == "--objects") {
                arguments.Objects = true;
            } else if (argument == "--help") {
                arguments.Help = true;
            } else if (arguments.Layers.Parse(argument, [&]() -> const std::string& {
                           if (i + 1 >= Args.size()) throw TUsageError("option " + argument + " needs a value");
                           return Args[++i];
                       })) {
            } else if (!argument.empty() && argument[0] != '-') {
                arguments.Files.push_back(argument);
            } else {
                throw TUsageError("unknown option " + argument);
            }
        }
        if (arguments.Help) {
            Out << Usage << LayerFileOptionsUsage;
            return 0;
        }
        // Files are required only when no help was asked for.
        if (arguments.Files.empty()) throw TUsageError("missing FILE");

        TCommandApplication application;
        TEarth5 view;
        view.SetSaveMetaDataLocation(arguments.Layers.MetaData);
        // Nothing is printed until every file has been read, so that an error leaves no partial output.
        std::ostringstream text;
        // With --json the separate entries are wrapped in one array.
        if (arguments.Json) text << '[';
        size_t entries = 0;
        for (const std::string& file : arguments.Files) {
            // Environments share the entries counter, so commas stay correct when they are mixed
            // with plain files.
            if (IsEnvironmentFile(file)) {
                DescribeEnvironment(view, file, arguments, entries, text);
                continue;
            }
            const std::vector<TEarthLayer*> layers = OpenLayerFile(view, file, arguments.Layers);
            for (size_t n = 0; n < layers.size(); ++n) {
                TEarthObjectStore& store = layers[n]->ObjectStore();
                // A source of GDAL's names each of its layers: its number in the source and its name.
                const auto* source = dynamic_cast<const TEarthOGRReader*>(&store);
                try {
                    if (arguments.Json) {
                        text << (entries++ ? ",\n" : "\n");
                        DescribeJson(file,
                                     source ? ", \"layer\": " + std::to_string(n + 1) + ", \"name\": " + JsonString(source->LayerName()) : "",
                                     store, text);
                    } else {
                        const std::string title = SourceTitle(file);
                        // The text name gets ":LAYER" only for a GDAL source with several layers,
                        // or for a database. A GeoPackage with one layer prints its plain title;
                        // one with layers a and b prints TITLE:a and TITLE:b.
                        DescribeLines(source && (layers.size() > 1 || IsDatabaseSource(file)) ? title + ":" + source->LayerName() : title, store,
                                      arguments.Objects, text);
                    }
                } catch (const std::exception& e) {
                    throw TUsageError(NamingFile(file, e.what()));
                }
            }
            // The file's layers are removed before the next file is opened.
            for (TEarthLayer* layer : layers) delete layer;
        }
        if (arguments.Json) text << "\n]\n";
        // Reached only when every file was described, so output is all or nothing.
        Out << text.str();
        return 0;
    } catch (const std::exception& e) {
        Err << "tuvo info: " << e.what() << '\n';
        return 2;
    }
}
