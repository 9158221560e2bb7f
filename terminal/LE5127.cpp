/*
 * Lists the parcels weighed at the terminal and opens the weight screen from that list. A search
 * builds a filter from the search panel, counts the matches, keeps the unpaged row statement in
 * gSearchSql and loads the first page. The ▶ button, and the cursor reaching the last loaded row,
 * fetch later pages from gNextPageStart. "등 록" empties the list and opens TfLE5113W for a run of
 * parcels, a double click opens it filled from the current row, and ParcelRow, UpdateParcelRow and
 * AddParcelOnTop are public for a screen that holds this list in OwnForm. m_loading is raised
 * around grid loads so the row-change and sort-order handlers stay quiet meanwhile.
 */
#include "terminal/LE5127.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/ListColumns.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LE5113W.h"
#include "terminal/TerminalFields.h"
#include "terminal/WeighedList.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

// Each entry gives a caption, the field it shows and a width, numeric ones also a right alignment
// and a type. COLCNT holds the row number: the constructor gives it the auto row count input type,
// and NewestFirst and AddParcelOnTop read it to order the list.
const ListColumn kColumns[] = {
    {"행번", "COLCNT", 45, alRight, true, "", dttNumeric},
    {"생성일자", "ADDDAT", 70},
    {"집하일자", "GIPDAT", 70},
    {"연결송장번호", "DUNCDE", 110},
    {"거래처", "CUSCDE", 70},
    {"거래처명", "CUSNME", 120},
    {"현지송장번호", "CHNCDE", 110},
    {"국가코드", "GUKGAA", 50},
    {"국가코드명", "GUKNME", 80},
    {"서비스구분", "SERGBN", 50},
    {"서비스명", "SERNME", 80},
    {"실중량", "WEIGHT", 60, alRight, true, "", dttNumeric},
    {"실운임", "AIRAMT", 70, alRight, true, "", dttNumeric},
    {"추가운임", "CHUAMT", 60, alRight, true, "", dttNumeric},
    {"가로", "SGAROO", 45, alRight, true, "", dttNumeric},
    {"세로", "SSEROO", 45, alRight, true, "", dttNumeric},
    {"높이", "HEIGHT", 45, alRight, true, "", dttNumeric},
    {"수량", "ORDQTY", 45, alRight, false, "", dttNumeric},
    {"부피중량", "WEIGH2", 60, alRight, true, "", dttNumeric},
    {"부피운임", "DOOAMT", 70, alRight, true, "", dttNumeric},
    {"부파추가운임", "CHUAM2", 70, alRight, true, "", dttNumeric},
    {"상품단가($)", "ORDAMT", 70, alRight, true, "", dttNumeric},
    {"수취인명", "MEMNME", 100},
    {"수취인우편번호", "OWNZIP", 70},
    {"수취인주소 1", "OWNAD1", 160},
    {"수취인주소 2", "OWNAD2", 120},
    {"수취인주소", "OWNADD", 160, alLeft, false},
    {"수취인전화", "OWNTEL", 100},
    {"수취인핸드폰", "MODTEL", 100},
    {"참조사항", "MEMO", 160},
};

// Customer logins are held to their own code: wf_InitForm fills and locks the customer edit, and
// wf_SearchWeighed also scopes the filter to gCUSCDE whatever the edit holds.
bool isCustomerUser() {
    return gUserKind == QStringLiteral("거래처");
}

} // namespace

TfLE5127::TfLE5127(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLE5127"));
    setWindowTitle(ScreenClassBinding::caption(QStringLiteral("터미널중량등록정보입력"),
                                               QStringLiteral("LE5127")));
    resize(1100, 700);
    // Without fKDM the navigator is built with a null data source.
    RemoteConnection* db = fKDM ? &fKDM->db : nullptr;

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(db);
    CA->SetBtnCaption(Nick1B, QStringLiteral("등 록"));
    CA->SetBtnCaption(Nick2B, QStringLiteral("등기 증원부"));
    CA->SetBtnCaption(Nick3B, QStringLiteral("연결송장등록"));
    CA->SetVisibleButtons(TButtonSet{FindB, Nick1B});
    CA->move(0, 0);
    kcNavi = CA;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1100, 100);
    using TerminalFields::unbound;
    // Titles stand in a column left of the edits at x 100, the second column's at x 470.
    FieldOptions first = unbound("ADDDAT_SA", QRect(100, 6, 116, 21));
    // Only the first date is required, and wf_SearchWeighed checks only this one.
    first.required = true;
    ADDDAT_SA = calEdit(SA, QStringLiteral("ADDDAT"), QStringLiteral("집하일자"), first);
    FieldOptions last = unbound("ADDDA1_SA", QRect(240, 6, 116, 21));
    last.label = TerminalFields::rangeMark(SA, "lblADDDA1_SA");
    ADDDA1_SA = calEdit(SA, QStringLiteral("ADDDA1"), QStringLiteral("~"), last);
    const CustomerFields customer =
        TerminalFields::customerEdits(SA, QRect(470, 6, 76, 21), QRect(550, 6, 180, 21));
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    DUNCDE_SA = textEdit(SA, QStringLiteral("DUNCDE"), QStringLiteral("연결송장번호"),
                         unbound("DUNCDE_SA", QRect(850, 6, 160, 21)));
    // A routing scan of 34 characters must reach the search whole: it shortens it itself.
    DUNCDE_SA->setMaxLength(40);
    WUNTYPDSC_SA =
        TerminalFields::nameEdit(SA, "WUNTYPDSC", "WUNTYPDSC_SA", QRect(160, 34, 140, 21));
    WUNTYP_SA = TerminalFields::serviceEdit(
        SA, "WUNTYP", QStringLiteral("서비스구분"),
        PopupQuery("Select CDEKEY[코드], CDENME[코드명] from J104 WHERE (JOBCDE = 'W-001') AND "
                   "REMAR5 ='Y' "),
        "WUNTYP_SA", QRect(100, 34, 56, 21), WUNTYPDSC_SA);
    GUKNME_SA = TerminalFields::nameEdit(SA, "GUKNME", "GUKNME_SA", QRect(550, 34, 180, 21));
    GUKGAA_SA = TerminalFields::countryEdit(
        SA, QStringLiteral("국가코드"),
        PopupQuery("Select GUKGAA[국가코드], GUKNME[코드명] from R001  "), "GUKGAA_SA",
        QRect(470, 34, 76, 21), GUKNME_SA);
    Radio1 = new TRadioGroup({QStringLiteral("거래처명"), QStringLiteral("국가코드"),
                              QStringLiteral("택배사명"), QStringLiteral("상품단가"),
                              QStringLiteral("실중량"), QStringLiteral("서비스구분")},
                             SA);
    Radio1->setObjectName(QStringLiteral("Radio1"));
    Radio1->setTitle(QStringLiteral("정렬구분"));
    Radio1->setGeometry(600, 57, 490, 40);
    // The sort order is part of the filter (filter.order), so picking another order runs the
    // search again; while a grid load is under way the change is skipped.
    Radio1->OnChange = [this] {
        if (!m_loading) wf_SearchWeighed();
    };
    NumTotCount = numEdit(SA, QStringLiteral("NUMTOT"), QStringLiteral("전체레코드 :"),
                          unbound("NumTotCount", QRect(100, 64, 90, 21)));
    NumCurCount = numEdit(SA, QStringLiteral("NUMCUR"), QStringLiteral("조회된 레코드 :"),
                          unbound("NumCurCount", QRect(470, 64, 90, 21)));
    // The counters only display what the searches and page loads set.
    for (TkcNumEdit* counter : {NumTotCount, NumCurCount}) {
        counter->setReadOnly(true);
        counter->setFocusPolicy(Qt::NoFocus);
    }
    // ▶ loads the next page by hand, the same load the cursor triggers at the last loaded row.
    SpeedButton2 = new QPushButton(QStringLiteral("▶"), SA);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(566, 64, 26, 21);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { wf_AddDisplay_Grd(); });
    TerminalFields::initSearchArea(SA, m_saAttr, CA);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 144, 1100, 556);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 1100, 556);
    for (const ListColumn& c : kColumns) {
        TkcGridColAttr column = listColumn(c);
        // COLCNT gets the auto row count input type; the other columns keep what listColumn gives
        // them.
        if (QLatin1String(c.field) == QLatin1String("COLCNT")) column.InputType = itAutoRowCount;
        m_cols.add(column);
    }
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("L111");
    DG->init(m_dgAttr);
    m_gridAttr.ParentArea = DG;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etNone;
    grd->init(&m_gridAttr, &m_cols);
    grd->ColSorted = false;
    // The row change drives paging through grdRowChanged, and a double click opens the row on the
    // weight screen.
    grd->OnRowChanged = [this](QObject*, int, int newRow) { grdRowChanged(newRow); };
    connect(grd, &QAbstractItemView::doubleClicked, this, [this] { grdDblClick(); });
}

TfLE5127::~TfLE5127() = default;

// Column index of a field, looked up in the grid by name with FindCi.
int TfLE5127::Col(const char* field) const {
    return grd->FindCi(QString::fromLatin1(field));
}

// Both ends of the date range start at today in yyyyMMdd form, and the focus goes to the first
// date.
void TfLE5127::wf_InitForm() {
    SA->clearData();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    ADDDAT_SA->SetText(today);
    ADDDA1_SA->SetText(today);
    if (isCustomerUser()) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
        CUSCDE_SA->setEnabled(false);
    }
    ADDDAT_SA->setFocus();
}

// Needs the first date only; the rest goes into the filter as typed, with customer, service and
// country trimmed and the waybill not.
void TfLE5127::wf_SearchWeighed() {
    if (ADDDAT_SA->Text().trimmed().isEmpty()) {
        Notice(QStringLiteral("조회일자를 입력하여 주세요"), ADDDAT_SA);
        return;
    }
    NumTotCount->SetValue(0);
    NumCurCount->SetValue(0);
    // Connects on demand before the count and the page reads.
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    WeighedListFilter filter;
    filter.fromDate = ADDDAT_SA->Text();
    filter.toDate = ADDDA1_SA->Text();
    filter.customer = CUSCDE_SA->text().trimmed();
    filter.number = DUNCDE_SA->text();
    filter.service = WUNTYP_SA->text().trimmed();
    filter.country = GUKGAA_SA->text().trimmed();
    filter.order = Radio1->ItemIndex();
    if (isCustomerUser()) filter.scopeCustomer = gCUSCDE;
    filter.user = CurrentUserSession();

    const SqlFragment count = WeighedList::countStatement(filter);
    const ExecResult counted = fKDM->db.execute(count.text, count.params);
    // The total is the first cell of the first result set, and 0 when the count returns no set or
    // no row.
    const int total = counted.resultSets.empty() || counted.resultSets.front().rowCount == 0
                          ? 0
                          : counted.resultSets.front().cell(0, 0).toInt();
    NumTotCount->SetValue(total);

    // The unpaged statement is kept so later pages reuse the same filter and order; page() adds
    // the offset, here 0.
    gSearchSql = WeighedList::rowStatement(filter);
    const SqlFragment first = WeighedList::page(gSearchSql, 0);
    RemoteDataset ds(&fKDM->db);
    ds.setSql(first.text);
    ds.setParams(first.params);
    ds.open();
    // m_loading keeps grdRowChanged from paging and the sort order from searching while the grid
    // fills.
    m_loading = true;
    const int loaded = grd->SelectFromDB2(&ds);
    m_loading = false;
    // After a first page the next offset is one page on; an empty result zeroes both counters, the
    // total just counted included, and leaves the focus in the grid.
    if (loaded > 0) {
        gNextPageStart = WeighedList::kPageSize;
        NumCurCount->SetValue(loaded);
    } else {
        gNextPageStart = 0;
        NumTotCount->SetValue(0);
        NumCurCount->SetValue(0);
        grd->setFocus();
    }
}

// Returns at once with an empty grid or after wf_nick1_ca cleared the statement, so a run's list
// is not paged from an old search.
void TfLE5127::wf_AddDisplay_Grd() {
    if (grd->RecordCount() == 0 || gSearchSql.isEmpty()) return;
    const SqlFragment next = WeighedList::page(gSearchSql, gNextPageStart);
    RemoteDataset ds(&fKDM->db);
    ds.setSql(next.text);
    ds.setParams(next.params);
    ds.open();
    // The offset moves on before the row count is looked at, so a page that comes back empty still
    // advances it; e.g. with a page size of 50, a call at 100 reads from row 100 on and leaves 150
    // for the next.
    gNextPageStart += WeighedList::kPageSize;
    const int loaded = ds.recordCount();
    // An empty page leaves the grid and the counters as they are.
    if (loaded == 0) return;
    m_loading = true;
    grd->NextRefreshSelectData(&ds);
    m_loading = false;
    // The loaded counter grows by the rows this page added; the total stays as counted.
    NumCurCount->SetValue(NumCurCount->Value() + loaded);
}

// newRow is matched against the loaded count: with 50 rows loaded of 120, moving to row 50 loads
// the next page, while at 120 of 120 nothing is read.
void TfLE5127::grdRowChanged(int newRow) {
    // No paging while a load is filling the grid.
    if (m_loading) return;
    const int current = int(NumCurCount->Value());
    // The cursor reached the last loaded row while more rows wait on the server.
    if (newRow == current && current < int(NumTotCount->Value())) wf_AddDisplay_Grd();
}

void TfLE5127::wf_nick1_ca() {
    // The list shows only the parcels of this run, newest first, as they are weighed.
    grd->ClearAll();
    grd->ClearAllTextArray();
    NumTotCount->SetValue(0);
    NumCurCount->SetValue(0);
    // Clearing the statement stops wf_AddDisplay_Grd from appending pages of an earlier search
    // under the run's parcels.
    gSearchSql = SqlFragment();
    // The screen frees itself once closed.
    auto* screen = new TfLE5113W(this);
    // OwnForm points back at this list before the screen shows, since ShowModal blocks until it
    // closes.
    screen->OwnForm = this;
    screen->ShowModal();
}

// CurrentDataRow counts from 1, hence the minus one; with no current row the screen is not opened.
void TfLE5127::grdDblClick() {
    if (grd->RecordCount() == 0) return;
    const int row = grd->CurrentDataRow - 1;
    if (row < 0) return;
    auto cell = [&](const char* field) { return grd->GetCellOfTextArray(Col(field), row); };
    auto* screen = new TfLE5113W(this);
    screen->OwnForm = this;
    // The callback captures locals by reference, so it serves FillFrom only during this call,
    // before ShowModal.
    screen->FillFrom([&](const QString& field) {
        return TktGrid::SlotText(cell(field.toLatin1().constData()));
    });
    screen->ShowModal();
}

// Equal neighbours count as ordered: numbers 3, 2, 2 give true, 3, 4 give false, and fewer than
// two rows give true.
bool TfLE5127::NewestFirst(int rows) const {
    const int col = Col("COLCNT");
    for (int r = 1; r < rows; ++r)
        if (grd->GetCellOfTextArray(col, r - 1).toInt() < grd->GetCellOfTextArray(col, r).toInt())
            return false;
    return true;
}

// The first row whose waybill text matches exactly wins; every loaded row is checked in turn.
int TfLE5127::ParcelRow(const QString& duncde) const {
    const int col = Col("DUNCDE");
    for (int r = 0; r < grd->RecordCount(); ++r) {
        if (TktGrid::SlotText(grd->GetCellOfTextArray(col, r)) == duncde) return r;
    }
    return -1;
}

// Keys are field names resolved with FindCi and values go in as cell text; columns the map leaves
// out keep their text.
void TfLE5127::UpdateParcelRow(int row, const QMap<QString, QString>& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        grd->SetCellOfTextArray(it.value(), grd->FindCi(it.key()), row);
}

// The row comes from the list row the caller passes, which spares a query, or else from a read by
// waybill; no record means false with the grid untouched.
bool TfLE5127::AddParcelOnTop(const QString& duncde, std::shared_ptr<const ExecResult> listed) {
    RemoteDataset ds(&fKDM->db);
    if (listed) {
        ds.setResult(std::move(listed));
    } else {
        const SqlFragment one = WeighedList::parcelStatement(duncde);
        ds.setSql(one.text);
        ds.setParams(one.params);
        ds.open();
    }
    if (ds.recordCount() == 0) return false;
    // The new number is one above the highest row number in the list, so 1 in an empty list.
    const int numberCol = Col("COLCNT");
    int highest = 0;
    for (int r = 0; r < grd->RecordCount(); ++r)
        highest = std::max(highest, grd->GetCellOfTextArray(numberCol, r).toInt());
    m_loading = true;
    // An empty list just takes the row as its first.
    if (grd->RecordCount() == 0) {
        grd->SelectFromDB2(&ds);
        grd->SetCellOfTextArray(highest + 1, numberCol, 0);
    } else if (NewestFirst(grd->RecordCount())) {
        // A run's list is newest first already: the new row only goes in on top.
        grd->InsertRowsOnTop(&ds);
        grd->SetCellOfTextArray(highest + 1, numberCol, 0);
    } else {
        grd->NextRefreshSelectData(&ds);
        grd->SetCellOfTextArray(highest + 1, numberCol, grd->RecordCount() - 1);
        grd->Sort(numberCol, stDsc);
    }
    // The cursor goes to the first row, the new parcel, while m_loading still holds back paging.
    grd->gotoRow(1);
    m_loading = false;
    return true;
}
