#include "app/MoonPicture.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {
// Tranquility Base, selenographic degrees (east toward Mare Crisium, on the right as seen from the north).
constexpr double SITE_LONG = 23.4729, SITE_LAT = 0.6741;
}  // namespace

QImage DrawMoonPhase(const TMoonPhase& Phase, int Size)
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const double radius = Size / 2.0 - 1, centre = Size / 2.0;
    // Across each row the terminator stands where the lit share of the disc says, at the same fraction of
    // the row's half width; waxing, the sun lights the right-hand limb.
    const double terminator = 1 - 2 * Phase.IlluminatedFraction;
    for (int y = 0; y < Size; ++y) {
        const double dy = (y + 0.5 - centre) / radius;
        const double halfWidth = std::sqrt(std::max(0.0, 1 - dy * dy));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Size; ++x) {
            const double dx = (x + 0.5 - centre) / radius;
            if (dx * dx + dy * dy > 1) continue;
            const double across = dx / halfWidth;
            const bool lit = Phase.Waxing ? across > terminator : -across > terminator;
            // A little darker toward the limb, as the real one looks.
            const double shade = 0.75 + 0.25 * std::sqrt(1 - dx * dx - dy * dy);
            line[x] = lit ? qRgb(int(236 * shade), int(228 * shade), int(196 * shade)) : qRgb(52, 52, 60);
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double rad = std::numbers::pi / 180;
    const QPointF site(centre + radius * std::cos(SITE_LAT * rad) * std::sin(SITE_LONG * rad),
                       centre - radius * std::sin(SITE_LAT * rad));
    painter.setPen(QPen(QColor(230, 30, 30), 1.5));
    painter.drawEllipse(site, 2.5, 2.5);
    return image;
}

TMoonPicture::TMoonPicture(QWidget* Parent) : QWidget(Parent)
{
    setFixedSize(SIZE, SIZE);
    SetDay({2000, 1, 1});
}

void TMoonPicture::SetDay(const TCalendarDay& Day)
{
    const TMoonPhase phase = MoonPhase(Day);
    FPicture = DrawMoonPhase(phase, SIZE);
    setToolTip(QString("%1% lit, %2; the ring marks the Apollo 11 landing site")
                   .arg(qRound(phase.IlluminatedFraction * 100))
                   .arg(phase.Waxing ? "waxing" : "waning"));
    update();
}

void TMoonPicture::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, FPicture);
}
