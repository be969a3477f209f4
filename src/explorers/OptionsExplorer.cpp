/*
 * Builds a stay-on-top tool window with a vertical splitter, a tree pane on top and a page that
 * the subclass adds once through SetPage. Execute records the view and shows the window. showEvent
 * places the splitter on the first show and rebuilds the tree through the subclass's BuildTree.
 * Each tree node carries a TEarthRoot pointer in Qt::UserRole, which DataOf reads back, and a
 * change of the current node is forwarded to NodeSelected.
 */
#include "explorers/OptionsExplorer.h"

#include <QSplitter>
#include <algorithm>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/UserDialogs.h"

TOptionsExplorer::TOptionsExplorer(const char* Name, const char* Caption, int HelpContext, const QString& NilMessage,
                                   int TreeHeight)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), FNilMessage(NilMessage), FTreeHeight(TreeHeight)
{
    setObjectName(Name);
    setWindowTitle(Caption);
    setProperty("HelpContext", HelpContext);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FSplitter = new QSplitter(Qt::Vertical, this);
    FSplitter->setChildrenCollapsible(false);
    FSplitter->setHandleWidth(7);
    FSplitter->setStyleSheet("QSplitter::handle { background: rgb(128, 255, 0); }");
    layout->addWidget(FSplitter);

    auto* top = new QWidget(FSplitter);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    auto* tools = new QToolBar(top);
    tools->addAction("Close", this, &QWidget::close);
    topLayout->addWidget(tools);
    FTree = new QTreeWidget(top);
    FTree->setHeaderHidden(true);
    topLayout->addWidget(FTree, 1);
    FSplitter->addWidget(top);
    // Only the new current item is passed on; the previous one is ignored.
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Node) { NodeSelected(Node); });
}

void TOptionsExplorer::SetPage(QWidget* Page)
{
    FSplitter->addWidget(Page);
    // The tree pane keeps its height when the window is resized, and the page takes the extra
    // space.
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
}

void TOptionsExplorer::Execute(TEarth5* Earth)
{
    if (!Earth) {
        ShowMessage({QMessageBox::Critical, FNilMessage, QMessageBox::Ok}, this);
        return;
    }
    // Another view while the window is up: its options, not the old view's.
    const bool rebuild = isVisible() && Earth != FEarth;
    // The test is made before FEarth changes because it needs the old view. A hidden window
    // rebuilds in showEvent, so a rebuild here as well would run twice.
    FEarth = Earth;
    if (rebuild) BuildTree();
    show();
    raise();
}

void TOptionsExplorer::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // The tree's panel starts at its own height once the splitter knows its size; after that the user's.
    if (!std::exchange(FSplitterPlaced, true)) {
        const int total = FSplitter->height() - FSplitter->handleWidth();
        // For example, a 400-high splitter with a 7-wide handle and FTreeHeight 150 gets sizes 150
        // and 243. The max keeps the page at least 1 when FTreeHeight exceeds the total.
        FSplitter->setSizes({FTreeHeight, std::max(1, total - FTreeHeight)});
    }
    if (FEarth) BuildTree();
}

QTreeWidgetItem* TOptionsExplorer::AddNode(QTreeWidgetItem* Parent, const QString& Caption, TEarthRoot* Data)
{
    auto* node = Parent ? new QTreeWidgetItem(Parent, {Caption}) : new QTreeWidgetItem(FTree, {Caption});
    // Only the pointer is stored; the tree does not own the object.
    node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(Data)));
    return node;
}

TEarthRoot* TOptionsExplorer::DataOf(const QTreeWidgetItem* Node)
{
    return Node ? static_cast<TEarthRoot*>(Node->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

void TOptionsExplorer::SelectNode(int Index)
{
    QTreeWidgetItem* root = FTree->topLevelItem(0);
    if (!root) return;
    // Only the first top-level item is counted. Index 3 selects its third child, and an index past
    // the last child yields null, so nothing is selected.
    QTreeWidgetItem* node = Index == 0 ? root : root->child(Index - 1);
    if (node) FTree->setCurrentItem(node);
}
