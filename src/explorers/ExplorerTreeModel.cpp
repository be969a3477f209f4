/*
 * Builds the explorer tree lazily on top of QStandardItemModel. Each node stores its explorer
 * item, whether it may have children, and how many children have been made. hasChildren reports
 * expandable nodes as having children so the view shows an expander, and canFetchMore and
 * fetchMore then create the children when the node is opened. Most kinds make all their children
 * in one fetch, while an object store's children come OBJECT_BATCH at a time. DropChildren resets
 * a node so that its next fetch starts from zero again.
 */
#include "explorers/ExplorerTreeModel.h"

#include <algorithm>

#include "model/EarthLayer.h"
#include "model/EarthObject.h"
#include "model/EarthObjectStore.h"
#include "model/PointStore.h"
#include "presenters/EarthPresenter.h"
#include "presenters/EarthPresenterStore.h"

using enum TExplorerKind;

TExplorerTreeModel::TExplorerTreeModel(const TExplorerItems& Items, TIconFor IconFor, QObject* Parent)
    : QStandardItemModel(Parent), FItems(Items), FIconFor(std::move(IconFor))
{
}

QStandardItem* TExplorerTreeModel::AddNode(QStandardItem* Parent, const QString& Caption, const TExplorerItem& Item,
                                           bool Expandable)
{
    auto* node = new QStandardItem(Caption);
    node->setEditable(false);
    node->setData(QVariant::fromValue(Item), ItemRole);
    node->setData(Expandable, ExpandableRole);
    // Icons come from the callback given to the constructor, when one was given.
    if (FIconFor) node->setIcon(FIconFor(Item));
    (Parent ? Parent : invisibleRootItem())->appendRow(node);
    return node;
}

TExplorerItem TExplorerTreeModel::ItemAt(const QModelIndex& Index) const
{
    return Index.isValid() ? Index.data(ItemRole).value<TExplorerItem>() : TExplorerItem{};
}

int TExplorerTreeModel::MadeCount(const QStandardItem& Node) const
{
    const QVariant made = Node.data(MadeRole);
    // A value of -1 means the children were never made; 0 or more is how many have been made.
    return made.isValid() ? made.toInt() : -1;
}

bool TExplorerTreeModel::hasChildren(const QModelIndex& Parent) const
{
    if (!Parent.isValid()) return QStandardItemModel::hasChildren(Parent);
    // Expandable nodes with no children made yet still report children, which is what lets the
    // view offer to expand them and fetch.
    return QStandardItemModel::hasChildren(Parent) || Parent.data(ExpandableRole).toBool();
}

int TExplorerTreeModel::ChildCount(const TExplorerItem& Item) const
{
    switch (Item.Kind) {
    // A live layer always has the same three children: its own presenters, its object store's
    // presenters and its objects.
    case ekLayer: return FItems.Layer(Item) ? 3 : 0;
    case ekGlobalPresenters:
    case ekLayerPresenters:
    case ekObjectPresenters: {
        TEarthPresenterStore* store = FItems.PresenterStore(Item);
        return store ? store->Count() : 0;
    }
    case ekObjects: {
        TEarthObjectStore* store = FItems.ObjectStore(Item);
        return store ? store->Count() : 0;
    }
    // Resolving the object may load it, and only a geographic object gets a Groups child.
    case ekObject: return FItems.Groups(Item) ? 1 : 0;
    case ekGroups: {
        TGroupsStore* groups = FItems.Groups(Item);
        return groups ? groups->Count() : 0;
    }
    default: return 0;
    }
}

bool TExplorerTreeModel::canFetchMore(const QModelIndex& Parent) const
{
    const QStandardItem* node = itemFromIndex(Parent);
    if (!node || !node->data(ExpandableRole).toBool()) return false;
    const int made = MadeCount(*node);
    // A node that was never made always fetches once. After that, only object stores fetch again,
    // and only while fewer rows exist than the store now holds; 600 objects arrive as 0–256,
    // 256–512, then 512–600.
    if (made < 0) return true;
    const TExplorerItem item = ItemAt(Parent);
    return item.Kind == ekObjects && made < ChildCount(item);
}

void TExplorerTreeModel::fetchMore(const QModelIndex& Parent)
{
    QStandardItem* node = itemFromIndex(Parent);
    if (!node || !canFetchMore(Parent)) return;
    const TExplorerItem item = ItemAt(Parent);
    const int from = std::max(MadeCount(*node), 0);
    const int count = ChildCount(item);
    // Every kind except object stores makes all its children in the first fetch, so From and To
    // only bound the list kinds.
    const int to = item.Kind == ekObjects ? std::min(count, from + OBJECT_BATCH) : count;
    node->setData(to, MadeRole);
    MakeChildren(*node, item, from, to);
}

void TExplorerTreeModel::MakeChildren(QStandardItem& Node, const TExplorerItem& Item, int From, int To)
{
    const auto name = [](const std::string& Text) { return QString::fromStdString(Text); };
    switch (Item.Kind) {
    case ekLayer: {
        TEarthLayer* layer = FItems.Layer(Item);
        TEarthObjectStore& objects = layer->ObjectStore();
        AddNode(&Node, "Layer Presenters", {.Kind = ekLayerPresenters, .Layer = layer, .PresenterStore = &layer->Presenters()},
                true);
        AddNode(&Node, "Presenters", {.Kind = ekObjectPresenters, .Layer = layer, .PresenterStore = &objects.Presenters()},
                true);
        AddNode(&Node, "Objects", {.Kind = ekObjects, .Layer = layer, .ObjectStore = &objects}, true);
        break;
    }
    case ekGlobalPresenters:
    case ekLayerPresenters:
    case ekObjectPresenters: {
        TEarthPresenterStore* store = FItems.PresenterStore(Item);
        for (int i = From; i < To; ++i) {
            TEarthPresenter* presenter = store->GetPresenter(i);
            AddNode(&Node, name(presenter->Name()),
                    {.Kind = ekPresenter, .Layer = Item.Layer, .PresenterStore = store, .Presenter = presenter}, false);
        }
        break;
    }
    case ekObjects: {
        TEarthObjectStore* store = FItems.ObjectStore(Item);
        for (int i = From; i < To; ++i) {
            const TExplorerItem object{.Kind = ekObject, .Layer = Item.Layer, .ObjectStore = store, .ObjectIndex = i};
            // GetObject is called for each object of the batch to read its title, so one batch may
            // load up to OBJECT_BATCH objects.
            TEarthObject* loaded = store->GetObject(i);
            AddNode(&Node, name(loaded->Title()), object, FItems.Groups(object) != nullptr);
        }
        break;
    }
    case ekObject: {
        TExplorerItem groups = Item;
        groups.Kind = ekGroups;
        AddNode(&Node, "Groups", groups, true);
        break;
    }
    case ekGroups:
        for (int i = From; i < To; ++i) {
            TExplorerItem chain = Item;
            chain.Kind = ekChain;
            chain.ChainIndex = i;
            // Chains are named by their index, as in Group0.
            AddNode(&Node, QString("Group%1").arg(i), chain, false);
        }
        break;
    default: break;
    }
}

void TExplorerTreeModel::FetchTo(const QModelIndex& Parent, int Row)
{
    const QStandardItem* node = itemFromIndex(Parent);
    while (node && node->rowCount() <= Row && canFetchMore(Parent)) fetchMore(Parent);
}

void TExplorerTreeModel::DropChildren(const QModelIndex& Index)
{
    QStandardItem* node = itemFromIndex(Index);
    if (!node) return;
    node->removeRows(0, node->rowCount());
    // Clearing MadeRole brings MadeCount back to -1, so canFetchMore opens the node again.
    node->setData(QVariant(), MadeRole);
}

QModelIndex TExplorerTreeModel::Find(const QStandardItem& Parent, const TExplorerItem& Item) const
{
    for (int row = 0; row < Parent.rowCount(); ++row) {
        const QStandardItem* child = Parent.child(row);
        // Matching uses Same, so an object found again by store and index still matches its old
        // node. Children that have not been made are not searched.
        if (child->data(ItemRole).value<TExplorerItem>().Same(Item)) return child->index();
        const QModelIndex found = Find(*child, Item);
        if (found.isValid()) return found;
    }
    return {};
}

QModelIndex TExplorerTreeModel::FindNode(const TExplorerItem& Item) const { return Find(*invisibleRootItem(), Item); }
