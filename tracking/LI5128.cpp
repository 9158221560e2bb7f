/*
 * Lists shipments with customer-service entries for a date range and filters, and shows the CS
 * lines of the selected shipment below. wf_Display counts the matches and loads the first page;
 * later pages come from the down-arrow button or from scrolling to the last loaded row, with
 * m_listSql, m_listParams, m_offset and m_exhausted keeping the paging state and m_loading
 * blocking overlapping loads. Each list row change reloads the lines. In the current form a
 * non-branch user may add and edit lines, each checked and saved by grd1EndRowEdit; the older form
 * keeps them read-only.
 */
#include "tracking/LI5128.h"

#include "framework/Navigator.h"
#include "framework/ScreenHost.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/InquiryParts.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tracking/CsLineSave.h"
#include "tracking/FieldRows.h"
#include "tracking/TrackingRules.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown when a search's first page adds no rows.
const QString kNotFound = QStringLiteral("조회된 결과가 없습니다...");
// Shown when SaveCsLine reports a line was not stored.
const QString kNotSaved = QStringLiteral("데이타가 저장이 안되었습니다");
const QString kConfirmCaption = QStringLiteral("확인");
// Background of the list's C/S type column and of the lines grid's name columns.
const TColor kTint = 0xFFF4F0; // RGB(240, 244, 255)

// The selectable CS types; '배송지연' sorts as if its code were 011.
const char* const kCsTypeQuery =
    "select CDEKEY[코드], CDENME[코드명], IF(CDENME='배송지연','011',CDEKEY) as SORT from J104 "
    "WHERE JOBCDE = 'C-032' AND REMARK = 'Y' ORDER BY 3 ";
// Without the SORT column the older query leaves the order to the database; only the older form's
// search popup uses it, while the lines grid always uses kCsTypeQuery.
const char* const kOlderCsTypeQuery =
    "select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE = 'C-032' AND REMARK = 'Y' ";

// Branch and customer users are told apart only by the session's user kind text.
bool isBranchUser() {
    return gUserKind == QStringLiteral("지사");
}
bool isCustomerUser() {
    return gUserKind == QStringLiteral("거래처");
}

QRect at(int x, int y, int w) {
    return {x, y, w, 21};
}

} // namespace

// The plain constructor builds the current form; the two-argument one with older true builds the
// older form, named fGI5128.
TfLI5128::TfLI5128(QWidget* owner) : TfLI5128(owner, false) {}

// m_older is set before anything is built, since every Build method and later handler branches on
// it.
TfLI5128::TfLI5128(QWidget* owner, bool older)
    : TSuperForm(owner), qry(fKDM ? &fKDM->db : nullptr), qry1(fKDM ? &fKDM->db : nullptr),
      m_older(older) {
    setObjectName(older ? QStringLiteral("fGI5128") : QStringLiteral("fLI5128"));
    setWindowTitle(QStringLiteral("C/S 진행내역 조회-[LI5128]"));
    QVBoxLayout* layout =
        InquiryFrame(this, older ? TButtonSet{FindB, CloseB} : TButtonSet{FindB}, CA);
    RemoteConnection* db = fKDM ? &fKDM->db : nullptr;
    BuildSearchArea();
    layout->addWidget(SA);
    BuildListGrid();
    layout->addWidget(DG, 1);

    // The lines grid gets its own navigator, CA1, with save and cancel, plus delete in the older
    // form; wf_InitForm hides this strip in the older form.
    CA1Panel = new QFrame(this);
    CA1Panel->setObjectName(QStringLiteral("CA1Panel"));
    CA1Panel->setFixedHeight(40);
    auto* strip = new QHBoxLayout(CA1Panel);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->addStretch(1);
    CA1 = new TkcNavigator(CA1Panel);
    CA1->setObjectName(QStringLiteral("CA1"));
    CA1->SetDataSource(db);
    CA1->SetVisibleButtons(older ? TButtonSet{SaveB, CancelB, DeleteB}
                                 : TButtonSet{SaveB, CancelB});
    strip->addWidget(CA1);
    layout->addWidget(CA1Panel);
    BuildLinesGrid();
    layout->addWidget(MG);

    QHBoxLayout* counters = InquiryCounterStrip(this, layout);
    NumTotCount = InquiryCounter(counters, "NumTotCount", QStringLiteral("전체레코드 :"));
    NumCurCount = InquiryCounter(counters, "NumCurCount", QStringLiteral("조회된 레코드 :"));
    // The arrow button appends the next page of the list on demand.
    SpeedButton2 = new QToolButton(counters->parentWidget());
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setArrowType(Qt::DownArrow);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { wf_AddDisplay_Grd(); });
    counters->addWidget(SpeedButton2);
    counters->addStretch(1);
}

TfLI5128::~TfLI5128() = default;

void TfLI5128::BuildSearchArea() {
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    // A date typed in is a search condition, never an edit of the area: the top bar keeps its
    // Find button.
    const DateRangeEdits dates =
        DateRange(SA, QStringLiteral("CS 접수일자"),
                  m_older ? QStringLiteral("C/S접수일자") : QString(), false);
    FRMDAT_SA = dates.from;
    TOODAT_SA = dates.to;
    auto* agency = FieldTitle(SA, QString(), QStringLiteral("lblSABUNN_SA"));
    // The name edit's field is SABUNNDSC in the older form and KORNME in the current one; it shows
    // the name the popup finds in L101.
    SABUNNDSC_SA =
        textEdit(SA, m_older ? QStringLiteral("SABUNNDSC") : QStringLiteral("KORNME"), QString(),
                 {.name = QStringLiteral("SABUNNDSC_SA"),
                  .at = at(424, 6, 100),
                  .type = ftForeignKeyName,
                  .transaction = ttSelectOnly,
                  .length = 10});
    // The older form picks a representative branch among staff of department 601, the current one
    // an agency among staff of department 701; both offer only staff with an empty ENDDAT, and the
    // code is required and validated.
    SABUNN_SA =
        popEdit(SA, m_older ? QStringLiteral("DAESAB") : QStringLiteral("SABUNN"),
                m_older ? QStringLiteral("대표지사") : QStringLiteral("사원"),
                {.query = PopupQuery(
                     m_older ? QStringLiteral("SELECT SABUNN[사번], KORNME[사원명] FROM L101 "
                                              "WHERE DPTCDE = '601' AND ENDDAT = '' ")
                             : QStringLiteral("SELECT SABUNN[사원코드],KORNME[사 원 명]FROM "
                                              "L101 WHERE (DPTCDE = '701' AND ENDDAT = '') ")),
                 .joinTable = QStringLiteral("L101"),
                 .joinField = QStringLiteral("KORNME"),
                 .nameEdit = SABUNNDSC_SA},
                {.name = QStringLiteral("SABUNN_SA"),
                 .at = at(342, 6, 80),
                 .type = ftPrimaryKey,
                 .required = true,
                 .validate = true,
                 .length = 16,
                 .label = agency});
    agency->setText(m_older ? QStringLiteral("지사") : QStringLiteral("대리점"));
    // Only the current form creates the customer edits; later code tests CUSCDE_SA to tell whether
    // they exist.
    if (!m_older) InquiryCustomerEdits(SA, at(592, 6, 86), at(680, 6, 110), CUSCDE_SA, CUSNME_SA);
    auto* progress = FieldTitle(SA, QStringLiteral("처리구분"));
    RB1 = new QRadioButton(QStringLiteral("진행"), SA);
    RB2 = new QRadioButton(QStringLiteral("완료"), SA);
    RB3 = new QRadioButton(QStringLiteral("전체"), SA);
    // The radio buttons sit 58 pixels apart from x 70: at 70, 128 and 186.
    int x = 70;
    for (QRadioButton* rb : {RB1, RB2, RB3}) {
        rb->setGeometry(x, 32, 56, 21);
        x += 58;
    }
    RB1->setObjectName(QStringLiteral("RB1"));
    RB2->setObjectName(QStringLiteral("RB2"));
    RB3->setObjectName(QStringLiteral("RB3"));
    // Progress starts at 진행, which Filter sends as 1.
    RB1->setChecked(true);
    auto* type = FieldTitle(SA, m_older ? QStringLiteral("C/S유형") : QStringLiteral("CS유형"),
                            QStringLiteral("lblCSSCDE_SA"));
    CSSCDEDSC_SA = textEdit(SA, QStringLiteral("CSSCDEDSC"), QString(),
                            {.name = QStringLiteral("CSSCDEDSC_SA"),
                             .at = at(424, 32, 100),
                             .type = ftForeignKeyName,
                             .transaction = ttSelectOnly,
                             .length = 10});
    CSSCDE_SA =
        popEdit(SA, QStringLiteral("CSSCDE"), QString(),
                {.query = PopupQuery(QString::fromUtf8(m_older ? kOlderCsTypeQuery : kCsTypeQuery)),
                 .joinTable = QStringLiteral("J104"),
                 .joinField = QStringLiteral("CDENME"),
                 .category = QStringLiteral("C-032"),
                 .nameEdit = CSSCDEDSC_SA},
                {.name = QStringLiteral("CSSCDE_SA"),
                 .at = at(342, 32, 80),
                 .type = ftPrimaryKey,
                 .transaction = ttNone,
                 .validate = true,
                 .length = 10});
    FieldRow first{{dates.title, {FRMDAT_SA, TOODAT_SA}}, {agency, {SABUNN_SA, SABUNNDSC_SA}}};
    // The customer cell joins the first row only when its edits exist.
    if (!m_older) first.append(FieldCell{CUSCDE_SA->AttrLabel(), {CUSCDE_SA, CUSNME_SA}});
    SA->setFixedHeight(
        PlaceFieldRows({first, {{progress, {RB1, RB2, RB3}}, {type, {CSSCDE_SA, CSSCDEDSC_SA}}}}));
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L222");
    SA->init(m_saAttr);
    // A branch user cannot choose another agency in the current form; ApplyFixedFilters also fills
    // in the user's own.
    if (!m_older && isBranchUser()) SABUNN_SA->setEnabled(false);
}

void TfLI5128::BuildListGrid() {
    DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("L111"), m_dgAttr, grd,
                      QStringLiteral("grd"));

    // The other column styles are copies of plain with one or two changes.
    const ColumnOptions plain{
        .align = alCenter, .readOnly = true, .input = itNone, .transaction = ttNone};
    ColumnOptions left = plain;
    left.align = alLeft;
    ColumnOptions hidden = plain;
    hidden.visible = false;
    ColumnOptions tinted = left;
    tinted.backColor = kTint;
    TkcGridColAttrs& c = m_listCols;
    c.add(InquiryRowNumberColumn());
    c.add(gridColumn(QStringLiteral("CS현황"), QStringLiteral("CSSGBNDSC"), 60, plain));
    c.add(gridColumn(QStringLiteral("픽업구분"), QStringLiteral("PIKCHKDSC"), 60, plain));
    c.add(gridColumn(QStringLiteral("출고지"), QStringLiteral("TAKCDEDSC"), 60, plain));
    c.add(gridColumn(QStringLiteral("배송지사"), QStringLiteral("GIINME"), 80, plain));
    // The hidden customer code column exists only in the current form; grd1EndRowEdit and the line
    // save read it from the selected row.
    if (!m_older)
        c.add(gridColumn(QStringLiteral("거래처코드"), QStringLiteral("CUSCDE"), 100, hidden));
    c.add(gridColumn(QStringLiteral("거래처"), QStringLiteral("CUSNME"), 100,
                     isCustomerUser() ? hidden : plain));
    c.add(gridColumn(QStringLiteral("송장번호"), QStringLiteral("DUNCDE"), 100, plain));
    if (!m_older) c.add(gridColumn(QStringLiteral("최종스캔"), QStringLiteral("JNGCDE"), 80, left));
    c.add(gridColumn(QStringLiteral("C/S유형"), QStringLiteral("CSSCDEDSC"), 80, tinted));
    c.add(gridColumn(QStringLiteral("수화인"), QStringLiteral("MEMNME"), 120, plain));
    if (!m_older)
        c.add(gridColumn(QStringLiteral("수화인 주소"), QStringLiteral("OWNADD"), 220, left));
    c.add(gridColumn(QStringLiteral("문의내용"), QStringLiteral("REMAR1"), 150,
                     m_older ? left : plain));
    c.add(gridColumn(QStringLiteral("처리내용"), QStringLiteral("REMAR2"), 150,
                     m_older ? left : plain));
    // ADDDAT and ORDCDE are hidden but read by the line save and by new lines.
    c.add(gridColumn(QStringLiteral("인수일자"), QStringLiteral("ADDDAT"), 60, hidden));
    c.add(gridColumn(QStringLiteral("주문번호"), QStringLiteral("ORDCDE"), 60, hidden));
    m_listAttr.ParentArea = DG;
    m_listAttr.GridType = gtListBox;
    m_listAttr.EntryType = etNone;
    m_listAttr.FocusBackColor = clYellow;
    m_listAttr.FocusForeColor = clBlack;
    // A grid that fails to initialise ends the program through qFatal.
    if (!grd->init(&m_listAttr, &m_listCols)) qFatal("TfLI5128: grd");
    grd->ColSorted = false;
    // Row changes made while a page loads are ignored, so filling the list does not reload the
    // lines for each row; wf_Display reloads them once at the end.
    grd->OnRowChanged = [this](QObject*, int, int) {
        if (grd->RecordCount() == 0 || m_loading) return;
        wf_Display1();
        CheckLastRowShown();
    };
    // Scrolling may bring the last loaded row into view, which loads the next page.
    connect(grd->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { CheckLastRowShown(); });
    if (!m_older) connect(grd, &QAbstractItemView::doubleClicked, this, [this] { grdDblClick(); });
}

// The lines grid shows one shipment's CS entries under navigator CA1, keyed by the hidden DUNCDE
// and SLINEE columns.
void TfLI5128::BuildLinesGrid() {
    MG = gridOnlyArea(this, QStringLiteral("MG"), amMG, CA1, QStringLiteral("L114"), m_mgAttr, grd1,
                      QStringLiteral("grd1"));
    MG->setFixedHeight(180);

    const ColumnOptions name{.readOnly = true,
                             .input = itNone,
                             .transaction = ttNone,
                             .length = 20,
                             .primarySort = true,
                             .backColor = kTint};
    const ColumnOptions hiddenKey{.align = alCenter,
                                  .visible = false,
                                  .readOnly = true,
                                  .input = itNone,
                                  .type = ftPrimaryKey};
    TkcGridColAttrs& c = m_linesCols;
    c.add(InquiryRowNumberColumn());
    c.add(gridColumn(QString(), QStringLiteral("DUNCDE"), 40, hiddenKey));
    ColumnOptions slinee = hiddenKey;
    slinee.dataType = dttNumeric;
    c.add(gridColumn(QString(), QStringLiteral("SLINEE"), 40, slinee));
    c.add(gridColumn(QString(), QStringLiteral("ORDCDE"), 40,
                     {.align = alCenter, .visible = false, .readOnly = true, .input = itNone}));
    c.add(gridColumn(QStringLiteral("C/S사원"), QStringLiteral("SABUNN"), 60,
                     {.visible = false, .length = 10, .required = true}));
    ColumnOptions staff = name;
    staff.primarySort = false;
    staff.length = 10;
    staff.required = true;
    c.add(gridColumn(QStringLiteral("C/S사원"), QStringLiteral("KORNME"), 60, staff));
    c.add(gridColumn(QStringLiteral("문의일자"), QStringLiteral("CSSDAT"), 60,
                     {.length = 8, .required = true}));
    c.add(gridColumn(QStringLiteral("문의시간"), QStringLiteral("CSSTIM"), 60,
                     {.align = alCenter, .length = 5, .required = true}));
    c.add(gridColumn(QStringLiteral("문의 내용"), QStringLiteral("CUSRMK"), 290,
                     {.dataType = dttText, .length = 500}));
    c.add(gridColumn(QStringLiteral("처리 내역"), QStringLiteral("RESRMK"), 290,
                     {.dataType = dttText, .length = 500}));
    // Adds a popup code column and marks the column just added, the last in the list, for
    // validation.
    auto addCode = [&c](const QString& title, const char* field, bool required,
                        const QString& query, const char* table, const char* joinField,
                        const char* category, int width) {
        c.add(gridColumn(title, QString::fromLatin1(field), width,
                         {.input = itPopup,
                          .required = required,
                          .popup = ptDefault,
                          .query = PopupQuery(query),
                          .joinTable = QString::fromLatin1(table),
                          .joinField = QString::fromLatin1(joinField),
                          .category = QString::fromLatin1(category)}));
        c.itemAt(c.count() - 1)->IsChkValidation = true;
    };
    addCode(QStringLiteral("진행상황"), "CSSGBN", true,
            QStringLiteral("select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE = 'C-015' "),
            "J104", "CDENME", "C-015", 40);
    c.add(gridColumn(QStringLiteral("상태명"), QStringLiteral("CSSGBNDSC"), 60, name));
    // The consultation type popup always uses the sorted query, also in the older form.
    addCode(QStringLiteral("상담유형"), "CSSCDE", false, QString::fromUtf8(kCsTypeQuery), "J104",
            "CDENME", "C-032", 40);
    c.add(gridColumn(QStringLiteral("상태유형명"), QStringLiteral("CSSCDEDSC"), 60, name));
    // The claim branch column and its name exist only in the current form.
    if (!m_older) {
        addCode(QStringLiteral("클레임지사"), "CLISAB", false,
                QStringLiteral("select SABUNN[사번], KORNME[사원명] from L101 WHERE ((GIICDE = 'Y' "
                               "OR DPTCDE IN('401','601', '201')) AND (ENDDAT = '') ) "),
                "L101", "KORNME", "", 90);
        ColumnOptions branch = name;
        branch.align = alLeft;
        c.add(gridColumn(QStringLiteral("지사명"), QStringLiteral("CLISABDSC"), 120, branch));
    }
    m_linesAttr.ParentArea = MG;
    // Older form: a list box with no entry; current form: an inquiry grid for a branch user and an
    // entry grid for anyone else, both with etInARec.
    const bool readOnly = m_older || isBranchUser();
    m_linesAttr.GridType = m_older ? gtListBox : (readOnly ? gtInquiry : gtEntry);
    m_linesAttr.EntryType = m_older ? etNone : etInARec;
    m_linesAttr.FocusBackColor = clYellow;
    m_linesAttr.FocusForeColor = clBlack;
    if (!grd1->init(&m_linesAttr, &m_linesCols)) qFatal("TfLI5128: grd1");
    grd1->ColSorted = false;
    // A read-only grid gets none of the handlers below, so new lines are never prefilled or saved
    // there. OnEnter switches CA1 to the lines area, which wf_Save_CA and wf_Cancel_CA require.
    if (readOnly) return;
    grd1->OnEnter = [this](QObject*) { CA1->SetCurAreaMode(amMG); };
    grd1->OnRowCountChanged = [this](QObject*, int o, int n) { grd1RowCountChanged(o, n); };
    grd1->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grd1EndRowEdit(row, cancel); };
}

// ---- the search and its pages ----

void TfLI5128::wf_InitForm() {
    // Every search box is emptied before ApplyFixedFilters puts back what the session fixes, so a
    // fixed user's codes survive a reset; both dates start as today.
    FRMDAT_SA->clear();
    TOODAT_SA->clear();
    SABUNN_SA->clear();
    SABUNNDSC_SA->clear();
    CSSCDE_SA->clear();
    CSSCDEDSC_SA->clear();
    if (CUSCDE_SA) {
        CUSCDE_SA->clear();
        CUSNME_SA->clear();
    }
    ApplyFixedFilters();
    if (m_older) CA1Panel->setVisible(false);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    FRMDAT_SA->SetText(today);
    TOODAT_SA->SetText(today);
    FRMDAT_SA->setFocus();
}

// A branch user is always held to the session's agency; in the older form so is a user of sub kind
// 지사사원.
bool TfLI5128::FixedAgency() const {
    return isBranchUser() || (m_older && gUserSubKind == QStringLiteral("지사사원"));
}

void TfLI5128::ApplyFixedFilters() {
    // The edits are filled from the session and disabled, so Filter reads the session's codes from
    // them.
    if (FixedAgency()) {
        SABUNN_SA->setText(gDAESAB);
        SABUNNDSC_SA->setText(gKORNM1);
        SABUNN_SA->setEnabled(false);
        if (m_older) SABUNNDSC_SA->setEnabled(false);
    }
    if (CUSCDE_SA && isCustomerUser()) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
        CUSCDE_SA->setEnabled(false);
    }
}

CsProgressFilter TfLI5128::Filter() const {
    CsProgressFilter f;
    f.older = m_older;
    f.fromDate = FRMDAT_SA->Text();
    f.toDate = TOODAT_SA->Text();
    // RB1 sends progress 1, RB2 sends 2, and 전체 sends an empty value.
    f.progress = RB1->isChecked()   ? QStringLiteral("1")
                 : RB2->isChecked() ? QStringLiteral("2")
                                    : QString();
    // A fixed user's edits hold the session's codes since the start and cannot change.
    f.agency = SABUNN_SA->text().trimmed();
    // The older form has no customer edit: a customer user is held to the own customer.
    if (CUSCDE_SA)
        f.customer = CUSCDE_SA->text().trimmed();
    else if (isCustomerUser())
        f.customer = gCUSCDE;
    f.csType = CSSCDE_SA->text().trimmed();
    return f;
}

// Appends one page read at m_offset and moves the offset by a full page even when fewer rows came,
// so the next call reads past this page. NumCurCount adds up the rows: pages that add 50 and then
// 12 rows show 62.
int TfLI5128::LoadPage(bool first) {
    const int added =
        LoadListPage(grd, qry, m_listSql + CsProgressPage(m_offset), m_listParams, first);
    m_offset += kCsPageSize;
    NumCurCount->SetValue(NumCurCount->Value() + added);
    // A page that adds nothing ends the list, whatever the count said.
    if (added == 0) m_exhausted = true;
    return added;
}

void TfLI5128::wf_Display() {
    // A search started while a page loads is ignored.
    if (m_loading) return;
    RemoteConnection& db = fKDM->db;
    // The paging state is reset first, so a failing count leaves m_listSql empty and MorePages
    // false.
    m_listSql.clear();
    m_listParams.clear();
    m_offset = 0;
    m_exhausted = false;
    NumCurCount->SetValue(0);
    NumTotCount->SetValue(0);
    m_loading = true;
    int added = 0;
    try {
        if (!db.isConnected()) db.connect();
        const CsProgressStatements s = BuildCsProgressStatements(Filter());
        qry.setSql(s.count);
        qry.setParams(s.params);
        qry.open();
        // The count query's ALLCNT becomes the total that MorePages compares the loaded rows with.
        NumTotCount->SetValue(qry.fieldByName(QStringLiteral("ALLCNT")).asInteger());
        m_listSql = s.list;
        m_listParams = s.params;
        // The lines grid is emptied only once the count has succeeded.
        grd1->ClearAll();
        added = LoadPage(true);
    } catch (const DataError& e) {
        // The flag is cleared before the dialog, so the screen is usable again after an error.
        m_loading = false;
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    m_loading = false;
    if (added == 0) {
        Notice(kNotFound, FRMDAT_SA);
        return;
    }
    grd->setFocus();
    // Alternate row colours are painted only in the current form, after each load.
    if (!m_older) wf_grid_rowcoloor_add(grd);
    // The lines of the now current row are loaded once, here, since row changes during the load
    // were skipped.
    wf_Display1();
}

// More pages exist only when no page came back empty, a search has run, rows are shown and the
// total exceeds them: a total of 120 with 50 rows shown gives true, 120 with 120 gives false.
bool TfLI5128::MorePages() const {
    return !m_exhausted && !m_listSql.isEmpty() && grd->RecordCount() > 0 &&
           NumTotCount->Value() > grd->RecordCount();
}

void TfLI5128::wf_AddDisplay_Grd() {
    // Appends the next page only when one exists and no load runs; an error clears the flag and
    // shows a dialog, and the current form repaints alternate rows after a success.
    if (m_loading || !MorePages()) return;
    m_loading = true;
    try {
        LoadPage(false);
    } catch (const DataError& e) {
        m_loading = false;
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    m_loading = false;
    if (!m_older) wf_grid_rowcoloor_add(grd);
}

void TfLI5128::CheckLastRowShown() {
    // LastLoadedRowReached decides whether the last loaded row is in view; scrolling and row
    // changes both call this.
    if (!m_loading && MorePages() && LastLoadedRowReached(grd)) wf_AddDisplay_Grd();
}

void TfLI5128::wf_grid_rowcoloor_add(TktGrid* grid) {
    PaintAlternateRows(grid);
}

QString TfLI5128::ListText(const char* field) const {
    // CurrentDataRow counts from 1; a row outside the records falls back to the first one, and no
    // rows give an empty string.
    const int row = grd->CurrentDataRow;
    if (grd->RecordCount() == 0) return {};
    const int r = row >= 1 && row <= grd->RecordCount() ? row - 1 : 0;
    return TktGrid::SlotText(grd->GetCellOfTextArray(grd->FindCi(QString::fromLatin1(field)), r));
}

void TfLI5128::wf_Display1() {
    // Loads the lines of the selected list row by its DUNCDE; a database error is not caught here
    // and leaves for the caller.
    RemoteConnection& db = fKDM->db;
    if (!db.isConnected()) db.connect();
    qry1.setSql(CsLinesStatement(m_older));
    qry1.setParams({ListText("DUNCDE")});
    qry1.open();
    grd1->SelectFromDB2(&qry1);
}

void TfLI5128::grdDblClick() {
    // The older form opens no tracking screen.
    if (m_older || grd->RecordCount() == 0) return;
    // The main window keeps one tracking screen and reuses its tab.
    if (ScreenHost* host = ScreenHost::instance())
        host->ShowTrackingScreen(ListText("DUNCDE"), this);
}

// ---- the lines ----

void TfLI5128::grd1RowCountChanged(int oldCount, int newCount) {
    // Only a row the user moves into on the lines grid; a reload fills rows of its own.
    QWidget* active = focusWidget();
    // A new row counts only while the lines grid or a child of it has focus.
    if (!active || (active != grd1 && !grd1->isAncestorOf(active))) return;
    // Only a grid that grew in an editing mode gets a new line; r is the index of the last row.
    if (CA1->GetCurStateMode() == smBrowse || newCount <= oldCount || newCount < 1) return;
    const int r = newCount - 1;
    auto set = [this, r](const char* field, const QVariant& value) {
        grd1->SetCellOfTextArray(value, grd1->FindCi(QString::fromLatin1(field)), r);
    };
    // The new line takes the selected shipment's waybill and order code, the session's staff code
    // and name, and the current date and time.
    const QDateTime now = QDateTime::currentDateTime();
    set("DUNCDE", ListText("DUNCDE"));
    set("ORDCDE", ListText("ORDCDE"));
    set("SLINEE", 0);
    set("SABUNN", gDAESAB);
    set("KORNME", gKORNM1);
    set("CSSDAT", now.toString(QStringLiteral("yyyyMMdd")));
    set("CSSTIM", now.toString(QStringLiteral("HH:mm")));
    // The texts and progress start empty, and COLCNT then continues from the row above: a previous
    // line numbered 3 makes this one 4, and the first line gets 1.
    for (const char* field : {"CUSRMK", "RESRMK", "CSSGBN", "CSSGBNDSC"})
        set(field, QString());
    set("COLCNT", r == 0 ? 1 : CsLineText(grd1, "COLCNT", r - 1).toInt() + 1);
    // The consultation type and its name are copied from the line above.
    if (r > 0)
        for (const char* field : {"CSSCDE", "CSSCDEDSC"})
            set(field, grd1->GetCellOfTextArray(grd1->FindCi(QString::fromLatin1(field)), r - 1));
}

// Checks a finished line in a fixed order and saves it; any refusal sets Cancel and returns, so
// the row stays in editing. Claim lines without a shipment customer are refused before field
// validation, the staff rule comes before the completion rules, and the time is normalised only
// just before saving.
void TfLI5128::grd1EndRowEdit(int DataRow, bool& Cancel) {
    const TStateMode state = CA1->GetCurStateMode();
    // Rows left in browse mode are not checked or saved.
    if (state != smEdit && state != smInsert) return;
    const int r = DataRow - 1;
    auto confirm = [this](const QString& text) {
        ShowMsgDlg(text, mkInformation, TMessageButtons{mbYes}, kConfirmCaption, this);
    };
    const QString type = CsLineText(grd1, "CSSCDE", r);
    // Claims of a waybill without its shipment row are kept on the tracking screen.
    if (IsClaimType(type) && ListText("CUSCDE").isEmpty()) {
        confirm(QStringLiteral(
            "3개월 이전의 클레임 건에 대한 수정은 화물추적 조회에서 수정해 주세요."));
        Cancel = true;
        return;
    }
    if (!grd1->chkTransValidation(DataRow)) {
        Cancel = true;
        return;
    }
    // With rows present, editing a line whose staff code is not the session's is allowed only when
    // CSSGBN changed and none of the other listed fields did; a change of CSSGBN together with
    // CUSRMK is refused.
    if (state == smEdit && grd1->RecordCount() > 0 && CsLineText(grd1, "SABUNN", r) != gDAESAB) {
        // Another branch's line: its progress alone may change.
        if (CsLineChanged(grd1, r, {"CSSCDE", "CSSTIM", "CSSDAT", "CLISAB", "CUSRMK", "RESRMK"}) ||
            !CsLineChanged(grd1, r, {"CSSGBN"})) {
            confirm(QStringLiteral("입력사원만 수정 가능합니다."));
            Cancel = true;
            return;
        }
    }
    // Progress 2 requires a consultation type, and a claim type also requires a claim branch; the
    // cursor is moved to the missing cell.
    const bool completed = CsLineText(grd1, "CSSGBN", r) == QLatin1String("2");
    if (completed && type.isEmpty()) {
        Notice(QStringLiteral("상담유형을 입력하여 주세요..."));
        grd1->goCell(grd1->FindCi(QStringLiteral("CSSCDE")), DataRow);
        Cancel = true;
        return;
    }
    if (completed && IsClaimType(type) && CsLineText(grd1, "CLISAB", r).isEmpty()) {
        Notice(QStringLiteral("클레임지사를 입력하여 주세요..."));
        grd1->goCell(grd1->FindCi(QStringLiteral("CLISAB")), DataRow);
        Cancel = true;
        return;
    }
    grd1->SetCellOfTextArray(NormalizeCsTime(CsLineText(grd1, "CSSTIM", r)),
                             grd1->FindCi(QStringLiteral("CSSTIM")), r);
    // The save gets the selected shipment's waybill, date and customer and the progress-inquiry
    // claim policy; on failure the cursor goes to the row's first column and the row stays in
    // editing.
    const bool saved = SaveCsLine(grd1, fKDM->db, state, DataRow, ClaimPolicy::progressInquiry(),
                                  {ListText("DUNCDE"), ListText("ADDDAT"), ListText("CUSCDE")});
    if (!saved) {
        Notice(kNotSaved);
        grd1->goCell(0, DataRow);
        Cancel = true;
    }
}

// Saves through the same checks as leaving the row, only when CA1 is on the lines area in edit or
// insert mode and a row is current; success returns CA1 to browse and moves on through
// MoveAfterCsLineSave.
void TfLI5128::wf_Save_CA() {
    const TStateMode state = CA1->GetCurStateMode();
    if (CA1->GetCurAreaMode() != amMG || (state != smEdit && state != smInsert)) return;
    const int row = grd1->CurrentDataRow;
    if (row <= 0) return;
    bool cancel = false;
    grd1EndRowEdit(row, cancel);
    if (cancel) return;
    CA1->SetCurStateMode(smBrowse);
    MoveAfterCsLineSave(grd1, row);
}

// Drops the pending edit of an editing row and returns CA1 to browse; the list area is left alone.
void TfLI5128::wf_Cancel_CA() {
    if (CA1->GetCurAreaMode() != amMG) return;
    const TStateMode state = CA1->GetCurStateMode();
    if (state == smEdit || state == smInsert) grd1->CancelRecord();
    CA1->SetCurStateMode(smBrowse);
}
