/*
 * Single-waybill entry and print screen. The search area takes a customer and a date range; the
 * grid lists that customer's L111 rows with ADMCHH 998 received in that range; the record area
 * edits one waybill, and its three item lines are kept in L109. Choosing a grid row fills the
 * record area through the grid's link, and wf_Display_L109 then reads the item lines and sets the
 * combos from hidden carrier fields. Saving collects the area into a Waybill and passes it to
 * SingleWaybill::Save, with the screen's own checks as the seam; the grid row is then added or
 * refreshed. Printing sends either the ticked rows through the order-sheet forms or the current
 * waybill through the EMS label forms, then clears the ticks of what printed. m_loading keeps the
 * screen's own fills from switching the navigator to edit, and the settings and the last selection
 * live in a process-wide static.
 */
#include "waybill/LE5103.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/ListColumns.h"
#include "framework/lookups/AS1000X.h"
#include "framework/lookups/LI5705.h"
#include "platform/DataError.h"
#include "platform/DecimalFormat.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/OutdatedDatabase.h"
#include "shell/rules/ScopeStatements.h"
#include "shell/rules/TextRoutines.h"
#include "waybill/AccountCheck.h"
#include "waybill/PR000W.h"
#include "waybill/PrintDispatch.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/PrintListRules.h"
#include "waybill/SingleWaybillRules.h"
#include "waybill/SingleWaybillSave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

#include <exception>
#include <vector>

using namespace SingleWaybill;

namespace {

const QString kCaption = QStringLiteral("건별송장출력-");
const QString kNoCustomer = QStringLiteral("거래처를 입력하여 주세요..");
const QString kHint = QStringLiteral(
    "개인집화건인 경우는 코드를 \"개인집화\"로 입력하거나 팝업창에서 선택하여 주세요.");
const QString kNotDoneText = QStringLiteral("데이타 처리가 완료되지 않았습니다") + QChar(u'\r') +
                             QStringLiteral("관리자에게 문의하여 주세요");
const QString& kSettingsText = PrintList::kSettingsMissingText;
const QString& kPrintErrorText = PrintList::kPrintErrorText;
// Settings that are complete yet print nothing say what is missing rather than the settings.
QString NoServiceFormText(const QString& service) {
    return QStringLiteral("서비스 ") + service +
           QStringLiteral(" 송장은 건별 출력 양식이 없습니다.") + QChar(u'\r') +
           QStringLiteral(" EMS(04, 05) 송장만 출력됩니다.");
}
const QString kOutsideSelectionText =
    QStringLiteral("체크한 송장이 조회된 자료에 없어 출력하지 않았습니다.") + QChar(u'\r') +
    QStringLiteral(" 다시 조회한 후 출력해 주세요.");
// Shown when order-sheet mode printed nothing and every ticked row was inside the selection; it
// names the configured form code, trimmed.
QString NotOrderSheetFormText(const QString& form) {
    return QStringLiteral("주문서 출력 양식 ") + form +
           QStringLiteral(" 은(는) 사용할 수 없습니다.") + QChar(u'\r') +
           QStringLiteral(" 프린터 설정에서 LR5369 양식을 선택해 주세요.");
}

// The origin combo's items, in this order. wf_WONSAN_Index matches a stored origin against them
// exactly and case-sensitively, so a code not in the list shows as no selection.
const QStringList kWonsan = QStringLiteral("AD AE AF AG AI AL AM AN AO AR AS AT AU AW AZ BA BB BD "
                                           "BE BF BG BH BI BJ BM BN BO BR BS BT BW "
                                           "BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW "
                                           "CX CY CZ DE DJ DK DM DO DZ EC EE EG ER "
                                           "ES ET FI FJ FK FM FO FR GA GB GD GE GF GH GI GL GM GN "
                                           "GP GQ GR GT GU GW GY HK HN HR HU ID IE "
                                           "IL IN IR IS IT JM JO JP jup KE KG KH KI KM KN KR KW KY "
                                           "KZ LA LB LC LI LK LS LT LU LV MA MC MD "
                                           "ME MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY "
                                           "MZ NA NC NE NF NG NI NL NO NP NR NU NZ "
                                           "OM PA PE PF PG PH PK PL PM PN PR PT PW PY QA RE RO RS "
                                           "RU RW SA SB SC SD SE SG SH SI SK SM SN "
                                           "SO SR ST SV SZ TC TD TF TG TH TJ TK TL TM TN TO TR TT "
                                           "TV TW TZ UA UG US UY UZ VA VC VE VG VI "
                                           "VN VU WF WS XX YT ZA ZM ZW")
                                .split(QLatin1Char(' '));

// Columns 3 to 68 of the grid, shown only. The amounts and measures without a mask keep the
// left edge; the weights, the masked amounts and the tail's texts are centred.
const ListColumn kListColumns[] = {
    {"거래처", "CUSCDE", 80, alLeft, false},
    {"거래처명", "CUSNME", 100},
    {"접수일자", "ADDDAT", 70},
    {"집하일자", "GIPDAT", 70},
    {"일련번호", "ADMSER", 50, alRight, true, "", dttNumeric},
    {"차수", "ADMCHH", 40, alRight, true, "", dttNumeric},
    {"송장번호", "DUNCDE", 90, alRight},
    {"픽업구분", "PIKCHK", 50, alLeft, false},
    {"송화인", "SNDNME", 80},
    {"송화인우편번호", "SNDZIP", 70, alLeft, false},
    {"송화인주소1", "SNDAD1", 150, alLeft, false},
    {"송화인주소2", "SNDAD2", 120, alLeft, false},
    {"송화인도시", "SNDCTY", 90, alLeft, false},
    {"송화인전화번호", "SNDTEL", 80, alLeft, false},
    {"송화인전체주소", "SNDADD", 80, alLeft, false},
    {"수화인", "MEMNME", 80},
    {"수화인우편번호", "OWNZIP", 70},
    {"수화인주소", "OWNADD", 180},
    {"수화인주소1", "OWNAD1", 100},
    {"수화인주소2", "OWNAD2", 90},
    {"수화인주소3", "OWNAD3", 90},
    {"수화인도시", "OWNAD4", 90},
    {"수화인주", "OWNAD5", 70},
    {"수화인이메일", "OWNEML", 140, alLeft, false},
    {"국가코드", "GUKGAA", 60},
    {"국가명", "GUKNME", 90},
    {"전화번호1", "OWNTE1", 60},
    {"전화번호2", "OWNTE2", 60},
    {"전화번호3", "OWNTE3", 60},
    {"전화번호4", "OWNTE4", 60},
    {"배송메모", "ADMEMO", 180},
    {"서비스구분", "SERGBN", 70, alLeft, false},
    {"서비스구분명", "SERNME", 70, alLeft, false},
    {"뭎품종류", "ITMTYP", 60, alLeft, false},
    {"물품종류명", "ITMTYPDSC", 80},
    {"상품구분", "ITMGBN", 60},
    {"통화", "DAAJNG", 60},
    {"내품명", "ITMLST", 130, alLeft, true, "", dttText},
    {"내품수량", "ORDQTY", 60, alRight, true, "", dttNumeric},
    {"내품가격", "ORDAMT", 70, alRight, true, "", dttNumeric},
    {"개별금액", "ITMAMT", 80, alRight, false, "", dttNumeric},
    {"입력시간", "ENTTME", 60},
    {"입력자", "ENTCDE", 120, alLeft, false},
    {"등록구분", "INNENDDSC", 45, alCenter},
    {"HS코드1", "HSCOD1", 45, alCenter, false},
    {"HS코드명1", "HSCOM1", 45, alCenter, false},
    {"HS코드2", "HSCOD2", 45, alCenter, false},
    {"HS코드명2", "HSCOM2", 45, alCenter, false},
    {"HS코드3", "HSCOD3", 45, alCenter, false},
    {"HS코드명3", "HSCOM3", 45, alCenter, false},
    {"주문번호", "ORDCDE", 45, alCenter, false},
    {"중량(kg)", "WEIGHT", 50, alCenter, true, "", dttNumeric},
    {"요금", "AIRAMT", 45, alCenter, true, "#,##0", dttNumeric},
    {"할인율", "HALRAT", 45, alLeft, false, "", dttNumeric},
    {"추가금액", "CHUAMT", 45, alLeft, false, "", dttNumeric},
    {"원금액", "WONAMT", 45, alLeft, false, "", dttNumeric},
    {"부피중량(kg)", "WEIGH2", 65, alCenter, true, "", dttNumeric},
    {"부피요금", "DOOAMT", 75, alCenter, true, "#,##0", dttNumeric},
    {"추가금액", "CHUAM2", 45, alLeft, false, "", dttNumeric},
    {"원금액", "WONAM2", 45, alLeft, false, "", dttNumeric},
    {"가로", "SGAROO", 45, alLeft, false, "", dttNumeric},
    {"세로", "SSEROO", 45, alLeft, false, "", dttNumeric},
    {"높이", "HEIGHT", 45, alLeft, false, "", dttNumeric},
    {"보증보험금액", "BOOAMT", 45, alLeft, false, "", dttNumeric},
    {"관세제공여부", "GWANSE", 75, alCenter},
    {"기표지번호", "CHNCDE", 90, alCenter},
};

// The grid query's columns beside the constants and the joined names.
const char* const kListFields =
    "A.CUSCDE, A.ADDDAT, A.ADMCHH, A.ADMSER, A.DUNCDE, A.PIKCHK, A.BUNRUU, A.MEMNME, A.OWNZIP, "
    "A.OWNADD, A.OWNAD1, A.OWNAD2, A.OWNAD3, A.OWNAD4, A.OWNAD5, A.OWNTEL, A.MODTEL, A.ITMLST, "
    "A.ADMEMO, A.ORDQTY, A.WIPGBN, A.ORDAMT, A.SNDNME, A.SNDZIP, A.SNDAD1, A.SNDADD, A.SNDTEL, "
    "A.SNDAD2, A.OWNTE1, A.OWNTE2, A.OWNTE3, A.OWNTE4, A.ITMGBN, A.ITMTYP, A.DAAJNG, A.GWANSE, "
    "A.AIRAMT, A.AIRGBN, A.DOOAMT, A.DOOGBN, A.CHNCDE, A.ITMAMT, A.ENTCDE, A.ENTTME, A.SERGBN, "
    "A.GUKGAA, A.SNDCTY, A.ORDCDE, A.WEIGHT, A.WEIGH2, A.HALRAT, A.WONAMT, A.CHUAMT, A.WONAM2, "
    "A.CHUAM2, A.SGAROO, A.SSEROO, A.HEIGHT, A.GIPDAT, A.OWNEML, A.BOOAMT, A.HSCOD1, A.HSCOD2, "
    "A.HSCOD3";

// The record area is a grid of four columns, each with room for a title left of its box; a wide
// box takes two columns.
constexpr int kColumnPitch = 260;
// A wide box is one column's 130 px box plus the next column's full 260 px pitch. It therefore
// ends where the next column's box ends: at column 0 it runs from 130 to 520, as column 1's box
// does.
constexpr int kWide = 390;
// With 25 px rows the record area is 6 + 15 * 25 = 381 px high, and the grid area is placed right
// below at 100 + 381 = 481.
constexpr int kRecordRows = 15;
// Column col's box starts at 130 + col * 260 and row row's at 6 + row * 25, always 21 px high; for
// example, cell(2, 3) is at x 650, y 81. The 130 px left of each box hold its title.
QRect cell(int col, int row, int width = 130) {
    return {130 + col * kColumnPitch, 6 + row * 25, width, 21};
}

// The three item lines under their headings, from the twelfth row of the record area on; the
// HS code's title sits between the order number and the code.
enum class ItemColumn { Name, Declared, Quantity, Amount, Order, HsCode, HsName };
QRect itemCell(ItemColumn column, int line) {
    struct Span {
        int x, width;
    };
    static constexpr Span spans[] = {{130, 200}, {335, 200}, {540, 60}, {605, 90},
                                     {700, 90},  {885, 60},  {950, 90}};
    // The column's enumerator value indexes spans directly, so ItemColumn and the table must list
    // the columns in the same order.
    const Span span = spans[static_cast<int>(column)];
    return {span.x, 6 + (kRecordRows - 3 + line) * 25, span.width, 21};
}

// The save session's time stamp, taken from the workstation clock at the moment of saving.
QString nowStamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
}

// The workstation's date. wf_InitForm and wf_New_CA take the record's receipt date from the server
// instead (gm_Rtn_SysDateTime); ImplicitNew uses this one.
QString localDate() {
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// What the program keeps between screens and runs of the screen.
struct KeptState {
    PrintFormSettings settings;
    PrintSelection selection;
    bool selectionKept = false;
};
// A function-local static, created on first use and shared by every instance of the screen.
// ResetKeptState replaces it whole.
KeptState& kept() {
    static KeptState state;
    return state;
}

// The label sheet's selection: the customer's single entries received in the date range.
void keepSelection(const QString& customer, const QString& from, const QString& to) {
    kept().selection = PrintSelection()
                           .equal(QStringLiteral("CUSCDE"), customer)
                           .between(QStringLiteral("ADDDAT"), from, to)
                           .equal(QStringLiteral("ADMCHH"), kBatch);
    // The flag lets the print build a selection from the search boxes only when no search has
    // succeeded since the state was last reset.
    kept().selectionKept = true;
}

} // namespace

void TfLE5103::ResetKeptState() {
    kept() = KeptState{};
}

// The form code is upper-cased before it is kept. The print takes its mode and chlrukgbn from this
// kept copy, but reads the other settings afresh each time.
void TfLE5103::wf_PrintForm_Find() {
    PrintFormSettings read = PrintFormSettings::read();
    read.prngbn = read.prngbn.toUpper();
    kept().settings = read;
}

// Builds the navigator and its hint line, then the search, record and grid areas from top to
// bottom. Each area's attribute block is filled before its init, and the record area's controls
// exist before MR->init.
TfLE5103::TfLE5103(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLE5103"));
    setWindowTitle(kCaption);
    Tag = 1;
    move(0, 0);
    resize(800, 750);
    // The dataset every print request carries as its query object.
    qry = std::make_unique<RemoteDataset>(&fKDM->db);

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(&fKDM->db);
    // Nick1B is captioned as the printer-settings button, and wf_nick1_CA opens that screen.
    CA->SetVisibleButtons(TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB, PrintB, Nick1B});
    CA->SetBtnCaption(Nick1B, QStringLiteral("프린터설정"));
    CA->move(0, 0);
    kcNavi = CA;
    Panel1 = new QLabel(QStringLiteral("       추가 버튼을 클릭하여 데이터를 등록해 주세요"), this);
    Panel1->setGeometry(0, 42, 800, 20);

    // ---- search area ----
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 64, 1100, 34);
    // The date range takes part in no statement of the area: the search builds its own.
    ADDDAT_SA = new TkcCalEdit(SA);
    ADDDAT_SA->setObjectName(QStringLiteral("ADDDAT_SA"));
    ADDDAT_SA->setGeometry(90, 6, 120, 21);
    ADDDA1_SA = new TkcCalEdit(SA);
    ADDDA1_SA->setObjectName(QStringLiteral("ADDDA1_SA"));
    ADDDA1_SA->setGeometry(215, 6, 120, 21);
    lblCUSCDE_SA = new TkcLabel(SA);
    lblCUSCDE_SA->setObjectName(QStringLiteral("lblCUSCDE_SA"));
    // The search code is required and validated against its popup; its name beside it is only
    // looked up, never saved.
    const CustomerFields searched = customerFields(SA, {.code = {.at = QRect(430, 6, 110, 21),
                                                                 .type = ftPrimaryKey,
                                                                 .required = true,
                                                                 .validate = true,
                                                                 .length = 1,
                                                                 .label = lblCUSCDE_SA},
                                                        .name = {.at = QRect(550, 6, 200, 21),
                                                                 .type = ftForeignKeyName,
                                                                 .transaction = ttSelectOnly,
                                                                 .length = 10}});
    CUSCDE_SA = searched.code;
    CUSNME_SA = searched.name;
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    // AreaModeIndex numbers the areas 1 to 3 in the order search, record, grid; all three are
    // bound to table L111 and to the same navigator.
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L111");
    SA->init(m_saAttr);

    // ---- record area ----
    MR = new TkcPanel(this);
    MR->setObjectName(QStringLiteral("MR"));
    MR->setGeometry(0, 100, 1100, 340);
    // An empty rectangle with visible false gives a hidden edit that still carries its column, so
    // the save reads and writes it through TextFields.
    auto text = [this](const char* name, const char* field, const QString& title, QRect at,
                       int length, bool required = false, bool visible = true) {
        return textEdit(MR, QString::fromLatin1(field), title,
                        {.name = QString::fromLatin1(name),
                         .at = at,
                         .required = required,
                         .length = length,
                         .visible = visible});
    };
    // A looked-up name next to a code: select-only, so it shows but is never written.
    auto nameOf = [this](const char* name, const char* field, const QString& title, QRect at) {
        return textEdit(MR, QString::fromLatin1(field), title,
                        {.name = QString::fromLatin1(name),
                         .at = at,
                         .type = ftForeignKeyName,
                         .transaction = ttSelectOnly,
                         .length = 10});
    };
    // A code of the common codes (J104) of a category, with its name beside it.
    auto commonCode = [this](const char* name, const char* field, const QString& title,
                             const char* category, TkcEdit* nameEdit, QRect at) {
        const QString group = QString::fromLatin1(category);
        // The category is formatted straight into the popup's query text; here it only ever comes
        // from the literals "W-001" and "W-006".
        return popEdit(MR, QString::fromLatin1(field), title,
                       {.query = QStringLiteral("Select CDEKEY[코드], CDENME[코드명] from J104 "
                                                "WHERE JOBCDE ='%1'  ")
                                     .arg(group),
                        .joinTable = QStringLiteral("J104"),
                        .joinField = QStringLiteral("CDENME"),
                        .category = group,
                        .nameEdit = nameEdit},
                       {.name = QString::fromLatin1(name),
                        .at = at,
                        .required = true,
                        .validate = true,
                        .length = 1});
    };
    // Numeric edits are hidden unless asked. A required one is also validated, and the length is 9
    // for a numeric type and 30 for a character type.
    auto number = [this](const char* name, const char* field, const QString& title, QRect at,
                         TDataType type, bool required = false, bool visible = false) {
        return numEdit(MR, QString::fromLatin1(field), title,
                       {.name = QString::fromLatin1(name),
                        .at = at,
                        .required = required,
                        .validate = required,
                        .length = type == dttNumeric ? 9 : 30,
                        .dataType = type,
                        .visible = visible});
    };
    // Checked against the user's customer scope as the search area's code is, so that no one
    // saves for a customer outside it.
    lblCUSCDE_MR = new TkcLabel(MR);
    lblCUSCDE_MR->setObjectName(QStringLiteral("lblCUSCDE_MR"));
    // The record's customer, with the name box starting 105 px right of the code, that is, 5 px
    // after the 100 px code box.
    const CustomerFields recorded =
        customerFields(MR, {.code = {.name = QStringLiteral("CUSCDE_MR"),
                                     .at = cell(0, 0, 100),
                                     .validate = true,
                                     .length = 1,
                                     .label = lblCUSCDE_MR},
                            .name = {.name = QStringLiteral("CUSNME_MR"),
                                     .at = cell(0, 0, 150).translated(105, 0),
                                     .type = ftForeignKeyName,
                                     .transaction = ttSelectOnly,
                                     .length = 10}});
    CUSCDE_MR = recorded.code;
    CUSNME_MR = recorded.name;
    ADDDAT_MR = calEdit(MR, QStringLiteral("ADDDAT"), QStringLiteral("접수일자"),
                        {.name = QStringLiteral("ADDDAT_MR"),
                         .at = cell(2, 0, 100),
                         .required = true,
                         .validate = true,
                         .length = 13});
    // Hidden batch and serial fields. Collected reads them as integers, and ShowDerived writes
    // back what the save assigned.
    ADMCHH_MR = number("ADMCHH_MR", "ADMCHH", QStringLiteral("차수"), {}, dttCharacter);
    ADMSER_MR = number("ADMSER_MR", "ADMSER", {}, {}, dttCharacter);
    // Required and a primary key, yet read-only. wf_New_CA lifts the required check for a new
    // record, and ShowDerived writes the number back after the save.
    DUNCDE_MR = textEdit(MR, QStringLiteral("DUNCDE"), QStringLiteral("송장번호"),
                         {.name = QStringLiteral("DUNCDE_MR"),
                          .at = cell(3, 0),
                          .type = ftPrimaryKey,
                          .required = true,
                          .length = 13});
    // Only 190 px wide, which leaves room to its right for the cb2 check box.
    SNDNME_MR = text("SNDNME_MR", "SNDNME", QStringLiteral("송화인명"), cell(0, 1, 190), 12, true);
    SNDZIP_MR =
        popEdit(MR, QStringLiteral("SNDZIP"), QStringLiteral("송화인우편번호"),
                {.query = QStringLiteral("Select ZIPCDE[우편번호], ZIPADD[주 소] from J701 "),
                 .joinTable = QStringLiteral("J701"),
                 .joinField = QStringLiteral("ZIPADD"),
                 .type = ptNone},
                {.name = QStringLiteral("SNDZIP_MR"),
                 .at = cell(2, 1, 100),
                 .required = true,
                 .validate = false,
                 .length = 1});
    // The dash is only shown: the stored code is the digits the EMS forms' boxes take.
    SNDZIP_MR->SetEditMask(QStringLiteral("###-###;0;_"));
    SNDAD1_MR =
        text("SNDAD1_MR", "SNDAD1", QStringLiteral("송화인주소1"), cell(0, 2, kWide), 60, true);
    SNDAD2_MR = text("SNDAD2_MR", "SNDAD2", QStringLiteral("송화인주소2"), cell(2, 2), 60);
    SNDCTY_MR = text("SNDCTY_MR", "SNDCTY", QStringLiteral("송화인도시"), cell(3, 2), 60);
    // Hidden. SenderDefaults fills the sender fields only while this is empty.
    SNDADD_MR = text("SNDADD_MR", "SNDADD", QStringLiteral("송화인주소"), {}, 60, false, false);
    SNDTEL_MR = text("SNDTEL_MR", "SNDTEL", QStringLiteral("송화인전화번호"), cell(3, 1), 20, true);
    MEMNME_MR = text("MEMNME_MR", "MEMNME", QStringLiteral("수취인명"), cell(0, 3), 60, true);
    OWNZIP_MR =
        text("OWNZIP_MR", "OWNZIP", QStringLiteral("수취인우편번호"), cell(1, 3, 100), 16, true);
    OWNAD1_MR =
        text("OWNAD1_MR", "OWNAD1", QStringLiteral("수취인주소1"), cell(0, 4, kWide), 60, true);
    OWNAD2_MR = text("OWNAD2_MR", "OWNAD2", QStringLiteral("수화인주소2"), cell(2, 4, kWide), 60);
    OWNAD3_MR = text("OWNAD3_MR", "OWNAD3", QStringLiteral("수화인주소3"), cell(0, 5, kWide), 60);
    OWNAD4_MR = text("OWNAD4_MR", "OWNAD4", QStringLiteral("수화인도시"), cell(2, 5), 60, true);
    OWNAD5_MR = text("OWNAD5_MR", "OWNAD5", QStringLiteral("수화인주"), cell(3, 5, 60), 60);
    OWNADD_MR = text("OWNADD_MR", "OWNADD", QStringLiteral("주소"), {}, 60, false, false);
    // Four receiver telephone parts in row 6, one per column and 60 px each. Typing is limited to
    // 4 characters per part.
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "OWNTE" + QByteArray::number(i + 1) + "_MR";
        const QByteArray field = "OWNTE" + QByteArray::number(i + 1);
        OWNTE_MR[size_t(i)] =
            text(name.constData(), field.constData(), QStringLiteral("수취인전화번호%1").arg(i + 1),
                 cell(i, 6, 60), 16, true);
        LimitTypedLength(OWNTE_MR[size_t(i)], 4);
    }
    // The name edit is made first because the code's popup takes it as nameEdit. The service, item
    // kind and HS code pairs below follow the same order.
    GUKNME_MR =
        nameOf("GUKNME_MR", "GUKNME", QStringLiteral("국가명"), cell(2, 3, 70).translated(60, 0));
    GUKGAA_MR =
        popEdit(MR, QStringLiteral("GUKGAA"), QStringLiteral("국가코드"),
                {.query = QStringLiteral("Select GUKGAA[코드], GUKNME[코드명] from R001   "),
                 .joinTable = QStringLiteral("R001"),
                 .joinField = QStringLiteral("GUKNME"),
                 .nameEdit = GUKNME_MR,
                 .type = ptNone},
                {.name = QStringLiteral("GUKGAA_MR"),
                 .at = cell(2, 3, 55),
                 .required = true,
                 .validate = true,
                 .length = 1});
    SERNME_MR = nameOf("SERNME_MR", "SERNME", QStringLiteral("서비스구분명"),
                       cell(0, 7, 70).translated(60, 0));
    SERGBN_MR = commonCode("SERGBN_MR", "SERGBN", QStringLiteral("서비스구분"), "W-001", SERNME_MR,
                           cell(0, 7, 55));
    ADMEMO_MR = text("ADMEMO_MR", "ADMEMO", QStringLiteral("배송메모"), cell(2, 7, kWide), 100);
    // Hidden carrier of the customs flag. wf_Display_L109 shows it in GWANSE_CM, and Collected
    // also sends the combo's choice separately as customsData.
    GWANSE_MR =
        text("GWANSE_MR", "GWANSE", QStringLiteral("관세청제공여부"), {}, 100, false, false);
    ITMTYPDSC_MR = nameOf("ITMTYPDSC_MR", "ITMTYPDSC", QStringLiteral("물품종류명"),
                          cell(1, 7, 70).translated(60, 0));
    ITMTYP_MR = commonCode("ITMTYP_MR", "ITMTYP", QStringLiteral("물품종류"), "W-006", ITMTYPDSC_MR,
                           cell(1, 7, 55));
    ITMGBN_MR = text("ITMGBN_MR", "ITMGBN", QStringLiteral("상품구분"), {}, 16, false, false);
    DAAJNG_MR = text("DAAJNG_MR", "DAAJNG", QStringLiteral("통화"), {}, 16, false, false);
    CHNCDE_MR = text("CHNCDE_MR", "CHNCDE", QStringLiteral("기표지송장"), {}, 16, false, false);
    ITMLST_MR = text("ITMLST_MR", "ITMLST", QStringLiteral("품목명"), {}, 100, true, false);
    ORDQTY_MR = number("ORDQTY_MR", "ORDQTY", QStringLiteral("상품수량"), {}, dttNumeric, true);
    ORDAMT_MR = number("ORDAMT_MR", "ORDAMT", QStringLiteral("상품금액"), {}, dttNumeric);
    AIRAMT_MR = number("AIRAMT_MR", "AIRAMT", QStringLiteral("실운임"), {}, dttNumeric);
    CHUAMT_MR = number("CHUAMT_MR", "CHUAMT", QStringLiteral("추가금액"), {}, dttNumeric);
    HALRAT_MR = number("HALRAT_MR", "HALRAT", QStringLiteral("할인율"), {}, dttNumeric);
    WONAMT_MR = number("WONAMT_MR", "WONAMT", QStringLiteral("본금액"), {}, dttNumeric);
    GIPDAT_MR = textEdit(MR, QStringLiteral("GIPDAT"), QStringLiteral("집하일자"),
                         {.name = QStringLiteral("GIPDAT_MR"),
                          .transaction = ttNone,
                          .length = 60,
                          .visible = false});
    OWNEML_MR = text("OWNEML_MR", "OWNEML", QStringLiteral("수취인이메일"), cell(3, 3), 60);
    DOOAMT_MR = number("DOOAMT_MR", "DOOAMT", QStringLiteral("부피금액"), {}, dttNumeric);
    CHUAM2_MR = number("CHUAM2_MR", "CHUAM2", QStringLiteral("추가금액"), {}, dttNumeric);
    WONAM2_MR = number("WONAM2_MR", "WONAM2", QStringLiteral("본금액"), {}, dttNumeric);
    SGAROO_MR =
        number("SGAROO_MR", "SGAROO", QStringLiteral("폭"), cell(0, 8, 60), dttNumeric, true, true);
    SSEROO_MR =
        number("SSEROO_MR", "SSEROO", QStringLiteral("폭"), cell(1, 8, 60), dttNumeric, true, true);
    HEIGHT_MR = number("HEIGHT_MR", "HEIGHT", QStringLiteral("높이"), cell(2, 8, 60), dttNumeric,
                       true, true);
    BOOAMT_MR = number("BOOAMT_MR", "BOOAMT", QStringLiteral("보험금액"), cell(3, 8, 80),
                       dttNumeric, false, true);
    WEIGH2_MR = number("WEIGH2_MR", "WEIGH2", QStringLiteral("중량"), {}, dttCharacter);
    ITMAMT_MR = number("ITMAMT_MR", "ITMAMT", QStringLiteral("상품단가"), {}, dttNumeric);
    ENTCDE_MR = text("ENTCDE_MR", "ENTCDE", {}, {}, 12, false, false);
    ENTTME_MR = text("ENTTME_MR", "ENTTME", {}, {}, 12, false, false);
    PIKCHK_MR = text("PIKCHK_MR", "PIKCHK", {}, {}, 12, false, false);
    INNENDDSC_MR = textEdit(MR, QStringLiteral("INNENDDSC"), {},
                            {.name = QStringLiteral("INNENDDSC_MR"),
                             .transaction = ttNone,
                             .length = 1,
                             .visible = false});
    // Three HS code lines placed on the item rows. Only the second and third codes have validate
    // set; the first does not.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        HSCOM_MR[size_t(i)] = textEdit(MR, QStringLiteral("KORITM"), QStringLiteral("HS코드명") + n,
                                       {.name = QStringLiteral("HSCOM%1_MR").arg(n),
                                        .at = itemCell(ItemColumn::HsName, i),
                                        .type = ftForeignKeyName,
                                        .transaction = ttSelectOnly,
                                        .length = 10});
        HSCOD_MR[size_t(i)] =
            popEdit(MR, QStringLiteral("HSCOD") + n, QStringLiteral("HS코드") + n,
                    {.query = QStringLiteral("Select HSCODE[코드], KORITM[코드명] from E110 "),
                     .joinTable = QStringLiteral("J104"),
                     .joinField = QStringLiteral("KORITM"),
                     .nameEdit = HSCOM_MR[size_t(i)]},
                    {.name = QStringLiteral("HSCOD%1_MR").arg(n),
                     .at = itemCell(ItemColumn::HsCode, i),
                     .validate = i > 0,
                     .length = 1});
    }
    ORDCDE_MR = text("ORDCDE_MR", "ORDCDE", QStringLiteral("주문번호"), {}, 16, false, false);
    WEIGHT_MR = number("WEIGHT_MR", "WEIGHT", QStringLiteral("중량"), {}, dttCharacter);
    for (TkcPopEdit* pop : {CUSCDE_SA, CUSCDE_MR, SERGBN_MR, GUKGAA_MR, ITMTYP_MR})
        pop->setToolTip(kHint);
    for (TkcPopEdit* pop : HSCOD_MR)
        pop->setToolTip(kHint);
    // Typing is limited; what the screen fills (a joined address, the item names, a customer's
    // address or an older row's telephone) stays whole, and the save refuses what its column
    // cannot hold.
    LimitTypedLength(SNDNME_MR, 40);
    LimitTypedLength(MEMNME_MR, 60);
    LimitTypedLength(SNDAD1_MR, 50);
    for (QLineEdit* e : {static_cast<QLineEdit*>(SNDAD2_MR), static_cast<QLineEdit*>(OWNAD1_MR),
                         static_cast<QLineEdit*>(OWNAD2_MR), static_cast<QLineEdit*>(OWNAD3_MR),
                         static_cast<QLineEdit*>(OWNAD4_MR), static_cast<QLineEdit*>(OWNEML_MR),
                         static_cast<QLineEdit*>(SNDADD_MR)})
        LimitTypedLength(e, 100);
    LimitTypedLength(SNDTEL_MR, 30);
    LimitTypedLength(SNDCTY_MR, 30);
    for (QLineEdit* e : {static_cast<QLineEdit*>(ITMLST_MR), static_cast<QLineEdit*>(ADMEMO_MR),
                         static_cast<QLineEdit*>(OWNZIP_MR)})
        LimitTypedLength(e, 200);

    // The controls the area's statements do not carry.
    cb2 = new QCheckBox(QStringLiteral("고정"), MR);
    cb2->setObjectName(QStringLiteral("cb2"));
    cb2->setGeometry(cell(0, 1, 190).right() + 6, cell(0, 1).y(), 58, 21);
    // Their titles are the screen's own, placed as the kit places a field's.
    const auto title = [this](QWidget* box, const QString& text) {
        auto* label = new TkcLabel(MR);
        label->setObjectName(QStringLiteral("lbl") + box->objectName());
        PlaceTitleLabel(box, label, text);
    };
    // A user's change of choice marks the record edited; while m_loading is set, the screen's own
    // changes do not.
    auto combo = [this](const char* name, const QStringList& items, QRect at) {
        auto* c = new QComboBox(MR);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->setGeometry(at);
        connect(c, &QComboBox::currentIndexChanged, this, [this] { MarkEdited(); });
        return c;
    };
    // The item class is stored as a number from 1, so wf_Display_L109 selects index value - 1 (for
    // example, "3" selects Merchandise). Collected passes the index itself.
    ITMGBN_CM = combo("ITMGBN_CM",
                      {QStringLiteral("Sample"), QStringLiteral("Gift"),
                       QStringLiteral("Merchandise"), QStringLiteral("Document")},
                      cell(1, 9, 120));
    title(ITMGBN_CM, QStringLiteral("상품구분"));
    DAAJNG_CM = combo("DAAJNG_CM", {QStringLiteral("USD"), QStringLiteral("EUR")}, cell(2, 9, 80));
    title(DAAJNG_CM, QStringLiteral("통화"));
    GWANSE_CM = combo("GWANSE_CM", {QStringLiteral("N"), QStringLiteral("Y")}, cell(3, 9, 60));
    title(GWANSE_CM, QStringLiteral("관세청제공여부"));
    WONSAN_CM = combo("WONSAN_CM", kWonsan, cell(0, 10, 80));
    title(WONSAN_CM, QStringLiteral("원산지"));
    auto line = [this](const QString& name, QRect at) {
        auto* e = new QLineEdit(MR);
        e->setObjectName(name);
        e->setGeometry(at);
        connect(e, &QLineEdit::textChanged, this, [this] { MarkEdited(); });
        return e;
    };
    // The weight in grams, shown from the hidden kilogram field WEIGHT_MR and sent by Collected as
    // typed.
    WEIGHT_M = line(QStringLiteral("WEIGHT_M"), cell(0, 9, 80));
    WEIGHT_M->setText(QStringLiteral("0"));
    title(WEIGHT_M, QStringLiteral("중량(g)"));
    // The item lines read as a table: a heading over each column, a title before each line.
    const std::pair<ItemColumn, const char*> headings[] = {{ItemColumn::Name, "품목명"},
                                                           {ItemColumn::Declared, "신고품명"},
                                                           {ItemColumn::Quantity, "수량"},
                                                           {ItemColumn::Amount, "금액"},
                                                           {ItemColumn::Order, "주문번호"}};
    // The headings use line -1, the row just above the first item line. Only the name lines get a
    // title at their left.
    for (const auto& [column, text] : headings) {
        auto* heading = new TkcLabel(MR);
        heading->SetCaption(QString::fromUtf8(text));
        heading->setGeometry(itemCell(column, -1));
        heading->setAlignment(Qt::AlignCenter);
    }
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        ITMLS_M[size_t(i)] =
            line(QStringLiteral("ITMLS%1_M").arg(n), itemCell(ItemColumn::Name, i));
        title(ITMLS_M[size_t(i)], QStringLiteral("품목") + n);
        ITMSI_M[size_t(i)] =
            line(QStringLiteral("ITMSI%1_M").arg(n), itemCell(ItemColumn::Declared, i));
        // Quantities from 0 to 999999. Only the spin box's value is read, never its text.
        ORDQT_M[size_t(i)] = new QSpinBox(MR);
        ORDQT_M[size_t(i)]->setObjectName(QStringLiteral("ORDQT%1_M").arg(n));
        ORDQT_M[size_t(i)]->setRange(0, 999999);
        ORDQT_M[size_t(i)]->setGeometry(itemCell(ItemColumn::Quantity, i));
        connect(ORDQT_M[size_t(i)], &QSpinBox::valueChanged, this, [this] { MarkEdited(); });
        ORDAM_M[size_t(i)] =
            line(QStringLiteral("ORDAM%1_M").arg(n), itemCell(ItemColumn::Amount, i));
        ORDCD_M[size_t(i)] =
            line(QStringLiteral("ORDCD%1_M").arg(n), itemCell(ItemColumn::Order, i));
    }
    m_mrAttr.AreaMode = amMR;
    m_mrAttr.AreaType = atNone;
    m_mrAttr.AreaModeIndex = 2;
    m_mrAttr.Navigator = CA;
    m_mrAttr.TableName = QStringLiteral("L111");
    MR->init(m_mrAttr);
    // A fixed height of 6 + 15 * 25 = 381 px, which the grid's position at 481 assumes.
    MR->setMinimumHeight(6 + kRecordRows * 25);
    MR->resize(1100, 6 + kRecordRows * 25);

    // ---- grid area ----
    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 100 + 6 + kRecordRows * 25, 1100, 300);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.MasterArea = MR;
    m_dgAttr.TableName = QStringLiteral("L111");
    DG->init(m_dgAttr);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 1100, 300);
    const auto readOnly = [](TAlign align, bool visible, TDataType type) {
        return ColumnOptions{.align = align,
                             .visible = visible,
                             .readOnly = true,
                             .input = itNone,
                             .type = ftNone,
                             .transaction = ttNone,
                             .dataType = type};
    };
    // Grid column 0: a read-only row number that the grid fills itself and uses as the primary
    // sort.
    TkcGridColAttr rowNo = gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                                      readOnly(alCenter, true, dttNumeric));
    rowNo.InputType = itAutoRowCount;
    rowNo.IsPrimarySort = true;
    rowNo.BackColor = 0x00FFF4F0;
    m_cols.add(rowNo);
    // Grid column 1 holds the print tick, "Y" or "N". It is made writable so that its click events
    // arrive, but changes go through SetMark.
    TkcGridColAttr mark = gridColumn(QStringLiteral("출력"), QStringLiteral("CHKBOX"), 35,
                                     readOnly(alCenter, true, dttBool));
    mark.ReadOnly = false;
    mark.InputType = itKeyInput;
    m_cols.add(mark);
    for (const ListColumn& c : kListColumns)
        m_cols.add(listColumn(c));
    m_gridAttr.ParentArea = DG;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etOutARec;
    m_gridAttr.LinkWorkR = MR;
    grd->init(&m_gridAttr, &m_cols);
    grd->ColSorted = false;
    grd->setSelectionMode(QAbstractItemView::SingleSelection);
    grd->OnRowChanged = [this](QObject*, int, int newRow) { GridRowChanged(newRow); };
    grd->OnCheckBoxClick = [this](QObject*, int col, int row, bool checked) {
        // The grid has turned the box already: keep the row's data with it, so one click
        // toggles once.
        if (col != grd->FindCi(QStringLiteral("CHKBOX")) || row < 1) return;
        // Outside browse mode, or with an empty list, the click is undone: the row's stored mark
        // is written back over what the grid now shows.
        if (CA->GetCurStateMode() != smBrowse || grd->RecordCount() == 0) {
            SetMark(row - 1, Cell(QStringLiteral("CHKBOX"), row - 1));
            return;
        }
        SetMark(row - 1, checked ? QStringLiteral("Y") : QStringLiteral("N"));
    };
    // The list takes no typing: a click anywhere on a row's 출력 cell, or Space on it, turns the
    // mark over.
    grd->OnClickCell = [this](QObject*, int row, int col) { ToggleMark(row, col); };
    // A handled Space is zeroed so the grid does not also act on it.
    grd->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space && ToggleMark(grd->CursorRow(), grd->CursorCol())) key = 0;
    };
    grd->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amDG); };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("전체선택"), this, [this] { N4Click(); });
    PopupMenu1->addAction(QStringLiteral("전체취소"), this, [this] { N5Click(); });
    grd->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grd, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(grd->viewport()->mapToGlobal(at)); });

    // ---- events of the record area ----
    for (TkcLineEdit* e : std::initializer_list<TkcLineEdit*>{CUSCDE_MR, SNDNME_MR, MEMNME_MR})
        e->OnEnter = [this](QObject*) { ImplicitNew(); };
    // Leaving each field runs a follow-up. The receiver's name recalls an earlier address, the
    // sender's name fills the customer's defaults, and the sender's telephone is checked for
    // format.
    MEMNME_MR->OnExit = [this](QObject*) { RecallReceiver(); };
    SNDNME_MR->OnExit = [this](QObject*) { SenderDefaults(); };
    SNDTEL_MR->OnExit = [this](QObject*) { CheckSenderPhone(); };
    SNDZIP_MR->PopBtnClick = [this](QObject*) { SenderZipSearch(); };
    GUKGAA_MR->PopBtnClick = [this](QObject*) { CountrySearch(); };
    // Only while browsing does entering the search area make it the current area.
    SA->OnEnter = [this](QObject*) {
        if (CA->GetCurStateMode() == smBrowse) CA->SetCurAreaMode(amSA);
    };
    MR->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amMR); };
}

TfLE5103::~TfLE5103() = default;

// A user of this kind has the search customer fixed to their own code and the customer boxes
// hidden, and may not delete rows from earlier days.
bool TfLE5103::IsCustomerUser() const {
    return gUserKind == QStringLiteral("거래처");
}

// A one-button dialog, parented to the parent widget when there is one.
void TfLE5103::Confirm(const QString& text) {
    ShowMsgDlg(text, mkConfirmation, TMessageButtons{mbYes}, QStringLiteral("확인"),
               parentWidget() ? parentWidget() : this);
}

// The focus moves only to a visible control, and the message is always the same generic one.
void TfLE5103::ShowDataError(QWidget* focusTo) {
    if (focusTo && focusTo->isVisible()) focusTo->setFocus();
    Notice(kNotDoneText);
}

void TfLE5103::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // The US state of the postal code on Enter; a code without one keeps the focus here, so
    // the Enter must not move on.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && ActiveControl() == OWNZIP_MR &&
        !UsStateLookup())
        Key = 0;
    TSuperForm::FormKeyDown(Key, Shift);
}

void TfLE5103::FormShow() {
    TSuperForm::FormShow();
    DUNCDE_MR->setReadOnly(true);
}

// Fills run under m_loading, so nothing here switches the navigator to edit. The receipt date
// field is hidden and holds the server's date, while the search range starts and ends on the
// workstation's date. The kept print settings are read last.
void TfLE5103::wf_InitForm() {
    m_loading = true;
    CA->SetCurAreaMode(amSA);
    SA->clearData();
    MR->clearData();
    ADDDAT_MR->hide();
    DUNCDE_MR->setReadOnly(true);
    ADDDAT_MR->setText(fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD")));
    if (IsCustomerUser()) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
        for (QWidget* w : std::initializer_list<QWidget*>{CUSCDE_SA, CUSNME_SA, CUSCDE_MR,
                                                          CUSNME_MR, lblCUSCDE_SA, lblCUSCDE_MR})
            w->hide();
        CUSCDE_MR->setText(CUSCDE_SA->text());
        CUSNME_MR->setText(CUSNME_SA->text());
    }
    ADDDAT_SA->setText(localDate());
    ADDDA1_SA->setText(localDate());
    ResetItemControls();
    m_loading = false;
    ADDDAT_SA->setFocus();
    wf_PrintForm_Find();
}

// The flag is saved and restored, not cleared, so a call from inside another fill does not end
// that fill's silence early.
void TfLE5103::ResetItemControls() {
    const bool loading = m_loading;
    m_loading = true;
    for (int i = 0; i < 3; ++i) {
        ORDQT_M[size_t(i)]->setValue(0);
        ORDAM_M[size_t(i)]->setText(QStringLiteral("0"));
        for (QLineEdit* e : {ITMLS_M[size_t(i)], ITMSI_M[size_t(i)], ORDCD_M[size_t(i)]})
            e->clear();
        HSCOD_MR[size_t(i)]->setText(QString());
        HSCOM_MR[size_t(i)]->setText(QString());
    }
    m_loading = loading;
}

// Only a record area that is browsing switches to edit; insert stays insert, and any other area is
// left alone.
void TfLE5103::MarkEdited() {
    if (m_loading) return;
    if (CA->GetCurAreaMode() == amMR && CA->GetCurStateMode() == smBrowse)
        CA->SetCurStateMode(smEdit);
}

// ---- search ----------------------------------------------------------------------------------

void TfLE5103::wf_Find_CA() {
    // A search runs only from the search area.
    if (CA->GetCurAreaMode() == amSA) wf_Display();
}

void TfLE5103::wf_Display() {
    if (ADDDAT_SA->Text().isEmpty()) {
        Notice(QStringLiteral("접수일자를 입력하여 주세요."), SNDNME_MR);
        return;
    }
    // An end date before the start is raised to the start. The comparison is on text, which orders
    // the dates correctly while both are in the same all-digit format.
    if (ADDDAT_SA->Text() > ADDDA1_SA->Text()) ADDDA1_SA->setText(ADDDAT_SA->Text());
    if (CUSCDE_SA->text().isEmpty()) {
        Notice(kNoCustomer, CUSCDE_SA);
        gKeyHandled = false;
        return;
    }
    // Checked after the date and customer checks, so their messages show from any area, but the
    // query runs only from the search area.
    if (CA->GetCurAreaMode() != amSA) return;
    const QString from = ADDDAT_SA->Text();
    const QString to = ADDDA1_SA->Text();
    try {
        // Whatever code the box holds, a branch user lists only the customers his popup offers.
        const SqlFragment scope =
            ScopeStatements::rowCustomerCondition(CurrentUserSession(), QStringLiteral("A.CUSCDE"));
        RemoteDataset ds(&fKDM->db);
        // The constant COLCNT and CHKBOX fill grid columns 0 and 1, so every listed row starts
        // unticked. INNENDDSC reads "등록" when INNEND is not empty and "미등록" when it is. The rows
        // come ordered by date and then serial.
        ds.setSql(
            QStringLiteral("SELECT 0 AS COLCNT, 'N' AS CHKBOX, %1, B.CUSNME, C.CDENME AS SERNME, "
                           "D.GUKNME, E.CDENME AS ITMTYPDSC, "
                           "CASE WHEN A.INNEND = '' THEN '미등록' ELSE '등록' END AS INNENDDSC "
                           "FROM L111 A LEFT JOIN L003 B ON B.CUSCDE = A.CUSCDE "
                           "LEFT JOIN J104 C ON C.JOBCDE = 'W-001' AND C.CDEKEY = A.SERGBN "
                           "LEFT JOIN R001 D ON D.GUKGAA = A.GUKGAA "
                           "LEFT JOIN J104 E ON E.JOBCDE = 'W-006' AND E.CDEKEY = A.ITMTYP "
                           "WHERE A.ADDDAT BETWEEN ? AND ? AND A.ADMCHH = 998 AND A.CUSCDE = ? "
                           "%2 ORDER BY A.ADDDAT, A.ADMSER")
                .arg(QLatin1String(kListFields), scope.text));
        // The end date padded as the range has always been closed.
        ds.setParams(QList<SqlValue>{from, PadRightFill(to, 8), CUSCDE_SA->text()} + scope.params);
        ds.open();
        // The selection is kept only after the query has opened, so a failed search leaves the
        // previous selection in place.
        keepSelection(CUSCDE_SA->text(), from, to);
        m_loading = true;
        MR->clearData();
        grd->ClearAll();
        const int n = grd->SelectFromDB2(&ds);
        m_loading = false;
        // With rows, the first one is selected and its item lines loaded. The area goes back to
        // search afterwards because wf_Display_L109 leaves it on the grid.
        if (n > 0) {
            grd->gotoRow(1);
            wf_Display_L109(Cell(QStringLiteral("DUNCDE"), 0));
            CA->SetCurAreaMode(amSA);
        } else {
            // An empty result: customer users go back to the date, others to the customer code in
            // insert mode. Both then get a fresh record from wf_New_CA.
            if (IsCustomerUser()) {
                ADDDAT_SA->setFocus();
            } else {
                CUSCDE_MR->setFocus();
                CA->SetCurStateMode(smInsert);
            }
            wf_New_CA();
        }
    } catch (const DataError& e) {
        // Cleared here too, in case the failure came after the flag was set, so that later user
        // edits mark the record again.
        m_loading = false;
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

// Reads the grid's text array, which holds the data rather than what is drawn. An unknown field or
// a negative row gives an empty string.
QString TfLE5103::Cell(const QString& field, int dataRow) const {
    const int col = grd->FindCi(field);
    if (col < 0 || dataRow < 0) return {};
    return TktGrid::SlotText(grd->GetCellOfTextArray(col, dataRow));
}

// Writes both the text array, which Cell and the print read, and the drawn cell one grid row
// lower. Both are needed, or the ticks shown and the ticks printed disagree.
void TfLE5103::SetMark(int dataRow, const QString& mark) {
    const int col = grd->FindCi(QStringLiteral("CHKBOX"));
    grd->SetCellOfTextArray(mark, col, dataRow);
    grd->SetCellText(col, dataRow + 1, mark);
}

// Returns whether it handled the event. Only the tick column of a data row in browse mode counts,
// and only "N" turns to "Y"; any other value turns to "N".
bool TfLE5103::ToggleMark(int gridRow, int col) {
    if (col != grd->FindCi(QStringLiteral("CHKBOX")) || gridRow < 1 ||
        gridRow > grd->RecordCount() || CA->GetCurStateMode() != smBrowse)
        return false;
    const bool unmarked = Cell(QStringLiteral("CHKBOX"), gridRow - 1) == QLatin1String("N");
    SetMark(gridRow - 1, unmarked ? QStringLiteral("Y") : QStringLiteral("N"));
    return true;
}

void TfLE5103::GridRowChanged(int newRow) {
    // Row 0 is the header and rows past the count hold no data, so both are ignored.
    if (newRow < 1 || newRow > grd->RecordCount()) return;
    wf_Display_L109(Cell(QStringLiteral("DUNCDE"), newRow - 1));
}

// The record fields are already filled through the grid's link; this loads the L109 lines whose
// ADMSLN is 1 to 3 into the matching item line and skips any other number. The origin is taken
// from the last row read, skipped or not.
void TfLE5103::wf_Display_L109(const QString& duncde) {
    m_loading = true;
    ResetItemControls();
    QString wonsan;
    bool anyLine = false;
    try {
        const ExecResult r = fKDM->db.execute(
            QStringLiteral("SELECT ADMSLN, ITMLST, ITMSIN, ORDCDE, HSCODE, ORDQTY, ORDAMT, WONSAN "
                           "FROM L109 WHERE DUNCDE = ? ORDER BY ADMSLN"),
            {duncde});
        if (!r.resultSets.empty()) {
            const ResultSet& rs = r.resultSets.front();
            for (int i = 0; i < rs.rowCount; ++i) {
                anyLine = true;
                wonsan = rs.cell(i, 7);
                const int line = rs.cell(i, 0).toInt();
                if (line < 1 || line > 3) continue;
                const size_t k = size_t(line - 1);
                ITMLS_M[k]->setText(rs.cell(i, 1));
                ITMSI_M[k]->setText(rs.cell(i, 2));
                ORDCD_M[k]->setText(rs.cell(i, 3));
                HSCOD_MR[k]->setText(rs.cell(i, 4));
                ORDQT_M[k]->setValue(int(NumberOf(rs.cell(i, 5)).toInt64()));
                ORDAM_M[k]->setText(NumberOf(rs.cell(i, 6)).normalized().toString());
            }
        }
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
    bool isNumber = false;
    const int itmgbn = ITMGBN_MR->text().toInt(&isNumber);
    // A non-numeric class selects nothing; for example, "2" selects index 1, Gift.
    ITMGBN_CM->setCurrentIndex(isNumber ? itmgbn - 1 : -1);
    DAAJNG_CM->setCurrentIndex(wf_DAAJNG_Index(DAAJNG_MR->text()));
    GWANSE_CM->setCurrentIndex(wf_GWANSE_Index(GWANSE_MR->text()));
    // Without any item line the origin shows as no selection.
    WONSAN_CM->setCurrentIndex(anyLine ? wf_WONSAN_Index(wonsan) : -1);
    const Decimal kg = WEIGHT_MR->DecimalValue();
    // Kilograms times 1000, grouped; for example, 1.25 kg shows "1,250". A weight of zero or less
    // shows "0".
    WEIGHT_M->setText(kg.signum() > 0 ? FormatDecimal(QStringLiteral("#,##0"), kg * Decimal(1000))
                                      : QStringLiteral("0"));
    m_loading = false;
    CA->SetCurAreaMode(amDG);
    CA->SetCurStateMode(smBrowse);
}

// Exact and case-sensitive; -1 when absent, which leaves the combo without a selection.
int TfLE5103::wf_DAAJNG_Index(const QString& text) const {
    return DAAJNG_CM->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int TfLE5103::wf_GWANSE_Index(const QString& text) const {
    return GWANSE_CM->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int TfLE5103::wf_WONSAN_Index(const QString& text) const {
    return WONSAN_CM->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Ticks every row in any state, unlike a click, which works only while browsing.
void TfLE5103::N4Click() {
    for (int r = 0; r < grd->RecordCount(); ++r)
        SetMark(r, QStringLiteral("Y"));
    grd->viewport()->update();
}

void TfLE5103::N5Click() {
    // Only rows that read "Y" are rewritten.
    for (int r = 0; r < grd->RecordCount(); ++r)
        if (Cell(QStringLiteral("CHKBOX"), r) == QLatin1String("Y"))
            SetMark(r, QStringLiteral("N"));
    grd->viewport()->update();
}

// ---- new, cancel and the record area's events -----------------------------------------------

void TfLE5103::wf_New_CA() {
    m_loading = true;
    ResetItemControls();
    ITMGBN_CM->setCurrentText(QStringLiteral("Merchandise"));
    DAAJNG_CM->setCurrentText(QStringLiteral("USD"));
    GWANSE_CM->setCurrentText(QStringLiteral("N"));
    WONSAN_CM->setCurrentText(QStringLiteral("KR"));
    WEIGHT_M->setText(QStringLiteral("0"));
    for (QWidget* w : MR->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        TkcBoundEdit* edit = BoundEditOf(w);
        if (!edit || qobject_cast<TkcCalEdit*>(w)) continue;
        // Only names with "_MR" right after six characters are cleared, such as SNDNME_MR or
        // OWNTE1_MR. Longer names such as ITMTYPDSC_MR keep their text; the item kind and its name
        // are set just below.
        if (w->objectName().mid(6, 3) != QLatin1String("_MR")) continue;
        if (cb2->isChecked() && w->objectName().startsWith(QLatin1String("SND"))) continue;
        edit->ClearValue();
    }
    ITMTYP_MR->setText(QStringLiteral("EM"));
    ITMTYPDSC_MR->setText(QStringLiteral("EMS 비서류"));
    ADDDAT_MR->setEnabled(false);
    m_loading = false;
    // Without a search customer, the record is left cleared but not in insert mode.
    if (CUSCDE_SA->text().isEmpty()) {
        Notice(kNoCustomer, CUSCDE_SA);
        gKeyHandled = false;
        return;
    }
    CA->SetCurStateMode(smInsert);
    ADDDAT_MR->setText(fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD")));
    CUSCDE_MR->setText(CUSCDE_SA->text());
    CUSNME_MR->setText(CUSNME_SA->text());
    DUNCDE_MR->setReadOnly(true);
    DUNCDE_MR->setEnabled(true);
    DUNCDE_MR->setFocusPolicy(Qt::ClickFocus);
    // The number is required in the area, but here it is blank and cannot be typed, so the
    // required check is switched off for it.
    if (auto* attr = DUNCDE_MR->Attribute()) attr->IsChkPilsoo = false;
    // Staff start at the customer code. A customer user with fixed sender fields starts at the
    // receiver; otherwise the sender's name is preset to the customer's name.
    if (!IsCustomerUser()) {
        CUSCDE_MR->setFocus();
    } else if (cb2->isChecked()) {
        MEMNME_MR->setFocus();
    } else {
        SNDNME_MR->setText(CUSNME_SA->text());
        SNDNME_MR->setFocus();
    }
}

void TfLE5103::ImplicitNew() {
    // Only when nothing is listed and no record has begun; a receipt date means one has.
    if (grd->RecordCount() > 0 || !ADDDAT_MR->Text().isEmpty()) return;
    m_loading = true;
    MR->clearData();
    m_loading = false;
    if (CA->GetCurStateMode() == smBrowse) CA->SetCurStateMode(smInsert);
    ADDDAT_MR->setText(localDate());
    // A staff user without a search customer must type the record's customer first.
    if (!IsCustomerUser() && CUSCDE_SA->text().isEmpty()) {
        CUSCDE_MR->setFocus();
        return;
    }
    CUSCDE_MR->setText(CUSCDE_SA->text());
    CUSNME_MR->setText(CUSNME_SA->text());
    if (!IsCustomerUser()) SNDNME_MR->setFocus();
}

void TfLE5103::wf_Cancel_CA() {
    switch (CA->GetCurAreaMode()) {
    // Cancelling an edit or insert restores the area, relinks the current grid row (at least the
    // first) and reloads its item lines. With an empty list the focus goes back to the search
    // date.
    case amMR:
        if (CA->GetCurStateMode() == smEdit || CA->GetCurStateMode() == smInsert) {
            m_loading = true;
            MR->CancelRecord();
            if (grd->RecordCount() > 0) grd->MoveToWorkR(std::max(1, grd->CurrentDataRow));
            m_loading = false;
            if (grd->RecordCount() > 0) wf_Display_L109(DUNCDE_MR->text());
            CA->SetCurStateMode(smBrowse);
            (grd->RecordCount() == 0 ? static_cast<QWidget*>(ADDDAT_SA)
                                     : static_cast<QWidget*>(SNDNME_MR))
                ->setFocus();
        } else {
            ADDDAT_SA->setFocus();
        }
        break;
    case amDG:
        SNDNME_MR->setFocus();
        CA->SetCurStateMode(smBrowse);
        break;
    case amSA:
        CA->SetCurStateMode(smBrowse);
        break;
    default:
        break;
    }
}

void TfLE5103::RecallReceiver() {
    // Runs only with a customer and a receiver name, and only while zip, first address and first
    // telephone are all empty, so typed values there are never overwritten.
    if (CUSCDE_MR->text().isEmpty() || MEMNME_MR->text().isEmpty()) return;
    if (!OWNZIP_MR->text().isEmpty() || !OWNAD1_MR->text().isEmpty() ||
        !OWNTE_MR[0]->text().isEmpty())
        return;
    try {
        // The latest entry (by ENTTME) with PIKCHK "1" for this customer and receiver name. Its 12
        // columns map in order onto the 12 targets below, ending with the country code and its
        // English name.
        const ExecResult r = fKDM->db.execute(
            QStringLiteral("SELECT A.OWNZIP, A.OWNAD1, A.OWNAD2, A.OWNAD3, A.OWNAD4, A.OWNAD5, "
                           "A.OWNTE1, A.OWNTE2, A.OWNTE3, A.OWNTE4, A.GUKGAA, C.ENGNME "
                           "FROM L111 A LEFT JOIN J104 B ON B.JOBCDE = 'R-003' AND "
                           "B.CDEKEY = A.HANCDE LEFT JOIN R001 C ON C.GUKGAA = A.GUKGAA "
                           "WHERE A.CUSCDE = ? AND A.MEMNME = ? AND A.PIKCHK = '1' "
                           "ORDER BY A.ENTTME DESC LIMIT 1"),
            {CUSCDE_MR->text(), MEMNME_MR->text()});
        const bool found = !r.resultSets.empty() && r.resultSets.front().rowCount > 0;
        // With no earlier row, every target is set empty; this also clears, for example, a typed
        // OWNAD2.
        auto value = [&](int c) { return found ? r.resultSets.front().cell(0, c) : QString(); };
        QList<QLineEdit*> targets{OWNZIP_MR, OWNAD1_MR, OWNAD2_MR, OWNAD3_MR, OWNAD4_MR, OWNAD5_MR};
        for (TkcEdit* e : OWNTE_MR)
            targets << e;
        targets << GUKGAA_MR << GUKNME_MR;
        for (int c = 0; c < targets.size(); ++c)
            targets[c]->setText(value(c));
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

void TfLE5103::SenderDefaults() {
    try {
        const ExecResult r = fKDM->db.execute(
            QStringLiteral("SELECT CUSZIP, CUSADD, CUSAD1, CUSCTY, CUSTEL FROM L003 "
                           "WHERE CUSCDE = ?"),
            {CUSCDE_MR->text()});
        const TStateMode st = CA->GetCurStateMode();
        // The customer is read first, but the values are used only in edit or insert, and only
        // while the hidden full sender address is empty.
        if ((st != smEdit && st != smInsert) || !SNDADD_MR->text().isEmpty()) return;
        if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return;
        const ResultSet& rs = r.resultSets.front();
        // Overwrites the zip, both address lines, the city and the telephone with the customer's
        // stored values.
        SNDZIP_MR->setText(rs.cell(0, 0));
        SNDAD1_MR->setText(rs.cell(0, 1));
        SNDAD2_MR->setText(rs.cell(0, 2));
        SNDCTY_MR->setText(rs.cell(0, 3));
        SNDTEL_MR->setText(rs.cell(0, 4));
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

void TfLE5103::CheckSenderPhone() {
    // An empty number passes. A wrong format only warns and moves the focus; it does not stop the
    // save.
    if (SNDTEL_MR->text().isEmpty() || SenderPhoneAccepted(SNDTEL_MR->text())) return;
    Notice(QStringLiteral("송화인 전화번호 형식이 맞지 않습니다. 확인해 주세요"), SNDTEL_MR);
}

bool TfLE5103::UsStateLookup() {
    // Countries other than "US" need no state, and the result true lets Enter move on.
    if (GUKGAA_MR->text() != QLatin1String("US")) return true;
    try {
        const ExecResult r = fKDM->db.execute(
            QStringLiteral("SELECT STATE FROM J771 WHERE ZIPCDE = ?"), {OWNZIP_MR->text()});
        if (!r.resultSets.empty() && r.resultSets.front().rowCount > 0) {
            OWNAD5_MR->setText(r.resultSets.front().cell(0, 0));
            return true;
        }
        // With no match the focus stays on the zip, and false makes FormKeyDown swallow the Enter.
        // A query error also returns false.
        Confirm(QStringLiteral(" 우편번호에 해당하는 주코드가 없습니다. 다시 입력해 주세요.  "));
        OWNZIP_MR->setFocus();
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
    return false;
}

void TfLE5103::SenderZipSearch() {
    TfAS1000X dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    SNDZIP_MR->setText(dialog.CUSTZP_MR->text());
    // The address passes through wf_remove_garoCharacter before it is shown.
    SNDAD1_MR->setText(wf_remove_garoCharacter(dialog.CUSTAD_MR->text()));
    SNDAD2_MR->setText(dialog.CUSTA2_MR->text());
}

void TfLE5103::CountrySearch() {
    auto* dialog = new TfLI5705(this);
    if (dialog->ShowModal() == mrOk) {
        GUKGAA_MR->setText(dialog->GUKGAA_MR->text());
        GUKNME_MR->setText(dialog->GUKNME_MR->text());
    }
    // The dialog is deleted whether or not the user confirmed.
    delete dialog;
}

void TfLE5103::wf_nick1_CA() {
    TfPR000W::Open(this);
}

// ---- delete ----------------------------------------------------------------------------------

void TfLE5103::wf_Delete_CA() {
    const TAreaMode area = CA->GetCurAreaMode();
    if (area != amMR && area != amDG) return;
    // Customer users cannot delete a row received before gSysDate; the dates are compared as text.
    if (IsCustomerUser() && gSysDate > ADDDAT_MR->Text()) {
        Notice(QStringLiteral("이전 날짜의 자료는 삭제하실 수 없습니다."), SNDNME_MR);
        return;
    }
    if (ShowMsgDlg(QStringLiteral("자료를 삭제 하시겠습니까..?"), mkConfirmation, mbYes | mbNo,
                   QStringLiteral("삭제"), parentWidget() ? parentWidget() : this) != mrYes)
        return;
    try {
        // A refusal from Delete is shown with its focus. Any exception shows the generic data
        // message and leaves the grid untouched.
        if (const std::optional<Refusal> refusal =
                Delete(fKDM->db, CurrentUserSession(), DUNCDE_MR->text())) {
            Notice(refusal->message, FocusOf(refusal->focus));
            return;
        }
    } catch (const std::exception&) {
        ShowDataError(nullptr);
        return;
    }
    m_loading = true;
    MR->clearData();
    m_loading = false;
    const int row = std::max(1, grd->CurrentDataRow);
    // For example, deleting row 3 of 5 removes it and then selects and loads row 2. Deleting row 1
    // selects nothing, and the record area stays cleared.
    if (grd->RecordCount() > 1) {
        grd->DeleteRowTextArray(row - 1);
        grd->RecountRecords();
        // One header row plus the data rows.
        grd->SetRowCount(grd->RecordCount() + 1);
        grd->viewport()->update();
        const int before = row > 1 ? row - 1 : 0;
        if (before > 0) {
            grd->gotoRow(before);
            wf_Display_L109(Cell(QStringLiteral("DUNCDE"), before - 1));
        }
    } else {
        grd->ClearAll();
        ResetItemControls();
        ADDDAT_SA->setFocus();
    }
    CA->SetCurStateMode(smBrowse);
}

// ---- save ------------------------------------------------------------------------------------

namespace {

// The screen's own checks of the record area, once the save has derived its fields.
class AreaValidation : public SaveSeam {
public:
    // Adapts a lambda to the SaveSeam that Save calls with the derived waybill before writing.
    explicit AreaValidation(std::function<bool(const Waybill&)> check)
        : m_check(std::move(check)) {}
    bool validate(const Waybill& derived) override { return m_check(derived); }

private:
    std::function<bool(const Waybill&)> m_check;
};

// A masked edit's value leaves out the literals its mask does not keep.
QString TextOf(const QLineEdit* edit) {
    const auto* masked = dynamic_cast<const TkcCustomMaskEdit*>(edit);
    return masked ? masked->Text() : edit->text();
}

} // namespace

// One table serves both directions: Collected reads through it and ShowDerived writes back through
// it, so a field added here takes part in both.
std::vector<std::pair<QLineEdit*, QString Waybill::*>> TfLE5103::TextFields() const {
    return {
        {DUNCDE_MR, &Waybill::duncde}, {CUSCDE_MR, &Waybill::cuscde}, {CUSNME_MR, &Waybill::cusnme},
        {PIKCHK_MR, &Waybill::pikchk}, {SNDNME_MR, &Waybill::sndnme}, {SNDAD1_MR, &Waybill::sndad1},
        {SNDAD2_MR, &Waybill::sndad2}, {SNDZIP_MR, &Waybill::sndzip}, {SNDCTY_MR, &Waybill::sndcty},
        {SNDTEL_MR, &Waybill::sndtel}, {SNDADD_MR, &Waybill::sndadd}, {MEMNME_MR, &Waybill::memnme},
        {OWNAD1_MR, &Waybill::ownad1}, {OWNAD2_MR, &Waybill::ownad2}, {OWNAD3_MR, &Waybill::ownad3},
        {OWNAD4_MR, &Waybill::ownad4}, {OWNAD5_MR, &Waybill::ownad5}, {OWNADD_MR, &Waybill::ownadd},
        {OWNZIP_MR, &Waybill::ownzip}, {OWNEML_MR, &Waybill::owneml}, {GUKGAA_MR, &Waybill::gukgaa},
        {SERGBN_MR, &Waybill::sergbn}, {ITMTYP_MR, &Waybill::itmtyp}, {ITMGBN_MR, &Waybill::itmgbn},
        {DAAJNG_MR, &Waybill::daajng}, {GWANSE_MR, &Waybill::gwanse}, {ITMLST_MR, &Waybill::itmlst},
        {ORDCDE_MR, &Waybill::ordcde}, {ADMEMO_MR, &Waybill::admemo}, {CHNCDE_MR, &Waybill::chncde},
        {ENTCDE_MR, &Waybill::entcde}, {ENTTME_MR, &Waybill::enttme}};
}

std::vector<std::pair<TkcNumEdit*, Decimal Waybill::*>> TfLE5103::NumberFields() const {
    return {
        {ORDQTY_MR, &Waybill::ordqty}, {ORDAMT_MR, &Waybill::ordamt}, {ITMAMT_MR, &Waybill::itmamt},
        {WEIGHT_MR, &Waybill::weight}, {AIRAMT_MR, &Waybill::airamt}, {WONAMT_MR, &Waybill::wonamt},
        {CHUAMT_MR, &Waybill::chuamt}, {HALRAT_MR, &Waybill::halrat}, {SGAROO_MR, &Waybill::sgaroo},
        {SSEROO_MR, &Waybill::sseroo}, {HEIGHT_MR, &Waybill::height}, {WEIGH2_MR, &Waybill::weigh2},
        {DOOAMT_MR, &Waybill::dooamt}, {WONAM2_MR, &Waybill::wonam2}, {CHUAM2_MR, &Waybill::chuam2},
        {BOOAMT_MR, &Waybill::booamt}};
}

// Phones, HS codes and item lines are read as raw text without TextOf. A combo without a selection
// gives an empty string, except the item class, which stays -1.
Waybill TfLE5103::Collected() const {
    Waybill w;
    for (const auto& [edit, field] : TextFields())
        w.*field = TextOf(edit);
    for (const auto& [edit, field] : NumberFields())
        w.*field = edit->DecimalValue();
    w.adddat = ADDDAT_MR->Text();
    w.admchh = int(ADMCHH_MR->DecimalValue().toInt64());
    w.admser = int(ADMSER_MR->DecimalValue().toInt64());
    for (size_t i = 0; i < 4; ++i)
        w.ownte[i] = OWNTE_MR[i]->text();
    for (size_t i = 0; i < 3; ++i) {
        w.hscod[i] = HSCOD_MR[i]->text();
        w.lines[i] = {ITMLS_M[i]->text(), ITMSI_M[i]->text(), ORDQT_M[i]->value(),
                      ORDAM_M[i]->text(), ORDCD_M[i]->text(), HSCOD_MR[i]->text()};
    }
    w.itemClass = ITMGBN_CM->currentIndex();
    w.currency = DAAJNG_CM->currentIndex() < 0 ? QString() : DAAJNG_CM->currentText();
    w.customsData = GWANSE_CM->currentIndex() < 0 ? QString() : GWANSE_CM->currentText();
    w.origin = WONSAN_CM->currentIndex() < 0 ? QString() : WONSAN_CM->currentText();
    w.grams = WEIGHT_M->text();
    return w;
}

void TfLE5103::ShowDerived(const Waybill& w) {
    // Only what the save changed is written back: a code edit looks its name up again.
    for (const auto& [edit, field] : TextFields())
        if (TextOf(edit) != w.*field) edit->setText(w.*field);
    for (const auto& [edit, field] : NumberFields())
        if (edit->DecimalValue() != w.*field) edit->SetStoredValue((w.*field).toString());
    if (ADMCHH_MR->DecimalValue() != Decimal(w.admchh))
        ADMCHH_MR->SetStoredValue(QString::number(w.admchh));
    if (ADMSER_MR->DecimalValue() != Decimal(w.admser))
        ADMSER_MR->SetStoredValue(QString::number(w.admser));
}

// Maps a refusal's focus to its control. None, and any value the switch does not list, gives null,
// and Notice then moves no focus.
QWidget* TfLE5103::FocusOf(Focus focus) const {
    switch (focus) {
    case Focus::None:
        return nullptr;
    case Focus::SNDNME_MR:
        return SNDNME_MR;
    case Focus::SNDTEL_MR:
        return SNDTEL_MR;
    case Focus::OWNAD5_MR:
        return OWNAD5_MR;
    case Focus::HEIGHT_MR:
        return HEIGHT_MR;
    case Focus::SSEROO_MR:
        return SSEROO_MR;
    case Focus::SGAROO_MR:
        return SGAROO_MR;
    case Focus::OWNTE1_MR:
        return OWNTE_MR[0];
    case Focus::OWNTE2_MR:
        return OWNTE_MR[1];
    case Focus::OWNTE3_MR:
        return OWNTE_MR[2];
    case Focus::OWNTE4_MR:
        return OWNTE_MR[3];
    case Focus::MEMNME_MR:
        return MEMNME_MR;
    case Focus::ITMGBN_CM:
        return ITMGBN_CM;
    case Focus::DAAJNG_CM:
        return DAAJNG_CM;
    case Focus::GWANSE_CM:
        return GWANSE_CM;
    case Focus::WONSAN_CM:
        return WONSAN_CM;
    case Focus::SERGBN_MR:
        return SERGBN_MR;
    case Focus::SNDZIP_MR:
        return SNDZIP_MR;
    case Focus::ITMLS1_M:
        return ITMLS_M[0];
    case Focus::ITMSI1_M:
        return ITMSI_M[0];
    case Focus::ITMSI2_M:
        return ITMSI_M[1];
    case Focus::ITMSI3_M:
        return ITMSI_M[2];
    case Focus::ORDQT1_M:
        return ORDQT_M[0];
    case Focus::ORDQT2_M:
        return ORDQT_M[1];
    case Focus::ORDQT3_M:
        return ORDQT_M[2];
    case Focus::ORDAM1_M:
        return ORDAM_M[0];
    case Focus::ORDAM2_M:
        return ORDAM_M[1];
    case Focus::ORDAM3_M:
        return ORDAM_M[2];
    case Focus::CUSCDE_MR:
        return CUSCDE_MR;
    case Focus::SNDAD1_MR:
        return SNDAD1_MR;
    case Focus::SNDAD2_MR:
        return SNDAD2_MR;
    case Focus::SNDCTY_MR:
        return SNDCTY_MR;
    case Focus::OWNZIP_MR:
        return OWNZIP_MR;
    case Focus::OWNAD1_MR:
        return OWNAD1_MR;
    case Focus::OWNAD2_MR:
        return OWNAD2_MR;
    case Focus::OWNAD3_MR:
        return OWNAD3_MR;
    case Focus::OWNAD4_MR:
        return OWNAD4_MR;
    case Focus::OWNEML_MR:
        return OWNEML_MR;
    case Focus::ADMEMO_MR:
        return ADMEMO_MR;
    case Focus::ITMLS2_M:
        return ITMLS_M[1];
    case Focus::ITMLS3_M:
        return ITMLS_M[2];
    case Focus::ORDCD1_M:
        return ORDCD_M[0];
    case Focus::ORDCD2_M:
        return ORDCD_M[1];
    case Focus::ORDCD3_M:
        return ORDCD_M[2];
    }
    return nullptr;
}

void TfLE5103::wf_Save_CA() {
    const TStateMode state = CA->GetCurStateMode();
    // Insert and browse map directly; edit and any other state save as an update.
    const SaveMode mode = state == smInsert   ? SaveMode::Insert
                          : state == smBrowse ? SaveMode::Browse
                                              : SaveMode::Update;
    const SaveSession session{CurrentUserSession(), gCUSNME, gSysDate, nowStamp()};
    // Derived values are shown first, so the area's own checks see them. A failed check in insert
    // mode puts the focus on the sender's name.
    AreaValidation validation([this, mode](const Waybill& derived) {
        ShowDerived(derived);
        if (MR->ChkTransValidation()) return true;
        if (mode == SaveMode::Insert) SNDNME_MR->setFocus();
        return false;
    });
    try {
        const SaveOutcome out =
            SingleWaybill::Save(fKDM->db, fKDM->db_lock, session, mode, Collected(), validation);
        // In browse mode the form keeps what it shows; otherwise it shows what the save derived,
        // even when the save refused.
        if (mode != SaveMode::Browse) ShowDerived(out.waybill);
        if (out.refusal) {
            // gKeyHandled is raised only when the refusal asks for it; otherwise it is left as it
            // was.
            if (out.refusal->keyHandled) gKeyHandled = true;
            Notice(out.refusal->message, FocusOf(out.refusal->focus));
            return;
        }
        // An outcome that wrote nothing and refused nothing leaves the grid and the state as they
        // are.
        if (!out.written) return;
    } catch (const OutdatedDatabase& e) {
        // No number until the database is upgraded: the message says what it lacks.
        Notice(e.message());
        return;
    } catch (const std::exception&) {
        ShowDataError(SNDNME_MR);
        return;
    }
    // Adds or refreshes the grid row from the record area.
    grd->GridByDataAdd(MR);
    if (mode == SaveMode::Insert) {
        // Shown only once stored.
        SetMark(grd->RecordCount() - 1, QStringLiteral("N"));
        const int innCol = grd->FindCi(QStringLiteral("INNENDDSC"));
        grd->SetCellOfTextArray(QStringLiteral("미등록"), innCol, grd->RecordCount() - 1);
        grd->gotoRow(grd->RecordCount());
        wf_Display_L109(DUNCDE_MR->text());
    } else {
        grd->gotoRow(std::max(1, grd->CurrentDataRow));
        CA->SetCurStateMode(smBrowse);
    }
}

// ---- print -----------------------------------------------------------------------------------

bool TfLE5103::PrintWaybills(const PrintFormSettings& settings, const QStringList& ticked) {
    PrintRequest request;
    request.caller = this;
    request.qry = qry.get();
    PrintFormSettings use = settings;
    // Order-sheet mode prints every ticked number within the kept selection. Label mode prints
    // only the waybill shown, chosen by its service, and ignores the ticks.
    if (kept().settings.orderSheetMode()) {
        use.chlrukgbn = QStringLiteral("1");
        request.orderSheetForms = StandardOrderSheetForms();
        request.numbers = ticked;
        request.where = kept().selection;
    } else {
        use.chlrukgbn =
            kept().settings.chlrukgbn.isEmpty() ? QStringLiteral("0") : kept().settings.chlrukgbn;
        request.service = SERGBN_MR->text();
        request.labelForms = EmsLabelForms(request.service);
        request.numbers = {DUNCDE_MR->text()};
    }
    const PrintOutcome outcome = PrintThroughForm(use, request);
    if (outcome.failed) {
        if (!outcome.failureShown) Notice(kPrintErrorText);
        // What printed before the failure is still counted.
    }
    // Nothing printed: after a failure the message was already given. Otherwise the reason is
    // picked: ticks outside the selection, an unusable order-sheet form, no label form for the
    // service, or the settings.
    if (outcome.printed.isEmpty()) {
        if (outcome.failed) return false;
        if (outcome.handled() && use.orderSheetMode())
            Confirm(kOutsideSelectionText);
        else if (use.orderSheetMode())
            Confirm(NotOrderSheetFormText(use.prngbn.trimmed()));
        else if (!use.orderSheetMode() && request.labelForms.isEmpty())
            Confirm(NoServiceFormText(request.service));
        else
            Confirm(kSettingsText);
        return false;
    }
    // The flag and the count of exactly the waybills that printed, together.
    PrintList::CountPrintedTogether(fKDM->db, outcome.printed, false);
    // Only the printed rows are unticked, so rows that failed stay ticked for another try.
    for (int r = 0; r < grd->RecordCount(); ++r)
        if (outcome.printed.contains(Cell(QStringLiteral("DUNCDE"), r)))
            SetMark(r, QStringLiteral("N"));
    grd->viewport()->update();
    // True only if everything ticked printed without failure.
    return !outcome.failed;
}

void TfLE5103::wf_Print_CA() {
    try {
        const PrintFormSettings settings = PrintFormSettings::read();
        const QString version = RegistryKey::info().readString(QStringLiteral("version"));
        // The account check comes first, with the installed version; any refusal text stops the
        // print.
        const QString refusal =
            AccountCheck::Check(fKDM->db, IsCustomerUser(), CUSCDE_SA->text(), version);
        if (!refusal.isEmpty()) {
            Confirm(refusal);
            return;
        }
        // The mode comes from the kept settings. Order sheets need both a form code and a printer
        // name; labels need dajunprn.
        const bool complete = kept().settings.orderSheetMode()
                                  ? !settings.prngbn.isEmpty() && !settings.CurPrintName.isEmpty()
                                  : !settings.dajunprn.isEmpty();
        if (!complete) {
            Confirm(kSettingsText);
            return;
        }
        QStringList ticked;
        int registered = 0;
        // Counts the ticked rows already "등록". For example, three ticks with one registered refuse
        // the whole print and report one.
        for (int r = 0; r < grd->RecordCount(); ++r) {
            if (Cell(QStringLiteral("CHKBOX"), r) != QLatin1String("Y")) continue;
            ticked << Cell(QStringLiteral("DUNCDE"), r);
            if (Cell(QStringLiteral("INNENDDSC"), r) == QStringLiteral("등록")) ++registered;
        }
        if (registered > 0) {
            Confirm(PrintList::ReceivedTickedText(registered));
            return;
        }
        // At least one tick is needed even in label mode, where only the shown waybill prints.
        if (ticked.isEmpty()) {
            Confirm(QStringLiteral("자료선택후 출력하여 주세요..."));
            ADDDAT_SA->setFocus();
            return;
        }
        if (CUSCDE_SA->text().isEmpty()) {
            Notice(kNoCustomer, CUSCDE_SA);
            gKeyHandled = false;
            return;
        }
        // Without a successful search, the selection is built from the search boxes as they stand.
        if (!kept().selectionKept)
            keepSelection(CUSCDE_SA->text(), ADDDAT_SA->Text(), ADDDA1_SA->Text());
        if (!PrintWaybills(settings, ticked)) return;
    } catch (const std::exception&) {
        Notice(kPrintErrorText);
        return;
    }
    Confirm(QStringLiteral("완료되었습니다.."));
}
