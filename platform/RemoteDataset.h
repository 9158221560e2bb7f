#pragma once

#include "platform/ResultSet.h"

#include "platform/SqlValue.h"
#include <memory>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class RemoteConnection;
class RemoteDataset;

// A view of one value of the dataset's current row.
class RemoteField {
public:
    RemoteField(const RemoteDataset& ds, int column) : m_ds(ds), m_col(column) {}
    QString name() const;
    bool isNull() const;
    QString asString() const;     // "" for NULL
    qint64 asInteger() const;     // 0 for NULL or text that is not a number
    double asFloat() const;       // 0 for NULL or text that is not a number
    QDateTime asDateTime() const; // invalid for NULL or text that is not a date
    QVariant value() const;       // typed by the column kind; invalid QVariant for NULL

private:
    const RemoteDataset& m_ds;
    int m_col;
};

// A statement with its parameters and, once opened, its first result set with a cursor.
// Setting a new statement closes the dataset.
class RemoteDataset {
public:
    explicit RemoteDataset(RemoteConnection* connection = nullptr);

    void setConnection(RemoteConnection* connection);
    RemoteConnection* connection() const { return m_conn; }

    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    void setParams(const QList<SqlValue>& params) { m_params = params; }
    void addParam(const SqlValue& value) { m_params.append(value); }
    void clearParams() { m_params.clear(); }
    const QList<SqlValue>& params() const { return m_params; }

    void open();    // runs the statement and keeps its first result set (empty when none)
    void execSql(); // runs the statement for its effect
    void close();
    bool isActive() const { return m_active; }

    qint64 rowsAffected() const { return result().rowsAffected; }
    qint64 lastInsertId() const { return result().lastInsertId; }
    int recordCount() const;
    int recNo() const { return m_row; } // 0-based cursor position

    void first();
    void next();
    // Moves the cursor to a row (0-based), as a grid bound to the dataset does; kept within
    // the rows, one past the last being the end.
    void setRecNo(int row);
    bool eof() const;
    bool isEmpty() const { return recordCount() == 0; }

    int fieldCount() const;
    QString fieldName(int column) const;
    int fieldIndex(const QString& name) const; // -1 when absent
    RemoteField field(int column) const;
    RemoteField fieldByName(const QString& name) const; // DataError (Usage) when absent

    // Every result set of the last statement (a CALL can give several).
    const ExecResult& result() const;
    // A result read by another request, held as if this dataset had opened it.
    void setResult(std::shared_ptr<const ExecResult> result);
    const ResultSet* current() const;
    // The current result set, kept alive by its holders after the dataset moves on; none when
    // there is no current result set.
    std::shared_ptr<const ResultSet> sharedCurrent() const;

private:
    friend class RemoteField;
    void checkField(int column) const;

    RemoteConnection* m_conn = nullptr;
    QString m_sql;
    QList<SqlValue> m_params;
    std::shared_ptr<const ExecResult> m_result; // none when closed
    bool m_active = false;
    int m_row = 0;
};
