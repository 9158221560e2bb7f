/*
 * Builds and runs the order-intake screen: a search area with customer, layout and either file or
 * marketplace fields on two tabs, and a data area with the intake grid, an error line and a mirror
 * table. Orders arrive from a chosen .xlsx file or from a marketplace collection staged in the
 * database, and both paths end in RunLoad. RunLoad hands an OrderSheetLoad the grid and mirror,
 * then copies its result into global load markers. The create button rechecks the focused row;
 * Create then checks those markers and the error line before a ShipmentCreation job writes the
 * batch, and a customer user is taken on to the print list. Busy(), made of m_loadRunning,
 * m_collecting and gCreateBusy, stops a load, a collection or a creation from starting while
 * another runs.
 */
#include "intake/LB5101.h"

#include "framework/HelpTopics.h"
#include "framework/ScreenHost.h"
#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/FileChoice.h"
#include "framework/lookups/LI5702.h"
#include "framework/lookups/LI5704.h"
#include "framework/lookups/LI5705.h"
#include "intake/IntakeGridView.h"
#include "intake/MarketplaceOrders.h"
#include "intake/OrderRoutines.h"
#include "intake/OrderSheetLoad.h"
#include "intake/ScreenNotices.h"
#include "intake/ShipmentCreation.h"
#include "platform/DataError.h"
#include "platform/MarketplaceGateway.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "shell/GuardedApplication.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/TextRoutines.h"
#include "waybill/PrintListLink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// Compared with gUserKind in IsCustomerUser; a match hides the customer strip and uses the
// session's customer code and name instead.
const QString kCustomerUser = QStringLiteral("거래처");
// The registry value name for the last folder: wf_dir1_find reads it into gLastFolder and
// wf_OpenDialog_Find writes it back.
const QString kDirValue = QStringLiteral("dir_find1");
// Confirmed after a successful creation, but only for users who are not of the customer kind;
// customer users go to the print list instead.
const QString kDone = QStringLiteral("완료되었습니다.");
// Where the search tabs' fields begin, right of the row captions and the fields' titles.
constexpr int kFieldColumn = 240;

// A plain label at an absolute position; with the default name its objectName stays empty.
QLabel* caption(QWidget* parent, const QString& text, const QRect& at,
                const QString& name = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

// The title of a field or of a row of fields.
TkcLabel* title(QWidget* parent, const QString& text, const QRect& at, const QString& name) {
    auto* l = new TkcLabel(parent);
    l->SetCaption(text);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

// The name is a Latin-1 C string, turned into the frame's objectName.
QFrame* frame(QWidget* parent, const char* name, const QRect& at) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(at);
    return f;
}

// The first row of a statement as texts, empty when there is none.
QStringList firstRow(const QString& sql, const QList<SqlValue>& params) {
    const ExecResult r = fKDM->db.execute(sql, params);
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return {};
    const ResultSet& rs = r.resultSets.front();
    QStringList row;
    for (int c = 0; c < rs.columnCount(); ++c)
        row << rs.cell(0, c);
    return row;
}

// A select-only name beside a code edit.
TkcEdit* nameEdit(QWidget* area, const char* field, const QString& title, const QRect& at) {
    const QString f = QString::fromLatin1(field);
    return textEdit(area, f, title,
                    {.name = f + QStringLiteral("_SA"),
                     .at = at,
                     .type = ftForeignKeyName,
                     .transaction = ttSelectOnly,
                     .length = 10});
}

// The customer's order-sheet layouts, as the layout edits pop them up.
PopupQuery layoutQuery(const QString& customer) {
    // The one placeholder is bound to the customer code. The bracketed text after each column is
    // that column's title in the popup.
    return PopupQuery(
        QStringLiteral("Select CUSSLN[코드], LAYNME[코드명] from J117 where CUSCDE = ? "),
        {customer});
}

// The customer's extra shippers, the name column titled nameTitle.
PopupQuery shipperQuery(const QString& customer, const QString& nameTitle) {
    // %1 becomes nameTitle, so the same query is titled differently when it is built in
    // BuildFileTab and when RebuildShipperPopup rebuilds it.
    return PopupQuery(QStringLiteral("Select SNDCDE[코드], SNDNME[%1] from L008 where CUSCDE = ? ")
                          .arg(nameTitle),
                      {customer});
}

// The layout number of a tab with the edit that shows its name; until the user enters it, it
// offers the layouts of the session's customer.
TkcPopEdit* layoutEdit(QWidget* area, const char* name, TkcEdit* shownIn, const QRect& at) {
    // The query is built from the session's gCUSCDE when the screen is built; RebuildLayoutPopup
    // replaces it on each enter with the customer shown. Through J117.LAYNME the chosen number's
    // name is written into shownIn. With validate off and no transaction, the entry is not checked
    // as a key.
    return popEdit(area, QStringLiteral("CUSSLN"), QStringLiteral("레이아웃"),
                   {.query = layoutQuery(gCUSCDE),
                    .joinTable = QStringLiteral("J117"),
                    .joinField = QStringLiteral("LAYNME"),
                    .nameEdit = shownIn},
                   {.name = QString::fromLatin1(name),
                    .at = at,
                    .transaction = ttNone,
                    .validate = false,
                    .length = 10});
}

// Grid widths by field; every other field is 90 wide.
int fieldWidth(const QString& field) {
    // Built once on first call. For example, "OWNAD1" gives 350, "ITMLST" 200, "ORDQTY" 60, and
    // any unlisted field 90.
    static const QHash<QString, int> widths = {
        {QStringLiteral("OWNAD1"), 350}, {QStringLiteral("SNDAD1"), 350},
        {QStringLiteral("ITMLST"), 200}, {QStringLiteral("ADMEMO"), 200},
        {QStringLiteral("MEMNME"), 80},  {QStringLiteral("ORDAMT"), 80},
        {QStringLiteral("ORDQTY"), 60},  {QStringLiteral("OWNZIP"), 60},
        {QStringLiteral("SNDZIP"), 60}};
    return widths.value(field, 90);
}

} // namespace

// Both areas are built before the load object, because OrderSheetLoad takes references to m_grid
// and m_mirror and dereferences m_notices, which must already exist at that point.
TfLB5101::TfLB5101(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLB5101"));
    setWindowTitle(
        ScreenClassBinding::caption(QStringLiteral("주문정보생성"), QStringLiteral("LB5101")));
    Tag = 1;
    resize(1180, 760);
    move(0, 0);

    BuildSearchArea();
    BuildDataArea();
    m_notices = std::make_unique<ScreenNotices>(this);
    m_load = std::make_unique<OrderSheetLoad>(fKDM->db, m_grid, m_mirror, *m_notices);

    // A self-stopping timer: its first timeout stops it, holds one BusyStep for its scope and
    // processes pending events. FormShow starts it, so it fires once about 100 ms after the screen
    // is shown.
    Timer2 = new QTimer(this);
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, [this] {
        Timer2->stop();
        const BusyStep step(this);
        QCoreApplication::processEvents();
    });

    // These globals are reset for each new screen, so a value left by an earlier creation does not
    // make Busy() true or carry a failure into this one.
    gCreateFailed = false;
    gCreateBusy = false;
}

TfLB5101::~TfLB5101() = default;

// Builds the whole search area, then attaches every edit on it to SA, initialises SA from
// m_saAttr, and only after that hooks the layout and shipper popups to refresh on enter.
void TfLB5101::BuildSearchArea() {
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 0, 1180, 200);

    cxButton2 = new QPushButton(QStringLiteral("주문서불러오기(.XLSX)"), SA);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    cxButton2->setGeometry(8, 6, 170, 28);
    cxButton3 = new QPushButton(QStringLiteral("주문정보생성"), SA);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setGeometry(184, 6, 130, 28);
    // cxButton2 loads, by file or by marketplace depending on the tab shown; cxButton3 rechecks
    // and creates.
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });

    // The navigator stays hidden. The screen uses it only for its current area mode, switching
    // between amSA and amDG, and both area attributes name it.
    CA = new TkcNavigator(SA);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(&fKDM->db);
    CA->SetVisibleButtons(TButtonSet{Nick1B, Nick2B});
    CA->SetBtnCaption(Nick1B, QStringLiteral("엑셀불러오기"));
    CA->SetBtnCaption(Nick2B, QStringLiteral("택배정보생성"));
    CA->SetBtnCaption(Nick3B, QStringLiteral("닫 기"));
    CA->hide();
    kcNavi = CA;

    // The customer strip.
    Panel2 = frame(SA, "Panel2", QRect(330, 4, 840, 32));
    kcPanel1 =
        title(Panel2, QStringLiteral("거래처"), QRect(4, 6, 60, 21), QStringLiteral("kcPanel1"));
    // The code is the required, validated primary-key field of up to 13 characters; the name
    // beside it is select-only.
    const CustomerFields customer = customerFields(Panel2, {.code = {.at = QRect(74, 6, 120, 21),
                                                                     .type = ftPrimaryKey,
                                                                     .transaction = ttNone,
                                                                     .required = true,
                                                                     .validate = true,
                                                                     .length = 13,
                                                                     .label = kcPanel1},
                                                            .name = {.at = QRect(198, 6, 220, 21),
                                                                     .type = ftForeignKeyName,
                                                                     .transaction = ttSelectOnly,
                                                                     .length = 10}});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    // On leaving the code, an empty code sends the focus back and a filled one refreshes the
    // shipper controls.
    CUSCDE_SA->OnExit = [this](QObject*) { CUSCDE_SAExit(); };
    // Index 0 is outbound and index 1 inbound; every reader maps ItemIndex() == 1 to
    // DeliveryKind::Inbound and anything else to Outbound.
    baegbn = new TRadioGroup({QStringLiteral("해외출고"), QStringLiteral("해외입고")}, Panel2);
    baegbn->setObjectName(QStringLiteral("baegbn"));
    baegbn->setTitle(QStringLiteral("배송구분"));
    baegbn->setGeometry(428, 0, 240, 32);
    baegbn->SetItemIndex(0);

    // The file tab is added first (index 0) and the API tab second; FileTab() tests for index 0,
    // so this order decides which load and which create checks run.
    cxpage2 = new QTabWidget(SA);
    cxpage2->setObjectName(QStringLiteral("cxpage2"));
    cxpage2->setGeometry(4, 40, 1170, 156);
    BuildFileTab();
    BuildApiTab();

    // The edits sit on strips and tabs inside the search area; they belong to the area all the
    // same, so a code check reaches the navigator's connection.
    for (QLineEdit* edit : SA->findChildren<QLineEdit*>()) {
        if (auto* pop = dynamic_cast<TkcPopEdit*>(edit)) {
            pop->SetParentArea(SA);
            pop->Attribute()->ParentArea = SA;
        } else if (auto* text = dynamic_cast<TkcEdit*>(edit)) {
            text->SetParentArea(SA);
            text->Attribute()->ParentArea = SA;
        } else if (auto* date = dynamic_cast<TkcCalEdit*>(edit)) {
            date->SetParentArea(SA);
            date->Attribute()->ParentArea = SA;
        }
    }
    // The search area is read-only work with table L003 and mode index 1; a failed init ends the
    // program through qFatal.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L003");
    if (!SA->init(m_saAttr)) qFatal("TfLB5101: search area");

    // The lookups list what belongs to the customer shown when they open.
    CUSSLN_SA->OnEnter = [this](QObject*) { RebuildLayoutPopup(CUSSLN_SA); };
    CUSSL2_SA->OnEnter = [this](QObject*) { RebuildLayoutPopup(CUSSL2_SA); };
    SNDCDE_SA->OnEnter = [this](QObject*) { RebuildShipperPopup(); };
}

// The file tab: receipt date, layout, shipper choice and the chosen file's path.
void TfLB5101::BuildFileTab() {
    cxTabSheet1 = new QWidget;
    cxTabSheet1->setObjectName(QStringLiteral("cxTabSheet1"));
    cxpage2->addTab(cxTabSheet1, QStringLiteral("주문서 파일등록  "));
    QWidget* t = cxTabSheet1;
    lbladmchh = caption(t, QString(), QRect(8, 6, 200, 21), QStringLiteral("lbladmchh"));
    Gauge1 = new QProgressBar(t);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(220, 6, 400, 18);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    // Row captions on the left; the fields line up at one column, their titles just before them.
    kcPanel4 =
        title(t, QStringLiteral("접수일자"), QRect(8, 34, 80, 21), QStringLiteral("kcPanel4"));
    // Disabled. FormShow and Create both set it to the system date, so the receipt date is always
    // today's date at creation.
    ADDDAT_SA = calEdit(t, QStringLiteral("ADDDAT"), QStringLiteral("접수일자"),
                        {.name = QStringLiteral("ADDDAT_SA"),
                         .at = QRect(kFieldColumn, 34, 120, 21),
                         .transaction = ttNone,
                         .label = kcPanel4});
    ADDDAT_SA->setEnabled(false);
    kcPanel6 =
        title(t, QStringLiteral("주문서 타입"), QRect(8, 62, 90, 21), QStringLiteral("kcPanel6"));
    // The name edit is made first because layoutEdit needs its pointer to show the chosen layout's
    // name.
    CUSSLNDSC_SA =
        nameEdit(t, "CUSSLNDSC", QStringLiteral("레이아웃"), QRect(kFieldColumn + 84, 62, 260, 21));
    CUSSLN_SA = layoutEdit(t, "CUSSLN_SA", CUSSLNDSC_SA, QRect(kFieldColumn, 62, 80, 21));
    kcPanel8 =
        title(t, QStringLiteral("송화주 변경"), QRect(8, 90, 90, 21), QStringLiteral("kcPanel8"));
    // Checked means the default shipper is used. CheckBox1Click then disables and empties the
    // shipper code and name; unchecking enables the code for a choice.
    CheckBox1 = new QCheckBox(QStringLiteral("기본"), t);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(108, 90, 60, 21);
    CheckBox1->setChecked(true);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    kcPanel9 =
        title(t, QStringLiteral("송화주"), QRect(156, 90, 50, 21), QStringLiteral("kcPanel9"));
    // Made before SNDCDE_SA so the popup edit can write the shipper name into it.
    SNDCDEDSC_SA =
        nameEdit(t, "SNDCDEDSC", QStringLiteral("송화주명"), QRect(kFieldColumn + 84, 90, 200, 21));
    // Starts disabled to match the box, which starts checked.
    SNDCDE_SA = popEdit(t, QStringLiteral("SNDCDE"), QStringLiteral("송화주"),
                        {.query = shipperQuery(gCUSCDE, QStringLiteral("코드명")),
                         .joinTable = QStringLiteral("L008"),
                         .joinField = QStringLiteral("SNDNME"),
                         .nameEdit = SNDCDEDSC_SA},
                        {.name = QStringLiteral("SNDCDE_SA"),
                         .at = QRect(kFieldColumn, 90, 80, 21),
                         .transaction = ttNone,
                         .validate = false,
                         .length = 8,
                         .label = kcPanel9});
    SNDCDE_SA->setEnabled(false);
    // Read-only. Only wf_OpenDialog_Find writes it; Create requires it on the file tab and
    // ClearAfterCreation empties it.
    EdFilePath = new QLineEdit(t);
    EdFilePath->setObjectName(QStringLiteral("EdFilePath"));
    EdFilePath->setGeometry(kFieldColumn + 354, 62, 560, 21);
    EdFilePath->setReadOnly(true);
}

// The API tab: collection dates, the marketplace source, a layout of its own and the shop ID.
void TfLB5101::BuildApiTab() {
    cxTabSheet2 = new QWidget;
    cxTabSheet2->setObjectName(QStringLiteral("cxTabSheet2"));
    cxpage2->addTab(cxTabSheet2, QStringLiteral("주문서 API 등록"));
    QWidget* t = cxTabSheet2;
    lbladmch2 = caption(t, QString(), QRect(8, 6, 200, 21), QStringLiteral("lbladmch2"));
    kcPanel13 = title(t, QStringLiteral("Api 데이터 수집"), QRect(8, 34, 100, 21),
                      QStringLiteral("kcPanel13"));
    // Both dates are set to today in FormShow, and wf_CollectApiOrders refuses to run with either
    // one empty.
    FRMDAT_SA = calEdit(t, QStringLiteral("FRMDAT"), QStringLiteral("수집일자"),
                        {.name = QStringLiteral("FRMDAT_SA"),
                         .at = QRect(kFieldColumn, 34, 120, 21),
                         .transaction = ttNone});
    TOODAT_SA = calEdit(t, QStringLiteral("TOODAT"), QStringLiteral("~"),
                        {.name = QStringLiteral("TOODAT_SA"),
                         .at = QRect(kFieldColumn + 156, 34, 120, 21),
                         .transaction = ttNone});
    // The sign between the dates takes no more room than it needs.
    if (QWidget* sign = TOODAT_SA->AttrLabel()) {
        sign->resize(0, sign->height());
        PlaceTitleLabel(TOODAT_SA, sign, TOODAT_SA->AttrTitle());
    }
    // FormShow fills it with "code:name" items. Its focus-out, seen through this screen's
    // eventFilter, runs cxcomboExit, which fills the shop IDs.
    cxcombo = new QComboBox(t);
    cxcombo->setObjectName(QStringLiteral("cxcombo"));
    cxcombo->setGeometry(kFieldColumn + 286, 34, 160, 21);
    cxcombo->installEventFilter(this);
    kcPanel14 =
        title(t, QStringLiteral("주문서 타입"), QRect(8, 62, 100, 21), QStringLiteral("kcPanel14"));
    CUSSLNDS2_SA =
        nameEdit(t, "CUSSLNDS2", QStringLiteral("레이아웃"), QRect(kFieldColumn + 84, 62, 260, 21));
    // A second layout edit for this tab. wf_CollectApiOrders copies its number and name into
    // CUSSLN_SA and CUSSLNDSC_SA, which the load and Create read.
    CUSSL2_SA = layoutEdit(t, "CUSSL2_SA", CUSSLNDS2_SA, QRect(kFieldColumn, 62, 80, 21));
    kcPanel16 =
        title(t, QStringLiteral("아이디"), QRect(8, 90, 100, 21), QStringLiteral("kcPanel16"));
    // Holds shop IDs; cxcomboExit fills it only for the kEbaySource source and leaves it empty for
    // any other.
    cxcombo2 = new QComboBox(t);
    cxcombo2->setObjectName(QStringLiteral("cxcombo2"));
    cxcombo2->setGeometry(kFieldColumn, 90, 200, 21);

    // The super user's test of the hex form of texts.
    Panel8 = frame(t, "Panel8", QRect(kFieldColumn + 440, 4, 480, 90));
    TntEdit1 = new QLineEdit(Panel8);
    TntEdit1->setObjectName(QStringLiteral("TntEdit1"));
    TntEdit1->setGeometry(4, 4, 470, 21);
    TntEdit2 = new QLineEdit(Panel8);
    TntEdit2->setObjectName(QStringLiteral("TntEdit2"));
    TntEdit2->setGeometry(4, 30, 470, 21);
    Button2 = new QPushButton(QStringLiteral("헥사값-> 문자"), Panel8);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(4, 58, 120, 25);
    Button3 = new QPushButton(QStringLiteral("문자->헥사값"), Panel8);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(130, 58, 120, 25);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// Builds the grid panel with its progress overlays, the error-line strip, the mirror table and the
// row-deleting context menu.
void TfLB5101::BuildDataArea() {
    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 204, 1180, 380);
    // The view shows m_grid, which the load fills, and reports lookup clicks, Enter in its editor,
    // focused-row changes, entry and context-menu requests.
    cxgrd = new IntakeGridView(DG);
    cxgrd->setObjectName(QStringLiteral("cxgrd"));
    cxgrd->setGeometry(0, 0, 1180, 380);
    cxgrd->setIntakeGrid(&m_grid);
    connect(cxgrd, &IntakeGridView::lookupRequested, this,
            [this](int lookup, int row) { LookupButtonClick(lookup, row); });
    connect(cxgrd, &IntakeGridView::enterInEditor, this, [this](int row) {
        // With more rows the focus change checks the row.
        if (m_grid.rows() == 1) {
            if (!RecheckRowShowingError(row)) return;
            wf_error_count();
        }
    });
    connect(cxgrd, &IntakeGridView::focusedRowChanged, this,
            [this](int previous, int current) { FocusedRowChanged(previous, current); });
    // Entering the grid moves the navigator to amDG; FocusedRowChanged ignores row changes while
    // the mode is still amSA.
    connect(cxgrd, &IntakeGridView::entered, this, [this] { CA->SetCurAreaMode(amDG); });

    // A progress overlay centred on the grid; the load's mirrorPanel and creation's showPanel show
    // it for a non-empty label and hide it for an empty one.
    pln2 = frame(DG, "pln2", QRect(340, 140, 500, 70));
    pln2->setFrameShape(QFrame::Panel);
    pln2->setAutoFillBackground(true);
    Label2 = caption(pln2, QStringLiteral("오픈마켓엑셀파일 작업중"), QRect(8, 6, 480, 21),
                     QStringLiteral("Label2"));
    Gauge2 = new QProgressBar(pln2);
    Gauge2->setObjectName(QStringLiteral("Gauge2"));
    Gauge2->setGeometry(8, 34, 480, 20);
    Gauge2->setRange(0, 100);
    pln2->hide();
    // Shown and hidden by the collection's busyPanel hook; EndOfCollection hides it again whenever
    // the collection returns.
    Panel6 = frame(DG, "Panel6", QRect(340, 220, 500, 40));
    Panel6->setFrameShape(QFrame::Panel);
    Panel6->setAutoFillBackground(true);
    Label4 = caption(Panel6, QStringLiteral("API연동 자료생성중...."), QRect(8, 8, 480, 21),
                     QStringLiteral("Label4"));
    Panel6->hide();

    // The data area has no work type and mode index 2; as with SA, a failed init ends the program.
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atNone;
    m_dgAttr.AreaModeIndex = 2;
    m_dgAttr.Navigator = CA;
    if (!DG->init(m_dgAttr)) qFatal("TfLB5101: data area");
    // The search area is where the screen starts.
    CA->SetCurAreaMode(amSA);

    // Error navigation strip: the arrows jump to the previous or next row with an error, and
    // LblErrLine shows the error count. Creation refuses to run while that text is non-empty.
    Panel3 = frame(this, "Panel3", QRect(0, 586, 1180, 28));
    SpeedButton1 = new QToolButton(Panel3);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setArrowType(Qt::UpArrow);
    SpeedButton1->setGeometry(4, 2, 24, 24);
    SpeedButton2 = new QToolButton(Panel3);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setArrowType(Qt::DownArrow);
    SpeedButton2->setGeometry(30, 2, 24, 24);
    LblErrLine = caption(Panel3, QString(), QRect(60, 4, 1110, 21), QStringLiteral("LblErrLine"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

    // A read-only view over m_mirror, the table the load and creation fill alongside the grid;
    // FormShow shows it only to one user kind.
    cxgrd2 = new QTableView(this);
    cxgrd2->setObjectName(QStringLiteral("cxgrd2"));
    cxgrd2->setGeometry(0, 616, 1180, 140);
    cxgrd2->setModel(&m_mirror);
    cxgrd2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrd2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxgrd2->verticalHeader()->setDefaultSectionSize(IntakeGridView::kRowHeight);
    cxgrd2->horizontalHeader()->setDefaultSectionSize(130);

    // N1 deletes the focused row; N2 asks for a "start,end" range of row numbers.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("개별삭제"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("선택삭제"));
    N2->setObjectName(QStringLiteral("N2"));
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(N2, &QAction::triggered, this, [this] { N2Click(); });
    connect(cxgrd, &IntakeGridView::contextMenuAt, this,
            [this](const QPoint& at) { PopupMenu1->popup(at); });
}

// ---- messages ----

void TfLB5101::Confirm(const QString& text, QWidget* focusTo) {
    // A modal message with a single Yes button, parented to the window that holds the screen when
    // there is one. Focus moves only to a visible widget, so for a customer user the hidden
    // customer code is skipped.
    ShowMsgDlg(text, mkConfirmation, TMessageButtons{mbYes}, QStringLiteral("확인"),
               parentWidget() ? parentWidget() : this);
    if (focusTo && focusTo->isVisible()) focusTo->setFocus();
}

QString TfLB5101::Customer() const {
    return CUSCDE_SA->text();
}

bool TfLB5101::IsCustomerUser() const {
    return gUserKind == kCustomerUser;
}

bool TfLB5101::FileTab() const {
    return cxpage2->currentIndex() == 0;
}

bool TfLB5101::Busy() const {
    // True while a load, a marketplace collection or a creation runs; the load, create and collect
    // entry points return at once when it is true.
    return m_loadRunning || m_collecting || gCreateBusy;
}

bool TfLB5101::eventFilter(QObject* watched, QEvent* event) {
    // Lets the base filter handle the event too, so the focus-out goes ahead after the shop list
    // is rebuilt.
    if (watched == cxcombo && event->type() == QEvent::FocusOut) cxcomboExit();
    return TSuperForm::eventFilter(watched, event);
}

void TfLB5101::wf_Help_CA() {
    TSuperForm::wf_Help_CA();
}

// ---- show ----

void TfLB5101::FormShow() {
    // Runs the base show first, then sets up visibility by user kind, the source list, today's
    // dates and the layout, and starts Timer2 last.
    TSuperForm::FormShow();
    cxgrd2->setVisible(gUserKind == QStringLiteral("사원"));
    gCountryAliasOn = false;
    Panel8->setVisible(gUserKind == QStringLiteral("슈퍼"));

    cxcombo->clear();
    // Only the two source keys are listed, ordered by REMAR3. Each item becomes "key:name", from
    // which later code takes the key with section(':', 0, 0).
    const ExecResult sources = fKDM->db.execute(
        QStringLiteral("SELECT CDEKEY, CDENME FROM J104 WHERE JOBCDE = 'A-001' AND CDEKEY IN "
                       "('81', '85') ORDER BY REMAR3"));
    if (!sources.resultSets.empty()) {
        const ResultSet& rs = sources.resultSets.front();
        for (int i = 0; i < rs.rowCount; ++i)
            cxcombo->addItem(rs.cell(i, 0) + QLatin1Char(':') + rs.cell(i, 1));
    }
    // Selecting the first source does not fill the shop list; that waits for cxcombo to lose
    // focus.
    if (cxcombo->count() > 0) cxcombo->setCurrentIndex(0);

    cxpage2->setCurrentIndex(0);
    ADDDAT_SA->SetText(fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD")));
    ADDDAT_SA->setEnabled(false);

    // For other users the shipper controls are shown here without checking, and leaving the
    // customer code then runs ShowShipperControls, which may hide them again.
    if (!IsCustomerUser()) {
        for (QWidget* w : std::initializer_list<QWidget*>{SNDCDE_SA, SNDCDEDSC_SA, CheckBox1,
                                                          kcPanel1, Panel2, baegbn})
            w->show();
        CUSCDE_SA->setFocus();
    } else {
        // Hidden first: the code edit then never has the focus, so no code check runs on it.
        for (QWidget* w :
             std::initializer_list<QWidget*>{CUSCDE_SA, CUSNME_SA, kcPanel1, Panel2, baegbn})
            w->hide();
        // A customer user's own code and name fill the hidden fields, so Customer() returns the
        // session customer in every query.
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
        ShowShipperControls();
        CUSSLN_SA->setFocus();
    }
    // Runs after the customer is filled, so a customer user with exactly one layout gets it
    // preset.
    wf_dir1_find();
    wf_cussln_Find();
    const QString today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
    FRMDAT_SA->SetText(today);
    TOODAT_SA->SetText(today);
    Timer2->start();
}

// Shows the shipper choice only when L004.MULTII for the customer is "1"; a missing row or any
// other value hides it. For example, MULTII "0" hides the code, name, box and both titles.
void TfLB5101::ShowShipperControls() {
    const QStringList l004 =
        firstRow(QStringLiteral("SELECT MULTII FROM L004 WHERE CUSCDE = ?"), {Customer()});
    const bool multi = !l004.isEmpty() && l004.front() == QStringLiteral("1");
    for (QWidget* w :
         std::initializer_list<QWidget*>{SNDCDE_SA, SNDCDEDSC_SA, CheckBox1, kcPanel8, kcPanel9})
        w->setVisible(multi);
}

// Leaving an empty code notifies the user and retakes the focus; a filled code refreshes the
// shipper controls for that customer.
void TfLB5101::CUSCDE_SAExit() {
    if (Customer().isEmpty()) {
        Notice(QStringLiteral("거래처 코드를 입력하여 주세요."));
        // Taken back once the focus change that left the field is over; inside it the field
        // would not be entered again.
        QTimer::singleShot(0, CUSCDE_SA, [this] { CUSCDE_SA->setFocus(); });
        return;
    }
    ShowShipperControls();
}

// Checking clears any chosen shipper, so Create then passes an empty shipperCode along with
// defaultShipper true.
void TfLB5101::CheckBox1Click() {
    if (CheckBox1->isChecked()) {
        SNDCDE_SA->setEnabled(false);
        SNDCDE_SA->setText(QString());
        SNDCDEDSC_SA->setText(QString());
    } else {
        SNDCDE_SA->setEnabled(true);
    }
}

// Called on each enter of the edit, so the popup lists the layouts of the customer then shown, not
// those of the customer when the screen was built.
void TfLB5101::RebuildLayoutPopup(TkcPopEdit* edit) {
    edit->Attribute()->Query = layoutQuery(CUSCDE_SA->text());
}

// Like RebuildLayoutPopup, but the name column's title differs from the one set in BuildFileTab.
void TfLB5101::RebuildShipperPopup() {
    SNDCDE_SA->Attribute()->Query = shipperQuery(CUSCDE_SA->text(), QStringLiteral("거래처명"));
}

// gLastFolder is the starting folder for the file dialog; an empty value there falls back to the
// desktop.
void TfLB5101::wf_dir1_find() {
    gLastFolder = RegistryKey::info().readString(kDirValue);
}

// Presets the layout only when the customer has exactly one; with none or several, the fields are
// left as they were.
void TfLB5101::wf_cussln_Find() {
    const ExecResult r = fKDM->db.execute(
        QStringLiteral("SELECT CUSSLN, LAYNME FROM J117 WHERE CUSCDE = ?"), {Customer()});
    if (r.resultSets.empty() || r.resultSets.front().rowCount != 1) return;
    CUSSLN_SA->setText(r.resultSets.front().cell(0, 0));
    CUSSLNDSC_SA->setText(r.resultSets.front().cell(0, 1));
}

// ---- keys ----

// Enter and the arrows inside the grid are the grid's: the base form's rules move the focus
// between fields only elsewhere.
void TfLB5101::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // Up and Down inside the grid or its editor return before the base form's handling, so the
    // grid moves its own rows.
    QWidget* active = ActiveControl();
    if ((Key == Qt::Key_Up || Key == Qt::Key_Down) && active &&
        (active == cxgrd || cxgrd->isAncestorOf(active)))
        return;
    TSuperForm::FormKeyDown(Key, Shift);
}

void TfLB5101::FormKeyPress(QChar& Key) {
    QWidget* active = ActiveControl();
    // Enter inside the grid resets gKeyHandled and skips the base handling, so the base form's
    // Enter rule does not move the focus out of the grid.
    if (Key == QLatin1Char('\r') && active && (active == cxgrd || cxgrd->isAncestorOf(active))) {
        gKeyHandled = false;
        return;
    }
    TSuperForm::FormKeyPress(Key);
}

// ---- the load ----

void TfLB5101::cxButton2Click() {
    // Re-enables the grid, which Create disables, then chooses the load path by the tab shown.
    if (Busy()) return;
    cxgrd->setEnabled(true);
    if (FileTab())
        wf_nick1_CA();
    else
        wf_CollectApiOrders();
}

// With no saved folder, starts at the desktop with a trailing separator. The folder is written to
// the registry even when the dialog is cancelled, and the chosen flag is true only when a path
// came back.
bool TfLB5101::wf_OpenDialog_Find() {
    if (gLastFolder.isEmpty())
        gLastFolder = QDir::toNativeSeparators(
                          QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)) +
                      QDir::separator();
    bool chosen = false;
    const QString path = ChooseFileName(this, {.caption = QStringLiteral("Open Excel or txt File"),
                                               .filter = QStringLiteral("excel (*.xlsx)"),
                                               .folder = gLastFolder});
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        gLastFolder = QDir::toNativeSeparators(file.absolutePath()) + QDir::separator();
        EdFilePath->setText(QDir::toNativeSeparators(file.absoluteFilePath()));
        chosen = true;
    }
    RegistryKey::info().writeString(kDirValue, gLastFolder);
    return chosen;
}

// Checks run in order: the layout number, then the customer's phone in L003.CUSTEL, and only then
// ReadLayout and the file dialog. A missing phone stops before any dialog opens.
void TfLB5101::wf_nick1_CA() {
    if (Busy()) return;
    CA->SetCurAreaMode(amSA);
    if (CUSSLN_SA->text().isEmpty()) {
        Notice(QStringLiteral("레이아웃 타입을 입력해 주세요."), CUSSLN_SA);
        return;
    }
    const QStringList l003 =
        firstRow(QStringLiteral("SELECT CUSTEL FROM L003 WHERE CUSCDE = ?"), {Customer()});
    if (l003.isEmpty() || l003.front().isEmpty()) {
        Notice(QStringLiteral("전화번호가 등록되 있지 않습니다.  기초정보 등록에서 다시 등록해 "
                              "주세요. "));
        return;
    }
    const QStringList j117 = ReadLayout();
    wf_OpenDialog_Find();
    gCreateFailed = false;
    // A cancelled dialog keeps the earlier path, so the file chosen before loads again.
    if (EdFilePath->text().isEmpty()) return;
    // The grid and mirror are cleared only once a path exists, so an empty path leaves the earlier
    // rows in place.
    m_grid.setMatchColumns({});
    m_mirror.clear();
    OrderSheetLoadInput in;
    in.source = OrderSource::File;
    in.customer = Customer();
    // A non-numeric layout entry gives 0 through toInt.
    in.layoutNumber = CUSSLN_SA->text().toInt();
    in.layout.mukgbn = m_mukgbn;
    // value(2) is MUKFIL in ReadLayout's column order; with no layout row it is empty and gives 0.
    in.layout.mukfil = j117.value(2).toInt();
    in.layout.name = CUSSLNDSC_SA->text();
    in.layoutCountry = gLayoutCountry;
    in.filePath = EdFilePath->text();
    in.delivery = baegbn->ItemIndex() == 1 ? DeliveryKind::Inbound : DeliveryKind::Outbound;
    RunLoad(in);
}

// Reads one J117 layout row and spreads it by column index: 0 GUKGAA into gLayoutCountry, 1
// MUKGBN, 2 MUKFIL, 3 TYPE01, 4 MUKSRT. With no row, value() yields empty texts for all of them.
// Creation options are loaded for the customer at the same time, so Create later uses the layout
// as it was when loaded.
QStringList TfLB5101::ReadLayout() {
    const QStringList j117 = firstRow(
        QStringLiteral("SELECT GUKGAA, MUKGBN, MUKFIL, TYPE01, MUKSRT FROM J117 WHERE CUSCDE = ? "
                       "AND CUSSLN = ?"),
        {Customer(), CUSSLN_SA->text().toInt()});
    gLayoutCountry = j117.value(0);
    m_mukgbn = j117.value(1);
    m_type01 = j117.value(3);
    m_creationLayout = {.mukfil = j117.value(2), .muksrt = j117.value(4)};
    m_creationOptions = LoadCreationOptions(fKDM->db, Customer());
    return j117;
}

// ---- marketplace collection ----

void TfLB5101::wf_CollectApiOrders() {
    if (Busy()) return;
    // Cleared before the checks, so a refused collection still empties the grid and the mirror.
    m_grid.setMatchColumns({});
    m_mirror.clear();
    if (FRMDAT_SA->Text().isEmpty() || TOODAT_SA->Text().isEmpty()) {
        Confirm(QStringLiteral("수집일자를 입력하여 주세요."));
        return;
    }
    if (Customer().isEmpty()) {
        Confirm(QStringLiteral("거래처를 입력하여 주세요."), CUSCDE_SA);
        return;
    }
    if (CUSSL2_SA->text().isEmpty()) {
        Confirm(QStringLiteral("주문서  타입을 입력하여 주세요."), CUSSL2_SA);
        return;
    }
    CA->SetCurAreaMode(amSA);
    // The create command and the load work with the layout chosen on this tab.
    CUSSLN_SA->setText(CUSSL2_SA->text());
    CUSSLNDSC_SA->setText(CUSSLNDS2_SA->text());
    const QStringList l003 =
        firstRow(QStringLiteral("SELECT CUSTEL FROM L003 WHERE CUSCDE = ?"), {Customer()});
    if (l003.isEmpty() || l003.front().isEmpty()) {
        Notice(QStringLiteral("전화번호가 등록되 있지 않습니다.  기초정보 등록에서 다시 등록해 "
                              "주세요. "));
        return;
    }
    const QStringList j117 = ReadLayout();
    gCreateFailed = false;

    // Takes the key before the colon, so an item "81:name" gives "81".
    const QString source = cxcombo->currentText().section(QLatin1Char(':'), 0, 0);
    const bool lazada = source == QLatin1String(kLazadaSource);
    // Only the two keys named by kLazadaSource and kEbaySource are collected; any other stops with
    // a notice.
    if (!lazada && source != QLatin1String(kEbaySource)) {
        Notice(QStringLiteral(" 아직 개발중입니다. "));
        return;
    }
    // Set before BusyStep. The EndOfCollection destructor below clears the flag and hides Panel6
    // on every way out of this method, early returns and exceptions included.
    m_collecting = true;
    const BusyStep step(this);
    struct EndOfCollection {
        TfLB5101* screen;
        ~EndOfCollection() {
            screen->m_collecting = false;
            screen->Panel6->hide();
        }
    } endOfCollection{this};

    // The web API and the gateway share one timeout from the application settings.
    const int timeoutMs = AppSettings::marketplaceTimeoutMs();
    const MarketplaceWebApi api(AppSettings::marketplaceApiUrl(), timeoutMs);
    const MarketplaceGateway gateway(timeoutMs);
    MarketplaceCollectionHooks hooks;
    hooks.info = [this](const QString& text) { Notice(text); };
    hooks.confirm = [this](const QString& text) { Confirm(text); };
    hooks.busyPanel = [this](bool on) {
        Panel6->setVisible(on);
        if (on) QCoreApplication::processEvents();
    };
    // Pause waits inside a local event loop, so the screen keeps painting between requests while
    // user input waits.
    hooks.wait = &TfLB5101::Pause;
    MarketplaceCollection collection(fKDM->db, api, gateway, hooks);
    MarketplaceCollectionInput want;
    want.customer = Customer();
    want.fromDate = FRMDAT_SA->Text();
    want.toDate = TOODAT_SA->Text();
    want.stagingDate = ADDDAT_SA->Text();
    want.shopId = cxcombo2->currentText();
    // Either call may return no value, and then nothing is loaded.
    std::optional<StagedOrders> staged =
        lazada ? collection.collectLazada(want) : collection.collectEbay(want);
    // Closed while the requests ran: the screen goes without loading.
    if (!staged || CloseWaiting()) return;

    OrderSheetLoadInput in;
    in.source = OrderSource::Staged;
    in.customer = Customer();
    in.layoutNumber = CUSSLN_SA->text().toInt();
    in.layout.mukgbn = m_mukgbn;
    in.layout.mukfil = j117.value(2).toInt();
    in.layout.name = CUSSLNDSC_SA->text();
    in.layoutCountry = gLayoutCountry;
    in.marketplace = cxcombo->currentText();
    in.staged = std::move(*staged);
    in.delivery = baegbn->ItemIndex() == 1 ? DeliveryKind::Inbound : DeliveryKind::Outbound;
    // Cleared before RunLoad, so during the load only m_loadRunning marks the work;
    // EndOfCollection clears it again on return.
    m_collecting = false;
    RunLoad(in);
}

// Always empties the shop list, then refills it from W203 ordered by SHOPID, but only for the
// kEbaySource source and only when a result set comes back.
void TfLB5101::cxcomboExit() {
    cxcombo2->clear();
    if (cxcombo->currentText().section(QLatin1Char(':'), 0, 0) != QLatin1String(kEbaySource))
        return;
    const ExecResult shops = fKDM->db.execute(
        QStringLiteral("SELECT SHOPID FROM W203 WHERE CUSCDE = ? ORDER BY SHOPID"), {Customer()});
    if (shops.resultSets.empty()) return;
    const ResultSet& rs = shops.resultSets.front();
    for (int i = 0; i < rs.rowCount; ++i)
        cxcombo2->addItem(rs.cell(i, 0));
}

// Returns after about ms milliseconds, having run timers and painting but not user input in the
// meantime.
void TfLB5101::Pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The single load path for file and staged orders. It resets the global markers, runs wf_Batch
// with progress callbacks, copies the result into the globals Create checks, lays out the columns
// and counts the errors.
void TfLB5101::RunLoad(const OrderSheetLoadInput& in) {
    m_loadRunning = true;
    // A close asked for meanwhile stops the load after its row, and goes ahead once the load has
    // returned by any way out, a failed preparation query included.
    const BusyStep step(this, [this] { m_load->stop(); });
    struct EndOfStep {
        TfLB5101* screen;
        ~EndOfStep() { screen->m_loadRunning = false; }
    } endOfStep{this};
    // The markers are those of no load until this one says otherwise, so a load that fails
    // before its rows can never be created.
    gLoadFailed = false;
    gLoadFailedRow = 0;
    gLoadRowCount = 0;
    gLoadLastRow = 0;
    gFocusCheckArmed = false;
    LblErrLine->clear();
    Gauge1->setValue(0);
    cxgrd->setButtonColumns({});
    cxgrd->setRedColumns({});

    // The gauge tracks the load in percent; the mirror gauge and panel track the mirror part.
    OrderSheetLoadProgress progress;
    progress.gauge = [this](int percent) { Gauge1->setValue(percent); };
    // Events are processed after each row, so clicks and a close can arrive mid-load; Busy() turns
    // away new work, and OnLoadRowDone, when set, runs after every row.
    progress.rowDone = [this] {
        QCoreApplication::processEvents();
        if (OnLoadRowDone) OnLoadRowDone();
    };
    progress.mirrorGauge = [this](int percent) { Gauge2->setValue(percent); };
    progress.mirrorPanel = [this](const QString& label) {
        Label2->setText(label);
        pln2->setVisible(!label.isEmpty());
    };
    // Blocks until the load returns; the markers below are read only after that.
    m_load->wf_Batch(in, progress);

    // Create reads these globals: gLoadFailed and gLoadFailedRow for a failure, and gLoadRowCount
    // against gLoadLastRow for completeness.
    const OrderSheetLoadResult& r = m_load->result();
    gLoadFailed = r.loadFailed;
    gLoadFailedRow = r.loadFailedRow;
    gLoadRowCount = r.loadRowCount;
    gLoadLastRow = r.loadLastRow;
    gCountryAliasOn = r.countryAliasOn;
    // Left unarmed, so the first focus change after the load only arms the row check in
    // FocusedRowChanged.
    gFocusCheckArmed = false;
    gCreateBusy = false;
    ApplyLoadedColumns();
    wf_error_count();
    CA->SetCurAreaMode(amDG);
}

// Widths, ellipsis buttons and red captions of the columns the load built.
void TfLB5101::ApplyLoadedColumns() {
    const QList<OrderMatchRow>& matching = m_load->matching();
    if (m_grid.columnCount() != matching.size() + 3) return;
    QHash<int, int> buttons;
    QSet<int> red;
    cxgrd->setColumnWidth(IntakeGrid::kColRow, 60);
    cxgrd->setColumnWidth(IntakeGrid::kErrLst, 180);
    for (int k = 0; k < matching.size(); ++k) {
        const int col = k + IntakeGrid::kFirstField;
        const QString& field = matching[k].laynme;
        cxgrd->setColumnWidth(col, fieldWidth(field));
        if (field == QStringLiteral("GUKGAA")) buttons.insert(col, CountryLookup);
        if (field == QStringLiteral("OWNAD5")) buttons.insert(col, StateLookup);
        if (field == QStringLiteral("OWNZIP")) buttons.insert(col, ZipLookup);
        // A match row whose remar6 is "p" gets a red caption.
        if (matching[k].remar6 == QStringLiteral("p")) red.insert(col);
    }
    cxgrd->setColumnWidth(m_grid.mukwrdColumn(), 180);
    cxgrd->setButtonColumns(buttons);
    cxgrd->setRedColumns(red);
}

// ---- creation ----

void TfLB5101::cxButton3Click() {
    // postEdit commits an open editor first, so the recheck sees the typed value. A recheck that
    // throws shows its error and stops the creation.
    if (Busy()) return;
    cxgrd->postEdit();
    const int row = cxgrd->focusedRow();
    if (row >= 0) {
        // A row whose lookups failed is not known to be right: nothing is created from it.
        if (!RecheckRowShowingError(row)) return;
        wf_error_count();
    }
    wf_nick2_CA();
}

// Any exception from Create is only logged, and gCreateBusy is cleared afterwards however Create
// ended, including the returns made after it set the flag.
void TfLB5101::wf_nick2_CA() {
    if (Busy()) return;
    const BusyStep step(this);
    try {
        Create();
    } catch (const std::exception& e) {
        // The jobs report their own failures; what reaches here is only logged.
        qWarning("TfLB5101: creation ended by an error: %s", e.what());
    } catch (...) {
        qWarning("TfLB5101: creation ended by an error");
    }
    gCreateBusy = false;
}

// Refuses to create unless the last load completed without failure and the error line is empty. It
// then checks the date, customer, layout and, on the file tab, the file, before running the batch
// job and reporting.
void TfLB5101::Create() {
    ADDDAT_SA->SetText(fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD")));
    // A load that failed after its rows has no sheet row to name; it is as incomplete as one
    // that stopped.
    if (gLoadFailed && gLoadFailedRow > 0) {
        Notice(QStringLiteral("액셀 파일") + QString::number(gLoadFailedRow) +
               QStringLiteral("행번에 오류데이터가 있습니다.") + QLatin1Char('\r') +
               QStringLiteral(" 오류데이터를 삭제하신 다음에 다시 실행시켜 주세요. "));
        return;
    }
    // Complete means the last loaded row is the final one: gLoadRowCount 50 with gLoadLastRow 49
    // passes, while gLoadLastRow 30 means the load stopped early.
    if (gLoadFailed || gLoadLastRow + 1 != gLoadRowCount) {
        Notice(QStringLiteral("엑셀을 온전하게 로드하지 못했습니다.  다시 불러와 주세요."));
        return;
    }
    if (!LblErrLine->text().isEmpty()) {
        Notice(QStringLiteral("에러 내용 수정후 다시 생성해 주세요."));
        return;
    }
    // Marked busy from here; the checks that follow return with the flag still set, and
    // wf_nick2_CA clears it.
    if (gCreateBusy) return;
    gCreateBusy = true;
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    if (ADDDAT_SA->Text().isEmpty()) {
        Confirm(QStringLiteral("생성일자를 입력하여 주세요."));
        return;
    }
    if (Customer().isEmpty()) {
        Confirm(QStringLiteral("거래처를 입력하여 주세요."), CUSCDE_SA);
        return;
    }
    if (CUSSLN_SA->text().isEmpty()) {
        Confirm(QStringLiteral("주문서 타입을 입력하여 주세요."), CUSSLN_SA);
        return;
    }
    if (FileTab()) {
        const QString path = EdFilePath->text();
        if (path.isEmpty()) {
            Notice(QStringLiteral("생성파일을 선택하여 주세요..."));
            return;
        }
        // A missing file is accepted when its path contains "_dov.csv".
        if (!QFileInfo::exists(path) && !path.contains(QStringLiteral("_dov.csv"))) {
            Confirm(path + QStringLiteral("이 존재하지 않습니다"));
            return;
        }
    }
    gFocusCheckArmed = false;
    const CreationOptions& options = m_creationOptions;
    // Only on the file tab with opnbat "Y": the column found from TYPE01 is kept at no less than
    // 1, so a result of 0 gives 1.
    if (FileTab() && options.opnbat == QStringLiteral("Y")) {
        const int col = TfKDM::gm_ExlnumericCel_Find(m_type01.trimmed().toUpper());
        gOpenMarketNumCol = col < 1 ? 1 : col;
    }
    gCreateCustomer = Customer();
    // The grid stays disabled after a successful creation; cxButton2Click enables it again before
    // the next load.
    cxgrd->setEnabled(false);

    ShipmentBatchInput in;
    in.grid = &m_grid;
    in.customer = gCreateCustomer;
    in.receiptDate = ADDDAT_SA->Text();
    in.layoutNumber = CUSSLN_SA->text().toInt();
    in.layoutName = CUSSLNDSC_SA->text();
    in.filePage = FileTab();
    in.defaultShipper = CheckBox1->isChecked();
    in.shipperCode = SNDCDE_SA->text();
    in.delivery = baegbn->ItemIndex() == 1 ? DeliveryKind::Inbound : DeliveryKind::Outbound;
    in.errorLine = LblErrLine->text();
    in.createFailed = gCreateFailed;
    in.options = options;
    in.layout = m_creationLayout;
    in.mirror = &m_mirror;
    in.openMarketNumCol = gOpenMarketNumCol;
    in.sheetHeaderRow = m_load->result().sheetHeaderRow;
    in.serviceSheetColumn = m_load->result().serviceSheetColumn;
    CreationProgress progress;
    progress.gauge = [this](int percent) {
        Gauge1->setValue(percent);
        Gauge1->repaint();
    };
    progress.showPanel = [this](const QString& label) {
        Label2->setText(label);
        pln2->setVisible(!label.isEmpty());
        pln2->repaint();
    };
    ShipmentCreation job({fKDM->db, fKDM->db_lock, CurrentUserSession(), *m_notices}, in, progress);
    // The layout's MUKGBN "Y" chooses wf_BatchJob1; any other value, empty included, chooses
    // wf_BatchJob2.
    const bool created = m_mukgbn == QStringLiteral("Y") ? job.wf_BatchJob1() : job.wf_BatchJob2();
    const ShipmentBatchResult& result = job.result();
    gCreateFailed = result.createFailed;
    // The batch labels on both tabs change only when the job returned a batch number.
    if (!result.batchNo.isEmpty()) {
        gBatchNo = result.batchNo;
        lbladmchh->setText(result.batchLabel);
        lbladmch2->setText(result.batchLabel);
    }
    pln2->hide();
    wf_error_count();
    // After a failure, the grid is re-enabled only if the job kept its rows, and the focus goes
    // where the job asks, to the shipper code only when it is enabled.
    if (!created) {
        if (result.rowsKept) cxgrd->setEnabled(true);
        if (result.focus == CreationFocus::Grid) cxgrd->setFocus();
        if (result.focus == CreationFocus::ShipperCode && SNDCDE_SA->isEnabled())
            SNDCDE_SA->setFocus();
        return;
    }
    // Errors marked during creation leave the rows, layout and path in place for correction.
    if (!LblErrLine->text().isEmpty()) return;
    if (IsCustomerUser())
        wf_LR5112_call();
    else
        Confirm(kDone);
    ClearAfterCreation();
}

// Clears the loaded rows, layout, file path and error line; the customer, dates and shipper choice
// stay for the next sheet.
void TfLB5101::ClearAfterCreation() {
    m_grid.setMatchColumns({});
    m_mirror.clear();
    CUSSLN_SA->setText(QString());
    CUSSLNDSC_SA->setText(QString());
    EdFilePath->clear();
    LblErrLine->clear();
}

// The print list (TfLR5112) by class name through the screen host, set on the new batch.
void TfLB5101::wf_LR5112_call() {
    ScreenHost* host = ScreenHost::instance();
    if (!host) return;
    const QString className = QString::fromLatin1(PrintListLink::ClassName);
    try {
        const QString today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
        const auto fill = [&](PrintListLink* list) {
            list->SetFRMDAT_SA(today);
            list->SetCUSCDE_SA(CUSCDE_SA->text());
            list->SetCUSNME_SA(CUSNME_SA->text());
            list->SetADMCHH_SA(gBatchNo);
        };
        const auto maximise = [](TSuperForm* form) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
                frame->showMaximized();
            else
                form->showMaximized();
        };
        // An open list is refilled, has CheckRBS1 run and searches again before being brought to
        // the front and maximised; a list of another class is only shown.
        if (TSuperForm* open = host->FindScreen(className)) {
            if (auto* list = dynamic_cast<PrintListLink*>(open)) {
                fill(list);
                list->CheckRBS1();
                list->wf_Find_CA();
            }
            // Shows it and makes its tab the active one.
            host->ShowScreen(className);
            maximise(open);
            return;
        }
        // A new list runs its own start-up as it is shown, which empties its search area; the
        // fields are set after it, so both finds list the new batch.
        TSuperForm* created = host->ShowScreen(className);
        auto* list = dynamic_cast<PrintListLink*>(created);
        if (!list) return;
        fill(list);
        list->wf_Find_CA();
        maximise(created);
        list->wf_Find_CA();
    } catch (const std::exception& e) {
        qWarning("TfLB5101: the print list could not be opened: %s", e.what());
    }
}

// ---- rows in error ----

void TfLB5101::wf_error_count() {
    // The free function of the same name counts the grid's rows with errors and gives the text for
    // the error line.
    LblErrLine->setText(::wf_error_count(m_grid));
}

// Does nothing for a row out of range or while the load has no row checks. The delivery kind is
// taken fresh from the radio group on each call, so a kind changed after the load applies to the
// recheck.
void TfLB5101::RecheckRow(int row) {
    OrderRowChecks* checks = m_load->rowChecks();
    if (!checks || row < 0 || row >= m_grid.rows()) return;
    checks->setDeliveryKind(baegbn->ItemIndex() == 1 ? DeliveryKind::Inbound
                                                     : DeliveryKind::Outbound);
    checks->recheck(GridRow{row});
}

// Turns an exception from the recheck into a shown error and false, so callers stop; the error
// count is not refreshed in that case.
bool TfLB5101::RecheckRowShowingError(int row) {
    try {
        RecheckRow(row);
        return true;
    } catch (const std::exception& e) {
        ShowEscapedError(e);
        return false;
    }
}

// After each load the first focus change only arms the check, so rows are checked from the second
// change on. For example, moving from row 3 to row 4 right after a load checks nothing, and then
// moving on to row 5 rechecks row 4.
void TfLB5101::FocusedRowChanged(int previous, int) {
    // Deleting the focused row moves the focus while the row is still being taken out; the row
    // that lost it is going, so there is nothing to check.
    if (m_removingRows || CA->GetCurAreaMode() == amSA) return;
    if (!gFocusCheckArmed) {
        gFocusCheckArmed = true;
        return;
    }
    if (previous < 0) return;
    // The row keeps what was written up to the failure; the create button checks it again.
    try {
        RecheckRow(previous);
    } catch (const std::exception& e) {
        qWarning("TfLB5101: re-check of row %d: %s", previous + 1, e.what());
        return;
    }
    wf_error_count();
}

// Searches from the row next to the focused one in the direction of step, -1 or +1, and focuses
// the first row with an error. For example, from row 5 going down it tests 6, 7 and so on; when
// none is found the focus stays.
void TfLB5101::MoveToErrorRow(int step) {
    const int focused = cxgrd->focusedRow();
    // Without a focused row the search starts at the second row.
    const int from = focused >= 0 ? focused : 0;
    for (int r = from + step; r >= 0 && r < m_grid.rows(); r += step)
        if (m_grid.hasError(GridRow{r})) {
            cxgrd->focusRow(r);
            return;
        }
}

void TfLB5101::SpeedButton1Click() {
    MoveToErrorRow(-1);
}

void TfLB5101::SpeedButton2Click() {
    MoveToErrorRow(1);
}

// ---- deleting rows ----

void TfLB5101::N1Click() {
    // m_removingRows is raised around the removal so FocusedRowChanged skips the focus move it
    // causes.
    const int row = cxgrd->focusedRow();
    if (m_grid.rows() > 0 && row >= 0) {
        m_removingRows = true;
        m_grid.removeRow(GridRow{row});
        m_removingRows = false;
    }
    wf_error_count();
}

void TfLB5101::N2Click() {
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("RangeBox"));
    box.setWindowTitle(QStringLiteral("범위 설정"));
    box.setLabelText(QStringLiteral("선택방법 - 시작행,끝행"));
    box.setTextValue(QString());
    // A cancelled box answers its default, the empty text.
    const QString answer = box.exec() == QDialog::Accepted ? box.textValue() : QString();
    DeleteRange(answer);
}

// Expects "start,end" in the grid's row numbers. More than two pieces split on + , - . : ; is
// rejected, so "3,5,7" fails, while an answer with no comma, empty included, only recounts errors.
// For "3,7", both numbers must fall within the first and last row numbers shown, and rows 3 to 7
// are removed together; "7,3" is refused.
void TfLB5101::DeleteRange(const QString& answer) {
    static const QRegularExpression separators(QStringLiteral("[+,\\-.:;]"));
    if (answer.split(separators, Qt::SkipEmptyParts).size() >= 3) {
        Notice(QStringLiteral("범위선택 오류입니다."));
        return;
    }
    if (!answer.contains(QLatin1Char(','))) {
        wf_error_count();
        return;
    }
    const QStringList pieces = wf_Rtn_StringList(answer, QStringLiteral(","));
    if (!IsNumStr(pieces.value(0)) || !IsNumStr(pieces.value(1))) {
        Notice(QStringLiteral("숫자만 입력가능합니다."));
        return;
    }
    const int start = pieces.value(0).trimmed().toInt();
    const int end = pieces.value(1).trimmed().toInt();
    if (end < start) {
        Notice(QStringLiteral("시작 조건값이 마지막 조건값보다 같거나  클수 없습니다."));
        return;
    }
    const int first = m_grid.rowNumber(GridRow{0}).value;
    const int last = m_grid.rowNumber(GridRow{m_grid.rows() - 1}).value;
    if (start < first || start > last) {
        Notice(QStringLiteral("시작조건갑이 조건범위에 포함되어 있지 않습니다."));
        return;
    }
    if (end < first || end > last) {
        Notice(QStringLiteral("마지막조건값이 조건범위에 포함되어 있지 않습니다."));
        return;
    }
    const std::optional<GridRow> from = m_grid.findRow(RowNumber{start});
    const std::optional<GridRow> to = m_grid.findRow(RowNumber{end});
    // The range is removed only when both numbers name existing rows in order.
    if (from && to && to->index >= from->index) {
        m_removingRows = true;
        m_grid.removeRows(*from, *to);
        m_removingRows = false;
    }
    wf_error_count();
}

// ---- lookups of the ellipsis buttons ----

void TfLB5101::LookupButtonClick(int lookup, int row) {
    // Opens the lookup that matches the button; a cancelled dialog leaves the row unchanged.
    if (row < 0 || row >= m_grid.rows()) return;
    const FieldColumns& fields = m_grid.gFieldColumns();
    // The name goes into the column right of the code, never into the bundle keyword.
    const auto writeBeside = [this, row](int col, const QString& text) {
        if (col + 1 < m_grid.mukwrdColumn()) m_grid.setText(GridRow{row}, col + 1, text);
    };
    if (lookup == CountryLookup) {
        TfLI5705 dialog(this);
        if (dialog.ShowModal() != mrOk) return;
        const int col = fields[TargetField::GUKGAA];
        m_grid.setText(GridRow{row}, col, dialog.GUKGAA_MR->Text());
        writeBeside(col, dialog.GUKNME_MR->Text());
    } else if (lookup == StateLookup) {
        TfLI5702 dialog(this);
        if (dialog.ShowModal() != mrOk) return;
        const int col = fields[TargetField::OWNAD5];
        m_grid.setText(GridRow{row}, col,
                       dialog.qry.fieldByName(QStringLiteral("주코드")).asString());
        writeBeside(col, dialog.qry.fieldByName(QStringLiteral("주명")).asString());
    } else if (lookup == ZipLookup) {
        // The zip lookup opens only when the layout maps the country column and the row's country
        // is exactly "US".
        if (!fields.mapped(TargetField::GUKGAA) ||
            m_grid.field(GridRow{row}, TargetField::GUKGAA) != QStringLiteral("US"))
            return;
        TfLI5704 dialog(this);
        if (dialog.ShowModal() != mrOk) return;
        m_grid.setText(GridRow{row}, fields[TargetField::OWNZIP],
                       dialog.qry.fieldByName(QStringLiteral("우편번호")).asString());
    }
}

// ---- the hex test panel ----

void TfLB5101::Button2Click() {
    // A ConvertError from the hex conversion is shown as an error message, and TntEdit2 keeps its
    // earlier text.
    try {
        TntEdit2->setText(HextoWideString(TntEdit1->text()));
    } catch (const ConvertError& e) {
        ShowMsgDlg(QString::fromUtf8(e.what()), mkError, TMessageButtons{mbOK}, windowTitle(),
                   this);
    }
}

void TfLB5101::Button3Click() {
    // No error is caught here, unlike the hex-to-text direction.
    TntEdit2->setText(WideStringtoHex(TntEdit1->text()));
}
