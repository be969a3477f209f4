/*
 * Builds a tool window that shows which geographic point sits at the centre of an Earth view's
 * canvas, and centres the view on a longitude and latitude typed into masked fields. The format
 * box chooses degrees-minutes-seconds or degrees-minutes. Changing it runs ResetFields, which
 * clears both edits, installs the masks for the new format and refills them from the centre.
 * RefreshCentre turns the canvas centre pixel into a point through the view's projection and
 * writes the labels. GoToPoint parses the edits in the same format, calls CenterOn and refreshes
 * only the labels. Each method that touches the view returns early until Execute has supplied one.
 */
#include "app/DlgGotoGeoPoint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "app/Earth5.h"
#include "app/EditMask.h"
#include "app/ViewPlacement.h"
#include "foundation/LLText.h"
#include "foundation/Numeric.h"
#include "projection/EarthProjection.h"

TDlgGotoGeoPoint::TDlgGotoGeoPoint(QWidget* Parent) : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("DlgGotoGeoPoint");
    setProperty("HelpContext", 30050);
    setWindowTitle("Go to Earth Point");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);

    auto* tools = new QToolBar(this);
    tools->addAction("Close..", this, &QWidget::close);
    // Refresh also copies the centre into the edits, so any typed text is replaced.
    tools->addAction("Refresh", this, [this] { RefreshCentre(true); });
    layout->addWidget(tools);

    auto* grid = new QGridLayout;
    const auto valueLabel = [this](const char* Name) {
        auto* label = new QLabel(this);
        label->setObjectName(Name);
        return label;
    };
    FormatBox = new QComboBox(this);
    FormatBox->setObjectName("FormatBox");
    FormatBox->addItems({"DDMMSS", "DDMM"});  // in the order of TUnitsformat
    CenterXValue = valueLabel("CenterXValue");
    CenterYValue = valueLabel("CenterYValue");
    CenterLongValue = valueLabel("CenterLongValue");
    CenterLatValue = valueLabel("CenterLatValue");
    const std::pair<const char*, QWidget*> rows[] = {{"Format", FormatBox},
                                                     {"Center X", CenterXValue},
                                                     {"Center Y", CenterYValue},
                                                     {"Center Long :", CenterLongValue},
                                                     {"Center Lat    :", CenterLatValue}};
    // row counts up from 0: the caption goes in column 0 and the widget in column 1 of the same
    // row.
    for (int row = 0; const auto& [caption, field] : rows) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(field, row++, 1);
    }
    layout->addLayout(grid);

    auto* frame = new QGroupBox(this);
    auto* inputs = new QGridLayout(frame);
    LongEdit = new QLineEdit(frame);
    LongEdit->setObjectName("LongEdit");
    LatEdit = new QLineEdit(frame);
    LatEdit->setObjectName("LatEdit");
    for (int row = 0; QLineEdit* edit : {LongEdit, LatEdit}) {
        edit->setToolTip("Give Long for go to Earth point");
        inputs->addWidget(new QLabel(row == 0 ? "Long" : "Lat", frame), row, 0);
        inputs->addWidget(edit, row++, 1);
    }
    layout->addWidget(frame);

    GoToButton = new QPushButton("Go to", this);
    GoToButton->setObjectName("GoToButton");
    GoToButton->setToolTip("Click to Center Earth ...");
    layout->addWidget(GoToButton, 0, Qt::AlignHCenter);
    layout->addStretch();

    // Connected after the items were added, so filling the box does not run ResetFields before a
    // view exists.
    connect(FormatBox, &QComboBox::currentIndexChanged, this, [this] { ResetFields(); });
    connect(GoToButton, &QPushButton::clicked, this, &TDlgGotoGeoPoint::GoToPoint);
    resize(189, 251);
}

TUnitsformat TDlgGotoGeoPoint::Format() const
{
    // Index 1 is degrees-minutes; every other index, including -1 for no selection, is
    // degrees-minutes-seconds.
    return FormatBox->currentIndex() == 1 ? TUnitsformat::UF_DDMM : TUnitsformat::UF_DDMMSS;
}

void TDlgGotoGeoPoint::Execute(TEarth5& Earth)
{
    FEarth = &Earth;
    ResetFields();
    // An open dialog keeps the place it has; only its fields are refreshed.
    if (isVisible()) return;
    const QRect view = ViewAreaOnScreen(Earth);
    // The right edge sits 20 pixels inside the view and the bottom edge lines up with the view's
    // bottom.
    move(view.left() + view.width() - frameGeometry().width() - 20,
         view.top() + view.height() - frameGeometry().height());
    show();
}

void TDlgGotoGeoPoint::ResetFields()
{
    LongEdit->clear();
    LatEdit->clear();
    // The masks must be in place before RefreshCentre, because AlignToInputMask reads them when
    // the centre text is copied in.
    LongEdit->setInputMask(QtInputMask(LongEditMask(Format())));
    LatEdit->setInputMask(QtInputMask(LatEditMask(Format())));
    RefreshCentre(true);
}

void TDlgGotoGeoPoint::RefreshCentre(bool Copy)
{
    if (!FEarth) return;
    // The canvas, not the control: the scroll bars take their share of the control, and the point at the
    // canvas centre is the one that CenterOn puts there.
    const int32_t w = FEarth->ClientWidth(), h = FEarth->ClientHeight();
    // The halves are computed in long double and then rounded; a 640 by 480 canvas gives the pixel
    // 320, 240.
    const int32_t cx = int32_t(Round(w / 2.0L)), cy = int32_t(Round(h / 2.0L));
    TPointLL centre;
    FEarth->Projection().XYToLL(cx, cy, centre);
    const QString longText = QString::fromStdString(LLToStr(centre.Long, DefaultLongFormat(Format())));
    const QString latText = QString::fromStdString(LLToStr(centre.Lat, DefaultLatFormat(Format())));
    CenterLongValue->setText(longText);
    CenterLatValue->setText(latText);
    // For example "320 of 640 Pixels".
    CenterXValue->setText(QString("%1 of %2 Pixels").arg(cx).arg(w));
    CenterYValue->setText(QString("%1 of %2 Pixels").arg(cy).arg(h));
    // The labels are updated every time; the edits only when Copy is true.
    if (!Copy) return;
    LongEdit->setText(AlignToInputMask(longText, LongEdit->inputMask()));
    LatEdit->setText(AlignToInputMask(latText, LatEdit->inputMask()));
}

void TDlgGotoGeoPoint::GoToPoint()
{
    if (!FEarth) return;
    // Parsed with the same longitude and latitude formats that RefreshCentre prints with, so a
    // centre text copied in reads back in that format.
    const int32_t lon = StrToLL(LongEdit->text().toStdString(), DefaultLongFormat(Format()));
    const int32_t lat = StrToLL(LatEdit->text().toStdString(), DefaultLatFormat(Format()));
    FEarth->CenterOn(lon, lat);
    // Copy is false so the labels show where the view actually centred while the typed text stays.
    RefreshCentre(false);
}
