/*
 * Sets up RE0003 as a search panel with country and customer fields over one entry grid of R003
 * rows. Each row holds a customer, a country and a service category code with its alias and
 * remark. Listing, new, save, cancel and delete go to the shared entry-grid routines, and
 * wf_KeyColumns runs after them and on row-count changes. It locks the key columns on stored rows
 * and fills a customer user's own code into a new row. For a customer user the search customer is
 * fixed, and every row is stored under the customer CustomerScope gives for the session.
 */
#include "masters/RE0003.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/GridRowSave.h"
#include "masters/CustomerScope.h"
#include "masters/MasterForm.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

namespace {

// A key column typed on new rows, its code looked up and checked on save, its name shown in the
// next column.
TkcGridColAttr keyLookup(const QString& title, const QString& field, int width, int length,
                         const PopupQuery& query, const QString& joinTable,
                         const QString& joinField, const QString& category = QString()) {
    // The lookup fills the name column from joinTable's joinField. The category is passed only for
    // the J104 service codes.
    TkcGridColAttr column = gridColumn(title, field, width,
                                       {.align = alCenter,
                                        .input = itPopup,
                                        .type = ftPrimaryKey,
                                        .length = double(length),
                                        .popup = ptDefault,
                                        .query = query,
                                        .joinTable = joinTable,
                                        .joinField = joinField,
                                        .category = category});
    column.IsChkValidation = true;
    return column;
}

} // namespace

TfRE0003::TfRE0003(QWidget* owner)
    : TSuperForm(owner), m_customerUser(gUserKind == UserKind::Customer) {
    CA = SetUpMasterForm(this, QStringLiteral("RE0003"),
                         QStringLiteral("국가별 서비스 별칭적용-[RE0003]"), 1000, 600);

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1000, 36);
    // The country name is shown only, filled from R001 by the country popup through nameEdit.
    GUKNME_SA = textEdit(SA, QStringLiteral("GUKNME"), QString(),
                         {.name = QStringLiteral("GUKNME_SA"),
                          .at = QRect(180, 8, 130, 21),
                          .type = ftForeignKeyName,
                          .transaction = ttSelectOnly,
                          .length = 30});
    GUKNME_SA->setReadOnly(true);
    GUKGAA_SA = popEdit(SA, QStringLiteral("GUKGAA"), QStringLiteral("국  가"),
                        {.query = QStringLiteral("Select GUKGAA[코드], GUKNME[코드명] from R001 "),
                         .joinTable = QStringLiteral("R001"),
                         .joinField = QStringLiteral("GUKNME"),
                         .nameEdit = GUKNME_SA},
                        {.name = QStringLiteral("GUKGAA_SA"),
                         .at = QRect(100, 8, 76, 21),
                         .type = ftNone,
                         .transaction = ttNone,
                         .length = 2,
                         .modeChange = false});
    // What is typed into the search starts no edit. Staff search by part of a code, so the typed
    // text is not checked as a whole code.
    const CustomerFields customer = customerFields(SA, {.code = {.at = QRect(420, 8, 110, 21),
                                                                 .type = ftNone,
                                                                 .transaction = ttNone,
                                                                 .validate = false,
                                                                 .length = 8,
                                                                 .modeChange = false},
                                                        .name = {.at = QRect(534, 8, 220, 21),
                                                                 .type = ftForeignKeyName,
                                                                 .transaction = ttSelectOnly,
                                                                 .length = 30}});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    CUSNME_SA->setReadOnly(true);
    // A read-only work area for searching, navigated by CA over table R003.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("R003");
    SA->init(m_saAttr);

    DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("R003"), m_dgAttr, grd,
                      QStringLiteral("grd"));
    DG->setGeometry(0, 84, 1000, 516);

    m_cols.add(RowNumberColumn(true));
    // A customer user's rows are its own: the code is neither looked up nor typed.
    TkcGridColAttr customerColumn =
        m_customerUser ? gridColumn(QStringLiteral("거래처"), QStringLiteral("CUSCDE"), 90,
                                    {.align = alCenter,
                                     .readOnly = true,
                                     .input = itNone,
                                     .type = ftPrimaryKey,
                                     .length = 8})
                       : keyLookup(QStringLiteral("거래처"), QStringLiteral("CUSCDE"), 90, 8,
                                   fKDM->gm_cuscdeauthority_make(QString()), QStringLiteral("L003"),
                                   QStringLiteral("CUSNME"));
    customerColumn.IsChkPilsoo = true;
    m_cols.add(customerColumn);
    m_cols.add(
        gridColumn(QStringLiteral("거래처명"), QStringLiteral("CUSNME"), 120,
                   {.readOnly = true, .input = itNone, .transaction = ttNone, .length = 30}));
    m_cols.add(keyLookup(QStringLiteral("국가코드"), QStringLiteral("GUKGAA"), 60, 2,
                         QStringLiteral("select GUKGAA [코드], GUKNME [코드명] from R001  "),
                         QStringLiteral("R001"), QStringLiteral("GUKNME")));
    m_cols.add(gridColumn(QStringLiteral("국가명"), QStringLiteral("GUKNME"), 100,
                          {.readOnly = true, .input = itNone, .transaction = ttNone}));
    m_cols.add(keyLookup(QStringLiteral("서비스구분"), QStringLiteral("SERGBN"), 70, 2,
                         QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                        "JOBCDE = 'W-001'  "),
                         QStringLiteral("J104"), QStringLiteral("CDENME"),
                         QStringLiteral("W-001")));
    m_cols.add(gridColumn(QStringLiteral("구분명"), QStringLiteral("SERNME"), 100,
                          {.readOnly = true, .input = itNone, .transaction = ttNone}));
    m_cols.add(
        gridColumn(QStringLiteral("서비스별칭"), QStringLiteral("SERBUL"), 200, {.length = 50}));
    m_cols.add(gridColumn(QStringLiteral("비  고"), QStringLiteral("REMARK"), 200, {.length = 50}));
    // Columns must all be added before InitEntryGrid, and the grid's events are hooked only after
    // it.
    InitEntryGrid(grd, DG, m_gridAttr, m_cols);
    // Entering the grid switches CA to the grid area, so the toolbar actions work on grid rows.
    grd->OnEnter = [this](QObject*) { grdEnter(); };
    grd->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grdEndRowEdit(row, cancel); };
    grd->OnRowCountChanged = [this](QObject*, int o, int n) { grdRowCountChanged(o, n); };
}

TfRE0003::~TfRE0003() = default;

int TfRE0003::Col(const char* field) const {
    return grd->FindCi(QString::fromLatin1(field));
}

void TfRE0003::wf_InitForm() {
    // Nothing is read until the user lists.
    SA->clearData();
    if (m_customerUser) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
        CUSCDE_SA->setEnabled(false);
        CUSNME_SA->setEnabled(false);
    }
    GUKGAA_SA->setFocus();
}

void TfRE0003::wf_Find_CA() {
    const ServiceAliases::Query q = ServiceAliases::listQuery(
        CurrentUserSession(), GUKGAA_SA->text().trimmed(), CUSCDE_SA->text().trimmed());
    ListEntryGrid(this, grd, q.sql, q.params, QStringLiteral("CUSCDE"));
    // After listing, or a new row, the current row decides which key columns can be typed.
    wf_KeyColumns();
}

void TfRE0003::wf_New_CA() {
    NewEntryGridRow(this, CA, grd);
    wf_KeyColumns();
}

void TfRE0003::grdEnter() {
    CA->SetCurAreaMode(amDG);
}

void TfRE0003::grdRowCountChanged(int /*OldCount*/, int /*NewCount*/) {
    wf_KeyColumns();
}

void TfRE0003::wf_KeyColumns() {
    // CurrentDataRow is 1-based and the text array 0-based, hence row − 1. A row beyond
    // RecordCount is the new, unstored one: with 5 records, row 6 is being added.
    const int row = grd->CurrentDataRow;
    if (row < 1) return;
    const bool adding = row > grd->RecordCount();
    if (m_customerUser && adding) {
        grd->SetCellOfTextArray(gCUSCDE, Col("CUSCDE"), row - 1);
        grd->SetCellOfTextArray(gCUSNME, Col("CUSNME"), row - 1);
    }
    // The customer column is never typable for a customer user. Country and service code are
    // typable only on the new row, since they key the stored row.
    grd->SetColReadOnly(Col("CUSCDE"), m_customerUser || !adding);
    grd->SetColReadOnly(Col("GUKGAA"), !adding);
    grd->SetColReadOnly(Col("SERGBN"), !adding);
}

void TfRE0003::grdEndRowEdit(int DataRow, bool& Cancel) {
    const TStateMode state = CA->GetCurStateMode();
    // Outside edit and insert state there is nothing to store, so browsing away from a row does
    // nothing.
    if (state != smEdit && state != smInsert) return;
    StoreGridRow(this, grd, DataRow, Cancel,
                 {.check =
                      [this](int row) {
                          // Whatever reached the row, a customer user stores its own customer.
                          if (m_customerUser) {
                              // The cell is overwritten before the validation. The customer stored
                              // is always the one CustomerScope returns for the session and the
                              // typed code.
                              const int col = Col("CUSCDE");
                              grd->SetCellOfTextArray(
                                  CustomerScope::customerFor(
                                      CurrentUserSession(),
                                      grd->GetCellOfTextArray(col, row - 1).toString()),
                                  col, row - 1);
                          }
                          return grd->chkTransValidation(row);
                      },
                  .failColumn = Col("GUKGAA")});
}

void TfRE0003::wf_Save_CA() {
    SaveEntryGridRow(CA, grd);
}

void TfRE0003::wf_Cancel_CA() {
    // After a cancel the row shown may be a stored one again, so the key columns are locked anew.
    CancelEntryGridRow(CA, grd);
    wf_KeyColumns();
}

void TfRE0003::wf_Delete_CA() {
    // A stored row goes at once, without a question.
    if (CA->GetCurStateMode() != smBrowse || grd->CurrentDataRow < 1 ||
        grd->CurrentDataRow > grd->RecordCount())
        return;
    grd->DeleteRecord();
    // Deleting moves the current row, so its key columns are set for the row that follows.
    wf_KeyColumns();
}
