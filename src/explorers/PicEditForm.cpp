/*
 * A modal dialog holding one QImage in FImage and showing it as a pixmap in a centred label. Every
 * change goes through SetImage, which keeps the label and the image in step. Callers preset the
 * picture with SetImage, run exec and read Image after it is accepted. The tool bar's commands act
 * only on FImage; opening, saving and the clipboard are the picture's only ways in and out.
 */
#include "explorers/PicEditForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/EarthModule.h"
#include "app/UserDialogs.h"

TPicEditForm::TPicEditForm(QWidget* Parent) : QDialog(Parent), FImageArea(new QLabel(this))
{
    setObjectName("PicEditForm");
    setWindowTitle("Pic Edit");
    auto* tools = new QToolBar(this);
    // Adds a tool bar action that calls one member command, with a tooltip.
    const auto addTool = [&](const QString& Caption, const QString& Hint, void (TPicEditForm::*Command)()) {
        QAction* action = tools->addAction(Caption, this, Command);
        action->setToolTip(Hint);
    };
    addTool("Open ", "Open a picture file", &TPicEditForm::OpenPicture);
    addTool("save", "Save the picture to a file", &TPicEditForm::SavePicture);
    addTool("Copy", "Copy the picture to the clipboard", &TPicEditForm::CopyPicture);
    addTool("Paste", "Paste the picture from the clipboard", &TPicEditForm::PastePicture);
    addTool("Clear", "Remove the picture", &TPicEditForm::ClearPicture);

    FImageArea->setAlignment(Qt::AlignCenter);
    // With Ignored, the picture's size never forces the window larger than the layout gives the
    // label.
    FImageArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* ok = new QPushButton("Ok", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton("Cancel", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(tools);
    layout->addWidget(FImageArea, 1);
    layout->addLayout(buttons);

    resize(387, 332);
    // The dialog is centred on the primary screen's available area; without a screen it stays
    // where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TPicEditForm::SetImage(const QImage& Image)
{
    FImage = Image;
    // A null image clears the label with an empty pixmap.
    FImageArea->setPixmap(FImage.isNull() ? QPixmap() : QPixmap::fromImage(FImage));
}

void TPicEditForm::OpenPicture()
{
    TFileDialogRequest request;
    request.Caption = "Open";
    request.Filters = QtFileFilters(PictureFilter());
    const TFileDialogAnswer answer = RunFileDialog(request, this);
    if (answer.Files.isEmpty()) return;
    QImageReader reader(answer.Files.first());
    const QImage image = reader.read();
    // A failed read is reported with the reader's reason, and the previous picture is kept.
    if (image.isNull())
        return ShowErrorReport("Cannot load the picture " + answer.Files.first() + ": " + reader.errorString(), this);
    SetImage(image);
}

void TPicEditForm::SavePicture()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Save;
    request.Caption = "Save As";
    request.Filters = QtFileFilters(PictureFilter());
    // The suffix is added to names typed without one, and QImage::save chooses the format from the
    // file's suffix.
    request.DefaultSuffix = "bmp";
    const TFileDialogAnswer answer = RunFileDialog(request, this);
    if (answer.Files.isEmpty()) return;
    if (!FImage.save(answer.Files.first())) ShowErrorReport("Cannot save the picture to " + answer.Files.first(), this);
}

void TPicEditForm::CopyPicture()
{
    // With no picture, the clipboard keeps its previous content.
    if (!FImage.isNull()) QGuiApplication::clipboard()->setImage(FImage);
}

void TPicEditForm::PastePicture()
{
    const QImage image = QGuiApplication::clipboard()->image();
    // A clipboard with no image gives a null image, which is ignored so the current picture stays.
    if (!image.isNull()) SetImage(image);
}

// The null image stored by TPictureEdit after OK makes the value read "(None)".
void TPicEditForm::ClearPicture() { SetImage({}); }
