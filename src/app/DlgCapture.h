#pragma once
// "Capture....": a picture of the Earth view as the screen shows it, in a scrollable window, saved as a
// Windows bitmap or copied to the clipboard.
#include <QImage>
#include <QWidget>
#include <cstdint>

class QAction;
class QLabel;
class QScrollArea;
class TEarth5;

class TDlgCapture : public QWidget {
public:
    explicit TDlgCapture(QWidget* Parent = nullptr);

    // Remembers the view, shows the dialog and captures; without a view, an error message.
    void Execute(TEarth5* Earth);
    // A view whose picture would need more than MemoryBudget is refused with a message and the last
    // picture stays.
    void Capture();
    // Asks for a file, then saves.
    void SaveCapture();
    // Writes the picture as a Windows bitmap, whatever the name's extension; the file is replaced only once
    // the new one is complete. A failure is reported and leaves the old file.
    bool SavePicture(const QString& FileName);
    void CopyToClipboard();

    const QImage& Picture() const { return FPicture; }

    // Bytes a capture may take: the picture and the render's buffer of the same size.
    int64_t MemoryBudget = int64_t(512) << 20;

    QAction* CloseButton;
    QAction* CaptureButton;
    QAction* SaveButton;
    QAction* CopyButton;
    QScrollArea* ScrollBox1;
    QLabel* Image1;

private:
    void ShowPicture();

    TEarth5* FEarth = nullptr;
    QImage FPicture;
};
