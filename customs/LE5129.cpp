/*
 * Runs the cargo information correction screen. A search area fills the waybill grid from L111
 * page by page, and the line grid below shows the L109 lines of the focused waybill row. Search
 * turns the fields into a CargoSearch, and BuildCargoStatements turns that into a count and a list
 * statement. LoadPage then fetches one page at a time, when the grid is scrolled to its end or the
 * down-arrow is pressed. Each edited row is saved when it is left or when Save is pressed, through
 * SaveWaybillCorrection or SaveLineCorrection; a refused save keeps the row in edit. m_loading
 * stays set during a search or page load so the sort, row-change and scroll handlers do not start
 * another load.
 */
#include "customs/LE5129.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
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
#include "tracking/InquiryPage.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const TColor kEditable = 0xEAEFA7; // RGB(167, 239, 234): edited and saved here
const TColor kReadOnly = 0xFFF4F0; // RGB(240, 244, 255)

// Each search control is one line of 21 pixels, placed by left, top and width.
QRect at(int x, int y, int w) {
    return {x, y, w, 21};
}

bool isCustomerUser() {
    return gUserKind == UserKind::Customer;
}
bool isBranchUser() {
    return gUserKind == UserKind::Branch;
}

// Display-only column: no input, no transaction and the pale colour; every other option keeps its
// default.
ColumnOptions shown(TAlign align = alLeft) {
    return {.align = align,
            .readOnly = true,
            .input = itNone,
            .transaction = ttNone,
            .backColor = kReadOnly};
}
// Invisible columns still carry their values, so Cell can read fields such as SNDADD and OWNADD
// from them.
ColumnOptions hidden() {
    return {.visible = false, .readOnly = true, .input = itNone, .transaction = ttNone};
}
// Unlike shown and hidden, this leaves input and transaction at their defaults and sets only the
// length and the colour of the saved columns.
ColumnOptions editable(int length) {
    return {.length = double(length), .backColor = kEditable};
}
// Numeric, right-aligned and read-only, shown through the mask; required still marks the column
// for the grid's row validation.
ColumnOptions number(const char* mask, bool required = false) {
    ColumnOptions o = shown(alRight);
    o.dataType = dttNumeric;
    o.mask = QString::fromLatin1(mask);
    o.required = required;
    return o;
}

void addColumn(TkcGridColAttrs& columns, const char* title, const char* field, int width,
               const ColumnOptions& options) {
    columns.add(gridColumn(QString::fromUtf8(title), QString::fromLatin1(field), width, options));
}

// Rows edited in place, no empty row for new entries; the focused cell yellow on black.
void InitEditOnlyGrid(TktGrid* grid, TkcPanel* area, TkcGridAttr& attr, TkcGridColAttrs& columns) {
    attr.ParentArea = area;
    attr.GridType = gtEditOnly;
    attr.EntryType = etNone;
    attr.FocusBackColor = clYellow;
    attr.FocusForeColor = clBlack;
    // A grid that cannot be built ends the program through qFatal, which names the grid.
    if (!grid->init(&attr, &columns)) qFatal("TfLE5129: %s", qPrintable(grid->objectName()));
    grid->ColSorted = false;
}

} // namespace

TfLE5129::TfLE5129(QWidget* owner)
    : TSuperForm(owner), qry(fKDM ? &fKDM->db : nullptr), qry2(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLE5129"));
    setWindowTitle(QStringLiteral("화물정보수정입력-[LE5129]"));
    Tag = 1;
    QVBoxLayout* layout = InquiryFrame(this, TButtonSet{FindB, NewB, SaveB, CancelB}, CA);
    CA->SetBtnCaption(FindB, QStringLiteral("조회(F2)"));
    CA->SetBtnCaption(NewB, QStringLiteral("추가(F3)"));
    CA->SetBtnCaption(SaveB, QStringLiteral("저장(F4)"));
    CA->SetBtnCaption(CancelB, QStringLiteral("취소(Esc)"));
    BuildSearchArea();
    layout->addWidget(SA);

    QHBoxLayout* counters = InquiryCounterStrip(this, layout);
    NumTotCount = InquiryCounter(counters, "NumTotCount", QStringLiteral("전체레코드 :"));
    NumCurCount = InquiryCounter(counters, "NumCurCount", QStringLiteral("조회된 레코드 :"));
    SpeedButton2 = new QToolButton(counters->parentWidget());
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setArrowType(Qt::DownArrow);
    // Loads the next page by hand, the same path as reaching the last loaded row.
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { wf_AddDisplay_Grd(); });
    counters->addWidget(SpeedButton2);
    counters->addStretch(1);

    BuildWaybillGrid();
    // The waybill grid takes the spare height; the line grid is fixed at 180.
    layout->addWidget(DG, 1);
    BuildLinesGrid();
    layout->addWidget(MG);
}

TfLE5129::~TfLE5129() = default;

void TfLE5129::BuildSearchArea() {
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    Combodat = new QComboBox(SA);
    Combodat->setObjectName(QStringLiteral("Combodat"));
    // Index 0 searches by registration date and index 1 by receipt date, as Search reads them.
    Combodat->addItems({QStringLiteral("등록일자"), QStringLiteral("접수일자")});
    Combodat->setGeometry(at(6, 6, 90));
    ADDDAT_SA = InquiryDateEdit(SA, QStringLiteral("ADDDAT_SA"), at(100, 6, 120));
    ADDDA1_SA = InquiryDateEdit(SA, QStringLiteral("ADDDA1_SA"), at(226, 6, 120));

    // Read-only name edits, filled by the code edit that names them as its nameEdit. ttSelectOnly
    // keeps them out of any save.
    auto name = [this](const char* field, const char* object, const QRect& place) {
        return textEdit(SA, QString::fromLatin1(field), QString(),
                        {.name = QString::fromLatin1(object),
                         .at = place,
                         .type = ftForeignKeyName,
                         .transaction = ttSelectOnly,
                         .length = 10,
                         .modeChange = false});
    };
    InquiryCustomerEdits(SA, at(440, 6, 86), at(530, 6, 120), CUSCDE_SA, CUSNME_SA);
    BIZSABDSC_SA = name("KORNME", "BIZSABDSC_SA", at(850, 6, 120));
    // The sales rep pop-up offers only staff of department '701'; the chosen code's KORNME lands
    // in BIZSABDSC_SA.
    BIZSAB_SA =
        popEdit(SA, QStringLiteral("BIZSAB"), QStringLiteral("영업사원"),
                {.query = PopupQuery(
                     "Select SABUNN[코드], KORNME[코드명] from L101 WHERE DPTCDE = '701'  "),
                 .joinTable = QStringLiteral("L101"),
                 .joinField = QStringLiteral("KORNME"),
                 .nameEdit = BIZSABDSC_SA},
                {.name = QStringLiteral("BIZSAB_SA"),
                 .at = at(760, 6, 86),
                 .transaction = ttNone,
                 .length = 16,
                 .modeChange = false});
    GUKNME_SA = name("GUKNME", "GUKNME_SA", at(190, 34, 120));
    GUKGAA_SA = popEdit(SA, QStringLiteral("GUKGAA"), QStringLiteral("국가코드"),
                        {.query = PopupQuery("Select GUKGAA[국가코드], GUKNME[코드명] from R001  "),
                         .joinTable = QStringLiteral("R001"),
                         .joinField = QStringLiteral("GUKNME"),
                         .nameEdit = GUKNME_SA},
                        {.name = QStringLiteral("GUKGAA_SA"),
                         .at = at(100, 34, 86),
                         .transaction = ttNone,
                         .length = 16,
                         .modeChange = false});
    DUNCDE_SA = textEdit(SA, QStringLiteral("DUNCDE"), QStringLiteral("접수번호"),
                         {.name = QStringLiteral("DUNCDE_SA"),
                          .at = at(440, 34, 210),
                          .transaction = ttNone,
                          .length = 30,
                          .modeChange = false});
    Radio1 = new TRadioGroup(
        {QStringLiteral("국가"), QStringLiteral("서비스"), QStringLiteral("거래처명")}, SA);
    Radio1->setObjectName(QStringLiteral("Radio1"));
    Radio1->setTitle(QStringLiteral("정렬구분"));
    Radio1->setGeometry(680, 30, 290, 40);
    // A new sort order reruns the search, except while a search or page is loading.
    Radio1->OnChange = [this] {
        if (!m_loading) wf_Find_CA();
    };
    SA->setFixedHeight(76);
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("A102");
    SA->init(m_saAttr);
}

void TfLE5129::BuildWaybillGrid() {
    DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("L111"), m_dgAttr, grd,
                      QStringLiteral("grd"));
    TkcGridColAttrs& c = m_grdCols;
    auto add = [&c](const char* title, const char* field, int width, const ColumnOptions& o) {
        addColumn(c, title, field, width, o);
    };
    c.add(InquiryRowNumberColumn());
    ColumnOptions key = shown(alCenter);
    // DUNCDE is the row's primary key, and grdEndRowEdit sends the correction under it.
    key.type = ftPrimaryKey;
    add("연결송장번호", "DUNCDE", 100, key);
    add("현지송장번호", "CHNCDE", 100, shown());
    add("생성일자", "ADDDAT", 70, shown(alCenter));
    add("관리차수", "ADMCHH", 40, hidden());
    add("일련번호", "ADMSER", 40, hidden());
    ColumnOptions customer = shown(alCenter);
    customer.required = true;
    add("거래처", "CUSCDE", 70, customer);
    add("거래처명", "CUSNME", 100, shown());
    add("집하일자", "GIPDAT", 70, shown(alCenter));
    add("주문번호", "ORDCDE", 100, editable(30));
    // Weights and charges are the terminal's: shown here, never typed.
    add("실중량", "WEIGHT", 60, number("#0.00", true));
    add("실운임", "AIRAMT", 60, number("##,#0"));
    add("가로", "SGAROO", 50, number("#0.00", true));
    add("세로", "SSEROO", 50, number("#0.00", true));
    add("높이", "HEIGHT", 50, number("#0.00", true));
    add("부피중량", "WEIGH2", 60, number("#0.00", true));
    add("부피운임", "DOOAMT", 60, number("##,#0"));
    add("송화인명", "SNDNME", 100, shown());
    add("송화인우편번호", "SNDZIP", 90, shown(alCenter));
    add("송화인주소 1", "SNDAD1", 150, shown());
    add("송화인주소 2", "SNDAD2", 150, shown());
    add("송화인주소", "SNDADD", 40, hidden());
    add("송화인전화", "SNDTEL", 100, shown());
    ColumnOptions required = shown(alCenter);
    required.required = true;
    add("국가코드", "GUKGAA", 60, required);
    add("국가명", "GUKNME", 100, shown());
    add("서비스구분", "SERGBN", 70, required);
    add("서비스명", "SERNME", 100, shown());
    add("수취인명", "MEMNME", 120, editable(26));
    add("수취인우편번호", "OWNZIP", 90, editable(10));
    add("수취인주소 1", "OWNAD1", 150, editable(70));
    add("수취인주소 2", "OWNAD2", 150, editable(70));
    add("수취인주소 3", "OWNAD3", 150, editable(70));
    add("수취인도시명", "OWNAD4", 100, editable(70));
    add("수취인주명", "OWNAD5", 80, editable(50));
    add("수취인이메일", "OWNEML", 120, editable(26));
    add("수취인주소", "OWNADD", 40, hidden());
    add("수취인전화1", "OWNTE1", 80, editable(10));
    add("수취인전화2", "OWNTE2", 80, editable(15));
    add("수취인전화3", "OWNTE3", 80, editable(15));
    add("수취인전화4", "OWNTE4", 80, editable(16));
    add("상품명", "ITMLST", 40, hidden());
    add("수량", "ORDQTY", 60, number("#,##0"));
    add("내품가격", "ORDAMT", 80, number("#,##0.00"));
    InitEditOnlyGrid(grd, DG, m_grdAttr, m_grdCols);
    grd->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amDG); };
    grd->OnExit = [this](QObject*) { grdExit(); };
    grd->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grdEndRowEdit(row, cancel); };
    // The lines follow the focused waybill. This is skipped while loading, because wf_Find_CA
    // shows the lines itself once the load ends.
    grd->OnRowChanged = [this](QObject*, int oldRow, int newRow) {
        if (m_loading || oldRow == newRow) return;
        wf_Display_Lines();
        CheckLastRowShown();
    };
    // Scrolling also checks whether the last loaded row is in view, so the next page arrives
    // without the button.
    connect(grd->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { CheckLastRowShown(); });
}

void TfLE5129::BuildLinesGrid() {
    MG = gridOnlyArea(this, QStringLiteral("MG"), amMG, CA, QStringLiteral("L109"), m_mgAttr, GRD2,
                      QStringLiteral("GRD2"));
    MG->setFixedHeight(180);
    TkcGridColAttrs& c = m_linesCols;
    auto add = [&c](const char* title, const char* field, int width, const ColumnOptions& o) {
        addColumn(c, title, field, width, o);
    };
    c.add(InquiryRowNumberColumn());
    // Both keys are hidden. The numeric type is set only after DUNCDE is added, so only ADMSLN is
    // numeric.
    ColumnOptions key = hidden();
    key.type = ftPrimaryKey;
    add("접수번호", "DUNCDE", 40, key);
    key.dataType = dttNumeric;
    add("일련번호", "ADMSLN", 40, key);
    add("주문번호", "ORDCDE", 100, shown());
    // ITMLST, ITMSIN, HSCODE and WONSAN are the only typed columns, and they are the four text
    // fields a LineCorrection carries besides its keys.
    add("품목", "ITMLST", 200, editable(300));
    add("신고용상품명", "ITMSIN", 160, editable(200));
    add("HSCODE", "HSCODE", 100, editable(100));
    add("원산지", "WONSAN", 80, editable(60));
    add("수량", "ORDQTY", 60, number("##,#0"));
    add("내품단가", "ITMAMT", 80, number("#,##0.###"));
    add("내품가격", "ORDAMT", 80, number("#,##0.###"));
    InitEditOnlyGrid(GRD2, MG, m_linesAttr, m_linesCols);
    GRD2->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amMG); };
    GRD2->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { GRD2EndRowEdit(row, cancel); };
}

// ---- opening and the search ----

void TfLE5129::wf_InitForm() {
    CUSCDE_SA->clear();
    BIZSAB_SA->clear();
    GUKGAA_SA->clear();
    for (TkcEdit* e : {CUSNME_SA, BIZSABDSC_SA, GUKNME_SA, DUNCDE_SA})
        e->clear();
    // Both dates start at today as 'yyyyMMdd', so a search right after opening covers today only.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    ADDDAT_SA->SetText(today);
    ADDDA1_SA->SetText(today);
    // A customer user's own code is fixed and hidden, and the sales rep is hidden. A branch user's
    // sales rep is fixed and shown disabled.
    if (isCustomerUser()) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
        for (QWidget* w : {static_cast<QWidget*>(CUSCDE_SA), static_cast<QWidget*>(CUSNME_SA)}) {
            w->setEnabled(false);
            w->setVisible(false);
        }
        BIZSAB_SA->setVisible(false);
        BIZSABDSC_SA->setVisible(false);
    } else if (isBranchUser()) {
        BIZSAB_SA->setText(gDAESAB);
        BIZSABDSC_SA->setText(gKORNM1);
        BIZSAB_SA->setEnabled(false);
        BIZSABDSC_SA->setEnabled(false);
    }
    ADDDAT_SA->setFocus();
}

CargoSearch TfLE5129::Search() const {
    CargoSearch s;
    s.byReceiptDate = Combodat->currentIndex() == 1;
    s.fromDate = ADDDAT_SA->Text();
    s.toDate = ADDDA1_SA->Text();
    // The fixed users' own scope, whatever their hidden fields hold.
    s.customer = isCustomerUser() ? gCUSCDE : CUSCDE_SA->text().trimmed();
    s.branch = isBranchUser() ? gDAESAB : BIZSAB_SA->text().trimmed();
    s.country = GUKGAA_SA->text().trimmed();
    s.number = DUNCDE_SA->text().trimmed();
    // Any index other than 0 to 2 leaves the CargoSearch default sort.
    switch (Radio1->ItemIndex()) {
    case 0:
        s.sort = CargoSort::Country;
        break;
    case 1:
        s.sort = CargoSort::Service;
        break;
    case 2:
        s.sort = CargoSort::CustomerName;
        break;
    default:
        break;
    }
    return s;
}

int TfLE5129::LoadPage(bool first) {
    // The offset grows by a whole page however many rows arrived: with page size P, the first call
    // reads from 0 and the next from P.
    const int added =
        LoadListPage(grd, qry, m_listSql + InquiryPage(m_offset), m_listParams, first);
    m_offset += kInquiryPageSize;
    NumCurCount->SetValue(NumCurCount->Value() + added);
    // A page that adds nothing ends the list, whatever the count said.
    if (added == 0) m_exhausted = true;
    return added;
}

void TfLE5129::wf_Find_CA() {
    if (m_loading) return;
    if (ADDDAT_SA->Text().isEmpty()) {
        Notice(CargoText::NoSearchDate, ADDDAT_SA);
        return;
    }
    NumTotCount->SetValue(0);
    NumCurCount->SetValue(0);
    const CargoStatements s = BuildCargoStatements(Search());
    RemoteConnection& db = fKDM->db;
    // m_loading is set before any query so the sort, row-change and scroll handlers stay quiet;
    // both the error path and the normal path clear it.
    m_loading = true;
    try {
        if (!db.isConnected()) db.connect();
        GRD2->ClearAll();
        // An empty count statement marks the number search.
        if (s.count.isEmpty()) {
            // The number search reads everything at once and keeps the list statement.
            qry.setSql(s.list);
            qry.setParams(s.params);
            qry.open();
            grd->SelectFromDB2(&qry);
            NumTotCount->SetValue(grd->RecordCount());
            NumCurCount->SetValue(grd->RecordCount());
        } else {
            qry.setSql(s.count);
            qry.setParams(s.params);
            qry.open();
            // The total from ALLCNT is what MorePages compares with the rows loaded so far.
            NumTotCount->SetValue(qry.fieldByName(QStringLiteral("ALLCNT")).asInteger());
            m_listSql = s.list;
            m_listParams = s.params;
            m_offset = 0;
            m_exhausted = false;
            LoadPage(true);
        }
    } catch (const DataError& e) {
        m_loading = false;
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    m_loading = false;
    CA->SetCurAreaMode(amDG);
    grd->setFocus();
    // With rows, the lines of the current row are shown. With none, the counters are zeroed and
    // the cursor goes to ORDCDE of row 1.
    if (grd->RecordCount() > 0) {
        wf_Display_Lines();
    } else {
        NumTotCount->SetValue(0);
        NumCurCount->SetValue(0);
        grd->goCell(grd->FindCi(QStringLiteral("ORDCDE")), 1);
    }
}

bool TfLE5129::MorePages() const {
    // A total of 250 with 100 rows loaded gives true. A number search sets the total to the rows
    // read, so the last test fails for it.
    return !m_exhausted && !m_listSql.isEmpty() && grd->RecordCount() > 0 &&
           NumTotCount->Value() > grd->RecordCount();
}

void TfLE5129::wf_AddDisplay_Grd() {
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
}

void TfLE5129::CheckLastRowShown() {
    if (!m_loading && MorePages() && LastLoadedRowReached(grd)) wf_AddDisplay_Grd();
}

QString TfLE5129::Cell(TktGrid* grid, const char* field, int row) const {
    // Rows are 1-based and the text array 0-based; a row outside 1..RecordCount, row 0 included,
    // yields an empty string.
    if (row < 1 || row > grid->RecordCount()) return {};
    return TktGrid::SlotText(
        grid->GetCellOfTextArray(grid->FindCi(QString::fromLatin1(field)), row - 1));
}

void TfLE5129::wf_Display_Lines() {
    // A row in insert mode has no saved waybill, so the line grid is only emptied.
    if (grd->GetCurStateMode() == smInsert) {
        GRD2->ClearAll();
        return;
    }
    const int row = grd->CurrentDataRow;
    if (row < 1) return;
    // A DataError is shown here rather than passed up into the grid's row-change handler.
    try {
        qry2.setSql(CargoLinesStatement());
        qry2.setParams({Cell(grd, "DUNCDE", row)});
        qry2.open();
        GRD2->SelectFromDB2(&qry2);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

// ---- the saves ----

bool TfLE5129::EditingGrid(TktGrid* grid) const {
    const TStateMode state = grid->GetCurStateMode();
    return state == smEdit || state == smInsert;
}

void TfLE5129::grdEndRowEdit(int DataRow, bool& Cancel) {
    // When the grid is not editing, nothing is saved and Cancel stays untouched, so the row is
    // left freely.
    if (!EditingGrid(grd)) return;
    // A row added by New has no number to be written under: it stays until cancelled.
    if (grd->GetCurStateMode() == smInsert || !grd->chkTransValidation(DataRow)) {
        Cancel = true;
        return;
    }
    WaybillCorrection w;
    w.waybill = Cell(grd, "DUNCDE", DataRow);
    // Every column of kCargoWaybillColumns is read from the row by its field name, whether or not
    // it can be typed.
    for (const QString& c : kCargoWaybillColumns)
        w.values[c] = Cell(grd, c.toLatin1().constData(), DataRow);
    // On a refusal the message is shown and the cursor moves to the column the refusal names;
    // Cancel keeps the row in edit.
    if (const auto refusal = SaveWaybillCorrection(fKDM->db, CurrentUserSession(), w)) {
        Notice(refusal->message);
        grd->goCell(grd->FindCi(refusal->focus), DataRow);
        Cancel = true;
    }
}

void TfLE5129::GRD2EndRowEdit(int DataRow, bool& Cancel) {
    if (!EditingGrid(GRD2)) return;
    if (GRD2->GetCurStateMode() == smInsert || !GRD2->chkTransValidation(DataRow)) {
        Cancel = true;
        return;
    }
    // Only the two keys and the four typed text fields go to the save.
    const LineCorrection line{Cell(GRD2, "DUNCDE", DataRow), Cell(GRD2, "ADMSLN", DataRow).toInt(),
                              Cell(GRD2, "ITMLST", DataRow), Cell(GRD2, "ITMSIN", DataRow),
                              Cell(GRD2, "HSCODE", DataRow), Cell(GRD2, "WONSAN", DataRow)};
    const LineSaveResult r = SaveLineCorrection(fKDM->db, CurrentUserSession(), line);
    if (r.refusal) {
        Notice(r.refusal->message);
        GRD2->goCell(GRD2->FindCi(r.refusal->focus), DataRow);
        Cancel = true;
        return;
    }
    // Without totals the waybill row is left as it is.
    if (!r.totals) return;
    // The waybill row shows the new totals, and a later recipient save never sees old ones.
    const int row = grd->CurrentDataRow;
    // The totals are copied only when the focused waybill row is the line's own waybill.
    if (Cell(grd, "DUNCDE", row) != line.waybill) return;
    grd->SetCellOfTextArray(QString::number(r.totals->quantity),
                            grd->FindCi(QStringLiteral("ORDQTY")), row - 1);
    grd->SetCellOfTextArray(r.totals->amount.toString(2), grd->FindCi(QStringLiteral("ORDAMT")),
                            row - 1);
}

void TfLE5129::MoveAfterSave(TktGrid* grid, int row) {
    // After saving row 3 of 5 the cursor goes to row 4, and after row 5 of 5 to row 4. After row 1
    // of 1 it does not move.
    const int col = std::max(grid->CurrentDataCol - 1, 0);
    const int target = row < grid->RecordCount() ? row + 1 : row - 1;
    if (target >= 1) grid->goCell(col, target);
}

void TfLE5129::wf_Save_CA() {
    // Save acts on the line grid when its area is current, else on the waybill grid.
    TktGrid* grid = CA->GetCurAreaMode() == amMG ? GRD2 : grd;
    if (!EditingGrid(grid)) return;
    const int row = grid->CurrentDataRow;
    if (row <= 0) return;
    bool cancel = false;
    if (grid == grd)
        grdEndRowEdit(row, cancel);
    else
        GRD2EndRowEdit(row, cancel);
    // A refused save leaves the row in edit where it is.
    if (cancel) return;
    grid->SetCurStateMode(smBrowse);
    MoveAfterSave(grid, row);
}

void TfLE5129::grdExit() {
    // Leaving the waybill grid saves an edited row. An inserted row is not sent to save, since
    // grdEndRowEdit would cancel it anyway.
    if (grd->GetCurStateMode() == smEdit) wf_Save_CA();
}

void TfLE5129::wf_New_CA() {
    if (ADDDAT_SA->Text().isEmpty()) {
        Notice(CargoText::NoNewDate, ADDDAT_SA);
        return;
    }
    if (CA->GetCurAreaMode() != amDG) return;
    // With rows loaded, the search runs again first, so the new row follows a fresh first page
    // instead of the pages scrolled in.
    if (grd->RecordCount() > 0) wf_Find_CA();
    // The edit-only grid keeps no empty row: the new one is appended here, numbered "0".
    grd->NewRowTextArray();
    grd->SetRecordCount(grd->RecordCount() + 1);
    // The row-number column COLCNT of the new row gets 0.
    grd->SetCellOfTextArray(0, grd->FindCi(QStringLiteral("COLCNT")), grd->RecordCount() - 1);
    // NewRecord puts the grid in insert mode, which grdEndRowEdit and wf_Display_Lines test; the
    // lines are cleared because the new row has none.
    grd->NewRecord();
    GRD2->ClearAll();
}

void TfLE5129::wf_Cancel_CA() {
    TktGrid* grid = CA->GetCurAreaMode() == amMG ? GRD2 : grd;
    if (grid == grd && grd->GetCurStateMode() == smInsert) {
        // The row New appended goes again; the rows before it stay as loaded.
        const int last = grd->RecordCount();
        // Drops the last value of every column array, which is the appended row.
        for (auto& column : grd->TextArray)
            if (!column.empty()) column.pop_back();
        grd->SetRowCount(grd->RowCount() - 1);
        grd->SetRecordCount(last - 1);
        grd->SetCurStateMode(smBrowse);
        // If rows remain, the cursor goes to ORDCDE of the new last row and its lines are shown
        // again.
        if (last > 1) grd->goCell(grd->FindCi(QStringLiteral("ORDCDE")), last - 1);
        wf_Display_Lines();
    } else if (EditingGrid(grid)) {
        // Otherwise an edited row goes back to its earlier values; either way the area ends in
        // browse mode.
        grid->CancelRecord();
    }
    CA->SetCurStateMode(smBrowse);
}
