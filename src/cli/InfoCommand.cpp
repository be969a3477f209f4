#include "cli/InfoCommand.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/Earth5.h"
#include "cli/LayerFileOptions.h"
#include "cli/ProjectionOptions.h"
#include "model/EarthLayer.h"
#include "model/EarthObjectStore.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"

namespace {

const char* const Usage =
    "usage: tuvo info [--json] [--objects] [--md discard|data-dir|with-file] [--title-column N|NAME]\n"
    "                 [--divisor X,Y] [--shift X,Y] FILE...\n"
    "One line per layer file: its name, store class, object count, enclosing rectangle in degrees (west south\n"
    "east north) and presenter count; --objects adds a line per object (index, class, title, chains, points).\n"
    "--json prints one JSON document instead: an array with one entry per file, coordinates in Earth units as\n"
    "the engine holds them.\n";

struct TInfoArguments {
    std::vector<std::string> Files;
    bool Json = false, Objects = false, Help = false;
    TLayerFileOptions Layers;
};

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

std::string JsonMER(const TMER& M)
{
    return "[" + std::to_string(M.Long) + ", " + std::to_string(M.Lat) + ", " + std::to_string(M.Width) + ", " +
           std::to_string(M.Height) + "]";
}

int64_t PointCount(const TGroupsStore& Groups)
{
    int64_t n = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (const TPointStore* chain = Groups.PeekGroup(i)) n += chain->Count();
    return n;
}

void DescribeLines(const std::string& File, TEarthObjectStore& Store, bool Objects, std::ostream& Out)
{
    const TMER m = Store.GetMER();
    Out << File << ' ' << Store.GetClassNameStr() << ' ' << Store.Count() << ' ' << Degrees(m.Long) << ' '
        << Degrees(m.Lat) << ' ' << Degrees(int64_t(m.Long) + m.Width) << ' ' << Degrees(int64_t(m.Lat) + m.Height) << ' '
        << Store.Presenters().Count() << '\n';
    if (!Objects) return;
    for (int32_t i = 0; i < Store.Count(); ++i) {
        TEarthObject& object = *Store.GetObject(i);
        const auto* geo = dynamic_cast<const TGeoDataObject*>(&object);
        Out << "  " << i << ' ' << object.GetClassNameStr() << ' ' << JsonString(object.Title()) << ' '
            << (geo ? geo->PointsGroups().Count() : 0) << ' ' << (geo ? PointCount(geo->PointsGroups()) : 0) << '\n';
    }
}

void DescribeJson(const std::string& File, TEarthObjectStore& Store, std::ostream& Out)
{
    Out << "{\"file\": " << JsonString(std::filesystem::path(File).filename().string())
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
        if (const auto* geo = dynamic_cast<const TGeoDataObject*>(&object)) {
            const TGroupsStore& groups = geo->PointsGroups();
            for (int32_t c = 0; c < groups.Count(); ++c) {
                Out << (c ? ", " : "") << '[';
                const TPointStore* chain = groups.PeekGroup(c);
                for (int32_t k = 0; chain && k < chain->Count(); ++k) {
                    const TPointLL p = chain->GetPoint(k);
                    Out << (k ? ", " : "") << '[' << p.Long << ", " << p.Lat << ", " << p.Height << ']';
                }
                Out << ']';
            }
        }
        Out << "]}";
    }
    Out << "]}";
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
        if (arguments.Files.empty()) throw TUsageError("missing FILE");

        TCommandApplication application;
        TEarth5 view;
        view.SetSaveMetaDataLocation(arguments.Layers.MetaData);
        // Nothing is printed until every file has been read, so that an error leaves no partial output.
        std::ostringstream text;
        if (arguments.Json) text << '[';
        for (size_t i = 0; i < arguments.Files.size(); ++i) {
            const std::string& file = arguments.Files[i];
            TEarthLayer& layer = OpenLayerFile(view, file, arguments.Layers);
            try {
                if (arguments.Json) {
                    text << (i ? ",\n" : "\n");
                    DescribeJson(file, layer.ObjectStore(), text);
                } else {
                    DescribeLines(file, layer.ObjectStore(), arguments.Objects, text);
                }
            } catch (const std::exception& e) {
                throw TUsageError(NamingFile(file, e.what()));
            }
            delete &layer;
        }
        if (arguments.Json) text << "\n]\n";
        Out << text.str();
        return 0;
    } catch (const std::exception& e) {
        Err << "tuvo info: " << e.what() << '\n';
        return 2;
    }
}
