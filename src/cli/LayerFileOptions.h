#pragma once
// What the commands that open layer files share: the options for reading them, the application a view
// needs, and opening a file as a layer of the view.
#include <QApplication>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/ProjectionOptions.h"
#include "view/EarthViewOwner.h"

class TEarth5;
class TEarthLayer;

// discard (smdDiscard), data-dir (smdInDataDirectory) or with-file (smdWithDataFile); TUsageError else.
TSaveMetaDataLocation ParseMetaDataLocation(const std::string& Text);

// --md; for shapefiles, MIF files and GDAL's sources --title-column N|NAME, for shapefiles --divisor X,Y and --shift X,Y;
// for E00 files --no-arcs and --no-text; for databases and GDAL's other sources --table NAME.
// Values given here win over those a meta-data file holds.
struct TLayerFileOptions {
    TSaveMetaDataLocation MetaData = smdDiscard;
    std::string TitleColumn;  // a column number (0 is the first) or a column name; empty for the first
    std::string Table;        // the one table (layer) of a GDAL source to read; empty for all
    std::optional<std::pair<double, double>> Divisor, Shift;
    bool Arcs = true, Text = true;

    // Takes one of these options with its value; false for any other argument. TUsageError for a bad value.
    bool Parse(const std::string& Argument, const TArgumentValue& Value);
};

// A column number as given (-1 or more), or the number of the named column in the shapefile's table;
// TUsageError naming Option otherwise.
int32_t TableColumnOf(const std::string& ShapeFile, const std::string& Column, const std::string& Option);

// The lines the commands' help gives these options.
extern const char* const LayerFileOptionsUsage;

// The layers of View reading FileName: one through the reader its extension names (a map file: one map
// object), one importing an E00 file, or one per layer of a source GDAL reads (a map file the map reader
// refuses included, and a database source "PG:...", which is never looked up as a file); TUsageError naming
// the file and what is wrong with it otherwise (a file type no reader claims, a missing file, a bad file, a
// database that cannot be reached).
std::vector<TEarthLayer*> OpenLayerFile(TEarth5& View, const std::string& FileName, const TLayerFileOptions& Options);

// A file's error as one line that names the file once (a database source without its password).
std::string NamingFile(const std::string& FileName, const std::string& Message);

// The application object views need: offscreen unless QT_QPA_PLATFORM says otherwise, and Qt's notes
// about its environment kept off standard error, which carries the commands' own lines.
class TCommandApplication {
public:
    TCommandApplication();

private:
    int FArgc = 1;
    char FName[5] = "tuvo";
    char* FArgv[2] = {FName, nullptr};
    QApplication FApplication;
};
