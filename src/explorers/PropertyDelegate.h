#pragma once
// How the inspector's value cells are edited: a line for text, a drop-down for value lists, and a "..."
// button for dialog editors, painted in the cell and part of the open editor.
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QComboBox;
class QLineEdit;
class TPropertyTreeModel;

// The open editor of one value: a line or a drop-down, with a "..." button for dialog editors.
class TPropertyEditWidget : public QWidget {
    Q_OBJECT
public:
    TPropertyEditWidget(QWidget* Parent, const QStringList& Values, bool ValueList, bool FixedList, bool Dialog);
    QString Text() const;
    void SetText(const QString& Text);
    QComboBox* ComboBox() const { return FCombo; }
    QLineEdit* LineEdit() const { return FLine; }

signals:
    void Chosen();  // an entry was picked from the drop-down
    void DialogRequested();

private:
    QComboBox* FCombo = nullptr;
    QLineEdit* FLine = nullptr;
};

class TPropertyDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TPropertyDelegate(TPropertyTreeModel& Model, QObject* Parent);

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    bool editorEvent(QEvent* Event, QAbstractItemModel* Model, const QStyleOptionViewItem& Option,
                     const QModelIndex& Index) override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
    bool HasDialog(const QModelIndex& Index) const;
    static QRect ButtonRect(const QRect& Cell);

    TPropertyTreeModel& FModel;
};
