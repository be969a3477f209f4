#pragma once
// A raster GDAL reads, seen in longitude/latitude (warped there when it lies in another coordinate
// system), read a window at a time into 8-bit pictures of at most 255 colours: index 255 is kept for the
// pixels the raster holds no data for.
#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raster/RasterShading.h"
#include "readers/GDALApi.h"

class TGDALRaster {
public:
    static constexpr int32_t NO_DATA_INDEX = 255;

    // Pixels [X, X + Width) x [Y, Y + Height) of the raster in longitude/latitude.
    struct TWindow {
        int32_t X = 0, Y = 0, Width = 0, Height = 0;
        bool operator==(const TWindow&) const = default;
    };

    // Opens the file; an EEarthException with GDAL's reason when it is no raster GDAL reads.
    explicit TGDALRaster(const std::string& FileName);
    TGDALRaster(const TGDALRaster&) = delete;
    TGDALRaster& operator=(const TGDALRaster&) = delete;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // Whether the file says where it lies; then its north-west corner and pixel sizes, in degrees
    // (the height positive while rows run south).
    bool Placed() const { return FPlaced; }
    double West() const { return FWest; }
    double North() const { return FNorth; }
    double PixelWidth() const { return FPixelWidth; }
    double PixelHeight() const { return FPixelHeight; }
    // One band of heights (not bytes, not colour indices): it may be drawn shaded.
    bool IsElevation() const { return FKind == rkElevation; }
    // Some pixels may hold no data (a mask, an alpha band, a no-data value, or the edges of a warped raster).
    bool HasNoData() const { return FHasNoData; }

    // The window resampled to BufferWidth x BufferHeight pixels (overviews serve smaller ones), as an 8-bit
    // picture whose rows run from the north. Heights are grey from the lowest to the highest, or, with
    // Hillshade, lit from the north-west 45 degrees high, Cell giving the ground size of the picture's
    // pixels. An EEarthException when the pixels cannot be read.
    QImage Read(const TWindow& Window, int32_t BufferWidth, int32_t BufferHeight, bool Hillshade,
                const RasterShading::TCellSize& Cell);

private:
    enum TRasterKind { rkPalette, rkColor, rkGrey, rkElevation };

    void Place();
    void Classify();
    void ReadBand(GDALRasterBandH Band, const TWindow& Window, int32_t BufferWidth, int32_t BufferHeight, GDALDataType Type,
                  void* Data);
    // A band's samples as 0..255 into Channel: bytes as they are, other types from the band's least to its
    // greatest value.
    void ReadChannel(int32_t Band, const TWindow& Window, int32_t BufferWidth, int32_t BufferHeight, uint8_t* Channel);

    struct TCloser {
        void operator()(void* Dataset) const { GDAL().GDALClose(Dataset); }
    };
    using TDataset = std::unique_ptr<void, TCloser>;

    // The warped dataset refers to the source, so it closes first.
    TDataset FSource;
    TDataset FWarped;
    GDALDatasetH FDataset = nullptr;  // the one read: the warped one when there is one
    int32_t FWidth = 0, FHeight = 0;
    bool FPlaced = false, FHasNoData = false;
    double FWest = 0, FNorth = 0, FPixelWidth = 0, FPixelHeight = 0;
    TRasterKind FKind = rkGrey;
    int32_t FColorBands = 1;
    std::vector<double> FMinimum, FMaximum;  // per band, for scaling to levels
    QList<QRgb> FPalette;
    // Buffers reused from one window to the next.
    std::vector<float> FSamples;
    std::vector<uint8_t> FChannels, FValid;
};
