/*
 * Lists a customer's picked shipments for one receipt date and prints their waybills. The upper
 * grid grd holds one row per batch (ADMCHH) plus a totals row at index 0. Choosing a batch
 * restarts the single-shot Timer1, and wf_Load_Detail then fills the lower grid grd1 with that
 * batch's shipments. It also rebuilds m_selection for the order-sheet print. RBS1 lists shipments
 * not yet printed (PIKPRN empty) and RBS2 lists printed ones for reissue; Combo1 can add a carrier
 * filter that m_carrierChosen and m_carrier carry into every later query. wf_Print_CA checks the
 * account, the print settings and the ticked rows, reprices new issues through PriceTicked, then
 * PrintTicked prints, marks each printed waybill and updates both lists.
 */
#include "waybill/LR5112.h"

#include "framework/ScreenHost.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/ListColumns.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/ScopeStatements.h"
#include "shell/rules/ShipmentPricing.h"
#include "waybill/AE1120W.h"
#include "waybill/AccountCheck.h"
#include "waybill/LW5112.h"
#include "waybill/PR000W.h"
#include "waybill/PrintDispatch.h"
#include "waybill/PrintListRules.h"
#include "waybill/SingleWaybillRules.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <exception>
#include <optional>

namespace {

// Whatever code the box holds, a branch user lists only the customers his popup offers.
QString UserScopeSql(QList<SqlValue>& params) {
    // The fragment's params are appended to the end of the caller's list, so its text must go
    // after every placeholder whose value was added earlier; both queries here append it last.
    const SqlFragment scope =
        ScopeStatements::rowCustomerCondition(CurrentUserSession(), QStringLiteral("A.CUSCDE"));
    params += scope.params;
    return scope.text;
}

// These names are bound to PrintList's message texts, so this screen shows the same wording
// PrintList holds.
const QString& kSettingsText = PrintList::kSettingsMissingText;
const QString& kPrintErrorText = PrintList::kPrintErrorText;
const QString kDoneText = QStringLiteral(" 프린터 출력을 완료하였습니다. ");
// Written into the ADDDAT1 cell of grd's row 0, beside the summed ITMCNT and ITMCN1 of all
// batches.
const QString kTotals = QStringLiteral("합   계");

// Batch grid columns: title, field, width, alignment, a flag and format read by listOptions, and
// data type. ITMCNT and ITMCN1 are the COUNT(*) and SUM(A.INNEND = 'Y') that FillBatches selects.
const ListColumn kBatchColumns[] = {
    {"거래처", "CUSCDE", 80, alLeft, false, "", dttCharacter},
    {"접수일자", "ADDDAT", 80, alLeft, false, "", dttCharacter},
    {"접수일자", "ADDDAT1", 80, alLeft, true, "", dttCharacter},
    {"생성차수", "ADMCHH", 60, alCenter, true, "", dttCharacter},
    {"레이아웃양식", "LAYNME", 80, alLeft, true, "", dttCharacter},
    {"접수수량", "ITMCNT", 80, alRight, true, "#,##0", dttNumeric},
    {"인수수량", "ITMCN1", 80, alRight, true, "#,##0", dttNumeric},
};

// Shipment grid columns in display order. WEIGHT and OWNADD each appear twice with different
// settings. OPTSER stays empty from the query and is filled only for the item sort. PIKCDE is the
// print count that a reissue raises by one in the grid.
const ListColumn kShipmentColumns[] = {
    {"거래처", "CUSCDE", 60, alCenter, false, "", dttCharacter},
    {"거래처", "CUSNME", 100, alCenter, false, "", dttCharacter},
    {"접수일자", "ADDDAT", 60, alCenter, false, "", dttCharacter},
    {"관리차수", "ADMCHH", 40, alCenter, false, "", dttNumeric},
    {"관리번호", "ADMSER", 40, alCenter, false, "", dttNumeric},
    {"등록구분", "INNENDDSC", 60, alLeft, true, "", dttCharacter},
    {"레이아웃", "LAYNME", 70, alLeft, true, "", dttCharacter},
    {"수화인", "MEMNME", 120, alCenter, true, "", dttCharacter},
    {"주소", "OWNADD", 200, alLeft, true, "", dttCharacter},
    {"자택전화", "OWNTEL", 120, alLeft, true, "", dttCharacter},
    {"송장번호", "DUNCDE", 100, alCenter, true, "", dttCharacter},
    {"주문번호", "ORDCDE", 100, alLeft, true, "", dttCharacter},
    {"국가", "GUKGAA", 40, alLeft, true, "", dttCharacter},
    {"서비스", "SERGBN", 40, alLeft, true, "", dttCharacter},
    {"품목", "ITMLST", 180, alCenter, true, "", dttText},
    {"사은품", "TITLES", 180, alCenter, true, "", dttCharacter},
    {"수 량", "ORDQTY", 80, alRight, true, "#,##0", dttNumeric},
    {"중량(KG)", "WEIGHT", 80, alRight, false, "#,##0.00", dttNumeric},
    {"인보이스금액($)", "ORDAMT", 80, alRight, true, "#,##0.00", dttNumeric},
    {"실중량", "WEIGHT", 40, alRight, true, "##,#0.000", dttNumeric},
    {"실운임", "AIRAMT", 70, alRight, true, "##,#0", dttNumeric},
    {"현지송장번호", "CHNCDE", 100, alLeft, true, "", dttCharacter},
    {"가로", "SGAROO", 70, alRight, true, "##,#0", dttNumeric},
    {"세로", "SSEROO", 70, alRight, true, "##,#0", dttNumeric},
    {"높이", "HEIGHT", 70, alRight, true, "##,#0", dttNumeric},
    {"부피중량", "WEIGH2", 40, alRight, true, "##,#0.000", dttNumeric},
    {"부피운임", "DOOAMT", 70, alRight, true, "##,#0", dttNumeric},
    {"배송메모", "ADMEMO", 150, alCenter, false, "", dttCharacter},
    {"우편번호", "OWNZIP", 200, alLeft, false, "", dttCharacter},
    {"주소", "OWNADD", 200, alLeft, false, "", dttCharacter},
    {"출력수", "PIKCDE", 40, alCenter, true, "", dttNumeric},
    {"옵션순서", "OPTSER", 40, alCenter, false, "", dttCharacter},
};

// Row-number column shared by both grids; grd1's copy additionally gets itAutoRowCount in
// BuildGrids.
TkcGridColAttr rowNumberColumn() {
    TkcGridColAttr c = gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                                  ColumnOptions{.align = alCenter,
                                                .readOnly = true,
                                                .input = itNone,
                                                .transaction = ttNone,
                                                .dataType = dttNumeric,
                                                .primarySort = true,
                                                .backColor = 0x00FFF4F0});
    return c;
}

// Every shipment comes back with CHKBOX 'N', so a fresh load starts with nothing ticked. INNENDDSC
// is '미등록' when INNEND is empty and '등록' otherwise; the print run refuses ticked rows showing
// '등록'. Callers append WHERE and ORDER BY text directly, so the trailing blank is needed.
const char* const kShipmentSelect =
    "SELECT 0 AS COLCNT, 'N' AS CHKBOX, A.CUSCDE, A.ADDDAT, A.ADMCHH, A.ADMSER, A.ORDSER, "
    "A.MEMNME, A.OWNAD1, A.OWNAD2, A.OWNADD, A.MODTEL, A.ADMEMO, A.BUNRUU, "
    "CONCAT_WS('-', A.OWNTE1, A.OWNTE2, A.OWNTE3, A.OWNTE4) AS OWNTEL, A.DUNCDE, A.ORDCDE, "
    "A.ORDQTY, A.ORDAMT, A.ITMLST, A.ITMOP1, A.PIKCDE, A.AIRAMT, A.DOOAMT, A.ORDNME, "
    "IF(A.INNEND = '', '미등록', '등록') AS INNENDDSC, C.CUSNME, D.LAYNME, A.WEIGHT, "
    "IFNULL(E.TITLES, '') AS TITLES, A.CHNCDE, A.WEIGH2, A.SGAROO, A.SSEROO, A.HEIGHT, "
    "A.GUKGAA, A.SERGBN, A.OWNZIP, '' AS OPTSER "
    "FROM L111 A LEFT JOIN L003 C ON C.CUSCDE = A.CUSCDE "
    "LEFT JOIN J117 D ON D.CUSCDE = A.CUSCDE AND D.CUSSLN = A.CUSSLN "
    // One row per waybill: its gifts' titles joined in title order.
    "LEFT JOIN (SELECT DUNCDE, GROUP_CONCAT(TITLES ORDER BY TITLES SEPARATOR ',') AS TITLES "
    "FROM A112 GROUP BY DUNCDE) E ON E.DUNCDE = A.DUNCDE ";

} // namespace

// Both datasets use fKDM's connection. Timer1 is started once here, so the first wf_Load_Detail
// runs 500 ms after construction and returns at once while grd is still empty.
TfLR5112::TfLR5112(QWidget* owner)
    : TSuperForm(owner), SA_QRY(fKDM ? &fKDM->db : nullptr), qry(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLR5112"));
    setWindowTitle(QStringLiteral("송장출력-"));
    Tag = 1; // closes without asking
    resize(1100, 700);
    BuildSearchArea();
    BuildGrids();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    // The timer coalesces row changes. Each grdRowChanged restarts it, so only a batch row that
    // stays current for 500 ms gets its shipments loaded.
    connect(Timer1, &QTimer::timeout, this, [this] { wf_Load_Detail(); });
    Timer1->start();
}

TfLR5112::~TfLR5112() = default;

// Builds the navigator and the search panel. The navigator offers only Find, Print and Nick1, and
// Nick1 is captioned as printer settings and opens TfPR000W through wf_Nick1_CA.
void TfLR5112::BuildSearchArea() {
    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->SetVisibleButtons(TButtonSet{FindB, PrintB, Nick1B});
    CA->SetBtnCaption(Nick1B, QStringLiteral("프린터설정"));
    kcNavi = CA;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 40, 1100, 64);
    // wf_Search_Batch refuses to search while this date is blank. The date is also the ADDDAT
    // bound in both queries.
    FRMDAT_SA = calEdit(SA, QStringLiteral("FRMDAT"), QStringLiteral("접수일자"),
                        {.name = QStringLiteral("FRMDAT_SA"),
                         .at = QRect(100, 6, 120, 21),
                         .transaction = ttNone,
                         .modeChange = false});
    lblCUSCDE_SA = new TkcLabel(SA);
    lblCUSCDE_SA->setObjectName(QStringLiteral("lblCUSCDE_SA"));
    // The code edit is kept as CUSCDE_SAEdit because CUSCDE_SA() is the accessor returning its
    // text. Customer users get these fields filled and hidden in wf_InitForm.
    const CustomerFields customer = customerFields(SA, {.code = {.at = QRect(320, 6, 105, 21),
                                                                 .type = ftPrimaryKey,
                                                                 .required = true,
                                                                 .validate = true,
                                                                 .length = 1,
                                                                 .modeChange = false,
                                                                 .label = lblCUSCDE_SA},
                                                        .name = {.at = QRect(430, 6, 200, 21),
                                                                 .type = ftForeignKeyName,
                                                                 .transaction = ttSelectOnly,
                                                                 .length = 10,
                                                                 .modeChange = false}});
    CUSCDE_SAEdit = customer.code;
    CUSNME_SA = customer.name;
    // Hidden batch number that other screens set through SetADMCHH_SA. wf_Search_Batch searches
    // grd for it unless the text is exactly "0", then falls back to m_bookmark.
    ADMCHH_SA = textEdit(SA, QStringLiteral("ADMCHH"), {},
                         {.name = QStringLiteral("ADMCHH_SA"),
                          .transaction = ttNone,
                          .modeChange = false,
                          .visible = false});
    ADMCHH_SA->setText(QStringLiteral("0"));
    ADMCHH_SA->hide();
    RBS1 = new QRadioButton(QStringLiteral("신규발행"), SA);
    RBS1->setObjectName(QStringLiteral("RBS1"));
    RBS1->setGeometry(650, 6, 80, 21);
    RBS1->setChecked(true);
    RBS2 = new QRadioButton(QStringLiteral("재발행"), SA);
    RBS2->setObjectName(QStringLiteral("RBS2"));
    RBS2->setGeometry(735, 6, 70, 21);
    // Switching between new issue and reissue changes the PIKPRN condition, so the batch list is
    // queried again at once.
    for (QRadioButton* b : {RBS1, RBS2})
        connect(b, &QRadioButton::clicked, this, [this] { wf_Search_Batch(); });
    auto* states = new QWidget(SA); // keeps the two groups of radio buttons apart
    states->setGeometry(0, 34, 1100, 26);
    auto* sortLabel = new QLabel(QStringLiteral("정렬순서"), states);
    sortLabel->setGeometry(6, 2, 60, 21);
    // The object names radio1 to radio5 are stored in the registry and compared in wf_Load_Detail.
    // Renaming or reordering the buttons changes both the stored choice and the sort it selects.
    const char* names[] = {"일련번호", "엑셀순서(합포:Y)", "고객명", "주문번호", "상품별"};
    QRadioButton** buttons[] = {&radio1, &radio2, &radio3, &radio4, &radio5};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(names[i]), states);
        b->setObjectName(QStringLiteral("radio%1").arg(i + 1));
        b->setGeometry(70 + i * 110, 2, 108, 21);
        connect(b, &QRadioButton::clicked, this, [this, b] { sortClicked(b); });
        *buttons[i] = b;
    }
    // Hidden carrier filter, filled by wf_InitForm. Activating an entry re-runs the batch search,
    // which rereads the chosen carrier.
    Combo1 = new QComboBox(SA);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    connect(Combo1, &QComboBox::activated, this, [this] { wf_Search_Batch(); });
    cxButton1 = new QPushButton(QStringLiteral("여백조정"), SA);
    cxButton1->setGeometry(815, 6, 70, 23);
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    Label1 = new QLabel(QStringLiteral("프린터 출력이 안될 경우 메뉴의 파일 - 프린터 설정으로 "
                                       "들어가셔서 설정해 주세요"),
                        states);
    Label1->setGeometry(630, 2, 410, 21);
    // The search panel is a read-only work area on L111, mode index 1, driven by the same
    // navigator as the grids.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L111");
    SA->init(m_saAttr);

    // Margin panel, hidden until cxButton1Click loads the stored margins. Its close button hides
    // it without saving; only cxButton2 writes the values.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setGeometry(700, 100, 260, 100);
    auto* topLabel = new QLabel(QStringLiteral("상단 여백조정:"), Panel1);
    topLabel->setGeometry(6, 6, 100, 21);
    auto* leftLabel = new QLabel(QStringLiteral("왼쪽 여백조정:"), Panel1);
    leftLabel->setGeometry(6, 34, 100, 21);
    Topmar = new TkcNumEdit(Panel1);
    Topmar->setObjectName(QStringLiteral("Topmar"));
    Topmar->setGeometry(110, 6, 80, 21);
    Topmar->setMaxLength(5);
    // Both margins are limited to five characters and shown with two decimals. The text typed is
    // what cxButton2Click stores.
    Topmar->SetFormatStr(QStringLiteral("%5.2f"));
    leftmar = new TkcNumEdit(Panel1);
    leftmar->setObjectName(QStringLiteral("leftmar"));
    leftmar->setGeometry(110, 34, 80, 21);
    leftmar->setMaxLength(5);
    leftmar->SetFormatStr(QStringLiteral("%5.2f"));
    cxButton2 = new QPushButton(QStringLiteral("저장"), Panel1);
    cxButton2->setGeometry(110, 64, 60, 23);
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    cxButton3 = new QPushButton(QStringLiteral("닫기"), Panel1);
    cxButton3->setGeometry(180, 64, 60, 23);
    connect(cxButton3, &QPushButton::clicked, Panel1, &QWidget::hide);
    Panel1->hide();
}

// A grid area of the form's width at its place, holding one list grid that fills it.
TktGrid* TfLR5112::ListGrid(TkcPanel*& area, TkcAreaAttr& attr, TAreaMode mode, const QString& name,
                            const QRect& at) {
    // The area object name follows the mode, DG or MG. The grid is sized to the rectangle once,
    // because resizeEvent only moves the navigator.
    area = new TkcPanel(this);
    area->setObjectName(mode == amDG ? QStringLiteral("DG") : QStringLiteral("MG"));
    area->setGeometry(at);
    attr.AreaMode = mode;
    attr.AreaType = atGridOnly;
    attr.AreaModeIndex = 3;
    attr.Navigator = CA;
    attr.TableName = QStringLiteral("L111");
    area->init(attr);
    auto* grid = new TktGrid(area);
    grid->setObjectName(name);
    grid->setGeometry(0, 0, at.width(), at.height());
    return grid;
}

// Both grids list without editing, the focused cell in yellow.
void TfLR5112::InitListGrid(TktGrid* grid, TkcPanel* area, TkcGridAttr& attr,
                            TkcGridColAttrs& cols) {
    // Both grids get the list-box type with no entry type. grd1 still lets CHKBOX be edited
    // through OnCanEditCell.
    attr.ParentArea = area;
    attr.GridType = gtListBox;
    attr.EntryType = etNone;
    attr.FocusBackColor = 0x0000FFFF;
    attr.FocusForeColor = 0;
    grid->init(&attr, &cols);
}

void TfLR5112::BuildGrids() {
    // grd sits above grd1. Its row 0 is the totals row written by FillBatches, and batch rows
    // follow from index 1.
    grd = ListGrid(DG, m_dgAttr, amDG, QStringLiteral("grd"), QRect(0, 108, 1100, 180));
    m_grdCols.add(rowNumberColumn());
    for (const ListColumn& c : kBatchColumns) {
        TkcGridColAttr col = gridColumn(QString::fromUtf8(c.title), QString::fromLatin1(c.field),
                                        c.width, listOptions(c));
        if (QLatin1String(c.field) == QLatin1String("ITMCN1")) col.BackColor = 0x00FFF2E6;
        m_grdCols.add(col);
    }
    InitListGrid(grd, DG, m_grdAttr, m_grdCols);
    grd->ColSorted = false;
    // Each move in the batch grid goes through grdRowChanged, which records the bookmark and
    // restarts Timer1.
    grd->OnRowChanged = [this](QObject*, int, int) { grdRowChanged(); };

    grd1 = ListGrid(MG, m_mgAttr, amMG, QStringLiteral("grd1"), QRect(0, 292, 1100, 400));
    TkcGridColAttr rowNo = rowNumberColumn();
    // grd1 numbers its rows automatically, while grd gets COLCNT written by FillBatches.
    rowNo.InputType = itAutoRowCount;
    m_grd1Cols.add(rowNo);
    // The tick column holds 'Y' or 'N' text. Every selection, repricing and print step reads this
    // column.
    TkcGridColAttr mark = gridColumn(
        QStringLiteral("출력"), QStringLiteral("CHKBOX"), 35,
        ColumnOptions{
            .align = alCenter, .input = itKeyInput, .transaction = ttNone, .dataType = dttBool});
    m_grd1Cols.add(mark);
    for (const ListColumn& c : kShipmentColumns)
        m_grd1Cols.add(gridColumn(QString::fromUtf8(c.title), QString::fromLatin1(c.field), c.width,
                                  listOptions(c)));
    InitListGrid(grd1, MG, m_grd1Attr, m_grd1Cols);
    // Only the tick column may be edited; every other shipment cell is read-only.
    grd1->OnCanEditCell = [this](QObject*, int, int col, bool& can) {
        can = col == grd1->FindCi(QStringLiteral("CHKBOX"));
    };
    // Clicks on row 0 are ignored. Row r of the grid is data row r - 1, the index ToggleMark and
    // Cell expect.
    grd1->OnCheckBoxClick = [this](QObject*, int col, int row, bool) {
        if (col == grd1->FindCi(QStringLiteral("CHKBOX")) && row >= 1) ToggleMark(row - 1);
    };
    // CurrentDataRow counts from 1, so the current shipment's DUNCDE is read at CurrentDataRow -
    // 1. Nothing opens on an empty list or when no host screen exists.
    connect(grd1, &QAbstractItemView::doubleClicked, this, [this] {
        if (grd1->RecordCount() == 0 || grd1->CurrentDataRow < 1) return;
        if (ScreenHost* host = ScreenHost::instance())
            host->ShowTrackingScreen(Cell("DUNCDE", grd1->CurrentDataRow - 1), this);
    });

    // One menu serves both grids. Its tick actions and gift registration act on grd1 even when the
    // menu was opened over grd.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("선택"), this, [this] { MarkSelected(true); });
    PopupMenu1->addAction(QStringLiteral("취소"), this, [this] { MarkSelected(false); });
    PopupMenu1->addAction(QStringLiteral("전체선택"), this, [this] { MarkAll(true); });
    PopupMenu1->addAction(QStringLiteral("전체취소"), this, [this] { MarkAll(false); });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("송장번호찾기"), this, [this] { OpenFindNumber(); });
    PopupMenu1->addAction(QStringLiteral("사은품등록"), this, [this] { OpenGiftRegistration(); });
    for (TktGrid* g : {grd, grd1}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& at) { PopupMenu1->popup(g->viewport()->mapToGlobal(at)); });
    }
}

// Keeps the navigator 10 pixels from the right edge after the base class handles the resize.
void TfLR5112::resizeEvent(QResizeEvent* event) {
    TSuperForm::resizeEvent(event);
    // FormResize: the navigator stays at the right edge.
    CA->move(width() - CA->width() - 10, 0);
}

// Customer users are told apart by gUserKind. They get their own code fixed and are refused
// printing while BRKCHK is 'Y'.
bool TfLR5112::IsCustomerUser() const {
    return gUserKind == QStringLiteral("거래처");
}

// Information dialog with a single Yes button, used for every refusal in the print run.
void TfLR5112::Confirm(const QString& text) {
    ShowMsgDlg(text, mkConfirmation, TMessageButtons{mbYes}, QStringLiteral("확인"), this);
}

// Error dialog titled with the window title. It is used for uncaught exceptions and marking
// failures.
void TfLR5112::ShowError(const QString& text) {
    ShowMsgDlg(text, mkError, TMessageButtons{mbOK}, windowTitle(), this);
}

// Cell and SetCell take data rows counted from 0 and always address grd1, never the batch grid.
QString TfLR5112::Cell(const char* field, int dataRow) const {
    return listCell(grd1, field, dataRow);
}

void TfLR5112::SetCell(const char* field, int dataRow, const QString& value) {
    setListCell(grd1, field, dataRow, value);
}

// ---- start and search -------------------------------------------------------------------------

void TfLR5112::wf_InitForm() {
    // Resets the screen for a new search. The date becomes today as YYYYMMDD, and the batch hint
    // becomes empty.
    m_busy = false;
    CA->SetCurAreaMode(amSA);
    CA->SetCurStateMode(smBrowse);
    SA->clearData();
    ADMCHH_SA->setText(QString());
    FRMDAT_SA->setText(fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD")));
    FRMDAT_SA->setFocus();
    if (IsCustomerUser()) {
        CUSCDE_SAEdit->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
        for (QWidget* w : std::initializer_list<QWidget*>{CUSCDE_SAEdit, CUSNME_SA, lblCUSCDE_SA})
            w->hide();
    }
    // m_carrierNames and m_carrierCodes are filled in step with Combo1 after its "전체" item, so a
    // carrier's name index gives its code. Duplicate names resolve to the first match through
    // indexOf.
    Combo1->clear();
    Combo1->addItem(QStringLiteral("전체"));
    m_carrierNames.clear();
    m_carrierCodes.clear();
    try {
        const ExecResult r = fKDM->db.execute(
            QStringLiteral("SELECT CDENME, REMAR5 FROM J104 WHERE JOBCDE = 'C-025' AND "
                           "REMAR2 = 'T' ORDER BY CDEKEY"));
        if (!r.resultSets.empty())
            for (int i = 0; i < r.resultSets.front().rowCount; ++i) {
                m_carrierNames << r.resultSets.front().cell(i, 0);
                m_carrierCodes << r.resultSets.front().cell(i, 1);
                Combo1->addItem(r.resultSets.front().cell(i, 0));
            }
    } catch (const std::exception&) {
        // No carrier list leaves the filter at "전체".
    }
    // The stored order must name a child radio button starting with "radio". This keeps a stored
    // value from choosing RBS1 or RBS2; anything else falls back to radio4, order number.
    const QString order = RegistryKey::info().readString(QStringLiteral("print-order"));
    QRadioButton* chosen = findChild<QRadioButton*>(order);
    if (!chosen || !order.startsWith(QLatin1String("radio"))) chosen = radio4;
    chosen->setChecked(true);
}

// Returns the checked sort button's name, or radio4 when none is checked, which matches the
// default branch in wf_Load_Detail.
QString TfLR5112::SortButton() const {
    for (QRadioButton* b : {radio1, radio2, radio3, radio4, radio5})
        if (b->isChecked()) return b->objectName();
    return QStringLiteral("radio4");
}

// The list is re-read before the choice is stored, so a query failure leaves the old choice in the
// registry.
void TfLR5112::sortClicked(QRadioButton* button) {
    wf_Search_Batch();
    RegistryKey::info().writeString(QStringLiteral("print-order"), button->objectName());
}

// New issue shows shipments with empty PIKPRN and reissue shows the rest. The carrier value is
// appended to params here, so this text must follow every earlier placeholder in the SQL.
QString TfLR5112::StateAndCarrierSql(QList<SqlValue>& params) const {
    QString sql = RBS2->isChecked() ? QStringLiteral(" AND A.PIKPRN <> ''")
                                    : QStringLiteral(" AND A.PIKPRN = ''");
    if (m_carrierChosen) {
        sql += QStringLiteral(" AND A.BUNRUU = ?");
        params << m_carrier;
    }
    return sql;
}

// Builds grd from one query row per date, customer and batch, newest batch first. Params go
// CUSCDE, ADDDAT, then carrier, then scope, matching the placeholder order. With refresh set,
// batch 999 is listed too, and 994 is excluded either way. Returns the number of batches, not
// counting the totals row.
int TfLR5112::FillBatches(bool refresh) {
    QList<SqlValue> params{CUSCDE_SA(), FRMDAT_SA->Text()};
    QString conditions = StateAndCarrierSql(params);
    conditions += UserScopeSql(params);
    const QString sql =
        QStringLiteral("SELECT A.CUSCDE, A.ADDDAT, A.ADMCHH, "
                       "CONCAT(A.ADDDAT, '(', IFNULL(MAX(C.KSYOIL), ''), ')') AS ADDDAT1, "
                       "IFNULL(MAX(D.LAYNME), '') AS LAYNME, COUNT(*) AS ITMCNT, "
                       "SUM(A.INNEND = 'Y') AS ITMCN1 FROM L111 A "
                       "LEFT JOIN J107 C ON C.CALDAT = A.ADDDAT "
                       "LEFT JOIN J117 D ON D.CUSCDE = A.CUSCDE AND D.CUSSLN = A.CUSSLN "
                       "WHERE A.CUSCDE = ? AND A.ADDDAT = ? AND A.PIKCHK = '1' AND %1%2 "
                       "GROUP BY A.ADDDAT, A.CUSCDE, A.ADMCHH ORDER BY A.ADMCHH DESC")
            .arg(refresh ? QStringLiteral("A.ADMCHH <> 994")
                         : QStringLiteral("A.ADMCHH NOT IN (994, 999)"),
                 conditions);
    SA_QRY.close();
    SA_QRY.setSql(sql);
    SA_QRY.setParams(params);
    SA_QRY.open();
    // The shipment grid is emptied as well, so shipments of a batch no longer listed never stay on
    // screen.
    grd->ClearAllTextArray();
    grd1->ClearAll();
    const int n = SA_QRY.recordCount();
    // With no batches even the totals row is removed, and the caller sees 0.
    if (n == 0) {
        grd->ClearAll();
        return 0;
    }
    const auto set = [this](const char* field, int row, const QVariant& v) {
        grd->SetCellOfTextArray(v, grd->FindCi(QString::fromLatin1(field)), row);
    };
    // Totals for row 0. For example, batches with ITMCNT 10 and 5 and ITMCN1 2 and 0 give 15 and
    // 2, and SetRecordCount(3) covers the totals row plus two batches.
    qint64 count = 0, received = 0;
    // Batch rows start at index 1, leaving index 0 for the totals, and COLCNT shows that index.
    int row = 1;
    for (SA_QRY.first(); !SA_QRY.eof(); SA_QRY.next(), ++row) {
        grd->NewRowTextArray();
        set("COLCNT", row, row);
        for (const char* f :
             {"CUSCDE", "ADDDAT", "ADMCHH", "LAYNME", "ADDDAT1", "ITMCNT", "ITMCN1"})
            set(f, row, SA_QRY.fieldByName(QString::fromLatin1(f)).asString());
        count += SA_QRY.fieldByName(QStringLiteral("ITMCNT")).asInteger();
        received += SA_QRY.fieldByName(QStringLiteral("ITMCN1")).asInteger();
    }
    set("ADDDAT1", 0, kTotals);
    set("ITMCNT", 0, QString::number(count));
    set("ITMCN1", 0, QString::number(received));
    grd->SetRecordCount(n + 1);
    grd->SelectFromSelf();
    return n;
}

// Validates the date and customer, fixes the carrier filter, lists the batches and moves to one
// batch, which triggers the shipment load through grdRowChanged.
void TfLR5112::wf_Search_Batch() {
    if (!fKDM->db.isConnected()) fKDM->db.setConnected(true);
    if (FRMDAT_SA->Text().trimmed().isEmpty()) {
        Notice(QStringLiteral("접수일자를 입력하여 주세요.."), FRMDAT_SA);
        return;
    }
    if (CUSCDE_SA().trimmed().isEmpty()) {
        Notice(QStringLiteral("거래처 코드를 입력하여 주세요.."), CUSCDE_SAEdit);
        return;
    }
    // A listed carrier filters by its code even when that code is empty; "전체" matches none.
    const qsizetype carrier = m_carrierNames.indexOf(Combo1->currentText());
    // m_carrier and m_carrierChosen stay fixed until the next search. wf_Load_Detail,
    // wf_Refresh_Batch and the order-sheet selection all reuse them.
    m_carrierChosen = carrier >= 0;
    m_carrier = m_carrierChosen ? m_carrierCodes[carrier] : QString();
    if (FillBatches(false) == 0) {
        Notice(QStringLiteral("조회된 결과가 없습니다..."));
        return;
    }
    // Shades the batch rows only after a non-empty result.
    wf_grid_rowcoloor_add(grd);
    const QString batch = ADMCHH_SA->text();
    int target = 0;
    // A batch given by another screen wins. The search covers array indexes from 0, and a match at
    // index r becomes grid row r + 1.
    if (batch != QLatin1String("0")) {
        const int c = grd->FindCi(QStringLiteral("ADMCHH"));
        for (int r = 0; r < grd->RecordCount() && target == 0; ++r)
            if (TktGrid::SlotText(grd->GetCellOfTextArray(c, r)) == batch) target = r + 1;
    }
    // Otherwise the remembered row is reused, capped at the list size. For example, bookmark 4
    // with three rows now goes to row 3.
    if (target == 0) target = qMin(m_bookmark, grd->RecordCount());
    grd->gotoRow(target);
    grdRowChanged();
}

// Ignores moves in an empty list. The bookmark is at least 1, the totals row.
void TfLR5112::grdRowChanged() {
    if (grd->RecordCount() == 0) return;
    m_bookmark = qMax(1, grd->CurrentDataRow);
    Timer1->start();
}

// Shades every other row of the given grid and repaints it.
void TfLR5112::wf_grid_rowcoloor_add(TktGrid* grid) {
    grid->SetOddColor(0x00F1F1F1);
    grid->viewport()->update();
}

// Loads grd1 for the current batch row. Index 0, the totals row, lists every batch of the date and
// customer except 994 and 999; any other row lists that batch alone. Params follow the placeholder
// order ADDDAT, CUSCDE and, for a batch, ADMCHH, then the state, carrier and scope.
void TfLR5112::wf_Load_Detail() {
    Timer1->stop();
    if (grd->RecordCount() == 0) return;
    if (!fKDM->db.isConnected()) fKDM->db.setConnected(true);
    const int current = qMax(1, grd->CurrentDataRow) - 1;
    const auto batchCell = [this, current](const char* f) {
        return TktGrid::SlotText(
            grd->GetCellOfTextArray(grd->FindCi(QString::fromLatin1(f)), current));
    };
    QList<SqlValue> params;
    QString where;
    // m_selection is rebuilt on every load and later handed to the order-sheet print as
    // request.where; it has its own conditions and does not take the WHERE text built here.
    m_selection = PrintSelection();
    if (current == 0) {
        params << FRMDAT_SA->Text() << CUSCDE_SA();
        where = QStringLiteral("WHERE A.ADDDAT = ? AND A.CUSCDE = ? AND A.PIKCHK = '1' AND "
                               "A.ADMCHH NOT IN (994, 999)");
        m_selection.equal(QStringLiteral("CUSCDE"), CUSCDE_SA())
            .equal(QStringLiteral("ADDDAT"), FRMDAT_SA->Text())
            .equal(QStringLiteral("PIKCHK"), QStringLiteral("1"));
    } else {
        params << batchCell("ADDDAT") << batchCell("CUSCDE") << batchCell("ADMCHH").toInt();
        where = QStringLiteral("WHERE A.ADDDAT = ? AND A.CUSCDE = ? AND A.ADMCHH = ? AND "
                               "A.PIKCHK = '1'");
        m_selection.equal(QStringLiteral("ADDDAT"), batchCell("ADDDAT"))
            .equal(QStringLiteral("CUSCDE"), batchCell("CUSCDE"))
            .equal(QStringLiteral("ADMCHH"), batchCell("ADMCHH").toInt())
            .equal(QStringLiteral("PIKCHK"), QStringLiteral("1"))
            .notEqual(QStringLiteral("ADMCHH"), 994);
        if (m_carrierChosen) m_selection.equal(QStringLiteral("BUNRUU"), m_carrier);
    }
    where += StateAndCarrierSql(params);
    where += UserScopeSql(params);
    // radio1 sorts by date and serial, radio2 by ORDSER, radio3 by recipient, radio5 by item list,
    // and anything else by order number. Each column goes both into m_selection and the ORDER BY.
    const QString sort = SortButton();
    QStringList order;
    if (sort == QLatin1String("radio1"))
        order = {QStringLiteral("ADDDAT"), QStringLiteral("ADMSER")};
    else if (sort == QLatin1String("radio2"))
        order = {QStringLiteral("ORDSER")};
    else if (sort == QLatin1String("radio3"))
        order = {QStringLiteral("MEMNME")};
    else if (sort == QLatin1String("radio5"))
        order = {QStringLiteral("ITMLST")};
    else
        order = {QStringLiteral("ORDCDE")};
    QStringList orderSql;
    for (const QString& column : order) {
        m_selection.orderBy(column);
        orderSql << QStringLiteral("A.") + column;
    }
    qry.close();
    qry.setSql(QString::fromUtf8(kShipmentSelect) + where + QStringLiteral(" ORDER BY ") +
               orderSql.join(QStringLiteral(", ")));
    qry.setParams(params);
    qry.open();
    grd1->SelectFromDB2(&qry);
    wf_grid_rowcoloor_add(grd1);
    // For the item sort, PrintList gives one key per row from the waybill numbers and item lists.
    // The keys are written to OPTSER and the grid is sorted on that column in place.
    if (sort == QLatin1String("radio5") && grd1->RecordCount() > 0) {
        QStringList numbers, items;
        for (int r = 0; r < grd1->RecordCount(); ++r) {
            numbers << Cell("DUNCDE", r);
            items << Cell("ITMLST", r);
        }
        const QStringList keys = PrintList::ItemOrderKeys(numbers, items);
        for (int r = 0; r < grd1->RecordCount(); ++r)
            SetCell("OPTSER", r, keys[r]);
        grd1->Sort(grd1->FindCi(QStringLiteral("OPTSER")), stAsc);
        grd1->viewport()->update();
    }
}

// Re-reads the batches after a new-issue print, now including batch 999, and keeps the highlight
// on the same batch. For example, batch 3 on row 2 moves to row 3 when 999 is listed first, and
// the search finds it at index 2.
void TfLR5112::wf_Refresh_Batch() {
    const int kept = qMax(1, grd->CurrentDataRow);
    const int batchColumn = grd->FindCi(QStringLiteral("ADMCHH"));
    // Batch 999 now joins the list above the others: the highlight follows the batch the
    // shipment grid keeps showing, not its row number.
    const QString batch =
        kept == 1 ? QString() : TktGrid::SlotText(grd->GetCellOfTextArray(batchColumn, kept - 1));
    FillBatches(true);
    // The caller restores any shipments that are still unprinted after this.
    grd1->ClearAll();
    if (grd->RecordCount() == 0) return;
    // The totals row stays selected. A batch no longer listed falls back to the same row number if
    // it still exists, otherwise to row 2 or the only row.
    int target = kept == 1 ? 1 : 0;
    for (int r = 1; r < grd->RecordCount() && target == 0; ++r)
        if (TktGrid::SlotText(grd->GetCellOfTextArray(batchColumn, r)) == batch) target = r + 1;
    if (target == 0) target = kept <= grd->RecordCount() ? kept : qMin(2, grd->RecordCount());
    grd->gotoRow(target);
}

// ---- marks and dialogs ------------------------------------------------------------------------

void TfLR5112::ToggleMark(int dataRow) {
    // Outside browse mode or with an empty list, the click must not change the mark.
    if (CA->GetCurStateMode() != smBrowse || grd1->RecordCount() == 0) {
        // The box shows the stored mark again.
        SetCell("CHKBOX", dataRow, Cell("CHKBOX", dataRow));
        return;
    }
    // Anything other than "N" becomes "N", and "N" becomes "Y".
    SetCell("CHKBOX", dataRow,
            Cell("CHKBOX", dataRow) == QLatin1String("N") ? QStringLiteral("Y")
                                                          : QStringLiteral("N"));
    grd1->viewport()->update();
}

// RowSelected counts grid rows from 1, hence r + 1 against the data row r.
void TfLR5112::MarkSelected(bool mark) {
    for (int r = 0; r < grd1->RecordCount(); ++r)
        if (grd1->RowSelected(r + 1))
            SetCell("CHKBOX", r, mark ? QStringLiteral("Y") : QStringLiteral("N"));
    grd1->viewport()->update();
}

// Unticking rewrites only rows holding 'Y'; ticking writes 'Y' to every row.
void TfLR5112::MarkAll(bool mark) {
    for (int r = 0; r < grd1->RecordCount(); ++r)
        if (mark || Cell("CHKBOX", r) == QLatin1String("Y"))
            SetCell("CHKBOX", r, mark ? QStringLiteral("Y") : QStringLiteral("N"));
    grd1->viewport()->update();
}

void TfLR5112::OpenFindNumber() {
    TfLW5112::Open(this);
}

// Gift registration needs at least one ticked shipment, a customer code and at least one A111 gift
// row for that customer. grd1 is repainted after TfAE1120W::Open returns.
void TfLR5112::OpenGiftRegistration() {
    bool any = false;
    for (int r = 0; r < grd1->RecordCount() && !any; ++r)
        any = Cell("CHKBOX", r) == QLatin1String("Y");
    if (!any) {
        Confirm(QStringLiteral("등록하고자 하는 건들을 먼저 선택해 주세요."));
        return;
    }
    if (CUSCDE_SA().trimmed().isEmpty()) {
        Confirm(QStringLiteral("업체코드를 등록해 주세요."));
        return;
    }
    try {
        const ExecResult r = fKDM->db.execute(
            QStringLiteral("SELECT COUNT(*) FROM A111 WHERE CUSCDE = ?"), {CUSCDE_SA()});
        // An empty result and a count of zero both mean no gifts are registered.
        if (r.resultSets.empty() || r.resultSets.front().cell(0, 0).toInt() == 0) {
            Confirm(QStringLiteral("사은품 마스터에 등록된 상품이 없습니다. 먼저 사은품 마스터를 "
                                   "등록해 주세요."));
            return;
        }
    } catch (const std::exception& e) {
        Notice(QString::fromUtf8(e.what()));
        return;
    }
    TfAE1120W::Open(this, CUSCDE_SA());
    RepaintWaybills();
}

void TfLR5112::wf_Nick1_CA() {
    TfPR000W::Open(this);
}

// Fills the margin panel from the registry; an empty stored value shows as 0.
void TfLR5112::cxButton1Click() {
    const RegistryKey key = RegistryKey::info();
    const QString top = key.readString(QStringLiteral("top_margin"));
    const QString left = key.readString(QStringLiteral("left_margin"));
    Topmar->setText(top.isEmpty() ? QStringLiteral("0") : top);
    leftmar->setText(left.isEmpty() ? QStringLiteral("0") : left);
    Panel1->show();
    Panel1->raise();
}

// Stores the margin texts as typed, without checking them.
void TfLR5112::cxButton2Click() {
    RegistryKey key = RegistryKey::info();
    key.writeString(QStringLiteral("top_margin"), Topmar->text());
    key.writeString(QStringLiteral("left_margin"), leftmar->text());
    Notice(QStringLiteral("저장완료!"));
}

// ---- the print run ----------------------------------------------------------------------------

void TfLR5112::wf_Print_CA() {
    // m_busy turns away a second run. BusyMark is bound to it only after every refusal has passed.
    if (m_busy) return;
    try {
        if (!fKDM->db.isConnected()) fKDM->db.setConnected(true);
        // A missing customer row reads as an empty BRKCHK and passes. 'Y' stops only customer
        // users.
        const ExecResult account = fKDM->db.execute(
            QStringLiteral("SELECT BRKCHK FROM L003 WHERE CUSCDE = ?"), {CUSCDE_SA()});
        const QString brkchk =
            account.resultSets.empty() || account.resultSets.front().rowCount == 0
                ? QString()
                : account.resultSets.front().cell(0, 0);
        if (brkchk == QLatin1String("Y") && IsCustomerUser()) {
            Confirm(QStringLiteral("미입금 내역이 있습니다. 영업부로 문의 하여 주십시요...."));
            return;
        }
        // AccountCheck returns refusal text, and any non-empty text stops the run. The registry
        // version is passed along with the customer and the user kind.
        const PrintFormSettings settings = PrintFormSettings::read();
        const QString version = RegistryKey::info().readString(QStringLiteral("version"));
        const QString refusal =
            AccountCheck::Check(fKDM->db, IsCustomerUser(), CUSCDE_SA(), version);
        if (!refusal.isEmpty()) {
            Confirm(refusal);
            return;
        }
        // Order-sheet mode needs both prngbn and CurPrintName; label mode needs only dajunprn.
        const bool complete = settings.orderSheetMode()
                                  ? !settings.prngbn.isEmpty() && !settings.CurPrintName.isEmpty()
                                  : !settings.dajunprn.isEmpty();
        if (!complete) {
            Confirm(kSettingsText);
            return;
        }
        const BusyMark busy(m_busy);
        int received = 0;
        bool any = false;
        // One received ('등록') ticked row blocks the whole run. For example, five ticked rows with
        // two received print nothing, and the message carries the count 2.
        for (int r = 0; r < grd1->RecordCount(); ++r) {
            if (Cell("CHKBOX", r) != QLatin1String("Y")) continue;
            any = true;
            if (Cell("INNENDDSC", r) == QStringLiteral("등록")) ++received;
        }
        if (received > 0) {
            // The run's refusal opens with a blank, unlike the single-waybill screen's.
            Confirm(QLatin1Char(' ') + PrintList::ReceivedTickedText(received));
            return;
        }
        if (!any) {
            Confirm(QStringLiteral("자료선택후 출력하여 주세요..."));
            FRMDAT_SA->setFocus();
            return;
        }
        // Only a new issue is repriced; a reissue prints the stored amounts. A pricing failure
        // stops the run before anything prints.
        if (RBS1->isChecked() && !PriceTicked()) return;
        PrintTicked(settings);
    } catch (const std::exception& e) {
        // No step caught it: the error is told, and no success follows.
        ShowError(QString::fromUtf8(e.what()));
    }
}

// Reprices each ticked shipment from its country, service, weight and the SGAROO, HEIGHT and
// SSEROO sizes. The first exception ends the loop, shows a notice and returns false.
bool TfLR5112::PriceTicked() {
    try {
        for (int r = 0; r < grd1->RecordCount(); ++r) {
            if (Cell("CHKBOX", r) != QLatin1String("Y")) continue;
            const PrintList::Repriced done = PrintList::Reprice(
                fKDM->db, {.number = Cell("DUNCDE", r),
                           .country = Cell("GUKGAA", r),
                           .service = Cell("SERGBN", r),
                           .weight = SingleWaybill::NumberOf(Cell("WEIGHT", r)),
                           .width = SingleWaybill::NumberOf(Cell("SGAROO", r)),
                           .height = SingleWaybill::NumberOf(Cell("HEIGHT", r)),
                           .length = SingleWaybill::NumberOf(Cell("SSEROO", r))});
            // The cells show what was written; a received shipment keeps its amounts.
            if (done.written) {
                // The fee and volume fee cells change only when Reprice wrote. WEIGH2 changes only
                // for a volume-priced shipment.
                SetCell("AIRAMT", r, done.fee.toString());
                if (done.volumePriced)
                    SetCell("WEIGH2", r, ShipmentPricing::weightText(done.volumeWeight));
                SetCell("DOOAMT", r, done.volumeFee.toString());
            }
        }
    } catch (const std::exception&) {
        Notice(QStringLiteral(" 요금 등록중 에러가 발생하였습니다. "));
        return false;
    }
    return true;
}

// PrintList records the print of one waybill, told whether this is a new issue.
void TfLR5112::MarkPrinted(const QString& number) {
    PrintList::CountPrinted(fKDM->db, number, RBS1->isChecked());
}

// In order-sheet mode, one request prints every ticked number with m_selection. In label mode,
// each ticked row is printed alone with its service's forms, and the loop stops at the first
// failure or marking error. printed collects only the numbers that were marked.
void TfLR5112::PrintTicked(const PrintFormSettings& settings) {
    QStringList printed;
    bool failed = false;
    bool failureShown = false;
    // A marking statement that failed: the run prints no more, the list still follows what was
    // marked, and the error is told last.
    std::optional<QString> markingError;
    const auto take = [&](const PrintOutcome& outcome) {
        // Each waybill is marked as soon as its form says it printed, so a later failure never
        // sends it back to the new-issue list.
        for (const QString& number : outcome.printed) {
            try {
                MarkPrinted(number);
            } catch (const std::exception& e) {
                markingError = QString::fromUtf8(e.what());
                // Leaving here skips the outcome's remaining numbers and its failure flag, and
                // markingError stops any further requests.
                return;
            }
            printed << number;
        }
        if (outcome.failed) {
            failed = true;
            failureShown = outcome.failureShown;
        }
    };
    if (settings.orderSheetMode()) {
        PrintRequest request;
        request.caller = this;
        request.qry = &qry;
        // The order-sheet request carries every ticked DUNCDE plus the screen's selection and
        // sort. The label request carries one number and the service read from that row.
        request.orderSheetForms = StandardOrderSheetForms();
        request.where = m_selection;
        for (int r = 0; r < grd1->RecordCount(); ++r)
            if (Cell("CHKBOX", r) == QLatin1String("Y")) request.numbers << Cell("DUNCDE", r);
        take(PrintThroughForm(settings, request));
    } else {
        for (int r = 0; r < grd1->RecordCount() && !failed && !markingError; ++r) {
            if (Cell("CHKBOX", r) != QLatin1String("Y")) continue;
            PrintRequest request;
            request.caller = this;
            request.qry = &qry;
            request.service = Cell("SERGBN", r);
            request.labelForms = StandardLabelForms(request.service);
            request.numbers = {Cell("DUNCDE", r)};
            take(PrintThroughForm(settings, request));
        }
    }
    // The list follows what printed: a new issue drops those rows, a reissue unticks them and
    // counts the print; what did not print stays listed and ticked.
    for (int r = grd1->RecordCount() - 1; r >= 0; --r) {
        // Rows are visited from the end, so deleting row r leaves the indexes still to visit
        // unchanged.
        if (!printed.contains(Cell("DUNCDE", r))) continue;
        if (RBS1->isChecked()) {
            // The last remaining row is cleared with the whole grid instead of being deleted.
            if (grd1->RecordCount() == 1)
                grd1->ClearAll();
            else
                grd1->DeleteRowTextArray(r);
        } else {
            SetCell("CHKBOX", r, QStringLiteral("N"));
            // The grid shows one more print for the reissued waybill.
            SetCell("PIKCDE", r, QString::number(Cell("PIKCDE", r).toInt() + 1));
        }
    }
    // After a new issue the batch list is reloaded. The copy of TextArray and its count keep the
    // unprinted rows that the reload would clear.
    if (RBS1->isChecked() && !printed.isEmpty()) {
        // The batch list is read again (batch 999 shows now); the shipments that did not print
        // stay as they are, ticked, rather than coming back unticked with the reload.
        const auto left = grd1->TextArray;
        const int leftCount = grd1->RecordCount();
        wf_Refresh_Batch();
        if (leftCount > 0) {
            // Stopping Timer1 keeps a detail load, started by the row change in wf_Refresh_Batch,
            // from replacing the restored rows.
            Timer1->stop();
            grd1->TextArray = left;
            grd1->SetRecordCount(leftCount);
            grd1->SelectFromSelf();
        }
    }
    grd1->viewport()->update();
    // Outcomes are reported in order: a marking error, then a print failure (noticed here only if
    // the form did not show it), then nothing printed, and finally completion.
    if (markingError) {
        ShowError(*markingError);
        return;
    }
    if (failed) {
        if (!failureShown) Notice(kPrintErrorText);
        return;
    }
    if (printed.isEmpty()) {
        Confirm(kSettingsText);
        return;
    }
    Notice(kDoneText);
}

// ---- what other screens reach ------------------------------------------------------------------

void TfLR5112::SetFRMDAT_SA(const QString& date) {
    // Setters and accessors for other screens. The date, customer and batch setters change only
    // the edits and search nothing.
    FRMDAT_SA->setText(date);
}
void TfLR5112::SetCUSCDE_SA(const QString& code) {
    CUSCDE_SAEdit->setText(code);
}
void TfLR5112::SetCUSNME_SA(const QString& name) {
    CUSNME_SA->setText(name);
}
void TfLR5112::SetADMCHH_SA(const QString& batch) {
    ADMCHH_SA->setText(batch);
}
// Re-searches only when the state actually changes; the same holds for CheckRBS2.
void TfLR5112::CheckRBS1() {
    if (RBS1->isChecked()) return;
    RBS1->setChecked(true);
    wf_Search_Batch();
}
void TfLR5112::CheckRBS2() {
    if (RBS2->isChecked()) return;
    RBS2->setChecked(true);
    wf_Search_Batch();
}
QString TfLR5112::CUSCDE_SA() const {
    return CUSCDE_SAEdit->text();
}
int TfLR5112::WaybillRowCount() const {
    return grd1->RecordCount();
}
// Other screens count rows from 1, so the row is shifted to Cell's 0-based index and the field
// converted to Latin-1.
QString TfLR5112::WaybillCell(const QString& field, int row) const {
    return Cell(field.toLatin1().constData(), row - 1);
}
void TfLR5112::SetWaybillCell(const QString& field, int row, const QString& value) {
    SetCell(field.toLatin1().constData(), row - 1, value);
}
void TfLR5112::RepaintWaybills() {
    grd1->viewport()->update();
}
void TfLR5112::WaybillRowToTop(int row) {
    grd1->SetTopRowEx(row);
}
// Moves to the DUNCDE cell of the given grid row and marks that row selected.
void TfLR5112::SelectWaybillRow(int row) {
    grd1->goCell(grd1->FindCi(QStringLiteral("DUNCDE")), row);
    grd1->SetRowSelected(row, true);
}
// Brings this window forward with focus in the shipment grid.
void TfLR5112::FocusWaybills() {
    activateWindow();
    grd1->setFocus();
}
