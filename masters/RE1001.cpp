/*
 * Country code master screen: a search row with a country code popup sits above an entry grid over
 * R001, and both areas register with the navigator CA that SetUpMasterForm returns. wf_Find_CA
 * lists rows through Countries::listQuery. Ending a row edit in edit or insert mode runs
 * grdEndRowEdit, which hands the row to the shared StoreGridRow after a validation check and, for
 * an edited row, a key-change check by Countries::checkKeyChange. Save and Cancel go to the shared
 * entry-grid helpers. Delete asks first, calls Countries::remove and then lists again.
 */
#include "masters/RE1001.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/GridRowSave.h"
#include "framework/lookups/LI5705.h"
#include "masters/Countries.h"
#include "masters/MasterForm.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

TfRE1001::TfRE1001(QWidget* owner) : TSuperForm(owner) {
    CA = SetUpMasterForm(this, QStringLiteral("RE1001"), QStringLiteral("국가코드마스터-[RE1001]"),
                         900, 640);

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 900, 36);
    GUKNME_SA = textEdit(SA, QStringLiteral("GUKNME"), QString(),
                         {.name = QStringLiteral("GUKNME_SA"),
                          .at = QRect(190, 8, 150, 21),
                          .type = ftForeignKeyName,
                          .transaction = ttSelectOnly,
                          .length = 30});
    // The name beside the code is shown only; the popup lookup and GUKGAA_SAPopBtnclick fill it.
    GUKNME_SA->setReadOnly(true);
    // A code typed to search starts no edit, which would leave F2 without effect.
    GUKGAA_SA = popEdit(SA, QStringLiteral("GUKGAA"), QStringLiteral("국가"),
                        {.query = QStringLiteral("Select GUKGAA[코드], GUKNME[코드명] from R001 "),
                         .joinTable = QStringLiteral("R001"),
                         .joinField = QStringLiteral("GUKNME"),
                         .nameEdit = GUKNME_SA,
                         .type = ptNone},
                        {.name = QStringLiteral("GUKGAA_SA"),
                         .at = QRect(100, 8, 86, 21),
                         .type = ftNone,
                         .transaction = ttNone,
                         .length = Countries::kCodeLength,
                         .modeChange = false});
    // SA is area index 1 and DG index 3 of the same navigator, so CA can tell which area the
    // toolbar actions apply to.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("R001");
    SA->init(m_saAttr);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 84, 900, 556);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("R001");
    DG->init(m_dgAttr);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 900, 556);

    // The first column numbers the rows; the fields that follow are the R001 columns, with GUKGAA
    // as the primary key.
    m_cols.add(RowNumberColumn(true));
    m_cols.add(gridColumn(QStringLiteral("국가코드"), QStringLiteral("GUKGAA"), 70,
                          {.type = ftPrimaryKey, .length = Countries::kCodeLength}));
    m_cols.add(gridColumn(QStringLiteral("국가명"), QStringLiteral("GUKNME"), 150,
                          {.length = Countries::kNameLength}));
    m_cols.add(gridColumn(QStringLiteral("영문명"), QStringLiteral("ENGNME"), 150,
                          {.length = Countries::kEnglishLength}));
    // The hidden carrier code offers a popup of J104 codes of category C-025 whose REMAR2 is 'T'.
    // Its name goes to TAKNME, which has ttNone and is therefore shown but not written.
    TkcGridColAttr carrier =
        gridColumn(QStringLiteral("EDI연동사"), QStringLiteral("TAKCDE"), 60,
                   {.visible = false,
                    .input = itPopup,
                    .length = Countries::kCarrierLength,
                    .popup = ptDefault,
                    .query = PopupQuery(QStringLiteral(
                        "select CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE = 'C-025' "
                        "AND REMAR2= 'T' ")),
                    .joinTable = QStringLiteral("J104"),
                    .joinField = QStringLiteral("CDENME"),
                    .category = QStringLiteral("C-025")});
    // IsChkValidation is set on the built attribute, because the gridColumn options above do not
    // carry it.
    carrier.IsChkValidation = true;
    m_cols.add(carrier);
    m_cols.add(
        gridColumn(QStringLiteral("EDI구분명"), QStringLiteral("TAKNME"), 100,
                   {.visible = false, .readOnly = true, .input = itNone, .transaction = ttNone}));
    m_cols.add(gridColumn(QStringLiteral("직배적용"), QStringLiteral("GIKBAE"), 60,
                          {.align = alCenter, .dataType = dttBool}));
    m_cols.add(gridColumn(QStringLiteral("통화단위"), QStringLiteral("TONHWA"), 60,
                          {.visible = false, .length = Countries::kCurrencyLength}));
    m_cols.add(gridColumn(QStringLiteral("국가별칭"), QStringLiteral("GUKBUL"), 350,
                          {.length = Countries::kAliasLength}));
    m_cols.add(gridColumn(QStringLiteral("EMS전송"), QStringLiteral("EMSCHK"), 60,
                          {.align = alCenter, .dataType = dttBool}));
    InitEntryGrid(grd, DG, m_gridAttr, m_cols);
    // Entering the grid switches the navigator to amDG, so Save, Cancel and Delete apply to the
    // grid row.
    grd->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amDG); };
    grd->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grdEndRowEdit(row, cancel); };
    // The popup button opens the country lookup dialog in GUKGAA_SAPopBtnclick instead of the
    // edit's own popup.
    GUKGAA_SA->PopBtnClick = [this](QObject*) { GUKGAA_SAPopBtnclick(); };
}

TfRE1001::~TfRE1001() = default;

int TfRE1001::Col(const QString& field) const {
    return grd->FindCi(field);
}

void TfRE1001::wf_InitForm() {
    // Nothing is read until the user lists.
    SA->clearData();
}

// The dialog is modal. Only an OK answer copies its code and name into the search edits, and the
// dialog is deleted either way.
void TfRE1001::GUKGAA_SAPopBtnclick() {
    auto* dialog = new TfLI5705(this);
    if (dialog->ShowModal() == mrOk) {
        GUKGAA_SA->setText(dialog->GUKGAA_MR->text());
        GUKNME_SA->setText(dialog->GUKNME_MR->text());
    }
    delete dialog;
}

void TfRE1001::wf_Find_CA() {
    // The trimmed code is the only search condition. Countries::listQuery turns it into SQL and
    // parameters that the shared lister runs into the grid.
    const Countries::Query q = Countries::listQuery(GUKGAA_SA->text().trimmed());
    ListEntryGrid(this, grd, q.sql, q.params, QStringLiteral("GUKNME"));
}

void TfRE1001::wf_New_CA() {
    NewEntryGridRow(this, CA, grd);
}

void TfRE1001::grdEndRowEdit(int DataRow, bool& Cancel) {
    const TStateMode state = CA->GetCurStateMode();
    // Outside edit or insert mode there is nothing to store, so the grid's row end goes ahead
    // untouched.
    if (state != smEdit && state != smInsert) return;
    StoreGridRow(this, grd, DataRow, Cancel,
                 {.check =
                      [this, state](int row) {
                          // The grid's own validation runs first; an inserted row needs no key
                          // check because it has no stored key yet.
                          if (!grd->chkTransValidation(row)) return false;
                          if (state != smEdit) return true;
                          const int col = Col(QStringLiteral("GUKGAA"));
                          // CurrentTextArray is read as the row before editing. A column index
                          // that is not found is -1, and size_t(-1) exceeds any size, so "before"
                          // becomes empty instead of reading out of range.
                          const QString before = size_t(col) < grd->CurrentTextArray.size()
                                                     ? grd->CurrentTextArray[size_t(col)].toString()
                                                     : QString();
                          // GetCellOfTextArray is zero-based while DataRow starts at 1; this is
                          // why it uses row - 1.
                          const QString now = grd->GetCellOfTextArray(col, row - 1).toString();
                          const Countries::Outcome key =
                              Countries::checkKeyChange(fKDM->db, before, now);
                          // When the change is refused, the message is shown and the cursor
                          // returns to the code cell. failColumn names the same column for the
                          // shared helper.
                          if (!key.done) {
                              Notice(key.message);
                              grd->goCell(col, row);
                          }
                          return key.done;
                      },
                  .failColumn = Col(QStringLiteral("GUKGAA"))});
}

void TfRE1001::wf_Save_CA() {
    SaveEntryGridRow(CA, grd);
}

void TfRE1001::wf_Cancel_CA() {
    CancelEntryGridRow(CA, grd);
}

void TfRE1001::wf_Delete_CA() {
    // Delete acts only on a stored row in browse mode; while a row is being edited or inserted it
    // does nothing.
    if (grd->RecordCount() == 0 || CA->GetCurStateMode() != smBrowse) return;
    const int row = grd->CurrentDataRow;
    const QString code = grd->GetCellOfTextArray(Col(QStringLiteral("GUKGAA")), row - 1).toString();
    // A row with no code has nothing stored under it to remove.
    if (code.isEmpty()) return;
    if (ShowMsgDlg(Countries::kDeleteQuestion, mkConfirmation, TMessageButtons{mbYes, mbNo},
                   QStringLiteral("삭제"), parentWidget() ? parentWidget() : this) != mrYes)
        return;
    const Countries::Outcome outcome = Countries::remove(fKDM->db, code);
    // A refused or failed delete leaves the grid as it is and shows the reason.
    if (!outcome.done) {
        Notice(outcome.message);
        return;
    }
    // Listing again drops the deleted row and brings the grid in line with R001.
    wf_Find_CA();
}
