// Texture triangles are mapped many thousands of times a frame: once the picture is loaded, mapping one
// must not allocate. This program counts the allocations made through operator new.
#include <gtest/gtest.h>

#include <QImage>

#include "raster/TextureData.h"
#include "support/AllocationCounter.h"
#include "view/EarthCanvasTexture.h"

namespace {

struct TTriangleCase {
    const char* Name;
    TPoint Device[3];
};

TEST(TextureTriangles, MappingAllocatesNothing)
{
    QImage picture(8, 8, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0)});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture.setPixel(x, y, (x + y) % 2);
    TTextureData texture;
    texture.Assign(picture);
    QImage target(64, 64, QImage::Format_RGB32);
    target.fill(Qt::white);
    const TPoint texels[3] = {{0, 0}, {7, 0}, {7, 7}};
    const TTriangleCase cases[] = {
        {"top first", {{10, 5}, {50, 30}, {20, 60}}},
        {"top last", {{50, 30}, {20, 60}, {10, 5}}},
        {"flat top", {{10, 5}, {50, 5}, {30, 60}}},
        {"flat bottom", {{30, 5}, {10, 60}, {50, 60}}},
    };
    for (const TTriangleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AllocationsOf([&] {
                      for (int i = 0; i < 100; ++i) MapTextureTriangle(target, c.Device, texels, texture);
                  }),
                  0);
    }
    EXPECT_NE(target.pixel(30, 40), qRgb(255, 255, 255));
}

}  // namespace
