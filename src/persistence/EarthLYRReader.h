#pragma once
// A layer file as an object store: one scan records where every object's record starts (or the
// meta-data file tells), and objects are read on demand from a mapping of the file. ".DAT" files are
// layer files too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/EarthFileReader.h"

class TEarthStreamReader;

class TEarthLYRReader : public TEarthFileReader {
    EARTH_CLASS(TEarthLYRReader)
public:
    explicit TEarthLYRReader(TEarthViewOwner* View);
    ~TEarthLYRReader() override;

    // The object classes met in the file, in index order.
    const std::vector<const TEarthClassInfo*>& Classes() const { return FClasses; }

protected:
    std::unique_ptr<TEarthObject> LoadObject(int32_t i, bool IsNew) override;
    // False when the file does not exist; errors in the file raise.
    bool Open() override;
    bool Close() override;
    void SaveMetaData() override;
    // Takes the meta-data file only when it is not older than the layer file and every value in it fits
    // the layer file; otherwise deletes it, and the file is scanned.
    void LoadMetaData() override;
    bool ReadHeader(std::istream& Stream) override;
    bool IndexObject(std::istream& Stream, int32_t Index) override;

private:
    struct TIndexEntry {
        uint8_t ClassIndex;
        int64_t Offset;
    };
    // Reads a group's count and class name at the current position; a count of 0 ends the file.
    int32_t ReadGroupHead(const TEarthClassInfo*& Class);
    uint8_t ClassIndex(const TEarthClassInfo* Class);
    bool ReadMetaDataFile(const std::string& Name);
    // Every value of the meta-data file's LYR part checked against the mapped file.
    bool ReadIndex(TEarthStreamReader& Reader);
    bool GroupsMatch();
    void Release();

    std::unique_ptr<TEarthStreamReader> FReader;
    std::vector<const TEarthClassInfo*> FClasses;
    std::vector<TIndexEntry> FIndex;
    int32_t FGroupLeft = 0;
    uint8_t FGroupClass = 0;
    bool FEnded = false;
};
