#pragma once
// What the two options explorers share: a stay-on-top tool window with a "Close" tool bar and a tree
// above a splitter, a page below it, and the view whose options it shows.
#include <QWidget>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TEarth5;
class TEarthRoot;

class TOptionsExplorer : public QWidget {
public:
    // Shows the window on Earth's options; without a view only shows the error message.
    void Execute(TEarth5* Earth);
    QTreeWidget& Tree() const { return *FTree; }
    TEarth5* Earth() const { return FEarth; }

protected:
    // NilMessage: the error shown when Execute gets no view.
    TOptionsExplorer(const char* Name, const char* Caption, int HelpContext, const QString& NilMessage,
                     int TreeHeight);

    // The tree's nodes, rebuilt whenever the window is shown.
    virtual void BuildTree() = 0;
    // When the tree's current node changes.
    virtual void NodeSelected(QTreeWidgetItem* Node) = 0;

    // The page below the tree; added once by the explorer.
    void SetPage(QWidget* Page);
    // A node under Parent (null: at the top) whose data, if any, the inspector shows.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* Parent, const QString& Caption, TEarthRoot* Data = nullptr);
    static TEarthRoot* DataOf(const QTreeWidgetItem* Node);
    // The node at Index counting the root as 0 and its children from 1.
    void SelectNode(int Index);
    void showEvent(QShowEvent* Event) override;

private:
    QString FNilMessage;
    int FTreeHeight;
    bool FSplitterPlaced = false;
    QSplitter* FSplitter;
    QTreeWidget* FTree;
    TEarth5* FEarth = nullptr;
};
