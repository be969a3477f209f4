#pragma once
// "Program Options Explorer": the program settings in the property inspector, and a page with the Earth
// view's object memory: its limit and what loaded objects take now.
#include "explorers/OptionsExplorer.h"

class QLabel;
class QSpinBox;
class QStackedWidget;
class TPropertyInspector;

class TDlgProgramOptionsExplorer : public TOptionsExplorer {
public:
    TDlgProgramOptionsExplorer();
    ~TDlgProgramOptionsExplorer() override;

    // 0 the memory page, 1 the program settings; other numbers do nothing.
    void ShowPage(int Page);

    TPropertyInspector& Inspector() const { return *FInspector; }
    QStackedWidget& Pages() const { return *FPages; }
    QWidget& MemoryPage() const { return *FMemoryPage; }
    QSpinBox& MemoryLimit() const { return *FMemoryLimit; }
    QLabel& MemoryUsed() const { return *FMemoryUsed; }

protected:
    void BuildTree() override;
    void NodeSelected(QTreeWidgetItem* Node) override;

private:
    QWidget* MakeMemoryPage();

    QStackedWidget* FPages;
    TPropertyInspector* FInspector;
    QWidget* FMemoryPage;
    QSpinBox* FMemoryLimit;
    QLabel* FMemoryUsed;
};
