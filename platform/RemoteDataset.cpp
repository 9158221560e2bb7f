/*
 * Runs a statement through a RemoteConnection and walks the first result set of its answer with a
 * row cursor. The dataset holds the whole ExecResult through a shared pointer. open, execSql,
 * setResult, setSql and setConnection all begin with close, so a held result never survives a
 * change of statement or connection. RemoteField keeps only a reference to its dataset and a
 * column index, and reads the dataset's current row on every call, so a field taken once follows
 * the cursor. Only an active dataset exposes rows: execSql keeps its result for rowsAffected and
 * lastInsertId, but leaves the rows unseen.
 */
#include "platform/RemoteDataset.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

// ---- RemoteField -------------------------------------------------------------------------

QString RemoteField::name() const {
    return m_ds.fieldName(m_col);
}

bool RemoteField::isNull() const {
    // eof is checked before the cell, so rs->isNull is only reached with a row index below
    // rowCount.
    const ResultSet* rs = m_ds.current();
    // Fields of an empty or finished dataset read as NULL, as callers expect of a dataset.
    return !rs || m_ds.eof() || rs->isNull(m_ds.m_row, m_col);
}

QString RemoteField::asString() const {
    return isNull() ? QString() : m_ds.current()->cell(m_ds.m_row, m_col);
}

// A whole number is tried first so large values keep every digit. Otherwise the text is read as a
// decimal and rounded half away from zero: "12.5" gives 13 and "-2.5" gives -3. Anything else
// gives 0.
qint64 RemoteField::asInteger() const {
    const QString s = asString().trimmed();
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (ok) return v;
    const double d = s.toDouble(&ok);
    return ok ? qint64(std::llround(d)) : 0;
}

double RemoteField::asFloat() const {
    bool ok = false;
    const double d = asString().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

QDateTime RemoteField::asDateTime() const {
    const QString s = asString().trimmed();
    // Only the first 19 characters are read, so anything after the seconds is dropped. A
    // 10-character value is a date at midnight, and any other length gives an invalid QDateTime.
    if (s.size() >= 19)
        return QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (s.size() == 10)
        return QDateTime(QDate::fromString(s, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return {};
}

QVariant RemoteField::value() const {
    if (isNull()) return {};
    using CT = ResultSet::ColumnType;
    const QString s = asString();
    // The column kind picks the QVariant type. Int and Float parse without an ok check, so text
    // that does not parse gives 0.
    switch (m_ds.current()->columnTypes[m_col]) {
    case CT::Int:
        return QVariant(s.toLongLong());
    case CT::Float:
        return QVariant(s.toDouble());
    case CT::Date:
        return QVariant(QDate::fromString(s, QStringLiteral("yyyy-MM-dd")));
    case CT::DateTime:
        return QVariant(asDateTime());
    case CT::Binary:
        // Binary cells come as Base64 text and are decoded to raw bytes.
        return QVariant(QByteArray::fromBase64(s.toLatin1()));
    case CT::Decimal: // kept as text so that no digit is lost
    case CT::Time:
    case CT::Text:
        break;
    }
    return QVariant(s);
}

// ---- RemoteDataset -----------------------------------------------------------------------

RemoteDataset::RemoteDataset(RemoteConnection* connection) : m_conn(connection) {}

void RemoteDataset::setConnection(RemoteConnection* connection) {
    close();
    m_conn = connection;
}

void RemoteDataset::setSql(const QString& sql) {
    close();
    m_sql = sql;
}

void RemoteDataset::open() {
    close();
    if (!m_conn)
        throw DataError(DataError::Kind::Usage, QStringLiteral("Dataset has no connection"));
    // If execute throws, close has already run, so the dataset stays inactive and holds no result.
    m_result = std::make_shared<const ExecResult>(m_conn->execute(m_sql, m_params));
    m_active = true;
    m_row = 0;
}

void RemoteDataset::execSql() {
    close();
    if (!m_conn)
        throw DataError(DataError::Kind::Usage, QStringLiteral("Dataset has no connection"));
    m_result = std::make_shared<const ExecResult>(m_conn->execute(m_sql, m_params));
}

void RemoteDataset::close() {
    m_active = false;
    m_row = 0;
    m_result.reset();
}

void RemoteDataset::setResult(std::shared_ptr<const ExecResult> result) {
    close();
    m_result = std::move(result);
    // A null result leaves the dataset closed. A non-null one is active even with no result sets,
    // and then current() gives none and recordCount() is 0.
    m_active = m_result != nullptr;
}

const ExecResult& RemoteDataset::result() const {
    // A static empty result stands in when nothing is held, so rowsAffected and lastInsertId read
    // 0 on a closed dataset.
    static const ExecResult none;
    return m_result ? *m_result : none;
}

const ResultSet* RemoteDataset::current() const {
    if (!m_active || !m_result || m_result->resultSets.empty()) return nullptr;
    return &m_result->resultSets.front();
}

std::shared_ptr<const ResultSet> RemoteDataset::sharedCurrent() const {
    const ResultSet* rs = current();
    if (!rs) return nullptr;
    // The aliasing constructor shares ownership of the whole ExecResult but points at its first
    // set, so the rows outlive a later close or reopen.
    return std::shared_ptr<const ResultSet>(m_result, rs);
}

int RemoteDataset::recordCount() const {
    const ResultSet* rs = current();
    return rs ? rs->rowCount : 0;
}

void RemoteDataset::first() {
    m_row = 0;
}

void RemoteDataset::next() {
    // Stops at recordCount, one past the last row, so eof holds and further calls do nothing.
    if (m_row < recordCount()) ++m_row;
}

void RemoteDataset::setRecNo(int row) {
    // With 3 rows, setRecNo(7) gives 3 (eof) and setRecNo(-1) gives 0.
    m_row = std::clamp(row, 0, recordCount());
}

bool RemoteDataset::eof() const {
    // With no current result recordCount is 0, so eof is true wherever the cursor stands.
    return m_row >= recordCount();
}

int RemoteDataset::fieldCount() const {
    const ResultSet* rs = current();
    return rs ? rs->columnCount() : 0;
}

QString RemoteDataset::fieldName(int column) const {
    // With no current result fieldCount is 0, so checkField throws before current() is
    // dereferenced.
    checkField(column);
    return current()->columnNames[column];
}

int RemoteDataset::fieldIndex(const QString& name) const {
    const ResultSet* rs = current();
    return rs ? rs->columnIndex(name) : -1;
}

void RemoteDataset::checkField(int column) const {
    if (column < 0 || column >= fieldCount())
        throw DataError(DataError::Kind::Usage,
                        QStringLiteral("Field index %1 out of range").arg(column));
}

RemoteField RemoteDataset::field(int column) const {
    // The column is checked against the result current now; the RemoteField keeps only the index.
    checkField(column);
    return RemoteField(*this, column);
}

RemoteField RemoteDataset::fieldByName(const QString& name) const {
    // Case-insensitive through ResultSet::columnIndex. A closed dataset has no fields, so every
    // name throws.
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataError(DataError::Kind::Usage, QStringLiteral("Field '%1' not found").arg(name));
    return RemoteField(*this, i);
}
