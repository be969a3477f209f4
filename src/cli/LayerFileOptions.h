#pragma once
// What the commands that open layer files share: the --md option, the application a view needs, and
// opening a file as a layer of the view.
#include <QApplication>
#include <string>

#include "view/EarthViewOwner.h"

class TEarth5;
class TEarthLayer;

// discard (smdDiscard), data-dir (smdInDataDirectory) or with-file (smdWithDataFile); TUsageError else.
TSaveMetaDataLocation ParseMetaDataLocation(const std::string& Text);

// A layer of View reading FileName (.lyr or .dat, in any case); TUsageError naming the file and what is
// wrong with it otherwise (other file types have no reader yet).
TEarthLayer& OpenLayerFile(TEarth5& View, const std::string& FileName);

// A file's error as one line that names the file once.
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
