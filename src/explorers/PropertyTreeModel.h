#pragma once
// The rows of the property inspector: one per published property of the inspected instance, with the
// nested objects' and the sets' members below their row. Column 0 is the name, column 1 the value as it
// was last read. Every change goes through here so that a failing setter is reported, every value is read
// again afterwards (a setter may change others) and Modified follows a change.
#include <QAbstractItemModel>
#include <memory>
#include <vector>

#include "explorers/PropertyEditor.h"

class TPropertyTreeModel : public QAbstractItemModel, private TPropertyEditorHost {
    Q_OBJECT
public:
    // DialogParent: the widget that the editors' dialogs and error reports belong to.
    explicit TPropertyTreeModel(QWidget* DialogParent);
    ~TPropertyTreeModel() override;

    // Null clears.
    void SetInstance(TEarthRoot* Instance);
    TEarthRoot* Instance() const { return FInstance; }
    void Refresh();
    // Null for an invalid index.
    TPropertyEditor* Editor(const QModelIndex& Index) const;
    // The "..." button of the row.
    void RunEdit(const QModelIndex& Index);

    QModelIndex index(int Row, int Column, const QModelIndex& Parent = {}) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override { return 2; }
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    // Sets the value from its text; unchanged text sets nothing, so that leaving an editor loads no file.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;

signals:
    void Modified();
    void TitleOrNameEdited(const QString& Text);

private:
    struct TNode;

    void EditorModified() override { FChanged = true; }
    void EditorTitleOrNameEdited(const QString& Text) override { emit TitleOrNameEdited(Text); }
    QWidget* DialogParent() override { return FDialogParent; }

    // Runs an editor operation: reports its error, reads every value again and tells of a change.
    template <class Operation>
    void Change(Operation&& Run);
    void Build(TNode& Node, std::vector<std::unique_ptr<TPropertyEditor>> Editors);
    void BuildChildren(TNode& Node);
    void Refresh(TNode& Node, const QModelIndex& Index);
    TNode* NodeOf(const QModelIndex& Index) const;
    QModelIndex IndexOf(const TNode& Node) const;

    QWidget* FDialogParent;
    TEarthRoot* FInstance = nullptr;
    std::unique_ptr<TNode> FRoot;
    bool FChanged = false;
};
