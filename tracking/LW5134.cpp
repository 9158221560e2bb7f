/*
 * Shows, in a window of its own, the waybills behind the current row of the owning TfLI5145
 * statement, and saves them as a workbook. wf_Display, also run by the navigator's find, takes the
 * owner's current customer and intake days, opens PickupStatement::DetailQuery through SA_QRY and
 * fills grd1. Button1 asks for a file name and, on a later pass of the event loop, wf_Save_Exl
 * copies every grid cell into rows and hands them to PickupStatement::SaveRows while the Pln
 * frame's gauge shows progress. The grid's columns are a row counter followed by kColumns in
 * order, which is also the column order of the saved sheet.
 */
#include "tracking/LW5134.h"

#include "framework/Navigator.h"
#include "framework/SaveFileDialog.h"
#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/ListColumns.h"
#include "platform/DataError.h"
#include "platform/WorkbookWriter.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tracking/LI5145.h"
#include "tracking/PickupStatement.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

// The order here is the grid's column order after the row counter, and so the order of the cells
// wf_Save_Exl writes.
const ListColumn kColumns[] = {
    {"거래처", "CUSCDE", 60, alLeft, false},
    {"거래처", "CUSNME", 100},
    {"접수일자", "ADDDAT", 60},
    {"관리차수", "ADMCHH", 40, alRight},
    {"관리번호", "ADMSER", 40, alRight},
    {"등록구분", "INNENDDSC", 60},
    {"정산구분", "WIPGBNDSC", 60},
    {"픽업구분", "PIKCHKDSC", 60},
    {"항공선착불", "AIRGBNDSC", 60},
    {"레이아웃", "LAYNME", 70},
    {"주문처", "ORDNME", 120},
    {"송장번호", "DUNCDE", 100},
    {"주문번호", "ORDCDE", 100},
    {"품목", "ITMLST", 150},
    {"옵션", "ITMOPT", 150},
    {"주문수량", "ORDQTY", 80, alRight, true, "#,##0", dttNumeric},
    {"주문금액", "ORDAMT", 80, alRight, true, "#,##0", dttNumeric},
    {"수화인", "MEMNME", 120},
    {"우편번호", "OWNZIP", 200, alLeft, false},
    {"주소1", "OWNAD1", 200},
    {"주소2", "OWNAD2", 200},
    {"주소", "OWNADD", 200, alLeft, false},
    {"자택전화", "OWNTEL", 120},
    {"휴대폰", "MODTEL", 120},
    {"집하사원", "GIPSABDSC", 90},
};

} // namespace

// SA_QRY is bound to the session's database, or to none when there is no fKDM.
TfLW5134::TfLW5134(QWidget* owner) : TSuperForm(owner), SA_QRY(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLW5134"));
    setWindowTitle(QStringLiteral("일별내역서상세조회-[LW5134]"));
    Tag = 1;
    move(0, 0);
    resize(800, 750);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* bar = new QFrame(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    CA = new TkcNavigator(bar);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    // Only Close is shown; the search is run through wf_Find_CA, not a visible button.
    CA->SetVisibleButtons(TButtonSet{CloseB});
    CA->SetCurStateMode(smBrowse);
    kcNavi = CA;
    row->addWidget(CA);
    Button1 = new QPushButton(QStringLiteral("엑셀저장"), bar);
    Button1->setObjectName(QStringLiteral("Button1"));
    row->addWidget(Button1);
    row->addStretch(1);
    layout->addWidget(bar);
    connect(Button1, &QPushButton::clicked, this, [this] { RbButton1Click(); });

    MG = gridOnlyArea(this, QStringLiteral("MG"), amMG, CA, QStringLiteral("L111"), m_mgAttr, grd1,
                      QStringLiteral("grd1"));
    layout->addWidget(MG, 1);

    // The row counter fills itself; the query selects 0 AS COLCNT for every row.
    m_cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                          {.align = alCenter,
                           .readOnly = true,
                           .input = itAutoRowCount,
                           .transaction = ttNone,
                           .dataType = dttNumeric}));
    // Customer users do not see the customer name column, but wf_Save_Exl still saves it because
    // it copies hidden columns too.
    const bool customer = gUserKind == QStringLiteral("거래처");
    // c is a copy, so clearing visible here never changes kColumns for the next form.
    for (ListColumn c : kColumns) {
        if (customer && QLatin1String(c.field) == QLatin1String("CUSNME")) c.visible = false;
        m_cols.add(listColumn(c));
    }
    m_gridAttr.ParentArea = MG;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etNone;
    grd1->init(&m_gridAttr, &m_cols);

    // Shown only while a save runs.
    Pln = new QFrame(this);
    Pln->setObjectName(QStringLiteral("Pln"));
    Pln->setFrameShape(QFrame::Box);
    Pln->resize(300, 40);
    auto* gaugeBox = new QVBoxLayout(Pln);
    Gauge1 = new QProgressBar(Pln);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    gaugeBox->addWidget(Gauge1);
    Pln->hide();
}

TfLW5134::~TfLW5134() = default;

QString TfLW5134::wf_Open_Dialog() {
    return AskSaveFileName(this, QStringLiteral("Excel Files (*.xlsx)"), QStringLiteral("xlsx"));
}

void TfLW5134::wf_Display() {
    // OwnForm is a QPointer, so it reads null once the statement window is gone, and the detail is
    // then left as it is.
    if (!OwnForm) return;
    try {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        // For a per-customer statement the days are the whole listed range, not the one date shown
        // on the row.
        const SqlFragment q = PickupStatement::DetailQuery(
            OwnForm->CurrentCell(QStringLiteral("CUSCDE")), OwnForm->CurrentDays());
        // Closed first so the dataset opens again with the new text and parameters.
        SA_QRY.close();
        SA_QRY.setSql(q.text);
        SA_QRY.setParams(q.params);
        SA_QRY.open();
        grd1->SelectFromDB2(&SA_QRY);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

void TfLW5134::RbButton1Click() {
    QString fileName = wf_Open_Dialog();
    if (fileName.isEmpty()) return;
    // "report" becomes "report.xlsx", while "report.XLSX" is kept as it is.
    if (!fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".xlsx");
    // After the dialog has gone and the window has repainted.
    QTimer::singleShot(0, this, [this, fileName] { wf_Save_Exl(fileName); });
}

bool TfLW5134::wf_Save_Exl(const QString& fileName) {
    // Places the gauge a quarter of the grid's width across and half its height down, over the
    // grid.
    Pln->move(grd1->width() / 4, grd1->height() / 2);
    Gauge1->setValue(0);
    Pln->show();
    Pln->raise();
    QList<QStringList> rows;
    // Cells are read from the grid rather than the dataset, so they hold the grid's texts, the row
    // counter included, in m_cols order.
    for (int r = 0; r < grd1->RecordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_cols.count(); ++c)
            cells << grd1->GetCellOfTextArray(c, r).toString();
        rows << cells;
    }
    bool saved = false;
    try {
        // Events are processed after each row so the gauge repaints, while key presses and clicks
        // wait until the save ends.
        PickupStatement::SaveRows(fileName, rows, [this](int percent) {
            Gauge1->setValue(percent);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        saved = true;
    } catch (const WorkbookWriteError& e) {
        Pln->hide();
        Gauge1->setValue(0);
        Notice(e.message());
        return false;
    }
    // The completion notice is given while the gauge still shows its final value.
    Notice(QStringLiteral("작업을 완료하였습니다.."));
    Pln->hide();
    Gauge1->setValue(0);
    return saved;
}
