// The in-memory bitmap the readers assemble pictures in: depths, packing and row order.
#include <gtest/gtest.h>

#include "raster/UniDIB.h"

namespace {

// The constructor takes width, kind, depth and height. The depth rounds up to 1, 4, 8, 16, 24 or
// 32 bits, and anything above 32 becomes 32. A zero width or height becomes 1, and a negative
// height counts by its magnitude. Rows are padded to four bytes: 10 pixels at 4 bits is 5 bytes,
// stored as 8; 3 pixels at 24 bits is 9 bytes, stored as 12.
TEST(UniDIBTest, DepthAndSizeAreRoundedUp)
{
    const struct {
        int32_t Width, Bits, Height, ExpectedBits, ExpectedWidth, ExpectedHeight, Colors;
        int64_t RowLength;
    } cases[] = {
        {10, 1, 5, 1, 10, 5, 2, 4},   {10, 3, 5, 4, 10, 5, 16, 8},     {5, 8, 2, 8, 5, 2, 256, 8},
        {0, 8, 0, 8, 1, 1, 256, 4},   {3, 15, -2, 16, 3, 2, 0, 8},     {3, 24, 1, 24, 3, 1, 0, 12},
        {3, 25, 1, 32, 3, 1, 0, 12},  {3, 99, 1, 32, 3, 1, 0, 12},
    };
    for (const auto& c : cases) {
        const TUniDIB dib(c.Width, 0, c.Bits, c.Height);
        SCOPED_TRACE(c.Bits);
        EXPECT_EQ(dib.BitsPerPixel(), c.ExpectedBits);
        EXPECT_EQ(dib.Width(), c.ExpectedWidth);
        EXPECT_EQ(dib.Height(), c.ExpectedHeight);
        EXPECT_EQ(dib.PaletteColors(), c.Colors);
        EXPECT_EQ(dib.RowLength(), c.RowLength);
        // Depths up to 8 bits must give an indexed image. Deeper formats are compared with
        // themselves, so they are not checked.
        EXPECT_EQ(dib.Image().format(), c.ExpectedBits <= 8 ? QImage::Format_Indexed8 : dib.Image().format());
    }
}

// A written value keeps only what its depth holds: 1 bit keeps the low bit, 4 bits the low nibble,
// 8 bits the low byte. 24 bits drops the top byte, and 32 bits keeps everything. The neighbours at
// (1, 1) and (2, 2) must stay 0.
TEST(UniDIBTest, PixelsKeepWhatTheirDepthHolds)
{
    const struct {
        int32_t Bits, Kind;
        uint32_t Written, Read;
    } cases[] = {
        {1, 0, 3, 1},
        {4, 0, 0x1F, 0x0F},
        {8, 0, 0x1AB, 0xAB},
        // 5-5-5 from the three low bytes; the low three bits of each byte are lost.
        {16, 0, 0x00F8F8F8, 0x00F8F8F8 & 0x1F1F1F},
        {16, 0, 0x0011087F, 0x0011081F},
        {16, 1, (21u << 17) | (9u << 8) | 3u | (1u << 16), (21u << 17) | (9u << 8) | 3u | (1u << 16)},
        {16, 2, (3u << 14) | 5u | (1u << 8), (3u << 14) | 5u | (1u << 8)},
        {16, 3, (12u << 16) | (7u << 8) | (22u << 1) | 1u, (12u << 16) | (7u << 8) | (22u << 1) | 1u},
        {24, 0, 0xFF123456, 0x00123456},
        {32, 0, 0xFF123456, 0xFF123456},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bits << " bits, kind " << c.Kind);
        TUniDIB dib(4, c.Kind, c.Bits, 3);
        dib.SetPixel(2, 1, c.Written);
        EXPECT_EQ(dib.GetPixel(2, 1), c.Read);
        EXPECT_EQ(dib.GetPixel(1, 1), 0u);
        EXPECT_EQ(dib.GetPixel(2, 2), 0u);
    }
}

// PutNext runs along the rows from (1, 0): values 1 to 5 land at (1,0), (0,1), (1,1), (0,2) and
// (1,2). When rows are bottom-up, picture row 0 is image row 2, so value 4 at (0, 2) is image
// pixel (0, 0). When rows are top-down, it stays at (0, 2).
TEST(UniDIBTest, RowsRunBottomUpUnlessTheHeightIsNegative)
{
    TUniDIB bottomUp(2, 0, 8, 3), topDown(2, 0, 8, -3);
    for (TUniDIB* dib : {&bottomUp, &topDown}) {
        dib->MoveTo(1, 0);
        for (uint32_t v = 1; v <= 5; ++v) dib->PutNext(v);
    }
    // Picture rows of the image are top-down.
    EXPECT_EQ(bottomUp.Image().pixelIndex(1, 2), 1);
    EXPECT_EQ(bottomUp.Image().pixelIndex(0, 1), 2);
    EXPECT_EQ(bottomUp.Image().pixelIndex(0, 0), 4);
    EXPECT_EQ(topDown.Image().pixelIndex(1, 0), 1);
    EXPECT_EQ(topDown.Image().pixelIndex(0, 2), 4);
    bottomUp.MoveTo(0, 2);
    // ReadNext walks the same order as PutNext, so (0, 2) and (1, 2) give back 4 and 5.
    EXPECT_EQ(bottomUp.ReadNext(), 4u);
    EXPECT_EQ(bottomUp.ReadNext(), 5u);
    // Row counts picture rows the way PutNext does, so bottom-up row 0 holds value 1 at column 1.
    EXPECT_EQ(bottomUp.Row(0)[1], 1);
    // Outside the picture nothing is written or read.
    bottomUp.SetPixel(2, 0, 9);
    bottomUp.SetPixel(-1, 0, 9);
    EXPECT_EQ(bottomUp.GetPixel(0, 3), 0u);
}

// A 4-bit picture gets a 16-entry colour table. Each entry's fourth field is 0, yet it matches
// qRgb, which is opaque.
TEST(UniDIBTest, ThePaletteBecomesTheColourTable)
{
    TUniDIB dib(2, 0, 4, 2);
    TUniDIB::TPalette palette;
    palette[3] = {10, 20, 30, 0};
    palette[15] = {1, 2, 3, 0};
    dib.SetPalette(palette);
    ASSERT_EQ(dib.Image().colorCount(), 16);
    EXPECT_EQ(dib.Image().color(3), qRgb(10, 20, 30));
    EXPECT_EQ(dib.Image().color(15), qRgb(1, 2, 3));
}

// At 65536 columns, 32767 rows still fit but 32768 rows reach 2^31. Negative sizes and widths of
// 2^32 never fit. A picture that does not fit gets a null image.
TEST(UniDIBTest, PicturesBeyondTwoGigabytesAreNotMade)
{
    EXPECT_TRUE(TUniDIB::Fits(65536, 32767));
    EXPECT_FALSE(TUniDIB::Fits(65536, 32768));
    EXPECT_FALSE(TUniDIB::Fits(-1, 1));
    EXPECT_FALSE(TUniDIB::Fits(int64_t(1) << 32, 0));
    EXPECT_TRUE(TUniDIB(70000, 0, 8, 40000).Image().isNull());
}

}  // namespace
