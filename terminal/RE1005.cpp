/*
 * Edits each country's delivery flags in R001_BA while showing and writing the zones kept in R019.
 * The search reads only the flags, with empty zone placeholders. AfterLoad then fills each row's
 * zone cells through ZoneRules and computes the row marks that OnCellLoaded paints. CheckRow
 * validates only zone cells that changed. SaveRow stores the row through the grid, then upserts
 * the changed zones under one TransactionGuard. zoneOf is given the R-102 country set that
 * FormShow reads.
 */
#include "terminal/RE1005.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/KDM.h"
#include "shell/Session.h"
#include "shell/rules/UserSession.h"
#include "terminal/ZoneRules.h"

namespace {

// The zone cells and the service each belongs to.
struct ZoneCell {
    // The grid column holding this zone.
    const char* field;
    // The SERGBN code under which the zone is stored in R019.
    const char* service;
};
// The loops in AfterLoad, CheckRow and SaveRow all run over these two pairs, so a zone column and
// its service code are declared only here.
constexpr ZoneCell kZoneCells[] = {{"EMSGUN", "04"}, {"EMPGUN", "05"}};

} // namespace

// Only employees may edit, and there are no New or Delete buttons. No keyFields are given, so
// grdCanEditCell locks no cell.
TfRE1005::TfRE1005(QWidget* owner)
    : TfRateMaster(owner, {.code = QStringLiteral("RE1005"),
                           .title = QStringLiteral("서비스별 권역별 배송불가 설정"),
                           .table = QStringLiteral("R001_BA"),
                           .mayEdit = gUserKind == UserKind::Employee,
                           .editGridType = gtEditOnly,
                           .editorButtons = TButtonSet{FindB, SaveB, CancelB},
                           .cursorField = QStringLiteral("GUKNME")}) {
    Build();
    // Leaving a row re-marks it, so a flag or zone edited on that row recolours it without a new
    // search.
    grd->OnRowChanged = [this](QObject*, int oldRow, int newRow) { grdRowChanged(oldRow, newRow); };
    // For a marked row, the cell colour is replaced by kMarkColor, passed as a qlonglong inside
    // the QVariant.
    grd->OnCellLoaded = [this](QObject*, int, int gridRow, QVariant& colour) {
        if (RowMarked(gridRow)) colour = QVariant::fromValue(qlonglong(kMarkColor));
    };
}

void TfRE1005::DeclareSearchArea() {
    // Passing false leaves the country editable and optional. Empty, it adds no filter, so every
    // country is listed.
    GUKGAA_SA =
        SearchCodeEdit(QStringLiteral("GUKGAA"), QStringLiteral("국가"),
                       PopupQuery(QStringLiteral("Select GUKGAA[코드], GUKNME[코드명] from R001 ")),
                       QStringLiteral("R001"), GUKNME_SA, 96, false);
}

void TfRE1005::DeclareColumns(TkcGridColAttrs& cols) {
    cols.add(RowNumberColumn());
    cols.add(CountryColumn(50));
    cols.add(NameColumn(QStringLiteral("국가명"), QStringLiteral("GUKNME"), 150));
    // The zone cells are ttNone so the grid's own row write leaves them out; SaveRow writes them
    // to R019 itself.
    const auto zone = [&](const QString& title, const QString& field, int width) {
        cols.add(gridColumn(title, field, width, {.transaction = ttNone, .length = 12}));
    };
    // The flag cells are ordinary editable fields of R001_BA, shown with green text on a shaded
    // background.
    const auto flag = [&](const QString& title, const QString& field, int width) {
        TkcGridColAttr c = gridColumn(title, field, width, {.length = 12, .backColor = 0xFFF4F0});
        c.ForeColor = clGreen;
        cols.add(c);
    };
    zone(QStringLiteral("EMS권역"), QStringLiteral("EMSGUN"), 90);
    flag(QStringLiteral("EMS가능여부"), QStringLiteral("SERG04"), 90);
    zone(QStringLiteral("EMS프리미엄권역"), QStringLiteral("EMPGUN"), 120);
    flag(QStringLiteral("EMS프리미엄가능여부"), QStringLiteral("SERG05"), 120);
}

// The base FormShow runs first. The set is then emptied and refilled on every show, so it follows
// the current R-102 codes. A DataError only raises a notice and leaves the set empty.
void TfRE1005::FormShow() {
    TfRateMaster::FormShow();
    m_ownColumnCountries.clear();
    try {
        const ExecResult r =
            fKDM->db.execute(QStringLiteral(" SELECT CDEKEY FROM J104 WHERE JOBCDE='R-102' "));
        if (!r.resultSets.empty())
            for (int i = 0; i < r.resultSets.front().rowCount; ++i)
                m_ownColumnCountries.insert(r.resultSets.front().cell(i, 0).trimmed());
    } catch (const DataError& e) {
        Notice(e.message());
    }
}

void TfRE1005::wf_InitForm() {
    // Nothing is searched on opening.
    SA->clearData();
}

// EMSGUN and EMPGUN are selected as empty strings only so the grid has those columns; AfterLoad
// fills them. The "<> ''" condition drops blank countries and gives AndWhenGiven a WHERE to
// extend.
std::pair<QString, QList<SqlValue>> TfRE1005::SearchStatement() const {
    QString sql = QStringLiteral(
        "SELECT 0 AS COLCNT, A.GUKGAA, B.GUKNME, '' AS EMSGUN, A.SERG04, '' AS EMPGUN, A.SERG05 "
        "FROM R001_BA A LEFT JOIN R001 B ON B.GUKGAA = A.GUKGAA WHERE A.GUKGAA <> ''");
    QList<SqlValue> params;
    AndWhenGiven(sql, params, QStringLiteral("A.GUKGAA"), GUKGAA_SA);
    return {sql + QStringLiteral(" ORDER BY B.GUKNME, A.GUKGAA"), params};
}

// DataRow counts from 1 and the text array from 0. For example, data row 3 reads array row 2.
QString TfRE1005::Cell(const char* field, int DataRow) const {
    return grd->GetCellOfTextArray(Col(QString::fromLatin1(field)), DataRow - 1).toString();
}

// wf_Display calls this right after loading. The whole of R019 is read unfiltered on each search.
// A DataError is not caught here, so wf_Display's dialog reports it.
void TfRE1005::AfterLoad() {
    ZoneRules::Zones zones;
    const ExecResult r =
        fKDM->db.execute(QStringLiteral("SELECT GUKGAA, SERGBN, GUNYOK FROM R019"));
    if (!r.resultSets.empty()) {
        const ResultSet& rs = r.resultSets.front();
        for (int i = 0; i < rs.rowCount; ++i)
            zones.add(rs.cell(i, 0), rs.cell(i, 1), rs.cell(i, 2));
    }
    const int rows = grd->RecordCount();
    // Every loaded row starts unmarked. The vector is sized before wf_err_chk runs, because
    // wf_err_chk ignores rows beyond its size.
    m_marked.assign(size_t(rows), false);
    for (int row = 1; row <= rows; ++row) {
        const QString country = Cell("GUKGAA", row);
        // Each zone cell is written straight into the grid's text array, at row - 1.
        for (const ZoneCell& z : kZoneCells)
            grd->SetCellOfTextArray(
                zones.zoneOf(country, QString::fromLatin1(z.service), m_ownColumnCountries),
                Col(QString::fromLatin1(z.field)), row - 1);
        wf_err_chk(row);
    }
    // This runs once, after every row's zone cells and marks have been set.
    grd->SelectFromSelf();
}

// Row 0, negative rows and rows past the loaded count read as unmarked.
bool TfRE1005::RowMarked(int Row) const {
    return Row >= 1 && size_t(Row) <= m_marked.size() && m_marked[size_t(Row - 1)];
}

void TfRE1005::wf_err_chk(int Row) {
    // A row added after the load lies beyond m_marked and is never marked. For example, with 5
    // rows loaded, row 6 returns here.
    if (Row < 1 || Row > grd->RecordCount() || size_t(Row) > m_marked.size()) return;
    // The flag and zone of both services decide the mark together.
    m_marked[size_t(Row - 1)] = ZoneRules::lacksZone(Cell("SERG04", Row), Cell("EMSGUN", Row),
                                                     Cell("SERG05", Row), Cell("EMPGUN", Row));
    // The repaint lets OnCellLoaded apply the new colour.
    grd->viewport()->update();
}

void TfRE1005::grdRowChanged(int OldRow, int NewRow) {
    // Rows are checked only while the grid area is active and the cursor has really moved to
    // another row.
    if (CA->GetCurAreaMode() != amDG || OldRow == NewRow) return;
    wf_err_chk(OldRow);
}

// A zone cell is checked only when it differs from CurrentTextArray, the row as it was before the
// edit. A zone loaded from R019 that ZoneRules would reject still passes if it is left as it is.
bool TfRE1005::CheckRow(int DataRow) {
    for (const ZoneCell& z : kZoneCells) {
        const int col = Col(QString::fromLatin1(z.field));
        const QString now = Cell(z.field, DataRow);
        // If the column lies outside the snapshot, "before" is empty, so any non-empty zone counts
        // as changed.
        const QString before = size_t(col) < grd->CurrentTextArray.size()
                                   ? grd->CurrentTextArray[size_t(col)].toString()
                                   : QString();
        if (now != before && !ZoneRules::namesRateColumn(QString::fromLatin1(z.service), now)) {
            // The first failing zone shows the error and puts the cursor on that cell; the second
            // zone is not checked.
            CodeError(DataRow, QString::fromLatin1(z.field));
            return false;
        }
    }
    return true;
}

bool TfRE1005::SaveRow(int DataRow, bool& Cancel) {
    // The snapshot is copied first, so both the unchanged-zone test and the restore on failure use
    // the row as it was before the save.
    const std::vector<QVariant> before = grd->CurrentTextArray;
    // The flags and the zones are one change: a failing zone write takes the flags back too.
    TransactionGuard guard(fKDM->db);
    // When the grid's own write fails, no zone is written and commit is never reached.
    if (!grd->TransactionRow(DataRow, Cancel)) return false;
    try {
        const QString country = Cell("GUKGAA", DataRow);
        for (const ZoneCell& z : kZoneCells) {
            const int col = Col(QString::fromLatin1(z.field));
            const QString now = Cell(z.field, DataRow);
            // An unchanged zone is skipped. For example, if only SERG04 changed, no R019 statement
            // runs at all.
            if (size_t(col) < before.size() && now == before[size_t(col)].toString()) continue;
            // The upsert inserts a new country and service pair or replaces its GUNYOK. An emptied
            // cell stores an empty zone; it does not delete the R019 row.
            fKDM->db.execute(QStringLiteral("INSERT INTO R019 (GUKGAA, SERGBN, GUNYOK) VALUES "
                                            "(?, ?, ?) ON DUPLICATE KEY UPDATE GUNYOK = "
                                            "VALUES(GUNYOK)"),
                             {country, QString::fromLatin1(z.service), now});
        }
        // The commit comes only after both zone writes have succeeded.
        guard.commit();
    } catch (const DataError&) {
        // Nothing of the row is stored: it goes back into its edit as it was before the save.
        grd->CurrentTextArray = before;
        // The row returns to edit state with Cancel set. The rethrow lets the caller report the
        // error.
        grd->SetCurStateMode(smEdit);
        Cancel = true;
        throw;
    }
    return true;
}
