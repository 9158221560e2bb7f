/*
 * Builds the parameter forms that need checking or conversion: dates as fixed-layout text,
 * decimals as validated text, and QVariants by their type.
 */
#include "platform/SqlValue.h"

#include "platform/DataError.h"

#include <QRegularExpression>

SqlValue::SqlValue(const QDateTime& v) {
    // An invalid date leaves the value NULL rather than empty text.
    if (v.isValid()) {
        m_type = Type::DateTime;
        m_text = v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
}

SqlValue::SqlValue(const QDate& v) {
    if (v.isValid()) {
        m_type = Type::DateTime;
        m_text = v.toString(QStringLiteral("yyyy-MM-dd"));
    }
}

SqlValue SqlValue::decimal(const QString& digits) {
    // Accepts "12", "-12.", "+.5" and "3.25"; rejects "", ".", "1e3" and "1,5". The trimmed text
    // is stored, while the error shows the text as given.
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = digits.trimmed();
    if (!form.match(t).hasMatch())
        throw DataError(DataError::Kind::Usage,
                        QStringLiteral("'%1' is not a decimal").arg(digits));
    SqlValue v;
    v.m_type = Type::Decimal;
    v.m_text = t;
    return v;
}

SqlValue SqlValue::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    // A Bool goes in as integer 1 or 0.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return SqlValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return SqlValue(v.toDouble());
    case QMetaType::QDate:
        return SqlValue(v.toDate());
    case QMetaType::QDateTime:
        return SqlValue(v.toDateTime());
    default:
        return SqlValue(v.toString());
    }
}
