/*
 * Lists the waybills of L111 that have PIKCHK '1', for a date range, customer, service and
 * country, in one of two lists chosen by the fee radio buttons: rows whose AIRAMT is zero, or rows
 * whose AIRAMT is not zero. Rows are ticked in the grid by click, by keyboard or by the popup's
 * select-all and cancel-all. Fee registration goes through the ticked rows of the unregistered
 * list and writes the returned number and fares into the grid. Cover printing sends the ticked
 * rows of the registered list through the user's EMS label form on the printer chosen here. Both
 * commands share m_busy against re-entry and end by searching again.
 */
#include "waybill/LE5190.h"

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
#include "shell/ParcelRoutines.h"
#include "shell/Session.h"
#include "shell/rules/OutdatedDatabase.h"
#include "shell/rules/ScopeStatements.h"
#include "shell/rules/TextRoutines.h"
#include "waybill/CoverSheetFees.h"
#include "waybill/PrintDispatch.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/PrintListRules.h"
#include "waybill/SingleWaybillRules.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>

#include <QSignalBlocker>

#include <algorithm>
#include <exception>

namespace {

// Shown when fee registration or cover printing finishes without an exception.
const QString kDone = QStringLiteral(" 완료 되었습니다. ");
// Shown when fee registration stops on any exception other than OutdatedDatabase.
const QString kFeeError = QStringLiteral(" 요금 등록중 에러가 발생하였습니다. ");

// Each entry gives caption, field, width, alignment, a flag, display format and data type;
// BuildGrid turns each into a grid column after the row-number and tick columns, and makes DUNCDE
// the key.
const ListColumn kColumns[] = {
    {"접수일자", "ADDDAT", 80, alLeft, true, "", dttCharacter},
    {"관리차수", "ADMCHH", 40, alCenter, true, "", dttNumeric},
    {"집하일자", "GIPDAT", 80, alLeft, true, "", dttCharacter},
    {"연결송장번호", "DUNCDE", 110, alLeft, true, "", dttCharacter},
    {"차수", "ADMCHH", 40, alLeft, true, "", dttNumeric},
    {"현지송장번호", "CHNCDE", 100, alLeft, true, "", dttCharacter},
    {"업체코드", "CUSCDE", 35, alCenter, false, "", dttCharacter},
    {"업체명", "CUSNME", 120, alCenter, false, "", dttCharacter},
    {"서비스구분", "SERGBN", 40, alLeft, true, "", dttCharacter},
    {"서비스명", "SERNME", 90, alLeft, true, "", dttCharacter},
    {"실중량", "WEIGHT", 40, alRight, true, "##,#0.00", dttNumeric},
    {"실운임", "AIRAMT", 70, alRight, true, "##,#0", dttNumeric},
    {"가로", "SGAROO", 70, alRight, true, "##,#0", dttNumeric},
    {"세로", "SSEROO", 70, alRight, true, "##,#0", dttNumeric},
    {"높이", "HEIGHT", 70, alRight, true, "##,#0", dttNumeric},
    {"부피중량", "WEIGH2", 40, alRight, true, "##,#0.00", dttNumeric},
    {"부피운임", "DOOAMT", 70, alRight, true, "##,#0", dttNumeric},
    {"국가", "GUKGAA", 80, alCenter, false, "", dttCharacter},
    {"수취인", "MEMNME", 80, alCenter, true, "", dttCharacter},
    {"우편번호", "OWNZIP", 60, alCenter, true, "", dttCharacter},
    {"주 소", "OWNADD", 140, alCenter, true, "", dttCharacter},
    {"폼목명", "ITMLST", 180, alCenter, true, "", dttText},
    {"신고용상품명", "ITMSIN", 90, alCenter, true, "", dttCharacter},
    {"수량", "ORDQTY", 40, alRight, true, "##,#0", dttNumeric},
    {"상품금액", "ORDAMT", 70, alRight, true, "##,#0", dttNumeric},
    {"계약코드", "CJADDR", 90, alCenter, false, "", dttCharacter},
};

// COLCNT and CHKBOX are constants, so every loaded row starts unticked ('N'). IFNULL turns missing
// customer, service-name and item rows into empty text. ITMSIN comes from one L109 row of the same
// DUNCDE (LIMIT 1). The trailing space lets wf_SearchList append its WHERE directly.
const QString kSelect = QStringLiteral(
    "SELECT 0 AS COLCNT, 'N' AS CHKBOX, IFNULL(B.CJADDR, '') AS CJADDR, A.GIPDAT, A.DUNCDE, "
    "A.ADMCHH, A.CHNCDE, A.CUSCDE, IFNULL(B.CUSNME, '') AS CUSNME, A.ADDDAT, A.SERGBN, "
    "IFNULL(D.CDENME, '') AS SERNME, A.WEIGHT, A.AIRAMT, A.GUKGAA, A.MEMNME, A.OWNZIP, A.OWNADD, "
    "A.ITMLST, A.SGAROO, A.SSEROO, A.HEIGHT, A.WEIGH2, A.DOOAMT, "
    "IFNULL((SELECT L.ITMSIN FROM L109 L WHERE L.DUNCDE = A.DUNCDE LIMIT 1), '') AS ITMSIN, "
    "A.ORDQTY, A.ORDAMT "
    "FROM L111 A LEFT OUTER JOIN L003 B ON B.CUSCDE = A.CUSCDE "
    "LEFT OUTER JOIN J104 D ON D.JOBCDE = 'W-001' AND D.CDEKEY = A.SERGBN ");

// The EMS forms a cover sheet prints through.
const QStringList kCoverForms = {QStringLiteral("TfLR5371"), QStringLiteral("TfLR5370"),
                                 QStringLiteral("TfLR5372")};

} // namespace

// Shown by wf_PrintCovers when there is no label entry for service "04", or when that entry's
// class is none of kCoverForms.
QString TfLE5190::SettingsText() {
    return QStringLiteral("프린터 지정및 송장 양식이 설정되지 않았습니다.\r "
                          "프린터 설정으로 가서 확인해 주세요.  ");
}

// QRY is bound to fKDM's database when fKDM exists. The search area must be built before the grid,
// because BuildGrid uses CA and installs its filter on SA.
TfLE5190::TfLE5190(QWidget* owner) : TSuperForm(owner), QRY(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLE5190"));
    setWindowTitle(QStringLiteral("기표지송장출력  -[LE5190]"));
    Tag = 1;
    move(0, 0);
    resize(800, 750);
    BuildSearchArea();
    BuildGrid();
}

TfLE5190::~TfLE5190() = default;

// The navigator offers only find, the two extra buttons and close, and it becomes the form's
// kcNavi.
void TfLE5190::BuildSearchArea() {
    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->SetBtnCaption(Nick1B, QStringLiteral("요금등록"));
    CA->SetBtnCaption(Nick2B, QStringLiteral("운송장출력"));
    CA->SetVisibleButtons(TButtonSet{FindB, Nick1B, Nick2B, CloseB});
    CA->EnableButton(TEnableSet{FindB, Nick1B, Nick2B, CloseB});
    CA->move(300, 0);
    kcNavi = CA;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 40, 800, 92);
    Combodat = new QComboBox(SA);
    Combodat->setObjectName(QStringLiteral("Combodat"));
    Combodat->addItems({QStringLiteral("등록일자"), QStringLiteral("접수일자")});
    // Index 1 is "접수일자", so searches use A.ADDDAT until the user switches to "등록일자".
    Combodat->setCurrentIndex(1);
    Combodat->setGeometry(6, 6, 80, 21);
    // The start of the searched date range; ADDDA1_SA below is its end.
    ADDDAT_SA = calEdit(SA, QStringLiteral("ADDDAT"), {},
                        {.name = QStringLiteral("ADDDAT_SA"),
                         .at = QRect(90, 6, 120, 21),
                         .transaction = ttNone,
                         .modeChange = false});
    ADDDA1_SA = calEdit(SA, QStringLiteral("ADDDA1"), {},
                        {.name = QStringLiteral("ADDDA1_SA"),
                         .at = QRect(215, 6, 120, 21),
                         .transaction = ttNone,
                         .modeChange = false});
    auto* customerLabel = new TkcLabel(SA);
    // Customer code (validated, up to 10 characters) and its name, which is select-only and is
    // filled from the code.
    const CustomerFields customer = customerFields(SA, {.code = {.at = QRect(430, 6, 95, 21),
                                                                 .type = ftPrimaryKey,
                                                                 .transaction = ttNone,
                                                                 .validate = true,
                                                                 .length = 10,
                                                                 .modeChange = false,
                                                                 .label = customerLabel},
                                                        .name = {.at = QRect(530, 6, 150, 21),
                                                                 .type = ftForeignKeyName,
                                                                 .transaction = ttSelectOnly,
                                                                 .length = 20,
                                                                 .modeChange = false}});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    // Created before WUNTYP_SA because the service popup takes it as the edit that shows the
    // code's name.
    WUNTYPDSC_SA = textEdit(SA, QStringLiteral("CDENME"), {},
                            {.name = QStringLiteral("WUNTYPDSC_SA"),
                             .at = QRect(160, 34, 120, 21),
                             .type = ftForeignKeyName,
                             .transaction = ttSelectOnly,
                             .length = 20,
                             .modeChange = false});
    auto* serviceLabel = new TkcLabel(SA);
    // Offers the J104 codes of category W-001; the two-character code also filters SERGBN in the
    // search.
    WUNTYP_SA =
        popEdit(SA, QStringLiteral("WUNTYP"), QStringLiteral("서비스구분"),
                {.query = QStringLiteral(
                     "Select CDEKEY[코드], CDENME[코드명] from J104 WHERE (JOBCDE = 'W-001') "),
                 .joinTable = QStringLiteral("J104"),
                 .joinField = QStringLiteral("CDENME"),
                 .category = QStringLiteral("W-001"),
                 .nameEdit = WUNTYPDSC_SA},
                {.name = QStringLiteral("WUNTYP_SA"),
                 .at = QRect(90, 34, 65, 21),
                 .transaction = ttNone,
                 .validate = true,
                 .length = 2,
                 .modeChange = false,
                 .label = serviceLabel});
    // Shows the country name that GUKGAA_SA's popup fills in.
    GUKNME_SA = textEdit(SA, QStringLiteral("GUKNME"), {},
                         {.name = QStringLiteral("GUKNME_SA"),
                          .at = QRect(450, 34, 100, 21),
                          .type = ftForeignKeyName,
                          .transaction = ttSelectOnly,
                          .length = 20,
                          .modeChange = false});
    auto* countryLabel = new TkcLabel(SA);
    // Offers the R001 countries; a non-empty code filters A.GUKGAA.
    GUKGAA_SA = popEdit(SA, QStringLiteral("GUKGAA"), QStringLiteral("국가"),
                        {.query = QStringLiteral("Select GUKGAA[코드], GUKNME[코드명] from R001 "),
                         .joinTable = QStringLiteral("R001"),
                         .joinField = QStringLiteral("GUKNME"),
                         .nameEdit = GUKNME_SA},
                        {.name = QStringLiteral("GUKGAA_SA"),
                         .at = QRect(380, 34, 65, 21),
                         .transaction = ttNone,
                         .validate = true,
                         .length = 2,
                         .modeChange = false,
                         .label = countryLabel});

    // "미등록" starts checked, so the first list holds rows with AIRAMT = 0.
    auto* feeState = new QGroupBox(QStringLiteral("요금구분"), SA);
    feeState->setObjectName(QStringLiteral("cxRadio"));
    feeState->setGeometry(560, 28, 200, 34);
    cxRadio0 = new QRadioButton(QStringLiteral("미등록"), feeState);
    cxRadio0->setObjectName(QStringLiteral("cxRadio0"));
    cxRadio0->setGeometry(8, 14, 80, 18);
    cxRadio0->setChecked(true);
    // Its toggled signal fires both when it is checked and when it is unchecked, so each switch of
    // the pair searches once.
    cxRadio1 = new QRadioButton(QStringLiteral("등록"), feeState);
    cxRadio1->setObjectName(QStringLiteral("cxRadio1"));
    cxRadio1->setGeometry(100, 14, 80, 18);
    // Changing the fee state searches again.
    connect(cxRadio1, &QRadioButton::toggled, this, [this] { wf_SearchList(); });

    // Printer for cover sheets. A change is written to the shared settings through
    // cxComboBox1PropertiesChange; wf_InitForm blocks signals while it fills the list.
    cxComboBox1 = new QComboBox(SA);
    cxComboBox1->setObjectName(QStringLiteral("cxComboBox1"));
    cxComboBox1->setPlaceholderText(QStringLiteral("프린터를 지정해 주세요."));
    cxComboBox1->setGeometry(6, 64, 300, 21);
    connect(cxComboBox1, &QComboBox::currentTextChanged, this,
            [this] { cxComboBox1PropertiesChange(); });
    // Progress of fee registration, from 0 to 100 over the grid's rows.
    Gauge2 = new QProgressBar(SA);
    Gauge2->setObjectName(QStringLiteral("Gauge2"));
    Gauge2->setRange(0, 100);
    Gauge2->setGeometry(320, 64, 440, 21);

    // A read-only work area over L111 that the navigator treats as the search area.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L111");
    SA->init(m_saAttr);
}

void TfLE5190::BuildGrid() {
    DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("L111"), m_dgAttr, grd,
                      QStringLiteral("grd"));
    DG->setGeometry(0, 136, 800, 610);

    // The row-number column fills itself; a click on it also toggles the row's tick.
    TkcGridColAttr rowNo = gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                                      ColumnOptions{.align = alCenter,
                                                    .readOnly = true,
                                                    .input = itAutoRowCount,
                                                    .transaction = ttNone,
                                                    .dataType = dttNumeric});
    m_grdCols.add(rowNo);
    // Tick column, read-only so only the handlers below and the popup commands change it; values
    // are "Y" and "N".
    m_grdCols.add(gridColumn(QStringLiteral("선택"), QStringLiteral("CHKBOX"), 35,
                             ColumnOptions{.align = alCenter,
                                           .readOnly = true,
                                           .input = itNone,
                                           .transaction = ttNone,
                                           .dataType = dttBool}));
    for (const ListColumn& c : kColumns) {
        TkcGridColAttr column = listColumn(c);
        // The waybill number is the key of each list row.
        if (QLatin1String(c.field) == QLatin1String("DUNCDE")) column.FieldType = ftPrimaryKey;
        m_grdCols.add(column);
    }
    m_grdAttr.ParentArea = DG;
    m_grdAttr.GridType = gtListBox;
    m_grdAttr.EntryType = etInARec;
    m_grdAttr.FocusBackColor = 0x0000FFFF;
    m_grdAttr.FocusForeColor = 0;
    grd->init(&m_grdAttr, &m_grdCols);
    // A list: ticks change only by the clicks below, never by editing.
    grd->OnCanEditCell = [](QObject*, int, int, bool& can) { can = false; };
    // Grid row 0 is the header, so a click on grid row r acts on data row r-1.
    grd->OnClickCell = [this](QObject*, int row, int col) {
        if (row < 1) return;
        if (col == grd->FindCi(QStringLiteral("CHKBOX")) ||
            col == grd->FindCi(QStringLiteral("COLCNT")))
            ToggleTick(row - 1);
    };
    // A click on a tick cell flips it above; reaching one by keyboard flips it here.
    grd->OnColChanged = [this](QObject*, int, int newCol) {
        // m_keyMove is true only while a key pressed in the grid is being handled, so a mouse
        // click that moves the column does not toggle twice.
        if (m_keyMove && newCol == grd->FindCi(QStringLiteral("CHKBOX")))
            ToggleTick(grd->CurrentDataRow - 1);
    };
    // With the cursor in the tick column, each row reached by an arrow key flips; for example,
    // Down from row 2 to row 3 toggles row 3.
    grd->OnRowChanged = [this](QObject*, int, int newRow) {
        if (m_keyMove && grd->CursorCol() == grd->FindCi(QStringLiteral("CHKBOX")))
            ToggleTick(newRow - 1);
    };

    // Both filters let eventFilter track which area has focus and whether a grid move came from
    // the keyboard.
    grd->installEventFilter(this);
    SA->installEventFilter(this);

    // Right-click menu on the grid: tick every row, or untick every row.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("전체선택"), this, [this] { N4Click(); });
    PopupMenu1->addAction(QStringLiteral("전체취소"), this, [this] { N5Click(); });
    grd->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grd, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(grd->viewport()->mapToGlobal(at)); });
}

// Focus in the grid or the search area sets the navigator's area mode. The base filter still runs
// for every event.
bool TfLE5190::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grd && event->type() == QEvent::FocusIn) CA->SetCurAreaMode(amDG);
    if (watched == SA && event->type() == QEvent::FocusIn) CA->SetCurAreaMode(amSA);
    // The grid handles a pressed key right after this filter.
    if (watched == grd && event->type() == QEvent::KeyPress) m_keyMove = true;
    if (watched == grd &&
        (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut))
        m_keyMove = false;
    // Leaving the grid during an edit or insert ends it through wf_Save_CA, which writes nothing.
    if (watched == grd && event->type() == QEvent::FocusOut) {
        const TStateMode state = CA->GetCurStateMode();
        if (state == smEdit || state == smInsert) wf_Save_CA();
    }
    return TSuperForm::eventFilter(watched, event);
}

// Reads a field of a data row counted from 0.
QString TfLE5190::Cell(const char* field, int dataRow) const {
    return listCell(grd, field, dataRow);
}

// Writes a grid cell only; nothing is written to the database.
void TfLE5190::SetCell(const char* field, int dataRow, const QString& value) {
    setListCell(grd, field, dataRow, value);
}

// True for the list of rows with fares; it picks the AIRAMT condition and which command is
// allowed.
bool TfLE5190::Registered() const {
    return cxRadio1->isChecked();
}

// ---- start, search and ticks ------------------------------------------------------------------

void TfLE5190::wf_InitForm() {
    // Clears a busy flag left set, returns to browse, and sets both dates to today as eight digits
    // (yyyyMMdd).
    m_busy = false;
    CA->SetCurAreaMode(amSA);
    CA->SetCurStateMode(smBrowse);
    SA->clearData();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    ADDDAT_SA->setText(today);
    ADDDA1_SA->setText(today);
    ADDDAT_SA->setFocus();
    // A customer user searches only his own code, which he cannot change.
    if (gUserKind == QStringLiteral("거래처")) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
        CUSCDE_SA->setEnabled(false);
    }
    // Kept before the combo is filled so that the change handler ignores the same name; if
    // findText gives -1, no printer is selected and the placeholder shows.
    m_printerName = PrintFormSettings::read().CurPrintName;
    const QSignalBlocker quiet(cxComboBox1);
    cxComboBox1->clear();
    cxComboBox1->addItems(LabelPrinterSeam::current().printerNames());
    cxComboBox1->setCurrentIndex(cxComboBox1->findText(m_printerName));
}

// Writes only a real change; the print-mode value read from the settings is written back unchanged
// with the new printer.
void TfLE5190::cxComboBox1PropertiesChange() {
    const QString chosen = cxComboBox1->currentText();
    if (chosen == m_printerName) return;
    // Shared with the other printing screens: the order-sheet form stays as it is.
    PrintFormSettings::writeOrderSheet(PrintFormSettings::read().prngbn, chosen);
    m_printerName = chosen;
}

// The grid is cleared first, so a refused search leaves an empty list.
void TfLE5190::wf_SearchList() {
    grd->ClearAll();
    if (ADDDAT_SA->Text().isEmpty()) {
        Notice(QStringLiteral("조회일자를 입력하여 주세요"), ADDDAT_SA);
        return;
    }
    // "등록일자" searches A.GIPDAT; any other choice searches A.ADDDAT.
    const QString dateColumn = Combodat->currentText() == QStringLiteral("등록일자")
                                   ? QStringLiteral("A.GIPDAT")
                                   : QStringLiteral("A.ADDDAT");
    QString sql =
        kSelect + QStringLiteral("WHERE %1 BETWEEN ? AND ? AND A.PIKCHK = '1'").arg(dateColumn);
    // The end date is passed through PadRightFill to 8 characters before it is bound.
    QList<SqlValue> params{ADDDAT_SA->Text(), PadRightFill(ADDDA1_SA->Text(), 8)};
    // Adds a condition only for a non-empty value; the column name goes into the text and the
    // value is bound as a parameter.
    const auto equal = [&](const char* column, const QString& value) {
        if (value.isEmpty()) return;
        sql += QStringLiteral(" AND A.%1 = ?").arg(QLatin1String(column));
        params << value;
    };
    equal("CUSCDE", CUSCDE_SA->text().trimmed());
    equal("SERGBN", WUNTYP_SA->text().trimmed());
    equal("GUKGAA", GUKGAA_SA->text().trimmed());
    // Whatever code the box holds, a branch user lists only the customers his popup offers.
    const SqlFragment scope =
        ScopeStatements::rowCustomerCondition(CurrentUserSession(), QStringLiteral("A.CUSCDE"));
    sql += scope.text;
    params += scope.params;
    // Each row appears in exactly one of the two fee lists, by whether AIRAMT is zero.
    sql +=
        Registered() ? QStringLiteral(" AND A.AIRAMT <> 0") : QStringLiteral(" AND A.AIRAMT = 0");
    sql += QStringLiteral(" ORDER BY A.ADDDAT, A.ADMCHH, A.ORDSER");
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    QRY.close();
    QRY.setSql(sql);
    QRY.setParams(params);
    QRY.open();
    // Only a non-empty result is loaded and focused; the notice appears even when nothing was
    // found.
    if (!QRY.isEmpty()) {
        grd->SelectFromDB2(&QRY);
        grd->setFocus();
    }
    QRY.close();
    Notice(QStringLiteral("완료 되었습니다."));
}

// Only in browse state and for an existing row. "N" becomes "Y"; any other value becomes "N".
void TfLE5190::ToggleTick(int dataRow) {
    if (CA->GetCurStateMode() != smBrowse || dataRow < 0 || dataRow >= grd->RecordCount()) return;
    SetCell("CHKBOX", dataRow,
            Cell("CHKBOX", dataRow) == QLatin1String("N") ? QStringLiteral("Y")
                                                          : QStringLiteral("N"));
}

// Ticks every row, whatever the state mode.
void TfLE5190::N4Click() {
    for (int r = 0; r < grd->RecordCount(); ++r)
        SetCell("CHKBOX", r, QStringLiteral("Y"));
}

// Unticks only the rows that hold "Y".
void TfLE5190::N5Click() {
    for (int r = 0; r < grd->RecordCount(); ++r)
        if (Cell("CHKBOX", r) == QLatin1String("Y")) SetCell("CHKBOX", r, QStringLiteral("N"));
}

// ---- the row commands ---------------------------------------------------------------------------

void TfLE5190::wf_New_CA() {
    // Needs a date and grid focus. A non-empty list is searched again before the new row is added.
    if (ADDDAT_SA->Text().isEmpty()) {
        Notice(QStringLiteral("생성일자를 입력하여 주세요"), ADDDAT_SA);
        return;
    }
    if (!grd->hasFocus()) return;
    if (grd->RecordCount() > 0) wf_SearchList();
    CA->SetCurStateMode(smInsert);
    grd->NewRecord();
}

// Only in edit or insert. For example, with 5 rows: row 2 goes to row 3, and row 5 goes to row 4,
// never below 1.
void TfLE5190::wf_Save_CA() {
    const TStateMode state = CA->GetCurStateMode();
    if (state != smEdit && state != smInsert) return;
    // The row edit ends and writes nothing: the list is no entry grid.
    const int row = grd->CurrentDataRow;
    grd->CancelRecord();
    CA->SetCurStateMode(smBrowse);
    if (grd->RecordCount() == 0) return;
    grd->gotoRow(row < grd->RecordCount() ? row + 1 : std::max(1, row - 1));
}

// Drops the row being edited without writing it.
void TfLE5190::wf_Cancel_CA() {
    grd->CancelRecord();
    CA->SetCurStateMode(smBrowse);
}

// ---- fee registration ---------------------------------------------------------------------------

void TfLE5190::wf_RegisterFees() {
    // A second press during processEvents below returns here, so the loop never runs twice at
    // once.
    if (m_busy) return;
    if (Registered()) {
        Notice(QStringLiteral(" 요금 구분이 등록된 데이터는 재등록할 수 없습니다. "));
        return;
    }
    // m_busy stays set until the function leaves, on any exit path.
    const BusyMark busy(m_busy);
    const BusyStep step(this);
    Gauge2->setValue(0);
    const int count = grd->RecordCount();
    try {
        for (int r = 0; r < count; ++r) {
            const Decimal weight = SingleWaybill::NumberOf(Cell("WEIGHT", r));
            // A row is handled only when it is ticked, has no local number yet and has a weight
            // above zero.
            const bool handled = Cell("CHKBOX", r) == QLatin1String("Y") &&
                                 Cell("CHNCDE", r).isEmpty() && weight.signum() > 0;
            // Only service "04" registers fees; other handled rows are just unticked below.
            if (handled && Cell("SERGBN", r) == QLatin1String("04")) {
                CoverSheet::Shipment s;
                s.number = Cell("DUNCDE", r);
                s.country = Cell("GUKGAA", r);
                s.service = Cell("SERGBN", r);
                s.weight = weight;
                s.width = SingleWaybill::NumberOf(Cell("SGAROO", r));
                s.length = SingleWaybill::NumberOf(Cell("SSEROO", r));
                s.height = SingleWaybill::NumberOf(Cell("HEIGHT", r));
                const CoverSheet::Registration done =
                    CoverSheet::RegisterFees(fKDM->db, fKDM->db_lock, CurrentUserSession(), s);
                // Numbered elsewhere meanwhile: left ticked as it is.
                if (done.alreadyNumbered) continue;
                // Number and fare are shown only when a fare came back.
                if (!done.fare.isZero()) {
                    SetCell("CHNCDE", r, done.number);
                    SetCell("AIRAMT", r, done.fare.toString());
                }
                if (done.volumePriced) {
                    SetCell("WEIGH2", r, done.volumeWeight);
                    SetCell("DOOAMT", r, done.volumeFare.toString());
                }
            }
            // Unticked after its attempt, so a later run skips it.
            if (handled) SetCell("CHKBOX", r, QStringLiteral("N"));
            // Percent of rows done; for example, with 4 rows it shows 25, 50, 75 and 100. An empty
            // grid never enters the loop, so there is no division by zero.
            Gauge2->setValue((r + 1) * 100 / count);
            // Keeps the gauge painted; m_busy blocks re-entry meanwhile.
            QApplication::processEvents();
        }
    } catch (const OutdatedDatabase& e) {
        // No number until the database is upgraded: the message says what it lacks.
        Gauge2->setValue(0);
        Notice(e.message());
        return;
    } catch (const std::exception&) {
        // Rows handled before the error keep their grid changes, and no new search runs.
        Gauge2->setValue(0);
        Notice(kFeeError);
        return;
    }
    Notice(kDone);
    // Reloads the list from the database.
    wf_SearchList();
}

// ---- printing ---------------------------------------------------------------------------------

bool TfLE5190::wf_PrintByForm(const QString& service, const QString& number) {
    // Only service "04" is printed through a cover form; other services return false and are not
    // counted.
    if (service != QLatin1String("04")) return false;
    // The user's EMS entry names the form; the printer is the one chosen here.
    PrintFormSettings settings = PrintFormSettings::read();
    const std::optional<LabelEntry> entry = settings.labelFor(service);
    if (!entry) return false;
    // The user's EMS form code is combined with the printer in the combo box, overriding the saved
    // printer.
    settings.dajunprn = LabelEntry::compose(service, entry->formCode, cxComboBox1->currentText());
    settings.chlrukgbn = QStringLiteral("0");
    PrintRequest request;
    request.caller = this;
    request.service = service;
    request.labelForms = kCoverForms;
    request.numbers = {number};
    request.qry = &QRY;
    const PrintOutcome outcome = PrintThroughForm(settings, request);
    // Not handled means no form took the request; that gives false, not an error.
    if (!outcome.handled()) return false;
    // A failure, or a number missing from the printed set, throws with the outcome's error or "not
    // printed", so the caller stops.
    if (outcome.failed || !outcome.printed.contains(number))
        throw DataError(DataError::Kind::Statement,
                        outcome.error.isEmpty() ? QStringLiteral("not printed") : outcome.error);
    return true;
}

// Prints only from the registered list, and only when the EMS entry names one of kCoverForms.
void TfLE5190::wf_PrintCovers() {
    if (m_busy) return;
    if (!Registered()) {
        Notice(QStringLiteral(" 요금이 등록된 데이터만 출력할 수 있습니다. "));
        return;
    }
    const std::optional<LabelEntry> entry =
        PrintFormSettings::read().labelFor(QStringLiteral("04"));
    // Compares trimmed class names case-insensitively. It runs only after the check that entry
    // exists, so entry is never empty here.
    const auto accepted = [&entry] {
        for (const QString& name : kCoverForms)
            if (name.toUpper() == entry->className().trimmed().toUpper()) return true;
        return false;
    };
    if (!entry || !accepted()) {
        ShowMsgDlg(SettingsText(), mkConfirmation, TMessageButtons{mbYes}, QStringLiteral("확인"),
                   this);
        return;
    }
    const BusyMark busy(m_busy);
    const BusyStep step(this);
    // Ticked rows are printed. Every row reached, ticked or not, is then unticked.
    for (int r = 0; r < grd->RecordCount(); ++r) {
        if (Cell("CHKBOX", r) == QLatin1String("Y")) {
            const QString number = Cell("DUNCDE", r);
            try {
                // A printed cover sheet counts as a print of its waybill. The count is one
                // statement after the print: no transaction is held open while it prints.
                if (wf_PrintByForm(Cell("SERGBN", r), number))
                    PrintList::CountPrinted(fKDM->db, number, false);
            } catch (const std::exception&) {
                // Stops at the failing row, with its 1-based position; earlier rows stay unticked
                // and the list is not searched again.
                Notice(QString::number(r + 1) + QStringLiteral("번째 연결송장번호:") + number +
                       QStringLiteral(" 출력 도중에러가 발생하였습니다. "));
                return;
            }
        }
        SetCell("CHKBOX", r, QStringLiteral("N"));
    }
    // Shown after all rows; the new search then shows the updated list.
    Notice(kDone);
    wf_SearchList();
}
