#pragma once
// The picture window of the picture editors: shows one picture, opens, saves, copies, pastes and clears it.
#include <QDialog>
#include <QImage>

class QLabel;

class TPicEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TPicEditForm(QWidget* Parent = nullptr);

    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& Image);

    // The tool bar's commands. A picture that cannot be read or written is reported; the image stays.
    void OpenPicture();
    void SavePicture();
    void CopyPicture();
    void PastePicture();
    void ClearPicture();

private:
    QImage FImage;
    QLabel* FImageArea;
};
