/*
 * Loads a map file made of an 8-bit bitmap followed by a fixed-size trailer, and places the map
 * object from that trailer. LoadMap reads the whole file once; the bitmap part goes to the texture
 * through LoadFromStream, and the last TRAILER_SIZE bytes are copied into FTrailer. The trailer's
 * longitude and latitude pass through PackedDMSToSeconds, and its pixel sizes are scaled into
 * earth units per pixel.
 */
#include "raster/OrvantaMapObject.h"

#include <QBuffer>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/MessageService.h"
#include "model/EarthObjectStore.h"

EARTH_CLASS_DEFINE(TOrvantaMapObject, TCustomMapObject, CreateEarthObject<TOrvantaMapObject>)

namespace {

// Byte offsets of the trailer's doubles, each read by memcpy in host byte order; the last one ends
// 8 bytes past 296, inside the 352-byte trailer.
constexpr int32_t LONGITUDE = 272, LATITUDE = 280, PIXEL_WIDTH = 288, PIXEL_HEIGHT = 296;
constexpr long double SECONDS_PER_MINUTE = 60.0L;

double TrailerDouble(const std::array<uint8_t, TOrvantaMapObject::TRAILER_SIZE>& Trailer, int32_t Offset)
{
    double value;
    std::memcpy(&value, Trailer.data() + Offset, sizeof value);
    return value;
}

// Count characters taken as decimal digits, most significant first.
int32_t Digits(const char* Text, int Count)
{
    int32_t value = 0;
    for (int i = 0; i < Count; ++i) value = value * 10 + (Text[i] - '0');
    return value;
}

}  // namespace

// Written with nine digits before the point, the seven last of them are DDDMMSS; a value too large for
// nine digits keeps its seven last ones the same way.
double PackedDMSToSeconds(double Value)
{
    if (!std::isfinite(Value)) return 0;
    char text[400];
    // Example: 1234530.5 prints as 501234530.500000, so the seven characters before the point are
    // 1234530: 123 degrees, 45 minutes, 30 seconds.
    std::snprintf(text, sizeof text, "%.6f", std::fabs(Value) + 500000000.0);
    const char* point = std::strchr(text, '.');
    const char* dms = point - 7;
    const double degrees = Digits(dms, 3);
    double minutes = Digits(dms + 3, 2), seconds = Digits(dms + 5, 2);
    if (seconds >= 60) seconds *= 0.6;
    if (minutes >= 60) minutes *= 0.6;
    // The example gives 123*3600 + 45*60 + 30 + 0.5 = 445530.5; strtod reads the fraction from the
    // point onward.
    const double result = degrees * 3600 + minutes * 60 + seconds + std::strtod(point, nullptr);
    return std::signbit(Value) ? -result : result;
}

bool TOrvantaMapObject::LoadMap()
{
    if (!StartLoading()) return false;
    QFile file(QString::fromStdString(MapFilename()));
    QByteArray bytes;
    // A file that fails to open leaves bytes empty, so the size check below rejects it.
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // Too short for its trailer: no map file of ours.
    if (bytes.size() < TRAILER_SIZE) {
        ShowMessage("Image must be 256 colors");
        return false;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The texture parses the bitmap through its own header offsets, so the trailer after the pixel
    // data is not read as picture.
    FTextureData.LoadFromStream(buffer);
    std::memcpy(FTrailer.data(), bytes.constData() + bytes.size() - TRAILER_SIZE, TRAILER_SIZE);
    SetLocation(PointLL(UnitsToEarthUnits(TEarthUnitTypes::Second, PackedDMSToSeconds(TrailerDouble(FTrailer, LONGITUDE))),
                        UnitsToEarthUnits(TEarthUnitTypes::Second, PackedDMSToSeconds(TrailerDouble(FTrailer, LATITUDE)))));
    SetEarthUnitsPerXPixel(RoundClamp32(TrailerDouble(FTrailer, PIXEL_WIDTH) * Extended(EU_PER_MINUTE) / SECONDS_PER_MINUTE));
    // Y is negated because rows run southward from the north-west corner.
    SetEarthUnitsPerYPixel(RoundClamp32(TrailerDouble(FTrailer, PIXEL_HEIGHT) * -Extended(EU_PER_MINUTE) / SECONDS_PER_MINUTE));
    // The location and scale are set even when the bitmap was rejected; only the picture decides
    // the result.
    return FTextureData.HasPicture();
}
