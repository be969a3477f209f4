/*
 * Holds the helpers shared by the command-line commands. TLayerFileOptions::Parse recognises the
 * layer options, and TCommandApplication builds a Qt application that runs without a display.
 * OpenLayerFile turns one file name or database source into layers of a view, choosing E00 import,
 * a map layer, the program's own readers or GDAL. It applies the title column, coordinate
 * correction and table choice to the reader before it reads, or to the store once it is open.
 * Errors become TUsageError naming the file once through NamingFile, and layers left by a failed
 * open are removed.
 */
#include "cli/LayerFileOptions.h"

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Earth5.h"
#include "cli/ProjectionOptions.h"
#include "foundation/DatabaseSource.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "foundation/MessageService.h"
#include "raster/CustomMapObject.h"
#include "raster/MapLayerFromFile.h"
#include "readers/AddLayerFromFile.h"
#include "readers/EarthDBFReader.h"
#include "readers/EarthMIFReader.h"
#include "readers/EarthOGRReader.h"
#include "readers/EarthSHPReader.h"
#include "readers/ImportE00.h"

namespace {

// Before the application object exists.
bool PrepareEnvironment()
{
    // The offscreen platform is used unless the user set one, so the commands run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only critical and fatal Qt messages reach stderr; debug, info and warning messages are
    // dropped.
    qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Message) {
        if (Type == QtCriticalMsg || Type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(Message));
    });
    // Returns a value only so it can run inside the comma expression of the constructor.
    return true;
}

}  // namespace

// The comma operator runs PrepareEnvironment before the QApplication member is built and still
// passes FArgc to it.
TCommandApplication::TCommandApplication() : FApplication((PrepareEnvironment(), FArgc), FArgv) {}

// Matching is exact and case-sensitive; any other text is a usage error.
TSaveMetaDataLocation ParseMetaDataLocation(const std::string& Text)
{
    if (Text == "discard") return smdDiscard;
    if (Text == "data-dir") return smdInDataDirectory;
    if (Text == "with-file") return smdWithDataFile;
    throw TUsageError("invalid --md " + Text + " (discard, data-dir or with-file)");
}

// Prefixes the source title unless the message already contains it: with title T, "bad header"
// becomes "T: bad header", while "T: no such file" stays as it is.
std::string NamingFile(const std::string& FileName, const std::string& Message)
{
    const std::string title = SourceTitle(FileName);
    return Message.find(title) != std::string::npos ? Message : title + ": " + Message;
}

const char* const LayerFileOptionsUsage =
    "--md says where meta-data files are kept: nowhere (discard, the default), beside the file (with-file) or\n"
    "in the data directory, which is the program's folder here (data-dir). For shapefiles and MIF files,\n"
    "--title-column takes each object's title from a column of the table or the MID file, by number (0, the\n"
    "first, unless told otherwise; -1 the whole MID line) or by name; for other formats (read through GDAL)\n"
    "from a field, by number or name (the first text field unless told otherwise). For shapefiles, --divisor X,Y and\n"
    "--shift X,Y correct the coordinates (degrees = X / divisor + shift); values given here win over a\n"
    "meta-data file's. E00 files are imported with their arcs (or polygons) and texts: --no-arcs and\n"
    "--no-text leave one kind out. A database table is read through GDAL's PostgreSQL driver from\n"
    "PG:\"dbname=... host=... port=... user=...\" (the password from PGPASSWORD or ~/.pgpass); --table NAME\n"
    "reads that table (or that layer of a GDAL source of several), else every table with geometry is a layer.\n";

namespace {

// Splits at the first comma; each part must be a whole finite number. "2,3" gives {2, 3}, while
// "2", "2,x", "1,2,3" (the second part stops at a comma) and "2,inf" are rejected; a divisor part
// of 0 is also refused.
std::pair<double, double> ParsePair(const std::string& Option, const std::string& Text, bool Divisor)
{
    const size_t comma = Text.find(',');
    const auto number = [&](const std::string& Part) {
        char* end = nullptr;
        // For an empty part strtod is never called, so end stays null and the check below rejects
        // it.
        const double value = Part.empty() ? NAN : std::strtod(Part.c_str(), &end);
        if (!end || *end || !std::isfinite(value)) throw TUsageError("invalid " + Option + " " + Text + " (X,Y)");
        if (Divisor && value == 0) throw TUsageError("invalid " + Option + " " + Text + ": a divisor must not be 0");
        return value;
    };
    if (comma == std::string::npos) throw TUsageError("invalid " + Option + " " + Text + " (X,Y)");
    return {number(Text.substr(0, comma)), number(Text.substr(comma + 1))};
}

// A column number as given; none for a name.
std::optional<int32_t> ColumnNumber(const std::string& Column, const std::string& Option)
{
    // The whole text must read as a base-10 integer: "3" gives 3 and "-1" gives -1, while "NAME",
    // "3a" or an empty text mean a name. Numbers below -1 or above INT32_MAX are errors.
    char* end = nullptr;
    const long number = std::strtol(Column.c_str(), &end, 10);
    if (!end || *end || Column.empty()) return std::nullopt;
    if (number < -1 || number > INT32_MAX) throw TUsageError("invalid " + Option + " " + Column);
    return static_cast<int32_t>(number);
}

void PrepareShapeFile(TEarthSHPReader& Reader, const std::string& FileName, const TLayerFileOptions& Options)
{
    // Column 0 when none is given; otherwise a number as given or a name looked up in the
    // shapefile's table.
    Reader.SetTitleColumn(Options.TitleColumn.empty() ? 0 : TableColumnOf(FileName, Options.TitleColumn, "--title-column"));
    // A correction is set only when either option is given, and the missing one is neutral:
    // --shift 10,0 alone gives degrees = X / 1 + 10.
    if (Options.Divisor || Options.Shift) {
        const auto divisor = Options.Divisor.value_or(std::pair(1.0, 1.0));
        const auto shift = Options.Shift.value_or(std::pair(0.0, 0.0));
        Reader.SetLongXDivisor(divisor.first);
        Reader.SetLatYDivisor(divisor.second);
        Reader.SetLongXShift(shift.first);
        Reader.SetLatYShift(shift.second);
        Reader.SetKeepCorrection(true);
    }
}

// A column named rather than numbered is found among the header's columns once the file is open.
void TitleMIFFile(TEarthMIFReader& Reader, const std::string& FileName, const std::string& Column)
{
    // Each header entry is compared up to any '=' and case-insensitively; the first match wins,
    // and none is an error.
    const std::vector<std::string>& columns = Reader.MIDColumnNames();
    for (size_t k = 0; k < columns.size(); ++k)
        if (SameText(columns[k].substr(0, columns[k].find('=')), Column)) {
            Reader.SetTitleColumn(static_cast<int32_t>(k));
            return;
        }
    throw TUsageError("--title-column " + Column + ": no such column in " + FileName);
}

TEarthLayer& ImportE00File(TEarth5& View, const std::string& FileName, const TLayerFileOptions& Options)
{
    // The import options take the --no-arcs and --no-text choices; the layer at the returned index
    // is the imported one.
    const int32_t index = ImportE00(View, FileName, [&](TE00ImportOptions& Import) {
        Import.Arcs = Options.Arcs;
        Import.Text = Options.Text;
        return true;
    });
    return *View.LayerStore()->GetLayer(index);
}

}  // namespace

// A number is used as given without checking it against the table; a name needs the shapefile's
// DBF table and a field of that name.
int32_t TableColumnOf(const std::string& ShapeFile, const std::string& Column, const std::string& Option)
{
    if (const std::optional<int32_t> number = ColumnNumber(Column, Option)) return *number;
    const std::string table = TEarthSHPReader::TableFileName(ShapeFile);
    if (table.empty()) throw TUsageError(Option + " " + Column + ": " + ShapeFile + " has no table");
    const int32_t index = TEarthDBFReader(table).FieldIndex(Column);
    if (index < 0) throw TUsageError(Option + " " + Column + ": no such column in " + table);
    return index;
}

// Returns true when Argument was one of the layer options; Value is called, and so consumes the
// next argument, only for options that take one.
bool TLayerFileOptions::Parse(const std::string& Argument, const TArgumentValue& Value)
{
    if (Argument == "--md")
        MetaData = ParseMetaDataLocation(Value());
    else if (Argument == "--title-column")
        TitleColumn = Value();
    else if (Argument == "--divisor")
        Divisor = ParsePair(Argument, Value(), true);
    else if (Argument == "--shift")
        Shift = ParsePair(Argument, Value(), false);
    else if (Argument == "--table")
        Table = Value();
    else if (Argument == "--no-arcs")
        Arcs = false;
    else if (Argument == "--no-text")
        Text = false;
    else
        return false;
    return true;
}

namespace {

// A map file the reader refuses gives the reader's message; the layer made for it goes. Empty when the
// reader refuses it but GDAL reads vector data in it: the caller reads that instead.
std::optional<std::string> RefusedMapFile(TEarth5& View, const std::string& FileName, TEarthLayer*& Layer)
{
    // Only the first message the map reader reports is kept; the previous handler is restored on
    // both the normal and the exception path.
    std::string message;
    const TMessageHandler previous = SetMessageHandler([&](const std::string& Text) {
        if (message.empty()) message = Text;
    });
    int32_t index = -1;
    try {
        index = AddMapLayerFromFile(View, FileName);
    } catch (...) {
        SetMessageHandler(previous);
        throw;
    }
    SetMessageHandler(previous);
    TEarthLayer& layer = *View.LayerStore()->GetLayer(index);
    const auto* map = dynamic_cast<const TCustomMapObject*>(layer.ObjectStore().GetObject(0));
    // The file counts as a map only when the new layer's first object is a custom map object with
    // a picture; otherwise its layer is deleted.
    if (map && map->TextureData().HasPicture()) {
        Layer = &layer;
        return std::nullopt;
    }
    delete &layer;
    try {
        // Listing GDAL's layer names serves only as a probe: if it succeeds, the empty result
        // sends the caller on to the vector readers.
        TEarthOGRReader::LayerNames(FileName);
        return std::string();
    } catch (const std::exception&) {
        // A refusal without any reader message still gets a fixed text.
        return message.empty() ? "cannot be opened" : message;
    }
}

// The field titles come from: a field number counts the source's fields from 0; a name must be one of them.
void TitleOGRLayer(TEarthOGRReader& Reader, const std::string& FileName, const std::string& Column)
{
    // With no column given the reader's own choice stands. A number of -1 sets an empty title
    // field, a number past the last field is an error, and a name is matched case-insensitively
    // but stored as the source spells it.
    const std::vector<std::string>& fields = Reader.FieldNames();
    if (Column.empty()) return;
    if (const std::optional<int32_t> number = ColumnNumber(Column, "--title-column")) {
        if (*number >= static_cast<int32_t>(fields.size())) throw TUsageError("--title-column " + Column + ": no such field in " + FileName);
        Reader.SetTitleField(*number < 0 ? std::string() : fields[static_cast<size_t>(*number)]);
        return;
    }
    for (const std::string& field : fields)
        if (SameText(field, Column)) {
            Reader.SetTitleField(field);
            return;
        }
    throw TUsageError("--title-column " + Column + ": no such field in " + FileName);
}

}  // namespace

std::vector<TEarthLayer*> OpenLayerFile(TEarth5& View, const std::string& FileName, const TLayerFileOptions& Options)
{
    // A database source skips every file-type and existence check; a file must be claimed by at
    // least one reader.
    const bool database = IsDatabaseSource(FileName);
    const bool e00 = !database && SameText(std::filesystem::path(FileName).extension().string(), ".e00");
    const bool map = !database && MapObjectClassOf(FileName) != nullptr;
    const bool own = !database && LayerReaderClaims(FileName);
    if (!database && !e00 && !map && !own && !TEarthOGRReader::Recognises(FileName))
        throw TUsageError("cannot open " + FileName + ": no reader for this file type yet");
    std::error_code error;
    // The type is checked before existence, so an unreadable type is reported even for a missing
    // file.
    if (!database && !std::filesystem::is_regular_file(FileName, error)) throw TUsageError(FileName + ": no such file");
    // An accepted map returns its single layer; a refusal with a message fails; an empty refusal
    // falls through to the vector readers.
    if (map) {
        TEarthLayer* layer = nullptr;
        if (const std::optional<std::string> refused = RefusedMapFile(View, FileName, layer); !refused)
            return {layer};
        else if (!refused->empty())
            throw TUsageError(NamingFile(FileName, *refused));
    }
    TEarthLayerStore& layers = *View.LayerStore();
    // The layer count before reading marks where the rollback below stops.
    const int32_t before = layers.Count();
    try {
        if (e00) return {&ImportE00File(View, FileName, Options)};
        // Zero when no column is given and a number when numeric; a name gives none and is
        // resolved later, from the MIF header once the file is open.
        const std::optional<int32_t> mifColumn = Options.TitleColumn.empty() ? 0 : ColumnNumber(Options.TitleColumn, "--title-column");
        // The callback sets up the reader before it reads: the shapefile correction and title, a
        // numeric MIF title column, and GDAL's table or layer name.
        const int32_t index = AddLayerFromFile(View, FileName, [&](TEarthFileReader& Reader) {
            if (auto* shapes = dynamic_cast<TEarthSHPReader*>(&Reader)) PrepareShapeFile(*shapes, FileName, Options);
            if (auto* mif = dynamic_cast<TEarthMIFReader*>(&Reader); mif && mifColumn) mif->SetTitleColumn(*mifColumn);
            if (auto* source = dynamic_cast<TEarthOGRReader*>(&Reader); source && !Options.Table.empty())
                source->SetLayerName(Options.Table);
        });
        if (index < 0) throw TUsageError("no such file");
        std::vector<TEarthLayer*> opened;
        // Every layer from index on was added by this open; a GDAL source of several layers adds
        // more than one.
        for (int32_t n = index; n < layers.Count(); ++n) {
            TEarthLayer& layer = *layers.GetLayer(n);
            // An inactive store means the file could not be read, which also triggers the
            // rollback.
            if (!layer.ObjectStore().Active()) throw TUsageError("cannot be opened");
            if (auto* mif = dynamic_cast<TEarthMIFReader*>(&layer.ObjectStore()); mif && !mifColumn)
                TitleMIFFile(*mif, FileName, Options.TitleColumn);
            if (auto* ogr = dynamic_cast<TEarthOGRReader*>(&layer.ObjectStore()))
                TitleOGRLayer(*ogr, SourceTitle(FileName), Options.TitleColumn);
            opened.push_back(&layer);
        }
        return opened;
    } catch (const std::exception& e) {
        // The layers an error leaves behind go.
        while (layers.Count() > before) delete layers.GetLayer(layers.Count() - 1);
        // The message names the file once, whichever step failed.
        throw TUsageError(NamingFile(FileName, e.what()));
    }
}
