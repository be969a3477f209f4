#pragma once
// Software texture mapping of one triangle straight into a 32-bit image.
#include <QImage>

#include "foundation/EarthUnits.h"

class TTextureData;

// Fills the triangle with device corners Device[0..2] of Target (32 bits per pixel) with the texels at
// Texel[0..2] (column, row counted from the bottom) of Texture, interpolated affinely; texels of the
// transparent index are left out, the others are written as their colour-table entry unchanged. Nothing
// outside Target or the texture's rows is touched.
void MapTextureTriangle(QImage& Target, const TPoint (&Device)[3], const TPoint (&Texel)[3], const TTextureData& Texture);
