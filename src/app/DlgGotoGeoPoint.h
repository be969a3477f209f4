#pragma once
// "Go to Earth Point": shows which point the view's centre shows and centres the view on a typed
// longitude and latitude, in the dialog's own text format.
#include <QWidget>

#include "foundation/EarthUnits.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEarth5;

class TDlgGotoGeoPoint : public QWidget {
public:
    explicit TDlgGotoGeoPoint(QWidget* Parent = nullptr);

    // Takes the view, refills the fields from its centre and, unless already open, shows the dialog at
    // the bottom right of the view.
    void Execute(TEarth5& Earth);
    // Empty fields with the masks of the chosen format, then the centre copied into them.
    void ResetFields();
    // The centre's pixel and position in the labels; with Copy also in the input fields.
    void RefreshCentre(bool Copy);
    // Centres the view on the typed point; the typed texts stay.
    void GoToPoint();
    TUnitsformat Format() const;

    QComboBox* FormatBox;
    QLabel* CenterXValue;
    QLabel* CenterYValue;
    QLabel* CenterLongValue;
    QLabel* CenterLatValue;
    QLineEdit* LongEdit;
    QLineEdit* LatEdit;
    QPushButton* GoToButton;

private:
    TEarth5* FEarth = nullptr;
};
