#pragma once
// The property inspector: the published properties of one instance in two columns, name and value, each
// edited by the editor its type, class and name are registered with.
#include <QTreeView>

class TEarthRoot;
class TPropertyDelegate;
class TPropertyTreeModel;

class TPropertyInspector : public QTreeView {
    Q_OBJECT
public:
    explicit TPropertyInspector(QWidget* Parent = nullptr);
    // Null clears. The instance must outlive its inspection: clear before freeing it.
    void Inspect(TEarthRoot* Instance);
    TEarthRoot* Inspected() const;
    void SetDivider(int Pixels);  // width of the name column
    void RefreshValues();         // re-read every shown value

signals:
    void Modified();                              // after every change made through the inspector or an editor
    void TitleOrNameEdited(const QString& Text);  // a title or name is about to be set to Text

private:
    TPropertyTreeModel* FModel;
    TPropertyDelegate* FDelegate;
};
