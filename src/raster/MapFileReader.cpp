/*
 * Open clears the picture and message, wraps the stream in TMapFileBytes and hands it to the
 * subclass's Read. On refusal it drops any partial picture and falls back to the format message.
 * NewPicture and Fail give the read steps one-line refusals.
 */
#include "raster/MapFileReader.h"

#include "raster/MapFileBytes.h"

bool TMapFileReader::Open(std::istream& Stream)
{
    FBitmap = QImage();
    FMessage.clear();
    TMapFileBytes file(Stream);
    if (Read(file)) return true;
    // Read may already have set a picture before refusing.
    FBitmap = QImage();
    if (FMessage.empty()) FMessage = FFormatMessage;
    return false;
}

std::optional<TUniDIB> TMapFileReader::NewPicture(int64_t Width, int64_t Height, const TUniDIB::TPalette& Palette)
{
    // A file without a single pixel is no map.
    if (Width < 1 || Height < 1) return std::nullopt;
    if (TUniDIB::Fits(Width, Height)) {
        TUniDIB dib(static_cast<int32_t>(Width), 0, 8, static_cast<int32_t>(Height));
        if (!dib.Image().isNull()) {
            dib.SetPalette(Palette);
            return dib;
        }
    }
    Fail("Map picture too large: " + std::to_string(Width) + " x " + std::to_string(Height) + " pixels");
    return std::nullopt;
}

bool TMapFileReader::Fail(const std::string& Message)
{
    FMessage = Message;
    // Always false, so a step can write return Fail(...).
    return false;
}
