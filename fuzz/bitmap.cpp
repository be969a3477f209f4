// A texture loading a bitmap file from arbitrary bytes, then every row, colour and corner read as the
// canvas reads them; refusals are expected, crashes and sanitizer reports are not.
// seeds: tests/data/raster/bmp
#include <QBuffer>

#include "FuzzSupport.h"
#include "foundation/MessageService.h"
#include "raster/TextureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzApplication application;
    static const TMessageHandler quiet = SetMessageHandler(nullptr);
    QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TTextureData texture;
    texture.LoadFromStream(buffer);
    volatile uint32_t sum = 0;
    const int32_t w = texture.TextureWidth(), h = texture.TextureHeight();
    for (int32_t row = 0; row < h; ++row) {
        const uint8_t* line = texture.ScanLine(row);
        sum = sum + line[0] + line[w - 1] + uint32_t(texture.IndexToColor(line[w / 2]));
    }
    texture.SetCorner(-EU_PER_DEGREE, EU_PER_DEGREE, 0, 0);
    texture.SetCorner(EU_PER_DEGREE, -EU_PER_DEGREE, w, h);
    const TPoint pixel = texture.PixelOfPoint(PointLL(0, 0));
    sum = sum + uint32_t(pixel.x) + uint32_t(texture.PointOfPixel(pixel).Lat) + uint32_t(texture.ColorToIndex(clRed));
    return 0;
}
