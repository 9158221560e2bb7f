/*
 * Provides the settlement inquiry. The constructor builds the search strip, the list from kColumns
 * and the counter strip. Find checks the date range, then wf_Display reads SettlementList rows for
 * Filter(), fills the cells by column name, counts the rows and sums the totals exactly into
 * m_total. wf_nick1_ca writes what the list shows into a workbook and then opens the file through
 * OpenUrl. FormShow resets the boxes through wf_InitForm each time the form appears.
 */
#include "terminal/LI5136.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/ListGrid.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/InquiryParts.h"
#include "framework/kit/ListColumns.h"
#include "platform/DataError.h"
#include "platform/DecimalFormat.h"
#include "platform/WorkbookWriter.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/TextRoutines.h"
#include "terminal/TerminalFields.h"
#include "terminal/WorkbookSave.h"

#include <QDate>
#include <QDesktopServices>
#include <QVBoxLayout>

namespace {

// The list's columns in this order; wf_Display finds them by their field names.
const ListColumn kColumns[] = {
    {"행번", "COLCNT", 40, alRight, true, "#,#", dttNumeric},
    {"등록일자", "GIPDAT", 90},
    {"상품구분", "ITMGBN", 100},
    {"운송장번호", "CHNCDE", 100},
    {"주문서번호", "ORDCDE", 100},
    {"업체명", "CUSNME", 120},
    {"Pieces", "ORDQTY", 60, alRight, true, "#,#", dttNumeric},
    {"가로", "SGAROO", 60, alRight, true, "#,#", dttNumeric},
    {"세로", "SSEROO", 60, alRight, true, "#,#", dttNumeric},
    {"높이", "HEIGHT", 60, alRight, true, "#,#", dttNumeric},
    {"Weight(KG)", "WEIGHT", 70, alRight, true, "#,##0.###", dttNumeric},
    {"라인", "LINENM", 70},
    {"Delivery", "SERNME", 80},
    {"국가코드", "GUKGAA", 70},
    {"ZONE", "GUNYOK", 70},
    {"기본운임", "WUNIMM", 70, alRight, true, "#,#", dttNumeric},
    {"할인운임", "HALAMT", 70, alRight, true, "#,#", dttNumeric},
    {"특별운송수수료", "CHUAMT", 70, alRight, true, "#,#", dttNumeric},
    {"Total Amount", "TOTAMT", 90, alRight, true, "#,#", dttNumeric},
    {"Currency", "DAAJNG", 70},
    {"관세청제공여부", "GWANSE", 80},
    {"Remark", "HALRAT", 70},
};

// Only an eight-character value is dashed: "12345678" becomes "1234-56-78". Any other length,
// empty included, comes back unchanged.
QString dashedDate(const QString& ymd) {
    return ymd.size() == 8 ? ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6) : ymd;
}

} // namespace

TfLI5136::TfLI5136(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLI5136"));
    setWindowTitle(QStringLiteral("정산 데이터조회-[LI5136]"));
    Tag = 1; // closing asks nothing
    QVBoxLayout* layout = InquiryFrame(this, TButtonSet{FindB, Nick1B}, CA);
    CA->SetBtnCaption(Nick1B, QStringLiteral("엑셀저장"));

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setFixedHeight(36);
    TerminalFields::areaTitle(SA, QStringLiteral("집하일자"), QRect(10, 8, 80, 21));
    FRMDAT_SA = calEdit(SA, QStringLiteral("FRMDAT"), QString(),
                        {.name = QStringLiteral("FRMDAT_SA"),
                         .at = QRect(100, 8, 116, 21),
                         .transaction = ttNone,
                         .modeChange = false});
    TOODAT_SA = calEdit(SA, QStringLiteral("TOODAT"), QString(),
                        {.name = QStringLiteral("TOODAT_SA"),
                         .at = QRect(224, 8, 116, 21),
                         .transaction = ttNone,
                         .modeChange = false});
    // The name box is made before the code popup so that it can be handed over as the popup's
    // nameEdit.
    BIZSABDSC_SA = textEdit(SA, QStringLiteral("BIZSABDSC"), QString(),
                            {.name = QStringLiteral("BIZSABDSC_SA"),
                             .at = QRect(524, 8, 100, 21),
                             .type = ftForeignKeyName,
                             .transaction = ttSelectOnly,
                             .length = 10});
    BIZSAB_SA = popEdit(SA, QStringLiteral("BIZSAB"), QStringLiteral("영업자"),
                        {.query = PopupQuery("Select SABUNN[코드], KORNME[코드명] from L101 "
                                             "WHERE DPTCDE = '701'  "),
                         .joinTable = QStringLiteral("L101"),
                         .joinField = QStringLiteral("KORNME"),
                         .nameEdit = BIZSABDSC_SA},
                        {.name = QStringLiteral("BIZSAB_SA"),
                         .at = QRect(440, 8, 80, 21),
                         .type = ftPrimaryKey,
                         .transaction = ttNone,
                         .length = 16});
    // The agency and the customer code show their own titles left of them.
    InquiryCustomerEdits(SA, QRect(724, 8, 90, 21), QRect(818, 8, 110, 21), CUSCDE_SA, CUSNME_SA);
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("U808"); // a placeholder: the area is never queried
    SA->init(m_saAttr);
    layout->addWidget(SA);

    dg = new TkcPanel(this);
    dg->setObjectName(QStringLiteral("dg"));
    auto* box = new QVBoxLayout(dg);
    box->setContentsMargins(0, 0, 0, 0);
    grd = new ListGrid(dg);
    grd->setObjectName(QStringLiteral("grd"));
    box->addWidget(grd);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("L111");
    dg->init(m_dgAttr);
    for (const ListColumn& c : kColumns)
        addListColumn(grd, c);
    layout->addWidget(dg, 1);

    QHBoxLayout* bottom = InquiryCounterStrip(this, layout);
    NumTotCount = InquiryCounter(bottom, "NumTotCount", QStringLiteral("전체레코드 :"));
    totamt_mr = InquiryCounter(bottom, "totamt_mr", QStringLiteral("Total Amount :"));
    bottom->addStretch(1);

    // wf_nick1_ca skips the call when this is empty, so clearing or replacing it changes only what
    // follows a successful save.
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

TfLI5136::~TfLI5136() = default;

void TfLI5136::FormShow() {
    // The base show runs first, then the boxes are reset on every showing, not just the first.
    TSuperForm::FormShow();
    wf_InitForm();
}

int TfLI5136::grdcol(const QString& name) const {
    return grd->column(name);
}

void TfLI5136::wf_InitForm() {
    CA->SetCurAreaMode(amSA);
    SA->clearData();
    // Both dates start at today on the local machine's clock.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    FRMDAT_SA->SetText(today);
    TOODAT_SA->SetText(today);
    const bool branchUser = gUserKind == UserKind::Branch;
    const bool customerUser = gUserKind == UserKind::Customer;
    if (branchUser) {
        BIZSAB_SA->setText(gDAESAB);
        BIZSABDSC_SA->setText(gKORNM1);
    }
    if (customerUser) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
    }
    // Branch users cannot change the agency box, and customer users can change neither box.
    // Filter() ignores the boxes for them anyway.
    BIZSAB_SA->setEnabled(!branchUser && !customerUser);
    CUSCDE_SA->setEnabled(!customerUser);
    FRMDAT_SA->setFocus();
}

SettlementList::Filter TfLI5136::Filter() const {
    // A branch or customer user's own agency or customer, whatever the boxes hold.
    const bool branchUser = gUserKind == UserKind::Branch;
    const bool customerUser = gUserKind == UserKind::Customer;
    // For a customer user the agency is empty and the customer is gCUSCDE. For a branch user the
    // agency is gDAESAB and the customer comes from the box. Anyone else gets both values from the
    // trimmed boxes.
    return {.from = FRMDAT_SA->Text(),
            .to = TOODAT_SA->Text(),
            .agency =
                branchUser ? gDAESAB : (customerUser ? QString() : BIZSAB_SA->text().trimmed()),
            .customer = customerUser ? gCUSCDE : CUSCDE_SA->text().trimmed()};
}

void TfLI5136::wf_Find_CA() {
    bool within = false;
    try {
        // An unreadable date throws ConvertError and gives kNoDate. A false result is a span too
        // long for the check and gives kTooLong, and no search runs.
        within = SettlementList::withinRange(FRMDAT_SA->Text(), TOODAT_SA->Text());
    } catch (const ConvertError&) {
        ShowMsgDlg(kNoDate, mkError, TMessageButtons{mbOK}, windowTitle(), this);
        TOODAT_SA->setFocus();
        return;
    }
    if (!within) {
        Notice(kTooLong);
        return;
    }
    wf_Display();
}

void TfLI5136::wf_Display() {
    grd->beginUpdate();
    // Ends the grid update on every return below, the error and empty paths included.
    struct EndUpdate {
        ListGrid* grid;
        ~EndUpdate() { grid->endUpdate(); }
    } ending{grd};
    // Clearing comes before the read, so a failed or empty search leaves an empty list and zero
    // counters rather than the previous result. An empty list also makes the workbook save refuse.
    grd->clearRows();
    NumTotCount->SetValue(0);
    m_total = Decimal();
    totamt_mr->SetValue(0);
    QList<SettlementList::Row> rows;
    try {
        // Connects only when the connection is down, and a connect failure is reported like a read
        // failure.
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        rows = SettlementList::read(fKDM->db, Filter());
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    if (rows.isEmpty()) {
        Notice(kNotFound);
        return;
    }
    // The row count is set once, and each row is then filled by index.
    grd->setRowCount(int(rows.size()));
    const auto text = [this](int r, const char* name, const QString& value) {
        grd->setText(r, grdcol(QString::fromLatin1(name)), value);
    };
    const auto number = [this](int r, const char* name, const Decimal& value) {
        grd->setNumber(r, grdcol(QString::fromLatin1(name)), value);
    };
    for (int r = 0; r < rows.size(); ++r) {
        const SettlementList::Row& row = rows[r];
        number(r, "COLCNT", Decimal(r + 1));
        text(r, "GIPDAT", dashedDate(row.date));
        text(r, "ITMGBN", row.itemKind);
        text(r, "CHNCDE", row.carrierNumber);
        text(r, "ORDCDE", row.orderNumber);
        text(r, "CUSNME", row.customerName);
        // Pieces and sizes are rounded for display, while weight and the amounts are shown as
        // read.
        number(r, "ORDQTY", row.pieces.round());
        number(r, "SGAROO", row.width.round());
        number(r, "SSEROO", row.length.round());
        number(r, "HEIGHT", row.height.round());
        number(r, "WEIGHT", row.weight);
        // The line column always holds a single space.
        text(r, "LINENM", QStringLiteral(" "));
        text(r, "SERNME", row.serviceName);
        text(r, "GUKGAA", row.country);
        text(r, "GUNYOK", row.zone);
        number(r, "WUNIMM", row.baseFare);
        number(r, "HALAMT", row.discountedFare);
        number(r, "CHUAMT", row.surcharge);
        number(r, "TOTAMT", row.total());
        text(r, "DAAJNG", row.currency);
        text(r, "GWANSE", row.customs);
        // The rate gets the pattern's grouping and at most two decimals, then a percent sign.
        text(r, "HALRAT", FormatDecimal(QStringLiteral("#,##0.##"), row.discountRate) + u'%');
        // The sum stays a Decimal; only the counter below receives it as a double.
        m_total += row.total();
    }
    NumTotCount->SetValue(double(rows.size()));
    totamt_mr->SetValue(m_total.toDouble());
}

QString TfLI5136::wf_Open_Dialog() {
    return WorkbookSave::askFileName(this);
}

void TfLI5136::WriteWorkbook(const QString& path) const {
    WorkbookWriter book(path);
    WorkbookWriter::Sheet sheet = book.addSheet(QStringLiteral("Sheet1"));
    const WorkbookWriter::Style heading = book.addStyle({.bold = true});
    for (int c = 0; c < grd->columnCount(); ++c) {
        // The pixel width is divided by 7.0 to give a column width: a 70-pixel column becomes 10.
        sheet.setColumnWidth(c + 1, grd->columnAt(c).width / 7.0);
        // Captions go in row 1 in bold; sheet rows and columns are one-based.
        sheet.writeText(1, c + 1, grd->columnAt(c).caption, heading);
    }
    // The cells as the list shows them.
    for (int r = 0; r < grd->rowCount(); ++r)
        for (int c = 0; c < grd->columnCount(); ++c)
            sheet.writeText(r + 2, c + 1, grd->displayText(r, c));
    book.save();
}

void TfLI5136::wf_nick1_ca() {
    // An empty list, whether not yet searched or with nothing found, is not saved.
    if (grd->rowCount() == 0) {
        Notice(kSearchFirst);
        return;
    }
    const QString path = wf_Open_Dialog();
    if (path.isEmpty()) return; // cancelled
    try {
        // A write failure is shown and the file is not opened.
        WriteWorkbook(path);
    } catch (const WorkbookWriteError& e) {
        WorkbookSave::showFailure(e, this);
        return;
    }
    // The result of opening is ignored; the saved notice follows either way.
    if (OpenUrl) OpenUrl(QUrl::fromLocalFile(path));
    Notice(kSaved);
}
