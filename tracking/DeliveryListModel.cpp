#include "tracking/DeliveryListModel.h"

#include "platform/DecimalFormat.h"
#include "platform/ResultSet.h"
#include "tracking/DeliveryQuery.h"

const std::vector<DeliveryColumn>& DeliveryColumns() {
    static const std::vector<DeliveryColumn> columns = {
        {"COLCNT", "행번", 40, "#,#", false},
        {"CHKBOX", "선택", 40, nullptr, false},
        {"INNENDDSC", "접수현황", 60, nullptr, false},
        {"GIPSAB", "집하자코드", 60, nullptr, true},
        {"ADDDAT", "접수일자", 90, nullptr, false},
        {"PIKPRN", "출력여부", 60, nullptr, false},
        {"GIPDAT", "등록일자", 90, nullptr, false},
        {"ADMCHH", "관리차수", 40, "#,#", false},
        {"WIPGBNDSC", "정산구분", 80, nullptr, false},
        {"PUMNME", "입고품목명", 90, nullptr, false},
        {"BAEDAT", "배송일자", 90, nullptr, false},
        {"SERGBN", "서비스구분", 60, nullptr, true},
        {"SERNME", "서비스구분", 80, nullptr, false},
        {"GUKGAA", "국가", 60, nullptr, true},
        {"GUKNME", "국가명", 80, nullptr, false},
        {"HALRAT", "할인율", 70, "#,##0.00", false},
        {"WEIGHT", "실중량", 70, "#,##0.00#", false},
        {"AIRAMT", "실운임", 70, "#,##0.00", false},
        {"CHUAMT", "추가운임", 70, "#,##0.00", false},
        {"SGAROO", "가로", 70, "#,##0.00", false},
        {"SSEROO", "세로", 70, "#,##0.00", false},
        {"HEIGHT", "높이", 70, "#,##0.00", false},
        {"WEIGH2", "부피중량", 70, "#,##0.00#", false},
        {"DOOAMT", "부피운임", 70, "#,##0.00", false},
        {"CHUAM2", "부피추가운임", 80, "#,##0.00", false},
        {"JNGCDE", "최종스캔", 80, nullptr, false},
        {"CUSCDE", "거래처", 80, nullptr, true},
        {"CUSNME", "거래처명", 80, nullptr, false},
        {"ORDCDE", "주문번호", 80, nullptr, false},
        {"DUNCDE", "연결운송장번호", 100, nullptr, false},
        {"CHNCDE", "현지운송장번호", 100, nullptr, false},
        {"ORDNM2", "주문처", 80, nullptr, false},
        {"SNDNME", "송화인", 80, nullptr, false},
        {"SNDZIP", "우편", 80, nullptr, true},
        {"SNDADD", "주소", 220, nullptr, false},
        {"SNDTEL", "전화번호", 80, nullptr, false},
        {"MEMNME", "수취인", 80, nullptr, false},
        {"OWNZIP", "우편", 80, nullptr, true},
        {"OWNADD", "주소", 220, nullptr, false},
        {"OWNTEL", "전화번호", 80, nullptr, false},
        {"OWNEML", "이메일", 200, nullptr, false},
        {"HSCODE", "HS코드", 80, nullptr, false},
        {"ITMLST", "내품명", 160, nullptr, false},
        {"TITLES", "사은품", 160, nullptr, false},
        {"ITMOP1", "규격", 80, nullptr, false},
        {"ORDQTY", "수량", 70, "#,##0", false},
        {"ORDAMT", "내품가격", 70, "#,##0.00", false},
        {"ITMAMT", "개별단가", 70, "#,##0.00", false},
        {"DAAJNG", "통화", 80, nullptr, false},
    };
    return columns;
}

QString FormatDeliveryNumber(const QString& value, const char* format) {
    const std::optional<Decimal> number = Decimal::parse(value.trimmed());
    if (!number) return value;
    return FormatDecimal(QString::fromLatin1(format), *number);
}

DeliveryListModel::DeliveryListModel(QObject* parent)
    : QAbstractTableModel(parent), m_tickColumn(columnOf(QStringLiteral("CHKBOX"))) {}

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
    const DeliveryColumn& column = DeliveryColumns()[size_t(index.column())];
    if (index.column() == m_tickColumn) {
        if (role == Qt::CheckStateRole) return ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return column.format
                   ? FormatDeliveryNumber(text(index.row(), index.column()), column.format)
                   : text(index.row(), index.column());
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == 0) return int(Qt::AlignCenter);
        return int((column.format ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool DeliveryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != m_tickColumn || role != Qt::CheckStateRole)
        return false;
    m_ticks[size_t(index.row())] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant DeliveryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(DeliveryColumns()[size_t(section)].caption);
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
    if (page.rowCount == 0) return 0;
    // Where each column's value sits in the answer, looked up once a page.
    const auto& columns = DeliveryColumns();
    std::vector<int> at(columns.size(), -1);
    for (size_t c = 0; c < columns.size(); ++c)
        at[c] = int(page.columnNames.indexOf(QLatin1String(columns[c].field)));
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + page.rowCount - 1);
    m_rows.reserve(m_rows.size() + size_t(page.rowCount));
    for (int r = 0; r < page.rowCount; ++r) {
        QStringList row;
        row.reserve(qsizetype(columns.size()));
        for (size_t c = 0; c < columns.size(); ++c)
            row << (at[c] >= 0 ? page.cell(r, at[c]) : QString());
        row[0] = QString::number(firstNumber + r);
        m_rows.push_back(std::move(row));
        m_ticks.push_back(false);
    }
    endInsertRows();
    return page.rowCount;
}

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

bool DeliveryFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        if (sourceModel()->index(sourceRow, it.key(), sourceParent).data(Qt::EditRole).toString() !=
            it.value())
            return false;
    return true;
}
