#pragma once
// The points page's grid: one row per point of a chain (ID, longitude, latitude and, when the chain stores
// them, height in degrees of arc), every coordinate editable in the page's units format.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>

#include "explorers/ExplorerItem.h"
#include "foundation/EarthUnits.h"

class TExplorerPointsModel : public QAbstractTableModel {
public:
    enum TColumn { colID, colLongitude, colLatitude, colHeight };

    explicit TExplorerPointsModel(const TExplorerItems& Items, QObject* Parent = nullptr);

    // The chain of an ekChain item (nothing for any other), shown in Format.
    void SetChain(const TExplorerItem& Chain, TUnitsformat Format);
    TPointStore* Chain() const;
    TUnitsformat Format() const { return FFormat; }
    bool HasHeights() const { return FHeights; }
    // Runs after a point was changed through the grid.
    void SetOnPointEdited(std::function<void()> Handler) { FOnPointEdited = std::move(Handler); }

    // The text a cell's editor starts from and the value it writes; false when Text cannot be read.
    QString EditText(const QModelIndex& Index) const;
    bool SetCellText(const QModelIndex& Index, const QString& Text);

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;

private:
    QString CellText(int Point, int Column) const;

    const TExplorerItems& FItems;
    TExplorerItem FChain;
    TUnitsformat FFormat = TUnitsformat::UF_DDMMSS;
    bool FHeights = false;
    int FRows = 0;
    std::function<void()> FOnPointEdited;
};

// Masked editors for the coordinate cells; every keystroke that gives a readable value moves the point.
class TExplorerPointsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;
};

// Heights are typed with "," or "." before the decimals; empty text is 0.
bool ReadHeightDegrees(const QString& Text, Extended& Degrees);
