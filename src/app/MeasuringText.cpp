/*
 * Turns coordinates into text through LLToStr format patterns and builds the report heading.
 */
#include "app/MeasuringText.h"

#include "foundation/LLText.h"

QString LongText(int32_t Long) { return QString::fromStdString(LLToStr(Long, "%d.%m.%s,%t%E ")); }
QString LatText(int32_t Lat) { return QString::fromStdString(LLToStr(Lat, "%d.%m.%s,%t%N ")); }
QString ReportHeading(const QString& Words) { return QString(11, ' ') + '"' + Words + '"'; }
