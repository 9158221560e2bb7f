/*
 * Lets a customer's order workbook columns be mapped to layout fields. The left grid (grd, on
 * J119) holds a layout's header list and the right grid (grd1, on J118) holds the layout's fields
 * and the header each one is matched to. Headers come from a chosen workbook or from grd and are
 * saved as a whole list; dropping a header row on a field row matches the two, and the bar can
 * also remove every match, auto-match by header names or load a file. Database work goes through a
 * fresh LayoutMaster inside Guarded, and most writes end by reloading the grids through wf_Display
 * or wf_Grd1_Display. Before any of this runs, the customer and layout fields must be filled in
 * and the layout code must parse as a number.
 */
#include "intake/LE1118.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/FileChoice.h"
#include "intake/HeaderMatching.h"
#include "intake/LE1118X.h"
#include "intake/LayoutMaster.h"
#include "intake/LayoutNumbers.h"
#include "intake/OrderTemplate.h"
#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/OutdatedDatabase.h"
#include "widgets/DelphiColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

namespace {

const QString kCaption = QStringLiteral("주문서매칭마스터등록-");
// What a header dragged from the list carries: its data row in the list.
const QString kHeaderMime = QStringLiteral("application/x-velmorant-layout-header");

// Stored as a TColor and turned into a QColor by ToQColor only when grd1 paints a title cell.
constexpr TColor kHighlight = 0xFFBBFF;

const QString kNoCustomer = QStringLiteral("거래처 코드를 입력하여 주세요.");
const QString kNoLayout = QStringLiteral("레이아웃타입을 입력하여 주세요..");

// Geometry shorthand with a default size of 100 by 22, so at(210, 6) is the rectangle at 210,6
// that is 100 wide and 22 high.
QRect at(int x, int y, int w = 100, int h = 22) {
    return {x, y, w, h};
}

// The search area's two columns of fields; each field's title stands just before it.
constexpr int kLeftFields = 210;
constexpr int kRightFields = 720;

// The title of a field the screen makes itself, 10 pixels before it.
TkcLabel* titleOf(QWidget* field, const QString& text) {
    // The label gets the field's parent, so it lives in the same area as the field;
    // PlaceTitleLabel sets its text and position.
    auto* label = new TkcLabel(field->parentWidget());
    PlaceTitleLabel(field, label, text);
    return label;
}

// Opens the dataset on the shared connection with its bound parameters, and it lives as long as
// the returned pointer. A failure in open reaches the caller, which is why every caller runs it
// inside a try.
std::unique_ptr<RemoteDataset> query(const QString& sql, const QList<SqlValue>& params) {
    auto q = std::make_unique<RemoteDataset>(&fKDM->db);
    q->setSql(sql);
    q->setParams(params);
    q->open();
    return q;
}

} // namespace

// The navigator is made before BuildAreas and BuildGrids because both store CA in their area
// attributes; BuildAreas must also run first because the grid handlers read its fields.
TfLE1118::TfLE1118(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLE1118"));
    setWindowTitle(kCaption);
    Tag = 1; // closes without the question
    resize(1100, 720);
    move(0, 0);

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->setGeometry(0, 0, 700, 40);
    CA->SetDataSource(&fKDM->db);
    kcNavi = CA;
    // Find, cancel and delete, plus the three nick buttons whose captions are set just below.
    CA->SetVisibleButtons(TButtonSet{FindB, CancelB, DeleteB, Nick1B, Nick2B, Nick3B});
    CA->SetBtnCaption(Nick1B, QStringLiteral("매칭일괄삭제"));
    CA->SetBtnCaption(Nick2B, QStringLiteral("일괄자동매칭"));
    CA->SetBtnCaption(Nick3B, QStringLiteral("파일불러오기"));

    cxCombo = new QComboBox(this);
    cxCombo->setObjectName(QStringLiteral("cxCombo"));
    cxCombo->setGeometry(710, 8, 200, 24);
    cxButton1 = new QPushButton(QStringLiteral("표준레이아웃자동생성"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(915, 8, 170, 24);
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });

    BuildAreas();
    BuildGrids();

    // Held as a replaceable function object; wf_sampe_save checks that it is set before calling
    // it.
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

TfLE1118::~TfLE1118() = default;

// The search area takes two rows of layout, customer and country fields, the matching options and
// the template download button. At the end it is bound to J104 as a read-only work area.
void TfLE1118::BuildAreas() {
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1100, 130);

    LayoutLabel = new TkcLabel(SA);
    LayoutLabel->setText(QStringLiteral("엑셀 레이아웃"));
    LayoutLabel->setGeometry(10, 6, 90, 22);
    CUSSLNDSC_SA =
        textEdit(SA, QStringLiteral("LAYNME"), QStringLiteral("레이아웃명"),
                 {.name = QStringLiteral("CUSSLNDSC_SA"), .at = at(kLeftFields + 64, 6, 160)});
    CUSSLN_SA = popEdit(
        SA, QStringLiteral("CUSSLN"), QStringLiteral("레이아웃"),
        {.query = PopupQuery(
             QStringLiteral("Select CUSSLN[코드], LAYNME[코드명] from J117 where CUSCDE = ? "),
             {gCUSCDE}),
         .nameEdit = CUSSLNDSC_SA},
        {.name = QStringLiteral("CUSSLN_SA"),
         .at = at(kLeftFields, 6, 60),
         .validate = false,
         .length = 10});
    BitBtn1 = new QPushButton(QStringLiteral("레이아웃 추가"), SA);
    BitBtn1->setGeometry(kLeftFields + 234, 6, 100, 22);
    BitBtn2 = new QPushButton(QStringLiteral("레이아웃 삭제"), SA);
    BitBtn2->setGeometry(kLeftFields + 340, 6, 100, 22);
    CustomerLabel = new TkcLabel(SA);
    CustomerLabel->setGeometry(kRightFields - 60, 6, 50, 22);
    // The code field's title is CustomerLabel, so wf_InitForm can hide the code, the name and the
    // title together for customer users.
    const CustomerFields customer = customerFields(
        SA, {.code = {.at = at(kRightFields, 6, 100), .length = 13, .label = CustomerLabel},
             .name = {.at = at(kRightFields + 104, 6, 200)}});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;

    // Starts empty; wf_combox2 fills this list again and clears its choice on every load, and
    // BitBtn4Click stores its index as the condition.
    ComboBox2 = new QComboBox(SA);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(kLeftFields, 36, 230, 22);
    titleOf(ComboBox2, QStringLiteral("업로드 엑셀조건"));
    // Holds the waybill column letter. wf_Nick2_CA fills it from the header it detects, wf_combox2
    // fills it from the stored options and BitBtn4Click saves it.
    SONOUT_MR = new QLineEdit(SA);
    SONOUT_MR->setObjectName(QStringLiteral("SONOUT_MR"));
    SONOUT_MR->setGeometry(kLeftFields + 340, 36, 40, 22);
    titleOf(SONOUT_MR, QStringLiteral("송장표시 열"));
    GUKNME_SA =
        textEdit(SA, QStringLiteral("GUKNME"), QStringLiteral("국가명"),
                 {.name = QStringLiteral("GUKNME_SA"), .at = at(kRightFields + 74, 36, 140)});
    GUKGAA_SA = popEdit(
        SA, QStringLiteral("GUKGAA"), QStringLiteral("국가 고정코드"),
        {.query = PopupQuery(QStringLiteral("Select GUKGAA[코드], GUKNME[코드명] from R001 ")),
         .nameEdit = GUKNME_SA},
        {.name = QStringLiteral("GUKGAA_SA"), .at = at(kRightFields, 36, 70), .length = 16});
    BitBtn4 = new QPushButton(QStringLiteral("매칭조건 저장"), SA);
    BitBtn4->setGeometry(kRightFields + 224, 36, 110, 22);

    GUUMSK_SA = new QLineEdit(SA);
    GUUMSK_SA->setObjectName(QStringLiteral("GUUMSK_SA"));
    GUUMSK_SA->setGeometry(kLeftFields, 66, 60, 22);
    titleOf(GUUMSK_SA, QStringLiteral("품목구분자"));
    MUKGBN_SA = new QCheckBox(QStringLiteral("묶음여부"), SA);
    MUKGBN_SA->setObjectName(QStringLiteral("MUKGBN_SA"));
    MUKGBN_SA->setGeometry(kLeftFields + 72, 66, 80, 22);
    // The bundle key list is unselected and disabled until the bundle box is checked. Its index is
    // stored as bundleKey, and -1 means no key.
    ComboMUKFIL = new QComboBox(SA);
    ComboMUKFIL->setObjectName(QStringLiteral("ComboMUKFIL"));
    ComboMUKFIL->setGeometry(kLeftFields + 156, 66, 260, 22);
    ComboMUKFIL->addItems({QStringLiteral("주문번호"), QStringLiteral("수취인이름"),
                           QStringLiteral("수취인이름+수취인전화번호"),
                           QStringLiteral("수취인이름+수취인주소"),
                           QStringLiteral("수취인이름+수취인주소+수취인전화번호")});
    ComboMUKFIL->setCurrentIndex(-1);
    ComboMUKFIL->setEnabled(false);
    // Index 0 means sorted and 1 means unsorted. BitBtn4Click saves unsorted as index == 1, and a
    // refused sort puts the box back to 0.
    Combomuksrt = new QComboBox(SA);
    Combomuksrt->setObjectName(QStringLiteral("Combomuksrt"));
    Combomuksrt->setGeometry(kRightFields, 66, 120, 22);
    titleOf(Combomuksrt, QStringLiteral("엑셀정렬"));
    Combomuksrt->addItems({QStringLiteral("정렬함"), QStringLiteral("정렬하지않음")});
    Combomuksrt->setCurrentIndex(0);
    cxButton2 = new QPushButton(QStringLiteral("양식다운로드"), SA);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    cxButton2->setGeometry(10, 96, 110, 24);

    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("J104");
    // A failed area setup ends the program through qFatal, because no part of the screen works
    // without it.
    if (!SA->init(m_saAttr)) qFatal("TfLE1118: search area");

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    connect(MUKGBN_SA, &QCheckBox::clicked, this, [this] { MUKGBN_SAClick(); });

    // Each time the layout lookup opens it lists the layouts of the customer shown now.
    CUSSLN_SA->OnEnter = [this](QObject*) {
        CUSSLN_SA->Attribute()->Query = PopupQuery(
            QStringLiteral("Select CUSSLN[코드], LAYNME[코드명] from J117 where CUSCDE = ? "),
            {CUSCDE_SA->text()});
    };
    // Choosing a layout from the lookup while a code is in the field reloads both grids and the
    // option fields.
    CUSSLN_SA->PopBtnClick = [this](QObject*) {
        if (!CUSSLN_SA->text().trimmed().isEmpty()) wf_Find_CA();
    };
    const auto enterCode = [this](QObject*) { CA->SetCurStateMode(smBrowse); };
    // Both the customer field and the country field use this check, so leaving the country field
    // also tests the customer code, not the country. An empty customer code warns and takes focus
    // back to the customer field.
    const auto leaveCode = [this](QObject*) {
        if (CUSCDE_SA->text().isEmpty()) {
            Notice(kNoCustomer);
            CUSCDE_SA->setFocus();
        }
    };
    CUSCDE_SA->OnEnter = enterCode;
    GUKGAA_SA->OnEnter = enterCode;
    CUSCDE_SA->OnExit = leaveCode;
    GUKGAA_SA->OnExit = leaveCode;
}

// A grid filling its own area, the area bound to the table as a grid-only area.
TktGrid* TfLE1118::GridArea(TkcPanel*& area, TkcAreaAttr& areaAttr, TkcGridAttr& gridAttr,
                            const QString& name, const QRect& place, const QString& table,
                            int index, TkcGridColAttrs& columns) {
    // The area is named DG for index 0 and DDG otherwise. The caller passes its own member pointer
    // and attribute objects by reference, and init receives their addresses.
    area = new TkcPanel(this);
    area->setObjectName(index == 0 ? QStringLiteral("DG") : QStringLiteral("DDG"));
    area->setGeometry(place);
    areaAttr.AreaMode = amDG;
    areaAttr.AreaModeIndex = index;
    areaAttr.AreaType = atGridOnly;
    areaAttr.Navigator = CA;
    areaAttr.TableName = table;
    if (!area->init(areaAttr)) qFatal("TfLE1118: grid area");
    auto* grid = new TktGrid(area);
    grid->setObjectName(name);
    grid->setGeometry(0, 0, place.width(), place.height());
    gridAttr.ParentArea = area;
    // Both lists start with the running row number and the layout's key.
    const ColumnOptions hidden{.visible = false,
                               .readOnly = true,
                               .type = gridAttr.GridType == gtEntry ? ftPrimaryKey : ftGeneral};
    TkcGridColAttrs all;
    // The running row number is filled in by the grid itself and takes no part in transactions.
    all.add(gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                       {.readOnly = true,
                        .input = itAutoRowCount,
                        .type = ftNone,
                        .transaction = ttNone,
                        .dataType = dttNumeric}));
    all.add(gridColumn(QStringLiteral("거래처코드"), QStringLiteral("CUSCDE"), 150, hidden));
    all.add(gridColumn(QStringLiteral("판매처코드"), QStringLiteral("CUSSLN"), 150, hidden));
    for (int i = 0; i < columns.count(); ++i)
        all.add(*columns.itemAt(i));
    // A failed grid setup ends the program through qFatal, as the area setup does.
    if (!grid->init(&gridAttr, &all)) qFatal("TfLE1118: grid");
    return grid;
}

void TfLE1118::BuildGrids() {
    // The header list is an inquiry grid that is only ever filled by SelectFromDB2. Its rows are
    // read back by data row in GridText.
    m_grdAttr.GridType = gtInquiry;
    m_grdAttr.EntryType = etNone;
    TkcGridColAttrs headerColumns;
    headerColumns.add(gridColumn(QStringLiteral("순번"), QStringLiteral("EXLSER"), 200,
                                 {.visible = false, .readOnly = true, .dataType = dttNumeric}));
    headerColumns.add(
        gridColumn(QStringLiteral("컬럼명"), QStringLiteral("EXLNME"), 200, {.readOnly = true}));
    headerColumns.add(
        gridColumn(QStringLiteral("엑셀열"), QStringLiteral("EXLCDE"), 60, {.readOnly = true}));
    grd = GridArea(DG, m_dgAttr, m_grdAttr, QStringLiteral("grd"), QRect(0, 178, 420, 540),
                   QStringLiteral("J119"), 0, headerColumns);
    // Column sorting stays off so the rows stay in the order they were loaded, which is the order
    // wf_Save_CA writes back.
    grd->ColSorted = false;
    // Mouse presses on the list's viewport reach eventFilter, where a press on a row starts a
    // drag.
    grd->viewport()->installEventFilter(this);
    Pln = new QFrame(DG);
    Pln->setObjectName(QStringLiteral("Pln"));
    Pln->setFrameShape(QFrame::Panel);
    // The progress panel sits over the middle of the list: for the 420 by 540 grid it lands at
    // 105,270 and is 210 wide, which leaves the gauge 202 wide.
    Pln->setGeometry(grd->width() / 4, grd->height() / 2, grd->width() / 2, 30);
    Gauge1 = new QProgressBar(Pln);
    Gauge1->setGeometry(4, 4, Pln->width() - 8, 22);
    Pln->hide();

    // The matching grid is an entry grid that edits one record at a time. EndRowEdit writes each
    // edited row back to the database.
    m_grd1Attr.GridType = gtEntry;
    m_grd1Attr.EntryType = etInARec;
    TkcGridColAttrs matchColumns;
    const ColumnOptions shown{.readOnly = true, .transaction = ttNone};
    matchColumns.add(gridColumn(QStringLiteral("매칭코드"), QStringLiteral("MATCDE"), 100,
                                {.visible = false, .readOnly = true, .type = ftPrimaryKey}));
    matchColumns.add(gridColumn(QStringLiteral("매칭필드"), QStringLiteral("EXLNME1"), 150, shown));
    matchColumns.add(
        gridColumn(QStringLiteral("컬럼명"), QStringLiteral("EXLNME"), 200, {.readOnly = true}));
    matchColumns.add(
        gridColumn(QStringLiteral("엑셀열"), QStringLiteral("EXLCDE"), 60, {.readOnly = true}));
    // This is the only column left editable, and it takes up to 500 characters; EndRowEdit saves
    // it along with the row's header name and letter.
    matchColumns.add(
        gridColumn(QStringLiteral("제거문자열"), QStringLiteral("DELCDE"), 200, {.length = 500}));
    // A hidden flag column; a value of "p" is what makes OnCellLoaded highlight the field's title.
    matchColumns.add(gridColumn(QStringLiteral("특정문자열"), QStringLiteral("REMAR6"), 20,
                                {.visible = false, .readOnly = true, .transaction = ttNone}));
    grd1 = GridArea(DDG, m_ddgAttr, m_grd1Attr, QStringLiteral("grd1"), QRect(425, 178, 675, 540),
                    QStringLiteral("J118"), 1, matchColumns);
    // Drops are accepted on the viewport as well as on the grid, because eventFilter handles the
    // drag and drop events on the viewport.
    grd1->setAcceptDrops(true);
    grd1->viewport()->setAcceptDrops(true);
    grd1->viewport()->installEventFilter(this);
    // Highlighted fields, and the state code, carry a light pink title.
    grd1->OnCellLoaded = [this](QObject*, int col, int gridRow, QVariant& colour) {
        // Only the field title column is tinted. Grid row 0 is skipped, and grid row n maps to
        // data row n - 1, so grid row 3 reads data row 2.
        if (col != grd1->FindCi(QStringLiteral("EXLNME1")) || gridRow < 1) return;
        const int row = gridRow - 1;
        if (GridText(grd1, QStringLiteral("REMAR6"), row) == QStringLiteral("p") ||
            GridText(grd1, QStringLiteral("EXLNME1"), row) == QStringLiteral("주코드"))
            colour = QColor(ToQColor(kHighlight));
    };
    grd1->OnEndRowEdit = [this](QObject*, int dataRow, bool& cancel) {
        EndRowEdit(dataRow, cancel);
    };
    // Entering the grid with no customer, or with no layout code or name, warns and sends focus
    // back to the field that is missing.
    grd1->OnEnter = [this](QObject*) {
        if (CUSCDE_SA->text().isEmpty()) {
            Notice(kNoCustomer);
            CUSCDE_SA->setFocus();
        } else if (CUSSLN_SA->text().isEmpty() || CUSSLNDSC_SA->text().isEmpty()) {
            Notice(kNoLayout);
            CUSSLN_SA->setFocus();
        }
    };
    grd1->OnExit = [this](QObject*) {
        const TStateMode state = CA->GetCurStateMode();
        // Leaving the grid while it is editing or inserting runs wf_Save_CA, which writes the
        // header list from grd again.
        if (state == smEdit || state == smInsert) wf_Save_CA();
    };
}

// ---- messages and checks ----

bool TfLE1118::Confirm(const QString& text) {
    // True only when Yes is pressed. Closing the box or pressing No counts as a refusal.
    return ShowMsgDlg(text, mkConfirmation, mbYes | mbNo, QStringLiteral("진행"), parentWidget()) ==
           mrYes;
}

void TfLE1118::ShowError(const std::exception& e) {
    // A DataError shows its own message; any other exception shows what() decoded as local 8-bit
    // text.
    const auto* data = dynamic_cast<const DataError*>(&e);
    ShowMsgDlg(data ? data->message() : QString::fromLocal8Bit(e.what()), mkError,
               TMessageButtons(mbOK), QApplication::applicationName(), this);
}

// Each call builds a new LayoutMaster on the shared connection. Any std::exception thrown while
// building it or during the work is shown and turned into false; exceptions of other kinds are not
// caught here.
bool TfLE1118::Guarded(const std::function<void(LayoutMaster&)>& work) {
    try {
        LayoutMaster master(fKDM->db);
        work(master);
        return true;
    } catch (const std::exception& e) {
        ShowError(e);
        return false;
    }
}

bool TfLE1118::RequireCustomer() {
    if (!CUSCDE_SA->text().isEmpty()) return true;
    Notice(kNoCustomer);
    CUSCDE_SA->setFocus();
    return false;
}

bool TfLE1118::RequireLayout() {
    // A layout counts as given only when both its code and its name are filled in, so a code typed
    // by hand with no name chosen is refused.
    if (!CUSSLN_SA->text().isEmpty() && !CUSSLNDSC_SA->text().isEmpty()) return true;
    Notice(kNoLayout);
    CUSSLN_SA->setFocus();
    return false;
}

std::optional<int> TfLE1118::LayoutNumber() {
    // The layout code must parse through layoutNumberOf. On failure the user is told once here,
    // and callers simply return on nullopt without a second message.
    const std::optional<int> n = layoutNumberOf(CUSSLN_SA->text());
    if (!n) {
        Notice(QStringLiteral("레이아웃 번호는 숫자로 입력하여 주세요."));
        CUSSLN_SA->setFocus();
    }
    return n;
}

QString TfLE1118::GridText(TktGrid* g, const QString& field, int dataRow) const {
    // The data row counts from 0; callers that hold 1-based grid rows, such as OnCellLoaded and
    // wf_Delete_CA, subtract 1 first.
    return g->GetCellOfTextArray(g->FindCi(field), dataRow).toString();
}

int TfLE1118::GridRows(TktGrid* g) const {
    return g->GetRecordCount();
}

// ---- start ----

void TfLE1118::FormShow() {
    TSuperForm::FormShow();
}

void TfLE1118::wf_InitForm() {
    CA->SetCurAreaMode(amSA);
    SA->clearData();
    // Users of the customer kind get their own customer filled in and its fields hidden, and focus
    // starts on the layout code; all other users start on the customer code.
    const bool customerUser = gUserKind == QStringLiteral("거래처");
    if (customerUser) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
    }
    CUSCDE_SA->setVisible(!customerUser);
    CUSNME_SA->setVisible(!customerUser);
    CustomerLabel->setVisible(!customerUser);
    (customerUser ? static_cast<QWidget*>(CUSSLN_SA) : CUSCDE_SA)->setFocus();
    try {
        LayoutMaster master(fKDM->db);
        // grd1 starts with the department's field list and the customer's field options. An
        // exception in any step is shown, and the steps after it are skipped.
        const SqlFragment fields = LayoutMaster::startFields(
            CurrentUserSession().department, master.customerFieldOptions(CUSCDE_SA->text()));
        const auto q = query(fields.text, fields.params);
        grd1->SelectFromDB2(q.get());
        wf_combox2();
        FillStandardLayouts();
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void TfLE1118::FillStandardLayouts() {
    cxCombo->clear();
    // The list is left unselected, so cxButton1Click refuses to run until an entry is picked.
    cxCombo->addItems(LayoutMaster(fKDM->db).standardLayouts());
    cxCombo->setCurrentIndex(-1);
}

// ---- display ----

void TfLE1118::wf_Find_CA() {
    // The grids are loaded first, then the stored options for the same layout.
    wf_Display();
    wf_combox2();
}

void TfLE1118::wf_Display() {
    // The customer is checked before the layout, so with both empty only the customer warning
    // shows.
    if (!RequireCustomer() || !RequireLayout()) return;
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    try {
        const SqlFragment list = LayoutMaster::headerList({CUSCDE_SA->text(), *number});
        const auto q = query(list.text, list.params);
        grd->SelectFromDB2(q.get());
    } catch (const std::exception&) {
        return; // the display leaves the grids as they are
    }
    // Reached only when the header list loaded, so a failed list load also leaves grd1 unchanged.
    wf_Grd1_Display();
}

void TfLE1118::wf_Grd1_Display() {
    if (!RequireLayout() || !RequireCustomer()) return;
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    try {
        LayoutMaster master(fKDM->db);
        const QString cus = CUSCDE_SA->text();
        const SqlFragment fields =
            LayoutMaster::layoutFields({cus, *number}, master.customerFieldOptions(cus));
        const auto q = query(fields.text, fields.params);
        // Any failure here is dropped silently, and grd1 keeps its previous rows.
        grd1->SelectFromDB2(q.get());
    } catch (const std::exception&) {
    }
}

void TfLE1118::wf_combox2() {
    // The choices are rebuilt and cleared on every call. With a layout code that is not a number,
    // or no stored options, the other option fields keep whatever they held before.
    ComboBox2->clear();
    ComboBox2->addItems({QStringLiteral("주문번호"), QStringLiteral("수취인+ 전화번호"),
                         QStringLiteral("수취인+주소1+ 전화번호"),
                         QStringLiteral("수취인+주소1+ 주소2 + 전화번호")});
    ComboBox2->setCurrentIndex(-1);
    // layoutNumberOf is called directly instead of LayoutNumber, so a bad code gives no notice
    // here.
    const std::optional<int> number = layoutNumberOf(CUSSLN_SA->text());
    if (!number) return;
    std::optional<StoredLayout> stored;
    if (!Guarded([&](LayoutMaster& m) {
            stored = m.readOptions({CUSCDE_SA->text(), *number});
        }) ||
        !stored)
        return;
    const LayoutOptions& o = stored->options;
    SONOUT_MR->setText(o.waybillColumn);
    GUKGAA_SA->setText(o.country);
    GUKNME_SA->setText(stored->countryName);
    GUUMSK_SA->setText(o.separator);
    MUKGBN_SA->setChecked(o.bundle);
    // The screen has no control for this option, so it is kept only to be written back unchanged
    // by BitBtn4Click.
    m_twoRow = o.twoRow;
    Combomuksrt->setCurrentIndex(o.unsorted ? 1 : 0);
    ComboMUKFIL->setCurrentIndex(o.bundleKey);
    // Combomuksrt's enabled state is not touched here, unlike in MUKGBN_SAClick.
    ComboMUKFIL->setEnabled(MUKGBN_SA->isChecked());
    ComboBox2->setCurrentIndex(o.condition);
}

void TfLE1118::MUKGBN_SAClick() {
    // Unchecking the box clears the bundle key, and both the key list and the sort list are
    // enabled only while the box is checked.
    const bool on = MUKGBN_SA->isChecked();
    if (!on) ComboMUKFIL->setCurrentIndex(-1);
    ComboMUKFIL->setEnabled(on);
    Combomuksrt->setEnabled(on);
}

// ---- the navigator ----

void TfLE1118::CAClick(QObject* Sender, TNickName Button) {
    try {
        // Any std::exception from the framework's handling of a bar button is shown here instead
        // of leaving the Qt event handler.
        TSuperForm::CAClick(Sender, Button);
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void TfLE1118::wf_Cancel_CA() {
    // A pending record in grd1 is discarded only when the grids are active and in edit or insert;
    // the bar returns to browse in every case.
    if (CA->GetCurAreaMode() == amDG) {
        const TStateMode state = CA->GetCurStateMode();
        if (state == smEdit || state == smInsert) grd1->CancelRecord();
    }
    CA->SetCurStateMode(smBrowse);
}

// F7: matches the fields to the header list by the header names shops and markets use. The
// old matching and header list go, the new matching and the waybill column come, and the list
// is written again, all in one transaction: a failure half way leaves the layout as it was
// rather than without its header list, which would make every load drop all rows.
void TfLE1118::wf_Nick2_CA() {
    if (!RequireCustomer() || !RequireLayout()) return;
    if (GridRows(grd) == 0) {
        Notice(QStringLiteral("발주 리스트를 불러와 주세요.."));
        CUSSLN_SA->setFocus();
        return;
    }
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    if (!Confirm(QStringLiteral(
            " 자동일괄 매칭은 발주서 첫행의 타이틀을 분석하여 매칭 하기 때문에       "
            "\r 사용자의 확인이 필요합니다. 기존 매칭 데이터를 삭제하고 "
            "진행하시겠습니까?  ")))
        return;
    QStringList names, letters, titles;
    // Header names and column letters are taken from grd in row order, so index i in names and
    // letters is the same header.
    for (int r = 0; r < GridRows(grd); ++r) {
        names << GridText(grd, QStringLiteral("EXLNME"), r);
        letters << GridText(grd, QStringLiteral("EXLCDE"), r);
    }
    const QList<LayoutField> fields = Fields();
    for (const LayoutField& f : fields)
        titles << f.title;
    // The field titles and the header names go into matchHeaders, and its result is passed
    // unchanged to rematch together with the same field list.
    const std::vector<int> matched = matchHeaders(titles, names);
    // An index into names, or a negative value when no waybill header is found.
    const int waybill = waybillHeader(names);
    ShowProgress();
    const bool done = Guarded([&](LayoutMaster& m) {
        m.rematch({CUSCDE_SA->text(), *number}, fields, matched, waybill, names, letters);
    });
    HideProgress();
    if (!done) return;
    // A waybill index of 2 puts the third header's letter into the waybill column field; a
    // negative index leaves the field as it was.
    if (waybill >= 0) SONOUT_MR->setText(letters.at(waybill));
    CA->SetCurStateMode(smBrowse);
    wf_Display();
}

// ---- header list ----

void TfLE1118::wf_Nick3_CA() {
    // Cancelling the dialog gives an empty name, and nothing changes.
    const QString file = ChooseFileName(this, {.caption = QStringLiteral("Open Excel File"),
                                               .filter = QStringLiteral("excel (*.xls *.xlsx)")});
    if (file.isEmpty()) return;
    wf_Grd_Display(file);
}

void TfLE1118::wf_Grd_Display(const QString& fileName) {
    if (!RequireLayout() || !RequireCustomer()) return;
    if (!LayoutNumber()) return;
    // The stored state is shown first; the headers read from the file then replace the stored list
    // completely through SaveHeaders.
    wf_Display();
    HeaderRow header;
    try {
        header = LayoutMaster::readHeaderRow(fileName);
    } catch (const WorkbookError&) {
        Notice(QStringLiteral("엑셀 형식(XLSX, XLS) 로 저장된 파일이 아닙니다. 원본 파일을 열어서 "
                              "엑셀형식으로 저장해 주세요."));
        return;
    }
    SaveHeaders(header.names, header.letters);
}

void TfLE1118::wf_Save_CA() {
    QStringList names, letters;
    // The header list is saved again from what grd shows now, in row order.
    for (int r = 0; r < GridRows(grd); ++r) {
        names << GridText(grd, QStringLiteral("EXLNME"), r);
        letters << GridText(grd, QStringLiteral("EXLCDE"), r);
    }
    SaveHeaders(names, letters);
}

// The list is written whole: the old rows go and the new ones come in one transaction, so a
// failure half way leaves the layout's list as it was.
void TfLE1118::SaveHeaders(const QStringList& names, const QStringList& letters) {
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    ShowProgress();
    const bool saved = Guarded([&](LayoutMaster& m) {
        m.saveHeaders({CUSCDE_SA->text(), *number}, names, letters);
    });
    HideProgress();
    // On failure the error has already been shown and the grids keep their rows; on success both
    // grids reload.
    if (!saved) return;
    CA->SetCurStateMode(smBrowse);
    wf_Display();
}

// The panel shows while the statements run; nothing is painted while the transaction holds the
// layout's rows.
void TfLE1118::ShowProgress() {
    // repaint draws the panel at once, because no events are processed while the statements run.
    // The gauge is reset to 0 and is not moved on in this code.
    Gauge1->setValue(0);
    Pln->show();
    Pln->raise();
    Pln->repaint();
}

void TfLE1118::HideProgress() {
    Pln->hide();
}

QList<LayoutField> TfLE1118::Fields() const {
    QList<LayoutField> fields;
    // One entry per grd1 row, in grid order, holding the field's code, title and matched column
    // letter.
    for (int r = 0; r < GridRows(grd1); ++r)
        fields.append({GridText(grd1, QStringLiteral("MATCDE"), r),
                       GridText(grd1, QStringLiteral("EXLNME1"), r),
                       GridText(grd1, QStringLiteral("EXLCDE"), r)});
    return fields;
}

// ---- matching ----

bool TfLE1118::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grd->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int viewRow = grd->rowAt(mouse->position().toPoint().y());
        // Only a left press on a real data row starts a drag. Returning true keeps the grid's own
        // press handling from running.
        if (mouse->button() == Qt::LeftButton && viewRow >= 0 && viewRow < GridRows(grd)) {
            // The pressed row becomes the current one, and the current header is what travels.
            grd->goCell(grd->FindCi(QStringLiteral("EXLNME")), viewRow + 1);
            auto* mime = new QMimeData;
            mime->setData(kHeaderMime, QByteArray::number(grd->CurrentDataRow - 1));
            auto* drag = new QDrag(grd);
            drag->setMimeData(mime);
            // exec blocks until the drag ends, and the copy action is the only one offered.
            drag->exec(Qt::CopyAction);
            return true;
        }
    }
    if (watched == grd1->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasFormat(kHeaderMime)) drag->acceptProposedAction();
            // Both events are consumed, and only drags that carry a header row are accepted.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData()->hasFormat(kHeaderMime)) return true;
            drop->acceptProposedAction();
            // The header's data row comes from the payload and the field row from where the drop
            // lands; a drop below the last field row is ignored.
            const int headerRow = drop->mimeData()->data(kHeaderMime).toInt();
            const int fieldRow = grd1->rowAt(drop->position().toPoint().y());
            if (fieldRow >= 0 && fieldRow < GridRows(grd1)) grd1DragDrop(headerRow, fieldRow);
            return true;
        }
    }
    return TSuperForm::eventFilter(watched, event);
}

void TfLE1118::grd1DragDrop(int headerRow, int fieldRow) {
    // The ranges are checked again because the payload and the grids may no longer agree once the
    // drop arrives.
    if (headerRow < 0 || headerRow >= GridRows(grd) || fieldRow < 0 || fieldRow >= GridRows(grd1))
        return;
    const QString title = GridText(grd1, QStringLiteral("EXLNME1"), fieldRow);
    if (title == QStringLiteral("픽업구분") &&
        !Confirm(QStringLiteral(" (*) 주의: 픽업구분 코드는 1 : 일반출고, 2: 반품접수 입니다.    \r"
                                " 등록하시겠습니까 ?                          ")))
        return;
    const LayoutField field{GridText(grd1, QStringLiteral("MATCDE"), fieldRow), title, {}};
    if (const std::optional<QString> refusal =
            LayoutMaster::dropRefusal(field, MUKGBN_SA->isChecked())) {
        Notice(*refusal);
        return;
    }
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    const QString name = GridText(grd, QStringLiteral("EXLNME"), headerRow);
    const QString letter = GridText(grd, QStringLiteral("EXLCDE"), headerRow);
    const bool saved = Guarded([&](LayoutMaster& m) {
        m.match({CUSCDE_SA->text(), *number}, field, name, letter);
    });
    // Only grd1 reloads after a match; the header list stays as it is.
    if (saved) wf_Grd1_Display();
}

void TfLE1118::wf_Delete_CA() {
    // CurrentDataRow is 1-based, so with no current row the result is below 0 and nothing happens.
    const int row = grd1->CurrentDataRow - 1;
    if (row < 0 || row >= GridRows(grd1)) return;
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    const LayoutField field = Fields().value(row);
    const bool removed = Guarded([&](LayoutMaster& m) {
        m.unmatch({CUSCDE_SA->text(), *number}, field);
    });
    if (!removed) return;
    // After the match is removed, the row's header name, letter and strip text are cleared on
    // screen without reloading from the database.
    for (const char* field : {"EXLCDE", "EXLNME", "DELCDE"})
        grd1->SetCellOfTextArray(QString(), grd1->FindCi(QString::fromLatin1(field)), row);
}

void TfLE1118::EndRowEdit(int dataRow, bool& cancel) {
    const TStateMode state = CA->GetCurStateMode();
    if (state != smEdit && state != smInsert) return;
    const int row = dataRow - 1;
    // Failed validation cancels the row edit and leaves the states as they are.
    if (!grd1->chkTransValidation(dataRow)) {
        cancel = true;
        return;
    }
    // The layout comes from the row's hidden key column, not from the search field.
    const std::optional<int> number = layoutNumberOf(GridText(grd1, QStringLiteral("CUSSLN"), row));
    try {
        // A key that is not a number is thrown as a DataError so it ends in the same single notice
        // as a failed save; the edit state is then kept.
        if (!number) throw DataError(DataError::Kind::Usage, QStringLiteral("layout number"));
        LayoutMaster(fKDM->db).saveRowEdit({GridText(grd1, QStringLiteral("CUSCDE"), row), *number},
                                           GridText(grd1, QStringLiteral("MATCDE"), row),
                                           GridText(grd1, QStringLiteral("EXLNME"), row),
                                           GridText(grd1, QStringLiteral("EXLCDE"), row),
                                           GridText(grd1, QStringLiteral("DELCDE"), row));
    } catch (const std::exception&) {
        Notice(QStringLiteral("데이타 저장중 에러 발생."));
        return;
    }
    grd1->SetCurStateMode(smBrowse);
    CA->SetCurStateMode(smBrowse);
}

void TfLE1118::wf_Nick1_CA() {
    // Unlike RequireLayout, only the layout code is required here, not its name.
    if (CUSCDE_SA->text().isEmpty()) {
        Notice(kNoCustomer);
        CUSCDE_SA->setFocus();
        return;
    }
    if (CUSSLN_SA->text().isEmpty()) {
        Notice(QStringLiteral("레이아웃 코드를 입력하여 주세요."));
        CUSSLN_SA->setFocus();
        return;
    }
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    if (!Confirm(QStringLiteral(" 레이아웃 타입명에 있는 지정된 데이터를 모두 삭제 합니다.    ")))
        return;
    if (Guarded([&](LayoutMaster& m) { m.removeAll({CUSCDE_SA->text(), *number}); })) wf_Display();
}

// ---- options and layouts ----

void TfLE1118::BitBtn4Click() {
    // Every current field row goes with the options; the refusal check runs before the layout
    // number is checked.
    LayoutOptions options;
    options.fields = Fields();
    options.condition = ComboBox2->currentIndex();
    options.waybillColumn = SONOUT_MR->text();
    options.country = GUKGAA_SA->text();
    options.separator = GUUMSK_SA->text();
    options.bundle = MUKGBN_SA->isChecked();
    options.bundleKey = ComboMUKFIL->currentIndex();
    options.unsorted = Combomuksrt->currentIndex() == 1;
    options.twoRow = m_twoRow;
    if (const std::optional<QString> refusal = LayoutMaster::optionsRefusal(options)) {
        Notice(*refusal);
        return;
    }
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    LayoutOptionsOutcome outcome;
    if (!Guarded([&](LayoutMaster& m) {
            outcome = m.saveOptions({CUSCDE_SA->text(), *number}, options);
        }))
        return;
    // When the sort is refused, the sort choice goes back to sorted; the outcome's message is
    // shown in every case.
    if (outcome.kind == LayoutOptionsOutcome::Kind::SortRefused) Combomuksrt->setCurrentIndex(0);
    Notice(outcome.message);
}

void TfLE1118::BitBtn1Click() {
    auto* dialog = new TfLE1118X(this);
    dialog->OwnForm = this;
    dialog->mCuscde = CUSCDE_SA->text();
    // The dialog opens at the layout title, moved left or up to stay inside the primary screen.
    // For example, a title at x 1800 with the screen's right edge at 1919 and a dialog 400 wide
    // gives x 1519.
    QPoint topLeft = LayoutLabel->mapToGlobal(QPoint(0, 0));
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::min(topLeft.x(), area.right() - dialog->width()));
        topLeft.setY(std::min(topLeft.y(), area.bottom() - dialog->height()));
    }
    dialog->move(topLeft);
    // ShowModal blocks until the dialog closes, and the dialog is deleted right after; no reload
    // follows.
    dialog->ShowModal();
    delete dialog;
}

void TfLE1118::BitBtn2Click() {
    // Only the code is required. After deleting, the code and name are cleared but the grids keep
    // their rows.
    if (CUSSLN_SA->text().isEmpty()) {
        Notice(QStringLiteral(" 레이아웃 타입 코드를 입력하여 주세요."));
        CUSSLN_SA->setFocus();
        return;
    }
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    if (!Confirm(QStringLiteral(" 해당 레이아웃 타입을 삭제하시겠습니까   "))) return;
    if (!Guarded([&](LayoutMaster& m) { m.deleteLayout({CUSCDE_SA->text(), *number}); })) return;
    CUSSLN_SA->clear();
    CUSSLNDSC_SA->clear();
    Notice(QStringLiteral(" 레이아웃이 삭제 되었습니다."));
}

QString TfLE1118::wf_Item_Part(const QString& text, int n) {
    // Splits on any of + , . : ; and asks beyond the last part return the last part: "3+ABC" gives
    // "3" for n 0, "ABC" for n 1 and also "ABC" for n 5. Empty text or a negative n gives "".
    if (n < 0 || text.isEmpty()) return {};
    static const QRegularExpression separators(QStringLiteral("[+,.:;]"));
    const QStringList parts = text.split(separators);
    return parts.value(std::min<qsizetype>(n, parts.size() - 1));
}

void TfLE1118::cxButton1Click() {
    if (cxCombo->currentIndex() < 0) {
        Notice(QStringLiteral("레아아웃 양식을 입력하여 주세요."));
        return;
    }
    const QString entry = cxCombo->currentText();
    // A first part that is not a number is passed on as -1.
    const std::optional<int> standard = layoutNumberOf(wf_Item_Part(entry, 0));
    const QString name = wf_Item_Part(entry, 1).toUpper();
    if (CUSCDE_SA->text().isEmpty()) {
        Notice(kNoCustomer);
        CUSCDE_SA->setFocus();
        return;
    }
    // With no layout code the target is 0; a typed code must be a number.
    int target = 0;
    if (!CUSSLN_SA->text().isEmpty()) {
        const std::optional<int> typed = LayoutNumber();
        if (!typed) return;
        target = *typed;
    }
    const QString cus = CUSCDE_SA->text();
    bool replace = false;
    if (!Guarded([&](LayoutMaster& m) { replace = m.exists({cus, target}); })) return;
    if (replace &&
        !Confirm(QStringLiteral("복사 대상에 기존의 레이아웃 있습니다. 진행하시겠습니까.?")))
        return;
    StandardCopy copy;
    const bool done = Guarded([&](LayoutMaster& m) {
        // The target layout is passed only when it already exists and the user agreed to replace
        // it. Otherwise nullopt is passed, and the returned number names the layout that was
        // written.
        copy = m.copyStandard(cus, replace ? std::optional<int>(target) : std::nullopt,
                              standard.value_or(-1), name);
    });
    if (!done) return;
    // The search fields switch to the copied layout before the reload, so wf_Find_CA shows it.
    CUSSLN_SA->setText(QString::number(copy.number));
    CUSSLNDSC_SA->setText(name);
    if (copy.copied) Notice(QStringLiteral("복사가 되었습니다.."));
    wf_Find_CA();
}

void TfLE1118::cxButton2Click() {
    if (GridRows(grd) == 0) {
        Notice(QStringLiteral("왼쪽 그리드에 데이터를 먼저 불러와야 합니다.."));
        return;
    }
    // A layout with this name opens the sample download instead of writing a template.
    if (CUSSLNDSC_SA->text() == QStringLiteral("EMS표준")) {
        wf_sampe_save();
        return;
    }
    // The name as chosen; the workbook's suffix is added here.
    const QString chosen = ChooseFileName(this, {.save = true,
                                                 .caption = QStringLiteral("Save Excel File"),
                                                 .filter = QStringLiteral("Excel Files (*.XLSX)")});
    // ".XLSX" is added to whatever name was chosen; an empty choice writes nothing.
    m_templateFile = chosen.isEmpty() ? QString() : chosen + QStringLiteral(".XLSX");
    if (!m_templateFile.isEmpty()) wf_Template_Write(m_templateFile);
}

// A failed read is shown in the same plain box as a failed save; either way no file is left.
void TfLE1118::wf_Template_Write(const QString& fileName) {
    // The busy step lasts for the whole write, including the error messages.
    const BusyStep step(this);
    const std::optional<int> number = LayoutNumber();
    if (!number) return;
    // Each of the three error kinds gets its own message and returns early; any other exception
    // reaches the caller.
    try {
        writeOrderTemplate(fKDM->db, CUSCDE_SA->text(), *number, fileName);
    } catch (const WorkbookWriteError& e) {
        ShowMessage(QStringLiteral(" 파일 저장도중에러발생- ") + WorkbookWriteError::typeName() +
                        QStringLiteral(" error raised, with message : ") + e.message(),
                    this);
        return;
    } catch (const DataError& e) {
        ShowMessage(e.message(), this);
        return;
    } catch (const OutdatedDatabase& e) {
        ShowMessage(e.message(), this);
        return;
    }
    Notice(QStringLiteral("저장 완료 하였습니다.."));
    QApplication::processEvents();
}

void TfLE1118::wf_sampe_save() {
    const QString base = AppSettings::downloadBaseUrl();
    if (base.isEmpty()) {
        Notice(QStringLiteral("다운로드 주소(DownloadBaseUrl)가 설정되어 있지 않습니다."));
        return;
    }
    // The file name is added straight onto the base address, so the base must end with its own
    // separator.
    if (OpenUrl) OpenUrl(QUrl(base + QStringLiteral("sampledata.XLSX")));
}
