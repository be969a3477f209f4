#pragma once
// Texts both measuring tools write: a point's longitude and latitude, and the report's heading line.
#include <QString>

#include "foundation/EarthUnits.h"

QString LongText(int32_t Long);
QString LatText(int32_t Lat);
// Eleven blanks and the words in double quotes.
QString ReportHeading(const QString& Words);
