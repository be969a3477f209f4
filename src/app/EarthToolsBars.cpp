/*
 * Lists the main window's tool bars, found by object name under four fixed names, as checkable
 * items, and shows or hides each bar to match its check mark. Fill runs on Execute and on every
 * activation change. It rebuilds the items only when the bars it finds differ from those held in
 * FBars, then rewrites every item's text and check state. FBars and the list's rows share one
 * index, which ListChanged relies on when it applies the check marks.
 */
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
    // Centres the window on its own screen, or on the primary one before it has a screen; with no
    // screen at all it stays where it is.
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
    std::vector<QPointer<QToolBar>> bars;
    if (TuvoCADMainWin)
        for (const char* caption : {"General", "Objects Actions", "Layers", "Navigation"})
            if (auto* bar = TuvoCADMainWin->findChild<QToolBar*>(caption)) bars.emplace_back(bar);
    // Setting texts and check states would emit itemChanged and run ListChanged against a
    // half-filled list, which would hide or show bars wrongly; the blocker holds every signal back
    // until Fill returns.
    const QSignalBlocker quiet(FList);
    // The same tool bars keep their items: the click that activates the window must find the item it
    // was pressed on when it is released.
    if (bars != FBars) {
        FList->clear();
        FBars = bars;
        for (size_t i = 0; i < FBars.size(); ++i)
            (new QListWidgetItem(FList))->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    for (size_t i = 0; i < FBars.size(); ++i) {
        QListWidgetItem& item = *FList->item(int(i));
        item.setText(FBars[i]->windowTitle() + " ( " + FBars[i]->toolTip() + " )");
        // Hidden by the user, not merely inside a window that is not shown.
        item.setCheckState(FBars[i]->isHidden() ? Qt::Unchecked : Qt::Checked);
    }
}

void TEarthToolsBars::ListChanged()
{
    for (size_t i = 0; i < FBars.size(); ++i)
        if (FBars[i]) FBars[i]->setVisible(FList->item(int(i))->checkState() == Qt::Checked);
}
