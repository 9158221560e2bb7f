/*
 * Lists the outbound scans for a date range, customer, waybill and country, and starts the work
 * done on them. wf_InitForm resolves the column indexes that the search, the tick check and the
 * delete read, so it has to run before them. The scan button opens TfLE6115W and the flight button
 * TfLE6116W for ticked rows, each modal, given this form's OutboundListColumns part and this form
 * as OwnForm. The delete removes ticked scans without a flight from the database and then from the
 * grid, and two buttons write workbooks from the export statement under the search filter.
 */
#include "terminal/LE5224.h"

#include "framework/SaveFileDialog.h"
#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/ListGrid.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/ListColumns.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/WorkbookWriter.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LE6115W.h"
#include "terminal/LE6116W.h"
#include "terminal/OutboundWorkbooks.h"
#include "terminal/TerminalFields.h"
#include "terminal/WorkbookSave.h"

#include <QDate>
#include <QPushButton>

namespace {

// Shared by DatesGiven and shown when either date is missing.
const QString kNoDates = QStringLiteral("조회일자를 입력하여 주세요");

// CHKBOX is the tick column the delete and the flight button read; weight shows three decimals and
// freight whole numbers.
const ListColumn kColumns[] = {
    {"행번", "COLCNT", 40, alRight, true, "#,#", dttNumeric},
    {"선택", "CHKBOX", 40, alLeft, true, "", dttBool},
    {"운송장번호", "DUNCDE", 90},
    {"출고스캔일자", "CHLDAT", 90},
    {"등록일자", "GIPDAT", 90},
    {"출고시간", "CHLTIM", 90},
    {"출항일시", "CHLAIR", 90},
    {"항공편명", "AIRNME", 90},
    {"국가", "GUKNME", 90},
    {"서비스명", "SERNME", 90},
    {"중량", "WEIGHT", 90, alRight, true, "#,0.000", dttNumeric},
    {"운임", "AIRAMT", 120, alRight, true, "#,#0", dttNumeric},
};

// Copied as plain text per row; WEIGHT and AIRAMT are set as numbers on their own.
const char* const kTextFields[] = {"DUNCDE", "CHLDAT", "GIPDAT", "CHLTIM",
                                   "CHLAIR", "AIRNME", "GUKNME", "SERNME"};

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect at) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    return b;
}

// An empty or unparsable cell gives a default Decimal, so the optional always holds a value.
std::optional<Decimal> numberOf(const ResultSet& rs, int row, const char* field) {
    return Decimal::parse(rs.cellByName(row, field)).value_or(Decimal());
}

} // namespace

TfLE5224::TfLE5224(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLE5224"));
    setWindowTitle(
        ScreenClassBinding::caption(QStringLiteral("출고스캔등록"), QStringLiteral("LE5224")));
    Tag = 1;
    setGeometry(0, 0, 800, 750);
    // Without fKDM the navigator is built with a null data source.
    RemoteConnection* db = fKDM ? &fKDM->db : nullptr;

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(db);
    CA->SetBtnCaption(Nick1B, QStringLiteral("등 록"));
    CA->SetVisibleButtons(TButtonSet{FindB, Nick1B, CloseB, HelpB});
    CA->move(0, 0);
    kcNavi = CA;
    // These two buttons sit on the navigator's row, outside the search panel.
    cxButton3 =
        button(this, "cxButton3", QStringLiteral("수출전자상거래 다운"), QRect(470, 8, 150, 26));
    cxButton6 =
        button(this, "cxButton6", QStringLiteral("수출목록리스트다운"), QRect(625, 8, 150, 26));

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 800, 96);
    using TerminalFields::unbound;
    // Titles stand in a column left of the edits at x 100, the second column's at x 470.
    FRMDAT_SA = calEdit(SA, QStringLiteral("FRMDAT"), QStringLiteral("출고일자"),
                        unbound("FRMDAT_SA", QRect(100, 6, 116, 21)));
    FieldOptions to = unbound("TOODAT_SA", QRect(240, 6, 116, 21));
    to.label = TerminalFields::rangeMark(SA, "lblTOODAT_SA");
    TOODAT_SA = calEdit(SA, QStringLiteral("TOODAT"), QStringLiteral("~"), to);
    const CustomerFields customer =
        TerminalFields::customerEdits(SA, QRect(470, 6, 76, 21), QRect(550, 6, 180, 21));
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    DUNCDE_SA = textEdit(SA, QStringLiteral("DUNCDE"), QStringLiteral("운송장번호"),
                         unbound("DUNCDE_SA", QRect(100, 34, 160, 21)));
    DUNCDE_SA->setMaxLength(40);
    GUKNME_SA = TerminalFields::nameEdit(SA, "GUKNME", "GUKNME_SA", QRect(550, 34, 180, 21));
    GUKGAA_SA =
        TerminalFields::countryEdit(SA, QStringLiteral("국     가"),
                                    PopupQuery("Select GUKGAA[코드], GUKNME[코드명] from R001 "),
                                    "GUKGAA_SA", QRect(470, 34, 76, 21), GUKNME_SA);
    NumTotCount = numEdit(SA, QStringLiteral("NUMTOT"), QStringLiteral("전체레코드 :"),
                          unbound("NumTotCount", QRect(100, 64, 90, 21)));
    NumCurCount = numEdit(SA, QStringLiteral("NUMCUR"), QStringLiteral("조회된 레코드 :"),
                          unbound("NumCurCount", QRect(470, 64, 90, 21)));
    for (TkcNumEdit* counter : {NumTotCount, NumCurCount}) {
        counter->setReadOnly(true);
        counter->setFocusPolicy(Qt::NoFocus);
    }
    TerminalFields::initSearchArea(SA, m_saAttr, CA);
    // A scanned number of 13 characters searches without a key.
    connect(DUNCDE_SA, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Only the exact length counts: the 13th character typed by hand also searches, and a 14th
        // does not.
        if (text.size() == 13) wf_SearchList();
    });

    cxButton1 = button(this, "cxButton1", QStringLiteral("출고스캔등록"), QRect(0, 144, 110, 26));
    cxButton2 = button(this, "cxButton2", QStringLiteral("항공편 등록"), QRect(115, 144, 110, 26));
    cxButton4 = button(this, "cxButton4", QStringLiteral("출고스캔삭제"), QRect(230, 144, 110, 26));
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
    connect(cxButton4, &QPushButton::clicked, this, [this] { cxButton4Click(); });
    connect(cxButton6, &QPushButton::clicked, this, [this] { cxButton6Click(); });

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 174, 800, 576);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("L111");
    DG->init(m_dgAttr);
    grd = new ListGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 800, 576);
    for (const ListColumn& c : kColumns)
        addListColumn(grd, c);
    // The tick menu acts on the CHKBOX column.
    addTickMenu(grd, grd->column(QStringLiteral("CHKBOX")));
}

TfLE5224::~TfLE5224() = default;

int TfLE5224::grdcol(const QString& name) const {
    return grd->column(name);
}

// True as soon as one row is ticked; fCHKBOX must have been set by wf_InitForm.
bool TfLE5224::wf_chk_grd() const {
    for (int r = 0; r < grd->rowCount(); ++r)
        if (grd->isChecked(r, fCHKBOX)) return true;
    return false;
}

// Both dates start at today in yyyyMMdd form.
void TfLE5224::wf_InitForm() {
    SA->clearData();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    FRMDAT_SA->SetText(today);
    TOODAT_SA->SetText(today);
    FRMDAT_SA->setFocus();
    // The column indexes are looked up by name once here and kept in the members from fCOLCNT to
    // fAIRAMT for the other methods.
    for (auto [field, name] : {std::pair{&fCOLCNT, "COLCNT"},
                               {&fCHKBOX, "CHKBOX"},
                               {&fDUNCDE, "DUNCDE"},
                               {&fCHLDAT, "CHLDAT"},
                               {&fGUKNME, "GUKNME"},
                               {&fGIPDAT, "GIPDAT"},
                               {&fCHLTIM, "CHLTIM"},
                               {&fCHLAIR, "CHLAIR"},
                               {&fAIRNME, "AIRNME"},
                               {&fGUKGAA, "GUKGAA"},
                               {&fSERNME, "SERNME"},
                               {&fWEIGHT, "WEIGHT"},
                               {&fAIRAMT, "AIRAMT"}})
        *field = grdcol(QString::fromLatin1(name));
}

// The edits' texts go in untrimmed, with the session's user.
OutboundFilter TfLE5224::Filter() const {
    return OutboundFilter{.fromDate = FRMDAT_SA->Text(),
                          .toDate = TOODAT_SA->Text(),
                          .number = DUNCDE_SA->text(),
                          .customer = CUSCDE_SA->text(),
                          .country = GUKGAA_SA->text(),
                          .user = CurrentUserSession()};
}

// Both ends of the range are needed; a missing one puts the notice on the first date.
bool TfLE5224::DatesGiven() {
    if (!FRMDAT_SA->Text().trimmed().isEmpty() && !TOODAT_SA->Text().trimmed().isEmpty())
        return true;
    Notice(kNoDates, FRMDAT_SA);
    return false;
}

void TfLE5224::wf_SearchList() {
    if (!DatesGiven()) return;
    NumTotCount->SetValue(0);
    NumCurCount->SetValue(0);
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    const OutboundFilter filter = Filter();
    // The EndUpdate guard ends the update on every way out, the no-data return included.
    grd->beginUpdate();
    struct EndUpdate {
        ListGrid* grid;
        ~EndUpdate() { grid->endUpdate(); }
    } ending{grd};
    // Old rows go before the count, so a search that finds nothing leaves the grid empty.
    grd->clearRows();
    const SqlFragment count = OutboundScans::countStatement(filter);
    const ExecResult counted = fKDM->db.execute(count.text, count.params);
    const ResultSet* c = counted.firstSet();
    // The total is the first cell of the first set, and 0 without a set or a row.
    NumTotCount->SetValue(c && c->rowCount > 0 ? c->cell(0, 0).toInt() : 0);

    const SqlFragment rowsSql = OutboundScans::rowStatement(filter);
    const ExecResult result = fKDM->db.execute(rowsSql.text, rowsSql.params);
    const ResultSet* rs = result.firstSet();
    const int n = rs ? rs->rowCount : 0;
    // With no rows the notice shows and the loaded counter stays at 0.
    if (n == 0) {
        Notice(QStringLiteral("조회된 자료가 없습니다."), FRMDAT_SA);
        return;
    }
    grd->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        // Row numbers run from 1 to n in the order the statement returns.
        grd->setNumber(r, fCOLCNT, Decimal(r + 1));
        for (const char* field : kTextFields)
            grd->setText(r, grdcol(QString::fromLatin1(field)), rs->cellByName(r, field));
        grd->setNumber(r, fWEIGHT, numberOf(*rs, r, "WEIGHT"));
        grd->setNumber(r, fAIRAMT, numberOf(*rs, r, "AIRAMT"));
    }
    NumCurCount->SetValue(n);
}

// Asks first; anything but Yes leaves the list and the database as they are.
void TfLE5224::cxButton4Click() {
    if (ShowMsgDlg(QStringLiteral("출고스캔 데이터를 삭제 하시겠습니까?\n항공편 등록이 되 있는 "
                                  "건은 먼저 항공편 데이터를 삭제 해야 합니다."),
                   mkConfirmation, mbYes | mbNo, QStringLiteral("삭제"), this) != mrYes)
        return;
    QStringList numbers;
    // Only ticked rows with an empty flight name are sent to the database.
    for (int r = grd->rowCount() - 1; r >= 0; --r)
        if (grd->isChecked(r, fCHKBOX) && grd->text(r, fAIRNME).trimmed().isEmpty())
            numbers << grd->text(r, fDUNCDE).trimmed();
    // deleteScans gives back the numbers it removed; the grid drops only those.
    QStringList deleted;
    try {
        deleted = OutboundScans::deleteScans(fKDM->db, numbers);
    } catch (const DataError&) {
        // Rolled back whole: the list stays as the database is.
        Notice(QStringLiteral("db 갱신중에 에러가 발생하였습니다.."));
        return;
    }
    grd->beginUpdate();
    // Bottom-up, so removing a row does not shift the rows still to be checked; e.g. with rows 1
    // and 3 to go, row 3 goes first and row 1 keeps its index.
    for (int r = grd->rowCount() - 1; r >= 0; --r)
        if (grd->isChecked(r, fCHKBOX) && deleted.contains(grd->text(r, fDUNCDE).trimmed()))
            grd->removeRow(r);
    grd->endUpdate();
    // The loaded counter follows the rows left; the total is not changed.
    NumCurCount->SetValue(grd->rowCount());
    Notice(QStringLiteral("완료 되었습니다."));
}

// Copies the OutboundListColumns part of this form onto the dialog's before it shows, and sets
// OwnForm to this form.
template <typename Dialog> void TfLE5224::OpenDialog() {
    // Freed by its own close once the modal call returns.
    auto* dialog = new Dialog(this);
    static_cast<OutboundListColumns&>(*dialog) = *this;
    dialog->OwnForm = this;
    dialog->ShowModal();
}

void TfLE5224::cxButton1Click() {
    // The day's last sequence is read before the dialog opens and kept in gmaxcnt.
    gmaxcnt = OutboundScans::dayLastSequence(fKDM->db);
    OpenDialog<TfLE6115W>();
    NumCurCount->SetValue(grd->rowCount()); // the rows the dialog added count as loaded
}

void TfLE5224::cxButton2Click() {
    // The flight dialog needs at least one ticked row.
    if (!wf_chk_grd()) {
        Notice(QStringLiteral(" 항목을 선택하지 않았습니다. "));
        return;
    }
    OpenDialog<TfLE6116W>();
}

// Hands the chosen name to WorkbookSave::fileName unchanged.
QString TfLE5224::WorkbookFileName(const QString& chosen) {
    return WorkbookSave::fileName(chosen);
}

void TfLE5224::cxButton3Click() {
    WriteWorkbook(Workbook::EcommerceExport);
}

void TfLE5224::cxButton6Click() {
    WriteWorkbook(Workbook::ExportList);
}

// The file name is asked first; a cancelled dialog or a missing date ends here with nothing read.
void TfLE5224::WriteWorkbook(Workbook which) {
    const QString path = WorkbookSave::askFileName(this);
    if (path.isEmpty() || !DatesGiven()) return;
    // The export statement takes the same filter as the search, not the grid's rows or ticks.
    const SqlFragment sql = OutboundScans::exportStatement(Filter());
    const ExecResult result = fKDM->db.execute(sql.text, sql.params);
    const ResultSet* rs = result.firstSet();
    if (!rs || rs->rowCount == 0) {
        Notice(QStringLiteral("해당 조건에 맞는 자료가 없습니다."), FRMDAT_SA);
        return;
    }
    // A write failure is shown through WorkbookSave and skips the completion notice.
    try {
        if (which == Workbook::EcommerceExport)
            EcommerceExportWorkbook::write(*rs, path);
        else
            ExportListWorkbook::write(*rs, path);
    } catch (const WorkbookWriteError& e) {
        WorkbookSave::showFailure(e, this);
        return;
    }
    Notice(QStringLiteral("완료되었습니다."));
}
