/*
 * Runs the customer master form over table L003: a search area (SA), a record area (MR) and a
 * read-only list grid (DG) linked to MR, all driven by the navigator CA's state and area modes. A
 * search runs wf_Find_CA → wf_Display → LoadList, which queries through CustomerMaster, fills the
 * grid and has ShowRow copy the current row into MR. ShowRow then calls wf_opton_setting to set
 * the option boxes and the login ID. wf_New_CA fills insert defaults, and wf_Save_CA validates,
 * sends Record() to CustomerMaster::save and reloads with the saved code still current. The option
 * boxes write Y/N into hidden MR fields, and btn3 saves the login for the current row.
 */
#include "masters/LE5020.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/lookups/AS1000X.h"
#include "intake/ShipperTitleRules.h"
#include "masters/CustomerMaster.h"
#include "masters/MasterForm.h"
#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Vertical pitch of one form row in pixels; kTop is the y offset of row 0.
constexpr int kRow = 25;
constexpr int kTop = 6;
// Agency lookup listing L101 staff of department '701', shared by both agency popups. For branch
// users wf_InitForm replaces the record area's copy with a single-agency query.
const QString kAgencyQuery =
    QStringLiteral("Select SABUNN[코드], KORNME[코드명] from L101 WHERE DPTCDE = '701'  ");

// Places an edit on a row grid 21 px high; for example at(110, 3, 90) gives y = 6 + 3 * 25 = 81 at
// x 110, width 90.
QRect at(int x, int row, int width) {
    return {x, kTop + row * kRow, width, 21};
}

// The option columns, carried by hidden fields with their titles.
struct OptionField {
    const char* column;
    const char* title;
};
constexpr OptionField kOptions[] = {{"CTCBAE", "Edi연계"},
                                    {"JPSANG", "선입금적용여부"},
                                    {"BISGBN", "데이터수정삭제권한여부"},
                                    {"SERBUL", "별칭적용"},
                                    {"SEEGAN", "세관신고"},
                                    {"JPCHUL", "제팬포스트 출고"},
                                    {"JUNSNG", "전자상거래 출고"},
                                    {"ITMCHK", "거래처품목용"},
                                    {"JP_KIX", "제팬포스트2"},
                                    {"AUTOKP", "KP자동부여"},
                                    {"BOOSIN", "보험가입여부"},
                                    {"BOOJUN", "관세청제공여부"},
                                    {"SINITM", "신고용상품명"}};

} // namespace

// Builds the areas top to bottom: SA at y 44, MR at y 80 and DG at y 524, then wires the area,
// grid and popup callbacks.
TfLE5020::TfLE5020(QWidget* owner) : TSuperForm(owner) {
    // Creates the 1040×800 master frame and returns the navigator that every area below is
    // attached to.
    CA = SetUpMasterForm(this, QStringLiteral("LE5020"),
                         QStringLiteral("거래처마스터입력-[LE5020]"), 1040, 800);

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1040, 34);
    // The search edits are created with ttNone and modeChange false, unlike the MR edits, and
    // LoadList reads their trimmed text as search criteria.
    CUSCDE_SA = textEdit(SA, QStringLiteral("CUSCDE"), QStringLiteral("거래처코드"),
                         {.name = QStringLiteral("CUSCDE_SA"),
                          .at = at(90, 0, 100),
                          .transaction = ttNone,
                          .length = 13,
                          .modeChange = false});
    CUSNME_SA = textEdit(SA, QStringLiteral("CUSNME"), QStringLiteral("거래처명"),
                         {.name = QStringLiteral("CUSNME_SA"),
                          .at = at(280, 0, 160),
                          .transaction = ttNone,
                          .length = 30,
                          .modeChange = false});
    // Checked, it sets search.activeOnly in LoadList.
    CUSEND = new QCheckBox(QStringLiteral("거래종료제외"), SA);
    CUSEND->setObjectName(QStringLiteral("CUSEND"));
    CUSEND->setGeometry(460, kTop, 110, 21);
    // Read-only agency name box, passed below as nameEdit so the agency popup can fill it.
    BIZSABDSC_SA = textEdit(SA, QStringLiteral("BIZSABDSC"), QString(),
                            {.name = QStringLiteral("BIZSABDSC_SA"),
                             .at = at(760, 0, 140),
                             .transaction = ttNone,
                             .modeChange = false,
                             .titleLabel = false});
    BIZSABDSC_SA->setReadOnly(true);
    // Agency popup for the search; it is joined to L101.KORNME for the name shown in BIZSABDSC_SA.
    // For branch users wf_InitForm presets it and disables it.
    BIZSAB_SA = popEdit(SA, QStringLiteral("BIZSAB"), QStringLiteral("집하사원"),
                        {.query = PopupQuery(kAgencyQuery),
                         .joinTable = QStringLiteral("L101"),
                         .joinField = QStringLiteral("KORNME"),
                         .nameEdit = BIZSABDSC_SA},
                        {.name = QStringLiteral("BIZSAB_SA"),
                         .at = at(660, 0, 96),
                         .transaction = ttNone,
                         .length = 16,
                         .modeChange = false});
    // SA is the search area, mode index 1, over L003.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L003");
    SA->init(m_saAttr);

    MR = new TkcPanel(this);
    MR->setObjectName(QStringLiteral("MR"));
    MR->setGeometry(0, 80, 1040, 440);
    // Every MR edit is named field + "_MR"; setFieldCaption, SetOption, wf_opton_setting and
    // wf_New_CA find edits by exactly that name, so the suffix must not change.
    const auto text = [this](const char* field, const char* title, QRect place, int length,
                             bool required = false) {
        const QString f = QString::fromLatin1(field);
        return textEdit(MR, f, QString::fromUtf8(title),
                        {.name = f + QStringLiteral("_MR"),
                         .at = place,
                         .required = required,
                         .length = length});
    };
    // Read-only description box without a title label, excluded from the transaction (ttNone) and
    // filled by the code popup it is passed to.
    const auto nameBox = [this](const char* field, QRect place) {
        const QString f = QString::fromLatin1(field);
        TkcEdit* e = textEdit(MR, f, QString(),
                              {.name = f + QStringLiteral("_MR"),
                               .at = place,
                               .transaction = ttNone,
                               .titleLabel = false});
        e->setReadOnly(true);
        return e;
    };
    // Four-character code popup validated against J104 rows of the given category; the matching
    // CDENME goes into the name box.
    const auto code = [this](const char* field, const char* title, const QString& query,
                             const char* category, TkcEdit* name, QRect place, bool required) {
        const QString f = QString::fromLatin1(field);
        return popEdit(MR, f, QString::fromUtf8(title),
                       {.query = PopupQuery(query),
                        .joinTable = QStringLiteral("J104"),
                        .joinField = QStringLiteral("CDENME"),
                        .category = QString::fromLatin1(category),
                        .nameEdit = name},
                       {.name = f + QStringLiteral("_MR"),
                        .at = place,
                        .required = required,
                        .validate = true,
                        .length = 4});
    };
    // Postal code edit with no popup query; its button runs PostalSearch (wired at the end of the
    // constructor). The mask shows the code as ###-###, and wf_Save_CA strips the hyphen again
    // before validation.
    const auto zip = [this](const char* field, const char* title, QRect place) {
        const QString f = QString::fromLatin1(field);
        TkcPopEdit* edit = popEdit(
            MR, f, QString::fromUtf8(title), {.type = ptNone},
            {.name = f + QStringLiteral("_MR"), .at = place, .validate = false, .length = 10});
        edit->SetEditMask(QStringLiteral("###-###;0;_"));
        return edit;
    };

    // Identity and business address.
    constexpr int c1 = 110;
    CUSCDE_MR = text("CUSCDE", "거래처코드", at(c1, 0, 110), 13, true);
    CUSCDE_MR->Attribute()->FieldType = ftPrimaryKey;
    CUSNME_MR = text("CUSNME", "거래처명", at(c1, 1, 220), 30, true);
    text("CJADD1", "담당SM", at(c1, 2, 220), 30);
    CUSZIP_MR = zip("CUSZIP", "우편번호", at(c1, 3, 90));
    CUSADD_MR = text("CUSADD", "거래처주소", at(c1, 4, 220), 54);
    CUSAD1_MR = text("CUSAD1", "상세주소", at(c1, 5, 220), 54);
    CUSCTY_MR = text("CUSCTY", "영문주소", at(c1, 6, 220), 54);
    text("TAXMAN", "대표자", at(c1, 7, 140), 20);
    text("CUSTEL", "거래처전화", at(c1, 8, 140), 20);
    text("CUSMOD", "사업장핸드폰", at(c1, 9, 140), 20);
    text("CUSFAX", "거래처팩스", at(c1, 10, 140), 20);
    text("EUBTAE", "업태", at(c1, 11, 140), 20);
    text("JONMOK", "종목", at(c1, 12, 140), 20);
    text("CUSMAL", "이메일", at(c1, 13, 220), 100);
    text("REMARK", "비 고", at(c1, 14, 220), 100);

    // Service, prices and agency.
    constexpr int c2 = 470;
    calEdit(MR, QStringLiteral("OPNDAT"), QStringLiteral("개업일자"),
            {.name = QStringLiteral("OPNDAT_MR"), .at = at(c2, 0, 100)});
    calEdit(MR, QStringLiteral("ENDDAT"), QStringLiteral("종료일자"),
            {.name = QStringLiteral("ENDDAT_MR"), .at = at(c2, 1, 100)});
    numEdit(MR, QStringLiteral("HALRAT"), QStringLiteral("할인율"),
            {.name = QStringLiteral("HALRAT_MR"), .at = at(c2, 2, 60)});
    numEdit(MR, QStringLiteral("HALRA2"), QStringLiteral("할인율"),
            {.name = QStringLiteral("HALRA2_MR"), .at = at(c2, 3, 60)});
    // Each code popup sits at column c2, with its description box 64 px to its right on the same
    // row; only SINGBN is required.
    code("WUNTYP", "서비스구분",
         QStringLiteral("Select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE ='W-001'  "),
         "W-001", nameBox("WUNTYPDSC", at(c2 + 64, 4, 120)), at(c2, 4, 60), false);
    code("SINGBN", "신고구분",
         QStringLiteral("Select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE ='W-007'  "),
         "W-007", nameBox("SINGBNDSC", at(c2 + 64, 5, 120)), at(c2, 5, 60), true);
    code("TAKCDE", "택배사구분",
         QStringLiteral("Select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE ='C-025' AND "
                        "REMAR2 ='T'  "),
         "C-025", nameBox("TAKNME", at(c2 + 64, 6, 120)), at(c2, 6, 60), false);
    // Created before BIZSAB_MR because the popup needs it as its nameEdit.
    BIZSABDSC_MR = nameBox("BIZSABDSC", at(c2 + 100, 7, 90));
    // Agency of the record. For branch users wf_InitForm disables it and narrows its query to the
    // user's own agency (gDAESAB), and wf_New_CA presets it.
    BIZSAB_MR = popEdit(MR, QStringLiteral("BIZSAB"), QStringLiteral("영업사원"),
                        {.query = PopupQuery(kAgencyQuery),
                         .joinTable = QStringLiteral("L101"),
                         .joinField = QStringLiteral("KORNME"),
                         .nameEdit = BIZSABDSC_MR},
                        {.name = QStringLiteral("BIZSAB_MR"), .at = at(c2, 7, 96), .length = 16});
    text("TAXNME", "수출자대표자명", at(c2, 8, 160), 30);
    text("CUSNUM", "사업자번호", at(c2, 9, 160), 25);
    text("TAXDAT", "계산서일자", at(c2, 10, 160), 20);
    text("JUPORT", "적재항", at(c2, 11, 160), 20);
    text("GULJAE", "결재방법", at(c2, 12, 100), 10);
    text("BOOSAE", "보세구역번호", at(c2, 13, 160), 20);
    text("HANGUP", "환급신청인", at(c2, 14, 160), 20);

    // Exporter data.
    constexpr int c3 = 820;
    DEFZIP_MR = zip("DEFZIP", "수출화주우편번호", at(c3, 0, 90));
    DEFADD_MR = text("DEFADD", "세금계산서주소", at(c3, 1, 200), 54);
    DEFAD1_MR = text("DEFAD1", "주소 1", at(c3, 2, 200), 54);
    text("TONCDE", "수출화주통관부호", at(c3, 3, 160), 20);
    text("SINCUS", "신고자 상호", at(c3, 4, 160), 30);
    text("SUUDAE", "수출대행회사명", at(c3, 5, 160), 30);
    text("TONNUM", "수출대항통관부호", at(c3, 6, 160), 30);
    text("INNDOO", "인도조건", at(c3, 7, 160), 20);
    MULZIP_MR = zip("MULZIP", "물품소재지우편번호", at(c3, 8, 90));
    MULADD_MR = text("MULADD", "세금계산서주소", at(c3, 9, 200), 54);

    // The form words these labels otherwise than the fields' titles, which name the fields in
    // messages. An address's label names its group; its postal code keeps its own title.
    for (const auto& [name, caption] :
         {std::pair{"BIZSAB_SA", "대리점명"}, std::pair{"CUSNME_MR", "상 호"},
          std::pair{"CUSADD_MR", "사업장주소"}, std::pair{"CUSTEL_MR", "사업장전화"},
          std::pair{"CUSFAX_MR", "사업장팩스"}, std::pair{"OPNDAT_MR", "서비스 개시일"},
          std::pair{"ENDDAT_MR", "서비스 종료일"}, std::pair{"HALRAT_MR", "EMS 할인율"},
          std::pair{"HALRA2_MR", "EMS(PM)할인율"}, std::pair{"SINGBN_MR", "신고목록구분"},
          std::pair{"TAKCDE_MR", "EDI연동사"}, std::pair{"BIZSAB_MR", "대리점명"},
          std::pair{"DEFADD_MR", "수출화주 주소"}, std::pair{"TONNUM_MR", "수출대행통관부호"},
          std::pair{"MULADD_MR", "물품소재지 주소"}})
        setFieldCaption(findChild<QWidget*>(QString::fromLatin1(name)), QString::fromUtf8(caption));

    // Carried, not shown.
    for (const auto& [field, title, length] :
         {std::tuple{"CJADDR", "계약코드", 30}, std::tuple{"ITMNME", "취급품목", 100}})
        textEdit(MR, QString::fromLatin1(field), QString::fromUtf8(title),
                 {.name = QString::fromLatin1(field) + QStringLiteral("_MR"),
                  .length = length,
                  .visible = false,
                  .titleLabel = false});
    // Hidden option fields that hold "Y" or "N": wf_opton_setting reads them into the boxes, and
    // SetOption writes them from box clicks.
    for (const OptionField& o : kOptions)
        textEdit(MR, QString::fromLatin1(o.column), QString::fromUtf8(o.title),
                 {.name = QString::fromLatin1(o.column) + QStringLiteral("_MR"),
                  .length = 4,
                  .visible = false,
                  .titleLabel = false});

    // The options with a box, and the login.
    constexpr int c4 = 700;
    // Option boxes for CTCBAE, JPSANG and BISGBN; wf_Save_CA also passes CTCBAE_CB's state to
    // CustomerMaster::save on its own.
    CTCBAE_CB = new QCheckBox(QStringLiteral(" 송장업로드"), MR);
    JPSANG_CB = new QCheckBox(QStringLiteral("선입금적용여부"), MR);
    BISGBN_CB = new QCheckBox(QStringLiteral("데이터 수정/삭제 권한 추가"), MR);
    int row = 0;
    for (auto [box, column] : {std::pair{CTCBAE_CB, "CTCBAE"}, std::pair{JPSANG_CB, "JPSANG"},
                               std::pair{BISGBN_CB, "BISGBN"}}) {
        box->setObjectName(QString::fromLatin1(column) + QStringLiteral("_CB"));
        // Rows 10, 11 and 12 of column c4, at y 256, 281 and 306.
        box->setGeometry(c4, kTop + (10 + row++) * kRow, 280, 21);
        const QString col = QString::fromLatin1(column);
        // QCheckBox::clicked fires on user clicks, not on setChecked, so wf_opton_setting can set
        // the boxes without marking the record as edited.
        connect(box, &QCheckBox::clicked, this, [this, box, col] { OptionClick(box, col); });
    }
    // Login panel under the boxes at y = 6 + 13 * 25 - 8 = 323; its edits are plain line edits
    // that are not bound to L003.
    LoginBox = new QGroupBox(QStringLiteral("거래처 아이디/패스워드 입력"), MR);
    LoginBox->setObjectName(QStringLiteral("LoginBox"));
    LoginBox->setGeometry(c4, kTop + 13 * kRow - 8, 300, 110);
    auto* idLabel = new QLabel(QStringLiteral("아이디"), LoginBox);
    idLabel->setGeometry(10, 26, 70, 21);
    // Filled by CustomerMaster::loginOf in wf_opton_setting and read by btn3Click.
    IDENME_MG = new QLineEdit(LoginBox);
    IDENME_MG->setObjectName(QStringLiteral("IDENME_MG"));
    IDENME_MG->setMaxLength(30);
    IDENME_MG->setGeometry(84, 26, 180, 21);
    auto* pwLabel = new QLabel(QStringLiteral("패스워드"), LoginBox);
    pwLabel->setGeometry(10, 52, 70, 21);
    PASSWD_MG = new QLineEdit(LoginBox);
    PASSWD_MG->setObjectName(QStringLiteral("PASSWD_MG"));
    PASSWD_MG->setMaxLength(30);
    // The password is never loaded: wf_opton_setting clears it, and a successful btn3Click clears
    // it again.
    PASSWD_MG->setEchoMode(QLineEdit::Password);
    PASSWD_MG->setGeometry(84, 52, 180, 21);
    btn3 = new QPushButton(QStringLiteral("저장"), LoginBox);
    btn3->setObjectName(QStringLiteral("btn3"));
    btn3->setGeometry(184, 78, 80, 24);
    // Saves the login for the customer of the current grid row.
    connect(btn3, &QPushButton::clicked, this, [this] { btn3Click(); });

    // MR is the record area, mode index 2, over L003.
    m_mrAttr.AreaMode = amMR;
    m_mrAttr.AreaType = atNone;
    m_mrAttr.AreaModeIndex = 2;
    m_mrAttr.Navigator = CA;
    m_mrAttr.TableName = QStringLiteral("L003");
    MR->init(m_mrAttr);
    // Kept disabled from the start, so the code stays under program control.
    CUSCDE_MR->setEnabled(false);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 524, 1040, 276);
    // DG is a grid-only area whose master is MR.
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.MasterArea = MR;
    m_dgAttr.TableName = QStringLiteral("L003");
    DG->init(m_dgAttr);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 1040, 276);
    // Every list column is read-only with no input and no transaction. HALRA* columns are typed
    // numeric; hidden columns pass visible = false.
    const auto column = [](const QString& title, const QString& field, int width, TAlign align,
                           bool numeric = false, bool visible = true) {
        TkcGridColAttr c =
            gridColumn(title, field, width,
                       {.align = align, .readOnly = true, .input = itNone, .transaction = ttNone});
        if (numeric) c.DataType = dttNumeric;
        c.Visible = visible;
        return c;
    };
    // A row number column comes first.
    m_cols.add(RowNumberColumn(true));
    struct Col {
        const char* title;
        const char* field;
        int width;
    };
    const Col shown[] = {{"거래처코드", "CUSCDE", 80},  {"상 호", "CUSNME", 200},
                         {"대표자명", "TAXMAN", 80},    {"영업대리점", "BIZSABDSC", 80},
                         {"담당SM", "CJADD1", 80},      {"거래처주소", "CUSADD", 150},
                         {"상세주소", "CUSAD1", 150},   {"도시명", "CUSCTY", 150},
                         {"거래처전화", "CUSTEL", 100}, {"사업자핸드폰", "CUSMOD", 100},
                         {"거래처팩스", "CUSFAX", 100}, {"우편번호", "CUSZIP", 80},
                         {"개시일", "OPNDAT", 80},      {"종료일", "ENDDAT", 100},
                         {"할인율", "HALRAT", 80},      {"프리미엄할인율", "HALRA2", 80}};
    for (const Col& c : shown) {
        const QString f = QString::fromLatin1(c.field);
        // Only the code and name columns are left-aligned; the others are centered.
        const bool left = f == QLatin1String("CUSCDE") || f == QLatin1String("CUSNME");
        // Marks HALRAT and HALRA2 as numeric.
        m_cols.add(column(QString::fromUtf8(c.title), f, c.width, left ? alLeft : alCenter,
                          f.startsWith(QLatin1String("HALRA"))));
    }
    // Hidden columns hold fields of each listed row without showing them.
    const Col hidden[] = {{"택배사", "TAKCDEDSC", 0},
                          {"업   태", "EUBTAE", 0},
                          {"종   목", "JONMOK", 0},
                          {"계산서일자", "TAXDAT", 0},
                          {"서비스구분", "WUNTYP", 0},
                          {"서비스구분명", "WUNTYPDSC", 0},
                          {"신고목록구분", "SINGBN", 0},
                          {"신고목록구분명", "SINGBNDSC", 0},
                          {"수출대표자명", "TAXNME", 0},
                          {"사업자번호", "CUSNUM", 0},
                          {"적재항", "JUPORT", 0},
                          {"수출화주우편번호", "DEFZIP", 0},
                          {"수출화주주소", "DEFADD", 0},
                          {"수출화주주소1", "DEFAD1", 0},
                          {"수출통관부호", "TONCDE", 0},
                          {"신고자상호", "SINCUS", 0},
                          {"수출대행회사명", "SUUDAE", 0},
                          {"수출대항통관부호", "TONNUM", 0},
                          {"결재방법", "GULJAE", 0},
                          {"보세구역번호", "BOOSAE", 0},
                          {"환급신청인", "HANGUP", 0},
                          {"물품소재지우편번호", "MULZIP", 0},
                          {"물품소재지주소", "MULADD", 0},
                          {"인도조건", "INNDOO", 0},
                          {"택배사코드", "TAKCDE", 0},
                          {"택배사명", "TAKNME", 0},
                          {"EDI연계", "CTCBAE", 0},
                          {"별칭적용", "SERBUL", 0},
                          {"세관신고", "SEEGAN", 0},
                          {"JP출고정보", "JPCHUL", 0},
                          {"선입금적용여부", "JPSANG", 0},
                          {"데이터수정삭제여부", "BISGBN", 0},
                          {"JP(KIX)", "JP_KIX", 0},
                          {"전자상거래정보", "JUNSNG", 0},
                          {"보험가입여부", "BOOSIN", 0},
                          {"관세청제공여부", "BOOJUN", 0},
                          {"신고용상품명사용", "SINITM", 0},
                          {"거래처품목용", "ITMCHK", 0},
                          {"KP자동번호 부여", "AUTOKP", 0},
                          {"대표품목", "ITMNME", 0},
                          {"영업사원", "BIZSAB", 0},
                          {"계약코드", "CJADDR", 0},
                          {"비고 ", "REMARK", 0},
                          {"이메일", "CUSMAL", 0}};
    for (const Col& c : hidden)
        m_cols.add(column(QString::fromUtf8(c.title), QString::fromLatin1(c.field), 80, alCenter,
                          false, false));
    m_gridAttr.ParentArea = DG;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etOutARec;
    // Links the grid to MR; ShowRow's MoveToWorkR copies the chosen row into it.
    m_gridAttr.LinkWorkR = MR;
    m_gridAttr.FocusBackColor = clYellow;
    m_gridAttr.FocusForeColor = clBlack;
    grd->init(&m_gridAttr, &m_cols);
    // Column sorting is turned off on the list.
    grd->ColSorted = false;

    // Entering the search area while editing or inserting first tries to save. The area switches
    // to SA only if the state is then browse, so a failed save keeps the user in the record area.
    SA->OnEnter = [this](QObject*) {
        const TStateMode state = CA->GetCurStateMode();
        if (state == smEdit || state == smInsert) wf_Save_CA();
        if (CA->GetCurStateMode() == smBrowse) CA->SetCurAreaMode(amSA);
    };
    // The login button stays disabled while inserting, since the customer has no saved row to
    // attach a login to yet.
    MR->OnEnter = [this](QObject*) {
        CA->SetCurAreaMode(amMR);
        btn3->setEnabled(CA->GetCurStateMode() != smInsert);
    };
    // The grid becomes the current area only in browse mode.
    grd->OnEnter = [this](QObject*) {
        if (CA->GetCurStateMode() == smBrowse) CA->SetCurAreaMode(amDG);
    };
    // Refreshes the boxes and the login from the CUSCDE cell of the new row; rows outside
    // 1..RecordCount are ignored.
    grd->OnRowChanged = [this](QObject*, int, int row) {
        if (row >= 1 && row <= grd->RecordCount())
            wf_opton_setting(grd->CellText(grd->FindCi(QStringLiteral("CUSCDE")), row));
    };
    // Each postal button fills its own address pair; the goods-location address (MULZIP) has no
    // detail edit, so PostalSearch merges street and detail into MULADD.
    CUSZIP_MR->PopBtnClick = [this](QObject*) { PostalSearch(CUSZIP_MR, CUSADD_MR, CUSAD1_MR); };
    DEFZIP_MR->PopBtnClick = [this](QObject*) { PostalSearch(DEFZIP_MR, DEFADD_MR, DEFAD1_MR); };
    MULZIP_MR->PopBtnClick = [this](QObject*) { PostalSearch(MULZIP_MR, MULADD_MR, nullptr); };
}

TfLE5020::~TfLE5020() = default;

// True when the session user is a branch user, which locks the agency to gDAESAB.
bool TfLE5020::IsBranch() const {
    return gUserKind == UserKind::Branch;
}

// Passes the address through RemoveAddressNote; PostalSearch uses it before writing the street.
QString TfLE5020::wf_remove_garoCharacter(const QString& address) {
    return RemoveAddressNote(address);
}

// Resets to browse in the search area with both areas cleared and focus on the search code.
void TfLE5020::wf_InitForm() {
    CA->SetCurStateMode(smBrowse);
    CA->SetCurAreaMode(amSA);
    SA->clearData();
    MR->clearData();
    CUSCDE_MR->setEnabled(false);
    if (IsBranch()) {
        BIZSAB_SA->setText(gDAESAB);
        BIZSABDSC_SA->setText(gKORNM1);
        BIZSAB_SA->setEnabled(false);
        BIZSAB_MR->setEnabled(false);
        // The branch user's agency is bound as the single parameter, so the popup lists only that
        // agency.
        BIZSAB_MR->Attribute()->Query = PopupQuery(
            QStringLiteral("Select SABUNN[코드], KORNME[코드명] from L101 WHERE SABUNN = ? "),
            {gDAESAB});
    }
    CUSCDE_SA->setFocus();
}

// Searching is ignored while editing or inserting; byFind lets wf_Display re-enable the login
// button.
void TfLE5020::wf_Find_CA() {
    if (CA->GetCurStateMode() != smBrowse) return;
    wf_Display(true);
}

// Turns RowOf's 1-based row into 0-based, clamped at 0. For example, a code on row 3 gives 2. A
// code on row 1 and a code not found both give 0.
int TfLE5020::wf_find_cuscde_row(const QString& code) const {
    return std::max(RowOf(code) - 1, 0);
}

// Linear scan of the CUSCDE column from row 1 up; an empty code returns 0 without scanning, and
// the first match wins.
int TfLE5020::RowOf(const QString& code) const {
    if (code.isEmpty()) return 0;
    const int col = grd->FindCi(QStringLiteral("CUSCDE"));
    for (int row = 1; row <= grd->RecordCount(); ++row)
        if (grd->CellText(col, row) == code) return row;
    return 0;
}

// Out-of-range rows are ignored. The code passed to wf_opton_setting is read from CUSCDE_MR after
// MoveToWorkR, so the login lookup follows the copied row.
void TfLE5020::ShowRow(int row) {
    if (row < 1 || row > grd->RecordCount()) return;
    grd->goCell(grd->FindCi(QStringLiteral("CUSCDE")), row);
    grd->MoveToWorkR(row);
    CUSCDE_MR->setEnabled(false);
    wf_opton_setting(CUSCDE_MR->text().trimmed());
}

// The search criteria come from the SA edits and the end-exclusion box; code only selects which
// row becomes current.
void TfLE5020::LoadList(const QString& code) {
    CustomerMaster::Search search;
    search.code = CUSCDE_SA->text().trimmed();
    search.name = CUSNME_SA->text().trimmed();
    search.activeOnly = CUSEND->isChecked();
    search.agency = BIZSAB_SA->text().trimmed();
    const auto st = CustomerMaster::searchStatement(search, CurrentUserSession());
    try {
        RemoteDataset ds(&fKDM->db);
        ds.setSql(st.sql);
        ds.setParams(st.params);
        ds.open();
        // MR is cleared before the grid refill, so a failed query also leaves the record area
        // empty.
        MR->clearData();
        grd->SelectFromDB2(&ds);
        // After a save the customer may not match the search; its single row is then appended, so
        // that ShowRow and btn3Click can still find it.
        if (!code.isEmpty() && RowOf(code) == 0) {
            // The saved customer stays shown and current, also where the search would not list
            // it: the login panel acts on the current row.
            const auto saved = CustomerMaster::rowStatement(code, CurrentUserSession());
            RemoteDataset row(&fKDM->db);
            row.setSql(saved.sql);
            row.setParams(saved.params);
            row.open();
            grd->NextRefreshSelectData(&row);
        }
    } catch (const DataError& e) {
        Notice(e.message());
        return;
    }
    // With an empty list the boxes are cleared from the now empty record area, and the login
    // fields are cleared.
    if (grd->RecordCount() == 0) {
        wf_opton_setting(QString());
        return;
    }
    // An empty or unmatched code falls back to row 1; for example, a saved code appended as row 8
    // makes row 8 current.
    ShowRow(std::max(RowOf(code), 1));
}

// Always reloads with no code to keep, so the first row becomes current.
void TfLE5020::wf_Display(bool byFind) {
    LoadList(QString());
    if (grd->RecordCount() == 0) return;
    CUSNME_MR->setFocus();
    if (byFind) btn3->setEnabled(true);
}

// Switches to insert in the record area with cleared boxes and login, default address, agency for
// branch users, a new code and today's opening date.
void TfLE5020::wf_New_CA() {
    MR->clearData();
    CA->SetCurAreaMode(amMR);
    CA->SetCurStateMode(smInsert);
    gKeyHandled = true;
    CUSNME_MR->setFocus();
    for (QCheckBox* box : {CTCBAE_CB, JPSANG_CB, BISGBN_CB})
        box->setChecked(false);
    // Login saving stays off until the new customer has been saved (wf_Save_CA re-enables it).
    btn3->setEnabled(false);
    IDENME_MG->clear();
    PASSWD_MG->clear();
    // The default address comes from AppSettings::newCustomerAddress.
    const AppSettings::Address home = AppSettings::newCustomerAddress();
    CUSZIP_MR->setText(home.postalCode);
    CUSADD_MR->setText(home.street);
    CUSAD1_MR->setText(home.detail);
    CUSCTY_MR->setText(home.city);
    if (IsBranch()) {
        BIZSAB_MR->setText(gDAESAB);
        BIZSABDSC_MR->setText(gKORNM1);
    }
    // If no code can be fetched, the user is told and CUSCDE_MR stays empty after the clear.
    try {
        CUSCDE_MR->setText(CustomerMaster::nextCodeOf(fKDM->db));
    } catch (const DataError& e) {
        Notice(e.message());
    }
    // The opening date is stored as eight digits, year, month and day, via the bound edit of
    // OPNDAT_MR.
    if (TkcBoundEdit* opened = BoundEditOf(MR->findChild<QWidget*>(QStringLiteral("OPNDAT_MR"))))
        opened->SetStoredValue(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

// Collects every bound MR edit that has an attribute, including hidden option fields and name
// boxes, keyed by upper-cased field name with its stored value; a later edit with the same field
// name replaces an earlier one.
QMap<QString, QString> TfLE5020::Record() const {
    QMap<QString, QString> record;
    for (QWidget* w : MR->findChildren<QWidget*>())
        if (TkcBoundEdit* e = BoundEditOf(w); e && e->HasAttribute())
            record.insert(e->AttrFieldName().toUpper(), e->StoredValue());
    return record;
}

// Works only in edit or insert mode, so an Enter on the search area in browse mode does nothing
// here.
void TfLE5020::wf_Save_CA() {
    const TStateMode state = CA->GetCurStateMode();
    if (state != smEdit && state != smInsert) return;
    // Removes the mask's hyphen, for example "123-456" becomes "123456", so validation and the
    // saved record see the bare digits.
    CUSZIP_MR->setText(CUSZIP_MR->text().remove(u'-'));
    if (!MR->ChkTransValidation()) return;
    const QString code = CUSCDE_MR->text().trimmed();
    // The code is read before the reload, and the insert flag tells save whether to add or update
    // the row.
    const CustomerMaster::Outcome outcome = CustomerMaster::save(
        fKDM->db, CurrentUserSession(), Record(), state == smInsert, CTCBAE_CB->isChecked());
    // A failed save shows its message, puts focus on the name and keeps edit or insert mode, so
    // the user can correct the record and save again.
    if (!outcome.done) {
        Notice(outcome.message, CUSNME_MR);
        return;
    }
    // After a save the list is reloaded with the saved customer kept current, even when the search
    // would not list it.
    CA->SetCurStateMode(smBrowse);
    LoadList(code);
    btn3->setEnabled(true);
    Notice(outcome.message);
}

// In the record area while editing, the changes are dropped and the current row is shown again. In
// the record area while browsing, focus only moves to the search code. In the grid, focus moves to
// the name and the state returns to browse.
void TfLE5020::wf_Cancel_CA() {
    const TStateMode state = CA->GetCurStateMode();
    const TAreaMode area = CA->GetCurAreaMode();
    if (area == amMR && (state == smEdit || state == smInsert)) {
        MR->CancelRecord();
        CA->SetCurStateMode(smBrowse);
        CUSNME_MR->setFocus();
        // CurrentDataRow is clamped to at least 1; ShowRow ignores a row beyond the list.
        if (grd->RecordCount() > 0) ShowRow(std::max(grd->CurrentDataRow, 1));
    } else if (area == amMR) {
        CUSCDE_SA->setFocus();
    } else if (area == amDG) {
        CUSNME_MR->setFocus();
        CA->SetCurStateMode(smBrowse);
    }
    CUSCDE_MR->setEnabled(false);
}

// Deletes the customer in CUSCDE_MR after a yes/no confirmation; it works only from the record
// area or the grid, and does nothing when no code is shown.
void TfLE5020::wf_Delete_CA() {
    const TAreaMode area = CA->GetCurAreaMode();
    if (area != amMR && area != amDG) return;
    const QString code = CUSCDE_MR->text().trimmed();
    if (code.isEmpty()) return;
    QWidget* owner = parentWidget() ? parentWidget() : this;
    if (ShowMsgDlg(QStringLiteral("자료를 삭제 하시겠습니까..?"), mkConfirmation,
                   TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"), owner) != mrYes)
        return;
    const CustomerMaster::Outcome outcome =
        CustomerMaster::remove(fKDM->db, CurrentUserSession(), code);
    if (!outcome.done) {
        // The not-allowed message is shown in a yes/no dialog whose answer is not used; other
        // failures become a plain notice.
        if (outcome.message == CustomerMaster::kDeleteNotAllowed)
            ShowMsgDlg(outcome.message, mkConfirmation, TMessageButtons{mbYes, mbNo},
                       QStringLiteral("삭제"), this);
        else
            Notice(outcome.message);
        return;
    }
    CA->SetCurStateMode(smBrowse);
    // On success the list is reloaded and row 1 becomes current.
    wf_Display();
}

// Writes "Y" or "N" into the hidden field column + "_MR"; nothing happens if that field does not
// exist.
void TfLE5020::SetOption(const QString& column, bool on) {
    if (TkcBoundEdit* e = BoundEditOf(MR->findChild<QWidget*>(column + QStringLiteral("_MR"))))
        e->SetStoredValue(on ? QStringLiteral("Y") : QStringLiteral("N"));
}

// A click counts only in the record area; in browse mode the first click switches to edit so
// wf_Save_CA will accept the change.
void TfLE5020::OptionClick(QCheckBox* box, const QString& column) {
    if (CA->GetCurAreaMode() != amMR) return;
    SetOption(column, box->isChecked());
    if (CA->GetCurStateMode() == smBrowse) CA->SetCurStateMode(smEdit);
}

// A box is checked only when its hidden field holds exactly "Y"; a missing field or any other
// value leaves it unchecked.
void TfLE5020::wf_opton_setting(const QString& code) {
    for (auto [box, column] : {std::pair{CTCBAE_CB, "CTCBAE"}, std::pair{JPSANG_CB, "JPSANG"},
                               std::pair{BISGBN_CB, "BISGBN"}}) {
        const TkcBoundEdit* e =
            BoundEditOf(MR->findChild<QWidget*>(QString::fromLatin1(column) + "_MR"));
        box->setChecked(e && e->StoredValue() == QLatin1String("Y"));
    }
    PASSWD_MG->clear();
    IDENME_MG->clear();
    // An empty code leaves both login fields empty; a data error from loginOf does the same.
    if (code.isEmpty()) return;
    try {
        IDENME_MG->setText(CustomerMaster::loginOf(fKDM->db, code));
    } catch (const DataError&) {
        // The login fields stay empty.
    }
}

// With no customer code shown, the user is asked to save first.
void TfLE5020::btn3Click() {
    if (CUSCDE_MR->text().trimmed().isEmpty()) {
        ShowMsgDlg(CustomerMaster::kSaveFirst, mkConfirmation, TMessageButtons{mbYes, mbNo},
                   QStringLiteral("삭제"), this);
        return;
    }
    // The customer comes from the current grid row when it is within the list, otherwise from
    // CUSCDE_MR.
    const int row = grd->CurrentDataRow;
    const QString code = row >= 1 && row <= grd->RecordCount()
                             ? grd->CellText(grd->FindCi(QStringLiteral("CUSCDE")), row)
                             : CUSCDE_MR->text().trimmed();
    if (ShowMsgDlg(QStringLiteral(" 아이디 및 패스워드를 입력 및 수정하시겠습니까.?"),
                   mkConfirmation, TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"),
                   parentWidget() ? parentWidget() : this) != mrYes)
        return;
    const CustomerMaster::Outcome outcome = CustomerMaster::saveLogin(
        fKDM->db, CurrentUserSession(), code, IDENME_MG->text(), PASSWD_MG->text());
    if (!outcome.done) {
        // An ID already in use is shown in a yes/no dialog; other failures focus the password edit
        // when outcome.focus is "PASSWD", and the ID edit otherwise.
        if (outcome.message.endsWith(CustomerMaster::kIdInUseSuffix))
            ShowMsgDlg(outcome.message, mkConfirmation, TMessageButtons{mbYes, mbNo},
                       QStringLiteral("삭제"), this);
        else
            Notice(outcome.message, outcome.focus == QLatin1String("PASSWD")
                                        ? static_cast<QWidget*>(PASSWD_MG)
                                        : IDENME_MG);
        return;
    }
    // On success the ID is shown trimmed and the password is cleared.
    IDENME_MG->setText(IDENME_MG->text().trimmed());
    PASSWD_MG->clear();
}

// Opens the postal search dialog modally; if it is cancelled, no field changes.
void TfLE5020::PostalSearch(TkcPopEdit* zip, TkcEdit* address, TkcEdit* detail) {
    TfAS1000X dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    zip->setText(dialog.CUSTZP_MR->text());
    const QString street = wf_remove_garoCharacter(dialog.CUSTAD_MR->text());
    if (detail) {
        address->setText(street);
        detail->setText(dialog.CUSTA2_MR->text());
    } else {
        // Without a detail edit, the street and the detail are joined with one space into the
        // address edit.
        address->setText(street + QLatin1Char(' ') + dialog.CUSTA2_MR->text());
    }
}
