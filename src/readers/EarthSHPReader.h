#pragma once
// A shapefile as an object store: mapped, scanned once for where each shape's record starts (or told by
// the meta-data file), and each shape decoded when the store asks for it. The companion dBase table, when
// there is one, gives each object its title from a chosen column and its record number as ID. A ".prj"
// beside it names the system its coordinates are in, which are then taken to longitude and latitude; with
// none, or one that cannot be read (a warning then names it), they are longitude and latitude already.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/EarthFileReader.h"
#include "readers/CoordinateTransform.h"

class TEarthDBFReader;
class TMemoryMapStream;
class TGeoDataObject;

class TEarthSHPReader : public TEarthFileReader {
    EARTH_CLASS(TEarthSHPReader)
public:
    explicit TEarthSHPReader(TEarthViewOwner* View);
    ~TEarthSHPReader() override;

    // Longitude degrees = X / LongXDivisor + LongXShift, latitude degrees = Y / LatYDivisor + LatYShift.
    // A divisor of 0 or a value that is not finite raises EEarthException.
    double LongXDivisor() const { return FLongXDivisor; }
    void SetLongXDivisor(double Value);
    double LatYDivisor() const { return FLatYDivisor; }
    void SetLatYDivisor(double Value);
    double LongXShift() const { return FLongXShift; }
    void SetLongXShift(double Value);
    double LatYShift() const { return FLatYShift; }
    void SetLatYShift(double Value);
    // The table column titles come from; -1 titles every object "New Object". A new value releases the
    // loaded objects, so titles are read again.
    int32_t TitleColumn() const { return FTitleColumn; }
    void SetTitleColumn(int32_t Value);
    // When set, the divisors and shifts as they stand win over a meta-data file's: a meta-data file made
    // with other ones is left alone and the shapefile is scanned.
    bool KeepCorrection() const { return FKeepCorrection; }
    void SetKeepCorrection(bool Value) { FKeepCorrection = Value; }

    // The file reader's element with the divisors, the shifts and the title column. Loaded ones win over a
    // meta-data file's, as the user's own settings.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

    // The table beside a shapefile: its name with the extension ".dbf" in any letter case; empty without one.
    static std::string TableFileName(const std::string& ShapeFile);
    // The companion table while open; null without one.
    TEarthDBFReader* Table() const { return FTable.get(); }
    // The ".prj" beside a shapefile, in any letter case; empty without one.
    static std::string SystemFileName(const std::string& ShapeFile);
    // The table record (1-based) of object i, known without loading it; 0 without a table.
    int32_t RecordOf(int32_t i) const { return FIndex.at(static_cast<size_t>(i)).Record; }

protected:
    std::unique_ptr<TEarthObject> LoadObject(int32_t i, bool IsNew) override;
    // False when the shapefile does not exist; errors in it or its table raise.
    bool Open() override;
    bool Close() override;
    void SaveMetaData() override;
    void LoadMetaData() override;
    bool ReadHeader(std::istream& Stream) override;
    bool IndexObject(std::istream& Stream, int32_t Index) override;

private:
    struct TIndexEntry {
        int64_t Offset;
        int32_t Record;  // in the table, 1-based; 0 without a table
    };
    class TRecordCursor;
    // The content of the record at Offset (the Record-th in the file), its header checked against the file.
    TRecordCursor RecordContent(int64_t Offset, int32_t Record) const;
    // False when a point has no longitude and latitude in the shapefile's system: the object then has no
    // chains.
    bool ReadShape(TRecordCursor& Cursor, int32_t ShapeType, TGeoDataObject& Object);
    bool ReadMetaDataFile(const std::string& Name);
    void ReadSystemFile(const std::string& ShapeFile);
    // The system the meta-data file records: empty for longitude and latitude.
    std::string SystemText() const;
    void Release();

    std::unique_ptr<TMemoryMapStream> FMap;
    std::unique_ptr<TEarthDBFReader> FTable;
    std::unique_ptr<TCoordinateTransform> FTransform;  // null for longitude and latitude
    std::vector<double> FX, FY, FZ;                    // a chain on its way through the transformation
    TLeftOutObjects FLeftOut;
    std::vector<TIndexEntry> FIndex;
    int64_t FNextRecord = 0;  // where the scan finds the next record
    double FLongXDivisor = 1.0, FLatYDivisor = 1.0, FLongXShift = 0.0, FLatYShift = 0.0;
    int32_t FTitleColumn = -1;
    bool FKeepCorrection = false;
};
