#pragma once
// "ToolsBars...": a check list of the main window's four tool bars that shows and hides them. It is
// filled again whenever it gains or loses the focus, so that it follows tool bars closed or docked
// elsewhere in the meantime.
#include <QPointer>
#include <QWidget>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QToolBar;

class TEarthToolsBars : public QWidget {
public:
    explicit TEarthToolsBars(QWidget* Parent = nullptr);

    // Fills the list and shows the window in the middle of the screen.
    void Execute();
    QListWidget& List() const { return *FList; }

protected:
    void changeEvent(QEvent* Event) override;

private:
    void Fill();
    // Every listed tool bar takes the visibility of its check mark.
    void ListChanged();

    QListWidget* FList;
    std::vector<QPointer<QToolBar>> FBars;  // in the list's order
};
