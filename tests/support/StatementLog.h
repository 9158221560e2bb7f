#pragma once

// Notes every statement the work areas, the grids and the code check send while it lives, through
// the runner's statement seam.

#include "framework/StatementRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct Statement {
    QString sql;
    QList<SqlValue> params;
};

class StatementLog {
public:
    StatementLog() {
        m_previous =
            TkcStatementSeam::install([this](const QString& sql, const QList<SqlValue>& params) {
                m_statements.push_back({sql, params});
            });
    }
    ~StatementLog() { TkcStatementSeam::install(std::move(m_previous)); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const std::vector<Statement>& statements() const { return m_statements; }
    QStringList texts() const {
        QStringList out;
        for (const Statement& s : m_statements)
            out << s.sql;
        return out;
    }
    void clear() { m_statements.clear(); }

private:
    std::vector<Statement> m_statements;
    TkcStatementSeam::Observer m_previous;
};
