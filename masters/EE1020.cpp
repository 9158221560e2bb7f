/*
 * Implements the EMS declared-goods screen: a search area holding the customer code, an entry grid
 * over E105 that stores one row at a time, and a bulk-upload button. Listing goes through
 * DeclaredGoods::listQuery. A row save goes through StoreGridRow with a check that enforces the
 * declared-name limit and fills the customer columns for customer users. The upload first resolves
 * the customer with DeclaredGoods::uploadCustomer, then asks for a file and hands it to
 * uploadFile. For a customer user, wf_InitForm locks the user's own code into the search area, and
 * both the insert check and the upload read it back from there.
 */
#include "masters/EE1020.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/FileChoice.h"
#include "framework/kit/GridRowSave.h"
#include "masters/DeclaredGoods.h"
#include "masters/MasterForm.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/SpecialFolder.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

TfEE1020::TfEE1020(QWidget* owner) : TSuperForm(owner) {
    CA = SetUpMasterForm(this, QStringLiteral("EE1020"),
                         QStringLiteral("EMS  신고용 상품등록- [EE1020]"), 1000, 640);
    // Nick1B is shown as the bulk-upload button and is routed to wf_nick1_ca by CAClick.
    CA->SetVisibleButtons(TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB, Nick1B});
    CA->SetBtnCaption(Nick1B, QStringLiteral("일괄등록"));

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1000, 36);
    const CustomerFields customer =
        customerFields(SA, {.code = {.at = QRect(100, 8, 100, 21),
                                     .type = ftNone,
                                     .transaction = ttNone,
                                     .validate = true,
                                     .length = DeclaredGoods::kCustomerLength,
                                     .modeChange = false},
                            .name = {.at = QRect(204, 8, 200, 21),
                                     .type = ftForeignKeyName,
                                     .transaction = ttSelectOnly,
                                     .length = 30},
                            .title = QStringLiteral("거래처코드")});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    // The name is filled from the code's look-up and is never typed.
    CUSNME_SA->setReadOnly(true);
    // Kept with the search area, never part of the search.
    PRDNME_SA = textEdit(SA, QStringLiteral("PRDNME"), QStringLiteral("품목명"),
                         {.name = QStringLiteral("PRDNME_SA"),
                          .at = QRect(500, 8, 250, 21),
                          .type = ftNone,
                          .transaction = ttNone,
                          .length = 100});
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("E102");
    SA->init(m_saAttr);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 84, 1000, 556);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("E105");
    DG->init(m_dgAttr);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 1000, 556);

    // A customer user's rows are all its own: the customer columns say nothing.
    const bool customers = !CustomerUser();
    m_cols.add(RowNumberColumn(true));
    TkcGridColAttr code = gridColumn(QStringLiteral("거래처"), QStringLiteral("CUSCDE"), 80,
                                     {.visible = customers,
                                      .input = itPopup,
                                      .type = ftPrimaryKey,
                                      .length = DeclaredGoods::kCustomerLength,
                                      .popup = ptDefault,
                                      .query = fKDM->gm_cuscdeauthority_make(QString()),
                                      .joinTable = QStringLiteral("L003"),
                                      .joinField = QStringLiteral("CUSNME")});
    code.IsChkValidation = true;
    m_cols.add(code);
    m_cols.add(gridColumn(
        QStringLiteral("업체명"), QStringLiteral("CUSNME"), 150,
        {.visible = customers, .readOnly = true, .input = itNone, .transaction = ttNone}));
    // The customer code and the item text are both primary-key columns: the pair a row is stored
    // and deleted by.
    m_cols.add(gridColumn(QStringLiteral("내품목명"), QStringLiteral("ITMLST"), 350,
                          {.type = ftPrimaryKey, .length = DeclaredGoods::kItemLength}));
    TkcGridColAttr hsCode = gridColumn(
        QStringLiteral("HSCODE"), QStringLiteral("HSCODE"), 90,
        {.input = itPopup,
         .length = DeclaredGoods::kHsCodeLength,
         .required = true,
         .popup = ptDefault,
         .query = PopupQuery(QStringLiteral("select HSCODE [코드], KORITM [코드명] from E110  ")),
         .joinTable = QStringLiteral("E110"),
         .joinField = QStringLiteral("KORITM")});
    hsCode.IsChkValidation = true;
    m_cols.add(hsCode);
    m_cols.add(gridColumn(QStringLiteral("HS코드 상품명"), QStringLiteral("KORITM"), 150,
                          {.readOnly = true, .input = itNone, .transaction = ttNone}));
    // The column length and the row check both use kDeclaredNameLength, so the two limits stay
    // equal.
    m_cols.add(gridColumn(QStringLiteral("신교용상품명"), QStringLiteral("ITMSIN"), 350,
                          {.length = DeclaredGoods::kDeclaredNameLength, .required = true}));
    InitEntryGrid(grd, DG, m_gridAttr, m_cols);
    // Entering the grid makes the grid the navigator's current area, so the buttons act on grid
    // rows.
    grd->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amDG); };
    grd->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grdEndRowEdit(row, cancel); };
}

TfEE1020::~TfEE1020() = default;

int TfEE1020::Col(const QString& field) const {
    return grd->FindCi(field);
}

bool TfEE1020::CustomerUser() const {
    return gUserKind == UserKind::Customer;
}

QString TfEE1020::GetSpecialFolder(int folder) {
    return SpecialFolderPath(folder);
}

void TfEE1020::wf_InitForm() {
    // Nothing is read until the user lists.
    SA->clearData();
    PRDNME_SA->setFocus();
    // For a customer user, the search area takes the session's own code and name and is locked.
    // Listing, inserting and uploading therefore all use that code.
    if (!CustomerUser()) return;
    CUSCDE_SA->setText(gCUSCDE);
    CUSNME_SA->setText(gCUSNME);
    CUSCDE_SA->setEnabled(false);
    CUSNME_SA->setEnabled(false);
}

void TfEE1020::wf_Find_CA() {
    const DeclaredGoods::Query q =
        DeclaredGoods::listQuery(CurrentUserSession(), CUSCDE_SA->text());
    ListEntryGrid(this, grd, q.sql, q.params, QStringLiteral("ITMLST"));
}

void TfEE1020::wf_New_CA() {
    NewEntryGridRow(this, CA, grd);
}

void TfEE1020::grdEndRowEdit(int DataRow, bool& Cancel) {
    const TStateMode state = CA->GetCurStateMode();
    // Only a row being edited or inserted is stored; ending an edit while browsing does nothing.
    if (state != smEdit && state != smInsert) return;
    const int item = Col(QStringLiteral("ITMLST"));
    StoreGridRow(
        this, grd, DataRow, Cancel,
        {.check =
             [this, state, item](int row) {
                 // The grid's own column validation runs first; the name limit and the customer
                 // fill run only after it passes.
                 if (!grd->chkTransValidation(row)) return false;
                 const QString name =
                     grd->GetCellOfTextArray(Col(QStringLiteral("ITMSIN")), row - 1).toString();
                 if (!DeclaredGoods::nameFits(name)) {
                     Notice(DeclaredGoods::kNameTooLong);
                     // Focus goes to the item-text column, the same column failColumn names, not
                     // to the declared-name column.
                     grd->goCell(item, row);
                     return false;
                 }
                 // Only on insert: the customer columns are hidden from customer users, so a new
                 // row takes its code and name from the locked search area. An edited row keeps
                 // its stored customer.
                 if (state == smInsert && CustomerUser()) {
                     grd->SetCellOfTextArray(CUSCDE_SA->text(), Col(QStringLiteral("CUSCDE")),
                                             row - 1);
                     grd->SetCellOfTextArray(CUSNME_SA->text(), Col(QStringLiteral("CUSNME")),
                                             row - 1);
                 }
                 return true;
             },
         .failColumn = item});
}

void TfEE1020::wf_Save_CA() {
    SaveEntryGridRow(CA, grd);
}

void TfEE1020::wf_Cancel_CA() {
    CancelEntryGridRow(CA, grd);
}

void TfEE1020::wf_Delete_CA() {
    // No question: the grid deletes the row by its key at once.
    if (grd->RecordCount() > 0) grd->DeleteRecord();
}

void TfEE1020::CAClick(QObject* Sender, TNickName Button) {
    // Only Nick1B is handled here; every other button goes to the base class.
    if (Button == Nick1B)
        wf_nick1_ca();
    else
        TSuperForm::CAClick(Sender, Button);
}

void TfEE1020::wf_nick1_ca() {
    QString customer;
    try {
        // The customer is resolved before the file dialog, so a missing or out-of-agency customer
        // is refused without asking for a file.
        customer = DeclaredGoods::uploadCustomer(fKDM->db, CurrentUserSession(), CUSCDE_SA->text());
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    // Empty means no customer was typed, or a branch user typed a code outside its agency.
    if (customer.isEmpty()) {
        Notice(DeclaredGoods::kNoCustomer, CUSCDE_SA);
        return;
    }
    // The dialog starts in the desktop folder and lists .XLSX names.
    const QString file = ChooseFileName(this, {.caption = QStringLiteral("Save Excel File"),
                                               .filter = QStringLiteral("Excel Files (*.XLSX)"),
                                               .folder = GetSpecialFolder(kDesktopFolder)});
    if (file.isEmpty()) return;
    wf_Grd_Display(file);
}

// Rows are written for the customer the search area names; the grid is not read again.
void TfEE1020::wf_Grd_Display(const QString& fileName) {
    try {
        // The customer is resolved again from the search area, so this method also works when
        // called with just a file name. An empty result makes uploadFile refuse with kNoCustomer.
        const QString customer =
            DeclaredGoods::uploadCustomer(fKDM->db, CurrentUserSession(), CUSCDE_SA->text());
        // Success and refusal alike are reported by the outcome's message alone.
        Notice(DeclaredGoods::uploadFile(fKDM->db, customer, fileName).message);
    } catch (const DataError&) {
        Notice(DeclaredGoods::kSaveError);
    }
}
