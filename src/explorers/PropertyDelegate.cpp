/*
 * A delegate that edits column 1 of TPropertyTreeModel. createEditor builds a TPropertyEditWidget
 * from the property editor's attributes, and text moves in and out through Qt::EditRole. For
 * dialog editors, a "..." button is painted in the closed cell; a click on it runs FModel.RunEdit
 * directly. The open editor's own button first closes the editor and then runs the same edit.
 * Picking an entry from a drop-down commits it at once.
 */
#include "explorers/PropertyDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "explorers/PropertyTreeModel.h"

TPropertyEditWidget::TPropertyEditWidget(QWidget* Parent, const QStringList& Values, bool ValueList, bool FixedList,
                                         bool Dialog)
    : QWidget(Parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* field;
    // A value list gets a combo box, editable unless the list is fixed. NoInsert keeps typed text
    // out of the list.
    if (ValueList) {
        FCombo = new QComboBox(this);
        FCombo->setEditable(!FixedList);
        FCombo->setInsertPolicy(QComboBox::NoInsert);
        FCombo->addItems(Values);
        // activated fires only on a user's pick, not on SetText's setCurrentIndex, so loading a
        // value does not commit it.
        connect(FCombo, &QComboBox::activated, this, &TPropertyEditWidget::Chosen);
        field = FCombo;
    } else {
        FLine = new QLineEdit(this);
        FLine->setFrame(false);
        field = FLine;
    }
    layout->addWidget(field, 1);
    setFocusProxy(field);
    if (Dialog) {
        auto* button = new QToolButton(this);
        button->setText("...");
        // NoFocus keeps focus on the field when the button is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, &TPropertyEditWidget::DialogRequested);
        layout->addWidget(button);
    }
}

// Exactly one of FCombo and FLine is created, so one of them is non-null.
QString TPropertyEditWidget::Text() const { return FCombo ? FCombo->currentText() : FLine->text(); }

void TPropertyEditWidget::SetText(const QString& Text)
{
    if (!FCombo) return FLine->setText(Text);
    // MatchFixedString is case-insensitive: "true" selects "True". With a fixed list and no match,
    // the current entry stays; an editable combo shows the text as given.
    const int index = FCombo->findText(Text, Qt::MatchFixedString);
    if (index >= 0) FCombo->setCurrentIndex(index);
    if (FCombo->isEditable()) FCombo->setEditText(Text);
}

TPropertyDelegate::TPropertyDelegate(TPropertyTreeModel& Model, QObject* Parent)
    : QStyledItemDelegate(Parent), FModel(Model)
{
}

bool TPropertyDelegate::HasDialog(const QModelIndex& Index) const
{
    // Only the value column qualifies, and read-only properties get no button.
    const TPropertyEditor* editor = Index.column() == 1 ? FModel.Editor(Index) : nullptr;
    return editor && !editor->IsReadOnly() && (editor->GetAttributes() & paDialog);
}

QRect TPropertyDelegate::ButtonRect(const QRect& Cell)
{
    // The button is the cell's height plus 4, capped to the cell width. For example, a cell 22
    // high and 200 wide starting at x 0 gets a 26-wide button covering x 174 to 199.
    const int width = std::min(Cell.height() + 4, Cell.width());
    return {Cell.right() - width + 1, Cell.top(), width, Cell.height()};
}

QWidget* TPropertyDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                                         const QModelIndex& Index) const
{
    const TPropertyEditor* editor = FModel.Editor(Index);
    // The name column and rows without an editor get no editor widget, so they cannot be edited
    // inline.
    if (!editor || Index.column() != 1) return nullptr;
    const TPropertyAttributes attributes = editor->GetAttributes();
    const bool valueList = attributes & paValueList;
    auto* widget = new TPropertyEditWidget(Parent, valueList ? editor->GetValues() : QStringList(), valueList,
                                           attributes & paFixedList, attributes & paDialog);
    // createEditor is const, but emitting the delegate's signals and calling RunEdit need a
    // non-const delegate.
    auto* self = const_cast<TPropertyDelegate*>(this);
    // A pick from the drop-down commits at once, without leaving the cell.
    connect(widget, &TPropertyEditWidget::Chosen, self, [self, widget] { emit self->commitData(widget); });
    // A persistent index follows the row if the model changes before the button is clicked.
    const QPersistentModelIndex index(Index);
    connect(widget, &TPropertyEditWidget::DialogRequested, self, [self, widget, index] {
        // The dialog sets the value itself: the typed text is dropped.
        emit self->closeEditor(widget, QAbstractItemDelegate::NoHint);
        // The row may have been removed in the meantime, hence the validity check.
        if (index.isValid()) self->FModel.RunEdit(index);
    });
    return widget;
}

void TPropertyDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const
{
    static_cast<TPropertyEditWidget*>(Editor)->SetText(Index.data(Qt::EditRole).toString());
}

void TPropertyDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const
{
    Model->setData(Index, static_cast<TPropertyEditWidget*>(Editor)->Text(), Qt::EditRole);
}

void TPropertyDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    if (!HasDialog(Index)) return QStyledItemDelegate::paint(Painter, Option, Index);
    QStyleOptionViewItem text(Option);
    // The text is clipped to end before the button, so it does not run under it.
    text.rect.setRight(ButtonRect(Option.rect).left() - 1);
    QStyledItemDelegate::paint(Painter, text, Index);
    QStyleOptionButton button;
    button.rect = ButtonRect(Option.rect);
    button.text = "...";
    // The button is always drawn enabled and raised; no pressed state is shown.
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QStyle* style = Option.widget ? Option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, Painter, Option.widget);
}

bool TPropertyDelegate::editorEvent(QEvent* Event, QAbstractItemModel* Model, const QStyleOptionViewItem& Option,
                                    const QModelIndex& Index)
{
    const bool press = Event->type() == QEvent::MouseButtonPress;
    // Both the press and the release over the button are consumed, so the default handling sees
    // neither; only the release runs the dialog.
    if ((press || Event->type() == QEvent::MouseButtonRelease) && HasDialog(Index)) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() == Qt::LeftButton && ButtonRect(Option.rect).contains(mouse->position().toPoint())) {
            if (!press) FModel.RunEdit(Index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(Event, Model, Option, Index);
}

QSize TPropertyDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    QSize size = QStyledItemDelegate::sizeHint(Option, Index);
    // Rows are at least the font's height plus 8; a 16-pixel font gives 24-pixel rows, enough room
    // for the button.
    size.setHeight(std::max(size.height(), Option.fontMetrics.height() + 8));
    return size;
}
