#pragma once
// What the map-file readers share: a stream in, an 8-bit picture out, or the message the user sees.
#include <QImage>
#include <istream>
#include <optional>
#include <string>

#include "raster/UniDIB.h"

class TMapFileBytes;

class TMapFileReader {
public:
    virtual ~TMapFileReader() = default;

    // Checks the file and makes the picture; false with Message() set otherwise.
    bool Open(std::istream& Stream);
    const QImage& Bitmap() const { return FBitmap; }
    const std::string& Message() const { return FMessage; }

protected:
    explicit TMapFileReader(const char* FormatMessage) : FFormatMessage(FormatMessage) {}
    // The reader's own steps; false when the file is refused (Message() then is the format message
    // unless a step has said otherwise).
    virtual bool Read(TMapFileBytes& File) = 0;
    // An 8-bit picture of Width x Height pixels with Palette, rows bottom-up; nothing when it has no pixels,
    // or, with the message that it is too large, when it cannot be had.
    std::optional<TUniDIB> NewPicture(int64_t Width, int64_t Height, const TUniDIB::TPalette& Palette);
    bool Fail(const std::string& Message);

    QImage FBitmap;

private:
    const char* const FFormatMessage;
    std::string FMessage;
};
