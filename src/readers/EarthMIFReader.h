#pragma once
// A MapInfo interchange file as an object store: the ".MIF" text with the header and the geometry, and
// the ".MID" beside it with one attribute line per object. The file is scanned once for where each
// object's lines start (or told by the meta-data file) and each object is read again from there when the
// store asks for it. Pen, brush and font clauses met during the scan become presenters, shared by objects
// drawn alike. A projected "CoordSys" is taken to longitude and latitude as the points are read; an object
// with a point that has none there is left out, with a warning.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/EarthFileReader.h"
#include "readers/CoordinateTransform.h"
#include "readers/CodePages.h"

class TEarthBrush;
class TEarthFont;
class TEarthPen;
class TEarthTextReader;
class TGeoDataObject;
class TPointStore;

class TEarthMIFReader : public TEarthFileReader {
    EARTH_CLASS(TEarthMIFReader)
public:
    explicit TEarthMIFReader(TEarthViewOwner* View);
    ~TEarthMIFReader() override;

    // The whole "CoordSys" line of the header.
    const std::string& MIFCoordSys() const { return FMIFCoordSys; }
    // The one character between the fields of a MID line; a tab unless the header names another.
    const std::string& MIDDelimiter() const { return FMIDDelimiter; }
    void SetMIDDelimiter(const std::string& Value);
    // "NAME=Char(22)": column name, "=" and type, in header order.
    const std::vector<std::string>& MIDColumnNames() const { return FMIDColumnNames; }
    // The MID field that titles each object, 0 for the first; -1 titles it with the whole MID line. A new
    // value releases the loaded objects, so titles are read again.
    int32_t TitleColumn() const { return FTitleColumn; }
    void SetTitleColumn(int32_t Value);

    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

    // The ".MID" beside a ".MIF", the extensions of either in any letter case; empty without one.
    static std::string AttributeFileName(const std::string& MIFFile);
    // Field Column of a MID line split at Delimiter; double quotes around a field are removed and "" inside
    // a quoted field is one quote. Empty past the last field; the whole line for -1.
    static std::string MIDField(std::string_view Line, char Delimiter, int32_t Column);

protected:
    std::unique_ptr<TEarthObject> LoadObject(int32_t i, bool IsNew) override;
    // False when the MIF file does not exist; errors in it raise.
    bool Open() override;
    bool Close() override;
    void SaveMetaData() override;
    void LoadMetaData() override;
    bool ReadHeader(std::istream& Stream) override;
    bool IndexObject(std::istream& Stream, int32_t Index) override;

private:
    struct TIndexEntry {
        int64_t MIF;  // where the object's first line starts
        int64_t MID;  // where its MID line starts; 0 without a MID file
    };
    enum TPresenterKind : uint8_t { pkNone, pkPoint, pkText, pkPolyline, pkPolygon };

    // Lines and words of the MIF text.
    bool ReadNonEmptyLine();
    bool ReadMIDLine();
    std::string_view Word(int N) const;
    bool WordIs(int N, std::string_view Keyword) const;
    [[noreturn]] void Fail(const std::string& Message) const;
    // The next non-empty line, which the object's text needs: an error names What at the end of the text.
    void NeedLine(const char* What);
    int64_t Integer(std::string_view Text, const char* What) const;
    // A count that the bytes left in the file can hold, each counted item taking at least BytesEach.
    int32_t BoundedCount(std::string_view Text, int64_t BytesEach, const char* What) const;
    Extended Degrees(std::string_view Text) const;
    TPointLL PointWords(int A, int B);
    // Longitude and latitude of a point in the file's system; one that has none marks the object left out.
    TPointLL FromSystem(double X, double Y);

    // Geometry: the current line is the object's first; the object's kind answered.
    TPresenterKind ReadGeometry(std::string_view Keyword, TGeoDataObject& Object);
    void ReadPointLines(TPointStore& Chain, std::string_view CountText);
    void ReadRegion(TGeoDataObject& Object);
    void ReadPline(TGeoDataObject& Object);
    void ReadMultipoint(TGeoDataObject& Object);
    void ReadCollection(TGeoDataObject& Object);
    // The title; Height is the text box's in Earth units.
    std::string ReadText(TGeoDataObject& Object, int32_t& Height);

    // Style clauses, with the drawing state they change.
    std::vector<std::string_view> ClauseItems(const char* Clause);
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    // From the next non-empty line: the clauses after an object, until a line that is none of them.
    void ReadStyleClauses();
    void ReadTextClauses(int32_t Height);
    int32_t PresenterFor(TPresenterKind Kind);

    void ReadMIFHeader();
    // False, and the file removed, when it does not match the data files.
    bool ReadMetaDataFile(const std::string& Name);
    bool ReadMetaDataFields(TEarthStreamReader& Reader);
    void Release();

    std::unique_ptr<TEarthTextReader> FMIF, FMID;
    std::unique_ptr<TCoordinateTransform> FTransform;  // null for longitude and latitude
    std::vector<double> FX, FY;                        // a chain on its way through the transformation
    TLeftOutObjects FLeftOut;
    // The object being read has a point with no longitude and latitude.
    bool FObjectLeftOut = false;
    std::string FLine, FMIDLine, FList;
    std::vector<TIndexEntry> FIndex;
    int64_t FNextMID = 0;  // while scanning: where the next object's MID line starts
    int32_t FVersion = 1;
    std::string FMIFCoordSys;
    std::string FMIDDelimiter = "\t";
    std::vector<std::string> FMIDColumnNames;
    int32_t FTitleColumn = -1;
    TCodePage FCodePage;
    std::unique_ptr<TEarthPen> FPen;
    std::unique_ptr<TEarthBrush> FBrush;
    std::unique_ptr<TEarthFont> FPointFont, FTitleFont;
};
