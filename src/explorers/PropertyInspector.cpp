#include "explorers/PropertyInspector.h"

#include <QHeaderView>

#include "explorers/PropertyDelegate.h"
#include "explorers/PropertyTreeModel.h"

TPropertyInspector::TPropertyInspector(QWidget* Parent)
    : QTreeView(Parent), FModel(new TPropertyTreeModel(this)), FDelegate(new TPropertyDelegate(*FModel, this))
{
    setModel(FModel);
    setItemDelegate(FDelegate);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    SetDivider(106);
    connect(FModel, &TPropertyTreeModel::Modified, this, &TPropertyInspector::Modified);
    connect(FModel, &TPropertyTreeModel::TitleOrNameEdited, this, &TPropertyInspector::TitleOrNameEdited);
}

void TPropertyInspector::Inspect(TEarthRoot* Instance) { FModel->SetInstance(Instance); }

TEarthRoot* TPropertyInspector::Inspected() const { return FModel->Instance(); }

void TPropertyInspector::SetDivider(int Pixels) { setColumnWidth(0, Pixels); }

void TPropertyInspector::RefreshValues() { FModel->Refresh(); }
