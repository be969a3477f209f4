#pragma once
// The base of object stores read from a data file: the file name, found through the view, and the scan
// that indexes a file object by object. Readers supply the header, the indexing of one object and its
// loading.
#include <istream>
#include <string>

#include "model/EarthObjectStore.h"

class TEarthFileReader : public TEarthObjectStore {
    EARTH_CLASS(TEarthFileReader)
public:
    using TEarthObjectStore::TEarthObjectStore;

    const std::string& FileName() const { return FFileName; }
    // Stores the full name the view finds for Name; empty when it finds none.
    void SetFileName(const std::string& Name);
    // Name as last given to SetFileName, kept so that a file not found is not forgotten.
    const std::string& GivenFileName() const { return FGivenFileName; }

    // Adds "Filename", relative to the view's data directory.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

protected:
    // Reads what precedes the objects; the base has nothing to read.
    virtual bool ReadHeader(std::istream& Stream);
    // Indexes the objects from the start of the stream, loading each as it is found (which leaves the
    // stream at the next record), and reports progress through the view. Answers ReadHeader's result.
    virtual bool BuildIndex(std::istream& Stream);
    // Records where object Index starts; false when the stream holds no further object.
    virtual bool IndexObject(std::istream& Stream, int32_t Index);

private:
    std::string FFileName;
    std::string FGivenFileName;
};
