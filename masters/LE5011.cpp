/*
 * Builds the sales-agency form: a search panel filtering by name, a record area on table L101 with
 * a login group box, and a read-only list grid below, all registered with the navigator CA.
 * wf_Display fetches the list through Agencies::listStatement, fills the grid and shows row 1 in
 * the record area. A row change while records exist reloads that agency's login id through
 * wf_opton_setting. Record saves and deletes go through Agencies functions that return an Outcome,
 * then the list is fetched again. The login is saved only by btn3, apart from the record.
 */
#include "masters/LE5011.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "masters/Agencies.h"
#include "masters/MasterForm.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

TfLE5011::TfLE5011(QWidget* owner) : TSuperForm(owner) {
    // CA is assigned first because each area attribute below takes it as Navigator.
    CA = SetUpMasterForm(this, QStringLiteral("LE5011"), QStringLiteral("영업대리점 등록-[LE5011]"),
                         1000, 700);

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1000, 36);
    // Its text is the only filter wf_Display passes to Agencies::listStatement.
    USERNM_SA = textEdit(SA, QStringLiteral("USERNM"), QStringLiteral("사원명"),
                         {.name = QStringLiteral("USERNM_SA"),
                          .at = QRect(90, 8, 130, 21),
                          .type = ftNone,
                          .transaction = ttNone,
                          .length = 30,
                          .modeChange = false});
    // Area indexes run 1 for SA, 2 for MR and 3 for DG.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    SA->init(m_saAttr);

    MR = new TkcPanel(this);
    MR->setObjectName(QStringLiteral("MR"));
    MR->setGeometry(0, 84, 1000, 120);
    // The table field is the control name's first six characters, e.g. KORNME_MR gives KORNME.
    const auto field = [this](const QString& name, const QString& title, const QRect& at,
                              double length, bool required = false) {
        return textEdit(MR, name.left(6), title,
                        {.name = name, .at = at, .required = required, .length = length});
    };
    // Hidden controls sit at a dummy 10x21 rectangle with no title label and hold record values
    // the user does not type; their transaction type defaults to ttAll.
    const auto hidden = [this](const QString& name, const QString& title, TFieldType type,
                               TTransactionType transaction = ttAll) {
        return textEdit(MR, name.left(6), title,
                        {.name = name,
                         .at = QRect(0, 0, 10, 21),
                         .type = type,
                         .transaction = transaction,
                         .visible = false,
                         .titleLabel = false});
    };
    KORNME_MR = field(QStringLiteral("KORNME_MR"), QStringLiteral("사원명"), QRect(100, 6, 160, 21),
                      30, true);
    SINGUU_MR = field(QStringLiteral("SINGUU_MR"), QStringLiteral("마스터코드"),
                      QRect(400, 6, 40, 21), 2, true);
    // The form's wording; the titles name the fields in messages.
    setFieldCaption(KORNME_MR, QStringLiteral("대리점명"));
    setFieldCaption(SINGUU_MR, QStringLiteral("마스터시작코드"));
    SABTEL_MR = field(QStringLiteral("SABTEL_MR"), QStringLiteral("전화번호"),
                      QRect(100, 32, 160, 21), 14, true);
    MODTEL_MR =
        field(QStringLiteral("MODTEL_MR"), QStringLiteral("모바일"), QRect(400, 32, 160, 21), 12);
    const StaffAddressFields address = PlaceStaffAddress(MR, 58, 362, 400);
    SABZIP_MR = address.zip;
    SABZIP_MRBtn = address.zipButton;
    SABADD_MR = address.address;
    STRDAT_MR = address.start;
    ENDDAT_MR = address.end;
    // SABUNN is the key: wf_Save_CA and wf_Delete_CA read it trimmed, and an empty key stops a
    // delete.
    SABUNN_MR = hidden(QStringLiteral("SABUNN_MR"), QStringLiteral("지사사번"), ftPrimaryKey);
    DPTCDE_MR = hidden(QStringLiteral("DPTCDE_MR"), QStringLiteral("부서"), ftGeneral);
    ENTCDE_MR = hidden(QStringLiteral("ENTCDE_MR"), QStringLiteral("입력자"), ftGeneral);
    // ENTNME alone among the hidden fields uses ttNone.
    ENTNME_MR =
        hidden(QStringLiteral("ENTNME_MR"), QStringLiteral("입력자명"), ftForeignKeyName, ttNone);
    ENTTME_MR = hidden(QStringLiteral("ENTTME_MR"), QStringLiteral("입력시간"), ftGeneral);
    m_mrAttr.AreaMode = amMR;
    m_mrAttr.AreaType = atNone;
    m_mrAttr.AreaModeIndex = 2;
    m_mrAttr.Navigator = CA;
    m_mrAttr.TableName = QStringLiteral("L101");
    MR->init(m_mrAttr);

    // The login panel is no part of the record: it is saved by its own button.
    MG = new QGroupBox(QStringLiteral("로그인"), MR);
    MG->setObjectName(QStringLiteral("MG"));
    MG->setGeometry(640, 0, 350, 112);
    // The id and password edits are made directly rather than through textEdit; FocusOf maps the
    // USERID and PASSWD focus names to them.
    auto* idLabel = new QLabel(QStringLiteral("아이디"), MG);
    idLabel->setGeometry(10, 24, 70, 21);
    IDENME_MG = new TkcEdit(MG);
    IDENME_MG->setObjectName(QStringLiteral("IDENME_MG"));
    IDENME_MG->setMaxLength(30);
    IDENME_MG->setGeometry(84, 24, 160, 21);
    auto* pwLabel = new QLabel(QStringLiteral("패스워드"), MG);
    pwLabel->setGeometry(10, 52, 70, 21);
    PASSWD_MG = new TkcEdit(MG);
    PASSWD_MG->setObjectName(QStringLiteral("PASSWD_MG"));
    PASSWD_MG->setMaxLength(30);
    // The password box is cleared whenever a row is shown and after a login save, so it never
    // shows a stored value.
    PASSWD_MG->setEchoMode(QLineEdit::Password);
    PASSWD_MG->setGeometry(84, 52, 160, 21);
    btn3 = new QPushButton(QStringLiteral("저장"), MG);
    btn3->setObjectName(QStringLiteral("btn3"));
    btn3->setGeometry(254, 24, 80, 49);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 208, 1000, 492);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    // MasterArea ties the list to the record area it fills.
    m_dgAttr.MasterArea = MR;
    m_dgAttr.TableName = QStringLiteral("L101");
    DG->init(m_dgAttr);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 1000, 492);
    // Every list column is read-only with no input, so changes are made only in MR.
    const auto column = [](const QString& title, const QString& field, int width,
                           bool visible = true) {
        return gridColumn(title, field, width,
                          {.visible = visible, .readOnly = true, .input = itNone});
    };
    m_cols.add(RowNumberColumn());
    TkcGridColAttr key = column(QStringLiteral("사원코드"), QStringLiteral("SABUNN"), 80);
    // Marking SABUNN as primary key identifies the row by its staff code.
    key.FieldType = ftPrimaryKey;
    m_cols.add(key);
    m_cols.add(column(QStringLiteral("사원명"), QStringLiteral("KORNME"), 110));
    m_cols.add(column(QStringLiteral("전화번호"), QStringLiteral("SABTEL"), 100));
    m_cols.add(column(QStringLiteral("모바일"), QStringLiteral("MODTEL"), 100));
    m_cols.add(column(QStringLiteral("우편번호"), QStringLiteral("SABZIP"), 70));
    m_cols.add(column(QStringLiteral("주   소"), QStringLiteral("SABADD"), 220));
    m_cols.add(column(QStringLiteral("입사일자"), QStringLiteral("STRDAT"), 80));
    m_cols.add(column(QStringLiteral("퇴사일자"), QStringLiteral("ENDDAT"), 80));
    // Columns with visible false stay in the column set but are not shown.
    m_cols.add(column(QStringLiteral("입력사번"), QStringLiteral("ENTCDE"), 80, false));
    m_cols.add(column(QStringLiteral("입력자"), QStringLiteral("ENTNME"), 80));
    m_cols.add(column(QStringLiteral("입력시간"), QStringLiteral("ENTTME"), 120));
    m_cols.add(column(QStringLiteral("부서코드"), QStringLiteral("DPTCDE"), 60, false));
    m_cols.add(column(QStringLiteral("마스터코드"), QStringLiteral("SINGUU"), 60, false));
    InitRecordList(grd, DG, MR, m_gridAttr, m_cols);

    // Entering SA or the grid saves a pending edit first; entering MR only switches the area mode.
    SA->OnEnter = [this](QObject*) { SAEnter(); };
    SA->OnExit = [this](QObject*) { SAExit(); };
    MR->OnEnter = [this](QObject*) { MREnter(); };
    grd->OnEnter = [this](QObject*) { grdEnter(); };
    grd->OnRowChanged = [this](QObject*, int, int) { grdRowChanged(); };
    connect(btn3, &QPushButton::clicked, this, [this] { btn3Click(); });
    connect(SABZIP_MRBtn, &QToolButton::clicked, this, [this] { SABZIP_MRPopBtnclick(); });
}

// A CurrentDataRow below 1 is read as row 1, so with records present and no row chosen (e.g.
// CurrentDataRow 0) the first agency's code is returned.
QString TfLE5011::CurrentAgency() const {
    if (grd->RecordCount() == 0) return {};
    const int row = std::max(grd->CurrentDataRow, 1);
    return grd->CellText(grd->FindCi(QStringLiteral("SABUNN")), row).trimmed();
}

// Maps an Outcome's focus name to the control to focus with its message; any other name, MODTEL
// included, gives nullptr.
QWidget* TfLE5011::FocusOf(const QString& field) const {
    if (field == QLatin1String("KORNME")) return KORNME_MR;
    if (field == QLatin1String("SINGUU")) return SINGUU_MR;
    if (field == QLatin1String("SABTEL")) return SABTEL_MR;
    if (field == QLatin1String("STRDAT")) return STRDAT_MR;
    if (field == QLatin1String("ENDDAT")) return ENDDAT_MR;
    if (field == QLatin1String("USERID")) return IDENME_MG;
    if (field == QLatin1String("PASSWD")) return PASSWD_MG;
    return nullptr;
}

// Rows outside 1..RecordCount are ignored, e.g. ShowRow(1) on an empty list returns at once since
// 1 > 0. Otherwise it moves to the SABUNN cell, copies that row into the record area and reloads
// its login.
void TfLE5011::ShowRow(int row) {
    if (row < 1 || row > grd->RecordCount()) return;
    grd->goCell(grd->FindCi(QStringLiteral("SABUNN")), row);
    grd->MoveToWorkR(row);
    wf_opton_setting(CurrentAgency());
}

void TfLE5011::wf_InitForm() {
    CA->SetCurAreaMode(amSA);
    SA->clearData();
    MR->clearData();
}

// Find and a search-area exit both run the same listing.
void TfLE5011::wf_Find_CA() {
    wf_Display();
}

void TfLE5011::wf_Display() {
    // Set before the query so that SAExit, on leaving the search area, does not list again after
    // this find.
    m_found = true;
    const Staff::Statement st = Agencies::listStatement(USERNM_SA->text());
    // The record area is cleared first; on an empty result or an error it stays empty.
    MR->clearData();
    try {
        RemoteDataset ds(&fKDM->db);
        ds.setSql(st.sql);
        ds.setParams(st.params);
        ds.open();
        // An empty result clears the grid and returns before ShowRow, leaving no row shown.
        if (ds.isEmpty()) {
            grd->ClearAll();
            return;
        }
        grd->SelectFromDB2(&ds);
    } catch (const DataError& e) {
        Notice(e.message());
        return;
    }
    ShowRow(1);
    KORNME_MR->setFocus();
}

// An empty code skips the lookup; a failed lookup shows the error and still blanks the id box.
void TfLE5011::wf_opton_setting(const QString& asabunn) {
    QString id;
    try {
        if (!asabunn.isEmpty()) id = Agencies::loginOf(fKDM->db, asabunn);
    } catch (const DataError& e) {
        Notice(e.message());
    }
    IDENME_MG->setText(id);
    PASSWD_MG->clear();
}

int TfLE5011::wf_find_SABUN1_row(const QString& asabun1) const {
    return FindListRow(grd, QStringLiteral("SABUNN"), asabun1);
}

// The record area is cleared before insert mode so no field of the last shown agency carries into
// the new one.
void TfLE5011::wf_New_CA() {
    MR->clearData();
    CA->SetCurAreaMode(amMR);
    CA->SetCurStateMode(smInsert);
    gKeyHandled = true;
    KORNME_MR->setFocus();
}

void TfLE5011::wf_Save_CA() {
    const TStateMode state = CA->GetCurStateMode();
    // Only an edit or insert is saved; in browse mode this does nothing.
    if (state != smEdit && state != smInsert) return;
    // The zip is stored without hyphens, e.g. "123-456" becomes "123456".
    const Agencies::Agency agency{.code = SABUNN_MR->text().trimmed(),
                                  .name = KORNME_MR->text(),
                                  .startCode = SINGUU_MR->text(),
                                  .telephone = SABTEL_MR->text(),
                                  .mobile = MODTEL_MR->text(),
                                  .zip = SABZIP_MR->text().remove(u'-'),
                                  .address = SABADD_MR->text(),
                                  .startDate = STRDAT_MR->StoredValue(),
                                  .endDate = ENDDAT_MR->StoredValue()};
    // state == smInsert chooses insert over update; the callback does the row write on fKDM->db.
    const Agencies::Outcome outcome =
        Agencies::save(fKDM->db, agency, state == smInsert, {.agencyCode = gDAESAB},
                       QDate::currentDate(), [](const Agencies::Agency& a, bool insert) {
                           return Agencies::writeRow(fKDM->db, a, insert);
                       });
    // On failure the state stays edit or insert so the user can correct the field named by
    // outcome.focus.
    if (!outcome.done) {
        Notice(outcome.message, FocusOf(outcome.focus));
        return;
    }
    CA->SetCurStateMode(smBrowse);
    wf_Display();
    // The +1 treats the found row as zero-based, since ShowRow counts rows from 1.
    ShowRow(wf_find_SABUN1_row(outcome.code) + 1);
    Notice(outcome.message);
}

void TfLE5011::wf_Cancel_CA() {
    CancelRecordOverList(CA, MR, grd, KORNME_MR, KORNME_MR, [this](int row) { ShowRow(row); });
}

void TfLE5011::wf_Delete_CA() {
    const TAreaMode area = CA->GetCurAreaMode();
    // Deletes only from the record or list area, and only after a Yes in the dialog.
    if (area != amMR && area != amDG) return;
    const QString code = SABUNN_MR->text().trimmed();
    if (code.isEmpty()) return;
    if (ShowMsgDlg(QStringLiteral("자료를 삭제 하시겠습니까..?"), mkConfirmation,
                   TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"),
                   parentWidget() ? parentWidget() : this) != mrYes)
        return;
    const Agencies::Outcome outcome = Agencies::remove(fKDM->db, code);
    if (!outcome.done) {
        Notice(outcome.message);
        return;
    }
    CA->SetCurStateMode(smBrowse);
    // After a delete the list is fetched again and row 1 shown.
    wf_Display();
}

// The agency is the list's current row, not the SABUNN in the record area.
void TfLE5011::btn3Click() {
    const QString agency = CurrentAgency();
    if (agency.isEmpty()) return;
    QWidget* owner = parentWidget() ? parentWidget() : this;
    if (ShowMsgDlg(QStringLiteral(" 아이디 및 패스워드를 입력 및 수정하시겠습니까.?"),
                   mkConfirmation, TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"),
                   owner) != mrYes)
        return;
    const Agencies::Outcome outcome =
        Agencies::saveLogin(fKDM->db, agency, IDENME_MG->text(), PASSWD_MG->text());
    if (!outcome.done) {
        // A message ending in kIdTakenSuffix is shown in a dialog; any other failure is a notice
        // focused on the named field.
        if (outcome.message.endsWith(Agencies::kIdTakenSuffix))
            ShowMsgDlg(outcome.message, mkConfirmation, TMessageButtons{mbYes, mbNo},
                       QStringLiteral("삭제"), owner);
        else
            Notice(outcome.message, FocusOf(outcome.focus));
        return;
    }
    PASSWD_MG->clear();
    Notice(Agencies::kLoginSaved);
}

void TfLE5011::SABZIP_MRPopBtnclick() {
    // ChooseAddress fills both the zip and the address edit.
    ChooseAddress(this, SABZIP_MR, SABADD_MR);
}

void TfLE5011::grdRowChanged() {
    if (grd->RecordCount() > 0) wf_opton_setting(CurrentAgency());
}

void TfLE5011::SAEnter() {
    EnterAfterSaving(CA, amSA, [this] { wf_Save_CA(); });
}

void TfLE5011::SAExit() {
    // Lists again on leaving the search area only in browse mode and when no find has run since;
    // the flag is then reset for the next visit.
    if (CA->GetCurStateMode() == smBrowse && !m_found) wf_Display();
    m_found = false;
}

void TfLE5011::grdEnter() {
    EnterAfterSaving(CA, amDG, [this] { wf_Save_CA(); });
}

void TfLE5011::MREnter() {
    CA->SetCurAreaMode(amMR);
}
