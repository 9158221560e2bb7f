/*
 * A waybill tracking screen. A number typed or scanned into DUNCDE_SA is normalised and looked up
 * over each key column in turn, and the first query that returns rows fills the read-only record
 * area. The number is also added to the day's history file and to the host's quick-search box, and
 * the carrier's tracking page is loaded for it. Staff additionally get the L114 customer-service
 * lines under their own navigator CA1, plus a delivery-completion dialog; customers get only
 * search and print. Function keys pressed in the record area are mapped onto navigator actions
 * through RecordAreaKey.
 */
#include "tracking/LI5126.h"

#include "framework/ScreenHost.h"
#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FieldKit.h"
#include "platform/DataError.h"
#include "platform/Decimal.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"
#include "shell/QuickSearch.h"
#include "shell/Session.h"
#include "tracking/FieldRows.h"
#include "tracking/LI5126W.h"
#include "tracking/LI5129W.h"
#include "tracking/LR5127.h"
#include "tracking/TrackingPageView.h"
#include "tracking/TrackingRules.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// Shown when no key column finds the number.
const QString kNotFound = QStringLiteral("조회된 결과가 없습니다.");

// The record area's fields in reading order: the waybill, the receiver and sender, the goods,
// the weights and charges. LAYNME shows in LAYNMEDSC_MR.
struct RecordField {
    const char* field;
    const char* title;
};
// The order here is the reading order: BuildRecordArea places three fields per row. OWNAD1 and
// OWNAD2 are created but hidden, and are shown joined in OWNADD.
const RecordField kRecordFields[] = {
    {"DUNCDE", "운송장번호"},   {"TAKCDE", "택배사"},       {"CUSCDE", "거래처"},
    {"ADMCHH", "차수"},         {"ADMSER", "순번"},         {"ADDDAT", "접수일자"},
    {"GIPDAT", "집하일자"},     {"BAEDAT", "배송일자"},     {"ENDDAT", "종료일자"},
    {"ENTNME", "입력/접수"},    {"LAYNME", "레이아웃"},     {"ORDCDE", "주문번호"},
    {"SERNME", "서비스"},       {"WIPGBNDSC", "요금구분"},  {"DAAJNG", "통화"},
    {"BIZSABDSC", "대리점명"},  {"MEMNME", "수화인성명"},   {"OWNTEL", "전화번호"},
    {"MODTEL", "모바일"},       {"OWNZIP", "우편번호"},     {"OWNAD1", "주소1"},
    {"OWNAD2", "주소2"},        {"OWNADD", "주소"},         {"GUKNME", "국가"},
    {"SNDNME", "송화인성명"},   {"SNDTEL", "전화번호"},     {"SNDMOD", "모바일"},
    {"SNDZIP", "우편번호"},     {"SNDAD1", "주소1"},        {"SNDAD2", "주소2"},
    {"ITMLST", "냬품명"},       {"ITMOP1", "규격(모델명)"}, {"HSCODE", "HSCODE"},
    {"ITMSIN", "신고용상품명"}, {"ORDQTY", "내품수량"},     {"ORDAMT", "내품가격"},
    {"ITMGBNDSC", "물품종류"},  {"ITMTYP", "상품구분"},     {"WEIGHT", "실중량"},
    {"WEIGH2", "부피중량"},     {"AIRAMT", "실운임"},       {"DOOAMT", "부피운임"},
    {"HALRAT", "EMS할인율"},    {"CHUAMT", "추가할증금액"}, {"CHUAM2", "부피추가할증금액"},
};

// The bar between the lines and the page: dragging it sizes the grid area above it.
class SizingBar : public QFrame {
public:
    SizingBar(QWidget* sized, QWidget* parent) : QFrame(parent), m_sized(sized) {
        setFixedHeight(5);
        setFrameShape(QFrame::HLine);
        // A 5-pixel horizontal line that shows the vertical resize cursor.
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // The press records the starting point, so each move is measured from it rather than added
        // up step by step.
        m_startY = e->globalPosition().toPoint().y();
        m_startHeight = m_sized->height();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        const int dy = e->globalPosition().toPoint().y() - m_startY;
        // The height never drops below 40. For example, starting at 150 and dragging up 200 pixels
        // gives -50, which is raised to 40.
        m_sized->setFixedHeight(qMax(40, m_startHeight + dy));
    }

private:
    QWidget* m_sized;
    int m_startY = 0;
    int m_startHeight = 0;
};

// A weight or an amount as stored; a text that is no number counts as none.
bool isZero(const QString& number) {
    // The text is trimmed before parsing. A text that does not parse counts as zero, so callers
    // show the fallback value instead.
    const std::optional<Decimal> d = Decimal::parse(number.trimmed());
    return !d || d->isZero();
}

} // namespace

TfLI5126::TfLI5126(QWidget* owner)
    : TSuperForm(owner), main_qry(fKDM ? &fKDM->db : nullptr), SA_QRY(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLI5126"));
    setWindowTitle(QStringLiteral("송장추적조회-"));
    Tag = 1; // closes without asking
    move(0, 0);
    resize(800, 750);
    // The areas are stacked top to bottom: search, record, lines bar, lines grid, sizing bar and
    // web page.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    RemoteConnection* db = fKDM ? &fKDM->db : nullptr;

    // ---- search area ----
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setFixedHeight(48);
    CA = new TkcNavigator(SA);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(db);
    CA->SetBtnCaption(Nick1B, QStringLiteral("송장 신규출력"));
    CA->SetBtnCaption(Nick3B, QStringLiteral("송장 히스토리"));
    CA->SetVisibleButtons(TButtonSet{FindB, PrintB});
    DUNCDE_SALabel = FieldTitle(SA, QString(), QStringLiteral("DUNCDE_SALabel"));
    DUNCDE_SA = textEdit(SA, QStringLiteral("DUNCDE"), QStringLiteral("주문번호"),
                         {.name = QStringLiteral("DUNCDE_SA"),
                          .at = QRect(128, 12, 180, 21),
                          .transaction = ttNone,
                          .length = 20,
                          .modeChange = false,
                          .label = DUNCDE_SALabel});
    DUNCDE_SALabel->setText(QStringLiteral("연결운송장번호( F1)"));
    // A scanned code (34 characters) must reach the display whole: it shortens it itself.
    DUNCDE_SA->setMaxLength(40);
    CHNCDE_SA = textEdit(SA, QStringLiteral("CHNCDE"), QStringLiteral("연결송장번호"),
                         {.name = QStringLiteral("CHNCDE_SA"),
                          .at = QRect(316, 12, 150, 21),
                          .transaction = ttNone,
                          .length = 13,
                          .modeChange = false});
    CHNCDE_SA->setMaxLength(40);
    // One row of two cells. The linked-number edit is titled by its own attribute label.
    PlaceFieldRows({{{DUNCDE_SALabel, {DUNCDE_SA}}, {CHNCDE_SA->AttrLabel(), {CHNCDE_SA}}}}, 6, 12);
    // The navigator sits 16 pixels right of the last field, but never left of x 560. For example,
    // fields ending at 470 put it at 560, and fields ending at 600 put it at 616.
    CA->move(std::max(560, RightmostEdge(SA) + 16), 4);
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L111");
    SA->init(m_saAttr);
    layout->addWidget(SA);
    // The filter catches double-clicks and click releases on the number field.
    DUNCDE_SA->installEventFilter(this);

    // ---- record area ----
    MR = new TkcPanel(this);
    MR->setObjectName(QStringLiteral("MR"));
    BuildRecordArea();
    m_mrAttr.AreaMode = amMR;
    m_mrAttr.AreaType = atNone;
    m_mrAttr.AreaModeIndex = 2;
    m_mrAttr.Navigator = CA;
    m_mrAttr.TableName = QStringLiteral("L111");
    MR->init(m_mrAttr);
    layout->addWidget(MR);

    // ---- customer-service lines ----
    CAPanel = new QFrame(this);
    CAPanel->setObjectName(QStringLiteral("CAPanel"));
    CAPanel->setFixedHeight(44);
    auto* bar = new QHBoxLayout(CAPanel);
    bar->setContentsMargins(2, 2, 2, 2);
    CA1 = new TkcNavigator(CAPanel);
    CA1->setObjectName(QStringLiteral("CA1"));
    CA1->SetDataSource(db);
    CA1->SetVisibleButtons(TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB});
    bar->addWidget(CA1);
    DeliveryButton = new QPushButton(QStringLiteral("배송완료등록"), CAPanel);
    DeliveryButton->setObjectName(QStringLiteral("DeliveryButton"));
    connect(DeliveryButton, &QPushButton::clicked, this, [this] { wf_OpenDelivery(); });
    bar->addWidget(DeliveryButton);
    kcNavi = CA1;
    layout->addWidget(CAPanel);

    MG = new TkcPanel(this);
    MG->setObjectName(QStringLiteral("MG"));
    MG->setFixedHeight(150);
    auto* gridLayout = new QVBoxLayout(MG);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grd1 = new TktGrid(MG);
    grd1->setObjectName(QStringLiteral("grd1"));
    gridLayout->addWidget(grd1);
    m_mgAttr.AreaMode = amMG;
    m_mgAttr.AreaType = atGridOnly;
    m_mgAttr.AreaModeIndex = 3;
    m_mgAttr.Navigator = CA1;
    m_mgAttr.TableName = QStringLiteral("L114");
    MG->init(m_mgAttr);
    BuildLinesGrid(bar);
    layout->addWidget(MG);
    // Dragging this bar changes MG's fixed height.
    Splitter1 = new SizingBar(MG, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(Splitter1);

    // ---- the carrier's page ----
    WebBrowser1 = new TrackingPageView(this);
    WebBrowser1->setObjectName(QStringLiteral("TrackingPage"));
    // Stretch 1 gives the page all the height the fixed-height areas leave.
    layout->addWidget(WebBrowser1, 1);
}

TfLI5126::~TfLI5126() = default;

void TfLI5126::BuildRecordArea() {
    constexpr int kColumns = 3;
    QList<FieldRow> rows;
    for (const RecordField& f : kRecordFields) {
        const QString field = QString::fromLatin1(f.field);
        // The two address halves get no title label and no cell. They exist only so their values
        // can be read.
        const bool hidden = field == QLatin1String("OWNAD1") || field == QLatin1String("OWNAD2");
        // LAYNME alone departs from the FIELD_MR naming.
        const QString name = field == QLatin1String("LAYNME") ? QStringLiteral("LAYNMEDSC_MR")
                                                              : field + QStringLiteral("_MR");
        TkcEdit* edit = textEdit(MR, field, QString::fromUtf8(f.title),
                                 {.name = name,
                                  .at = QRect(0, 0, 160, 21),
                                  .transaction = ttSelectOnly,
                                  .length = 1000,
                                  .modeChange = false,
                                  .titleLabel = !hidden});
        edit->setReadOnly(true);
        m_record.insert(field, edit);
        if (hidden) {
            edit->hide();
            continue;
        }
        // A new row starts when the last one holds three cells. The 43 shown fields make 14 full
        // rows and a last row with one cell.
        if (rows.isEmpty() || rows.last().size() == kColumns) rows.append(FieldRow());
        rows.last().append(FieldCell{edit->AttrLabel(), {edit}});
    }
    // The area's height is fixed to what the placed rows need.
    MR->setFixedHeight(PlaceFieldRows(rows, 4, 4));
    // The three columns show whole however wide the titles come out.
    resize(std::max(width(), RightmostEdge(MR) + 4), height());
}

TkcEdit* TfLI5126::RecordEdit(const QString& field) const {
    // An unknown field gives null, so callers must pass one of kRecordFields.
    return m_record.value(field, nullptr);
}

bool TfLI5126::IsCustomer() const {
    return gUserKind == UserKind::Customer;
}

void TfLI5126::wf_InitForm() {
    // Clears the search, the record area and the PIKCHK kept from the last lookup.
    PIKCHK.clear();
    SA->clearData();
    MR->clearData();
    RecordEdit(QStringLiteral("OWNAD1"))->hide();
    RecordEdit(QStringLiteral("OWNAD2"))->hide();
    CA->SetCurStateMode(smBrowse);
    const bool customer = IsCustomer();
    // Hidden buttons keep their state: the set is enabled while all four are shown.
    CA->SetVisibleButtons(TButtonSet{FindB, PrintB, Nick1B, Nick3B});
    if (customer) {
        // Customers see no customer-service lines.
        CAPanel->hide();
        MG->hide();
        Splitter1->hide();
        // For customers the hidden lines grid also becomes a list with no entry.
        m_gridAttr.GridType = gtListBox;
        m_gridAttr.EntryType = etNone;
        grd1->setGridAttr(m_gridAttr);
        CHNCDE_SA->hide();
        CA->EnableButton(TEnableSet{FindB, PrintB});
    } else {
        CA->EnableButton(TEnableSet{FindB, PrintB, Nick1B, Nick3B});
    }
    // Staff reach the history report; customers see only the search and the print.
    CA->SetVisibleButtons(customer ? TButtonSet{FindB, PrintB} : TButtonSet{FindB, PrintB, Nick3B});
    FocusNumber();
}

void TfLI5126::FocusNumber() {
    DUNCDE_SA->setFocus();
    DUNCDE_SA->selectAll();
}

QString TfLI5126::wf_HistoryFile(const QDate& day) {
    // The history file is derived from the HomeDir registry value and the given day.
    return DayWaybillHistoryFile(RegistryKey::info().readString(QStringLiteral("HomeDir")), day);
}

void TfLI5126::wf_AddDuncde(const QString& number) {
    // A number that cannot be written is lost from the history; the lookup goes on.
    if (wf_find_duncde(number)) return;
    AppendDayWaybillHistory(wf_HistoryFile(QDate::currentDate()), number);
}

bool TfLI5126::wf_find_duncde(const QString& number) const {
    return ReadDayWaybillHistory(wf_HistoryFile(QDate::currentDate())).contains(number);
}

void TfLI5126::AddToQuickSearch(const QString& number) {
    // Without a host, or without its EdtDuncde box, nothing is added.
    auto* host = dynamic_cast<QObject*>(ScreenHost::instance());
    if (!host) return;
    if (auto* box = host->findChild<QComboBox*>(QStringLiteral("EdtDuncde"))) {
        const QString shown = box->currentText();
        box->addItem(number);
        // The box's edit text is restored, because adding an item can replace what it shows.
        box->setEditText(shown);
    }
}

void TfLI5126::wf_Display() {
    // A failed reconnect is swallowed here; the error surfaces when the lookup query is opened.
    if (fKDM && !fKDM->db.isConnected()) {
        try {
            fKDM->db.connect();
        } catch (const DataError&) {
            // The query below reports it.
        }
    }
    const QString typed = DUNCDE_SA->text();
    const QString number = typed.trimmed();
    // A field that is empty or holds only spaces just regains focus, with no history entry and no
    // query.
    if (number.isEmpty()) {
        DUNCDE_SA->setFocus();
        return;
    }
    // The history takes the number as typed: a trailing blank makes a line of its own.
    wf_AddDuncde(typed);
    AddToQuickSearch(typed);

    main_qry.close();
    // Cleared so that a failed lookup does not leave the previous waybill's INNENDNME behind.
    INNENDNME.clear();
    // CA1 stays in insert mode only during the lookup; every way out of this method returns it to
    // browse.
    CA1->SetCurStateMode(smInsert);

    const UserSession user = CurrentUserSession();
    // The lookup uses the normalised key, while the history and quick search keep the number as
    // typed.
    const QString key = NormalizeScanCode(number);
    int found = 0;
    try {
        // The columns are tried in order and the first one with rows wins. For example, if the
        // first column finds 0 rows and the second finds 1, main_qry holds the second column's
        // result.
        for (const QString& column : kWaybillKeyColumns) {
            const SqlFragment statement = WaybillQuery(column, key, user);
            main_qry.setSql(statement.text);
            main_qry.setParams(statement.params);
            main_qry.open();
            found = main_qry.recordCount();
            if (found > 0) break;
        }
    } catch (const DataError& e) {
        CA1->SetCurStateMode(smBrowse);
        // Errors are shown in a message box titled with the screen's title; focus then goes back
        // to the number field.
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        FocusNumber();
        return;
    }
    if (found == 0) {
        CA1->SetCurStateMode(smBrowse);
        Notice(kNotFound, DUNCDE_SA);
        return;
    }
    // The area is filled from the query first; the lines below then overwrite the fields that need
    // formatting or fallbacks.
    MR->RefreshSelectData(&main_qry);
    main_qry.first();
    auto value = [this](const char* field) {
        return main_qry.fieldByName(QString::fromLatin1(field)).asString();
    };
    auto show = [this](const char* field, const QString& text) {
        RecordEdit(QString::fromLatin1(field))->setText(text);
    };

    for (const char* phone : {"OWNTEL", "MODTEL", "SNDTEL", "SNDMOD"})
        show(phone, rm_format_Telephone(value(phone)));
    show("GIPDAT", value("GIPDAT"));
    // Volume values fall back to their actual counterparts when zero or not a number. For example,
    // WEIGH2 "0" with WEIGHT "2.5" shows 2.5, and the same applies to DOOAMT/AIRAMT and
    // CHUAM2/CHUAMT.
    show("WEIGH2", isZero(value("WEIGH2")) ? value("WEIGHT") : value("WEIGH2"));
    show("DOOAMT", isZero(value("DOOAMT")) ? value("AIRAMT") : value("DOOAMT"));
    show("CHUAM2", isZero(value("CHUAM2")) ? value("CHUAMT") : value("CHUAM2"));
    CHNCDE_SA->setText(value("CHNCDE"));
    // A search by linked or order number goes on with the waybill number.
    DUNCDE_SA->setText(value("DUNCDE"));
    show("ITMLST", value("ITMLST"));
    // The two halves are joined with one blank, which is kept even when one half is empty.
    show("OWNADD", value("OWNAD1") + u' ' + value("OWNAD2"));

    // A single-entry waybill on credit without a sender shows the customer's own.
    if (value("ADMCHH").toInt() == 998 && value("PIKCHK") == QLatin1String("1")) {
        const auto fill = [&](const char* field, const char* from) {
            // Only fields that are still empty take the customer's value; a sender value already
            // present is kept.
            if (RecordEdit(QString::fromLatin1(field))->text().isEmpty()) show(field, value(from));
        };
        fill("SNDZIP", "CUSZIP");
        fill("SNDAD1", "SNDAD11");
        fill("SNDAD2", "SNDAD22");
        fill("SNDTEL", "SNDTEL1");
    }

    // These values are kept in members after the query for use outside this method.
    INNENDNME = value("INNENDNME");
    WIPGBN = value("WIPGBN");
    OWNZIP = value("OWNZIP");
    PIKCHK = value("PIKCHK");
    PIKPRN = value("PIKPRN");

    // For staff, any pending lines record is cancelled before the new waybill's lines are read.
    if (!IsCustomer()) grd1->CancelRecord();
    // Back to browsing for every user, so that F2 finds again.
    CA1->SetCurStateMode(smBrowse);
    wf_Display1();
    wf_Display3();
    FocusNumber();
}

void TfLI5126::wf_Display3() {
    try {
        // The URL is built from gWEBURL and the waybill number now in DUNCDE_SA, which is the
        // found DUNCDE rather than what was typed.
        WebBrowser1->navigate(TrackingPageUrl(gWEBURL, DUNCDE_SA->text()));
    } catch (const std::exception&) {
        // The page is the carrier's; the screen works without it.
    }
}

void TfLI5126::DUNCDE_SADblClick() {
    auto* popup = new TfLI5126W(this);
    // 20 pixels right of the field's left edge, just below it, kept on the screen.
    const QPoint below = DUNCDE_SA->mapToGlobal(QPoint(20, DUNCDE_SA->height() - 1));
    QRect frame(below, popup->size());
    if (const QScreen* screen = DUNCDE_SA->screen()) {
        const QRect area = screen->geometry();
        // A popup that would cross the screen's right or bottom edge is moved back so that its
        // edge meets the screen's.
        if (frame.right() > area.right()) frame.moveRight(area.right());
        if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    }
    popup->move(frame.topLeft());
    const int result = popup->ShowModal();
    if (result == mrOk) {
        // Only an accepted choice replaces the number; the popup is deleted either way.
        DUNCDE_SA->setText(popup->SelectedNumber());
        DUNCDE_SA->setFocus();
    }
    delete popup;
}

void TfLI5126::wf_OpenDelivery() {
    auto* dialog = new TfLI5129W(this);
    // The dialog is given this screen before it is shown, and it is deleted once it closes.
    dialog->OwnForm = this;
    dialog->ShowModal();
    delete dialog;
}

void TfLI5126::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        if (ActiveControl() == DUNCDE_SA) {
            // Enter in the number field normalises the scan and runs the lookup.
            DUNCDE_SA->setText(NormalizeScanCode(DUNCDE_SA->text()));
            wf_Display();
            // The Enter itself goes on as every Enter of the screen.
        }
    }
    QWidget* focused = ActiveControl();
    // Keys in the record area that RecordAreaKey handles are consumed by zeroing Key and skipping
    // the base handler.
    if (focused && MR->isAncestorOf(focused) && RecordAreaKey(Key)) {
        Key = 0;
        return;
    }
    TSuperForm::FormKeyDown(Key, Shift);
}

bool TfLI5126::RecordAreaKey(int key) {
    struct Binding {
        int key;
        TNickName button;
    };
    static const Binding kKeys[] = {
        {Qt::Key_F2, FindB},  {Qt::Key_F3, NewB},   {Qt::Key_F4, SaveB},      {Qt::Key_F5, DeleteB},
        {Qt::Key_F6, Nick1B}, {Qt::Key_F10, HelpB}, {Qt::Key_Escape, CancelB}};
    // nonMoveNext is a one-shot flag: it is read and reset on every call, so it suppresses only
    // the next arrow or Enter move.
    const bool stay = nonMoveNext;
    nonMoveNext = false;
    for (const Binding& b : kKeys) {
        if (b.key != key) continue;
        // An action runs only if CA enables the button and CA1 shows it, but the key is consumed
        // either way.
        if (CA->GetEnableSet().contains(b.button) && CA1->VisibleButtons().contains(b.button))
            RunNavigatorAction(b.button);
        return true;
    }
    QWidget* focused = ActiveControl();
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!stay) SelectNext(focused, true);
        return true;
    case Qt::Key_Up:
        // Up does nothing on the first control in tab order.
        if (!stay && TabOrderOf(focused) != 0) SelectNext(focused, false);
        return true;
    default:
        return false;
    }
}

void TfLI5126::FormActivate() {
    TSuperForm::FormActivate();
    // While the lines are being browsed, activation puts focus and selection back on the number
    // field.
    if (CA1->GetCurStateMode() == smBrowse) FocusNumber();
}

bool TfLI5126::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DUNCDE_SA) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // After the click's own handling, so the field keeps its text.
            QTimer::singleShot(0, this, [this] { DUNCDE_SADblClick(); });
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, DUNCDE_SA, [this] { DUNCDE_SA->selectAll(); });
    }
    return TSuperForm::eventFilter(watched, event);
}

void TfLI5126::wf_Nick3_CA() {
    // Without a number there is no report.
    if (DUNCDE_SA->text().isEmpty()) return;
    // The report form stays with this screen, never shown itself; one serves every run.
    auto* report = findChild<TfLR5127*>(QString(), Qt::FindDirectChildrenOnly);
    if (!report) report = new TfLR5127(this);
    report->hide();
    report->DUNCDE_SA->setText(DUNCDE_SA->text());
    // The report is run with the number copied from this screen.
    report->wf_PrintOfReport(QStringLiteral("-v"));
}
