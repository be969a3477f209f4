/*
 * Fills the measuring tool's report for the distance dialog. Every clear adds a heading line. Each
 * measurement then adds a blank line, both points, the bearing and the distance in nautical miles;
 * the bearing and distance are also kept for Heading and Distance.
 */
#include "app/DlgDistance.h"

#include <QTextEdit>

#include "app/MeasuringText.h"
#include "readers/EarthUtilities.h"

namespace {
const QString HeadingWords = "Distance Heading Action";
// Uses fifteen significant digits, so the report shows the values close to the full precision of a
// double.
QString Number(Extended Value) { return QString::number(static_cast<double>(Value), 'g', 15); }
}  // namespace

TDlgDistance::TDlgDistance(QWidget* Parent) : TMeasuringTool("Distance/Angle Tool", "Distance from TuvoCAD", Parent)
{
    setObjectName("DlgDistance");
    setProperty("HelpContext", 30080);
    Report().setLineWrapMode(QTextEdit::NoWrap);
    resize(223, 235);
}

void TDlgDistance::Execute(TEarth5& Earth)
{
    ShowBeside(Earth);
    ClearAll();
}

void TDlgDistance::ClearAll()
{
    TMeasuringTool::ClearAll();
    AddLine(ReportHeading(HeadingWords));
}

void TDlgDistance::ShowDistance(const TPointLL& P0, const TPointLL& P1)
{
    // The true bearing, as `tuvo measure` gives it, rather than the engine's west-positive heading; the
    // distance unrounded, so that both tell the same.
    FHeading = InitialBearingDegrees(P0, P1);
    // The WGS84 distance in the engine's units, divided by the nautical-mile factor, gives
    // nautical miles.
    FDistance = SpheroidDistanceUnits(P0, P1, TSpheroid::WGS84) / UnitFactor(TEarthUnitTypes::NauticalMile);
    AddLine({});
    AddLine("From (" + LongText(P0.Long) + " " + LatText(P0.Lat) + ")");
    AddLine("To   (" + LongText(P1.Long) + " " + LatText(P1.Lat) + ")");
    AddLine("Heading : " + Number(FHeading) + " Degrees");
    AddLine("Distance: " + Number(FDistance) + " NM");
}
