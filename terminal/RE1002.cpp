/*
 * Sets up the Sagawa rate grid on the shared TfRateMaster. The constructor passes the table, keys
 * and rights, and Build calls back DeclareSearchArea and DeclareColumns. wf_InitForm fills the
 * fixed search codes before the first wf_Display, which loads the grid from SearchStatement. Both
 * search edits are read-only and prefilled, so the statement filters by service 01 and country JP
 * unless those edits are empty.
 */
#include "terminal/RE1002.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/kit/ColumnKit.h"
#include "shell/Session.h"

namespace {

// True only for department codes 102 and 103. It is read once, when the constructor builds its
// Member, so the screen's rights do not follow a later change of gDPTCDE.
bool headOffice() {
    return gDPTCDE == QLatin1String("102") || gDPTCDE == QLatin1String("103");
}

} // namespace

// There is no SaveB or Nick1B among the buttons, so rows are written only as the cursor leaves
// them. The three key fields are locked on loaded rows by grdCanEditCell. newSearchesFirst false
// makes New add a row to an empty grid without searching first.
TfRE1002::TfRE1002(QWidget* owner)
    : TfRateMaster(owner, {.code = QStringLiteral("RE1002"),
                           .title = QStringLiteral("사가와요금코드마스터"),
                           .table = QStringLiteral("R002"),
                           .mayEdit = headOffice(),
                           .editorButtons = TButtonSet{FindB, NewB, CancelB, DeleteB},
                           .keyFields = {QStringLiteral("SERGBN"), QStringLiteral("GUKGAA"),
                                         QStringLiteral("WEIGHT")},
                           .cursorField = QStringLiteral("GUKNME"),
                           .newSearchesFirst = false}) {
    // Build runs here rather than in the base constructor because it calls the DeclareSearchArea
    // and DeclareColumns overrides, which a base constructor would not reach. It also needs SA, DG
    // and grd, which the base constructor has just created.
    Build();
}

void TfRE1002::DeclareSearchArea() {
    // Passing true makes the edit required and read-only. YOOGBNDSC_SA is created inside and
    // handed back through the reference. The offset 96 places the code edit, and its name edit
    // sits 74 further right.
    YOOGBN_SA = SearchCodeEdit(
        QStringLiteral("YOOGBN"), QStringLiteral("서비스 구분"),
        PopupQuery(QStringLiteral("Select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE "
                                  "='W-001' AND CDEKEY='01' ")),
        QStringLiteral("J104"), YOOGBNDSC_SA, 96, true);
    GUKGAA_SA = SearchCodeEdit(QStringLiteral("GUKGAA"), QStringLiteral("국 가"),
                               PopupQuery(QStringLiteral("Select GUKGAA[국가코드], GUKNME[코드명] "
                                                         "from R001 WHERE GUKGAA='JP'  ")),
                               QStringLiteral("R001"), GUKNME_SA, 396, true);
}

void TfRE1002::DeclareColumns(TkcGridColAttrs& cols) {
    cols.add(RowNumberColumn());
    cols.add(ServiceColumn(90));
    // The name comes from the J104 join in SearchStatement. It gets a shaded background like the
    // row number column.
    TkcGridColAttr service = NameColumn(QStringLiteral("구분명"), QStringLiteral("SERNME"), 100);
    service.BackColor = 0xFFF4F0;
    cols.add(service);
    cols.add(CountryColumn(70));
    cols.add(NameColumn(QStringLiteral("국가명"), QStringLiteral("GUKNME"), 150));
    // Passing false leaves the weight optional here, while the weight-matrix screens declare it
    // required.
    cols.add(WeightColumn(false));
    cols.add(
        gridColumn(QStringLiteral("요금"), QStringLiteral("YOOGUM"), 70,
                   {.align = alRight, .dataType = dttNumeric, .mask = QStringLiteral("#,##0")}));
}

void TfRE1002::wf_InitForm() {
    SA->clearData();
    // The codes and their names are set together. wf_Display follows at once, so the first search
    // already runs with service 01 and JP.
    YOOGBN_SA->setText(QStringLiteral("01"));
    YOOGBNDSC_SA->setText(QStringLiteral("사가와"));
    GUKGAA_SA->setText(QStringLiteral("JP"));
    GUKNME_SA->setText(QStringLiteral("일본"));
    wf_Display();
}

std::pair<QString, QList<SqlValue>> TfRE1002::SearchStatement() const {
    // "0 AS COLCNT" feeds the row number column. The LEFT JOINs keep a rate whose country or
    // service has no name row, which then shows empty names. "WHERE 1 = 1" lets AndWhenGiven
    // append its " AND ..." clauses unconditionally.
    QString sql = QStringLiteral(
        "SELECT 0 AS COLCNT, A.*, B.GUKNME, C.CDENME AS SERNME FROM R002 A "
        "LEFT JOIN R001 B ON B.GUKGAA = A.GUKGAA "
        "LEFT JOIN J104 C ON C.JOBCDE = 'W-001' AND C.CDEKEY = A.SERGBN WHERE 1 = 1");
    QList<SqlValue> params;
    AndWhenGiven(sql, params, QStringLiteral("A.SERGBN"), YOOGBN_SA);
    AndWhenGiven(sql, params, QStringLiteral("A.GUKGAA"), GUKGAA_SA);
    // The ordering follows the three key fields, so rows of one service and country stay together
    // by ascending weight.
    return {sql + QStringLiteral(" ORDER BY A.SERGBN, A.GUKGAA, A.WEIGHT"), params};
}
