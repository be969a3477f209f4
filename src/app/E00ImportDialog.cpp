/*
 * Offers a modal dialog with two check boxes, both checked at first, that choose whether arc and
 * text records are imported. ImportE00WithDialog runs ImportE00 with a callback that shows this
 * dialog when the import asks for its options. The wait cursor is pushed before the import and
 * popped both on return and on an exception. The callback pushes an arrow cursor over it only for
 * the length of the question.
 */
#include "app/E00ImportDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "readers/ImportE00.h"

TfrmE00Import::TfrmE00Import(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("frmE00Import");
    setWindowTitle("Import ArcInfo E00 File");
    // A fixed dialog border: no resizing, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    cbxArcs = new QCheckBox("Import Arc Records", this);
    cbxArcs->setObjectName("cbxArcs");
    cbxArcs->setChecked(true);
    cbxText = new QCheckBox("Import Text Records", this);
    cbxText->setObjectName("cbxText");
    cbxText->setChecked(true);
    layout->addWidget(cbxArcs);
    layout->addWidget(cbxText);
    auto* buttons = new QHBoxLayout;
    btnImport = new QPushButton("Import Data", this);
    btnImport->setObjectName("btnImport");
    btnImport->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    buttons->addStretch();
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnImport, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int32_t ImportE00WithDialog(TEarthViewOwner& View, const std::string& FileName, QWidget* Parent)
{
    TfrmE00Import dialog(Parent);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto ask = [&](TE00ImportOptions& Options) {
        // The dialog asks with the normal cursor; the import runs with the busy one.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        QApplication::restoreOverrideCursor();
        // The options are written even on cancel; the returned flag tells ImportE00 whether to go
        // on.
        Options.Arcs = dialog.cbxArcs->isChecked();
        Options.Text = dialog.cbxText->isChecked();
        // Hidden and repainted at once, so the dialog is gone from the screen before the import
        // continues.
        dialog.hide();
        QApplication::processEvents();
        return accepted;
    };
    try {
        const int32_t index = ImportE00(View, FileName, ask);
        QApplication::restoreOverrideCursor();
        return index;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
}
