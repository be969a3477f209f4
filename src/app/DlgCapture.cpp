/*
 * Builds the capture window, a toolbar above a white scroll area that holds a label, and takes
 * pictures of a TEarth5 view into FPicture. Execute stores the view and captures at once. Capture
 * checks the memory the picture needs against MemoryBudget, drops the old picture, then renders
 * the view and its visible scroll bars into a new one. ShowPicture puts FPicture in the label and
 * enables Save and Copy only while a picture exists. SaveCapture asks for a file name and hands it
 * to SavePicture, which writes through QSaveFile.
 */
#include "app/DlgCapture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/Earth5.h"
#include "app/UserDialogs.h"

namespace {

// A picture and the render's buffer live side by side while the view is drawn.
constexpr int64_t CAPTURE_COPIES = 2;

// Converts to megabytes of 2^20 bytes with one decimal: 536870912 gives "512.0".
QString Megabytes(int64_t Bytes) { return QString::number(double(Bytes) / (1 << 20), 'f', 1); }

}  // namespace

TDlgCapture::TDlgCapture(QWidget* Parent)
    : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint)
{
    setObjectName("DlgCapture");
    setWindowTitle("Capture....");
    setProperty("HelpContext", 30000);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* tools = new QToolBar(this);
    tools->setIconSize(QSize(16, 16));
    // Each action gets its icon from the resource path built from Icon, shows Hint as its text,
    // and is returned so it can be stored in a member.
    const auto button = [&](const char* Name, const char* Icon, const char* Hint) {
        QAction* action = tools->addAction(QIcon(QString(":/icons/actions/%1.svg").arg(Icon)), Hint);
        action->setObjectName(Name);
        return action;
    };
    CloseButton = button("CloseButton", "ActionAClose", "Close Window");
    tools->addSeparator();
    CaptureButton = button("CaptureButton", "ActionAOpenCuptureDlg", "Click to Cupture Earth");
    SaveButton = button("SaveButton", "ActionLayerSelSave", "Click to save cupture picture");
    CopyButton = button("CopyButton", "CopyImage", "Copy Image to ClipBoard");
    connect(CloseButton, &QAction::triggered, this, &QWidget::close);
    connect(CaptureButton, &QAction::triggered, this, &TDlgCapture::Capture);
    connect(SaveButton, &QAction::triggered, this, &TDlgCapture::SaveCapture);
    connect(CopyButton, &QAction::triggered, this, &TDlgCapture::CopyToClipboard);
    layout->addWidget(tools);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    QPalette white = ScrollBox1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ScrollBox1->setPalette(white);
    ScrollBox1->setBackgroundRole(QPalette::Window);
    Image1 = new QLabel;
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    ScrollBox1->setWidget(Image1);
    layout->addWidget(ScrollBox1, 1);

    // At this point FPicture is a null image, so the label stays empty and Save and Copy start
    // disabled.
    ShowPicture();
    resize(387, 326);
    // Centres the window on the primary screen's free area; with no screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TDlgCapture::Execute(TEarth5* Earth)
{
    if (!Earth) {
        ShowMessage({QMessageBox::Critical, "DlgCupture.Execute->aEarth is Nil", QMessageBox::Ok}, this);
        return;
    }
    FEarth = Earth;
    show();
    raise();
    // Capture runs after show, so the window is already visible even if the capture is then
    // refused.
    Capture();
}

void TDlgCapture::Capture()
{
    // Calling Capture before any Execute does nothing.
    if (!FEarth) return;
    const int w = FEarth->width(), h = FEarth->height();
    // Four bytes per RGB32 pixel, times the two copies. A 1920 x 1080 view needs 2 x 4 x 2073600 =
    // 16588800 bytes, about 15.8 MB, which is under the default 512 MB. The int64_t cast keeps w *
    // h from overflowing int.
    const int64_t bytes = CAPTURE_COPIES * 4 * int64_t(w) * h;
    if (bytes > MemoryBudget) {
        ShowMessage({QMessageBox::Warning,
                     QString("The Earth view is too large to capture: %1 x %2 pixels need %3 MB, more than the %4 MB "
                             "a capture may take. Make the Earth window smaller and capture again.")
                         .arg(w)
                         .arg(h)
                         .arg(Megabytes(bytes), Megabytes(MemoryBudget)),
                     QMessageBox::Ok},
                    this);
        return;
    }
    // The old picture goes first, so that two never live at once.
    FPicture = QImage();
    Image1->clear();
    FPicture = QImage(w, h, QImage::Format_RGB32);
    // A failed allocation gives a null image. Because the old picture is already gone, ShowPicture
    // then empties the label and disables Save and Copy.
    if (FPicture.isNull()) {
        ShowErrorReport(QString("Not enough memory to capture the Earth view (%1 x %2 pixels).").arg(w).arg(h), this);
        ShowPicture();
        return;
    }
    // The fill paints the whole picture in the view's window colour before rendering, so any part
    // the render leaves untouched shows that colour.
    FPicture.fill(FEarth->palette().color(QPalette::Window));
    // Renders the client area, starting at the origin, into the picture.
    FEarth->RenderToCanvas(&FPicture, TRect{0, 0, FEarth->ClientWidth(), FEarth->ClientHeight()}, true);
    // The scroll bars too: the picture is what the screen shows.
    for (QScrollBar* bar : {&FEarth->HorizontalScrollBar(), &FEarth->VerticalScrollBar()})
        if (bar->isVisible()) bar->render(&FPicture, bar->pos());
    ShowPicture();
}

void TDlgCapture::ShowPicture()
{
    Image1->setPixmap(QPixmap::fromImage(FPicture));
    Image1->resize(FPicture.size());
    SaveButton->setEnabled(!FPicture.isNull());
    CopyButton->setEnabled(!FPicture.isNull());
}

void TDlgCapture::SaveCapture()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Save;
    request.Caption = "Save Capture";
    request.Filters = QtFileFilters("Windos BitMap file (*.bmp)|*.bmp");
    request.DefaultSuffix = "bmp";
    request.ConfirmOverwrite = true;
    const TFileDialogAnswer answer = RunFileDialog(request, this);
    if (!answer.Files.isEmpty()) SavePicture(answer.Files.front());
}

bool TDlgCapture::SavePicture(const QString& FileName)
{
    QSaveFile file(FileName);
    QString error;
    // Open failures and write or commit failures get different messages, each ending with the
    // file's error text; on success the function returns true and shows nothing.
    if (!file.open(QIODevice::WriteOnly))
        error = QString("Cannot create file \"%1\". %2").arg(FileName, file.errorString());
    else if (!FPicture.save(&file, "BMP") || !file.commit())
        error = QString("Error writing file \"%1\". %2").arg(FileName, file.errorString());
    if (error.isEmpty()) return true;
    ShowErrorReport(error, this);
    return false;
}

// The Copy button that triggers this is enabled only while a picture exists, as set in
// ShowPicture.
void TDlgCapture::CopyToClipboard() { QGuiApplication::clipboard()->setImage(FPicture); }
