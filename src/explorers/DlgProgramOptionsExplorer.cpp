/*
 * A tree with a "Program" root over "Memory Options" and "Program Options" sits beside a stack of
 * two pages. A node with data is shown in the property inspector. The memory node has no data and
 * shows the memory page, refilled from the view's cache capacity and usage each time it is chosen.
 * The root has no parent and changes nothing.
 */
#include "explorers/DlgProgramOptionsExplorer.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <climits>

#include "app/AppForms.h"
#include "app/Earth5.h"
#include "app/ProgramSettings.h"
#include "explorers/PropertyInspector.h"

TDlgProgramOptionsExplorer::TDlgProgramOptionsExplorer()
    : TOptionsExplorer("DlgProgramOptionsExplorer", "Program Options Explorer", 30060,
                       "DlgProgramOptionsExplorer.Execute->Earth is Nil", 145)
{
    QPalette palette = Tree().palette();
    palette.setColor(QPalette::Base, QColor(254, 254, 243));
    Tree().setPalette(palette);
    FPages = new QStackedWidget(this);
    FInspector = new TPropertyInspector(FPages);
    FInspector->SetDivider(112);
    FPages->addWidget(FInspector);
    FMemoryPage = MakeMemoryPage();
    FPages->addWidget(FMemoryPage);
    SetPage(FPages);
    resize(237, 337);
}

TDlgProgramOptionsExplorer::~TDlgProgramOptionsExplorer() { FInspector->Inspect(nullptr); }

QWidget* TDlgProgramOptionsExplorer::MakeMemoryPage()
{
    auto* page = new QWidget(FPages);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel("Set Limits memory to", page), 0, 0, 1, 2);
    FMemoryLimit = new QSpinBox(page);
    // The full int range is set so that setValue does not clamp the shown capacity to the default
    // range of 0 to 99.
    FMemoryLimit->setRange(INT_MIN, INT_MAX);
    FMemoryLimit->setSingleStep(100);
    layout->addWidget(FMemoryLimit, 1, 0);
    layout->addWidget(new QLabel("Kb", page), 1, 1);
    layout->addWidget(new QLabel("Current Memory used :", page), 2, 0, 1, 2);
    FMemoryUsed = new QLabel(page);
    layout->addWidget(FMemoryUsed, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    return page;
}

void TDlgProgramOptionsExplorer::BuildTree()
{
    QTreeWidget& tree = Tree();
    {
        const QSignalBlocker quiet(&tree);
        tree.clear();
    }
    QTreeWidgetItem* root = AddNode(nullptr, "Program");
    AddNode(root, "Memory Options");
    AddNode(root, "Program Options", ProgramSettings);
    root->setExpanded(true);
    SelectNode(1);
}

void TDlgProgramOptionsExplorer::NodeSelected(QTreeWidgetItem* Node)
{
    // The inspector is emptied before the page switches and before the new data is shown.
    if (TEarthRoot* data = DataOf(Node)) {
        FInspector->Inspect(nullptr);
        FPages->setCurrentWidget(FInspector);
        FInspector->Inspect(data);
    } else if (Node && Node->parent() && Earth()) {
        // The limit is shown, not set: the view keeps its own.
        FPages->setCurrentWidget(FMemoryPage);
        FMemoryLimit->setValue(Earth()->CacheCapacity());
        FMemoryUsed->setText(QString::number(Earth()->CacheUsed()) + " Bytes");
    }
}

void TDlgProgramOptionsExplorer::ShowPage(int Page)
{
    // 0 is Memory Options and 1 is Program Options; any other page number is ignored.
    if (Page == 0 || Page == 1) SelectNode(Page + 1);
}
