#pragma once
// The objects page's list: one row per object of a store, made only as rows are shown (an object is loaded
// when its row is drawn), with a check box that is the opposite of the object's Hidden.
#include <QAbstractTableModel>

#include "explorers/ExplorerItem.h"

class TExplorerObjectsModel : public QAbstractTableModel {
public:
    explicit TExplorerObjectsModel(const TExplorerItems& Items, QObject* Parent = nullptr);

    // The store of an ekObjects item; nothing when the item is no store.
    void SetStore(const TExplorerItem& Store);
    void Clear() { SetStore({}); }
    TEarthObjectStore* Store() const;
    // The row's object as an explorer item.
    TExplorerItem ObjectItem(int Row) const;

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;

private:
    const TExplorerItems& FItems;
    TExplorerItem FStore;
    int FRows = 0;
};
