#pragma once

// The statement of a code-search popup: one line of SELECT whose shown columns carry their grid
// title in square brackets, e.g. "Select CUSCDE[거래처코드], CUSNME[거래처명] from L003", together
// with the values of its '?' marks in order. A value such as the user's agency travels beside the
// text and never inside it, so the popups run it as a parameter.

#include "platform/SqlValue.h"

#include <QList>
#include <QString>

// A fragment of a statement with the values of its '?' marks, e.g. a condition that the caller
// appends to its own WHERE clause.
struct SqlFragment {
    QString text;
    QList<SqlValue> params;

    SqlFragment() = default;
    SqlFragment(const QString& t, const QList<SqlValue>& p = {}) : text(t), params(p) {}

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const SqlFragment&) const = default;

    SqlFragment& operator+=(const SqlFragment& other) {
        text += other.text;
        params += other.params;
        return *this;
    }
    friend SqlFragment operator+(SqlFragment a, const SqlFragment& b) { return a += b; }
};

class PopupQuery {
public:
    PopupQuery() = default;
    // Screens write their statements as plain text; such a query has no parameters.
    PopupQuery(const QString& text) : m_text(text) {}
    PopupQuery(const char* utf8) : m_text(QString::fromUtf8(utf8)) {}
    PopupQuery(const QString& text, const QList<SqlValue>& params)
        : m_text(text), m_params(params) {}
    PopupQuery(const SqlFragment& statement) : m_text(statement.text), m_params(statement.params) {}

    const QString& text() const { return m_text; }
    const QList<SqlValue>& params() const { return m_params; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // The statement with a further fragment, e.g. a condition, appended with its values.
    PopupQuery operator+(const SqlFragment& tail) const {
        return PopupQuery(m_text + tail.text, m_params + tail.params);
    }

    bool operator==(const PopupQuery&) const = default;

private:
    QString m_text;
    QList<SqlValue> m_params;
};
