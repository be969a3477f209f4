#include "view/EarthCanvasCut.h"

#include "model/PointStore.h"

namespace {

constexpr int32_t POLE_LAT = EU_90_DEGREES - 1;  // one unit short of the pole

// -2 .. 2: the quarter of the world relative to the central meridian.
int32_t Quarter(int32_t Long, int32_t CentralMeridian)
{
    return NormalizeLong(Clamp32(int64_t(Long) - CentralMeridian)) / EU_90_DEGREES;
}

// Two points in succession on opposite sides of the meridian opposite the centre.
bool Crossing(int32_t Quarter, int32_t PreviousQuarter)
{
    return (Quarter < 0 && PreviousQuarter > 0) || (Quarter > 0 && PreviousQuarter < 0);
}

}  // namespace

bool TAntimeridianCut::Crosses(const TPointStore& Chain, bool Closed, int32_t CentralMeridian)
{
    const int32_t count = Chain.Count();
    if (count == 0) return false;
    int32_t previousQuarter = Quarter(Chain.GetPoint(Closed ? count - 1 : 0).Long, CentralMeridian);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t q = Quarter(Chain.GetPoint(i).Long, CentralMeridian);
        if (Crossing(q, previousQuarter)) return true;
        previousQuarter = q;
    }
    return false;
}

void TAntimeridianCut::Cut(const TPointStore& Chain, bool Closed, int32_t CentralMeridian)
{
    FPoints.clear();
    FSources.clear();
    FStarts.clear();
    FLatitudeSum = 0;
    const int32_t count = Chain.Count();
    if (count == 0) return;

    const int32_t antimeridian = NormalizeLong(Clamp32(int64_t(CentralMeridian) + EU_180_DEGREES));
    TPointLL previous = Chain.GetPoint(Closed ? count - 1 : 0);
    int32_t previousQuarter = Quarter(previous.Long, CentralMeridian);
    FStarts.push_back(0);
    for (int32_t i = 0; i < count; ++i) {
        const TPointLL p = Chain.GetPoint(i);
        FLatitudeSum += p.Lat;
        const int32_t q = Quarter(p.Long, CentralMeridian);
        if (Crossing(q, previousQuarter)) {
            const Extended share = Extended(LongDifference(antimeridian, p.Long)) / LongDifference(previous.Long, p.Long);
            const int32_t lat = Clamp32(p.Lat + Round(share * (Extended(previous.Lat) - p.Lat)));
            // Two units either side of the cut, so that each lands on its own edge of the map.
            FPoints.push_back(TPointLL{NormalizeLong(antimeridian - 2 * previousQuarter), lat, p.Height});
            FStarts.push_back(static_cast<int32_t>(FPoints.size()));
            FPoints.push_back(TPointLL{NormalizeLong(antimeridian + 2 * previousQuarter), lat, p.Height});
            FSources.insert(FSources.end(), {-1, -1});
        }
        FPoints.push_back(p);
        FSources.push_back(i);
        previous = p;
        previousQuarter = q;
    }
}

std::span<const TPointLL> TAntimeridianCut::Part(int32_t Index) const
{
    const size_t begin = static_cast<size_t>(FStarts[static_cast<size_t>(Index)]);
    const size_t end = Index + 1 < PartCount() ? static_cast<size_t>(FStarts[static_cast<size_t>(Index) + 1]) : FPoints.size();
    return std::span<const TPointLL>(FPoints).subspan(begin, end - begin);
}

std::span<const int32_t> TAntimeridianCut::PartSources(int32_t Index) const
{
    const size_t begin = static_cast<size_t>(FStarts[static_cast<size_t>(Index)]);
    const size_t end = Index + 1 < PartCount() ? static_cast<size_t>(FStarts[static_cast<size_t>(Index) + 1]) : FSources.size();
    return std::span<const int32_t>(FSources).subspan(begin, end - begin);
}

std::span<const TPointLL> TAntimeridianCut::PoleDetour()
{
    FDetour.clear();
    const int32_t parts = PartCount();
    if (parts < 2 || parts % 2 != 0) return FDetour;
    // The last part on the first side ends at the crossing; the part after it starts on the other edge.
    const TPointLL from = Part(parts - 2).back();
    const int32_t otherEdge = Part(parts - 1).front().Long;
    // A ring in the northern half encloses the north pole; one in the southern half the south pole.
    const bool north = FLatitudeSum > 0;
    const int32_t pole = north ? POLE_LAT : -POLE_LAT;
    const int32_t step = north ? EU_PER_DEGREE : -EU_PER_DEGREE;
    auto beforePole = [&](int64_t Lat) { return north ? Lat < pole : Lat > pole; };

    for (int64_t lat = int64_t(from.Lat) + step; beforePole(lat); lat += step)
        FDetour.push_back(TPointLL{from.Long, static_cast<int32_t>(lat), from.Height});
    FDetour.push_back(TPointLL{from.Long, pole, from.Height});
    for (int64_t lat = pole; north ? lat > from.Lat : lat < from.Lat; lat -= step)
        FDetour.push_back(TPointLL{otherEdge, static_cast<int32_t>(lat), from.Height});
    FDetour.push_back(TPointLL{otherEdge, from.Lat, from.Height});
    return FDetour;
}
