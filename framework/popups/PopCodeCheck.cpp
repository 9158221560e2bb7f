/*
 * Checks a typed code against a popup statement. PopCodeStatement rewrites the statement into a
 * lookup narrowed to its code column. ValidatePopCode runs that lookup and copies the found name
 * into a label or edit, or empties both controls when the code is missing.
 */
#include "framework/popups/PopCodeCheck.h"

#include "framework/StatementRunner.h"
#include "framework/edits/KcEdits.h"
#include "platform/RemoteConnection.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// The code column: the first column after SELECT, up to its title bracket or the comma.
QString codeColumn(const QString& statement) {
    // Expects upper-case text, as PopCodeStatement passes it: SELECT CD [CODE], NM [NAME] FROM T
    // gives CD. Without a leading SELECT the scan starts at 0.
    static const QRegularExpression head(QStringLiteral("^\\s*SELECT\\s+"));
    const QRegularExpressionMatch m = head.match(statement);
    const int start = m.hasMatch() ? m.capturedEnd() : 0;
    int end = start;
    while (end < statement.size() && statement[end] != QLatin1Char('[') &&
           statement[end] != QLatin1Char(','))
        ++end;
    return statement.mid(start, end - start).trimmed();
}

void setControlText(QWidget* control, const QString& text) {
    if (auto* masked = qobject_cast<TkcCustomMaskEdit*>(control))
        masked->SetText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

} // namespace

SqlFragment PopCodeStatement(const PopupQuery& query, const QString& code) {
    QString text = query.text().toUpper();
    text.remove(QLatin1Char('*'));
    // Texts of two characters or fewer keep their double quotes, the same rule ReplaceCharOf
    // keeps.
    if (text.size() > 2) text.replace(QLatin1Char('"'), QLatin1Char('\''));
    if (const int order = text.indexOf(QStringLiteral("ORDER BY")); order >= 0)
        text.truncate(order);
    text = text.trimmed();

    const QString column = codeColumn(text);
    const int where = text.indexOf(QStringLiteral("WHERE"));
    if (where < 0) {
        text += QStringLiteral(" WHERE ");
    } else {
        // "a OR b AND code = ?" would find the code under b only.
        static const QRegularExpression orWord(QStringLiteral("\\bOR\\b"));
        // Worked case: WHERE A = 1 OR B = 2 becomes WHERE (A = 1 OR B = 2) AND CD = ?.
        const int condStart = where + 5;
        const QString condition = text.mid(condStart).trimmed();
        if (orWord.match(condition).hasMatch())
            text = text.left(condStart) + QStringLiteral(" (") + condition + QLatin1Char(')');
        text += QStringLiteral(" AND ");
    }
    text += column + QStringLiteral(" = ?");

    // Bracket titles become SQL comments, so they stay in the text but take no part in the query.
    text.replace(QLatin1Char('['), QStringLiteral("/*"));
    text.replace(QLatin1Char(']'), QStringLiteral("*/"));
    // The code goes after the popup's own values, matching the '?' added last.
    return SqlFragment(text, query.params() + QList<SqlValue>{SqlValue(code)});
}

bool ValidatePopCode(RemoteConnection* db, const PopupQuery& query, TkcPopEdit* edit,
                     QWidget* nameControl) {
    // A missing db or edit returns at once. Otherwise the connection is opened on demand and the
    // statement is handed to TkcStatementSeam before it runs.
    if (!db || !edit) return false;
    SqlFragment stmt = PopCodeStatement(query, edit->Text());
    stmt.text.replace(QLatin1Char('"'), QLatin1Char('\''));
    if (!db->isConnected()) db->connect();
    TkcStatementSeam::notify(stmt.text, stmt.params);
    const ExecResult result = db->execute(stmt.text, stmt.params);
    const ResultSet* rows = result.firstSet();
    if (rows && rows->rowCount > 0) {
        // A result with a single column empties the name control.
        setControlText(nameControl, rows->columnCount() > 1 ? rows->cell(0, 1) : QString());
        return true;
    }
    edit->SetText(QString());
    setControlText(nameControl, QString());
    return false;
}
