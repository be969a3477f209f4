/*
 * Reads and writes fixed-size little-endian values, code-page short strings, points, rectangles
 * and length-prefixed pictures over standard streams. The reader measures the stream's size once
 * at construction. Position, Remaining, Seek and the checks that reject damaged counts and
 * enumerations all rest on that size. Short reads never throw: missing bytes read as zero and the
 * PastEnd flag is set for the caller to inspect. The writer turns on stream exceptions, so any
 * write failure raises. A file-wide version, clamped to the current one, lets record readers
 * choose their layout.
 */
#include "persistence/EarthStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "persistence/CodePage1252.h"

// Values are copied byte for byte between memory and the file, so the file's little-endian layout
// only holds on a little-endian host.
static_assert(std::endian::native == std::endian::little, "records are copied as they lie in memory");

EARTH_CLASS_DEFINE(TEarthStreamReader, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TEarthStreamWriter, TEarthRoot, nullptr)

namespace {

uint16_t GStreamVersion = LYR_VERSION_CURRENT;

template <class T>
T ReadValue(TEarthStreamReader& Reader)
{
    T value;
    Reader.Read(&value, sizeof value);
    return value;
}

template <class T>
void WriteValue(TEarthStreamWriter& Writer, T Value)
{
    Writer.Write(&Value, sizeof Value);
}

}  // namespace

uint16_t EarthStreamVersion() { return GStreamVersion; }

// Example: a file stating version 0x0500 is read as 0x0405; versions below the oldest are stored
// as given.
void SetEarthStreamVersion(uint16_t Version) { GStreamVersion = std::min(Version, LYR_VERSION_CURRENT); }

// ---------------------------------------------------------------------------------------------
// TEarthStreamReader

TEarthStreamReader::TEarthStreamReader(std::unique_ptr<std::istream> Stream, std::string Name)
    : TEarthStreamReader(*Stream, std::move(Name))
{
    FOwned = std::move(Stream);
}

TEarthStreamReader::TEarthStreamReader(std::istream& Stream, std::string Name) : FStream(&Stream), FName(std::move(Name))
{
    // The size is measured by seeking to the end and back. If tellg fails at the start, the reader
    // returns to offset 0; a failed measurement gives a size of 0.
    const std::istream::pos_type at = Stream.tellg();
    Stream.seekg(0, std::ios::end);
    FSize = std::max<int64_t>(0, static_cast<int64_t>(Stream.tellg()));
    Stream.seekg(at < 0 ? std::istream::pos_type(0) : at);
}

TEarthStreamReader::~TEarthStreamReader() = default;

int64_t TEarthStreamReader::Position() const
{
    const std::istream::pos_type at = FStream->tellg();
    // tellg answers -1 once the stream is in a failed state; that is reported as the end, so
    // Remaining becomes 0 rather than negative.
    return at < 0 ? FSize : static_cast<int64_t>(at);
}

void TEarthStreamReader::Seek(int64_t Position)
{
    // Clearing first lets a seek work after a short read or an earlier failure. The clamp keeps
    // the position in [0, Size].
    FStream->clear();
    FStream->seekg(std::clamp<int64_t>(Position, 0, FSize));
}

int32_t TEarthStreamReader::Read(void* Buffer, int32_t Count)
{
    if (Count <= 0) return 0;
    // Zeroing the buffer beforehand is what makes missing bytes read as zero. For example, a
    // ReadInteger with two bytes left yields those two low bytes and two zero high bytes.
    std::memset(Buffer, 0, static_cast<size_t>(Count));
    FStream->read(static_cast<char*>(Buffer), Count);
    const auto got = static_cast<int32_t>(FStream->gcount());
    // A short read stays at the end, ready for the next one.
    if (got < Count) {
        // The failbit and eofbit are cleared so that later tellg and read calls still work; only
        // FPastEnd remembers the shortfall.
        FStream->clear();
        FPastEnd = true;
    }
    return got;
}

int32_t TEarthStreamReader::ReadBuffer(void* Buffer, int32_t Count) { return Read(Buffer, Count); }

bool TEarthStreamReader::ReadBoolean() { return ReadByte() == 'T'; }
double TEarthStreamReader::ReadDouble() { return ReadValue<double>(*this); }
uint16_t TEarthStreamReader::ReadWord() { return ReadValue<uint16_t>(*this); }
uint8_t TEarthStreamReader::ReadByte() { return ReadValue<uint8_t>(*this); }
int16_t TEarthStreamReader::ReadSmallInt() { return ReadValue<int16_t>(*this); }
int32_t TEarthStreamReader::ReadInteger() { return ReadValue<int32_t>(*this); }

void TEarthStreamReader::ReadShortString(uint8_t (&Buffer)[256])
{
    Buffer[0] = ReadByte();
    // The length byte is at most 255, so the text always fits after it in the 256-byte buffer.
    Read(Buffer + 1, Buffer[0]);
}

TPointLL TEarthStreamReader::ReadPoint(bool HeightFlag, bool CompactFlag)
{
    TPointLL p;
    if (CompactFlag) {
        // Minutes beyond what 32 bits hold can only come from a damaged file: they saturate.
        p.Long = Clamp32(int64_t(ReadSmallInt()) * EU_PER_MINUTE);
        p.Lat = Clamp32(int64_t(ReadSmallInt()) * EU_PER_MINUTE);
        if (HeightFlag) p.Height = Clamp32(int64_t(ReadSmallInt()) * EU_PER_MINUTE);
    } else {
        p.Long = ReadInteger();
        p.Lat = ReadInteger();
        if (HeightFlag) p.Height = ReadInteger();
    }
    // Both the compact and the full forms normalize the longitude; latitude and height are taken
    // as read.
    p.Long = NormalizeLong(p.Long);
    return p;
}

TMER TEarthStreamReader::ReadRect()
{
    TMER r;
    r.Long = ReadInteger();
    r.Lat = ReadInteger();
    r.Width = ReadInteger();
    r.Height = ReadInteger();
    return r;
}

TMER TEarthStreamReader::ReadBounds() { return ReadRect(); }

std::string TEarthStreamReader::ReadText()
{
    uint8_t buffer[256];
    ReadShortString(buffer);
    return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(buffer + 1), buffer[0]));
}

void TEarthStreamReader::ReadPicture(std::string* Picture)
{
    if (!Picture) return;
    const int64_t at = Position();
    const int32_t length = ReadInteger();
    // The offset reported is where the length field starts. With a minimum record size of 1, the
    // length must fit in the bytes left: 20 with only 10 remaining fails, as does any negative
    // length.
    CheckCount(length, 1, "picture length", at);
    Picture->resize(static_cast<size_t>(length));
    Read(Picture->data(), length);
}

void TEarthStreamReader::Fail(const std::string& What, int64_t Offset) const
{
    throw EEarthReadError(FName + ": " + What + " at offset " + std::to_string(Offset));
}

void TEarthStreamReader::CheckCount(int64_t Count, int64_t MinRecordSize, const char* What, int64_t Offset) const
{
    // Count comes from 32-bit fields and the sizes are small, so the product stays within 64 bits.
    // Example: a count of 100 of 8-byte records needs at least 800 bytes remaining.
    if (Count < 0 || Count * MinRecordSize > Remaining())
        Fail(std::string("bad ") + What + " " + std::to_string(Count), Offset);
}

uint8_t TEarthStreamReader::CheckEnum(uint8_t Value, int Limit, const char* What, int64_t Offset) const
{
    // Example: with Limit 4, values 0 to 3 pass and 4 fails as "bad <What> 4".
    if (Value >= Limit) Fail(std::string("bad ") + What + " " + std::to_string(Value), Offset);
    return Value;
}

// ---------------------------------------------------------------------------------------------
// TEarthStreamWriter

TEarthStreamWriter::TEarthStreamWriter(std::unique_ptr<std::ostream> Stream) : TEarthStreamWriter(*Stream)
{
    FOwned = std::move(Stream);
}

TEarthStreamWriter::TEarthStreamWriter(std::ostream& Stream) : FStream(&Stream)
{
    // A failing device raises its own error through the stream.
    FStream->exceptions(std::ios::badbit | std::ios::failbit);
}

TEarthStreamWriter::~TEarthStreamWriter() = default;

void TEarthStreamWriter::Write(const void* Buffer, int32_t Count)
{
    if (Count > 0) FStream->write(static_cast<const char*>(Buffer), Count);
}

void TEarthStreamWriter::WriteBuffer(const void* Buffer, int32_t Count) { Write(Buffer, Count); }
// The writer uses the same 'T' and 'F' bytes that ReadBoolean expects.
void TEarthStreamWriter::WriteBoolean(bool Value) { WriteByte(Value ? 'T' : 'F'); }
void TEarthStreamWriter::WriteDouble(double Value) { WriteValue(*this, Value); }
void TEarthStreamWriter::WriteWord(uint16_t Value) { WriteValue(*this, Value); }
void TEarthStreamWriter::WriteByte(uint8_t Value) { WriteValue(*this, Value); }
void TEarthStreamWriter::WriteSmallInt(int16_t Value) { WriteValue(*this, Value); }
void TEarthStreamWriter::WriteInteger(int32_t Value) { WriteValue(*this, Value); }

void TEarthStreamWriter::WriteShortString(const std::string& Text)
{
    int replaced = 0;
    // Characters that the code page lacks become "?", and replaced counts them for the warning.
    std::string bytes = Utf8ToCp1252(Text, replaced);
    if (replaced > 0 && OnWarning)
        OnWarning("text \"" + Text + "\" has " + std::to_string(replaced) +
                  " character(s) outside the Windows-1252 code page, written as \"?\"");
    // The length is a single byte, so anything over 255 bytes is cut. For example, 300 converted
    // bytes give a warning, a length byte of 255 and the first 255 bytes.
    if (bytes.size() > 255) {
        if (OnWarning) OnWarning("text \"" + Text + "\" is longer than 255 characters, cut after the 255th");
        bytes.resize(255);
    }
    WriteByte(static_cast<uint8_t>(bytes.size()));
    Write(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void TEarthStreamWriter::WriteRect(const TMER& Rect)
{
    WriteInteger(Rect.Long);
    WriteInteger(Rect.Lat);
    WriteInteger(Rect.Width);
    WriteInteger(Rect.Height);
}

void TEarthStreamWriter::WritePoint(const TPointLL& Point, bool HeightFlag, bool CompactFlag)
{
    if (CompactFlag) {
        // The division truncates toward zero, so a point read back from the compact form loses any
        // part below one minute.
        WriteSmallInt(static_cast<int16_t>(Point.Long / EU_PER_MINUTE));
        WriteSmallInt(static_cast<int16_t>(Point.Lat / EU_PER_MINUTE));
        if (HeightFlag) WriteSmallInt(static_cast<int16_t>(Point.Height / EU_PER_MINUTE));
    } else {
        WriteInteger(Point.Long);
        WriteInteger(Point.Lat);
        if (HeightFlag) WriteInteger(Point.Height);
    }
}

void TEarthStreamWriter::WriteBounds(const TMER& Rect) { WriteRect(Rect); }

void TEarthStreamWriter::WritePicture(const std::string& Picture)
{
    WriteInteger(static_cast<int32_t>(Picture.size()));
    Write(Picture.data(), static_cast<int32_t>(Picture.size()));
}
