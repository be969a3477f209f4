// The meta-data file of file-backed stores: where it lies and the part all readers share.
#include <filesystem>
#include <memory>

#include "model/EarthFileReader.h"
#include "persistence/EarthStream.h"
#include "presenters/EarthPresenterStore.h"
#include "view/EarthViewOwner.h"

namespace {

// Reads the Linux /proc/self/exe link. On failure the result is empty, which leaves the meta-data
// name as a bare file name, taken relative to the current directory.
std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string() + "/";
}

// Trims only spaces and tabs; for example, "  a.shp\t" gives "a.shp", and a blank name gives an
// empty one.
std::string Trimmed(const std::string& Text)
{
    const size_t first = Text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : Text.substr(first, Text.find_last_not_of(" \t") - first + 1);
}

// Class name, number, title offset, name, alignment and the smallest font record.
constexpr int64_t MIN_PRESENTER_ENTRY = 1 + 4 + 1 + 1 + 1 + 11;
// Rectangle, presenter number and the closed flag.
constexpr int64_t OBJECT_ENTRY = 16 + 4 + 1;

}  // namespace

std::string TEarthFileReader::MetaDataFileName(const std::string& FileName) const
{
    const std::string name = Trimmed(FileName);
    if (name.empty()) return {};
    // For example, "/data/roads.shp" gives "roads.shp.md", used in the data directory or the
    // program's folder.
    const std::string file = std::filesystem::path(name).filename().string() + ".md";
    switch (View().SaveMetaDataLocation()) {
    case smdWithDataFile: return name + ".md";
    case smdInDataDirectory: {
        // Without a data directory files are looked for in the program's folder, and so is this one.
        const std::string& folder = View().DataDirectory();
        return (folder.empty() ? ProgramFolder() : folder) + file;
    }
    case smdWithExeFile: return ProgramFolder() + file;
    case smdDiscard: break;
    }
    // smdDiscard answers empty, which LoadFreshMetaData treats as having no meta-data file.
    return {};
}

void TEarthFileReader::WriteMetaDataBlock(TEarthStreamWriter& Writer)
{
    TEarthPresenterStore& presenters = Presenters();
    // Layout: presenter count, then each presenter's class name followed by its own record; then
    // object count, then each object's rectangle, presenter number and closed flag.
    // ReadMetaDataBlock reads in exactly this order.
    Writer.WriteInteger(presenters.Count());
    for (int32_t i = 0; i < presenters.Count(); ++i) {
        const TEarthPresenter* p = presenters.GetPresenter(i);
        Writer.WriteShortString(p->GetClassNameStr());
        p->SaveToStream(Writer);
    }
    Writer.WriteInteger(Count());
    for (int32_t i = 0; i < Count(); ++i) {
        Writer.WriteRect(GetObjectMER(i));
        Writer.WriteInteger(GetObjectPresenterID(i));
        Writer.WriteBoolean(GetObjectState(i).Has(osClosed));
    }
}

void TEarthFileReader::ReadMetaDataBlock(TEarthStreamReader& Reader)
{
    // Presenter records are then read in the current layout, the one WriteMetaDataBlock writes
    // them in.
    SetEarthStreamVersion(LYR_VERSION_CURRENT);
    int64_t at = Reader.Position();
    const int32_t presenterCount = Reader.ReadInteger();
    // Counts are checked against the smallest size of an entry, refusing any count the remaining
    // bytes cannot hold.
    Reader.CheckCount(presenterCount, MIN_PRESENTER_ENTRY, "presenter count", at);
    for (int32_t i = 0; i < presenterCount; ++i) {
        at = Reader.Position();
        const std::string className = Reader.ReadText();
        const TEarthClassInfo* info = FindEarthClass(className);
        // A class that does not derive from TEarthPresenter, or that has no factory, is refused,
        // with the error reported at the offset of its name.
        if (!info->InheritsFrom(&TEarthPresenter::ClassInfoData) || !info->Create)
            Reader.Fail("class " + className + " is not a presenter class", at);
        // Created with the store's presenter list as owner, then handed over to that list.
        std::unique_ptr<TEarthPresenter> presenter(static_cast<TEarthPresenter*>(info->Create(&Presenters())));
        presenter->LoadFromStream(Reader);
        Presenters().Add(std::move(presenter));
    }
    at = Reader.Position();
    const int32_t objectCount = Reader.ReadInteger();
    Reader.CheckCount(objectCount, OBJECT_ENTRY, "object count", at);
    // The count is set before the per-object setters below, which need those slots.
    SetCount(objectCount);
    for (int32_t i = 0; i < objectCount; ++i) {
        SetObjectMER(i, Reader.ReadRect());
        SetObjectPresenterID(i, Reader.ReadInteger());
        // Each object is marked as having a valid rectangle, since its rectangle comes from the
        // file; apart from that, only the closed flag is set.
        TEarthObjectStateSet state{osValidMER};
        if (Reader.ReadBoolean()) state.Include(osClosed);
        SetObjectState(i, state);
    }
}
