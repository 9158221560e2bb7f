#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// One typed statement parameter. Values always travel to the server as parameters, never as
// part of the statement text.
class SqlValue {
public:
    enum class Type { Null, Text, Integer, Decimal, Float, DateTime };

    SqlValue() = default; // NULL
    SqlValue(const QString& text) : m_type(Type::Text), m_text(text) {}
    SqlValue(const char* utf8) : m_type(Type::Text), m_text(QString::fromUtf8(utf8)) {}
    SqlValue(int v) : m_type(Type::Integer), m_int(v) {}
    SqlValue(qint64 v) : m_type(Type::Integer), m_int(v) {}
    SqlValue(double v) : m_type(Type::Float), m_float(v) {}
    SqlValue(const QDateTime& v);
    SqlValue(const QDate& v);

    static SqlValue null() { return {}; }
    // Exact decimal given as text: optional sign, digits, optional point and digits.
    static SqlValue decimal(const QString& digits);
    // A QVariant by its type: strings as text, integral types as integers, doubles as floats,
    // dates as date-times, invalid or null as NULL.
    static SqlValue fromVariant(const QVariant& v);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    const QString& text() const { return m_text; } // Text, Decimal and DateTime carry text
    qint64 integer() const { return m_int; }
    double floating() const { return m_float; }

    bool operator==(const SqlValue&) const = default;

private:
    Type m_type = Type::Null;
    QString m_text;
    qint64 m_int = 0;
    double m_float = 0;
};
