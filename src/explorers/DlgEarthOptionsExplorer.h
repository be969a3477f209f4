#pragma once
// "Earth Options Explorer": the Earth view's option objects (general settings, projection, scale bar,
// grid, selection and transparency styles) in a tree, the chosen one in the property inspector, where
// every change goes straight to the view.
#include <memory>

#include "explorers/OptionsExplorer.h"

class TEatrhOnlyGeneralProperties;
class TPropertyInspector;

class TDlgEarthOptionsExplorer : public TOptionsExplorer {
public:
    explicit TDlgEarthOptionsExplorer();
    ~TDlgEarthOptionsExplorer() override;

    // 0 General, 1 Projection, 2 Scale Shower, 3 Grid, 4 Selected Object Options, 5 Transparent Options;
    // other numbers do nothing.
    void ShowPage(int Page);
    TPropertyInspector& Inspector() const { return *FInspector; }

protected:
    void BuildTree() override;
    void NodeSelected(QTreeWidgetItem* Node) override;

private:
    TPropertyInspector* FInspector;
    std::unique_ptr<TEatrhOnlyGeneralProperties> FGeneralProperties;
};
