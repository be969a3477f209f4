/*
 * Implements the file name and the indexing scan of file-backed stores. SetFileName resolves the
 * name through the view. OpenDataFile checks that the file exists, names the store and runs the
 * reader's Read callback before opening it. LoadOrBuildIndex takes the index from the meta-data
 * file when LoadMetaData sets FIndexFromMetaData; otherwise it scans with BuildIndex, which drives
 * the ReadHeader and IndexObject hooks, and then saves meta-data unless the view discards it.
 */
#include "model/EarthFileReader.h"

#include <filesystem>

#include "foundation/DatabaseSource.h"
#include "foundation/PropertyAccessors.h"
#include "model/ModelProperties.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthFileReader, TEarthObjectStore, CreateStoreForLayer<TEarthFileReader>)

void TEarthFileReader::SetFileName(const std::string& Name)
{
    FGivenFileName = Name;
    // A database's connection text names no file: it is taken as it stands.
    FFileName = IsDatabaseSource(Name) ? Name : View().FindFile(Name);
}

// The base reads no header and finds no objects, so its scan indexes nothing.
bool TEarthFileReader::ReadHeader(std::istream&) { return true; }

bool TEarthFileReader::IndexObject(std::istream&, int32_t) { return false; }

bool TEarthFileReader::OpenDataFile(const std::function<void(const std::string& Name)>& Read,
                                    const std::function<void()>& Release)
{
    const std::string& name = FileName();
    std::error_code error;
    // A database source skips the file check. The error_code overload makes a missing or
    // unreadable path answer false instead of throwing.
    if (name.empty() || (!IsDatabaseSource(name) && !std::filesystem::is_regular_file(name, error))) return false;
    // The store takes the file part of the name; for example, "/data/roads.shp" gives "roads.shp".
    SetName(IsDatabaseSource(name) ? SourceTitle(name) : std::filesystem::path(name).filename().string());
    try {
        Read(name);
    } catch (...) {
        // Release undoes what Read did and the error is rethrown, so the store is not opened.
        Release();
        throw;
    }
    // The qualified call skips virtual dispatch, so a derived Open that calls OpenDataFile is not
    // entered again.
    return TEarthFileReader::Open();
}

void TEarthFileReader::LoadFreshMetaData(const std::function<bool(const std::string& MetaDataFile)>& Read,
                                         const std::function<void()>& Discard)
{
    // Cleared first, so every early return leaves the flag false.
    FIndexFromMetaData = false;
    const std::string name = MetaDataFileName(FileName());
    std::error_code error;
    if (name.empty() || !std::filesystem::is_regular_file(name, error)) return;
    const std::filesystem::file_time_type dataTime = std::filesystem::last_write_time(FileName(), error);
    if (error) return;
    const std::filesystem::file_time_type metaTime = std::filesystem::last_write_time(name, error);
    // Meta-data older than the data file is ignored; equal times are accepted.
    if (error || metaTime < dataTime) return;
    try {
        FIndexFromMetaData = Read(name);
    } catch (const std::exception&) {
        FIndexFromMetaData = false;
    }
    if (!FIndexFromMetaData) Discard();
}

void TEarthFileReader::LoadOrBuildIndex(std::istream& Stream)
{
    LoadMetaData();
    if (FIndexFromMetaData) return;
    BuildIndex(Stream);
    if (View().SaveMetaDataLocation() != smdDiscard) SaveMetaData();
}

bool TEarthFileReader::BuildIndex(std::istream& Stream)
{
    TEarthViewOwner& view = View();
    view.Progress(pmStart, "Mapping");
    // Flags left from earlier reads, such as end of file, would make the seeks fail, so they are
    // cleared first.
    Stream.clear();
    Stream.seekg(0, std::ios::end);
    const std::streamoff size = Stream.tellg();
    Stream.seekg(0);
    // The index is rebuilt from zero.
    SetCount(0);
    const bool header = ReadHeader(Stream);
    if (header) {
        while (IndexObject(Stream, Count())) {
            SetCount(Count() + 1);
            // The count grows before loading, so index Count() - 1 is valid for LoadForIndex.
            LoadForIndex(Count() - 1);
            if (Count() % 256 != 0) continue;
            const std::streamoff at = Stream.tellg();
            const std::streamoff position = at < 0 ? size : at;  // a stream read to its end answers -1
            // Reported every 256 objects; for example, position 5000 of 20000 bytes reports "25".
            view.Progress(pmPercent, std::to_string(size > 0 ? position * 100 / size : 100));
        }
    }
    view.Progress(pmEnd, "Finished");
    return header;
}

namespace {

constexpr TPublishedProperty EARTH_FILE_READER_PROPERTIES[] = {
    StringProperty<&TEarthFileReader::FileName, &TEarthFileReader::SetFileName>("FileName", TPropertyType::FileName),
};

}  // namespace

const std::span<const TPublishedProperty> EarthFileReaderProperties = EARTH_FILE_READER_PROPERTIES;
