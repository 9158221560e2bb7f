#pragma once

// The detail list of the delivery data inquiry: the 49 columns of a shipment, filled a page at a
// time from the server's answer, with a tick column the user sets; and the filter that narrows
// the shown rows to chosen values per column.

#include "framework/kit/ListColumns.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <vector>

struct ResultSet;

// The detail columns in their order (as DeliveryFields()); a number column's mask is its
// display format ("#,#", "#,##0.00", ...).
const std::vector<ListColumn>& DeliveryColumns();

// A number's text in a display format: grouped thousands, the format's decimals ("0" places
// always shown, "#" places only when not zero); "#,#" leaves zero empty. Rounded exactly, as
// FormatDecimal does; a text that is no number is shown as it is.
QString FormatDeliveryNumber(const QString& value, const char* format);

class DeliveryListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DeliveryListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void clear();
    // Appends the page's rows, numbering them on from firstNumber; answers how many came.
    int appendPage(const ResultSet& page, int firstNumber);
    // The stored text of a cell; "" out of range.
    QString text(int row, int column) const;
    int columnOf(const QString& field) const; // -1 when none
    bool ticked(int row) const;

private:
    std::vector<QStringList> m_rows;
    std::vector<bool> m_ticks;
    int m_tickColumn;
};

// Shows the rows whose cell equals the chosen value in every filtered column.
class DeliveryFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // An empty value takes the column's filter away.
    void setColumnFilter(int column, const QString& value);
    void clearFilters();
    bool filtered() const { return !m_filters.isEmpty(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QMap<int, QString> m_filters;
};
