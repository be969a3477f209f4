#pragma once
// The system's own map files: an 8-bit bitmap file followed by a 352-byte trailer that holds the
// north-west corner in packed degrees-minutes-seconds and the pixel sizes in seconds of arc.
#include <array>
#include <cstdint>

#include "raster/CustomMapObject.h"

// Seconds of arc of a packed value +-DDDMMSS.fff; 60 or more seconds (or minutes) count six tenths.
double PackedDMSToSeconds(double Value);

class TOrvantaMapObject : public TCustomMapObject {
    EARTH_CLASS(TOrvantaMapObject)
public:
    static constexpr int32_t TRAILER_SIZE = 352;

    explicit TOrvantaMapObject(TEarthObjectStore* Store) : TCustomMapObject(Store) {}
    // Also places the object from the trailer.
    bool LoadMap() override;
    // The trailer last read.
    const std::array<uint8_t, TRAILER_SIZE>& Trailer() const { return FTrailer; }

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }

private:
    std::array<uint8_t, TRAILER_SIZE> FTrailer{};
};
