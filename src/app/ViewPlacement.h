#pragma once
// Where the tool windows go: beside a corner of the Earth view, measured from the outer corner of a
// window (the view's own one unless another is named) plus the view's place inside that window.
#include <QRect>

class QWidget;
class TEarth5;

// The view's left, top, width and height, with left and top on the screen as described above.
QRect ViewAreaOnScreen(const TEarth5& View, const QWidget* Window = nullptr);
