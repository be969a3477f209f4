#pragma once
// The base of object stores read from a data file: the file name, found through the view, and the scan
// that indexes a file object by object. Readers supply the header, the indexing of one object and its
// loading.
#include <functional>
#include <istream>
#include <string>

#include "model/EarthObjectStore.h"

class TEarthStreamReader;
class TEarthStreamWriter;

// The first word of a meta-data file; a file with another one is deleted.
constexpr uint16_t META_DATA_VERSION = 259;

class TEarthFileReader : public TEarthObjectStore {
    EARTH_CLASS(TEarthFileReader)
public:
    using TEarthObjectStore::TEarthObjectStore;

    const std::string& FileName() const { return FFileName; }
    // Stores the full name the view finds for Name; empty when it finds none. A database source
    // ("PG:...") is stored as given.
    void SetFileName(const std::string& Name);
    // Name as last given to SetFileName, kept so that a file not found is not forgotten.
    const std::string& GivenFileName() const { return FGivenFileName; }

    // Adds "Filename", relative to the view's data directory.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

    // The meta-data file of a data file as the view's SaveMetaDataLocation places it: the data file's
    // name with ".md" appended, beside it or by its file part in the data directory or the program's
    // folder; empty for smdDiscard.
    std::string MetaDataFileName(const std::string& FileName) const;
    // The index came from the meta-data file rather than a scan.
    bool IndexFromMetaData() const { return FIndexFromMetaData; }

protected:
    // For Open: false when the data file is missing (a database source is never looked for); else names the store after the file, runs Read with its
    // name (Release undoes a Read that throws, and the error travels on) and opens the store.
    bool OpenDataFile(const std::function<void(const std::string& Name)>& Read, const std::function<void()>& Release);
    // The index from the meta-data file, or else a scan of Stream, which is then kept in a meta-data
    // file when the view keeps them.
    void LoadOrBuildIndex(std::istream& Stream);
    // The meta-data file: loading fills the index when the file matches the data file; saving writes it.
    virtual void SaveMetaData() {}
    virtual void LoadMetaData() {}
    // The part every reader's meta-data file begins with (after the version word): the store's presenters
    // and each object's rectangle, presenter number and closed state. Reading sets the file version in
    // force to the current one and refuses counts the bytes cannot hold.
    virtual void ReadMetaDataBlock(TEarthStreamReader& Reader);
    virtual void WriteMetaDataBlock(TEarthStreamWriter& Writer);

    // Reads what precedes the objects; the base has nothing to read.
    virtual bool ReadHeader(std::istream& Stream);
    // Indexes the objects from the start of the stream, loading each as it is found (which leaves the
    // stream at the next record), and reports progress through the view. Answers ReadHeader's result.
    virtual bool BuildIndex(std::istream& Stream);
    // Records where object Index starts; false when the stream holds no further object.
    virtual bool IndexObject(std::istream& Stream, int32_t Index);

    // For LoadMetaData: reads the data file's meta-data file with Read when there is one no older than the
    // data file (an older one is ignored, and never replaced either); when Read fails or throws, Discard
    // undoes what it read. Sets IndexFromMetaData to whether the index was taken.
    void LoadFreshMetaData(const std::function<bool(const std::string& MetaDataFile)>& Read,
                           const std::function<void()>& Discard);

    // Set by LoadMetaData when it took the index.
    bool FIndexFromMetaData = false;

private:
    std::string FFileName;
    std::string FGivenFileName;
};
