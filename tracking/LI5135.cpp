/*
 * Searches delivery data by a filter built from the search area, showing either a paged detail
 * list or per-day totals on two tabs. A search reads the total count, then the first page of the
 * list statement; further pages come from the down-arrow button or from selecting the last row.
 * The flags m_loading and m_exporting stop a search, a page read and an export from overlapping.
 * Double-clicking a row opens the tracking screen for its waybill, and Copy puts only the current
 * cell on the clipboard. The Nick2 button exports the same filter to a text file and shows
 * progress. Customer and branch users always search their own code, whatever the boxes hold.
 */
#include "tracking/LI5135.h"

#include "framework/Navigator.h"
#include "framework/ScreenHost.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/FileChoice.h"
#include "framework/kit/InquiryParts.h"
#include "framework/kit/ListColumns.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tracking/DeliveryExport.h"
#include "tracking/DeliveryListModel.h"
#include "tracking/FieldRows.h"
#include "tracking/InquiryPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

namespace {

const QString kNotFound = QStringLiteral("조회된 결과가 없습니다...");

// The user kind is matched against exact text. A customer user has the customer and agency fields
// hidden, and the customer code is forced into the filter.
bool isCustomerUser() {
    return gUserKind == QStringLiteral("거래처");
}
bool isBranchUser() {
    return gUserKind == QStringLiteral("지사");
}

// Every single-line field is 21 pixels high, so only x, y and width vary.
QRect at(int x, int y, int w) {
    return {x, y, w, 21};
}

// A row of radio buttons that choose among themselves, laid out by their captions.
QHBoxLayout* choiceRow(QWidget* area, const QString& name) {
    // The layout belongs to a new child widget of the area. Callers reach that widget through
    // parentWidget() to place it and to size it once its buttons are added.
    auto* row = new QWidget(area);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return layout;
}

// Lists the J117 layouts of one customer. It is built with gCUSCDE at construction and rebuilt
// with the typed customer on enter.
PopupQuery layoutQuery(const QString& customer) {
    return PopupQuery(QStringLiteral("SELECT CUSSLN[코드], LAYNME[코드명] FROM J117 "
                                     "WHERE CUSCDE = ? "),
                      {customer});
}

} // namespace

// Both datasets use the shared connection, or none when fKDM is absent.
TfLI5135::TfLI5135(QWidget* owner)
    : TSuperForm(owner), sa_qry(fKDM ? &fKDM->db : nullptr), qry_J104(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLI5135"));
    setWindowTitle(QStringLiteral("배송데이터 조회-"));
    Tag = 1;
    // InquiryFrame creates CA with the Find and Nick2 buttons. Nick2 is relabelled for the export,
    // which wf_Nick2_CA handles.
    QVBoxLayout* layout = InquiryFrame(this, TButtonSet{FindB, Nick2B}, CA);
    CA->SetBtnCaption(Nick2B, QStringLiteral("Excel Save"));
    layout->addWidget(CA);
    kcNavi = CA;
    BuildSearchArea();
    layout->addWidget(SA);

    pc1 = new QTabWidget(this);
    pc1->setObjectName(QStringLiteral("pc1"));
    BuildDetail();
    BuildDaily();
    // The columns are fixed: their places are looked up once.
    m_colDuncde = grdcol2(QStringLiteral("DUNCDE"));
    layout->addWidget(pc1, 1);

    QHBoxLayout* counters = InquiryCounterStrip(this, layout);
    NumTotCount = InquiryCounter(counters, "NumTotCount", QStringLiteral("전체레코드 :"));
    NumCurCount = InquiryCounter(counters, "NumCurCount", QStringLiteral("조회된 레코드 :"));
    SpeedButton2 = new QToolButton(counters->parentWidget());
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setArrowType(Qt::DownArrow);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    counters->addWidget(SpeedButton2);
    counters->addStretch(1);

    // The progress panel has a fixed position and is not in the layout. It is shown and raised
    // only while an export runs.
    pln = new QFrame(this);
    pln->setObjectName(QStringLiteral("pln"));
    pln->setFrameShape(QFrame::Box);
    pln->setGeometry(250, 300, 300, 60);
    Label8 = new QLabel(QStringLiteral("자 료 생 성 중"), pln);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setGeometry(10, 18, 280, 24);
    Label8->setAlignment(Qt::AlignCenter);
    pln->hide();
}

TfLI5135::~TfLI5135() = default;

void TfLI5135::BuildSearchArea() {
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    Combodat = new QComboBox(SA);
    Combodat->setObjectName(QStringLiteral("Combodat"));
    Combodat->addItems({QStringLiteral("등록일자"), QStringLiteral("접수일자")});
    // Index 0 searches by registration date and index 1 by receipt date; Filter reads the index.
    Combodat->setGeometry(at(6, 6, 80));
    FRMDAT_SA = InquiryDateEdit(SA, QStringLiteral("FRMDAT_SA"), at(90, 6, 90));
    TOODAT_SA = InquiryDateEdit(SA, QStringLiteral("TOODAT_SA"), at(186, 6, 90));

    // Read-only name boxes beside the pop-ups. They are created at 0,0 and placed later by
    // PlaceFieldRows.
    auto named = [this](const char* field) {
        return textEdit(SA, QString::fromLatin1(field), QString(),
                        {.name = QString::fromLatin1(field) + QStringLiteral("_SA"),
                         .at = at(0, 0, 100),
                         .type = ftForeignKeyName,
                         .transaction = ttSelectOnly,
                         .length = 10});
    };
    CUSCDE_Label = FieldTitle(SA, QString(), QStringLiteral("CUSCDE_Label"));
    InquiryCustomerEdits(SA, at(362, 6, 86), at(452, 6, 100), CUSCDE_SA, CUSNME_SA, CUSCDE_Label);
    CUSCDE_Label->setText(QStringLiteral("거래처코드"));
    WUNTYPDSC_SA = named("WUNTYPDSC");
    // The service code is required and validated, and its name fills WUNTYPDSC_SA.
    WUNTYP_SA = popEdit(
        SA, QStringLiteral("WUNTYP"), QStringLiteral("서비스구분"),
        {.query = PopupQuery("Select CDEKEY[코드], CDENME[코드명] from J104 WHERE (JOBCDE = "
                             "'W-001') AND REMAR5 ='Y' "),
         .joinTable = QStringLiteral("J104"),
         .joinField = QStringLiteral("CDENME"),
         .category = QStringLiteral("W-001"),
         .nameEdit = WUNTYPDSC_SA},
        {.name = QStringLiteral("WUNTYP_SA"),
         .at = at(632, 6, 86),
         .type = ftPrimaryKey,
         .required = true,
         .validate = true,
         .length = 10});

    auto* layoutTitle = FieldTitle(SA, QString(), QStringLiteral("lblCUSSLN_SA"));
    CUSSLNDSC_SA = named("CUSSLNDSC");
    // The first query uses the signed-in customer; CUSSLN_SAEnter replaces it with the customer in
    // the box.
    CUSSLN_SA = popEdit(SA, QStringLiteral("CUSSLN"), QStringLiteral("레이아웃"),
                        {.query = layoutQuery(gCUSCDE),
                         .joinTable = QStringLiteral("J117"),
                         .joinField = QStringLiteral("LAYNME"),
                         .nameEdit = CUSSLNDSC_SA},
                        {.name = QStringLiteral("CUSSLN_SA"),
                         .at = at(78, 32, 86),
                         .type = ftPrimaryKey,
                         .length = 10,
                         .label = layoutTitle});
    layoutTitle->setText(QStringLiteral("주문서타입"));
    // Never shown, so no title label either.
    LAYNME_SA = textEdit(SA, QStringLiteral("LAYNME"), QStringLiteral("레이아웃"),
                         {.name = QStringLiteral("LAYNME_SA"),
                          .transaction = ttNone,
                          .visible = false,
                          .titleLabel = false});
    LAYNME_SA->hide();
    // The two check boxes become the unregistered and registered flags of the filter.
    cb3 = new QCheckBox(QStringLiteral("미등록주문서보기"), SA);
    cb3->setObjectName(QStringLiteral("cb3"));
    cb3->setGeometry(at(280, 32, 130));
    cb4 = new QCheckBox(QStringLiteral("등록주문서보기"), SA);
    cb4->setObjectName(QStringLiteral("cb4"));
    cb4->setGeometry(at(412, 32, 120));

    BIZSAB_Label = FieldTitle(SA, QString(), QStringLiteral("BIZSAB_Label"));
    BIZSABDSC_SA = named("BIZSABDSC");
    // The agency pop-up lists the L101 staff of a single department code.
    BIZSAB_SA = popEdit(SA, QStringLiteral("BIZSAB"), QStringLiteral("영업사원"),
                        {.query = PopupQuery("Select SABUNN[코드], KORNME[코드명] from L101 "
                                             "WHERE DPTCDE = '701'   "),
                         .joinTable = QStringLiteral("L101"),
                         .joinField = QStringLiteral("KORNME"),
                         .nameEdit = BIZSABDSC_SA},
                        {.name = QStringLiteral("BIZSAB_SA"),
                         .at = at(602, 32, 86),
                         .type = ftPrimaryKey,
                         .length = 16,
                         .label = BIZSAB_Label});
    BIZSAB_Label->setText(QStringLiteral("대리점명"));

    Combo_Label = FieldTitle(SA, QStringLiteral("출고처코드"), QStringLiteral("Combo_Label"));
    Combo = new QComboBox(SA);
    Combo->setObjectName(QStringLiteral("Combo"));
    Combo->setGeometry(at(78, 58, 150));
    // Each choice of two is a row of radio buttons of its own, titled in the column of titles.
    auto* directionTitle = FieldTitle(SA, QStringLiteral("배송구분"));
    QHBoxLayout* direction = choiceRow(SA, QStringLiteral("baegbn"));
    // These radio buttons have no parent until they are added to the row layout, which reparents
    // them to the row widget.
    baegbn1 = new QRadioButton(QStringLiteral("해외출고"));
    baegbn1->setObjectName(QStringLiteral("baegbn1"));
    baegbn2 = new QRadioButton(QStringLiteral("해외입고"));
    baegbn2->setObjectName(QStringLiteral("baegbn2"));
    direction->addWidget(baegbn1);
    direction->addWidget(baegbn2);
    // Outbound is the default; Filter treats only baegbn2 as inbound.
    baegbn1->setChecked(true);

    auto* countryTitle = FieldTitle(SA, QStringLiteral("국가코드"), QStringLiteral("lblGUKGAA_SA"));
    GUKNME_SA = named("GUKNME");
    GUKGAA_SA = popEdit(SA, QStringLiteral("GUKGAA"), QString(),
                        {.query = PopupQuery("Select GUKGAA[국가코드], GUKNME[코드명] from R001  "),
                         .joinTable = QStringLiteral("R001"),
                         .joinField = QStringLiteral("GUKNME"),
                         .nameEdit = GUKNME_SA},
                        {.name = QStringLiteral("GUKGAA_SA"),
                         .at = at(508, 58, 86),
                         .type = ftPrimaryKey,
                         .transaction = ttNone,
                         .required = true,
                         .validate = true,
                         .length = 16});

    auto* waybillTitle =
        FieldTitle(SA, QStringLiteral("연결송장번호"), QStringLiteral("lblDUNCDE_SA"));
    DUNCDE_SA = new TkcEdit(SA);
    DUNCDE_SA->setObjectName(QStringLiteral("DUNCDE_SA"));
    DUNCDE_SA->setGeometry(at(88, 86, 140));
    auto* masterTitle = FieldTitle(SA, QStringLiteral("마스터번호구분"));
    QHBoxLayout* master = choiceRow(SA, QStringLiteral("MasterGroup"));
    cxradio1 = new QRadioButton(QStringLiteral("상하차"));
    cxradio1->setObjectName(QStringLiteral("cxradio1"));
    cxradio2 = new QRadioButton(QStringLiteral("행낭"));
    cxradio2->setObjectName(QStringLiteral("cxradio2"));
    cxradio1->setChecked(true);
    // Like the radio buttons, the master number box gets its parent when it joins the master row.
    REVNUM_SA = new TkcEdit;
    REVNUM_SA->setObjectName(QStringLiteral("REVNUM_SA"));
    REVNUM_SA->setFixedSize(120, 21);
    master->addWidget(cxradio1);
    master->addWidget(cxradio2);
    master->addWidget(REVNUM_SA);
    // Each choice row is sized to its content and 21 pixels high, so PlaceFieldRows can place it
    // like any other field.
    for (QHBoxLayout* choice : {direction, master}) {
        QWidget* row = choice->parentWidget();
        row->resize(row->sizeHint().width(), 21);
    }

    // There are four rows of title-and-fields groups; the area's height is fixed to the height
    // PlaceFieldRows returns.
    SA->setFixedHeight(
        PlaceFieldRows({{{Combodat, {FRMDAT_SA, TOODAT_SA}},
                         {CUSCDE_Label, {CUSCDE_SA, CUSNME_SA}},
                         {WUNTYP_SA->AttrLabel(), {WUNTYP_SA, WUNTYPDSC_SA}}},
                        {{layoutTitle, {CUSSLN_SA, CUSSLNDSC_SA}},
                         {nullptr, {cb3, cb4}},
                         {BIZSAB_Label, {BIZSAB_SA, BIZSABDSC_SA}}},
                        {{Combo_Label, {Combo}},
                         {directionTitle, {direction->parentWidget()}},
                         {countryTitle, {GUKGAA_SA, GUKNME_SA}}},
                        {{waybillTitle, {DUNCDE_SA}}, {masterTitle, {master->parentWidget()}}}}));

    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L222");
    SA->init(m_saAttr);
    // The layouts offered are the customer's now in the customer box.
    CUSSLN_SA->OnEnter = [this](QObject*) { CUSSLN_SAEnter(); };
    // Entering the agency box runs the same refresh, so the layout query follows the customer box
    // then as well.
    BIZSAB_SA->OnEnter = [this](QObject*) { CUSSLN_SAEnter(); };
}

void TfLI5135::BuildDetail() {
    auto* page = new QWidget(pc1);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    auto* area = new TkcPanel(page);
    area->setObjectName(QStringLiteral("DG"));
    auto* inner = new QVBoxLayout(area);
    inner->setContentsMargins(0, 0, 0, 0);
    // detail holds every row read so far. detailFilter sits between it and the view, so view rows
    // are filtered rows and need mapToSource to reach detail rows.
    detail = new DeliveryListModel(this);
    detailFilter = new DeliveryFilterModel(this);
    detailFilter->setSourceModel(detail);
    cxGridTableView1 = new QTableView(area);
    cxGridTableView1->setObjectName(QStringLiteral("cxGridTableView1"));
    cxGridTableView1->setModel(detailFilter);
    cxGridTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridTableView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGridTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridTableView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxGridTableView1->verticalHeader()->setDefaultSectionSize(30);
    cxGridTableView1->verticalHeader()->hide();
    cxGridTableView1->horizontalHeader()->setFixedHeight(40);
    cxGridTableView1->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto& columns = DeliveryColumns();
    // The model's column c is taken to be DeliveryColumns()[c]. The width comes from TextFit
    // against the title and the listed width, and hidden columns follow the visible flag.
    for (size_t c = 0; c < columns.size(); ++c) {
        cxGridTableView1->setColumnWidth(
            int(c), TextFit::columnWidth(*cxGridTableView1->horizontalHeader(),
                                         QString::fromUtf8(columns[c].title), columns[c].width));
        cxGridTableView1->setColumnHidden(int(c), !columns[c].visible);
    }
    inner->addWidget(cxGridTableView1);
    box->addWidget(area);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("L111");
    area->init(m_dgAttr);
    pc1->addTab(page, QStringLiteral("상세조회     "));

    // The event filter handles the Copy key, as eventFilter below shows.
    cxGridTableView1->installEventFilter(this);
    connect(cxGridTableView1, &QAbstractItemView::doubleClicked, this,
            [this] { cxGridTableView1DblClick(); });
    // Selecting a new row may read the next page when that row is the last one shown.
    connect(cxGridTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { CheckLastRecord(); });
    // The per-column filter: a column's values to choose from, or all.
    connect(cxGridTableView1->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                // logicalIndexAt gives −1 outside any column.
                const int column = cxGridTableView1->horizontalHeader()->logicalIndexAt(pos);
                if (column < 0) return;
                // Values come from the loaded rows only, in sorted std::set order. Reading stops
                // once 200 distinct values are collected, and empty values get no menu entry.
                std::set<QString> values;
                for (int r = 0; r < detail->rowCount() && values.size() < 200; ++r)
                    values.insert(detail->text(r, column));
                QMenu menu(this);
                // An empty value clears this column's filter.
                menu.addAction(QStringLiteral("(All)"),
                               [this, column] { detailFilter->setColumnFilter(column, {}); });
                for (const QString& v : values)
                    if (!v.isEmpty())
                        menu.addAction(
                            v, [this, column, v] { detailFilter->setColumnFilter(column, v); });
                menu.exec(cxGridTableView1->horizontalHeader()->mapToGlobal(pos));
            });
}

void TfLI5135::BuildDaily() {
    auto* page = new QWidget(pc1);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    // gridOnlyArea creates both DDG and grd2 and fills m_ddgAttr.
    DDG = gridOnlyArea(page, QStringLiteral("DDG"), amDDG, CA, QStringLiteral("L111"), m_ddgAttr,
                       grd2, QStringLiteral("grd2"));
    box->addWidget(DDG);
    static const ListColumn kDaily[] = {
        {"거래처", "CUSCDE", 80, alLeft, false},
        {"접수일자", "ADDDAT", 80, alLeft, false},
        {"접수일자", "ADDDAT1", 80},
        {"생성수량", "ITMCNT", 80, alRight, true, "#,##0"},
        {"등록수량", "ITMCN1", 80, alRight, true, "#,##0"},
    };
    // The row-number column comes first and is numbered by DisplayDaily.
    m_dailyCols.add(InquiryRowNumberColumn(itNone));
    for (const ListColumn& c : kDaily) {
        TkcGridColAttr column = listColumn(c);
        // The registered count stands out beside the created one.
        if (QLatin1String(c.field) == QLatin1String("ITMCN1")) column.BackColor = 0xFFF2E6;
        m_dailyCols.add(column);
    }
    InitInquiryList(grd2, DDG, m_dailyAttr, m_dailyCols);
    pc1->addTab(page, QStringLiteral("일별합계     "));
}

void TfLI5135::FormShow() {
    // The carrier box is emptied and refilled each time the form is shown.
    Combo->clear();
    try {
        // Our J104 keeps no TONJAE column; the carriers are those offered in pop-ups.
        qry_J104.setSql(QStringLiteral("SELECT CDEKEY, CDENME FROM J104 WHERE JOBCDE = 'C-025' "
                                       "AND JOBNME = ? AND REMAR5 = 'Y'"));
        qry_J104.setParams({QStringLiteral("택배사코드")});
        qry_J104.open();
        // Each item reads as code, colon, name.
        for (qry_J104.first(); !qry_J104.eof(); qry_J104.next())
            Combo->addItem(qry_J104.fieldByName(QStringLiteral("CDEKEY")).asString() + u':' +
                           qry_J104.fieldByName(QStringLiteral("CDENME")).asString());
    } catch (const DataError&) {
        // The carrier list is for show only; the search never reads it.
    }
    wf_InitForm();
    // The form always reopens on the detail tab with the progress panel hidden.
    pc1->setCurrentIndex(0);
    pln->hide();
}

void TfLI5135::wf_InitForm() {
    // Every box is cleared, including the hidden LAYNME_SA, before the defaults below are applied.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{
             FRMDAT_SA, TOODAT_SA, CUSCDE_SA, CUSNME_SA, WUNTYP_SA, WUNTYPDSC_SA, CUSSLN_SA,
             CUSSLNDSC_SA, LAYNME_SA, BIZSAB_SA, BIZSABDSC_SA, GUKGAA_SA, GUKNME_SA, DUNCDE_SA,
             REVNUM_SA})
        e->clear();
    // Both dates are set to today from the local clock, so a fresh search covers one day.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    FRMDAT_SA->SetText(today);
    TOODAT_SA->SetText(today);
    FRMDAT_SA->setFocus();
    // A customer user gets their own code and name, and the customer and agency fields and the
    // carrier title are hidden.
    if (isCustomerUser()) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
        for (QWidget* w :
             std::initializer_list<QWidget*>{CUSCDE_Label, CUSCDE_SA, CUSNME_SA, BIZSAB_Label,
                                             BIZSAB_SA, BIZSABDSC_SA, Combo_Label})
            w->hide();
    }
    // A branch user gets the agency fixed to their own code, disabled but shown.
    if (isBranchUser()) {
        BIZSAB_SA->setText(gDAESAB);
        BIZSABDSC_SA->setText(gKORNM1);
        BIZSAB_SA->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{BIZSAB_Label, BIZSAB_SA, BIZSABDSC_SA})
            w->show();
    }
}

int TfLI5135::grdcol2(const QString& name) const {
    return detail->columnOf(name);
}

void TfLI5135::CUSSLN_SAEnter() {
    // Attribute may be null, in which case nothing changes. An empty customer box gives a query
    // for an empty customer.
    if (TkcPopEditAttr* attr = CUSSLN_SA->Attribute())
        attr->Query = layoutQuery(CUSCDE_SA->text().trimmed());
}

DeliveryFilter TfLI5135::Filter() const {
    DeliveryFilter f;
    // Only index 1 means receipt; any other index means registration.
    f.dateKind =
        Combodat->currentIndex() == 1 ? DeliveryDateKind::Receipt : DeliveryDateKind::Registration;
    f.fromDate = FRMDAT_SA->Text();
    f.toDate = TOODAT_SA->Text();
    // Customer and branch users search their own, whatever the boxes hold.
    f.customer = isCustomerUser() ? gCUSCDE : CUSCDE_SA->text();
    f.service = WUNTYP_SA->text();
    f.layout = CUSSLN_SA->text();
    f.unregistered = cb3->isChecked();
    f.registered = cb4->isChecked();
    // Like the customer, the agency is forced for branch users.
    f.agency = isBranchUser() ? gDAESAB : BIZSAB_SA->text();
    f.country = GUKGAA_SA->text();
    f.master = REVNUM_SA->text();
    // Pouch when the second radio is checked, otherwise Loading.
    f.masterKind = cxradio2->isChecked() ? MasterKind::Pouch : MasterKind::Loading;
    f.waybill = DUNCDE_SA->text();
    f.inbound = baegbn2->isChecked();
    return f;
}

int TfLI5135::LoadPage(int offset) {
    // The kept statement gets the page clause for this offset and runs with the kept values; an
    // answer with no result set adds nothing.
    const ExecResult page = fKDM->db.execute(m_listSql + InquiryPage(offset), m_listParams);
    if (page.resultSets.empty()) return 0;
    // This is the view's row count before the append, so TextFit measures only the rows that are
    // new.
    const int shown = cxGridTableView1->model()->rowCount();
    // Rows are numbered from offset + 1. For example, the page at offset 2 × kInquiryPageSize
    // starts at number 2 × kInquiryPageSize + 1.
    const int added = detail->appendPage(page.resultSets.front(), offset + 1);
    // Each page's values show whole, the later pages' too.
    TextFit::fitValueColumns(
        *cxGridTableView1,
        [](int col) { return DeliveryColumns()[size_t(col)].type == dttNumeric; }, shown);
    NumCurCount->SetValue(NumCurCount->Value() + added);
    return added;
}

void TfLI5135::wf_Display() {
    // Nothing happens while a page loads or an export runs.
    if (m_loading || m_exporting) return;
    NumTotCount->SetValue(0);
    NumCurCount->SetValue(0);
    const DeliveryFilter filter = Filter();
    // A refused range leaves the counters at zero and the lists untouched, because clearing
    // happens only below.
    if (!DeliveryRangeAccepted(filter.fromDate, filter.toDate)) {
        Notice(QStringLiteral("조회일자 기간은 31일 범위 이내여야 합니다. "));
        return;
    }
    // Column filters and old rows are dropped before either tab is filled, so the daily path also
    // empties the detail list.
    detailFilter->clearFilters();
    detail->clear();
    // Tab 1 shows the daily totals; any tab other than 0 or 1 shows nothing.
    if (pc1->currentIndex() == 1) {
        DisplayDaily(filter);
        return;
    }
    if (pc1->currentIndex() != 0) return;
    m_loading = true;
    int added = 0;
    try {
        RemoteConnection& db = fKDM->db;
        if (!db.isConnected()) db.connect();
        // The count and list statements share the same values; the count statement answers with
        // ALLCNT.
        const DeliveryStatements s = BuildDeliveryStatements(filter, DeliveryUse::Screen);
        sa_qry.setSql(s.count);
        sa_qry.setParams(s.params);
        sa_qry.open();
        NumTotCount->SetValue(sa_qry.fieldByName(QStringLiteral("ALLCNT")).asInteger());
        // The list statement and its values are kept so that later pages repeat the same search.
        m_listSql = s.list;
        m_listParams = s.params;
        m_offset = 0;
        added = LoadPage(0);
        // After the first page, the next page starts one page size in.
        m_offset = kInquiryPageSize;
    } catch (const DataError& e) {
        // m_loading is reset before the message, so a later search is not blocked.
        m_loading = false;
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    m_loading = false;
    // With no rows, a notice shows and focus goes to the from-date.
    if (added == 0) {
        Notice(kNotFound, FRMDAT_SA);
        return;
    }
    cxGridTableView1->setFocus();
}

void TfLI5135::DisplayDaily(const DeliveryFilter& filter) {
    grd2->ClearAll();
    // Non-customer users must enter a customer; customer users' filter already carries their own.
    if (CUSCDE_SA->text().trimmed().isEmpty() && !isCustomerUser()) {
        Notice(QStringLiteral("거래처를 입력하여 주세요.."), CUSCDE_SA);
        return;
    }
    ExecResult answer;
    try {
        const InquiryStatement st = BuildDailyTotals(filter);
        answer = fKDM->db.execute(st.sql, st.params);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    if (answer.resultSets.empty() || answer.resultSets.front().rowCount == 0) {
        Notice(kNotFound, FRMDAT_SA);
        return;
    }
    const ResultSet& rs = answer.resultSets.front();
    // Looks up a cell by column name; a missing column reads as empty.
    auto cell = [&rs](int row, const char* name) {
        const qsizetype c = rs.columnNames.indexOf(QLatin1String(name));
        return c < 0 ? QString() : rs.cell(row, int(c));
    };
    auto col = [this](const char* name) { return grd2->FindCi(QString::fromLatin1(name)); };
    grd2->ClearAllTextArray();
    qint64 created = 0;
    qint64 registered = 0;
    // The total comes first, the days after it.
    for (int r = 0; r < rs.rowCount; ++r) {
        grd2->NewRowTextArray();
        // Row 0 holds the total, so data rows start at 1 and the number column counts 1 to n.
        const int row = r + 1;
        grd2->SetCellOfTextArray(row, col("COLCNT"), row);
        for (const char* field : {"CUSCDE", "ADDDAT", "ADDDAT1", "ITMCNT", "ITMCN1"})
            grd2->SetCellOfTextArray(cell(r, field), col(field), row);
        // toLongLong yields 0 for non-numeric text, so such cells add nothing to the totals.
        created += cell(r, "ITMCNT").toLongLong();
        registered += cell(r, "ITMCN1").toLongLong();
    }
    grd2->SetCellOfTextArray(QStringLiteral("합   계"), col("ADDDAT1"), 0);
    grd2->SetCellOfTextArray(QString::number(created), col("ITMCNT"), 0);
    grd2->SetCellOfTextArray(QString::number(registered), col("ITMCN1"), 0);
    // Example: three days fill rows 1 to 3 and the total fills row 0, so the record count is 4.
    grd2->SetRecordCount(rs.rowCount + 1);
    grd2->SelectFromSelf();
}

void TfLI5135::wf_AddDisplay_Grd() {
    // Nothing before a first search, while a page loads or once every row is read.
    if (m_loading || m_exporting || m_listSql.isEmpty()) return;
    // Once the current count reaches the total, every row has been read.
    if (NumTotCount->Value() <= NumCurCount->Value()) return;
    m_loading = true;
    try {
        const int added = LoadPage(m_offset);
        // The offset advances even when the page is empty.
        m_offset += kInquiryPageSize;
        // A page that adds nothing ends the list, whatever the count said.
        if (added == 0) NumTotCount->SetValue(NumCurCount->Value());
    } catch (const DataError& e) {
        m_loading = false;
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    m_loading = false;
}

void TfLI5135::SpeedButton2Click() {
    // Nothing happens when every row has been read. With an active column filter, a notice is
    // shown instead of a page read.
    if (NumTotCount->Value() <= NumCurCount->Value()) return;
    if (detailFilter->filtered()) {
        Notice(QStringLiteral("필터를 해제하고 작업해 주세요. "));
        return;
    }
    wf_AddDisplay_Grd();
}

void TfLI5135::CheckLastRecord() {
    // The check is against loaded rows, but the last-row test uses view rows. A page is read only
    // when the selected row is the last one in the view.
    if (m_loading || detailFilter->filtered() || detail->rowCount() == 0) return;
    if (NumTotCount->Value() <= detail->rowCount()) return;
    const QModelIndex current = cxGridTableView1->currentIndex();
    if (current.isValid() && current.row() == detailFilter->rowCount() - 1) wf_AddDisplay_Grd();
}

void TfLI5135::cxGridTableView1DblClick() {
    if (detail->rowCount() == 0) return;
    // The view index is mapped to a detail row so the waybill column can be read from the list
    // model.
    const QModelIndex current = detailFilter->mapToSource(cxGridTableView1->currentIndex());
    if (!current.isValid()) return;
    // Without a ScreenHost instance the double-click does nothing.
    if (ScreenHost* host = ScreenHost::instance())
        host->ShowTrackingScreen(detail->text(current.row(), m_colDuncde), this);
}

bool TfLI5135::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGridTableView1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Copy puts only the current cell's edit text on the clipboard. The key is consumed even
        // when no cell is current.
        if (key->matches(QKeySequence::Copy)) {
            const QModelIndex current = cxGridTableView1->currentIndex();
            if (current.isValid())
                QApplication::clipboard()->setText(current.data(Qt::EditRole).toString());
            return true;
        }
    }
    return TSuperForm::eventFilter(watched, event);
}

// ---- the text export ----

void TfLI5135::wf_Nick2_CA() {
    // The export is refused while a search or export runs; an empty name means the dialog was
    // cancelled.
    if (m_exporting || m_loading) return;
    const QString name = wf_Open_Dialog();
    if (name.isEmpty()) return;
    m_exportFile = name;
    wf_Save_Exl3(name);
}

QString TfLI5135::wf_Open_Dialog() {
    // The export appends to a file that exists: no question about replacing it.
    const QString chosen = ChooseFileName(this, {.save = true,
                                                 .caption = QStringLiteral("Save Excel File"),
                                                 .filter = QStringLiteral("Excel Files (*.xls)"),
                                                 .confirmOverwrite = false});
    // The chosen name passes through ExportFileName; a cancel stays empty.
    return chosen.isEmpty() ? QString() : ExportFileName(chosen);
}

void TfLI5135::wf_Save_Exl3(const QString& fileName) {
    if (m_exporting) return;
    const BusyStep step(this);
    m_exporting = true;
    QList<ExportColumn> columns;
    const auto& all = DeliveryColumns();
    // The export columns are the visible ones, in DeliveryColumns order, as field and title pairs.
    for (size_t c = 0; c < all.size(); ++c)
        if (!cxGridTableView1->isColumnHidden(int(c)))
            columns.append({QString::fromLatin1(all[c].field), QString::fromUtf8(all[c].title)});
    // The filter is read from the boxes now, so any change made since the last search applies to
    // the export.
    const DeliveryStatements s = BuildDeliveryStatements(Filter(), DeliveryUse::Export);
    pln->show();
    pln->raise();
    // The count is shown and the window kept responsive every few hundredths of a second:
    // doing it after every row would cost more than writing the row.
    QElapsedTimer shown;
    shown.start();
    const ExportResult result =
        WriteDeliveryExport(fKDM->db, s, columns, fileName, [this, &shown](qint64 rows) {
            // The callback skips updates when less than 40 ms have passed since the last one.
            if (shown.elapsed() < 40) return;
            shown.restart();
            Label8->setText(QStringLiteral("TXT파일 생성중..   ") + QString::number(rows));
            // processEvents lets the window repaint. m_exporting stays set meanwhile, so searches,
            // page reads and a second export are refused.
            QCoreApplication::processEvents();
        });
    // The panel is hidden and the flag cleared before any result message, whatever the status.
    pln->hide();
    m_exporting = false;
    switch (result.status) {
    case ExportResult::Status::Done:
        Label8->setText(QStringLiteral("TXT 파일 생성완료 :   ") + QString::number(result.rows));
        Notice(QStringLiteral("TXT 파일 생성완료."));
        break;
    case ExportResult::Status::Refused:
        ShowMessage(QStringLiteral("SQL 문장 오류 !!"), this);
        break;
    case ExportResult::Status::Failed:
        ShowMsgDlg(QStringLiteral("TXT 파일 생성 오류 : ") + result.error, mkError,
                   TMessageButtons{mbOK}, windowTitle(), this);
        break;
    }
}
