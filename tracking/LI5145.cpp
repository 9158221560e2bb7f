/*
 * Lists the pickup counts of one agency's customers over a date range, either per day and customer
 * or per customer alone, and opens a shipment detail window for a chosen row. The constructor
 * builds the find-only navigator, the search area and a list grid whose columns follow the Column
 * enum. FormShow resets the search through wf_InitForm; a radio-button switch then runs
 * wf_SearchDaily, which reads the rows through PickupStatement and keeps the filter it used in
 * m_listed. CurrentCell and CurrentDays read the grid's cursor row against that kept filter, and
 * grdDblClick opens TfLW5134 with this form as its OwnForm.
 */
#include "tracking/LI5145.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/ListColumns.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/TextRoutines.h"
#include "tracking/FieldRows.h"
#include "tracking/LW5134.h"
#include "tracking/PickupStatement.h"

#include <QAbstractItemView>
#include <QDate>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The columns by position.
enum Column { colCount, colDate, colCustomer, colName, colDay, colParcels };
// The order must match Column: RB1Click and RB2Click show or hide colDate by position, and
// wf_SearchDaily fills cells 0 to 5 in this same order.
const ListColumn kColumns[] = {
    {"행번", "COLCNT", 40, alCenter},           {"집하일자", "GIPDAT", 80},
    {"거래처", "CUSCDE", 80, alLeft, false},    {"거래처", "CUSNME", 100},
    {"집하일자", "GIPDAT1", 80, alLeft, false}, {"집하수량", "ITMCNT", 80, alRight},
};

QRect at(int x, int y, int w) {
    return {x, y, w, 21};
}

// The same department code the agency popup lists its employees from.
bool isAgencyUser() {
    return gDPTCDE == QLatin1String("701");
}

} // namespace

TfLI5145::TfLI5145(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLI5145"));
    setWindowTitle(QStringLiteral("일별거래처집하내역서조회-[LI5145]"));
    Tag = 1;
    move(0, 0);
    resize(800, 750);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Without fKDM the navigator gets no data source.
    RemoteConnection* db = fKDM ? &fKDM->db : nullptr;

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(db);
    CA->SetVisibleButtons(TButtonSet{FindB});
    layout->addWidget(CA);
    kcNavi = CA;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    const DateRangeEdits dates = DateRange(SA, QStringLiteral("집하일자"), QString(), false);
    FRMDAT_SA = dates.from;
    TOODAT_SA = dates.to;
    auto* kind = FieldTitle(SA, QStringLiteral("구분"));
    RB1 = new QRadioButton(QStringLiteral("일자별 거래처"), SA);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB1->setGeometry(78, 32, 110, 21);
    RB2 = new QRadioButton(QStringLiteral("거래처"), SA);
    RB2->setObjectName(QStringLiteral("RB2"));
    RB2->setGeometry(190, 32, 80, 21);
    // Checked before the toggled handlers are connected below, so this starting state runs no
    // search.
    RB1->setChecked(true);

    // Created with no text so that the agency popup can take it as its label; its text is set once
    // the popup exists.
    auto* agency = FieldTitle(SA, QString(), QStringLiteral("lblGIPSAB_SA"));
    GIPNME_SA = textEdit(SA, QStringLiteral("KORNME"), QString(),
                         {.name = QStringLiteral("GIPNME_SA"),
                          .at = at(446, 6, 110),
                          .type = ftForeignKeyName,
                          .transaction = ttSelectOnly,
                          .length = 10,
                          .modeChange = false});
    GIPSAB_SA = popEdit(SA, QStringLiteral("SABUNN"), QStringLiteral("사원명"),
                        {.query = PopupQuery(QStringLiteral(
                             "Select SABUNN[사원코드], KORNME[사원명] from L101 where  DPTCDE in "
                             "('701') ")),
                         .joinTable = QStringLiteral("L101"),
                         .joinField = QStringLiteral("KORNME"),
                         .nameEdit = GIPNME_SA},
                        {.name = QStringLiteral("GIPSAB_SA"),
                         .at = at(362, 6, 80),
                         .type = ftPrimaryKey,
                         .required = true,
                         .validate = true,
                         .length = 16,
                         .modeChange = false,
                         .label = agency});
    agency->setText(QStringLiteral("영업대리점"));
    // This first popup lists only the customers of the session's own agency; GIPSAB_SAExit
    // replaces it once an agency is left.
    const CustomerFields customer = customerFields(
        SA, {.code = {.at = at(362, 32, 80),
                      .type = ftPrimaryKey,
                      .required = true,
                      .validate = true,
                      .length = 13,
                      .modeChange = false},
             .name = {.at = at(446, 32, 110),
                      .type = ftForeignKeyName,
                      .transaction = ttSelectOnly,
                      .length = 10,
                      .modeChange = false},
             // Until an agency is chosen: the customers of the user's own.
             .query = PopupQuery(QStringLiteral("Select CUSCDE[거래처코드], "
                                                "CUSNME[거래처명] from L003 where BIZSAB = ? "),
                                 {gDAESAB})});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    SA->setFixedHeight(
        PlaceFieldRows({{{dates.title, {FRMDAT_SA, TOODAT_SA}}, {agency, {GIPSAB_SA, GIPNME_SA}}},
                        {{kind, {RB1, RB2}}, {CUSCDE_SA->AttrLabel(), {CUSCDE_SA, CUSNME_SA}}}}));
    // Each exit from the agency edit rebuilds the customer popup for the agency now typed.
    GIPSAB_SA->OnExit = [this](QObject*) { GIPSAB_SAExit(); };
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L111");
    SA->init(m_saAttr);
    layout->addWidget(SA);

    DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("L111"), m_dgAttr, grd,
                      QStringLiteral("grd"));
    layout->addWidget(DG, 1);
    for (const ListColumn& c : kColumns)
        m_cols.add(listColumn(c));
    m_gridAttr.ParentArea = DG;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etNone;
    grd->init(&m_gridAttr, &m_cols);
    // A title click would move the totals row from the top.
    grd->ColSorted = false;
    connect(grd, &QAbstractItemView::doubleClicked, this, [this] { grdDblClick(); });
    // Whether by mouse or by the arrow keys, each switch searches once.
    connect(RB1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RB1Click();
    });
    connect(RB2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RB2Click();
    });
}

TfLI5145::~TfLI5145() = default;

// Every showing starts from a fresh search area.
void TfLI5145::FormShow() {
    TSuperForm::FormShow();
    wf_InitForm();
}

// Clears the search, sets both dates to today, and for an agency user fills and locks the agency
// with the session's own.
void TfLI5145::wf_InitForm() {
    SA->clearData();
    // Searching is the one thing the screen does: it stays browsing.
    CA->SetCurStateMode(smBrowse);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    FRMDAT_SA->SetText(today);
    TOODAT_SA->SetText(today);
    if (isAgencyUser()) {
        GIPSAB_SA->setText(gDAESAB);
        GIPNME_SA->setText(gKORNM1);
        GIPSAB_SA->setEnabled(false);
        // Called directly because the edit is disabled, so the user never leaves it and its exit
        // handler never fires; without this the customer popup would stay on the constructor's
        // query.
        GIPSAB_SAExit();
    } else {
        GIPSAB_SA->setEnabled(true);
    }
    FRMDAT_SA->setFocus();
}

// The trimmed agency text goes to CustomerPopup as it stands, empty included.
void TfLI5145::GIPSAB_SAExit() {
    CUSCDE_SA->Attribute()->Query = PickupStatement::CustomerPopup(GIPSAB_SA->text().trimmed());
}

// Also reached from the toggled handler, so the guard keeps an unchecked button from searching.
void TfLI5145::RB1Click() {
    if (!RB1->isChecked()) return;
    grd->SetColVisible(colDate, true);
    wf_SearchDaily();
}

void TfLI5145::RB2Click() {
    if (!RB2->isChecked()) return;
    grd->SetColVisible(colDate, false);
    wf_SearchDaily();
}

// Checks the agency, reads the rows for the dates, agency, customer and mode, and lists them; a
// DataError thrown on the way ends in a message box and leaves the grid and m_listed as they were.
void TfLI5145::wf_SearchDaily() {
    try {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        // An agency user's agency is his own, whatever the edit holds.
        const QString agency = isAgencyUser() ? gDAESAB : GIPSAB_SA->text().trimmed();
        // Only a non-agency user can reach this, with an empty agency edit.
        if (agency.isEmpty()) {
            Notice(QStringLiteral("영업 대리점을 입력하여 주세요.."), GIPSAB_SA);
            return;
        }
        PickupStatement::Filter filter;
        filter.fromDate = FRMDAT_SA->Text();
        filter.toDate = PadRightFill(TOODAT_SA->Text(), 8);
        filter.agency = agency;
        filter.customer = CUSCDE_SA->text().trimmed();
        filter.perDay = RB1->isChecked();
        const QList<PickupStatement::Row> rows = PickupStatement::Read(fKDM->db, filter);
        grd->ClearAll();
        // Kept even when nothing was found, so CurrentDays always works from the last search run
        // rather than from what the controls hold now.
        m_listed = filter;
        if (rows.isEmpty()) {
            Notice(QStringLiteral("조회된 결과가 없습니다..."), FRMDAT_SA);
            return;
        }
        // The cleared array already holds one row, so only rows after the first need
        // NewRowTextArray: three rows give two calls and array rows 0, 1 and 2.
        grd->ClearAllTextArray();
        for (int r = 0; r < rows.size(); ++r) {
            if (r > 0) grd->NewRowTextArray();
            const PickupStatement::Row& row = rows.at(r);
            const QString cells[] = {row.COLCNT, row.GIPDAT,  row.CUSCDE,
                                     row.CUSNME, row.GIPDAT1, row.ITMCNT};
            for (int c = 0; c < 6; ++c)
                grd->SetCellOfTextArray(cells[c], c, r);
        }
        grd->SetRecordCount(int(rows.size()));
        grd->SelectFromSelf();
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

// The cursor row counts from 1 and the text array from 0, so cursor row 1 reads array row 0; a
// cursor outside the records or an unknown field gives an empty string.
QString TfLI5145::CurrentCell(const QString& field) const {
    const int row = grd->CursorRow();
    const int col = grd->FindCi(field);
    if (row < 1 || row > grd->RecordCount() || col < 0) return {};
    return grd->GetCellOfTextArray(col, row - 1).toString();
}

// Pairs the last search's filter with the date of the row under the cursor, which in customer mode
// is whatever the hidden date cell holds.
PickupStatement::Days TfLI5145::CurrentDays() const {
    return PickupStatement::RowDays(m_listed, CurrentCell(QStringLiteral("GIPDAT")));
}

void TfLI5145::grdDblClick() {
    // The totals row has no waybills of its own.
    if (grd->CursorRow() <= 1 || CurrentCell(QStringLiteral("CUSCDE")).isEmpty()) return;
    // A separate window deleted on close; OwnForm is set before show and wf_Display run, so the
    // detail has this form from its first display.
    auto* detail = new TfLW5134(this);
    detail->setWindowFlag(Qt::Window);
    detail->setAttribute(Qt::WA_DeleteOnClose);
    detail->OwnForm = this;
    detail->show();
    detail->wf_Display();
}
