#pragma once
// The moon as seen from the northern hemisphere, north up, lit as on a day, with the Apollo 11 landing
// site marked.
#include <QImage>
#include <QWidget>

#include "app/RiseTransitSet.h"

// Size x Size pixels: black sky, the lit part pale, the dark part dim grey, the site a red ring.
QImage DrawMoonPhase(const TMoonPhase& Phase, int Size);

class TMoonPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int SIZE = 64;
    explicit TMoonPicture(QWidget* Parent = nullptr);
    void SetDay(const TCalendarDay& Day);
    const QImage& Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage FPicture;
};
