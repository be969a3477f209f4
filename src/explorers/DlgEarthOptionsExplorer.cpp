/*
 * Shows the Earth view's option objects in a tree, one node per object under an "Earth" root, and
 * the selected one in a property inspector. BuildTree empties the inspector before replacing the
 * general-properties wrapper it may be showing, then adds the nodes and selects General.
 * NodeSelected hands the node's data to the inspector, and ShowPage maps pages 0 to 5 onto those
 * nodes.
 */
#include "explorers/DlgEarthOptionsExplorer.h"

#include <QTreeWidget>

#include "app/Earth5.h"
#include "app/EatrhOnlyGeneralProperties.h"
#include "explorers/PropertyInspector.h"
#include "projection/EarthProjection.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/EarthTransparent.h"

TDlgEarthOptionsExplorer::TDlgEarthOptionsExplorer()
    : TOptionsExplorer("DlgEarthOptionsExplorer", "Earth Options Explorer", 30010,
                       "DlgEarthPropertiesExplorer.Execute->Earth is Nil", 217)
{
    FInspector = new TPropertyInspector(this);
    FInspector->SetDivider(113);
    SetPage(FInspector);
    // Most setters of the view's objects redraw by themselves; the rest do not know the view.
    connect(FInspector, &TPropertyInspector::Modified, this, [this] {
        if (Earth()) Earth()->Redraw();
    });
    resize(237, 490);
}

TDlgEarthOptionsExplorer::~TDlgEarthOptionsExplorer()
{
    // The inspector must not outlive what it shows.
    FInspector->Inspect(nullptr);
}

void TDlgEarthOptionsExplorer::BuildTree()
{
    TEarth5& earth = *Earth();
    // Cleared before FGeneralProperties is replaced, because the inspector may still be showing
    // the old one.
    FInspector->Inspect(nullptr);
    FGeneralProperties = std::make_unique<TEatrhOnlyGeneralProperties>(earth);
    QTreeWidget& tree = Tree();
    tree.setUpdatesEnabled(false);
    {
        // Signals are blocked so that clearing does not report a selection change for nodes about
        // to be deleted.
        const QSignalBlocker quiet(&tree);
        tree.clear();
    }
    QTreeWidgetItem* root = AddNode(nullptr, "Earth");
    AddNode(root, "General", FGeneralProperties.get());
    AddNode(root, "Projection", &earth.Projection());
    AddNode(root, "Scale Shower", &earth.ScaleShower());
    AddNode(root, "Grid", &earth.Grid());
    AddNode(root, "Selected Object Options", &earth.SelectedOjectOptions());
    AddNode(root, "Transparent Options", &earth.TransparentOptions());
    tree.setUpdatesEnabled(true);
    root->setExpanded(true);
    SelectNode(1);
}

void TDlgEarthOptionsExplorer::NodeSelected(QTreeWidgetItem* Node)
{
    // Cleared first, so a node without data, such as the root, leaves the inspector empty.
    FInspector->Inspect(nullptr);
    if (TEarthRoot* data = DataOf(Node)) FInspector->Inspect(data);
}

void TDlgEarthOptionsExplorer::ShowPage(int Page)
{
    if (Page >= 0 && Page <= 5) SelectNode(Page + 1);
}
