#pragma once
// Cuts a chain of geographic points where it crosses the meridian opposite the map's central meridian,
// so that a flat map never joins two points across its whole width. A closed chain that crosses an odd
// number of times winds round a pole; its area is closed by a detour along the map edge to that pole.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/EarthUnits.h"

class TPointStore;

class TAntimeridianCut {
public:
    // Replaces the parts with those of Chain. CentralMeridian in Earth units.
    void Cut(const TPointStore& Chain, bool Closed, int32_t CentralMeridian);
    // Whether Cut would cut Chain at all; most chains are not, and need no copy of their points.
    static bool Crosses(const TPointStore& Chain, bool Closed, int32_t CentralMeridian);

    int32_t PartCount() const { return static_cast<int32_t>(FStarts.size()); }
    std::span<const TPointLL> Part(int32_t Index) const;
    // For each point of the part, its index in the chain; -1 for the points the cut adds.
    std::span<const int32_t> PartSources(int32_t Index) const;
    // Parts 1, 3, 5 ... (counting from 1) lie on the chain's first side of the cut.
    // With an even count the chain winds round a pole.
    bool WindsRoundPole() const { return PartCount() % 2 == 0; }
    // From the end of the last part on the first side along the map edge to the pole the chain encloses,
    // and back up the other edge to the crossing; only for a chain that winds round a pole.
    std::span<const TPointLL> PoleDetour();

private:
    std::vector<TPointLL> FPoints;
    std::vector<int32_t> FSources;
    std::vector<int32_t> FStarts;
    std::vector<TPointLL> FDetour;
    int64_t FLatitudeSum = 0;
};
