#pragma once
// The distance tool: the initial bearing and the distance along the WGS84 ellipsoid between two points
// picked in the Earth view.
#include "app/MeasuringTool.h"
#include "foundation/EarthUnits.h"

class TDlgDistance : public TMeasuringTool {
    Q_OBJECT
public:
    explicit TDlgDistance(QWidget* Parent = nullptr);

    // Shown beside Earth's view, with a new report.
    void Execute(TEarth5& Earth);
    // Adds the measurement from P0 to P1 to the report.
    void ShowDistance(const TPointLL& P0, const TPointLL& P1);
    void ClearAll() override;

    // Degrees clockwise from north, 0 to 360, and nautical miles, of the last measurement.
    Extended Heading() const { return FHeading; }
    Extended Distance() const { return FDistance; }

private:
    Extended FHeading = 0, FDistance = 0;
};
