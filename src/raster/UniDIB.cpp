/*
 * Wraps a QImage of a chosen depth so the map readers can write pixels in bitmap row order. The
 * constructor rounds the depth up, checks the size with Fits, and allocates a zeroed image, giving
 * palettised depths a black colour table. ImageRow maps the bitmap's row order, bottom-up unless
 * the height was negative, onto the image's top-down rows. SetPixel and GetPixel pack and unpack
 * values by depth and, at 16 bits, by kind; PutNext and ReadNext walk from the MoveTo cursor along
 * rows.
 */
#include "raster/UniDIB.h"

#include <cstdlib>
#include <cstring>

namespace {

// Ascending, so the first depth at least as large as the request is taken: 2 bits becomes 4.
constexpr int32_t DEPTHS[] = {1, 4, 8, 16, 24, 32};

// Depths 1, 4 and 8 all fall to the default, so each of their pixels takes one byte in the image.
QImage::Format FormatOf(int32_t Bits)
{
    switch (Bits) {
        case 16: return QImage::Format_RGB555;
        case 24: return QImage::Format_RGB888;
        case 32: return QImage::Format_RGB32;
        default: return QImage::Format_Indexed8;
    }
}

// Bits From..From+Count-1 of Value moved to bit To.
uint32_t Field(uint32_t Value, int From, int Count, int To) { return ((Value >> From) & ((1u << Count) - 1)) << To; }

}  // namespace

TUniDIB::TUniDIB(int32_t Width, int32_t Kind, int32_t Bits, int32_t Height)
    : FWidth(Width == 0 ? 1 : std::abs(Width)), FHeight(Height == 0 ? 1 : std::abs(Height)), FKind(Kind),
      FTopDown(Height < 0)
{
    // Requests above 32 bits stay at 32.
    FBits = 32;
    for (const int32_t depth : DEPTHS)
        if (depth >= Bits) {
            FBits = depth;
            break;
        }
    // When the size does not fit, FImage stays null and every pixel call returns early.
    if (!Fits(RowLength(), FHeight)) return;
    FImage = QImage(FWidth, FHeight, FormatOf(FBits));
    if (FImage.isNull()) return;
    // Raw zeros: filling would put an opaque alpha into the 32-bit pixels.
    std::memset(FImage.bits(), 0, static_cast<size_t>(FImage.sizeInBytes()));
    if (FBits <= 8) FImage.setColorTable(QList<QRgb>(PaletteColors(), qRgb(0, 0, 0)));
}

void TUniDIB::SetPalette(const TPalette& Palette)
{
    if (FBits > 8 || FImage.isNull()) return;
    QList<QRgb> table(PaletteColors());
    // Only the first 2^bits entries are used, and the flags are ignored.
    for (int32_t i = 0; i < PaletteColors(); ++i) table[i] = qRgb(Palette[i].Red, Palette[i].Green, Palette[i].Blue);
    FImage.setColorTable(table);
}

// 16 bits: kind 0 takes 5 bits from each of the value's three low bytes; the other kinds take the fields
// of their own layouts, with one bit for the top.
uint16_t TUniDIB::Pack16(uint32_t V) const
{
    switch (FKind) {
        case 1: return uint16_t(Field(V, 17, 5, 10) | Field(V, 8, 5, 5) | Field(V, 0, 5, 0) | Field(V, 16, 1, 15));
        case 2: return uint16_t(Field(V, 14, 5, 5) | Field(V, 0, 5, 0) | Field(V, 16, 5, 10) | Field(V, 8, 1, 15));
        case 3: return uint16_t(Field(V, 16, 5, 10) | Field(V, 8, 5, 5) | Field(V, 1, 5, 0) | Field(V, 0, 1, 15));
        default: return uint16_t(Field(V, 16, 5, 10) | Field(V, 8, 5, 5) | Field(V, 0, 5, 0));
    }
}

// Each kind reverses its own Pack16 fields, so only the bits kept come back: in the default kind
// 0xFF8040 packs to 0x7C00, which unpacks to 0x1F0000.
uint32_t TUniDIB::Unpack16(uint16_t P) const
{
    switch (FKind) {
        case 1: return Field(P, 10, 5, 17) | Field(P, 5, 5, 8) | Field(P, 0, 5, 0) | Field(P, 15, 1, 16);
        case 2: return Field(P, 5, 5, 14) | Field(P, 0, 5, 0) | Field(P, 10, 5, 16) | Field(P, 15, 1, 8);
        case 3: return Field(P, 10, 5, 16) | Field(P, 5, 5, 8) | Field(P, 0, 5, 1) | Field(P, 15, 1, 0);
        default: return Field(P, 10, 5, 16) | Field(P, 5, 5, 8) | Field(P, 0, 5, 0);
    }
}

void TUniDIB::SetPixel(int32_t X, int32_t Y, uint32_t Value)
{
    // Positions outside the picture are ignored.
    if (FImage.isNull() || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
    uint8_t* row = Row(Y);
    switch (FBits) {
        case 16: {
            const uint16_t packed = Pack16(Value);
            std::memcpy(row + 2 * X, &packed, 2);
            break;
        }
        case 24:
            for (int b = 0; b < 3; ++b) row[3 * X + b] = uint8_t(Value >> (8 * b));
            break;
        case 32: std::memcpy(row + 4 * X, &Value, 4); break;
        // The value is masked to the palette size: at 4 bits, 0x13 is stored as 3.
        default: row[X] = uint8_t(Value & uint32_t(PaletteColors() - 1));
    }
}

uint32_t TUniDIB::GetPixel(int32_t X, int32_t Y) const
{
    if (FImage.isNull() || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0;
    const uint8_t* row = FImage.constScanLine(ImageRow(Y));
    switch (FBits) {
        case 16: {
            uint16_t packed;
            std::memcpy(&packed, row + 2 * X, 2);
            return Unpack16(packed);
        }
        // The three bytes are read back in the order SetPixel stored them, low byte first.
        case 24: return row[3 * X] | uint32_t(row[3 * X + 1]) << 8 | uint32_t(row[3 * X + 2]) << 16;
        case 32: {
            uint32_t value;
            std::memcpy(&value, row + 4 * X, 4);
            return value;
        }
        default: return row[X];
    }
}

void TUniDIB::Advance()
{
    // At the end of a row the cursor moves to the start of the next one; past the last row, writes
    // are ignored and reads give 0.
    if (++FCursorX < FWidth) return;
    FCursorX = 0;
    ++FCursorY;
}

void TUniDIB::PutNext(uint32_t Value)
{
    SetPixel(FCursorX, FCursorY, Value);
    Advance();
}

uint32_t TUniDIB::ReadNext()
{
    const uint32_t value = GetPixel(FCursorX, FCursorY);
    Advance();
    return value;
}
