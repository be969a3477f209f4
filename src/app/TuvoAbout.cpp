/*
 * Builds the modal "About..." dialog: a fixed 289 by 267 window on a white background, with the
 * logo, a red bold version line, a read-only text block and an Ok button that accepts the dialog.
 * The dialog is centred on the primary screen once, at construction. The version text is filled in
 * each time the dialog is shown.
 */
#include "app/TuvoAbout.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const char* const ABOUT_TEXT =
    "This is a CAD/GIS program: it shows the Earth as a globe or a flat map, and opens, draws, edits and "
    "saves layers of geographic data.\n"
    "F1 in any window opens its page of the manual.\n"
    "Free to use, copy and share, without warranty.";

}  // namespace

TTuvoAbout::TTuvoAbout(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("TuvoAbout");
    setWindowTitle("About...");
    setModal(true);
    setFixedSize(289, 267);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    // White is set for both Window and Base, so the read-only text area, which paints with Base,
    // merges with the dialog's background.
    setPalette(white);
    // Makes the dialog fill its own background with the palette's Window colour.
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    Logo = new QLabel(this);
    Logo->setObjectName("Logo");
    Logo->setPixmap(QPixmap(":/images/tuvocad-logo.svg"));
    layout->addWidget(Logo, 0, Qt::AlignHCenter);

    auto* version = new QHBoxLayout;
    auto* caption = new QLabel("Version:", this);
    VersionLabel = new QLabel(this);
    VersionLabel->setObjectName("VersionLabel");
    // The caption and the value get the same red bold look; each label is then added to the row in
    // turn.
    for (QLabel* label : {caption, VersionLabel}) {
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(red);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        version->addWidget(label);
    }
    // The stretch after the two labels keeps them together at the left of the row.
    version->addStretch();
    layout->addLayout(version);

    AboutText = new QPlainTextEdit(ABOUT_TEXT, this);
    AboutText->setObjectName("AboutText");
    AboutText->setReadOnly(true);
    AboutText->setFrameShape(QFrame::NoFrame);
    // Stretch factor 1 gives the text block all the height the logo, the version row and the
    // button leave.
    layout->addWidget(AboutText, 1);

    OkButton = new QPushButton("Ok", this);
    OkButton->setObjectName("OkButton");
    // As the default button, Ok is what Enter presses.
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(OkButton, 0, Qt::AlignHCenter);

    // Because of setFixedSize, rect() already has its final size before the first show, so the
    // centring is exact. With no primary screen the dialog stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TTuvoAbout::showEvent(QShowEvent* Event)
{
    // The version is written on every show, just before the base class handles the event.
    VersionLabel->setText("Beta II 0.900");
    QDialog::showEvent(Event);
}
