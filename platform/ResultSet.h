#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One result set as the data server returns it: column names and kinds, and every value in the
// database's text form or NULL.
struct ResultSet {
    enum class ColumnType { Int, Decimal, Float, Date, DateTime, Time, Text, Binary };

    QStringList columnNames;
    QList<ColumnType> columnTypes;
    int rowCount = 0;
    // Row-major cells; a null QString never stands for NULL, the mask does.
    std::vector<QString> cells;
    std::vector<bool> nulls;

    int columnCount() const { return columnNames.size(); }
    const QString& cell(int row, int col) const { return cells[size_t(row) * columnCount() + col]; }
    bool isNull(int row, int col) const { return nulls[size_t(row) * columnCount() + col]; }
    // Case-insensitive, as the database treats column names; -1 when absent.
    int columnIndex(const QString& name) const;
    // The cell of the named column; empty when the result has no such column.
    QString cellByName(int row, const char* name) const {
        const int col = columnIndex(QLatin1String(name));
        return col < 0 ? QString() : cell(row, col);
    }
};

// Everything one statement produced.
struct ExecResult {
    std::vector<ResultSet> resultSets;
    qint64 rowsAffected = 0;
    qint64 lastInsertId = 0;

    // The first result set; none when the statement produced no rows at all.
    const ResultSet* firstSet() const { return resultSets.empty() ? nullptr : &resultSets.front(); }
};
