#include "model/EarthFileReader.h"

#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthFileReader, TEarthObjectStore, CreateStoreForLayer<TEarthFileReader>)

void TEarthFileReader::SetFileName(const std::string& Name)
{
    FGivenFileName = Name;
    FFileName = View().FindFile(Name);
}

bool TEarthFileReader::ReadHeader(std::istream&) { return true; }

bool TEarthFileReader::IndexObject(std::istream&, int32_t) { return false; }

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
    Stream.clear();
    Stream.seekg(0, std::ios::end);
    const std::streamoff size = Stream.tellg();
    Stream.seekg(0);
    SetCount(0);
    const bool header = ReadHeader(Stream);
    if (header) {
        while (IndexObject(Stream, Count())) {
            SetCount(Count() + 1);
            GetObject(Count() - 1);
            if (Count() % 256 != 0) continue;
            const std::streamoff at = Stream.tellg();
            const std::streamoff position = at < 0 ? size : at;  // a stream read to its end answers -1
            view.Progress(pmPercent, std::to_string(size > 0 ? position * 100 / size : 100));
        }
    }
    view.Progress(pmEnd, "Finished");
    return header;
}
