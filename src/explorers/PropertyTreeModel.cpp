#include "explorers/PropertyTreeModel.h"

#include <QBrush>
#include <algorithm>

#include "app/UserDialogs.h"
#include "explorers/PropertyEditorRegistry.h"

namespace {

// Nested objects may point back up the tree (or be deeply chained): no deeper than this.
constexpr int MAX_DEPTH = 8;

QString ReadValue(const TPropertyEditor& Editor)
{
    try {
        return Editor.GetValue();
    } catch (const std::exception& e) {
        return QString("(%1)").arg(e.what());
    }
}

// The nested object a row shows; null for other rows and for one that cannot be read.
TEarthRoot* NestedObject(const TPropertyEditor& Editor)
{
    const auto* object = dynamic_cast<const TClassProperty*>(&Editor);
    try {
        return object ? object->Nested() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

struct TPropertyTreeModel::TNode {
    std::unique_ptr<TPropertyEditor> Editor;  // null for the root
    TNode* Parent = nullptr;
    int Row = 0;
    int Depth = 0;
    QString Text;
    TEarthRoot* Expanded = nullptr;                  // the nested object whose properties the children are
    const TEarthClassInfo* ExpandedClass = nullptr;  // its class: another object may take a freed one's address
    std::vector<std::unique_ptr<TNode>> Children;
};

TPropertyTreeModel::TPropertyTreeModel(QWidget* DialogParent)
    : QAbstractItemModel(DialogParent), FDialogParent(DialogParent), FRoot(std::make_unique<TNode>())
{
}

TPropertyTreeModel::~TPropertyTreeModel() = default;

void TPropertyTreeModel::SetInstance(TEarthRoot* Instance)
{
    beginResetModel();
    FInstance = Instance;
    FRoot = std::make_unique<TNode>();
    if (Instance) {
        std::vector<std::unique_ptr<TPropertyEditor>> editors;
        for (const TPublishedProperty* p : PublishedPropertiesOf(*Instance->ClassInfo()))
            editors.push_back(CreatePropertyEditor(*this, *Instance, *p));
        Build(*FRoot, std::move(editors));
    }
    endResetModel();
}

void TPropertyTreeModel::Build(TNode& Node, std::vector<std::unique_ptr<TPropertyEditor>> Editors)
{
    for (auto& editor : Editors) {
        auto child = std::make_unique<TNode>();
        child->Parent = &Node;
        child->Row = static_cast<int>(Node.Children.size());
        child->Depth = Node.Depth + 1;
        child->Editor = std::move(editor);
        child->Text = ReadValue(*child->Editor);
        BuildChildren(*child);
        Node.Children.push_back(std::move(child));
    }
}

void TPropertyTreeModel::BuildChildren(TNode& Node)
{
    const TPropertyEditor& editor = *Node.Editor;
    Node.Expanded = NestedObject(editor);
    Node.ExpandedClass = Node.Expanded ? Node.Expanded->ClassInfo() : nullptr;
    if (Node.Depth >= MAX_DEPTH) return;
    for (const TNode* n = &Node; n->Editor; n = n->Parent)
        if (&n->Editor->Instance() == Node.Expanded) return;
    try {
        if (editor.GetAttributes() & paSubProperties) Build(Node, editor.GetProperties());
    } catch (const std::exception&) {
        // A getter that fails leaves its object's rows out; the row itself shows the error.
        Node.Children.clear();
    }
}

void TPropertyTreeModel::Refresh() { Refresh(*FRoot, {}); }

void TPropertyTreeModel::Refresh(TNode& Node, const QModelIndex& Index)
{
    if (Node.Editor) {
        Node.Text = ReadValue(*Node.Editor);
        const TEarthRoot* nested = NestedObject(*Node.Editor);
        if (nested != Node.Expanded || (nested && nested->ClassInfo() != Node.ExpandedClass)) {
            // The setter put another object there: the rows of the old one would point into freed memory.
            if (!Node.Children.empty()) {
                beginRemoveRows(Index, 0, static_cast<int>(Node.Children.size()) - 1);
                Node.Children.clear();
                endRemoveRows();
            }
            BuildChildren(Node);
            if (!Node.Children.empty()) {
                auto rows = std::move(Node.Children);
                Node.Children.clear();
                beginInsertRows(Index, 0, static_cast<int>(rows.size()) - 1);
                Node.Children = std::move(rows);
                endInsertRows();
            }
        }
    }
    for (auto& child : Node.Children)
        Refresh(*child, createIndex(child->Row, 0, child.get()));
    if (!Node.Children.empty())
        emit dataChanged(index(0, 1, Index), index(static_cast<int>(Node.Children.size()) - 1, 1, Index));
}

template <class Operation>
void TPropertyTreeModel::Change(Operation&& Run)
{
    FChanged = false;
    try {
        Run();
    } catch (const std::exception& e) {
        ShowErrorReport(QString::fromUtf8(e.what()), FDialogParent);
    } catch (...) {
        ShowErrorReport("Unknown error", FDialogParent);
    }
    Refresh();
    if (FChanged) emit Modified();
}

void TPropertyTreeModel::RunEdit(const QModelIndex& Index)
{
    if (TPropertyEditor* editor = Editor(Index)) Change([&] { editor->Edit(); });
}

bool TPropertyTreeModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    TNode* node = NodeOf(Index);
    if (!node || Role != Qt::EditRole || Index.column() != 1 || node->Editor->IsReadOnly()) return false;
    const QString text = Value.toString();
    if (text == node->Text) return true;
    TPropertyEditor* editor = node->Editor.get();
    Change([&] {
        editor->SetValue(text);
        FChanged = true;
    });
    return true;
}

TPropertyTreeModel::TNode* TPropertyTreeModel::NodeOf(const QModelIndex& Index) const
{
    return Index.isValid() ? static_cast<TNode*>(Index.internalPointer()) : nullptr;
}

TPropertyEditor* TPropertyTreeModel::Editor(const QModelIndex& Index) const
{
    const TNode* node = NodeOf(Index);
    return node ? node->Editor.get() : nullptr;
}

QModelIndex TPropertyTreeModel::index(int Row, int Column, const QModelIndex& Parent) const
{
    const TNode* parent = Parent.isValid() ? NodeOf(Parent) : FRoot.get();
    if (Row < 0 || Column < 0 || Column > 1 || static_cast<size_t>(Row) >= parent->Children.size()) return {};
    return createIndex(Row, Column, parent->Children[static_cast<size_t>(Row)].get());
}

QModelIndex TPropertyTreeModel::parent(const QModelIndex& Child) const
{
    const TNode* node = NodeOf(Child);
    if (!node || node->Parent == FRoot.get()) return {};
    return createIndex(node->Parent->Row, 0, node->Parent);
}

int TPropertyTreeModel::rowCount(const QModelIndex& Parent) const
{
    if (Parent.column() > 0) return 0;
    const TNode* parent = Parent.isValid() ? NodeOf(Parent) : FRoot.get();
    return static_cast<int>(parent->Children.size());
}

QVariant TPropertyTreeModel::data(const QModelIndex& Index, int Role) const
{
    const TNode* node = NodeOf(Index);
    if (!node) return {};
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole: return Index.column() == 0 ? node->Editor->GetName() : node->Text;
    case Qt::ForegroundRole:
        // A fixed nested object still has members to edit: only values that cannot change are grey.
        if (node->Editor->IsReadOnly() && !(node->Expanded && !node->Children.empty())) return QBrush(Qt::gray);
        return {};
    default: return {};
    }
}

Qt::ItemFlags TPropertyTreeModel::flags(const QModelIndex& Index) const
{
    const TNode* node = NodeOf(Index);
    if (!node) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Index.column() == 1 && !node->Editor->IsReadOnly() && !(node->Editor->GetAttributes() & paReadOnlyText))
        flags |= Qt::ItemIsEditable;
    return flags;
}
