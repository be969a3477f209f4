#include "view/EarthCanvasTexture.h"

#include <algorithm>
#include <cmath>

#include "raster/TextureData.h"

namespace {

struct TVertex {
    double X, Y, U, V;
};

TVertex Lerp(const TVertex& A, const TVertex& B, double T)
{
    return TVertex{A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T, A.U + (B.U - A.U) * T, A.V + (B.V - A.V) * T};
}

// Texel coordinates run along a span in 16.16 fixed point: no rounding call per pixel.
constexpr double FIXED_ONE = 65536.0;

int64_t ToFixed(double Value) { return static_cast<int64_t>(std::floor(Value * FIXED_ONE)); }

// The texel at the rounded coordinate (halves to even), kept inside the picture.
int32_t TexelIndex(int64_t Fixed, int32_t Limit)
{
    const int64_t i = (Fixed + 0x7FFF + ((Fixed >> 16) & 1)) >> 16;
    return static_cast<int32_t>(i < 0 ? 0 : i >= Limit ? Limit - 1 : i);
}

struct TSpanWriter {
    uchar* Bits;
    qsizetype BytesPerLine;
    int32_t Width;
    const TTextureData& Texture;
    const uint32_t* Colors;
    int32_t Columns, Rows, Transparent;

    // Pixels Round(A.X) .. Round(B.X) of row Y, both ends included so that neighbouring triangles meet.
    void Write(int32_t Y, TVertex A, TVertex B) const
    {
        if (A.X > B.X) std::swap(A, B);
        const int32_t x0 = static_cast<int32_t>(Round(A.X)), x1 = static_cast<int32_t>(Round(B.X));
        if (x1 < 0 || x0 >= Width) return;
        // A span from one end of the drawing range to the other is 2^31 pixels long.
        const double length = double(x1) - x0;
        const double du = x1 > x0 ? (B.U - A.U) / length : 0, dv = x1 > x0 ? (B.V - A.V) / length : 0;
        const int32_t first = std::max(x0, 0), last = std::min(x1, Width - 1);
        int64_t u = ToFixed(A.U + du * (first - x0)), v = ToFixed(A.V + dv * (first - x0));
        const int64_t stepU = static_cast<int64_t>(du * FIXED_ONE), stepV = static_cast<int64_t>(dv * FIXED_ONE);
        auto* row = reinterpret_cast<uint32_t*>(Bits + Y * BytesPerLine);
        for (int32_t x = first; x <= last; ++x, u += stepU, v += stepV) {
            const uint8_t index = Texture.ScanLine(TexelIndex(v, Rows))[TexelIndex(u, Columns)];
            if (index != Transparent) row[x] = Colors[index];
        }
    }
};

}  // namespace

void MapTextureTriangle(QImage& Target, const TPoint (&Device)[3], const TPoint (&Texel)[3], const TTextureData& Texture)
{
    const int32_t width = Target.width(), height = Target.height();
    if (width < 1 || height < 1 || Target.depth() != 32 || !Texture.HasPicture()) return;
    TVertex v[3];
    for (int i = 0; i < 3; ++i) v[i] = TVertex{double(Device[i].x), double(Device[i].y), double(Texel[i].x), double(Texel[i].y)};
    // Top corner first; on equal rows the earlier corner stays first. An insertion sort of three: a
    // stable sort of the library asks for a buffer on every triangle.
    if (v[1].Y < v[0].Y) std::swap(v[0], v[1]);
    if (v[2].Y < v[1].Y) {
        std::swap(v[1], v[2]);
        if (v[1].Y < v[0].Y) std::swap(v[0], v[1]);
    }
    const int32_t top = static_cast<int32_t>(v[0].Y), middle = static_cast<int32_t>(v[1].Y), bottom = static_cast<int32_t>(v[2].Y);
    if (bottom < 0 || top >= height || top == bottom) return;

    const TSpanWriter writer{Target.bits(), Target.bytesPerLine(), width, Texture, Texture.ColorTable().data(),
                             Texture.TextureWidth(), Texture.TextureHeight(), Texture.TransparentIndex()};
    const int32_t last = std::min(bottom, height - 1);
    // Rows are counted in doubles: corners at both ends of the drawing range are 2^31 rows apart.
    for (int32_t y = std::max(top, 0); y <= last; ++y) {
        const TVertex longEdge = Lerp(v[0], v[2], (double(y) - top) / (double(bottom) - top));
        TVertex shortEdge;
        if (y < middle)
            shortEdge = Lerp(v[0], v[1], (double(y) - top) / (double(middle) - top));
        else
            shortEdge = bottom > middle ? Lerp(v[1], v[2], (double(y) - middle) / (double(bottom) - middle)) : v[1];
        writer.Write(y, longEdge, shortEdge);
    }
}
