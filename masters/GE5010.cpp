/*
 * Implements the agency staff screen over G101, made of three areas: a search area choosing an
 * agency and a name, a record area MR for one staff member, and a read-only list grid that mirrors
 * MR's rows. Agency rules come from AgencyStaff, and CurrentSession marks a branch user, who is
 * pinned to its own agency and cannot delete. A save passes both the typed values and the values
 * as loaded, and lets AgencyStaff rewrite the key fields through a callback before MR validates.
 * On success the stored values are copied back and the grid row is added or refreshed. m_found
 * links wf_Display and SAExit so that leaving the search area lists once, not twice.
 */
#include "masters/GE5010.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/InquiryParts.h"
#include "masters/MasterForm.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QDate>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace {

// Agency choices are the L101 rows of department '701'.
const QString kAgencyQuery =
    QStringLiteral("Select SABUNN[코드], KORNME[코드명] from L101 WHERE DPTCDE = '701' ");
// Grades are J104 rows of category I-011, the same category the JIKGUP popup names.
const QString kGradeQuery =
    QStringLiteral("Select CDEKEY[직 급], CDENME[직급명] from J104 WHERE JOBCDE = 'I-011' ");

// Empty text also counts as all digits, so an input-method event that commits nothing is left as
// it is.
bool allDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

TfGE5010::TfGE5010(QWidget* owner) : TSuperForm(owner) {
    CA = SetUpMasterForm(this, QStringLiteral("GE5010"),
                         QStringLiteral("대리점사원마스터입력-[GE5010]"), 1000, 700);
    // Read once for the grid's column visibility; the other methods call CurrentSession again.
    const bool branch = CurrentSession().branch;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1000, 36);
    GIINME_SA = textEdit(SA, QStringLiteral("GIINME"), QString(),
                         {.name = QStringLiteral("GIINME_SA"),
                          .at = QRect(186, 8, 140, 21),
                          .transaction = ttNone,
                          .modeChange = false,
                          .titleLabel = false});
    // The agency's name is filled by GIISAA_SA's popup through nameEdit and is never typed.
    GIINME_SA->setReadOnly(true);
    GIISAA_SA = popEdit(SA, QStringLiteral("GIISAA"), QStringLiteral("부서코드"),
                        {.query = PopupQuery(kAgencyQuery),
                         .joinTable = QStringLiteral("L101"),
                         .joinField = QStringLiteral("KORNME"),
                         .nameEdit = GIINME_SA},
                        {.name = QStringLiteral("GIISAA_SA"),
                         .at = QRect(90, 8, 92, 21),
                         .transaction = ttNone,
                         .required = true,
                         .length = 16,
                         .modeChange = false});
    setFieldCaption(GIISAA_SA, QStringLiteral("지사"));
    KORNME_SA = textEdit(SA, QStringLiteral("KORNME"), QStringLiteral("사원명"),
                         {.name = QStringLiteral("KORNME_SA"),
                          .at = QRect(440, 8, 130, 21),
                          .transaction = ttNone,
                          .length = 30,
                          .modeChange = false});
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    SA->init(m_saAttr);

    MR = new TkcPanel(this);
    MR->setObjectName(QStringLiteral("MR"));
    MR->setGeometry(0, 84, 1000, 116);
    // field builds a visible MR edit whose data field is the first six characters of its widget
    // name, so KORNME_MR maps to KORNME.
    const auto field = [this](const QString& name, const QString& title, const QRect& at,
                              double length) {
        return textEdit(MR, name.left(6), title, {.name = name, .at = at, .length = length});
    };
    // hidden builds an invisible edit that still carries a field into the record; it is used for
    // the agency key, the agency name and the entry time.
    const auto hidden = [this](const QString& name, const QString& title, TFieldType type,
                               bool required) {
        return textEdit(MR, name.left(6), title,
                        {.name = name,
                         .at = QRect(0, 0, 10, 21),
                         .type = type,
                         .required = required,
                         .visible = false,
                         .titleLabel = false});
    };
    SABUN1_MR = textEdit(MR, QStringLiteral("SABUN1"), QStringLiteral("지사사번"),
                         {.name = QStringLiteral("SABUN1_MR"),
                          .at = QRect(100, 6, 100, 21),
                          .type = ftPrimaryKey,
                          .required = true,
                          .length = 16});
    setFieldCaption(SABUN1_MR, QStringLiteral("사원코드"));
    KORNME_MR =
        field(QStringLiteral("KORNME_MR"), QStringLiteral("사원명"), QRect(340, 6, 130, 21), 30);
    SABTEL_MR = field(QStringLiteral("SABTEL_MR"), QStringLiteral("스캔폰번호"),
                      QRect(580, 6, 130, 21), 14);
    setFieldCaption(SABTEL_MR, QStringLiteral("스캔폰"));
    MODTEL_MR =
        field(QStringLiteral("MODTEL_MR"), QStringLiteral("모바일"), QRect(100, 32, 130, 21), 12);
    SABJUU_MR =
        field(QStringLiteral("SABJUU_MR"), QStringLiteral("주민번호"), QRect(340, 32, 130, 21), 13);
    JIKNME_MR = textEdit(MR, QStringLiteral("JIKNME"), QString(),
                         {.name = QStringLiteral("JIKNME_MR"),
                          .at = QRect(636, 32, 110, 21),
                          .transaction = ttNone,
                          .titleLabel = false});
    // The grade's name comes from JIKGUP_MR's popup through nameEdit.
    JIKNME_MR->setReadOnly(true);
    JIKGUP_MR =
        popEdit(MR, QStringLiteral("JIKGUP"), QStringLiteral("직급"),
                {.query = PopupQuery(kGradeQuery),
                 .joinTable = QStringLiteral("J104"),
                 .joinField = QStringLiteral("CDENME"),
                 .category = QStringLiteral("I-011"),
                 .nameEdit = JIKNME_MR},
                {.name = QStringLiteral("JIKGUP_MR"), .at = QRect(580, 32, 52, 21), .length = 4});
    // Only the pointers to the placed zip, address and start and end date edits are kept.
    const StaffAddressFields address = PlaceStaffAddress(MR, 58, 512, 340);
    SABZIP_MR = address.zip;
    SABZIP_MRBtn = address.zipButton;
    SABADD_MR = address.address;
    STRDAT_MR = address.start;
    ENDDAT_MR = address.end;
    // SABUNN and SABUN1 are both primary-key fields, so a member is keyed by agency and staff code
    // together.
    SABUNN_MR = hidden(QStringLiteral("SABUNN_MR"), QStringLiteral("지사코드"), ftPrimaryKey, true);
    KORNM1_MR = hidden(QStringLiteral("KORNM1_MR"), QStringLiteral("지사명"), ftGeneral, true);
    ENTTME_MR = hidden(QStringLiteral("ENTTME_MR"), QStringLiteral("입력시간"), ftGeneral, false);
    m_mrAttr.AreaMode = amMR;
    m_mrAttr.AreaType = atNone;
    m_mrAttr.AreaModeIndex = 2;
    m_mrAttr.Navigator = CA;
    m_mrAttr.TableName = QStringLiteral("G101");
    MR->init(m_mrAttr);
    // The filter limits the resident number edit to digits; see SABJUU_MRKeyPress.
    SABJUU_MR->installEventFilter(this);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 204, 1000, 496);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.MasterArea = MR;
    m_dgAttr.TableName = QStringLiteral("G101");
    DG->init(m_dgAttr);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 1000, 496);
    // Every list column is read-only with no input, so all edits happen in MR.
    const auto column = [](const QString& title, const QString& field, int width,
                           TAlign align = alLeft, bool visible = true) {
        return gridColumn(title, field, width,
                          {.align = align, .visible = visible, .readOnly = true, .input = itNone});
    };
    m_cols.add(RowNumberColumn());
    // A branch user works with the own agency only: its code and name are no column of theirs.
    TkcGridColAttr agency =
        column(QStringLiteral("대표코드"), QStringLiteral("SABUNN"), 80, alLeft, !branch);
    agency.FieldType = ftPrimaryKey;
    m_cols.add(agency);
    m_cols.add(column(QStringLiteral("지사명"), QStringLiteral("GIINME"), 100, alLeft, !branch));
    TkcGridColAttr key = column(QStringLiteral("지사사번"), QStringLiteral("SABUN1"), 80);
    key.FieldType = ftPrimaryKey;
    m_cols.add(key);
    m_cols.add(column(QStringLiteral("사원명"), QStringLiteral("KORNME"), 90));
    m_cols.add(column(QStringLiteral("스캔폰번호"), QStringLiteral("SABTEL"), 100));
    m_cols.add(column(QStringLiteral("직 급"), QStringLiteral("JIKGUP"), 50));
    m_cols.add(column(QStringLiteral("직급명"), QStringLiteral("JIKNME"), 80));
    m_cols.add(column(QStringLiteral("주민번호"), QStringLiteral("SABJUU"), 110, alCenter));
    m_cols.add(column(QStringLiteral("모바일"), QStringLiteral("MODTEL"), 100, alCenter));
    m_cols.add(column(QStringLiteral("우편번호"), QStringLiteral("SABZIP"), 70, alCenter));
    m_cols.add(column(QStringLiteral("주   소"), QStringLiteral("SABADD"), 220, alCenter));
    m_cols.add(column(QStringLiteral("입사일자"), QStringLiteral("STRDAT"), 80, alCenter));
    m_cols.add(column(QStringLiteral("퇴사일자"), QStringLiteral("ENDDAT"), 80, alCenter));
    m_cols.add(column(QStringLiteral("입력시간"), QStringLiteral("ENTTME"), 120, alLeft, false));
    InitRecordList(grd, DG, MR, m_gridAttr, m_cols);

    // Entering or leaving the areas may save a pending MR edit or list again; see SAEnter, SAExit
    // and grdEnter.
    SA->OnEnter = [this](QObject*) { SAEnter(); };
    SA->OnExit = [this](QObject*) { SAExit(); };
    MR->OnEnter = [this](QObject*) { MREnter(); };
    grd->OnEnter = [this](QObject*) { grdEnter(); };
    connect(SABZIP_MRBtn, &QToolButton::clicked, this, [this] { SABZIP_MRPopBtnclick(); });
}

AgencyStaff::Session TfGE5010::CurrentSession() const {
    // Built from the login globals on every call, so it always follows the current user.
    return {.branch = AgencyStaff::isBranchUser(gUserKind, gUserSubKind),
            .agency = gDAESAB,
            .agencyName = gKORNM1};
}

AgencyStaff::Agency TfGE5010::SearchAgency() const {
    // agencyOf chooses between the session's agency and the code and name shown in the search
    // area.
    return AgencyStaff::agencyOf(CurrentSession(),
                                 {.code = GIISAA_SA->text(), .name = GIINME_SA->text()});
}

// Maps the field name an AgencyStaff outcome reports to the edit that takes focus; any other name
// gives nullptr.
QWidget* TfGE5010::FocusOf(const QString& field) const {
    if (field == QLatin1String("GIISAA")) return GIISAA_SA;
    if (field == QLatin1String("KORNME")) return KORNME_MR;
    if (field == QLatin1String("SABTEL")) return SABTEL_MR;
    if (field == QLatin1String("STRDAT")) return STRDAT_MR;
    if (field == QLatin1String("ENDDAT")) return ENDDAT_MR;
    return nullptr;
}

void TfGE5010::ShowRow(int row) {
    // Rows outside 1..RecordCount are ignored, so ShowRow(1) on an empty grid does nothing.
    if (row < 1 || row > grd->RecordCount()) return;
    grd->goCell(grd->FindCi(QStringLiteral("SABUN1")), row);
    grd->MoveToWorkR(row);
}

bool TfGE5010::SABJUU_MRKeyPress(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Backspace, Enter and the moving keys type no printable character.
        return !key->text().isEmpty() && key->text().at(0).isPrint() && !allDigits(key->text());
    }
    // Input-method commits, such as Korean composition, are not key presses, so a non-digit commit
    // is emptied instead and the event still goes on.
    if (event->type() == QEvent::InputMethod) {
        auto* typed = static_cast<QInputMethodEvent*>(event);
        if (!allDigits(typed->commitString())) typed->setCommitString(QString());
    }
    return false;
}

bool TfGE5010::eventFilter(QObject* watched, QEvent* event) {
    // Only events for SABJUU_MR are filtered; everything else goes to the base class.
    if (watched == SABJUU_MR && SABJUU_MRKeyPress(event)) return true;
    return TSuperForm::eventFilter(watched, event);
}

void TfGE5010::wf_InitForm() {
    CA->SetCurAreaMode(amSA);
    SA->clearData();
    MR->clearData();
    const AgencyStaff::Session session = CurrentSession();
    GIISAA_SA->setEnabled(!session.branch);
    // A branch user's agency is filled in and locked, and the only buttons shown are Find, New,
    // Save, Cancel and Close.
    if (session.branch) {
        GIISAA_SA->setText(session.agency);
        GIINME_SA->setText(session.agencyName);
        CA->SetVisibleButtons(TButtonSet{FindB, NewB, SaveB, CancelB, CloseB});
    }
    // The staff code is never typed: wf_New_CA proposes it.
    SABUN1_MR->setEnabled(false);
}

void TfGE5010::wf_Find_CA() {
    MR->CancelRecord();
    wf_Display();
}

void TfGE5010::wf_Display() {
    // Marks that a list has just run, so the SAExit that follows leaving the search area does not
    // list a second time.
    m_found = true;
    const Staff::Statement st =
        AgencyStaff::listStatement(CurrentSession(), GIISAA_SA->text(), KORNME_SA->text());
    MR->clearData();
    try {
        RemoteDataset ds(&fKDM->db);
        ds.setSql(st.sql);
        ds.setParams(st.params);
        ds.open();
        // An empty result clears the grid. Otherwise the first row is shown in MR and focus goes
        // to the name edit.
        if (ds.isEmpty()) {
            grd->ClearAll();
        } else {
            grd->SelectFromDB2(&ds);
            ShowRow(1);
            KORNME_MR->setFocus();
        }
    } catch (const DataError& e) {
        // When the statement fails, the message is shown and the rows are not repainted.
        Notice(e.message());
        return;
    }
    wf_grid_rowcoloor_add(grd);
}

int TfGE5010::wf_find_SABUN1_row(const QString& asabun1) const {
    // The index counts from 0, as the grid text arrays do; callers add 1 for ShowRow.
    return FindListRow(grd, QStringLiteral("SABUN1"), asabun1);
}

void TfGE5010::wf_grid_rowcoloor_add(TktGrid* grid) {
    PaintAlternateRows(grid);
}

void TfGE5010::wf_New_CA() {
    MR->clearData();
    const AgencyStaff::Agency agency = SearchAgency();
    // A new member needs an agency name. With none chosen, or a code the look-up did not name, no
    // insert starts.
    if (agency.name.isEmpty()) {
        Notice(AgencyStaff::kAgencyMissing, GIISAA_SA);
        return;
    }
    // The hidden key fields take the agency, so the insert carries it.
    SABUNN_MR->setText(agency.code);
    KORNM1_MR->setText(agency.name);
    CA->SetCurAreaMode(amMR);
    CA->SetCurStateMode(smInsert);
    gKeyHandled = true;
    try {
        // The code is proposed from the server's day, not the workstation's. A proposal message is
        // shown, and the code is set either way.
        const Staff::Proposal proposal =
            AgencyStaff::proposeCode(fKDM->db, AgencyStaff::serverDay(fKDM->db));
        if (!proposal.message.isEmpty()) Notice(proposal.message);
        SABUN1_MR->setText(proposal.code);
    } catch (const DataError& e) {
        // When the proposal fails, the code stays as clearData left it, while the insert mode
        // stays on.
        Notice(e.message());
    }
    KORNME_MR->setFocus();
    // The start date defaults to the workstation's date in yyyyMMdd form.
    STRDAT_MR->SetStoredValue(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

void TfGE5010::wf_Save_CA() {
    const TStateMode state = CA->GetCurStateMode();
    if (state != smEdit && state != smInsert) return;
    const AgencyStaff::Agency agency = SearchAgency();
    // The zip is stored without dashes, so '123-456' becomes '123456'.
    const AgencyStaff::Member member{.agency = agency.code,
                                     .agencyName = agency.name,
                                     .code = SABUN1_MR->text().trimmed(),
                                     .name = KORNME_MR->text(),
                                     .phone = SABTEL_MR->text(),
                                     .grade = JIKGUP_MR->text(),
                                     .resident = SABJUU_MR->text(),
                                     .mobile = MODTEL_MR->text(),
                                     .zip = SABZIP_MR->text().remove(u'-'),
                                     .address = SABADD_MR->text(),
                                     .startDate = STRDAT_MR->StoredValue(),
                                     .endDate = ENDDAT_MR->StoredValue()};
    // As loaded: the key the update goes by, and the phone the check compares with.
    const AgencyStaff::Loaded loaded{.agency = SABUNN_MR->PriviousValue().trimmed(),
                                     .phone = SABTEL_MR->PriviousValue()};
    // The callback runs inside save. It writes the agency, code and phone that AgencyStaff settled
    // on into MR, then runs MR's validation, so the checks see the values that will be stored; its
    // result goes back to save.
    const AgencyStaff::Outcome outcome =
        AgencyStaff::save(fKDM->db, CurrentSession(), member, loaded, state == smInsert,
                          [this](const AgencyStaff::Member& m) {
                              SABUNN_MR->setText(m.agency);
                              KORNM1_MR->setText(m.agencyName);
                              SABUN1_MR->setText(m.code);
                              SABTEL_MR->setText(m.phone);
                              return MR->ChkTransValidation();
                          });
    if (!outcome.done) {
        // What was typed stays for another try, not the code or placeholder the save drew.
        SABUN1_MR->setText(member.code);
        SABTEL_MR->setText(member.phone);
        // Focus goes to the field the outcome names, when FocusOf knows it.
        if (!outcome.message.isEmpty()) Notice(outcome.message, FocusOf(outcome.focus));
        // A refusal naming the agency also cancels the MR record instead of leaving it open for
        // another try.
        if (outcome.focus == QLatin1String("GIISAA")) MR->CancelRecord();
        return;
    }
    // On success the stored values replace the typed ones, and the stored stamp goes into the
    // hidden entry-time field.
    const AgencyStaff::Member& saved = outcome.member;
    SABUNN_MR->setText(saved.agency);
    KORNM1_MR->setText(saved.agencyName);
    SABUN1_MR->setText(saved.code);
    SABTEL_MR->setText(saved.phone);
    SABZIP_MR->setText(saved.zip);
    ENTTME_MR->setText(saved.stamp);
    grd->GridByDataAdd(MR);
    const int row = wf_find_SABUN1_row(saved.code) + 1;
    // GridByDataAdd copies MR's fields into the grid. GIINME has no MR edit (MR holds the name as
    // KORNM1), so the agency name is written into the grid separately.
    grd->SetCellOfTextArray(saved.agencyName, grd->FindCi(QStringLiteral("GIINME")), row - 1);
    CA->SetCurStateMode(smBrowse);
    ShowRow(row);
    wf_grid_rowcoloor_add(grd);
}

void TfGE5010::wf_Cancel_CA() {
    CancelRecordOverList(CA, MR, grd, KORNME_SA, KORNME_MR, [this](int row) { ShowRow(row); });
}

void TfGE5010::wf_Delete_CA() {
    const AgencyStaff::Session session = CurrentSession();
    // A branch user's delete does nothing here, whatever buttons are shown.
    if (session.branch) return;
    const TAreaMode area = CA->GetCurAreaMode();
    // A delete runs only from the record or grid area, and only with a loaded code.
    if (area != amMR && area != amDG) return;
    const QString code = SABUN1_MR->text().trimmed();
    if (code.isEmpty()) return;
    if (ShowMsgDlg(QStringLiteral("자료를 삭제 하시겠습니까..?"), mkConfirmation,
                   TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"),
                   parentWidget() ? parentWidget() : this) != mrYes)
        return;
    const AgencyStaff::Outcome outcome =
        AgencyStaff::remove(fKDM->db, session, SABUNN_MR->text().trimmed(), code);
    if (!outcome.done) {
        if (!outcome.message.isEmpty()) Notice(outcome.message);
        return;
    }
    const int row = wf_find_SABUN1_row(code);
    grd->DeleteRowTextArray(row);
    grd->SelectFromSelf();
    MR->clearData();
    CA->SetCurStateMode(smBrowse);
    // With three rows and the third deleted, the count is 2 and min(3, 2) shows the new last row.
    // Otherwise the row that moved up into the deleted index is shown.
    if (grd->RecordCount() > 0) ShowRow(std::min(row + 1, grd->RecordCount()));
    wf_grid_rowcoloor_add(grd);
}

void TfGE5010::SABZIP_MRPopBtnclick() {
    ChooseAddress(this, SABZIP_MR, SABADD_MR);
}

void TfGE5010::SAEnter() {
    EnterAfterSaving(CA, amSA, [this] { wf_Save_CA(); });
}

void TfGE5010::SAExit() {
    // The list is read again only in browse mode and only when wf_Display did not just run. The
    // flag is reset either way, so the next exit lists.
    if (CA->GetCurStateMode() == smBrowse && !m_found) wf_Display();
    m_found = false;
}

void TfGE5010::grdEnter() {
    EnterAfterSaving(CA, amDG, [this] { wf_Save_CA(); });
}

void TfGE5010::MREnter() {
    // Entering MR makes it the current area, so the buttons act on the record.
    CA->SetCurAreaMode(amMR);
}
