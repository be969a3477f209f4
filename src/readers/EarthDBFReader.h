#pragma once
// A dBase III table read one record at a time, for the titles of a shapefile's shapes. Text comes out as
// UTF-8, decoded by the code page the caller names or the table's language-driver byte declares.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "readers/CodePages.h"
#include "readers/MemoryMapStream.h"

class EDBFException : public std::runtime_error {
public:
    explicit EDBFException(const std::string& Message) : std::runtime_error(Message) {}
};

class TEarthDBFReader {
public:
    // Reads the header and the field descriptors; EDBFException for another dBase version or a header
    // that does not hold together.
    explicit TEarthDBFReader(const std::string& FileName, std::optional<TCodePage> CodePage = std::nullopt);

    int32_t RecordCount() const { return FRecordCount; }
    int32_t FieldCount() const { return static_cast<int32_t>(FFields.size()); }
    // The field's name; empty out of range.
    std::string FieldName(int32_t Index) const;
    // The index of the field with this name in any case; -1 when there is none.
    int32_t FieldIndex(const std::string& Name) const;
    const TCodePage& CodePage() const { return FCodePage; }

    // Reads record N (1-based) into the buffer; N of 0 or less does nothing; a record past the table's
    // count or the file's end gives an empty row.
    void GoToRecord(int32_t N);
    // The field's text in the current record, trimmed, up to a NUL; empty out of range.
    std::string FieldValue(int32_t Index) const;

private:
    struct TField {
        char Name[12];
        char Type;
        uint32_t Start;
        uint32_t Length;  // within the record, however long the descriptor says the field is
    };

    std::string FFileName;
    // Mapped, as the shapes are: a title is a copy out of the page, not a seek and a buffer refill.
    std::unique_ptr<TMemoryMapStream> FFile;
    std::vector<TField> FFields;
    std::string FRecord;
    TCodePage FCodePage;
    uint16_t FHeaderSize = 0;
    uint16_t FRecordSize = 0;
    int32_t FRecordCount = 0;
};
