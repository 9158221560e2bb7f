/*
 * Resets editor attribute records and keeps a list of grid column attributes that owns each column
 * through unique_ptr. Copies of the list are deep: each column is cloned, and SelectedRec is not
 * carried over. add numbers columns from 1 in ColIndex and returns the 0-based index. Lookups by
 * index, field name or ColIndex return null when nothing matches.
 */
#include "framework/LibAttr.h"

#include <utility>

void TkcEditAttr::Clear() {
    // Only Index survives; every other member takes its default.
    const int index = Index;
    *this = TkcEditAttr();
    Index = index;
}

void TkcPopEditAttr::Clear() {
    // Keeps the field and join settings, moved into the fresh record.
    TkcPopEditAttr cleared;
    cleared.FieldName = std::move(FieldName);
    cleared.JoinTable = std::move(JoinTable);
    cleared.JoinField = std::move(JoinField);
    cleared.JoinCritiriaValue = std::move(JoinCritiriaValue);
    *this = std::move(cleared);
}

TkcGridColAttrs::TkcGridColAttrs(const TkcGridColAttrs& other) : SelectedRec(nullptr) {
    m_columns.reserve(other.m_columns.size());
    for (const auto& column : other.m_columns)
        m_columns.push_back(std::make_unique<TkcGridColAttr>(*column));
}

TkcGridColAttrs& TkcGridColAttrs::operator=(const TkcGridColAttrs& other) {
    if (this != &other) {
        // The copy is built first, so if it throws this keeps its columns.
        TkcGridColAttrs copy(other);
        *this = std::move(copy);
    }
    return *this;
}

int TkcGridColAttrs::add(const TkcGridColAttr& aRec) {
    auto column = std::make_unique<TkcGridColAttr>(aRec);
    column->ColIndex = count() + 1;
    // Only the first column gets 5 more pixels; a Width of 80 becomes 85.
    if (m_columns.empty()) column->Width = aRec.Width + 5;
    // The mask picture is kept only for date, numeric and blob columns.
    switch (aRec.DataType) {
    case dttDate:
    case dttNumeric:
    case dttBlob:
        break;
    default:
        column->MaskDefsPicture.clear();
        break;
    }
    m_columns.push_back(std::move(column));
    // The new column's 0-based index, one less than its ColIndex.
    return count() - 1;
}

TkcGridColAttr* TkcGridColAttrs::itemAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return m_columns[static_cast<std::size_t>(index)].get();
}

QStringList TkcGridColAttrs::DataSet() const {
    QStringList names;
    names.reserve(count());
    for (const auto& column : m_columns)
        names.append(column->FieldName);
    return names;
}

TkcGridColAttr* TkcGridColAttrs::findByFieldName(const QString& strFieldName) const {
    // The first column with that field name, or null when there is none.
    return itemAt(FindByColIndexNumber(strFieldName));
}

int TkcGridColAttrs::FindByColIndexNumber(const QString& strFieldName) const {
    for (int i = 0; i < count(); ++i)
        if (m_columns[static_cast<std::size_t>(i)]->FieldName == strFieldName) return i;
    return -1;
}

TkcGridColAttr* TkcGridColAttrs::findByColIndex(int ColIndex) const {
    for (const auto& column : m_columns)
        if (column->ColIndex == ColIndex) return column.get();
    return nullptr;
}
