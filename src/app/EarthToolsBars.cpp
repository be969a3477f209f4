#include "app/EarthToolsBars.h"

#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/AppForms.h"
#include "app/TuvoCADMainWin.h"

TEarthToolsBars::TEarthToolsBars(QWidget* Parent) : QWidget(Parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("EarthToolsBars");
    setWindowTitle("ToolsBars...");
    setProperty("HelpContext", 30030);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar(this);
    tools->addAction("Close", this, &QWidget::close);
    layout->addWidget(tools);
    FList = new QListWidget(this);
    FList->setObjectName("CheckListBox1");
    layout->addWidget(FList, 1);
    connect(FList, &QListWidget::itemChanged, this, &TEarthToolsBars::ListChanged);
    resize(292, 280);
}

void TEarthToolsBars::Execute()
{
    Fill();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

void TEarthToolsBars::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange) Fill();
}

void TEarthToolsBars::Fill()
{
    const QSignalBlocker quiet(FList);
    FList->clear();
    FBars.clear();
    if (!TuvoCADMainWin) return;
    for (const char* caption : {"General", "Objects Actions", "Layers", "Navigation"}) {
        auto* bar = TuvoCADMainWin->findChild<QToolBar*>(caption);
        if (!bar) continue;
        auto* item = new QListWidgetItem(bar->windowTitle() + " ( " + bar->toolTip() + " )", FList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Hidden by the user, not merely inside a window that is not shown.
        item->setCheckState(bar->isHidden() ? Qt::Unchecked : Qt::Checked);
        FBars.emplace_back(bar);
    }
}

void TEarthToolsBars::ListChanged()
{
    for (size_t i = 0; i < FBars.size(); ++i)
        if (FBars[i]) FBars[i]->setVisible(FList->item(int(i))->checkState() == Qt::Checked);
}
