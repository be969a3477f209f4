#include "cli/LayerFileOptions.h"

#include <QApplication>
#include <cstdio>
#include <filesystem>

#include "app/Earth5.h"
#include "cli/ProjectionOptions.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "persistence/EarthLYRReader.h"

namespace {

// Before the application object exists.
bool PrepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Message) {
        if (Type == QtCriticalMsg || Type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(Message));
    });
    return true;
}

}  // namespace

TCommandApplication::TCommandApplication() : FApplication((PrepareEnvironment(), FArgc), FArgv) {}

TSaveMetaDataLocation ParseMetaDataLocation(const std::string& Text)
{
    if (Text == "discard") return smdDiscard;
    if (Text == "data-dir") return smdInDataDirectory;
    if (Text == "with-file") return smdWithDataFile;
    throw TUsageError("invalid --md " + Text + " (discard, data-dir or with-file)");
}

std::string NamingFile(const std::string& FileName, const std::string& Message)
{
    return Message.find(FileName) != std::string::npos ? Message : FileName + ": " + Message;
}

TEarthLayer& OpenLayerFile(TEarth5& View, const std::string& FileName)
{
    const std::string extension = std::filesystem::path(FileName).extension().string();
    if (!SameText(extension, ".lyr") && !SameText(extension, ".dat"))
        throw TUsageError("cannot open " + FileName + ": no reader for this file type yet");
    std::error_code error;
    if (!std::filesystem::is_regular_file(FileName, error)) throw TUsageError(FileName + ": no such file");
    auto* layer = new TEarthLayer(&View);
    try {
        auto* store = new TEarthLYRReader(&View);
        layer->SetObjectStore(store);
        store->SetFileName(FileName);
        store->Activate();
        if (!store->Active()) throw TUsageError("cannot be opened");
    } catch (const std::exception& e) {
        delete layer;
        throw TUsageError(NamingFile(FileName, e.what()));
    }
    return *layer;
}
