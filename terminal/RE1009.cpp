/*
 * Edits R019 zone rows with the stock TfRateMaster row save, adding only CheckRow. CheckRow checks
 * the zone of a new or changed row against its service through ZoneRules. No keyFields are given,
 * so no cell is locked on loaded rows. After a failed save the cursor goes to the country column.
 */
#include "terminal/RE1009.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "terminal/ZoneRules.h"

// mayEdit is true, so every user gets the default buttons and an editable grid.
TfRE1009::TfRE1009(QWidget* owner)
    : TfRateMaster(owner, {.code = QStringLiteral("RE1009"),
                           .title = QStringLiteral("국가별 권역마스터"),
                           .table = QStringLiteral("R019"),
                           .mayEdit = true,
                           .editorButtons = DefaultVisibleButtons,
                           .cursorField = QStringLiteral("GUKNME"),
                           .failCursorField = QStringLiteral("GUKGAA")}) {
    Build();
}

void TfRE1009::DeclareSearchArea() {
    // Both search codes are optional. With neither given, a search lists the whole table.
    GUKGAA_SA =
        SearchCodeEdit(QStringLiteral("GUKGAA"), QStringLiteral("국가"),
                       PopupQuery(QStringLiteral("Select GUKGAA[코드], GUKNME[코드명] from R001 ")),
                       QStringLiteral("R001"), GUKNME_SA, 96, false);
    SERGBN_SA = SearchCodeEdit(QStringLiteral("SERGBN"), QStringLiteral("서비스"),
                               PopupQuery(QStringLiteral("Select CDEKEY[코드], CDENME[코드명] "
                                                         "from J104 WHERE JOBCDE='W-001' ")),
                               QStringLiteral("J104"), SERGBNDSC_SA, 396, false);
}

void TfRE1009::DeclareColumns(TkcGridColAttrs& cols) {
    cols.add(RowNumberColumn());
    cols.add(ServiceColumn(50));
    cols.add(NameColumn(QStringLiteral("구분명"), QStringLiteral("SERGBNDSC"), 100));
    cols.add(CountryColumn(50));
    cols.add(NameColumn(QStringLiteral("국가명"), QStringLiteral("GUKNME"), 150));
    cols.add(gridColumn(QStringLiteral("지역코드"), QStringLiteral("GUNYOK"), 60, {.length = 12}));
}

void TfRE1009::wf_InitForm() {
    // The zone master does not search on opening.
    SA->clearData();
}

// The "<> ''" condition drops rows without a service and gives AndWhenGiven a WHERE to extend.
std::pair<QString, QList<SqlValue>> TfRE1009::SearchStatement() const {
    QString sql =
        QStringLiteral("SELECT 0 AS COLCNT, A.*, B.CDENME AS SERGBNDSC, C.GUKNME FROM R019 A "
                       "LEFT JOIN J104 B ON B.JOBCDE = 'W-001' AND B.CDEKEY = A.SERGBN "
                       "LEFT JOIN R001 C ON C.GUKGAA = A.GUKGAA WHERE A.SERGBN <> ''");
    QList<SqlValue> params;
    AndWhenGiven(sql, params, QStringLiteral("A.GUKGAA"), GUKGAA_SA);
    AndWhenGiven(sql, params, QStringLiteral("A.SERGBN"), SERGBN_SA);
    return {sql + QStringLiteral(" ORDER BY A.GUKGAA, A.SERGBN"), params};
}

// CurrentTextArray serves as the row before the edit, and "now" reads the edited text array.
bool TfRE1009::CheckRow(int DataRow) {
    const int zoneCol = Col(QStringLiteral("GUNYOK"));
    const int serviceCol = Col(QStringLiteral("SERGBN"));
    const auto now = [&](int col) { return grd->GetCellOfTextArray(col, DataRow - 1).toString(); };
    const auto before = [&](int col) {
        return size_t(col) < grd->CurrentTextArray.size()
                   ? grd->CurrentTextArray[size_t(col)].toString()
                   : QString();
    };
    // An inserted row is always checked; an edited one only when its zone or service changed.
    // Changing only the country is not checked: moving zone 3 from JP to US under the same service
    // passes.
    const bool changed = CA->GetCurStateMode() == smInsert || now(zoneCol) != before(zoneCol) ||
                         now(serviceCol) != before(serviceCol);
    if (changed && !ZoneRules::namesRateColumn(now(serviceCol), now(zoneCol))) {
        // The error always points at GUNYOK, even when it was the service that changed.
        CodeError(DataRow, QStringLiteral("GUNYOK"));
        return false;
    }
    return true;
}
