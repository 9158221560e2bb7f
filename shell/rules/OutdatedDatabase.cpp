/*
 * Turns a failed statement into an OutdatedDatabase refusal only when the table really lacks
 * columns this version expects. throwIfLacking calls outdatedBy, which filters the error, and that
 * calls lacking, which asks TableColumns for the missing columns and builds the message naming the
 * table and the missing columns joined by ", ".
 */
#include "shell/rules/OutdatedDatabase.h"

#include "platform/DataError.h"
#include "shell/rules/TableColumns.h"

namespace DatabaseUpgrade {

QString missingColumnsMessage(const QString& table, const QStringList& missing) {
    return QStringLiteral("데이타베이스가 프로그램보다 이전 버전입니다. %1 테이블에 %2 컬럼이 "
                          "없습니다.\r관리자가 데이타베이스 업그레이드(scripts/upgrade-db.sh)를 "
                          "실행한 뒤 다시 하여 주세요.")
        .arg(table, missing.join(QStringLiteral(", ")));
}

std::optional<QString> lacking(RemoteConnection& connection, const QString& table,
                               const QStringList& columns) {
    try {
        const QStringList missing = TableColumns::missingColumns(connection, table, columns);
        if (missing.isEmpty()) return std::nullopt;
        return missingColumnsMessage(table, missing);
    } catch (const DataError&) {
        return std::nullopt;
    }
}

std::optional<QString> outdatedBy(RemoteConnection& connection, const DataError& error,
                                  const QString& table, const QStringList& columns) {
    // Only a statement error with code 1054 leads to the column look; any other error returns
    // none.
    if (error.kind() != DataError::Kind::Statement || error.code() != 1054) return std::nullopt;
    return lacking(connection, table, columns);
}

void throwIfLacking(RemoteConnection& connection, const DataError& error, const QString& table,
                    const QStringList& columns) {
    if (const auto message = outdatedBy(connection, error, table, columns))
        throw OutdatedDatabase(*message);
}

} // namespace DatabaseUpgrade
