#pragma once
// The data explorer's tree. Children are made the first time a node is expanded; an object store's objects
// come in batches as the view scrolls to them, so a store of millions never makes more rows than are shown.
#include <QStandardItemModel>
#include <functional>

#include "explorers/ExplorerItem.h"

class TExplorerTreeModel : public QStandardItemModel {
public:
    using TIconFor = std::function<QIcon(const TExplorerItem& Item)>;

    TExplorerTreeModel(const TExplorerItems& Items, TIconFor IconFor, QObject* Parent = nullptr);

    QStandardItem* AddNode(QStandardItem* Parent, const QString& Caption, const TExplorerItem& Item, bool Expandable);
    TExplorerItem ItemAt(const QModelIndex& Index) const;
    // Depth-first from the first top-level node, children before later siblings, among the nodes made so far.
    QModelIndex FindNode(const TExplorerItem& Item) const;
    // Makes children of Parent until the one at Row exists (objects come in batches).
    void FetchTo(const QModelIndex& Parent, int Row);
    // Forgets a node's children so that they are made again on its next expansion.
    void DropChildren(const QModelIndex& Index);

    bool hasChildren(const QModelIndex& Parent = {}) const override;
    bool canFetchMore(const QModelIndex& Parent) const override;
    void fetchMore(const QModelIndex& Parent) override;

    static constexpr int OBJECT_BATCH = 256;

private:
    static constexpr int ItemRole = Qt::UserRole + 1;
    static constexpr int ExpandableRole = Qt::UserRole + 2;
    static constexpr int MadeRole = Qt::UserRole + 3;  // children made (objects: how many)

    int MadeCount(const QStandardItem& Node) const;
    int ChildCount(const TExplorerItem& Item) const;
    void MakeChildren(QStandardItem& Node, const TExplorerItem& Item, int From, int To);
    QModelIndex Find(const QStandardItem& Parent, const TExplorerItem& Item) const;

    const TExplorerItems& FItems;
    TIconFor FIconFor;
};

Q_DECLARE_METATYPE(TExplorerItem)
