#pragma once
// A device-independent bitmap in memory, in which the map-file readers assemble their pictures.
// Depths of 8 bits or fewer hold one palette index a pixel; 16, 24 and 32 bits hold packed colours.
#include <QImage>
#include <array>
#include <cstdint>

class TUniDIB {
public:
    static constexpr int32_t PALETTE_SIZE = 256;
    // A colour as the logical palette holds it: red, green, blue, flags.
    struct TPaletteEntry {
        uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
    };
    using TPalette = std::array<TPaletteEntry, PALETTE_SIZE>;

    // Bits become the first of 1, 4, 8, 16, 24, 32 that is at least Bits; a width or height of 0 becomes 1.
    // A negative Height means rows top-down, a positive one rows bottom-up. Kind picks the 16-bit packing.
    // Image() is null when the picture cannot be had (see Fits).
    TUniDIB(int32_t Width, int32_t Kind, int32_t Bits, int32_t Height);

    // Pictures the readers may make: at most 2^31 bytes of pixels.
    static bool Fits(int64_t Width, int64_t Height)
    {
        return Width >= 0 && Height >= 0 && Width <= INT32_MAX && Height <= INT32_MAX && Width * Height <= INT32_MAX;
    }

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    int32_t BitsPerPixel() const { return FBits; }
    // Palette indices for 8 bits or fewer: 2^bits of them.
    int32_t PaletteColors() const { return FBits <= 8 ? 1 << FBits : 0; }
    // Bytes of a row as a bitmap file stores it, a multiple of 4.
    int64_t RowLength() const { return (int64_t(FWidth) * FBits + 31) / 32 * 4; }

    // Palettised depths only: the entries become the colour table.
    void SetPalette(const TPalette& Palette);
    // Row Y in the bitmap's own order (bottom-up unless the height was negative), as the picture's row.
    uint8_t* Row(int32_t Y) { return FImage.scanLine(ImageRow(Y)); }

    // A pixel by position: a palette index, or a colour value packed by the depth and kind.
    void SetPixel(int32_t X, int32_t Y, uint32_t Value);
    uint32_t GetPixel(int32_t X, int32_t Y) const;
    // Sequential access from a cursor that walks row after row.
    void MoveTo(int32_t X, int32_t Y) { FCursorX = X, FCursorY = Y; }
    void PutNext(uint32_t Value);
    uint32_t ReadNext();

    // The picture, rows top-down: Indexed8 for palettised depths.
    const QImage& Image() const { return FImage; }

private:
    int32_t ImageRow(int32_t Y) const { return FTopDown ? Y : FHeight - 1 - Y; }
    void Advance();
    uint16_t Pack16(uint32_t Value) const;
    uint32_t Unpack16(uint16_t Value) const;

    QImage FImage;
    int32_t FWidth = 1, FHeight = 1, FBits = 8, FKind = 0;
    bool FTopDown = false;
    int32_t FCursorX = 0, FCursorY = 0;
};
