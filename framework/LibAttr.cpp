#include "LibAttr.h"

void TkcAreaAttr::Clear() {
    AreaMode = amSA;
    AreaType = atWorkROnly;
    AreaTitle.clear();
    AreaModeIndex = 0;
    Navigator = nullptr;
    MasterArea = nullptr;
    TableName.clear();
}

void TkcEditAttr::Clear() {
    FieldName.clear();
    Title.clear();
    FieldType = ftGeneral;
    TransactionType = ttAll;
    IsHandleKey = false;
    Visible = true;
    DataType = dttCharacter;
    Length = 0;
    IsChkPilsoo = false;
    IsChkValidation = false;
    ParentArea = nullptr;
    LabelControl = nullptr;
    IsValueClearCheck = true;
    IsModeChange = true;
}

void TkcValueEditAttr::ClearFields(TDataType dataType, double length, bool isChkValidation) {
    FieldName.clear();
    Title.clear();
    TransactionType = ttAll;
    FieldType = ftGeneral;
    IsHandleKey = false;
    IsModeChange = true;
    Visible = true;
    DataType = dataType;
    Length = length;
    IsChkPilsoo = false;
    IsChkValidation = isChkValidation;
    ParentArea = nullptr;
    LabelControl = nullptr;
}

void TkcNumEditAttr::Clear() {
    ClearFields(dttNumeric, 0.0, false);
}

void TkcCalEditAttr::Clear() {
    ClearFields(dttDate, 8.0, true);
}

void TkcPopEditAttr::Clear() {
    // FieldName, JoinTable, JoinField and JoinCritiriaValue stay as they were.
    Title.clear();
    TransactionType = ttAll;
    FieldType = ftGeneral;
    IsHandleKey = false;
    IsModeChange = true;
    Visible = true;
    DataType = dttCharacter;
    Length = 0.0;
    PopupType = ptDefault;
    Query = PopupQuery();
    IsChkPilsoo = false;
    IsChkValidation = true;
    ChkReturnControl = nullptr;
    ParentArea = nullptr;
    LabelControl = nullptr;
    DisplayControlList.clear();
}

void TkcGridAttr::Clear() {
    ParentArea = nullptr;
    GridType = gtEntry;
    EntryType = etInARec;
    FocusBackColor = clYellow;
    FocusForeColor = clBlack;
    LinkWorkR = nullptr;
}

void TkcGridColAttr::Clear() {
    ColIndex = 0;
    Title.clear();
    Width = 80;
    Align = alLeft;
    Visible = true;
    ReadOnly = false;
    ForeColor = clNone;
    BackColor = clNone;
    InputType = itKeyInput;
    CalculateString.clear();
    IsKeyAutoSearch = false;
    PopupType = ptNone;
    FieldName.clear();
    TransactionType = ttAll;
    FieldType = ftGeneral;
    IsPrimarySort = false;
    DataType = dttCharacter;
    Length = 0.0;
    Query = PopupQuery();
    JoinTable.clear();
    JoinField.clear();
    JoinCritiriaValue.clear();
    IsChkPilsoo = false;
    IsChkValidation = false;
    MaskDefsPicture.clear();
    aValue = QVariant(QString());
}

TkcGridColAttrs::TkcGridColAttrs(const TkcGridColAttrs& other) : SelectedRec(nullptr) {
    m_columns.reserve(other.m_columns.size());
    for (const auto& column : other.m_columns)
        m_columns.push_back(std::make_unique<TkcGridColAttr>(*column));
}

TkcGridColAttrs& TkcGridColAttrs::operator=(const TkcGridColAttrs& other) {
    if (this != &other) {
        TkcGridColAttrs copy(other);
        *this = std::move(copy);
    }
    return *this;
}

int TkcGridColAttrs::add(const TkcGridColAttr& aRec) {
    auto column = std::make_unique<TkcGridColAttr>(aRec);
    column->ColIndex = count() + 1;
    if (m_columns.empty()) column->Width = aRec.Width + 5;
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
