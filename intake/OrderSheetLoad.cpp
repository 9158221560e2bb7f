#include "intake/OrderSheetLoad.h"

#include "intake/IntakeNotices.h"
#include "intake/OrderRoutines.h"
#include "intake/OrderRowRules.h"
#include "intake/OrderSheetCell.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/WorkbookReader.h"
#include "shell/rules/TextForms.h"

#include <QLoggingCategory>

#include <exception>
#include <optional>

Q_LOGGING_CATEGORY(lcOrderLoad, "vel.intake.orderload")

namespace {

using TF = TargetField;

const QString kNotAWorkbook = QStringLiteral("엑셀 형식(XLSX, XLS) 로 저장된 파일이 아닙니다. 원본 "
                                             "파일을 열어서 엑셀형식으로 저장해 주세요.");
const QString kNoColumn = QStringLiteral("첫행에는 빈 데이터가 올수 없습니다..");
const QString kNoStagedRow = QStringLiteral("수집 데이터가 없습니다.");
const QString kNoRow =
    QStringLiteral("셍성할 자료가 없습니다. 데이터를 등록하신후 다시 사용해 주세요..");
const QString kOwnWaybillUnmapped =
    QStringLiteral("마스터 송장업로드 설정시에는 운송장 또한 매칭 되어야 합니다.. ");
const QString kRowFailure = QStringLiteral("작업중 에러 발생...");
const QString kMirrorLabel = QStringLiteral("오픈마켓 업로드 엑셀파일 불러오기");
const QString kBundleCaption = QStringLiteral("묶음키워드");

// With the shipper printed from the order data, the sheet must carry all four of its fields.
struct RequiredShipperField {
    TF field;
    const char* message;
};
constexpr RequiredShipperField kShipperFields[] = {
    {TF::SNDNME, " 엑셀정보로 송화주 출력 설정시 송화주명은 필수 입력사항입니다. ."},
    {TF::SNDZIP, " 엑셀정보로 송화주 출력 설정시 송화주 우편번호는 필수 입력사항입니다. ."},
    {TF::SNDAD1, " 엑셀정보로 송화주 출력 설정시 송화주 주소는 필수 입력사항입니다. ."},
    {TF::SNDTEL, " 엑셀정보로 송화주 출력 설정시 송화주 전화번호는 필수 입력사항입니다. ."},
};

// A staged value as the grid takes it: quotes that would upset later statements and texts
// become backticks, "?" a blank, and line breaks go, so an address is one line. Not trimmed.
QString cleanStagedValue(QString text) {
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    text.replace(QLatin1Char('?'), QLatin1Char(' '));
    text.replace(QLatin1Char('"'), QLatin1Char('`'));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// A failure inside the rows: the message, and no more.
class RowFailure : public std::exception {};

} // namespace

// One load's own values, dropped when it ends: the workbook's sheet (the workbook itself is
// released as soon as its active sheet is read), the customer's switches and where each
// matching row reads from.
struct OrderSheetLoad::Run {
    IntakeNotices& notices;
    const OrderSheetLoadInput& in;
    const OrderSheetLoadProgress& progress;
    bool file = true;
    std::optional<Sheet> sheet;
    int usedRows = 0;
    int usedCols = 0;
    int lastRow = 0;
    QString ctcbae; // L003: the customer uploads its own waybill numbers
    QString exlgbn; // L004: "0" matches columns by their header text
    // The sheet column (from 1) each matching row reads, 0 when it has none.
    QList<int> source;
    int headerColumn = 0;
    QString headerText;

    QString cellText(int row, int col) const {
        return sheet ? orderSheetCellText(sheet->cell(row, col)) : QString();
    }
    bool rowBlank(int row, int lastCol) const {
        for (int c = 1; c <= lastCol; ++c)
            if (!TrimBlanks(cellText(row, c)).isEmpty()) return false;
        return true;
    }
    void say(const QString& text) const { notices.notice(text); }
};

OrderSheetLoad::OrderSheetLoad(RemoteConnection& db, IntakeGrid& grid, OpenMarketSheet& mirror,
                               IntakeNotices& notices)
    : m_db(db), m_grid(grid), m_mirror(mirror), m_notices(notices) {}

OrderSheetLoad::~OrderSheetLoad() = default;

bool OrderSheetLoad::wf_Batch(const OrderSheetLoadInput& input,
                              const OrderSheetLoadProgress& progress) {
    // The screen runs pending input between rows, so a second start can come in: it does
    // nothing while one runs.
    if (m_running) return false;
    m_running = true;
    m_stopRequested = false;
    struct Running {
        OrderSheetLoad& load;
        ~Running() {
            load.m_grid.endBulk();
            load.m_running = false;
        }
    } running{*this};

    // Everything a create command reads is reset before the first statement, so a load that
    // ends anywhere before its rows leaves markers that the create command refuses.
    m_result = OrderSheetLoadResult{};
    m_matching.clear();
    m_checks.reset();
    m_lookups.reset();
    m_reference.reset();
    m_grid.setMatchColumns({});
    if (progress.gauge) progress.gauge(0);

    Run run{m_notices, input, progress};
    run.file = input.source == OrderSource::File;
    return load(run);
}

bool OrderSheetLoad::load(Run& run) {
    const OrderSheetLoadInput& in = run.in;

    // 1. Preparation. Failures here reach the caller's guard with no row loaded.
    m_reference = std::make_unique<OrderReference>(LoadOrderReference(m_db, in.customer));
    m_result.countryAliasOn = m_reference->countryAliasOn;
    const ExecResult customer = m_db.execute(
        QStringLiteral("SELECT A.CTCBAE, B.EXLGBN FROM L003 A LEFT JOIN L004 B ON B.CUSCDE = "
                       "A.CUSCDE WHERE A.CUSCDE = ?"),
        {in.customer});
    if (const ResultSet* rs = customer.firstSet(); rs && rs->rowCount > 0) {
        run.ctcbae = rs->cellByName(0, "CTCBAE");
        run.exlgbn = rs->cellByName(0, "EXLGBN");
    }
    m_lookups = std::make_unique<OrderLookupCache>(m_db);
    m_grid.beginBulk();

    // 2. The workbook, and 3. its last row with a value.
    if (run.file && !openSheet(run)) return false;

    // 4. The matching rows.
    if (!readMatching(run)) return false;
    if (!run.file && in.staged.rows.isEmpty()) {
        run.say(kNoStagedRow);
        return true;
    }

    // 5. The grid's columns and rows.
    QList<IntakeMatchColumn> columns;
    columns.reserve(m_matching.size());
    for (const OrderMatchRow& m : m_matching)
        columns.append({m.laynme, m.cdenme});
    m_grid.setMatchColumns(columns);
    m_grid.beginBulk();
    const ExecResult width =
        m_db.execute(QStringLiteral("SELECT COUNT(*) FROM J119 WHERE CUSCDE = ? AND CUSSLN = ?"),
                     {in.customer, in.layoutNumber});
    if (const ResultSet* rs = width.firstSet(); rs && rs->rowCount > 0)
        m_result.layoutWidth = rs->cell(0, 0).toInt();
    m_grid.setRows(run.file ? run.lastRow - 1 : int(in.staged.rows.size()));
    if (run.file && run.usedRows == 0) {
        run.say(kNoRow);
        return false;
    }

    // 6. Where each field reads from.
    matchColumns(run);
    if (run.progress.gauge) run.progress.gauge(0);

    // 7. The mappings the customer's options require.
    const FieldColumns& fields = m_grid.gFieldColumns();
    if (m_reference->options.sonprn == QLatin1String("1")) {
        for (const RequiredShipperField& f : kShipperFields) {
            if (!fields.mapped(f.field)) {
                run.say(QString::fromUtf8(f.message));
                return true;
            }
        }
    }
    if (run.ctcbae == QLatin1String("Y") && !fields.mapped(TF::DUNCDE)) {
        run.say(kOwnWaybillUnmapped);
        return true;
    }

    // 8. The header row, and 9. the rows after the data that carry nothing of the layout.
    if (run.file) {
        findHeaderRow(run);
        int dropped = 0;
        for (int row = run.lastRow; row >= m_result.sheetHeaderRow + 1; --row) {
            if (!run.rowBlank(row, m_result.layoutWidth)) break;
            ++dropped;
        }
        m_result.loadRowCount = run.lastRow - 1 - dropped;
    } else {
        m_result.loadRowCount = int(in.staged.rows.size());
    }
    m_grid.setRows(std::max(0, m_result.loadRowCount));

    // 10. The rows, each checked as it is filled.
    m_checks = std::make_unique<OrderRowChecks>(m_grid, *m_reference, *m_lookups, m_db, in.layout,
                                                in.delivery);
    m_result.reachedRows = true;
    if (!readRows(run)) return false;
    if (m_result.stopped) return false;

    // 11. After the rows.
    try {
        if (m_result.sheetHeaderRow > 1)
            m_grid.removeRows(GridRow{0}, GridRow{m_result.sheetHeaderRow - 2});
        m_result.errorLine = m_checks->endOfLoad();
    } catch (const std::exception& e) {
        // The rows are read but their marks are not: a load the create command must refuse.
        qCWarning(lcOrderLoad) << "order load failed after its rows:" << e.what();
        failAfterRows(run);
        return false;
    }
    if (run.progress.gauge) run.progress.gauge(0);
    if (run.file && m_reference->options.opnbat == QLatin1String("Y")) mirror(run);
    m_result.ok = true;
    return true;
}

bool OrderSheetLoad::openSheet(Run& run) {
    // The reader tells .xlsx from .xls by the content; a file that is neither, damaged or
    // protected is refused whole.
    try {
        const WorkbookReader book = WorkbookReader::open(run.in.filePath);
        run.sheet = book.readActiveSheet();
    } catch (const WorkbookError& e) {
        qCInfo(lcOrderLoad) << "order workbook refused:" << e.message();
        run.say(kNotAWorkbook);
        return false;
    }
    run.usedRows = run.sheet->rows();
    run.usedCols = run.sheet->cols();
    if (run.usedCols == 0) {
        run.say(kNoColumn);
        return false;
    }
    run.lastRow = run.usedRows;
    while (run.lastRow >= 2 && run.rowBlank(run.lastRow, run.usedCols))
        --run.lastRow;
    return true;
}

bool OrderSheetLoad::readMatching(Run& run) {
    const OrderSheetLoadInput& in = run.in;
    ExecResult r;
    if (run.file) {
        r = m_db.execute(
            QStringLiteral("SELECT A.EXLCDE, A.EXLNME, B.REMARK AS LAYNME, B.CDENME, B.REMAR6 FROM "
                           "J118 A LEFT JOIN J104 B ON B.JOBCDE = 'C-031' AND B.CDEKEY = A.MATCDE "
                           "WHERE A.CUSCDE = ? AND A.CUSSLN = ? ORDER BY A.MATCDE"),
            {in.customer, in.layoutNumber});
    } else {
        const QString code = in.marketplace.section(QLatin1Char(':'), 0, 0);
        QString where;
        if (code == QLatin1String("85"))
            where = QStringLiteral("JOBCDE = 'W-205'");
        else if (code == QLatin1String("81"))
            where = QStringLiteral("JOBCDE = 'W-202' AND REMAR3 <> 'N'");
        else
            return false; // the collection starts the load for these two marketplaces only
        r = m_db.execute(QStringLiteral("SELECT REMARK AS EXLCDE, CDENME AS LAYNME, REMAR2 AS "
                                        "CDENME, JOBNME FROM J104 WHERE %1 ORDER BY CDEKEY")
                             .arg(where));
    }
    if (const ResultSet* rs = r.firstSet()) {
        for (int row = 0; row < rs->rowCount; ++row) {
            OrderMatchRow m;
            m.exlcde = rs->cellByName(row, "EXLCDE");
            m.exlnme = rs->cellByName(row, "EXLNME");
            m.laynme = rs->cellByName(row, "LAYNME");
            m.cdenme = rs->cellByName(row, "CDENME");
            m.remar6 = run.file ? rs->cellByName(row, "REMAR6") : QStringLiteral(" ");
            m.jobnme = rs->cellByName(row, "JOBNME");
            m_matching.append(m);
        }
    }
    return true;
}

void OrderSheetLoad::matchColumns(Run& run) {
    run.source.clear();
    QStringList header; // row 1 as the header-text matching compares it
    const bool byHeader = run.file && run.exlgbn == QLatin1String("0");
    if (byHeader) {
        for (int c = 1; c <= run.usedCols; ++c)
            header.append(
                TrimBlanks(run.cellText(1, c).replace(QLatin1Char('"'), QLatin1Char(' '))));
    }
    for (const OrderMatchRow& m : std::as_const(m_matching)) {
        int column = 0;
        if (byHeader) {
            const int at = header.indexOf(m.exlnme);
            if (at >= 0) column = TextForms::columnNumber(TextForms::columnLetters(at + 1));
        } else if (run.file) {
            column = TextForms::columnNumber(m.exlcde);
        }
        run.source.append(column);
        if (run.file && m.laynme == TargetFields::name(TF::MEMNME)) {
            run.headerColumn = TextForms::columnNumber(m.exlcde);
            run.headerText = m.exlnme;
        }
    }
    const int service = m_grid.gFieldColumns()[TF::SERGBN];
    if (run.file && service >= IntakeGrid::kFirstField)
        m_result.serviceSheetColumn = run.source.value(service - IntakeGrid::kFirstField);
}

void OrderSheetLoad::findHeaderRow(Run& run) {
    m_result.sheetHeaderRow = 1;
    if (!m_grid.gFieldColumns().mapped(TF::MEMNME)) return;
    const QString wanted = rm_remove_SpecialChr(TrimBlanks(run.headerText));
    for (int row = 1; row <= run.lastRow - 1; ++row) {
        if (TrimBlanks(run.cellText(row, run.headerColumn)) == wanted) {
            m_result.sheetHeaderRow = row;
            return;
        }
    }
}

bool OrderSheetLoad::readRows(Run& run) {
    const OrderSheetLoadInput& in = run.in;
    const int countryColumn = m_grid.gFieldColumns()[TF::GUKGAA];
    const bool fixedCountry = run.file && !in.layoutCountry.isEmpty();
    // The columns the sheet feeds: up to the bundle keyword, which only creation writes.
    int lastFieldColumn = IntakeGrid::kFirstField - 1;
    while (lastFieldColumn + 1 < m_grid.mukwrdColumn() &&
           m_matching.value(lastFieldColumn + 1 - IntakeGrid::kFirstField).cdenme != kBundleCaption)
        ++lastFieldColumn;
    // The staged column of each matching row, -1 when its JOBNME names none (wf_FindStagedField).
    QList<int> stagedColumn;
    if (!run.file)
        for (const OrderMatchRow& m : std::as_const(m_matching))
            stagedColumn.append(in.staged.columns.indexOf(m.jobnme));

    for (int r = m_result.sheetHeaderRow; r <= m_result.loadRowCount; ++r) {
        if (m_stopRequested) {
            m_result.stopped = true;
            if (m_result.complete()) m_result.loadRowCount = 0;
            return true;
        }
        const GridRow row{r - 1};
        try {
            m_grid.setRowNumber(row, RowNumber{r});
            m_grid.setText(row, IntakeGrid::kErrLst, {});
            m_result.loadLastRow = r - 1;
            if (run.file) {
                for (int col = IntakeGrid::kFirstField; col <= lastFieldColumn; ++col) {
                    if (col == countryColumn && fixedCountry) {
                        m_grid.setText(row, col, in.layoutCountry);
                        continue;
                    }
                    const int source = run.source.value(col - IntakeGrid::kFirstField);
                    // A field whose header was not found, or whose letters are no column, has
                    // nowhere to read from: the load stops at its first row.
                    if (source < 1)
                        throw DataError(
                            DataError::Kind::Usage,
                            QStringLiteral("no sheet column for %1").arg(m_grid.columnName(col)));
                    m_grid.setText(row, col, TrimBlanks(run.cellText(r + 1, source)));
                }
            } else {
                const QStringList& values = in.staged.rows.at(r - 1);
                for (int k = 0; k < stagedColumn.size(); ++k) {
                    const int from = stagedColumn.at(k);
                    if (from >= 0)
                        m_grid.setText(row, IntakeGrid::kFirstField + k,
                                       cleanStagedValue(values.value(from)));
                }
            }
            m_checks->loadRow(row);
        } catch (const std::exception& e) {
            qCWarning(lcOrderLoad) << "order load stopped at row" << r << ":" << e.what();
            if (run.file) {
                m_result.loadFailed = true;
                m_result.loadFailedRow = r + 1;
            }
            failAfterRows(run);
            return false;
        }
        if (run.progress.gauge) run.progress.gauge((r - 1) * 100 / std::max(1, m_grid.rows()));
        if (run.progress.rowDone) run.progress.rowDone();
    }
    return true;
}

void OrderSheetLoad::failAfterRows(Run& run) {
    // The rows read so far stay with their messages. A failure on the last staged row, or after
    // the rows, would leave complete markers on a load whose marks never ran: they are spoiled
    // so the create command refuses it.
    if (m_result.complete()) m_result.loadRowCount = 0;
    m_result.errorLine = wf_error_count(m_grid);
    run.notices.failure(kRowFailure);
}

void OrderSheetLoad::mirror(Run& run) {
    const OrderSheetLoadProgress& p = run.progress;
    const int width = m_result.layoutWidth;
    m_mirror.beginBulk();
    try {
        m_mirror.reset(run.usedRows, width + 1);
        m_mirror.beginBulk();
        if (p.mirrorGauge) p.mirrorGauge(0);
        if (p.mirrorPanel) p.mirrorPanel(kMirrorLabel);
        for (int i = 0; i < run.usedRows; ++i) {
            for (int j = 0; j < width; ++j)
                m_mirror.setText(i, j, TrimBlanks(run.cellText(i + 1, j + 1)));
            m_mirror.setText(i, width, QString::number(i));
            if (p.mirrorGauge) p.mirrorGauge((i + 1) * 100 / run.usedRows);
        }
        m_result.mirrored = true;
    } catch (const std::exception& e) {
        // The mirror stays as far as it got, without a message.
        qCWarning(lcOrderLoad) << "open-market sheet mirror failed:" << e.what();
    }
    m_mirror.endBulk();
    if (p.mirrorGauge) p.mirrorGauge(0);
    if (p.mirrorPanel) p.mirrorPanel({});
}
