#pragma once
// The small modal dialog that asks which records of an ArcInfo export file to import, and the import
// through it with the busy cursor the program shows meanwhile.
#include <QDialog>
#include <string>

class QCheckBox;
class QPushButton;
class TEarthViewOwner;

class TfrmE00Import : public QDialog {
public:
    explicit TfrmE00Import(QWidget* Parent = nullptr);

    QCheckBox* cbxArcs;
    QCheckBox* cbxText;
    QPushButton* btnImport;
    QPushButton* btnCancel;
};

// Imports FileName into a new layer of View, asking with the dialog; answers the layer's index. The layer
// stays (empty) when the dialog is cancelled. Errors travel to the caller.
int32_t ImportE00WithDialog(TEarthViewOwner& View, const std::string& FileName, QWidget* Parent = nullptr);
