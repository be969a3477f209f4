/*
 * Shows and edits the points of one chain. When the chain is set, the model records its row count
 * and whether it stores heights, and it resolves the chain again on every read and write.
 * Coordinates go through LLToStr and StrToLL in the chosen units format, and heights are converted
 * between earth units and degrees. The delegate gives each cell a masked line editor that writes
 * each user keystroke straight to the point when the text reads, and writes the final text once
 * more on commit.
 */
#include "explorers/ExplorerPointsModel.h"

#include <QLineEdit>

#include "app/EditMask.h"
#include "foundation/EarthException.h"
#include "foundation/LLText.h"
#include "model/PointStore.h"

namespace {

const char* const HEIGHT_EDIT_MASK = "9999999990\\,999";

}  // namespace

bool ReadHeightDegrees(const QString& Text, Extended& Degrees)
{
    // Spaces are dropped after commas become points, so " 12,5 " reads as 12.5, and a blank masked
    // field reduces to "." and reads as 0.
    QString text = Text.trimmed();
    text.replace(',', '.');
    text.remove(' ');
    if (text.isEmpty() || text == ".") {
        Degrees = 0;
        return true;
    }
    try {
        Degrees = StrToExtended(text.toStdString());
        return true;
    } catch (const EEarthException&) {
        return false;
    }
}

TExplorerPointsModel::TExplorerPointsModel(const TExplorerItems& Items, QObject* Parent)
    : QAbstractTableModel(Parent), FItems(Items)
{
}

void TExplorerPointsModel::SetChain(const TExplorerItem& Chain, TUnitsformat Format)
{
    beginResetModel();
    FChain = Chain.Kind == TExplorerKind::ekChain ? Chain : TExplorerItem{};
    FFormat = Format;
    const TPointStore* chain = this->Chain();
    // These are snapshots: a chain that gains points or starts storing heights shows the change
    // only after the next SetChain.
    FRows = chain ? chain->Count() : 0;
    FHeights = chain && chain->StoreHeight();
    endResetModel();
}

TPointStore* TExplorerPointsModel::Chain() const
{
    return FChain.Kind == TExplorerKind::ekChain ? FItems.Chain(FChain) : nullptr;
}

int TExplorerPointsModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FRows; }

int TExplorerPointsModel::columnCount(const QModelIndex& Parent) const
{
    // The height column exists only for chains that store heights, and with no chain item set
    // there are no columns at all.
    return Parent.isValid() || FChain.Kind != TExplorerKind::ekChain ? 0 : FHeights ? 4 : 3;
}

QVariant TExplorerPointsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
    static const char* const CAPTIONS[] = {"ID", "Longitude", "Latitude", "Height"};
    return Section >= 0 && Section < 4 ? QString(CAPTIONS[Section]) : QVariant();
}

QString TExplorerPointsModel::CellText(int Point, int Column) const
{
    const TPointStore* chain = Chain();
    // The chain is revalidated for each cell, so a removed chain or a row past the chain's current
    // end shows empty.
    if (!chain || Point < 0 || Point >= chain->Count()) return {};
    const TPointLL p = chain->GetPoint(Point);
    switch (Column) {
    case colID: return QString::number(Point);
    case colLongitude: return QString::fromStdString(LLToStr(p.Long, DefaultLongFormat(FFormat)));
    case colLatitude: return QString::fromStdString(LLToStr(p.Lat, DefaultLatFormat(FFormat)));
    // Heights are shown in degrees with up to 15 significant digits.
    default: return QString::number(static_cast<double>(EarthUnitsToDegrees(p.Height)), 'g', 15);
    }
}

QVariant TExplorerPointsModel::data(const QModelIndex& Index, int Role) const
{
    if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::EditRole)) return {};
    return CellText(Index.row(), Index.column());
}

Qt::ItemFlags TExplorerPointsModel::flags(const QModelIndex& Index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(Index);
    if (Index.column() != colID) flags |= Qt::ItemIsEditable;
    return flags;
}

QString TExplorerPointsModel::EditText(const QModelIndex& Index) const
{
    // The height mask takes a comma before the decimals, so a shown "0.5" starts the editor as
    // "0,5". Without stored heights the editor starts at "0".
    if (Index.column() == colHeight) return FHeights ? CellText(Index.row(), colHeight).replace('.', ',') : "0";
    return CellText(Index.row(), Index.column());
}

bool TExplorerPointsModel::SetCellText(const QModelIndex& Index, const QString& Text)
{
    TPointStore* chain = Chain();
    const int point = Index.row();
    if (!chain || point < 0 || point >= chain->Count() || Index.column() == colID) return false;
    TPointLL p = chain->GetPoint(point);
    try {
        switch (Index.column()) {
        case colLongitude: p.Long = StrToLL(Text.toStdString(), DefaultLongFormat(FFormat)); break;
        case colLatitude: p.Lat = StrToLL(Text.toStdString(), DefaultLatFormat(FFormat)); break;
        default: {
            Extended degrees = 0;
            if (!ReadHeightDegrees(Text, degrees)) return false;
            // A chain that stores no heights keeps height 0, whatever was typed.
            p.Height = chain->StoreHeight() ? DegreesToEarthUnits(degrees) : 0;
        }
        }
    } catch (const std::exception&) {
        return false;  // half-typed text: the point keeps its value until the text reads
    }
    chain->SetPoint(point, p);
    // The whole row is reported as changed, because the point is rewritten as one value.
    emit dataChanged(index(point, 0), index(point, columnCount() - 1));
    if (FOnPointEdited) FOnPointEdited();
    return true;
}

bool TExplorerPointsModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    return Role == Qt::EditRole && SetCellText(Index, Value.toString());
}

QWidget* TExplorerPointsDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const
{
    const auto* model = static_cast<const TExplorerPointsModel*>(Index.model());
    auto* editor = new QLineEdit(Parent);
    switch (Index.column()) {
    case TExplorerPointsModel::colLongitude: editor->setInputMask(QtInputMask(LongEditMask(model->Format()))); break;
    case TExplorerPointsModel::colLatitude: editor->setInputMask(QtInputMask(LatEditMask(model->Format()))); break;
    default:
        if (model->HasHeights()) editor->setInputMask(QtInputMask(HEIGHT_EDIT_MASK));
    }
    const QPersistentModelIndex index(Index);
    // The persistent index becomes invalid when the rows are reset, so a leftover editor then
    // writes nothing. textEdited fires only for typing, so the setText in setEditorData does not
    // write.
    connect(editor, &QLineEdit::textEdited, editor, [editor, index] {
        if (index.isValid())
            static_cast<TExplorerPointsModel*>(const_cast<QAbstractItemModel*>(index.model()))->SetCellText(index, editor->text());
    });
    return editor;
}

void TExplorerPointsDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const
{
    auto* editor = static_cast<QLineEdit*>(Editor);
    const QString text = static_cast<const TExplorerPointsModel*>(Index.model())->EditText(Index);
    // With a mask, the text passes through AlignToInputMask first; an unmasked editor takes it as
    // it is.
    editor->setText(editor->inputMask().isEmpty() ? text : AlignToInputMask(text, editor->inputMask()));
}

void TExplorerPointsDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const
{
    // If the text does not read on commit, the point keeps the last value that did read.
    static_cast<TExplorerPointsModel*>(Model)->SetCellText(Index, static_cast<QLineEdit*>(Editor)->text());
}
