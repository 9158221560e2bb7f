#pragma once

// The fields an order row can carry, and where the loaded grid holds each of them.

#include <QString>

#include <array>
#include <optional>

// In the order the load recognises them; the value is the field's index in every table below.
enum class TargetField : int {
    MEMNME,
    OWNZIP,
    OWNAD1,
    OWNAD2,
    OWNAD3,
    OWNAD4,
    OWNAD5,
    ADMEMO,
    OWNTEL,
    MODTEL,
    OWNEML,
    SNDNME,
    SNDZIP,
    SNDAD1,
    SNDAD2,
    SNDCTY,
    SNDTEL,
    SNDMOD,
    ITMLST,
    PRDCDE,
    ITMOPT,
    MEMIDD,
    ITMURL,
    WEIGHT,
    ITMSIN,
    ITMOP1,
    ORDQTY,
    ORDAMT,
    ORDCDE,
    PIKCHK,
    WIPGBN,
    AIRGBN,
    ARIAMT,
    DUNCDE,
    ORDSER,
    ORDNME,
    SERGBN,
    GUKGAA,
    WEIGH2,
    GUKNME,
    DAAJNG,
    HANCDE,
    HANNME,
    JUPDAT,
    URLNME,
    HSCODE,
    GIITAR,
    ENGADD,
    ENGAD2,
    ENGNME,
    HEXITM,
    ITMQTL,
    OWNTE1,
    OWNTE2,
    OWNTE3,
    OWNTE4,
    SGAROO,
    SSEROO,
    HEIGHT,
    WEGIHT,
    WEGIH2,
    ITMAMT,
    WONSAN,
    ITMGBN,
    BOOHUM,
    ITMTYP,
    GWANSE,
    BOOAMT,
    CHLYES,
    CHLNUM,
    BUNYES,
    SUNPOO,
    CHLNU2,
    BUNYE2,
    SUNPO2,
    CHLNU3,
    BUNYE3,
    SUNPO3,
    CHLNU4,
    BUNYE4,
    SUNPO4,
    CHPOST,
    CHLMUN,
    BRSNUM,
    WE2YES,
    IOSNUM,
    CHNCDE,
    ORDDAT,
    OWNENG,
    HALAMT,
    POOQTY,
    NAMEJP
};

inline constexpr int kTargetFieldCount = 92;

struct TargetFieldInfo {
    TargetField field;
    const char* name;  // six letters; most are also the shipment or item-line column they feed
    const char* code;  // the field's row in the field catalogue (J104 'C-031', CDEKEY)
    const char* title; // the catalogue's title of the field (CDENME), UTF-8
};

namespace TargetFields {

const std::array<TargetFieldInfo, kTargetFieldCount>& all();
const TargetFieldInfo& info(TargetField field);
QString name(TargetField field);
QString title(TargetField field);
// The field of a matching row's name; names are taken exactly as the catalogue spells them, so
// anything else (lower case, blanks, unknown names) is no field at all.
std::optional<TargetField> fromName(const QString& name);

} // namespace TargetFields

// gFieldColumns: the grid column of every target field, 0 while the layout does not map it.
class FieldColumns {
public:
    void reset() { m_columns.fill(0); }
    int operator[](TargetField field) const { return m_columns[static_cast<size_t>(field)]; }
    // 0 as well for a name outside the catalogue.
    int column(const QString& name) const;
    bool mapped(TargetField field) const { return (*this)[field] != 0; }
    // A later matching row naming the same field takes it over, so the last mapping counts.
    void assign(TargetField field, int column) { m_columns[static_cast<size_t>(field)] = column; }
    // False, and nothing recorded, for a name outside the catalogue.
    bool assign(const QString& name, int column);

private:
    std::array<int, kTargetFieldCount> m_columns{};
};
