#pragma once
// The moon and sun tool: rise, transit and set of the sun and the moon at a point picked in the Earth
// view, for the day chosen in its date picker, with a picture of the moon's phase.
#include "app/MeasuringTool.h"
#include "foundation/EarthUnits.h"

class QDate;
class QDateEdit;
class QLineEdit;
class TMoonPicture;

class TDlgMoonSunRise : public TMeasuringTool {
    Q_OBJECT
public:
    explicit TDlgMoonSunRise(QWidget* Parent = nullptr);

    // Shown beside Earth's view, set to today (UTC), with a new report.
    void Execute(TEarth5& Earth);
    // Adds the point's block for the chosen day to the report.
    void ReportPoint(const TPointLL& Point);

    QDateEdit& DatePicker() { return *FDate; }
    const TMoonPicture& MoonPicture() const { return *FMoon; }
    QString LongField() const;
    QString LatField() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QLineEdit* FLong;
    QLineEdit* FLat;
    QDateEdit* FDate;
    TMoonPicture* FMoon;
    TPointLL FPoint;
    bool FHasPoint = false;
};
