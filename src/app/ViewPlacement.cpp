/*
 * Adds the view's offset inside its own window to the outer top-left corner of the chosen window,
 * giving the view's rectangle on screen.
 */
#include "app/ViewPlacement.h"

#include "app/Earth5.h"

QRect ViewAreaOnScreen(const TEarth5& View, const QWidget* Window)
{
    const QWidget* window = View.window();
    const QPoint inWindow = View.mapTo(window, QPoint(0, 0));
    const QPoint corner = (Window ? Window : window)->frameGeometry().topLeft();
    return QRect(corner + inWindow, View.size());
}
