/*
 * Streams every page of the delivery list statement into a tab-separated file. The file is opened
 * for appending, and a byte-order mark goes first only when the file starts empty. The caption
 * line comes next, then one line per row, page by page, until a page comes back empty. Each page
 * is the statements' list with InquiryPage's clause for offset page × kExportPageSize, bound to
 * the same parameters. A query or write failure after opening takes one path, which cuts the file
 * back to the size it had before the call.
 */
#include "tracking/DeliveryExport.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "tracking/InquiryPage.h"

#include <QFile>

#include <stdexcept>

namespace {

// The most pages one export reads, as many as the inquiry ever offered.
constexpr int kLastPage = 9000;

// A cell on one line and in one column: a tab typed into an address would move every later
// cell of its row under the wrong caption.
QByteArray cleaned(const QString& text) {
    // Dropping CR and LF keeps each row on one line: "Seoul\r\nGangnam" is written as
    // "SeoulGangnam".
    QString t = text;
    t.remove(u'\r');
    t.remove(u'\n');
    t.replace(u'\t', u' ');
    return t.toUtf8();
}

} // namespace

QString ExportFileName(const QString& chosen) {
    if (chosen.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return chosen;
    return chosen + QStringLiteral(".xls");
}

ExportResult WriteDeliveryExport(RemoteConnection& db, const DeliveryStatements& statements,
                                 const QList<ExportColumn>& columns, const QString& path,
                                 const std::function<void(qint64 rows)>& progress) {
    ExportResult result;
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        result.status = ExportResult::Status::Failed;
        result.error = file.errorString();
        return result;
    }
    // This is where a failed export cuts back to. A file that did not exist starts at 0, and fail
    // then removes it altogether.
    const qint64 before = file.size();
    auto fail = [&](ExportResult::Status status, const QString& error) {
        result.status = status;
        result.error = error;
        file.resize(before);
        file.close();
        if (!existed && before == 0) QFile::remove(path);
        return result;
    };
    auto write = [&](const QByteArray& bytes) {
        if (file.write(bytes) != bytes.size()) throw std::runtime_error("write");
    };
    try {
        if (before == 0) write(QByteArrayLiteral("\xEF\xBB\xBF"));
        QByteArray line;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i > 0) line += '\t';
            line += cleaned(columns[i].caption);
        }
        write(line + "\r\n");
        // Pages run from 0 through kLastPage at offset page × 20000, so page 2 starts at row
        // 40000. The loop ends early at the first empty answer.
        for (int page = 0; page <= kLastPage; ++page) {
            ExecResult answer;
            try {
                answer = db.execute(statements.list +
                                        InquiryPage(page * kExportPageSize, kExportPageSize),
                                    statements.params);
            } catch (const DataError& e) {
                // A statement the server refused (Kind::Statement) is reported as Refused and any
                // other data error as Failed. Either way the file is cut back.
                return fail(e.kind() == DataError::Kind::Statement ? ExportResult::Status::Refused
                                                                   : ExportResult::Status::Failed,
                            e.message());
            }
            if (answer.resultSets.empty() || answer.resultSets.front().rowCount == 0) break;
            const ResultSet& rs = answer.resultSets.front();
            // Each caption's column in this page's answer is found by name, -1 when the answer
            // lacks it. Such a cell stays empty but its tab is still written, so later cells keep
            // their place.
            QList<int> at;
            for (const ExportColumn& c : columns)
                at << int(rs.columnNames.indexOf(c.field));
            for (int r = 0; r < rs.rowCount; ++r) {
                ++result.rows;
                line.clear();
                for (qsizetype i = 0; i < columns.size(); ++i) {
                    if (i > 0) line += '\t';
                    const QString& field = columns[i].field;
                    // COLCNT counts across pages, so the first row of the second page is numbered
                    // 20001.
                    if (field == QLatin1String("COLCNT"))
                        line += QByteArray::number(result.rows);
                    else if (at[i] < 0)
                        continue;
                    else if (field == QLatin1String("DUNCDE"))
                        line += '\'' + cleaned(rs.cell(r, at[i]));
                    else
                        line += cleaned(rs.cell(r, at[i]));
                }
                write(line + "\r\n");
                if (progress) progress(result.rows);
            }
        }
        if (!file.flush()) throw std::runtime_error("flush");
    } catch (const std::runtime_error&) {
        return fail(ExportResult::Status::Failed, file.errorString());
    }
    file.close();
    return result;
}
