/*
 * Reads a dBase III table mapped into memory, one row at a time. The constructor checks the
 * version byte and reads the record count, header size and record size. It picks the code page:
 * the one passed, else the language-driver byte, else Windows-1252. It lays out the field
 * descriptors as offsets into a record. GoToRecord copies one row into FRecord, and FieldValue
 * slices, trims and decodes a field from that copy. Fields are numbered from 0 and rows from 1.
 */
#include "readers/EarthDBFReader.h"

#include <algorithm>
#include <cstring>

#include "foundation/TextCompare.h"

namespace {

constexpr size_t HEADER_SIZE = 32;
constexpr size_t DESCRIPTOR_SIZE = 32;

// Reads Count bytes as a little-endian unsigned value: 0x10 0x27 gives 0x2710, which is 10000.
uint32_t Little(const unsigned char* Bytes, int Count)
{
    uint32_t value = 0;
    for (int i = Count - 1; i >= 0; --i) value = value << 8 | Bytes[i];
    return value;
}

}  // namespace

TEarthDBFReader::TEarthDBFReader(const std::string& FileName, std::optional<TCodePage> CodePage) : FFileName(FileName)
{
    try {
        FFile = std::make_unique<TMemoryMapStream>(FileName);
    } catch (const std::runtime_error& Error) {
        // A file that cannot be mapped is reported as EDBFException with the same message.
        throw EDBFException(Error.what());
    }
    unsigned char header[HEADER_SIZE];
    // Only version bytes 0x03 and 0x83 are accepted; a file shorter than 32 bytes fails the same
    // way.
    if (!FFile->read(reinterpret_cast<char*>(header), HEADER_SIZE) || (header[0] != 0x03 && header[0] != 0x83))
        throw EDBFException("Unsupported DBase III version in Stream");
    // A count above INT32_MAX is clamped so that it fits int32_t.
    FRecordCount = static_cast<int32_t>(std::min<uint32_t>(Little(header + 4, 4), INT32_MAX));
    FHeaderSize = static_cast<uint16_t>(Little(header + 8, 2));
    FRecordSize = static_cast<uint16_t>(Little(header + 10, 2));
    if (FHeaderSize < HEADER_SIZE)
        throw EDBFException("Table " + FileName + ": header size " + std::to_string(FHeaderSize) + " below 32 bytes");
    FCodePage = CodePage ? *CodePage : CodePageFromLanguageDriver(header[29]).value_or(DefaultCodePage());

    // The descriptors fill the bytes between the fixed header and the first record; a header size
    // of 32 gives none.
    std::string descriptors(FHeaderSize - HEADER_SIZE, '\0');
    FFile->read(descriptors.data(), static_cast<std::streamsize>(descriptors.size()));
    if (FFile->gcount() != static_cast<std::streamsize>(descriptors.size()))
        throw EDBFException("Table " + FileName + ": header cut off by the end of the file");
    // Descriptors up to the terminator, or as many whole ones as the header holds when it has none.
    uint32_t start = 1;
    for (size_t at = 0; at + DESCRIPTOR_SIZE <= descriptors.size(); at += DESCRIPTOR_SIZE) {
        const auto* d = reinterpret_cast<const unsigned char*>(descriptors.data() + at);
        // Byte 0x0D ends the list, and a zero first byte ends it too.
        if (d[0] == 0x0D || d[0] == 0) break;
        TField field{};
        std::memcpy(field.Name, d, 11);
        field.Type = static_cast<char>(d[11]);
        // Offsets begin at 1 and add up the declared lengths, and both offset and length are cut
        // to the record size. With a record size of 20 and fields of 10 and 15, the starts are 1
        // and 11 and the lengths 10 and 9.
        field.Start = std::min<uint32_t>(start, FRecordSize);
        field.Length = std::min<uint32_t>(d[16], FRecordSize - field.Start);
        FFields.push_back(field);
        start += d[16];
    }
    // Until GoToRecord is called, every field reads as empty.
    FRecord.assign(FRecordSize, ' ');
}

std::string TEarthDBFReader::FieldName(int32_t Index) const
{
    return Index >= 0 && Index < FieldCount() ? std::string(FFields[static_cast<size_t>(Index)].Name) : std::string();
}

int32_t TEarthDBFReader::FieldIndex(const std::string& Name) const
{
    // The first match ignoring case wins; -1 when none matches.
    for (int32_t i = 0; i < FieldCount(); ++i)
        if (SameText(FFields[static_cast<size_t>(i)].Name, Name)) return i;
    return -1;
}

void TEarthDBFReader::GoToRecord(int32_t N)
{
    // A row number of 0 or less leaves the current row unchanged.
    if (N <= 0) return;
    // A row past the count is blank, and a table cut short leaves the rest of its row blank.
    int64_t got = 0;
    if (N <= FRecordCount) {
        // With a header of 97 bytes and records of 20, row 3 starts at byte 137.
        const int64_t at = int64_t(FHeaderSize) + int64_t(N - 1) * FRecordSize;
        got = std::clamp<int64_t>(FFile->Size() - at, 0, FRecordSize);
        if (got > 0) std::memcpy(FRecord.data(), FFile->Memory() + at, static_cast<size_t>(got));
    }
    // Blanking the rest keeps no bytes from the row read before.
    std::fill(FRecord.begin() + got, FRecord.end(), ' ');
}

std::string TEarthDBFReader::FieldValue(int32_t Index) const
{
    if (Index < 0 || Index >= FieldCount()) return {};
    const TField& field = FFields[static_cast<size_t>(Index)];
    std::string_view value(FRecord.data() + field.Start, field.Length);
    // Text stops at the first NUL, then leading and trailing blanks are removed; an all-blank
    // field gives an empty string without decoding.
    value = value.substr(0, value.find('\0'));
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    value = value.substr(first, value.find_last_not_of(' ') - first + 1);
    return DecodeText(value, FCodePage);
}
