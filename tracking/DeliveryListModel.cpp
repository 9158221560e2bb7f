/*
 * Holds the delivery inquiry's rows as text, one QStringList per row in DeliveryColumns order,
 * plus a parallel tick flag per row that only the tick column shows and edits. appendPage adds
 * pages, maps the answer's columns by name and renumbers the first column; clear empties both
 * vectors together so they stay the same length. data shows masked columns formatted through
 * FormatDeliveryNumber and right-aligned. EditRole gives the raw stored text, which
 * DeliveryFilterModel compares for an exact match per filtered column.
 */
#include "tracking/DeliveryListModel.h"

#include "platform/DecimalFormat.h"
#include "platform/ResultSet.h"
#include "tracking/DeliveryQuery.h"

// The fields are in the same order as DeliveryFields(). A column's index here is its index in
// every stored row, and appendPage, data and the filters all go by it.
const std::vector<ListColumn>& DeliveryColumns() {
    static const std::vector<ListColumn> columns = {
        {"행번", "COLCNT", 40, alRight, true, "#,#", dttNumeric},
        {"선택", "CHKBOX", 40},
        {"접수현황", "INNENDDSC", 60},
        {"집하자코드", "GIPSAB", 60, alLeft, false},
        {"접수일자", "ADDDAT", 90},
        {"출력여부", "PIKPRN", 60},
        {"등록일자", "GIPDAT", 90},
        {"관리차수", "ADMCHH", 40, alRight, true, "#,#", dttNumeric},
        {"정산구분", "WIPGBNDSC", 80},
        {"입고품목명", "PUMNME", 90},
        {"배송일자", "BAEDAT", 90},
        {"서비스구분", "SERGBN", 60, alLeft, false},
        {"서비스구분", "SERNME", 80},
        {"국가", "GUKGAA", 60, alLeft, false},
        {"국가명", "GUKNME", 80},
        {"할인율", "HALRAT", 70, alRight, true, "#,##0.00", dttNumeric},
        {"실중량", "WEIGHT", 70, alRight, true, "#,##0.00#", dttNumeric},
        {"실운임", "AIRAMT", 70, alRight, true, "#,##0.00", dttNumeric},
        {"추가운임", "CHUAMT", 70, alRight, true, "#,##0.00", dttNumeric},
        {"가로", "SGAROO", 70, alRight, true, "#,##0.00", dttNumeric},
        {"세로", "SSEROO", 70, alRight, true, "#,##0.00", dttNumeric},
        {"높이", "HEIGHT", 70, alRight, true, "#,##0.00", dttNumeric},
        {"부피중량", "WEIGH2", 70, alRight, true, "#,##0.00#", dttNumeric},
        {"부피운임", "DOOAMT", 70, alRight, true, "#,##0.00", dttNumeric},
        {"부피추가운임", "CHUAM2", 80, alRight, true, "#,##0.00", dttNumeric},
        {"최종스캔", "JNGCDE", 80},
        {"거래처", "CUSCDE", 80, alLeft, false},
        {"거래처명", "CUSNME", 80},
        {"주문번호", "ORDCDE", 80},
        {"연결운송장번호", "DUNCDE", 100},
        {"현지운송장번호", "CHNCDE", 100},
        {"주문처", "ORDNM2", 80},
        {"송화인", "SNDNME", 80},
        {"우편", "SNDZIP", 80, alLeft, false},
        {"주소", "SNDADD", 220},
        {"전화번호", "SNDTEL", 80},
        {"수취인", "MEMNME", 80},
        {"우편", "OWNZIP", 80, alLeft, false},
        {"주소", "OWNADD", 220},
        {"전화번호", "OWNTEL", 80},
        {"이메일", "OWNEML", 200},
        {"HS코드", "HSCODE", 80},
        {"내품명", "ITMLST", 160},
        {"사은품", "TITLES", 160},
        {"규격", "ITMOP1", 80},
        {"수량", "ORDQTY", 70, alRight, true, "#,##0", dttNumeric},
        {"내품가격", "ORDAMT", 70, alRight, true, "#,##0.00", dttNumeric},
        {"개별단가", "ITMAMT", 70, alRight, true, "#,##0.00", dttNumeric},
        {"통화", "DAAJNG", 80},
    };
    return columns;
}

// A text that does not parse as a decimal after trimming comes back as it was, untrimmed, so an
// empty or non-number cell is shown unchanged.
QString FormatDeliveryNumber(const QString& value, const char* format) {
    const std::optional<Decimal> number = Decimal::parse(value.trimmed());
    if (!number) return value;
    return FormatDecimal(QString::fromLatin1(format), *number);
}

// The tick column is found once by its field name. columnOf reads only the static column table, so
// it can run in the initializer.
DeliveryListModel::DeliveryListModel(QObject* parent)
    : QAbstractTableModel(parent), m_tickColumn(columnOf(QStringLiteral("CHKBOX"))) {}

// A flat table: any valid parent has no rows or columns under it.
int DeliveryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DeliveryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(DeliveryColumns().size());
}

int DeliveryListModel::columnOf(const QString& field) const {
    const auto& columns = DeliveryColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (field == QLatin1String(columns[i].field)) return int(i);
    return -1;
}

// The column is checked against the row's own list, so a short row answers empty instead of
// reading past its end.
QString DeliveryListModel::text(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[size_t(row)][column];
}

bool DeliveryListModel::ticked(int row) const {
    return row >= 0 && row < int(m_ticks.size()) && m_ticks[size_t(row)];
}

QVariant DeliveryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const ListColumn& column = DeliveryColumns()[size_t(index.column())];
    // The tick column answers only the check state from m_ticks. The CHKBOX text the server sent
    // is stored but never displayed.
    if (index.column() == m_tickColumn) {
        if (role == Qt::CheckStateRole) return ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return *column.mask ? FormatDeliveryNumber(text(index.row(), index.column()), column.mask)
                            : text(index.row(), index.column());
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // The row-number column is centred although it has a mask; every other masked column is
        // right-aligned.
        if (index.column() == 0) return int(Qt::AlignCenter);
        return int((*column.mask ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool DeliveryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != m_tickColumn || role != Qt::CheckStateRole)
        return false;
    // Only the tick can be changed here. Any check value other than Qt::Checked clears it.
    m_ticks[size_t(index.row())] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant DeliveryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(DeliveryColumns()[size_t(section)].title);
    if (role == Qt::TextAlignmentRole && section == m_tickColumn)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags DeliveryListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == m_tickColumn) f |= Qt::ItemIsUserCheckable;
    return f;
}

void DeliveryListModel::clear() {
    beginResetModel();
    m_rows.clear();
    m_ticks.clear();
    endResetModel();
}

int DeliveryListModel::appendPage(const ResultSet& page, int firstNumber) {
    // An empty page returns before beginInsertRows, which would otherwise be told of an insert
    // from first to first-1.
    if (page.rowCount == 0) return 0;
    // Where each column's value sits in the answer, looked up once a page.
    const auto& columns = DeliveryColumns();
    std::vector<int> at(columns.size(), -1);
    for (size_t c = 0; c < columns.size(); ++c)
        at[c] = int(page.columnNames.indexOf(QLatin1String(columns[c].field)));
    // Example: with 5000 rows held, firstNumber 5001 and a page of 3, rows 5000 to 5002 are
    // inserted and numbered 5001, 5002 and 5003.
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + page.rowCount - 1);
    m_rows.reserve(m_rows.size() + size_t(page.rowCount));
    for (int r = 0; r < page.rowCount; ++r) {
        QStringList row;
        row.reserve(qsizetype(columns.size()));
        for (size_t c = 0; c < columns.size(); ++c)
            row << (at[c] >= 0 ? page.cell(r, at[c]) : QString());
        // The first column takes the running number whatever the answer holds there; the statement
        // selects 0.
        row[0] = QString::number(firstNumber + r);
        m_rows.push_back(std::move(row));
        // Each new row gets an unticked flag, keeping m_ticks as long as m_rows.
        m_ticks.push_back(false);
    }
    endInsertRows();
    return page.rowCount;
}

// Setting, replacing or removing a column's value reruns filterAcceptsRow over all source rows.
void DeliveryFilterModel::setColumnFilter(int column, const QString& value) {
    if (value.isEmpty())
        m_filters.remove(column);
    else
        m_filters.insert(column, value);
    invalidateFilter();
}

void DeliveryFilterModel::clearFilters() {
    m_filters.clear();
    invalidateFilter();
}

// A row stays only when every filtered column's EditRole text equals the chosen value exactly;
// with no filters every row stays. The comparison is against the stored text, not the formatted
// display, so a number must be given as the server sent it.
bool DeliveryFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        if (sourceModel()->index(sourceRow, it.key(), sourceParent).data(Qt::EditRole).toString() !=
            it.value())
            return false;
    return true;
}
