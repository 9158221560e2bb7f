// The tracking screen's customer-service lines: the grid, a line's save and delete with the
// claim state of the waybill, and the file attached to a line.

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FileChoice.h"
#include "platform/DataError.h"
#include "platform/FileStore.h"
#include "platform/HttpGet.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"
#include "shell/Session.h"
#include "shell/rules/RuleQueries.h"
#include "tracking/CsLineFile.h"
#include "tracking/CsLineSave.h"
#include "tracking/LI5126.h"
#include "tracking/TrackingRules.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

using RuleQueries::firstText;

namespace {

const QString kConfirmCaption = QStringLiteral("확인");
const QString kNotSaved = QStringLiteral("데이타가 저장이 안되었습니다");
const QString kDeleteQuestion = QStringLiteral("자료를 삭제 하시겠습니까..?");
const QString kNoFile = QStringLiteral(" 다운로드할 파일이 없습니다. 확인해 주세요. ");
const QString kNoLine =
    QStringLiteral("문의 내역이 지정되지 않았습니다. 올리고자 하는 데이터 행을  지정해 주세요.");

// The fields a user of another agency may not change on a line: only its progress.
const char* const kOwnLineFields[] = {"CSSTIM", "CSSDAT", "CLISAB", "CUSRMK", "RESRMK"};

QString slotText(const QVariant& v) {
    return TktGrid::SlotText(v);
}

// The server's clock; the PC's when the server cannot tell, so that a line still gets a date.
QString serverNow(const QString& format, const QString& localFormat) {
    const QString now = fKDM ? fKDM->gm_Rtn_SysDateTime(format) : QString();
    return now.isEmpty() ? QDateTime::currentDateTime().toString(localFormat) : now;
}

// The data server's address of one of its file services, each part of the path encoded whole.
QUrl fileServiceUrl(const QStringList& path) {
    return HttpPathUrl(QUrl(fKDM->db.serverUri()), path);
}

} // namespace

// Declares the line columns in m_gridCols in display order, binds grd1 to the MG area as an entry
// grid that saves one record at a time, routes its enter, row-count and row-end events to this
// screen, and puts the three file buttons into the given layout. Columns are found later by field
// name through FindCi, so their order only sets the layout.
void TfLI5126::BuildLinesGrid(QLayout* buttons) {
    const TColor tint = 0xFFF4F0;
    // The options of the hidden key columns: DUNCDE and SLINEE carry ftPrimaryKey as the line's
    // key, and SLINEE copies these options, changing only its data type to numeric.
    const ColumnOptions hiddenKey{.visible = false,
                                  .readOnly = true,
                                  .input = itNone,
                                  .type = ftPrimaryKey,
                                  .length = 3,
                                  .backColor = tint};
    // The options of the read-only name columns beside a code. wf_Display1 fills them from its
    // joins, and like COLCNT they carry ttNone.
    const ColumnOptions name{
        .readOnly = true, .input = itNone, .transaction = ttNone, .length = 20, .backColor = tint};
    TkcGridColAttrs& c = m_gridCols;
    // The row number is counted by the grid itself (itAutoRowCount). wf_Display1 selects 0 AS
    // COLCNT only so that the result has the column.
    c.add(gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                     {.align = alCenter,
                      .readOnly = true,
                      .input = itAutoRowCount,
                      .type = ftNone,
                      .transaction = ttNone,
                      .dataType = dttNumeric,
                      .length = 3,
                      .backColor = tint}));
    c.add(gridColumn(QString(), QStringLiteral("DUNCDE"), 40, hiddenKey));
    ColumnOptions slinee = hiddenKey;
    slinee.dataType = dttNumeric;
    c.add(gridColumn(QString(), QStringLiteral("SLINEE"), 40, slinee));
    c.add(gridColumn(QString(), QStringLiteral("ORDCDE"), 40,
                     {.visible = false, .readOnly = true, .input = itNone, .length = 3}));
    // The staff number is hidden but required; grd1RowCountChanged fills it with gDAESAB, and the
    // owner checks of the save and the delete compare it with gDAESAB.
    c.add(gridColumn(QStringLiteral("C/S사원"), QStringLiteral("SABUNN"), 60,
                     {.visible = false, .length = 10, .required = true}));
    ColumnOptions staffName = name;
    staffName.length = 10;
    staffName.required = true;
    c.add(gridColumn(QStringLiteral("C/S사원"), QStringLiteral("KORNME"), 60, staffName));
    c.add(gridColumn(QStringLiteral("문의일자"), QStringLiteral("CSSDAT"), 60,
                     {.align = alCenter, .length = 8, .required = true}));
    c.add(gridColumn(QStringLiteral("문의시간"), QStringLiteral("CSSTIM"), 60,
                     {.align = alCenter, .length = 5, .required = true}));
    c.add(gridColumn(QStringLiteral("문의 내용"), QStringLiteral("CUSRMK"), 290,
                     {.dataType = dttText, .length = 500}));
    // A hidden staff column chosen from L101, and the hidden name beside it.
    auto addStaff = [&c, &name](const char* title, const char* field, int width, double length,
                                const char* query, const char* nameTitle, const char* nameField,
                                int nameWidth) {
        c.add(gridColumn(QString::fromUtf8(title), QString::fromLatin1(field), width,
                         {.visible = false,
                          .input = itPopup,
                          .length = length,
                          .popup = ptDefault,
                          .query = PopupQuery(query),
                          .joinTable = QStringLiteral("L101"),
                          .joinField = QStringLiteral("KORNME")}));
        ColumnOptions hiddenName = name;
        hiddenName.visible = false;
        c.add(gridColumn(QString::fromUtf8(nameTitle), QString::fromLatin1(nameField), nameWidth,
                         hiddenName));
    };
    addStaff("답변요청", "REQSAB", 70, 1,
             "Select SABUNN[코드], KORNME[코드명] from L101 WHERE DPTCDE = '102' AND ENDDAT = '' ",
             "답변요청자", "REQNME", 80);
    c.add(gridColumn(QStringLiteral("처리 내역"), QStringLiteral("RESRMK"), 290,
                     {.dataType = dttText, .length = 500}));
    c.add(gridColumn(QStringLiteral("처리일자"), QStringLiteral("REQDAT"), 60,
                     {.visible = false, .readOnly = true, .length = 8}));
    c.add(gridColumn(QStringLiteral("처리시간"), QStringLiteral("REQTIM"), 60,
                     {.visible = false, .readOnly = true, .length = 500}));
    // A common-code column whose typed code is checked against its category.
    auto addCode = [&c](const char* title, const char* field, int width, double length,
                        bool required, const char* query, const char* category) {
        c.add(gridColumn(QString::fromUtf8(title), QString::fromLatin1(field), width,
                         {.align = alCenter,
                          .input = itPopup,
                          .length = length,
                          .required = required,
                          .popup = ptDefault,
                          .query = PopupQuery(query),
                          .joinTable = QStringLiteral("J104"),
                          .joinField = QStringLiteral("CDENME"),
                          .category = QString::fromLatin1(category)}));
        // itemAt(count - 1) is the column just added, so the flag must be set right after its add
        // and before the next one.
        c.itemAt(c.count() - 1)->IsChkValidation = true;
    };
    addCode("진행상황", "CSSGBN", 40, 1, true,
            "select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE = 'C-015' ", "C-015");
    // Filled by wf_Display1's join on J104 category C-015 under the alias CSSGBNDSC.
    c.add(gridColumn(QStringLiteral("상태명"), QStringLiteral("CSSGBNDSC"), 60, name));
    // '배송지연' sorts as if its code were 011, right after the general inquiries.
    addCode("상담유형", "CSSCDE", 40, 2, false,
            "select CDEKEY[코드], CDENME[코드명], IF(CDENME='배송지연','011',CDEKEY) as SORT "
            "from J104 WHERE JOBCDE = 'C-032' AND REMARK = 'Y' ORDER BY 3 ",
            "C-032");
    c.add(gridColumn(QStringLiteral("상태유형명"), QStringLiteral("CSSCDEDSC"), 60, name));
    addStaff("클레임지사", "CLISAB", 90, 8,
             "select SABUNN[사번], KORNME[사원명] from L101 WHERE ((GIICDE = 'Y' OR DPTCDE "
             "IN('401','601', '201', '102')) AND (ENDDAT = '') ) ",
             "지사명", "CLISABDSC", 120);
    // Read-only here. The upload sets it to "Y" in the grid and the file delete clears it, both
    // without reloading the lines.
    c.add(gridColumn(QStringLiteral("업로드파일여부"), QStringLiteral("CHURII"), 60,
                     {.align = alCenter, .readOnly = true, .input = itNone, .length = 500}));

    m_gridAttr.ParentArea = MG;
    m_gridAttr.GridType = gtEntry;
    m_gridAttr.EntryType = etInARec;
    m_gridAttr.FocusBackColor = clYellow;
    m_gridAttr.FocusForeColor = clBlack;
    // A grid that refuses its attributes or columns ends the program here, before any event is
    // wired.
    if (!grd1->init(&m_gridAttr, &m_gridCols)) qFatal("TfLI5126: grd1");
    grd1->ColSorted = false;
    // Entering the grid puts the key navigator into the grid area, which wf_New_CA, wf_Save_CA and
    // wf_Cancel_CA require.
    grd1->OnEnter = [this](QObject*) { grd1Enter(); };
    grd1->OnRowCountChanged = [this](QObject*, int o, int n) { grd1RowCountChanged(o, n); };
    grd1->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grd1EndRowEdit(row, cancel); };

    // The buttons are owned by CAPanel but laid out by the caller's layout, after which a box
    // layout gets a stretch that pushes them to one side.
    UploadButton = new QPushButton(QStringLiteral("업로드"), CAPanel);
    UploadButton->setObjectName(QStringLiteral("UploadButton"));
    DownloadButton = new QPushButton(QStringLiteral("다운로드"), CAPanel);
    DownloadButton->setObjectName(QStringLiteral("DownloadButton"));
    FileDeleteButton = new QPushButton(QStringLiteral("삭제"), CAPanel);
    FileDeleteButton->setObjectName(QStringLiteral("FileDeleteButton"));
    connect(UploadButton, &QPushButton::clicked, this, [this] { wf_UploadFile(); });
    connect(DownloadButton, &QPushButton::clicked, this, [this] { wf_DownloadFile(); });
    connect(FileDeleteButton, &QPushButton::clicked, this, [this] { wf_DeleteFile(); });
    for (QPushButton* b : {UploadButton, DownloadButton, FileDeleteButton})
        buttons->addWidget(b);
    if (auto* box = qobject_cast<QBoxLayout*>(buttons)) box->addStretch(1);
}

// ---- reading the grid ----

QString TfLI5126::LineText(const char* field, int dataRow) const {
    // dataRow is 0-based here, while the grid's DataRow and CurrentDataRow are 1-based, so callers
    // pass DataRow - 1.
    return CsLineText(grd1, field, dataRow);
}

CsLine TfLI5126::LineAt(int dataRow) const {
    return CsLineAt(grd1, dataRow);
}

CsLine TfLI5126::LineBeforeEdit() const {
    return CsLineBeforeEdit(grd1);
}

// ---- loading and the navigator ----

void TfLI5126::wf_Display1() {
    // Oldest first, so that the grid's last line is the waybill's latest.
    SA_QRY.setSql(QStringLiteral(
        "SELECT 0 AS COLCNT, A.*, B.KORNME, C.KORNME AS REQNME, D.CDENME AS CSSGBNDSC, "
        "E.CDENME AS CSSCDEDSC, F.KORNME AS CLISABDSC, G.CDENME AS CHURIIDSC FROM L114 A "
        "LEFT JOIN L101 B ON B.SABUNN = A.SABUNN LEFT JOIN L101 C ON C.SABUNN = A.REQSAB "
        "LEFT JOIN J104 D ON D.JOBCDE = 'C-015' AND D.CDEKEY = A.CSSGBN "
        "LEFT JOIN J104 E ON E.JOBCDE = 'C-032' AND E.CDEKEY = A.CSSCDE "
        "LEFT JOIN L101 F ON F.SABUNN = A.CLISAB "
        "LEFT JOIN J104 G ON G.JOBCDE = 'C-055' AND G.CDEKEY = A.CHURII "
        "WHERE A.DUNCDE = ? ORDER BY A.SLINEE"));
    // The number field is read again here, so the lines follow whatever number is typed at the
    // time of the call.
    SA_QRY.setParams({DUNCDE_SA->text().trimmed()});
    try {
        SA_QRY.open();
        grd1->SelectFromDB2(&SA_QRY);
    } catch (const DataError& e) {
        // On a failed read the grid is emptied, so it never shows the previous waybill's lines
        // under a new number.
        grd1->ClearAll();
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

void TfLI5126::grd1Enter() {
    CA1->SetCurAreaMode(amMG);
}

void TfLI5126::wf_New_CA() {
    // Only in the grid area and only for staff. The waybill check reads the record area, not the
    // number field, so a number typed but not yet displayed is not enough.
    if (CA1->GetCurAreaMode() != amMG || IsCustomer()) return;
    // A line belongs to a waybill on display.
    if (RecordEdit(QStringLiteral("DUNCDE"))->text().isEmpty()) return;
    if (grd1->RecordCount() == 0) grd1->setFocus();
    CA->SetCurStateMode(smInsert);
    grd1->NewRecord();
}

void TfLI5126::grd1RowCountChanged(int oldRow, int newRow) {
    // Only a row added while the key navigator is not browsing gets defaults. Lines loaded in
    // browse mode, shrinking counts and an empty grid are left alone. For example, oldRow 3 and
    // newRow 4 fill the 0-based row 3.
    if (CA1->GetCurStateMode() == smBrowse || newRow <= oldRow || newRow < 1) return;
    const int r = newRow - 1;
    auto set = [this, r](const char* field, const QVariant& value) {
        grd1->SetCellOfTextArray(value, grd1->FindCi(QString::fromLatin1(field)), r);
    };
    // The server's clock, as the save checks the date against it.
    const QString now =
        serverNow(QStringLiteral("YYYYMMDD hh:nn"), QStringLiteral("yyyyMMdd HH:mm"));
    set("DUNCDE", RecordEdit(QStringLiteral("DUNCDE"))->text());
    set("SLINEE", 0);
    set("ORDCDE", RecordEdit(QStringLiteral("ORDCDE"))->text());
    set("SABUNN", gDAESAB);
    set("KORNME", gKORNM1);
    set("CSSDAT", now.left(8));
    set("CSSTIM", now.mid(9, 5));
    // A new line repeats the consultation type of the line above it; the first line starts without
    // one.
    if (r > 0) {
        for (const char* field : {"CSSCDE", "CSSCDEDSC"})
            set(field, grd1->GetCellOfTextArray(grd1->FindCi(QString::fromLatin1(field)), r - 1));
    }
}

void TfLI5126::wf_Save_CA() {
    const TStateMode state = CA1->GetCurStateMode();
    if (CA1->GetCurAreaMode() != amMG || (state != smEdit && state != smInsert)) return;
    // A failed reconnect is not reported here, because the statements of the save fail on their
    // own and report it.
    if (fKDM && !fKDM->db.isConnected()) {
        try {
            fKDM->db.connect();
        } catch (const DataError&) {
            // The save reports it.
        }
    }
    const int row = grd1->CurrentDataRow;
    // CurrentDataRow is 1-based, so 0 or less means there is no current row to save.
    if (row <= 0) return;
    bool cancel = false;
    grd1EndRowEdit(row, cancel);
    // The move to the next line happens only after a save that left the navigator browsing, never
    // after a refusal.
    if (cancel || CA1->GetCurStateMode() != smBrowse) return;
    MoveAfterCsLineSave(grd1, row);
}

void TfLI5126::wf_Cancel_CA() {
    if (CA1->GetCurAreaMode() != amMG) return;
    const TStateMode state = CA1->GetCurStateMode();
    // Typing not yet saved is dropped. Both navigators then browse, even when nothing was being
    // edited.
    if (state == smEdit || state == smInsert) grd1->CancelRecord();
    CA1->SetCurStateMode(smBrowse);
    CA->SetCurStateMode(smBrowse);
}

// ---- the row save ----

void TfLI5126::grd1EndRowEdit(int DataRow, bool& Cancel) {
    const TkcGridAttr* attr = grd1->getGridAttr();
    // Only an entry grid that saves one record at a time is handled here; batch and outer entry
    // types and linked work grids return without saving.
    if (attr->EntryType == etOutBatch || attr->EntryType == etOutARec || attr->LinkWorkR) return;
    const TStateMode state = CA1->GetCurStateMode();
    if (state == smBrowse) return;
    // The grid's own column checks, such as required fields and the validated codes, run first; a
    // failure keeps the row in edit.
    if (!grd1->chkTransValidation(DataRow)) {
        Cancel = true;
        return;
    }
    const int r = DataRow - 1;
    ClaimState claim;
    try {
        // The claim state is read before any other check. If it cannot be read, the save is
        // refused and the row stays in edit.
        claim = ClaimBookkeeping::ReadClaim(fKDM->db, DUNCDE_SA->text().trimmed());
    } catch (const DataError& e) {
        qWarning().noquote() << "LI5126: claim not read:" << e.message();
        Notice(kNotSaved);
        Cancel = true;
        return;
    }
    if (state == smEdit && grd1->RecordCount() > 0) {
        // For a line entered by another staff member, each field in kOwnLineFields is compared
        // with its value before the edit. Any change there, or a progress left unchanged, refuses
        // the save. So changing CSSGBN alone passes, but also changing CUSRMK is refused.
        if (LineText("SABUNN", r) != gDAESAB) {
            // Another agency's line: only its progress may change.
            bool others = false;
            const CsLine before = LineBeforeEdit();
            for (const char* field : kOwnLineFields) {
                const int c = grd1->FindCi(QString::fromLatin1(field));
                if (slotText(grd1->CurrentTextArray.at(static_cast<size_t>(c))) !=
                    LineText(field, r))
                    others = true;
            }
            if (others || before.CSSGBN == LineText("CSSGBN", r)) {
                ShowMsgDlg(QStringLiteral("입력사원만 수정 가능합니다."), mkInformation,
                           TMessageButtons{mbYes}, kConfirmCaption, this);
                Cancel = true;
                return;
            }
        }
        // A change to a line of a closed claim is thrown away by CancelRecord rather than kept in
        // edit with Cancel. This check applies only in edit mode, so new lines are not affected.
        if (claim.closed()) {
            ShowMsgDlg(QStringLiteral("클레임 확정이 되어 있는 데이터는 수정이 불가능 합니다."),
                       mkInformation, TMessageButtons{mbYes}, kConfirmCaption, this);
            grd1->CancelRecord();
            return;
        }
    }
    // Progress "2" needs a consultation type, and the cursor is put on that cell.
    if (LineText("CSSGBN", r) == QLatin1String("2") && LineText("CSSCDE", r).isEmpty()) {
        Notice(QStringLiteral("상담유형을 입력하여 주세요..."));
        grd1->goCell(grd1->FindCi(QStringLiteral("CSSCDE")), DataRow);
        Cancel = true;
        return;
    }
    const QString today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
    // Both values are yyyyMMdd strings, so the text comparison follows date order: a line dated
    // before the server's today is refused, and today or a later date passes.
    if (LineText("CSSDAT", r) < today) {
        Notice(QStringLiteral("현재일자 이전으로는  수정할 수 없습니다."));
        Cancel = true;
        return;
    }
    // The time is normalized in the grid before the save, so the stored value is the normalized
    // one.
    grd1->SetCellOfTextArray(NormalizeCsTime(LineText("CSSTIM", r)),
                             grd1->FindCi(QStringLiteral("CSSTIM")), r);
    if (!SaveLine(DataRow, state)) {
        Notice(kNotSaved);
        // After a failed save the cursor goes to the first column of the row and the row stays in
        // edit.
        grd1->goCell(0, DataRow);
        Cancel = true;
    }
}

bool TfLI5126::SaveLine(int DataRow, TStateMode state) {
    // The waybill, ADDDAT and CUSCDE come from the record area of the displayed waybill, not from
    // the number field.
    const bool saved = SaveCsLine(grd1, fKDM->db, state, DataRow, ClaimPolicy::trackingScreen(),
                                  {RecordEdit(QStringLiteral("DUNCDE"))->text(),
                                   RecordEdit(QStringLiteral("ADDDAT"))->text(),
                                   RecordEdit(QStringLiteral("CUSCDE"))->text()});
    // However the row was left, the screen's navigator browses again with the grid's.
    if (saved) CA->SetCurStateMode(smBrowse);
    return saved;
}

// ---- the line delete ----

void TfLI5126::wf_Delete_CA() {
    // A stored line goes whether it is shown or being changed; a new one is not stored yet.
    if (IsCustomer() || CA1->GetCurStateMode() == smInsert) return;
    const int row = grd1->CurrentDataRow;
    const int lines = grd1->RecordCount();
    // Returns when there are no lines or when the 1-based current row lies outside 1..RecordCount.
    if (lines == 0 || row < 1 || row > lines) return;
    const int r = row - 1;
    CsLine line = LineAt(r);
    auto refuse = [this](const QString& text) {
        ShowMsgDlg(text, mkInformation, TMessageButtons{mbYes}, kConfirmCaption, this);
    };
    try {
        const QString today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
        // Lines dated before the server's today cannot be deleted, just as they cannot be saved.
        if (line.CSSDAT < today) {
            refuse(QStringLiteral("현재일자 이전으로는 삭제할 수 없습니다."));
            return;
        }
        const ClaimState claim =
            ClaimBookkeeping::ReadClaim(fKDM->db, NormalizeScanCode(DUNCDE_SA->text().trimmed()));
        // A closed claim blocks deleting only lines whose consultation type is a claim type.
        if (IsClaimType(line.CSSCDE) && claim.closed()) {
            refuse(QStringLiteral("클레임 확정이 되어 있는 데이터는 삭제가 불가능 합니다."));
            return;
        }
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    // The owner check comes after the server checks, so a line that is both old and someone else's
    // gets the date message.
    if (LineText("SABUNN", r) != gDAESAB) {
        refuse(QStringLiteral("입력사원만 삭제가능합니다."));
        return;
    }
    if (ShowMsgDlg(kDeleteQuestion, mkConfirmation, mbYes | mbNo, QStringLiteral("삭제"), this) !=
        mrYes)
        return;
    // The line goes as it is stored: what was typed into it is taken back first.
    if (CA1->GetCurStateMode() == smEdit) {
        // Cancelling first and reading the line again makes AfterDelete work on the stored values,
        // not on what was typed.
        grd1->CancelRecord();
        CA1->SetCurStateMode(smBrowse);
        line = LineAt(r);
    }
    bool removed = false;
    try {
        RemoteConnection& db = fKDM->db;
        TransactionGuard tx(db);
        ClaimBookkeeping books(db, ClaimPolicy::trackingScreen(),
                               RecordEdit(QStringLiteral("DUNCDE"))->text(),
                               RecordEdit(QStringLiteral("ADDDAT"))->text(),
                               RecordEdit(QStringLiteral("CUSCDE"))->text());
        books.AfterDelete(line, r > 0 ? std::optional<CsLine>(LineAt(r - 1)) : std::nullopt,
                          row == lines);
        // A refused grid delete is thrown, which skips the commit, so the claim bookkeeping goes
        // with it.
        removed = grd1->DeleteRecord();
        if (!removed)
            throw DataError(DataError::Kind::Statement, QStringLiteral("the line was not deleted"));
        tx.commit();
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        // The grid let the line go with the statement; the database kept it.
        if (removed) wf_Display1();
        return;
    }
    // The last line gone, the grid would wait for a new one; the screen goes on browsing.
    if (grd1->RecordCount() == 0) CA1->SetCurStateMode(smBrowse);
}

// ---- the file of a line ----

int TfLI5126::FileLine() const {
    // Returns -1 only when there are no lines. A current row outside 1..RecordCount falls back to
    // the first line: with two lines and CurrentDataRow 0, the result is 0.
    const int row = grd1->CurrentDataRow;
    if (grd1->RecordCount() == 0) return -1;
    return row >= 1 && row <= grd1->RecordCount() ? row - 1 : 0;
}

QString TfLI5126::StoredFileName(int dataRow) {
    // The stored name is read from L114, not from the grid, so it reflects uploads and deletes
    // made since the lines were loaded. No row gives an empty name.
    const std::optional<QString> name = firstText(
        fKDM->db, QStringLiteral("SELECT FLNAME FROM L114 WHERE DUNCDE = ? AND SLINEE = ?"),
        {LineText("DUNCDE", dataRow), LineText("SLINEE", dataRow)});
    return name.value_or(QString());
}

QString TfLI5126::ChooseFile(bool save, const QString& suggested) {
    const QString chosen = ChooseFileName(
        this, {.save = save,
               .caption = save ? QStringLiteral("Save File") : QStringLiteral("Open ALL File"),
               .filter = QStringLiteral("all file (*)"),
               .folder = m_lastFolder,
               .suggested = suggested});
    // The next question starts where this one ended.
    if (!chosen.isEmpty()) m_lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

void TfLI5126::wf_UploadFile() {
    const int r = FileLine();
    if (r < 0) return;
    const QString path = ChooseFile(false, QString());
    if (path.isEmpty()) return;
    const QString duncde = LineText("DUNCDE", r);
    const QString slinee = LineText("SLINEE", r);
    try {
        // A line that already names a file asks before uploading again, and answering no ends here
        // without uploading.
        if (!StoredFileName(r).isEmpty() &&
            ShowMsgDlg(QStringLiteral("이미 등록되었던  자료 입니다  재등록 하시겠습니까 ..?"),
                       mkConfirmation, mbYes | mbNo, QStringLiteral("삭제"), this) != mrYes)
            return;
        // A line not saved yet has no number to name its file by.
        if (duncde.isEmpty() || slinee.isEmpty() || slinee == QLatin1String("0")) {
            // Reached for a line whose SLINEE is empty or still 0 because it has not been saved
            // yet.
            Notice(kNoLine);
            return;
        }
        // The store never replaces a file another line or notice names: a name taken already,
        // by this line's earlier file too, is kept under the next free "name (2).ext".
        const QString month = serverNow(QStringLiteral("YYYYMM"), QStringLiteral("yyyyMM"));
        const QUrl store(fKDM->db.serverUri());
        const int timeoutMs = AppSettings::fileTimeoutMs();
        const FileStore::Upload file = FileStore::upload(
            store, path, month, timeoutMs,
            QStringLiteral("IMAGE_") + duncde + u'-' + slinee + u'-' + QFileInfo(path).fileName());
        // The store's error text is appended to the message, which the catch below shows.
        if (!file.ok)
            throw DataError(DataError::Kind::Request,
                            QStringLiteral("파일을 올리지 못했습니다. ") + file.error);
        // Taken back unless the line comes to name it.
        FileStore::PendingUpload pending(store, month, file, timeoutMs);
        // The line names the file as "<month>/<name>" using the name the store actually gave it.
        // If the line was deleted in the meantime, the upload is not kept.
        if (!NameCsLineFile(fKDM->db, duncde, slinee, month + u'/' + file.name)) {
            // Deleted meanwhile.
            Notice(kNoLine);
            return;
        }
        // Only after the line names the file is the upload kept.
        pending.keep();
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    // The grid shows the file as present without reloading the lines.
    grd1->SetCellOfTextArray(QStringLiteral("Y"), grd1->FindCi(QStringLiteral("CHURII")), r);
    ShowMessage(QStringLiteral("업로드를 완료하였습니다."), this);
}

void TfLI5126::wf_DownloadFile() {
    const int r = FileLine();
    if (r < 0) return;
    try {
        const QString stored = StoredFileName(r);
        if (stored.isEmpty()) {
            Notice(kNoFile);
            return;
        }
        // The save dialog suggests the last part of the stored name; giving up the dialog
        // downloads nothing.
        const QString target = ChooseFile(true, QFileInfo(stored).fileName());
        if (target.isEmpty()) return;
        // Only a whole answer takes the chosen file's place.
        const HttpGetReply reply = HttpGetToFile(
            fileServiceUrl(QStringList{QStringLiteral("Velmorant"), QStringLiteral("FileUpload")} +
                           stored.split(u'/')),
            target, AppSettings::fileTimeoutMs());
        // Each part of the stored "<month>/<name>" becomes its own encoded path part after the
        // file service's path. A failed download is reported through the catch below.
        if (!reply.ok)
            throw DataError(DataError::Kind::Request,
                            QStringLiteral("파일을 받지 못했습니다. ") + reply.error);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

void TfLI5126::wf_DeleteFile() {
    const int r = FileLine();
    if (r < 0) return;
    try {
        // A line without a stored file name has nothing to delete, and the notice says so.
        if (StoredFileName(r).isEmpty()) {
            Notice(kNoFile);
            return;
        }
        if (ShowMsgDlg(kDeleteQuestion, mkConfirmation, mbYes | mbNo, QStringLiteral("삭제"),
                       this) != mrYes)
            return;
        // The store keeps the file; the line no longer names it.
        fKDM->db.execute(QStringLiteral("UPDATE L114 SET CHURII = '', FLNAME = '' WHERE DUNCDE = ? "
                                        "AND SLINEE = ?"),
                         {LineText("DUNCDE", r), LineText("SLINEE", r)});
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    // The grid's CHURII is cleared to match; because FLNAME is cleared too, a later download finds
    // no file.
    grd1->SetCellOfTextArray(QString(), grd1->FindCi(QStringLiteral("CHURII")), r);
}
