/*
 * Searches shipments by receipt date range, customer, receiver name, receiver phone and order
 * code, and lists them in a read-only grid with a record counter. Search gathers the fields and
 * session values into a ReceiverSearch, BuildReceiverSearch turns it into SQL and parameters for
 * SA_QRY, and wf_Display loads the grid from that query and numbers its rows. A customer user is
 * held to the session's customer code: the customer fields and the customer name column are hidden
 * and Search ignores the edit. Double-clicking a row hands its DUNCDE to the tracking screen.
 */
#include "tracking/LI5127.h"

#include "framework/Navigator.h"
#include "framework/ScreenHost.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/InquiryParts.h"
#include "framework/kit/ListColumns.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tracking/FieldRows.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A customer user is recognised only by the session's user kind text.
bool isCustomerUser() {
    return gUserKind == QStringLiteral("거래처");
}

// Every field in the search area is 21 pixels high.
QRect at(int x, int y, int w) {
    return {x, y, w, 21};
}

// The list's columns in their order; hidden ones carry data the screen does not show.
const ListColumn kColumns[] = {
    {"등록현황", "INNENDDSC", 60, alCenter},
    {"요금구분", "WIPGBN", 60, alCenter, false},
    {"요금구분", "WIPGBNDSC", 60, alCenter},
    {"픽업구분", "PIKCHKDSC", 60, alCenter},
    {"배송현황", "BAECDEDSC", 60, alCenter},
    {"거래처", "CUSCDE", 60, alCenter, false},
    {"거래처", "CUSNME", 100, alCenter},
    {"접수일자", "ADDDAT", 60, alCenter},
    {"관리차수", "ADMCHH", 40, alCenter, true, "", dttNumeric},
    {"관리번호", "ADMSER", 40, alCenter, true, "", dttNumeric},
    {"배달일자", "BAEDAT1", 60, alCenter},
    {"연결송장번호", "DUNCDE", 100, alCenter},
    {"현지송장번호", "CHNCDE", 100, alCenter},
    {"픽업구분", "PIKCDE", 70, alCenter, false},
    {"주문처", "LAYNMEDSC", 100, alCenter, false},
    {"주문수량", "ORDQTY", 60, alRight, true, "", dttNumeric},
    {"주문번호", "ORDCDE", 100, alLeft},
    {"수화인", "MEMNME", 120, alCenter},
    {"우편번호", "OWNZIP", 200, alLeft, false},
    {"주소", "OWNADD", 200, alLeft},
    {"변경주소", "CHNADD", 200, alLeft, false},
    {"자택전화", "OWNTEL", 120, alLeft},
    {"휴대폰", "MODTEL", 120, alLeft},
    {"품목", "ITMLST", 150, alLeft},
    {"옵션", "ITMOPT", 90, alLeft},
    {"송화인", "SNDNME", 120, alCenter},
    {"송화인주소", "SNDADD", 200, alLeft},
    {"송화인전화번호", "SNDTEL", 120, alLeft},
    {"송화인모바일", "SNDMOD", 120, alLeft},
    {"배송코드", "BAECDE", 80, alCenter, false},
    {"변경우편번호", "CHNZIP", 60, alCenter, false},
    {"CS", "CSSGBN", 60, alCenter, false},
    {"배송금액", "ITMAMT", 60, alCenter, false, "", dttNumeric},
    {"수량", "ITMCNT", 60, alCenter, false, "", dttNumeric},
    {"반품픽업", "PIKCHK", 60, alCenter, false},
    {"결과등록일자", "ENTTME", 110, alCenter, false},
    {"택배사", "TAKCDE", 60, alCenter, false},
    {"배송사원명", "KORNME", 60, alCenter, false},
    {"배송사원전화번호", "SABTEL", 60, alCenter, false},
    {"사업소전화번호", "GIITEL", 60, alCenter, false},
};

} // namespace

// InquiryFrame creates the navigator CA, which BuildSearchArea and BuildGrid both attach to, so it
// must run first. Without fKDM the query gets no connection.
TfLI5127::TfLI5127(QWidget* owner) : TSuperForm(owner), SA_QRY(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLI5127"));
    setWindowTitle(QStringLiteral("송수화인데이터검색-"));
    Tag = 1;
    QVBoxLayout* layout = InquiryFrame(this, TButtonSet{FindB}, CA);
    BuildSearchArea();
    layout->addWidget(SA);
    BuildGrid();
    layout->addWidget(DG, 1);
    QHBoxLayout* counters = InquiryCounterStrip(this, layout);
    NumTotCount = InquiryCounter(counters, "NumTotCount", QStringLiteral("전체레코드 :"));
    counters->addStretch(1);
}

TfLI5127::~TfLI5127() = default;

void TfLI5127::BuildSearchArea() {
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    // The dates only bound the search: no field of the area, so typing one is no edit.
    auto* dates = FieldTitle(SA, QStringLiteral("접수일자"), QStringLiteral("lblFRMDAT_SA"));
    FRMDAT_SA = InquiryDateEdit(SA, QStringLiteral("FRMDAT_SA"), at(0, 0, 90));
    TOODAT_SA = InquiryDateEdit(SA, QStringLiteral("TOODAT_SA"), at(0, 0, 90));
    CUSCDE_Label = FieldTitle(SA, QString(), QStringLiteral("CUSCDE_Label"));
    InquiryCustomerEdits(SA, at(352, 6, 86), at(440, 6, 120), CUSCDE_SA, CUSNME_SA, CUSCDE_Label);
    CUSCDE_Label->setText(QStringLiteral("송화주 코드"));
    auto* receiver = FieldTitle(SA, QString(), QStringLiteral("lblMEMNME_SA"));
    // Like the dates, the receiver box takes no part in a transaction; its length is 13.
    MEMNME_SA = textEdit(SA, QStringLiteral("MEMNME"), QStringLiteral("의뢰인"),
                         {.name = QStringLiteral("MEMNME_SA"),
                          .at = at(60, 32, 110),
                          .type = ftPrimaryKey,
                          .transaction = ttNone,
                          .length = 13,
                          .label = receiver});
    receiver->setText(QStringLiteral("수화인"));
    // The phone box is a plain edit tied to no field, unlike the name and order code boxes.
    OWNTEL_SA = new TkcEdit(SA);
    OWNTEL_SA->setObjectName(QStringLiteral("OWNTEL_SA"));
    OWNTEL_SA->setGeometry(at(272, 32, 110));
    auto* phone = FieldTitle(SA, QStringLiteral("수화인전화번호"), QStringLiteral("lblOWNTEL_SA"));
    auto* order = FieldTitle(SA, QString(), QStringLiteral("lblORDCDE_SA"));
    ORDCDE_SA = textEdit(SA, QStringLiteral("ORDCDE"), QStringLiteral("주문번호"),
                         {.name = QStringLiteral("ORDCDE_SA"),
                          .at = at(474, 32, 130),
                          .type = ftPrimaryKey,
                          .transaction = ttNone,
                          .length = 13,
                          .label = order});
    order->setText(QStringLiteral("고객주문코드"));
    // PlaceFieldRows lays out the two rows, and its result becomes the area's fixed height.
    SA->setFixedHeight(
        PlaceFieldRows({{{dates, {FRMDAT_SA, TOODAT_SA}}, {CUSCDE_Label, {CUSCDE_SA, CUSNME_SA}}},
                        {{receiver, {MEMNME_SA}}, {phone, {OWNTEL_SA}}, {order, {ORDCDE_SA}}}}));
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L222");
    SA->init(m_saAttr);
    // Enter in any of the three boxes searches.
    for (TkcEdit* box : {MEMNME_SA, OWNTEL_SA, ORDCDE_SA})
        box->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) wf_Find_CA();
        };
}

void TfLI5127::BuildGrid() {
    DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("L111"), m_dgAttr, grd,
                      QStringLiteral("grd"));
    m_cols.add(InquiryRowNumberColumn());
    const bool customer = isCustomerUser();
    // Each column is copied, so hiding the customer name for a customer user leaves the shared
    // table unchanged for later screens.
    for (ListColumn c : kColumns) {
        if (customer && QLatin1String(c.field) == QLatin1String("CUSNME")) c.visible = false;
        m_cols.add(listColumn(c));
    }
    InitInquiryList(grd, DG, m_gridAttr, m_cols);
    connect(grd, &QAbstractItemView::doubleClicked, this, [this] { grdDblClick(); });
}

// Resets the search: empties every box, sets the from-date to the first day of the current month
// and the to-date to today, fills the customer code from the session and hides the customer fields
// for a customer user.
void TfLI5127::wf_InitForm() {
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{
             FRMDAT_SA, TOODAT_SA, CUSCDE_SA, CUSNME_SA, MEMNME_SA, OWNTEL_SA, ORDCDE_SA})
        e->clear();
    const QDate today = QDate::currentDate();
    // The format's literal 01 replaces the day, so any day of a month yields that month's first
    // day.
    FRMDAT_SA->SetText(today.toString(QStringLiteral("yyyyMM01")));
    TOODAT_SA->SetText(today.toString(QStringLiteral("yyyyMMdd")));
    CUSCDE_SA->setText(gCUSCDE);
    const bool customer = isCustomerUser();
    for (QWidget* w : std::initializer_list<QWidget*>{CUSCDE_Label, CUSCDE_SA, CUSNME_SA})
        w->setVisible(!customer);
    FRMDAT_SA->setFocus();
}

ReceiverSearch TfLI5127::Search() const {
    ReceiverSearch s;
    s.fromDate = FRMDAT_SA->Text();
    s.toDate = TOODAT_SA->Text();
    // A customer user's own code, whatever the hidden edit holds.
    s.customer = isCustomerUser() ? gCUSCDE : CUSCDE_SA->text().trimmed();
    s.name = MEMNME_SA->text();
    s.phone = OWNTEL_SA->text();
    s.orderCode = ORDCDE_SA->text();
    // An agency code goes into the search only for department 701; every other user leaves it
    // empty.
    if (gDPTCDE == QStringLiteral("701")) s.agency = gDAESAB;
    return s;
}

// Loads the grid for the current search. A failing query leaves the grid as it was; a success
// replaces it, sets the counter, writes row numbers into COLCNT, then repaints and focuses the
// grid.
void TfLI5127::wf_Display() {
    NumTotCount->SetValue(0);
    const ReceiverSearch search = Search();
    // Without a condition the grid keeps its previous rows while the counter already reads zero.
    if (!ReceiverSearchHasCondition(search)) {
        Notice(QStringLiteral("하나이상의 조건을 입력하여 주세요..."));
        return;
    }
    const InquiryStatement st = BuildReceiverSearch(search);
    try {
        SA_QRY.setSql(st.sql);
        SA_QRY.setParams(st.params);
        SA_QRY.open();
    } catch (const DataError& e) {
        // The list keeps what it showed.
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    grd->SelectFromDB2(&SA_QRY);
    const int count = grd->RecordCount();
    NumTotCount->SetValue(count);
    if (count == 0) {
        Notice(QStringLiteral("조회된 결과가 없습니다..."), FRMDAT_SA);
        return;
    }
    // COLCNT gets a 1-based row number: three rows read 1, 2 and 3.
    const int c = grd->FindCi(QStringLiteral("COLCNT"));
    for (int r = 0; r < count; ++r)
        grd->SetCellOfTextArray(r + 1, c, r);
    grd->SelectFromSelf();
    PaintAlternateRows(grd);
    grd->setFocus();
}

// CurrentDataRow counts from 1; a row outside the records falls back to the first row, and nothing
// opens when no host window exists.
void TfLI5127::grdDblClick() {
    if (grd->RecordCount() == 0) return;
    const int row = grd->CurrentDataRow;
    const int r = row >= 1 && row <= grd->RecordCount() ? row - 1 : 0;
    const QString number =
        TktGrid::SlotText(grd->GetCellOfTextArray(grd->FindCi(QStringLiteral("DUNCDE")), r));
    if (ScreenHost* host = ScreenHost::instance()) host->ShowTrackingScreen(number, this);
}
