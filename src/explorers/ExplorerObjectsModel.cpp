/*
 * Lists the objects of one object store as a flat three-column table. The row count is taken when
 * the store is set, while each cell resolves its object afresh through the explorer items, so rows
 * of a store that shrank or vanished show empty. Column 0 carries a check box that writes back to
 * the object's Hidden.
 */
#include "explorers/ExplorerObjectsModel.h"

#include "model/EarthObject.h"
#include "model/EarthObjectStore.h"

TExplorerObjectsModel::TExplorerObjectsModel(const TExplorerItems& Items, QObject* Parent)
    : QAbstractTableModel(Parent), FItems(Items)
{
}

void TExplorerObjectsModel::SetStore(const TExplorerItem& Store)
{
    beginResetModel();
    // Any item that is not an object store clears the model to zero rows.
    FStore = Store.Kind == TExplorerKind::ekObjects ? Store : TExplorerItem{};
    const TEarthObjectStore* store = this->Store();
    // The row count is a snapshot: rows follow later changes to the store only when SetStore runs
    // again.
    FRows = store ? store->Count() : 0;
    endResetModel();
}

TEarthObjectStore* TExplorerObjectsModel::Store() const
{
    // The store is resolved on every call, so a removed store gives null.
    return FStore.Kind == TExplorerKind::ekObjects ? FItems.ObjectStore(FStore) : nullptr;
}

TExplorerItem TExplorerObjectsModel::ObjectItem(int Row) const
{
    // The copy keeps the store's layer and store pointer. The row is not checked here; Object does
    // that.
    TExplorerItem item = FStore;
    item.Kind = TExplorerKind::ekObject;
    item.ObjectIndex = Row;
    return item;
}

int TExplorerObjectsModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FRows; }

int TExplorerObjectsModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : 3; }

QVariant TExplorerObjectsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
    static const char* const CAPTIONS[] = {"Title", "Class Type", "Presenter ID"};
    return Section >= 0 && Section < 3 ? QString(CAPTIONS[Section]) : QVariant();
}

QVariant TExplorerObjectsModel::data(const QModelIndex& Index, int Role) const
{
    if (Role != Qt::DisplayRole && Role != Qt::CheckStateRole) return {};
    // The store may have shrunk since the list was filled: such rows show nothing until the next fill.
    TEarthObject* object = Index.isValid() ? FItems.Object(ObjectItem(Index.row())) : nullptr;
    if (!object) return {};
    // Checked means not hidden, and only the title column has a check state.
    if (Role == Qt::CheckStateRole) return Index.column() == 0 ? QVariant(object->Hidden() ? Qt::Unchecked : Qt::Checked) : QVariant();
    switch (Index.column()) {
    case 0: return QString::fromStdString(object->Title());
    case 1: return QString::fromStdString(object->GetClassNameStr());
    default: return object->PresenterID();
    }
}

Qt::ItemFlags TExplorerObjectsModel::flags(const QModelIndex& Index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(Index);
    if (Index.column() == 0) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool TExplorerObjectsModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    if (Role != Qt::CheckStateRole || Index.column() != 0) return false;
    TEarthObject* object = FItems.Object(ObjectItem(Index.row()));
    if (!object) return false;
    // Any state other than Checked hides the object, including partially checked.
    object->SetHidden(Value.value<Qt::CheckState>() != Qt::Checked);
    emit dataChanged(Index, Index);
    return true;
}
