/*
 * Edits one customer's order-intake settings: the L004 options, the L003 phone number and the
 * per-service aliases in J108. The customer code in the search area keys everything. The find
 * command shows the stored options, the phone and the alias grid. The save command checks the
 * chosen product-name basis, writes the options and then the phone. Five of the choices sit in
 * hidden combos, as do the layout fields. They travel between ShowOptions and wf_BatchJob1 like
 * the visible ones, and m_loadedFor records which customer they were last read for. The alias
 * buttons write J108 directly and reload the grid after each change.
 */
#include "intake/LB5201.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "intake/IntakeOptions.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Shared by find and save, both of which stop with the focus on the code edit when no customer is
// entered.
const QString kNoCustomer = QStringLiteral("거래처코드를 입력하여 주세요..");
const QString kSinPlaceholder = QStringLiteral("EMS 대표품명 등록기준");

// Builds a combo already holding its items; an empty QRect gives the hidden combos no size.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QRect& at) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setGeometry(at);
    return c;
}

QLabel* caption(QWidget* parent, const QString& text, const QRect& at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}

// The caption of a row of fields.
TkcLabel* rowTitle(QWidget* parent, const QString& text, int y) {
    auto* l = new TkcLabel(parent);
    l->SetCaption(text);
    l->setGeometry(8, y, 200, 21);
    return l;
}

// Where the fields begin, right of the row captions and the fields' own titles.
constexpr int kFieldColumn = 330;

// Shows a database error modally, titled with the screen's own window title.
void showError(const DataError& e, QWidget* owner) {
    ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, owner->windowTitle(), owner);
}

} // namespace

TfLB5201::TfLB5201(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLB5201"));
    // The main window adds the code when the menu opens it.
    setWindowTitle(QStringLiteral("기초정보관리-"));
    // Sets the form's Tag property to 1.
    Tag = 1;
    resize(820, 640);

    // ---- search area ----
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 0, 820, 84);
    CA = new TkcNavigator(SA);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(&fKDM->db);
    CA->SetVisibleButtons(TButtonSet{Nick1B, Nick2B});
    CA->SetBtnCaption(Nick1B, QStringLiteral("조회"));
    CA->SetBtnCaption(Nick2B, QStringLiteral("저장"));
    CA->move(600, 4);
    // The navigator becomes the form's own, so its Nick1 and Nick2 buttons reach CAClick below.
    kcNavi = CA;
    cxLabel1 = caption(SA, QStringLiteral("기초정보설정"), QRect(8, 8, 200, 21));
    pln1 = new TCaptionPanel(SA);
    pln1->setObjectName(QStringLiteral("pln1"));
    pln1->setGeometry(4, 44, 760, 30);
    // Lowered so the row caption and customer fields placed afterwards stay above the panel.
    pln1->lower();
    kcPanel1 = rowTitle(SA, QStringLiteral("등록코드"), 48);
    const CustomerFields customer =
        customerFields(SA, {.code = {.at = QRect(kFieldColumn, 48, 120, 21),
                                     .transaction = ttNone,
                                     .required = true,
                                     .validate = true,
                                     .length = 13,
                                     .modeChange = false},
                            .name = {.at = QRect(kFieldColumn + 124, 48, 300, 21),
                                     .type = ftForeignKeyName,
                                     .transaction = ttNone,
                                     .length = 60}});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    CUSNME_SA->setReadOnly(true);
    LAYTYPDSC_SA = textEdit(SA, QStringLiteral("LAYTYPDSC"), QStringLiteral("레이아웃"),
                            {.name = QStringLiteral("LAYTYPDSC_SA"),
                             .type = ftForeignKeyName,
                             .transaction = ttNone,
                             .length = 60,
                             .visible = false});
    // The layout pair is never shown, yet ShowOptions fills LAYTYP_SA and wf_BatchJob1 saves its
    // text as laytyp, so the stored layout survives a save unchanged.
    LAYTYP_SA = popEdit(
        SA, QStringLiteral("LAYTYP"), QStringLiteral("레이아웃"),
        {.query = QStringLiteral("Select CDEKEY[코드], CDENME[코드명] from J104 "
                                 "where JOBCDE = 'C-026'"),
         .joinTable = QStringLiteral("J104"),
         .joinField = QStringLiteral("CDENME"),
         .category = QStringLiteral("C-026"),
         .nameEdit = LAYTYPDSC_SA},
        {.name = QStringLiteral("LAYTYP_SA"), .validate = true, .length = 4, .visible = false});
    LAYTYP_SA->hide();
    LAYTYPDSC_SA->hide();
    // The search area is a read-only work area over L003, the table the phone number is read from
    // and written to.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L003");
    SA->init(m_saAttr);

    // ---- record area ----
    MR = new TkcPanel(this);
    MR->setObjectName(QStringLiteral("MR"));
    MR->setGeometry(0, 88, 820, 552);
    rowTitle(MR, QStringLiteral("전화번호"), 8);
    CUSTEL_SA = new QLineEdit(MR);
    CUSTEL_SA->setObjectName(QStringLiteral("CUSTEL_SA"));
    CUSTEL_SA->setGeometry(kFieldColumn, 8, 160, 21);
    caption(MR, QStringLiteral("업체 전화번호 수정"), QRect(kFieldColumn + 170, 8, 300, 21));

    rowTitle(MR, QStringLiteral("송화주 출력구분"), 36);
    ComboMultii = combo(MR, "ComboMultii", {QStringLiteral("사용안함"), QStringLiteral("사용함")},
                        QRect(kFieldColumn, 36, 160, 21));
    ComboMultii->setCurrentIndex(0);
    caption(MR, QStringLiteral("추가 등록된 송화인명의 출력여부 지정"),
            QRect(kFieldColumn + 170, 36, 300, 21));

    rowTitle(MR, QStringLiteral("신고용 상품명 등록  기준 설정"), 64);
    SIN_COMBO = combo(MR, "SIN_COMBO",
                      {QStringLiteral("기초 설정 정보로 등록"),
                       QStringLiteral("신고용 상품명 마스터 정보로 매칭"),
                       QStringLiteral("주문서 양식매칭 항목 추가")},
                      QRect(kFieldColumn, 64, 260, 21));
    // The placeholder shows only while no item is current; a customer whose SINITM is not 0 to 2
    // lands here and cannot be saved until an item is picked.
    SIN_COMBO->setPlaceholderText(kSinPlaceholder);
    SIN_COMBO->setCurrentIndex(-1);
    rowTitle(MR, QStringLiteral("대표HSCODE"), 92);
    KORITM_MR = textEdit(MR, QStringLiteral("KORITM"), QStringLiteral("품목명"),
                         {.name = QStringLiteral("KORITM_MR"),
                          .at = QRect(kFieldColumn + 130, 92, 300, 21),
                          .length = 70});
    HSCODE_MR = popEdit(MR, QStringLiteral("HSCODE"), QStringLiteral("코드"),
                        {.query = QStringLiteral("Select HSCODE[코드], KORITM[코드명] from E110 "),
                         .joinTable = QStringLiteral("E110"),
                         .joinField = QStringLiteral("KORITM"),
                         .nameEdit = KORITM_MR},
                        {.name = QStringLiteral("HSCODE_MR"),
                         .at = QRect(kFieldColumn, 92, 120, 21),
                         .validate = true,
                         .length = 20});
    rowTitle(MR, QStringLiteral("대표상품명"), 120);
    ITMSIN_MR = textEdit(MR, QStringLiteral("ITMSIN"), QStringLiteral("취급품목"),
                         {.name = QStringLiteral("ITMSIN_MR"),
                          .at = QRect(kFieldColumn, 120, 430, 21),
                          .length = 30});
    // The widget accepts up to 54 characters, but wf_BatchJob1 refuses more than 32 when the basis
    // is the first item.
    ITMSIN_MR->setMaxLength(54);

    auto* cxGroupBox1 = new QGroupBox(QStringLiteral("서비스 구분 별칭등록"), MR);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    cxGroupBox1->setGeometry(8, 156, 800, 380);
    cxCombo = combo(cxGroupBox1, "cxCombo", {}, QRect(8, 24, 200, 21));
    cxCombo->setPlaceholderText(QStringLiteral("서비스 구분"));
    // Fires on the user's choice of a service, not on the programmatic clears in FormShow.
    connect(cxCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { cxComboClick(); });
    edit1 = new QLineEdit(cxGroupBox1);
    edit1->setObjectName(QStringLiteral("edit1"));
    edit1->setGeometry(216, 24, 300, 21);
    cxButton3 = new QPushButton(QStringLiteral("등   록"), cxGroupBox1);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setGeometry(524, 22, 80, 25);
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
    cxButton1 = new QPushButton(QStringLiteral("삭 제"), cxGroupBox1);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(612, 22, 80, 25);
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    // An inquiry grid with no entry type; its rows change only through the register and delete
    // buttons, each of which reloads it.
    cxGrid2 = new TktGrid(cxGroupBox1);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setGeometry(8, 54, 600, 270);
    m_aliasCols.add(gridColumn(QStringLiteral("업체코드"), QStringLiteral("CUSCDE"), 80,
                               {.visible = false, .input = itNone}));
    m_aliasCols.add(gridColumn(QStringLiteral("업체명"), QStringLiteral("CUSNME"), 120,
                               {.visible = false, .input = itNone}));
    m_aliasCols.add(gridColumn(QStringLiteral("서비스"), QStringLiteral("SERGBN"), 100,
                               {.align = alCenter, .input = itNone}));
    m_aliasCols.add(
        gridColumn(QStringLiteral("별칭명"), QStringLiteral("REMARK"), 440, {.input = itNone}));
    m_aliasAttr.ParentArea = MR;
    m_aliasAttr.GridType = gtInquiry;
    m_aliasAttr.EntryType = etNone;
    cxGrid2->init(&m_aliasAttr, &m_aliasCols);
    auto* note = new QPlainTextEdit(cxGroupBox1);
    note->setGeometry(8, 330, 600, 42);
    note->setReadOnly(true);
    note->setPlainText(QStringLiteral("한 서비스의 별칭이 여러 개이면\n"
                                      "\",\"로 구분하여 입력합니다. 예) EMS,이엠에스"));

    // The choices that the screen keeps but does not show.
    ComboSonprn =
        combo(MR, "ComboSonprn",
              {QStringLiteral("기본마스터정보로 출력"), QStringLiteral("택배정보데이타로 출력")},
              QRect());
    ComboOrdprn =
        combo(MR, "ComboOrdprn", {QStringLiteral("출력안함"), QStringLiteral("출력함")}, QRect());
    comopnbat = combo(MR, "comopnbat", {QStringLiteral("Y"), QStringLiteral("N")}, QRect());
    Comspncde = combo(MR, "Comspncde", {QStringLiteral("N"), QStringLiteral("Y")}, QRect());
    Comkpacket = combo(MR, "Comkpacket", {QStringLiteral("Y"), QStringLiteral("N")}, QRect());
    for (QComboBox* hidden : {ComboSonprn, ComboOrdprn, comopnbat, Comspncde, Comkpacket})
        hidden->hide();
    // The hidden choices start at the defaults instead of empty-row values.
    ShowOptions(StartingIntakeOptions());
    // Cleared after the defaults are shown, so a save before any find tells SaveIntakeOptions that
    // the hidden choices hold no customer's values.
    m_loadedFor.clear();

    m_mrAttr.AreaMode = amMR;
    m_mrAttr.AreaType = atNone;
    m_mrAttr.AreaModeIndex = 2;
    m_mrAttr.Navigator = CA;
    m_mrAttr.TableName = QStringLiteral("L004");
    MR->init(m_mrAttr);
    move(0, 0);
}

TfLB5201::~TfLB5201() = default;

QString TfLB5201::Customer() const {
    return CUSCDE_SA->text();
}

// Nick1 finds and Nick2 saves; every other button keeps the base form's behaviour.
void TfLB5201::CAClick(QObject* Sender, TNickName Button) {
    if (Button == Nick1B)
        wf_find_CA();
    else if (Button == Nick2B)
        wf_BatchJob1();
    else
        TSuperForm::CAClick(Sender, Button);
}

void TfLB5201::FormShow() {
    TSuperForm::FormShow();
    SA->clearData();
    pln1->show();
    try {
        // Users of other kinds type a customer code; a customer user is locked to the session's
        // own code and gets a find at once.
        if (gUserKind != QStringLiteral("거래처")) {
            CUSCDE_SA->setFocus();
        } else {
            // Hidden first: the code edit leaves the focus empty, so no code check runs on it.
            for (QWidget* w : std::initializer_list<QWidget*>{CUSCDE_SA, CUSNME_SA, kcPanel1, pln1})
                w->hide();
            CUSCDE_SA->setText(gCUSCDE);
            CUSNME_SA->setText(gCUSNME);
            wf_find_CA();
        }
        m_serviceCodes.clear();
        cxCombo->clear();
        // The W-001 codes fill both m_serviceCodes and the combo, in the same order; an item
        // reads, for example, code "E" with name "EMS" as "E:EMS".
        const ExecResult r = fKDM->db.execute(QStringLiteral(
            "SELECT CDEKEY, CDENME FROM J104 WHERE JOBCDE = 'W-001' ORDER BY CDEKEY"));
        if (!r.resultSets.empty()) {
            const ResultSet& rs = r.resultSets.front();
            for (int i = 0; i < rs.rowCount; ++i) {
                m_serviceCodes << rs.cell(i, 0);
                cxCombo->addItem(rs.cell(i, 0) + QLatin1Char(':') + rs.cell(i, 1));
            }
        }
        // No service is current after a show, so the register button does nothing until one is
        // picked.
        cxCombo->setCurrentIndex(-1);
        // Does nothing yet for non-customer users, whose code edit was cleared with the search
        // area above.
        LoadAliases();
    } catch (const DataError& e) {
        showError(e, this);
    }
}

void TfLB5201::ShowOptions(const IntakeOptions& o) {
    LAYTYP_SA->setText(o.laytyp);
    LAYTYPDSC_SA->setText(o.laytypName);
    // The mappings are not uniform: "1" picks index 1 for the print flags, "Y" picks index 0 for
    // opnbat and kpackt, but index 1 for spncde. wf_BatchJob1 applies the inverse of each one.
    ComboOrdprn->setCurrentIndex(o.ordprn == QLatin1String("1") ? 1 : 0);
    ComboSonprn->setCurrentIndex(o.sonprn == QLatin1String("1") ? 1 : 0);
    ComboMultii->setCurrentIndex(o.multii == QLatin1String("1") ? 1 : 0);
    comopnbat->setCurrentIndex(o.opnbat == QLatin1String("Y") ? 0 : 1);
    Comspncde->setCurrentIndex(o.spncde == QLatin1String("Y") ? 1 : 0);
    Comkpacket->setCurrentIndex(o.kpackt == QLatin1String("Y") ? 0 : 1);
    bool isNumber = false;
    // SINITM "2" selects the third item; "7", "-1" or a non-number leave no item current.
    const int sin = o.sinitm.toInt(&isNumber);
    SIN_COMBO->setCurrentIndex(isNumber && sin >= 0 && sin < SIN_COMBO->count() ? sin : -1);
    ITMSIN_MR->setText(o.itmsin);
    HSCODE_MR->setText(o.hscode);
    KORITM_MR->setText(o.koritm);
}

void TfLB5201::wf_find_CA() {
    if (Customer().isEmpty()) {
        Notice(kNoCustomer, CUSCDE_SA);
        return;
    }
    try {
        // The options are shown whether or not a row exists, but a failed read leaves the previous
        // customer's values and m_loadedFor unchanged.
        const std::optional<IntakeOptions> stored = LoadIntakeOptions(fKDM->db, Customer());
        // Without a row every value is empty and the choices show their "other" item.
        ShowOptions(stored.value_or(IntakeOptions{}));
        // From here a save may write the hidden choices, because they now hold this customer's
        // values.
        m_loadedFor = Customer();
        const ExecResult tel = fKDM->db.execute(
            QStringLiteral("SELECT CUSTEL FROM L003 WHERE CUSCDE = ?"), {Customer()});
        // Without an L003 row the phone edit keeps the text it showed before.
        if (!tel.resultSets.empty() && tel.resultSets.front().rowCount > 0)
            CUSTEL_SA->setText(tel.resultSets.front().cell(0, 0));
        LoadAliases();
    } catch (const DataError& e) {
        showError(e, this);
    }
}

void TfLB5201::wf_BatchJob1() {
    if (Customer().isEmpty()) {
        Notice(kNoCustomer, CUSCDE_SA);
        return;
    }
    // The index is the stored SINITM value, so -1 (no item) has to be refused before anything is
    // written.
    const int sin = SIN_COMBO->currentIndex();
    if (sin < 0) {
        Notice(QStringLiteral("EMS 대표품명 등록 기준을 하나라도 지정하셔야 합니다."), HSCODE_MR);
        return;
    }
    // Only the first basis needs the HS code and the product name; the other two save with them
    // blank.
    if (sin == 0) {
        if (HSCODE_MR->text().trimmed().isEmpty() || ITMSIN_MR->text().trimmed().isEmpty()) {
            Notice(QStringLiteral(
                       "기본 마스터 정보로 등록할때는 대표품목과 HS코드는 필수 입력입니다."),
                   HSCODE_MR);
            return;
        }
        // The trimmed length is measured: 33 characters fail even though the edit accepts 54.
        if (ITMSIN_MR->text().trimmed().size() > 32) {
            Notice(QStringLiteral("대표품명은 32자 이내여야 합니다"), ITMSIN_MR);
            return;
        }
    }
    IntakeOptions o;
    o.cuscde = Customer();
    o.sonprn = ComboSonprn->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    o.ordprn = ComboOrdprn->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    o.multii = ComboMultii->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    // Each line reverses the ShowOptions mapping, so loading and saving without a change stores
    // the same codes.
    o.opnbat = comopnbat->currentIndex() == 0 ? QStringLiteral("Y") : QStringLiteral("N");
    o.spncde = Comspncde->currentIndex() == 0 ? QStringLiteral("N") : QStringLiteral("Y");
    o.kpackt = Comkpacket->currentIndex() == 0 ? QStringLiteral("Y") : QStringLiteral("N");
    o.sinitm = QString::number(sin);
    o.laytyp = LAYTYP_SA->text();
    o.hscode = HSCODE_MR->text();
    o.itmsin = ITMSIN_MR->text();
    o.koritm = KORITM_MR->text();
    try {
        // The hidden choices hold this customer's values only after a find for it; otherwise
        // the stored ones stay.
        SaveIntakeOptions(fKDM->db, o, m_loadedFor == Customer());
        // As the options are, the phone is refused only after they were written.
        const QString phoneRefusal = IntakePhoneRefusal(CUSTEL_SA->text());
        if (!phoneRefusal.isEmpty()) {
            Notice(phoneRefusal, CUSTEL_SA);
            return;
        }
        SaveCustomerPhone(fKDM->db, Customer(), CUSTEL_SA->text());
    } catch (const DataError& e) {
        showError(e, this);
        return;
    }
    // Reached only when both the options and the phone were written.
    Notice(QStringLiteral("저장되었습니다.."), nullptr);
}

void TfLB5201::LoadAliases() {
    // Without a code the grid keeps its previous rows.
    if (Customer().isEmpty()) return;
    RemoteDataset ds(&fKDM->db);
    ds.setSql(QStringLiteral("SELECT A.CUSCDE, B.CUSNME, A.SERGBN, A.REMARK FROM J108 A "
                             "LEFT JOIN L003 B ON B.CUSCDE = A.CUSCDE WHERE A.CUSCDE = ? "
                             "ORDER BY A.SERGBN"));
    ds.setParams({Customer()});
    ds.open();
    // Cleared first so the grid ends up holding only this customer's rows, ordered by service.
    cxGrid2->ClearAll();
    cxGrid2->SelectFromDB2(&ds);
}

// TextArray holds one vector per column, indexed by zero-based data row; an unknown field or an
// out-of-range row gives an empty string instead of throwing.
QString TfLB5201::AliasCell(const QString& field, int dataRow) const {
    const int col = cxGrid2->FindCi(field);
    if (col < 0 || size_t(col) >= cxGrid2->TextArray.size()) return {};
    const auto& column = cxGrid2->TextArray[size_t(col)];
    return dataRow >= 0 && size_t(dataRow) < column.size() ? column[size_t(dataRow)].toString()
                                                           : QString();
}

// A linear scan returning the first zero-based row whose service equals the given one, or -1; with
// rows E and K, "K" gives 1.
int TfLB5201::AliasRowOf(const QString& service) const {
    for (int r = 0; r < cxGrid2->RecordCount(); ++r)
        if (AliasCell(QStringLiteral("SERGBN"), r) == service) return r;
    return -1;
}

void TfLB5201::cxButton3Click() {
    if (Customer().isEmpty()) {
        ShowMessage(QStringLiteral(" 업체코드는 필수 입니다. "), this);
        return;
    }
    // With no service chosen the click is silently ignored, before the service and alias message
    // below could show.
    if (cxCombo->currentIndex() < 0) return;
    // The code comes from the combo's text, not from m_serviceCodes by index.
    const QString service = ServiceCodeOfItem(cxCombo->currentText());
    if (service.isEmpty() || edit1->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral(" 서비스구분과 별칭명은  반드시 지정되야 합니다. "), this);
        return;
    }
    // The whole alias text is tested against the W-001 codes, so a comma-separated list in which
    // any entry is refused stops the registration.
    if (AliasesShadowServiceCode(edit1->text(), m_serviceCodes)) {
        ShowMessage(
            QStringLiteral(" 시스템 코드에 등록된 기본키 값으로 별칭명을 등록할수 없습니다. "),
            this);
        return;
    }
    // Checked against the loaded grid: one alias row per service is kept, and a second one is
    // refused with a beep.
    if (AliasRowOf(service) >= 0) {
        ShowMessage(QStringLiteral("   서비스 구분별로 하나의 별칭명만 등록할 수 있습니다. "),
                    this);
        QApplication::beep();
        return;
    }
    try {
        AddServiceAlias(fKDM->db, Customer(), service, edit1->text());
        // Inside the try, so a failed reload shows its error and skips the confirmation.
        LoadAliases();
    } catch (const DataError& e) {
        showError(e, this);
        return;
    }
    // The confirmation is parented to the hosting window when there is one.
    ShowMsgDlg(QStringLiteral(" 등록 되었습니다. "), mkConfirmation, TMessageButtons{mbYes},
               QStringLiteral("확인"), parentWidget() ? parentWidget() : this);
}

void TfLB5201::cxButton1Click() {
    // CurrentDataRow counts from 1: with three rows and the third focused, row is 3 and data row 2
    // is read. An empty grid or an out-of-range row makes the click do nothing.
    const int row = cxGrid2->CurrentDataRow;
    if (cxGrid2->RecordCount() <= 0 || row < 1 || row > cxGrid2->RecordCount()) return;
    // The customer is taken from the grid row rather than the code edit, so the row shown is the
    // one removed, and no confirmation is asked.
    const QString cus = AliasCell(QStringLiteral("CUSCDE"), row - 1);
    const QString ser = AliasCell(QStringLiteral("SERGBN"), row - 1);
    try {
        RemoveServiceAlias(fKDM->db, cus, ser);
        LoadAliases();
    } catch (const DataError& e) {
        showError(e, this);
    }
}

void TfLB5201::cxComboClick() {
    // Only a combo with no current item loses its placeholder text; an activation that picked a
    // service leaves it untouched.
    if (cxCombo->currentIndex() < 0) cxCombo->setPlaceholderText(QString());
}
