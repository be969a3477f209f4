#pragma once
// Typed little-endian values on a byte stream: every binary record of the engine goes through these two
// classes. Each owns its stream when handed one by pointer.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/EarthException.h"
#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"

// The version of the layer file being read: record readers that changed over the versions consult it.
constexpr uint16_t LYR_VERSION_CURRENT = 0x0405;
constexpr uint16_t LYR_VERSION_OLDEST = 0x0300;
uint16_t EarthStreamVersion();
// Versions after the current one are read as the current one.
void SetEarthStreamVersion(uint16_t Version);

// Damaged content: the message names the file and the offset.
class EEarthReadError : public EEarthException {
public:
    using EEarthException::EEarthException;
};

class TEarthStreamReader : public TEarthRoot {
    EARTH_CLASS(TEarthStreamReader)
public:
    // Name is the file the bytes come from, for error messages.
    explicit TEarthStreamReader(std::unique_ptr<std::istream> Stream, std::string Name = {});
    explicit TEarthStreamReader(std::istream& Stream, std::string Name = {});
    ~TEarthStreamReader() override;

    std::istream& Stream() const { return *FStream; }
    const std::string& Name() const { return FName; }
    int64_t Size() const { return FSize; }
    int64_t Position() const;
    int64_t Remaining() const { return FSize - Position(); }
    void Seek(int64_t Position);

    // Past the end nothing is raised: what is missing reads as zero bytes.
    virtual int32_t Read(void* Buffer, int32_t Count);
    virtual int32_t ReadBuffer(void* Buffer, int32_t Count);
    // Only "T" is true.
    virtual bool ReadBoolean();
    virtual double ReadDouble();
    virtual uint16_t ReadWord();
    virtual uint8_t ReadByte();
    virtual int16_t ReadSmallInt();
    virtual int32_t ReadInteger();
    // Buffer[0] is the length, the text follows.
    virtual void ReadShortString(uint8_t (&Buffer)[256]);
    virtual TPointLL ReadPoint(bool HeightFlag, bool CompactFlag);
    virtual TMER ReadRect();
    virtual TMER ReadBounds();

    // Set when a read came up short since the last ClearPastEnd: the record being read is cut off.
    bool PastEnd() const { return FPastEnd; }
    void ClearPastEnd() { FPastEnd = false; }

    // A short string as the engine holds text.
    std::string ReadText();
    // PNG bytes (a length, then the bytes); nothing is read without a destination.
    void ReadPicture(std::string* Picture);

    // EEarthReadError "<file>: <What> at offset <Offset>".
    [[noreturn]] void Fail(const std::string& What, int64_t Offset) const;
    // A count of records of at least MinRecordSize bytes each read at Offset: refused when the bytes that
    // remain cannot hold them.
    void CheckCount(int64_t Count, int64_t MinRecordSize, const char* What, int64_t Offset) const;
    // An enumerated byte read at Offset: refused when it is not below Limit.
    uint8_t CheckEnum(uint8_t Value, int Limit, const char* What, int64_t Offset) const;

private:
    std::unique_ptr<std::istream> FOwned;
    std::istream* FStream;
    std::string FName;
    int64_t FSize = 0;
    bool FPastEnd = false;
};

class TEarthStreamWriter : public TEarthRoot {
    EARTH_CLASS(TEarthStreamWriter)
public:
    explicit TEarthStreamWriter(std::unique_ptr<std::ostream> Stream);
    explicit TEarthStreamWriter(std::ostream& Stream);
    ~TEarthStreamWriter() override;

    std::ostream& Stream() const { return *FStream; }
    // Texts that could not be written as they are ("?" for characters outside the code page, or cut).
    std::function<void(const std::string& Warning)> OnWarning;

    virtual void Write(const void* Buffer, int32_t Count);
    virtual void WriteBuffer(const void* Buffer, int32_t Count);
    virtual void WriteBoolean(bool Value);
    virtual void WriteDouble(double Value);
    virtual void WriteWord(uint16_t Value);
    virtual void WriteByte(uint8_t Value);
    virtual void WriteSmallInt(int16_t Value);
    virtual void WriteInteger(int32_t Value);
    // UTF-8 in, the code page out, at most 255 characters.
    virtual void WriteShortString(const std::string& Text);
    virtual void WriteRect(const TMER& Rect);
    // Compact: whole minutes, each coordinate divided by 90000 (truncated) as 16 bits.
    virtual void WritePoint(const TPointLL& Point, bool HeightFlag, bool CompactFlag);
    virtual void WriteBounds(const TMER& Rect);

    void WritePicture(const std::string& Picture);

private:
    std::unique_ptr<std::ostream> FOwned;
    std::ostream* FStream;
};
