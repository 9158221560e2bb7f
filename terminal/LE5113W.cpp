/*
 * Runs the terminal weighing dialog: a weight comes from the scale port or is typed, a waybill
 * number is scanned, the parcel is read and priced, then it is saved, labelled and added to the
 * owning list. Control passes on Enter: weight to number; number runs wf_Scan, which prices by
 * weight in wf_ChargeByWeight. From there wf_print saves at once, or the dimensions are entered
 * and height leads to wf_ChargeByVolume and then wf_print. The globals gScanEntered,
 * gShipmentCustomer and the g*Wonamt/Chuamt fees carry one parcel's state between these steps.
 * gScanEntered must be true for any pricing or save. Collected copies everything into the parcel
 * that TerminalWeighing stores.
 */
#include "terminal/LE5113W.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/kit/FieldKit.h"
#include "platform/DataError.h"
#include "platform/HttpGet.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "platform/ScalePort.h"
#include "platform/ShellPrint.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LE5127.h"
#include "terminal/ScaleSetupDialog.h"
#include "terminal/TerminalFields.h"
#include "terminal/WeighedList.h"
#include "waybill/PrintDispatch.h"
#include "waybill/PrintFormSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <exception>
#include <stdexcept>

namespace {

const QString kWorkFailed = QStringLiteral("작업중 에러가 발생하였습니다 다시 등록해 주세요.. ");
const QString kScaleSetupNeeded = QStringLiteral("통신 설정을 해주시면 에러가 나지 않습니다.");
const QString kScaleFailed = QStringLiteral("저울통신 오류가  발생하였습니다.") + u'\r' +
                             QStringLiteral("해당 메뉴를 닫고 다시 실행해 주세요");
const QString kScaleStored =
    QStringLiteral("통신 설정을 변경하거나 초기 설정한  이후에는 해당 메뉴를 닫았다 다시 실행해 "
                   "주어야 연결이 됩니다..") +
    u'\r' + QStringLiteral("그리고 다른  저울 통신용 접속  프로그램연결을 끊어주세요");

// Both the main Return key and the keypad Enter count as Enter.
bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Marks an Enter as handled when the handler ends: the focus it moved must stay where it went.
// Set any earlier, the edit that takes the focus would clear the mark again on its entry.
struct EnterHandled {
    EnterHandled() = default;
    EnterHandled(const EnterHandled&) = delete;
    EnterHandled& operator=(const EnterHandled&) = delete;
    ~EnterHandled() { gKeyHandled = true; }
};

// Places a named check box at a fixed position; the dialog is laid out by absolute geometry
// throughout.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, QRect at) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    return box;
}

} // namespace

// qry is bound to the shared connection only when fKDM exists; PrintLabelForm hands it to the
// print kit.
TfLE5113W::TfLE5113W(QWidget* owner) : TSuperForm(owner), qry(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLE5113W"));
    setWindowTitle(QStringLiteral("터미널중량등록"));
    Tag = 1; // a working dialog of the list: it closes without asking
    resize(820, 300);
    RemoteConnection* db = fKDM ? &fKDM->db : nullptr;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 0, 820, 300);
    CA = new TkcNavigator(SA);
    CA->setObjectName(QStringLiteral("CA"));
    // CA stays hidden and buttonless; it is kept only as the navigator that initSearchArea is
    // given for the search area.
    CA->SetDataSource(db);
    CA->SetVisibleButtons(TButtonSet{});
    CA->hide();
    using TerminalFields::unbound;
    // Titles stand in a column left of the edits at x 100, the second column's at x 400.
    auto number = [this](const char* field, const QString& title, const char* name, QRect at,
                         QWidget* label = nullptr) {
        FieldOptions options = unbound(name, at);
        options.label = label;
        TkcNumEdit* edit = numEdit(SA, QString::fromLatin1(field), title, options);
        // The limit is the operator's: a fee or weight the screen works out stays whole.
        LimitTypedLength(edit, 9);
        return edit;
    };

    FieldOptions weight = unbound("WEIGHT_SA", QRect(100, 10, 110, 24));
    weight.required = true;
    WEIGHT_SA = numEdit(SA, QStringLiteral("WEIGHT"), QStringLiteral("실중량"), weight);
    // The weight gets the same nine-character typing limit as the other number edits built by the
    // number lambda.
    LimitTypedLength(WEIGHT_SA, 9);
    DUNCDE_SA = textEdit(SA, QStringLiteral("duncde"), QStringLiteral("송장번호"),
                         unbound("DUNCDE_SA", QRect(400, 10, 220, 24)));
    // A routing scan of 34 characters must arrive whole: the scan shortens it itself.
    DUNCDE_SA->setMaxLength(40);
    ch_chn = checkBox(SA, "ch_chn", QStringLiteral("현지송장"), QRect(630, 10, 90, 24));
    AIRAMT_SA = number("AIRAMT", QStringLiteral("배송비"), "AIRAMT_SA", QRect(100, 40, 110, 24));
    GUKNME_SA = TerminalFields::nameEdit(SA, "GUKNME", "GUKNME_SA", QRect(460, 40, 160, 24));
    GUKGAA_SA = TerminalFields::countryEdit(
        SA, QStringLiteral("국  가"), PopupQuery("select GUKGAA[코드], GUKNME[코드명] from R001 "),
        "GUKGAA_SA", QRect(400, 40, 56, 24), GUKNME_SA);
    CHNCDE_SA = textEdit(SA, QStringLiteral("CHNCDE"), QStringLiteral("현지송장"),
                         unbound("CHNCDE_SA", QRect(100, 70, 200, 24)));
    // As with the waybill number, the local number may be pasted or filled longer than a typed
    // one.
    CHNCDE_SA->setMaxLength(40);
    SERNME_SA = TerminalFields::nameEdit(SA, "SERNME", "SERNME_SA", QRect(460, 70, 160, 24));
    SERGBN_SA = TerminalFields::serviceEdit(
        SA, "SERGBN", QStringLiteral("서비스구분"),
        PopupQuery("Select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE ='W-001' AND "
                   "REMAR5='Y'  "),
        "SERGBN_SA", QRect(400, 70, 56, 24), SERNME_SA);
    cxCheckBox1 = checkBox(SA, "cxCheckBox1", QStringLiteral("고 정"), QRect(630, 70, 60, 24));
    // Hidden, yet still read: when checked, a scan keeps the typed service and the clearing after
    // a save leaves it in place.
    cxCheckBox1->hide();
    SGAROO_SA = number("SGAROO", QStringLiteral("가 로"), "SGAROO_SA", QRect(100, 100, 70, 24));
    // The three sizes share a row: their short titles sit close to their edits.
    auto sizeTitle = [this](const char* name) {
        auto* label = new TkcLabel(SA);
        label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name));
        label->resize(40, 24);
        return label;
    };
    SSEROO_SA = number("SSEROO", QStringLiteral("세 로"), "SSEROO_SA", QRect(230, 100, 70, 24),
                       sizeTitle("SSEROO_SA"));
    HEIGHT_SA = number("HEIGHT", QStringLiteral("높이"), "HEIGHT_SA", QRect(400, 100, 70, 24),
                       sizeTitle("HEIGHT_SA"));
    // When checked, the dimensions survive scans and saves, and pricing by weight goes straight on
    // to pricing by volume with the kept sizes.
    cxCheckBox2 = checkBox(SA, "cxCheckBox2", QStringLiteral("고 정"), QRect(480, 100, 60, 24));
    WEIGH2_SA = number("WEIGH2", QStringLiteral("부피중량"), "WEIGH2_SA", QRect(100, 130, 110, 24));
    buuchk = checkBox(SA, "buuchk", QStringLiteral("입력"), QRect(220, 130, 60, 24));
    DOOAMT_SA = number("DOOAMT", QStringLiteral("부피운임"), "DOOAMT_SA", QRect(400, 130, 110, 24));
    // The volume fee is written only by the pricing steps, never typed.
    DOOAMT_SA->setEnabled(false);
    chk_mii = checkBox(SA, "chk_mii", QStringLiteral("체크시 미출력"), QRect(100, 160, 140, 24));
    label3 = new QLabel(QStringLiteral("Count:"), SA);
    label3->setObjectName(QStringLiteral("label3"));
    label3->setGeometry(400, 160, 200, 24);
    cxLabel1 = new QLabel(QStringLiteral("연결송장 등록후 반드시 엔터를 눌러 주세요."), SA);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    cxLabel1->setGeometry(100, 190, 400, 24);
    cxButton1 = new QPushButton(QStringLiteral("닫 기"), SA);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(710, 230, 100, 30);
    Exit_SA = new QPushButton(QStringLiteral("닫기"), SA);
    Exit_SA->setObjectName(QStringLiteral("Exit_SA"));
    Exit_SA->setGeometry(730, 10, 80, 24);
    // Without focus, clicking a close button does not pull the focus out of the edit in use.
    for (QPushButton* b : {cxButton1, Exit_SA}) {
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this] { close(); });
    }
    cxButton2 = new QPushButton(QStringLiteral("통신끊기"), SA);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    cxButton2->setGeometry(490, 230, 100, 30);
    cxButton3 = new QPushButton(QStringLiteral("통신설정"), SA);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setGeometry(600, 230, 100, 30);
    for (QPushButton* b : {cxButton2, cxButton3})
        b->setFocusPolicy(Qt::NoFocus);
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
    // Raw chunks from the scale go to comportRxChar; port errors go to ScaleFailed.
    comport = new ScalePort(this);
    comport->setObjectName(QStringLiteral("comport"));
    connect(comport, &ScalePort::chunkReceived, this,
            [this](const QByteArray& chunk) { comportRxChar(chunk); });
    connect(comport, &ScalePort::failed, this, [this] { ScaleFailed(); });

    TerminalFields::initSearchArea(SA, m_saAttr, CA);

    // Each handler reacts only to Enter and moves the focus or runs the next step of the chain.
    WEIGHT_SA->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        WEIGHT_SAKeydown(key);
    };
    DUNCDE_SA->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { text(key); };
    SGAROO_SA->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        SGAROO_SAKeyDown(key);
    };
    SSEROO_SA->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        SSEROO_SAKeyDown(key);
    };
    HEIGHT_SA->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        HEIGHT_SAKeyDown(key);
    };
    WEIGH2_SA->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        WEIGH2_SAKeyDown(key);
    };
    // Enter in the local number is swallowed so it does not move the focus or trigger a save.
    CHNCDE_SA->OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) {
        if (isEnter(key)) gKeyHandled = true;
    };
    connect(buuchk, &QCheckBox::clicked, this, [this] { buuchkClick(); });
    // setChecked emits no clicked signal, so buuchkClick is called directly to enable WEIGH2_SA to
    // match.
    buuchk->setChecked(true);
    buuchkClick();
}

TfLE5113W::~TfLE5113W() = default;

// ---- opening ---------------------------------------------------------------------------------

void TfLE5113W::FormShow() {
    TSuperForm::FormShow();
    // The port is opened on every showing, which is when settings stored through cxButton3 take
    // effect.
    wf_OpenScale();
    // The local number is filled only by the scan and the save, so it is read-only here and
    // disabled at the end of this method.
    CHNCDE_SA->setReadOnly(true);
    // Nothing can be priced or saved until a number has been scanned on this showing.
    gScanEntered = false;
    const WeighingUser user{gUserKind, gCUSCDE, gDAESAB};
    // A fresh TerminalWeighing is made for the current user on each showing; Weighing() builds one
    // lazily if a step runs before this.
    m_weighing = std::make_unique<TerminalWeighing>(fKDM->db, fKDM->db_lock, user);
    gReceiverCode = user.receiverCode();
    if (user.isCustomer()) {
        // buuchk stays checked: a customer always gives the dimensions.
        buuchk->setEnabled(false);
        cxCheckBox1->setEnabled(false);
        ch_chn->hide();
    }
    // Changes made in the printer settings while the screen was closed count from now.
    gLabelSettings = PrintFormSettings::read().dajunprn;
    WEIGHT_SA->setFocus();
    CHNCDE_SA->setEnabled(false);
}

void TfLE5113W::FormClose(TCloseAction& Action) {
    TSuperForm::FormClose(Action);
    // The port is closed only when the close actually goes ahead; a refused close (caNone) keeps
    // the scale connected.
    if (Action != caNone) comport->close();
}

// ---- the scale -------------------------------------------------------------------------------

void TfLE5113W::wf_OpenScale() {
    // A partial line left from an earlier connection is dropped so it cannot join the next
    // reading.
    m_scaleLines.clear();
    if (comport->isOpen()) return;
    const ScaleSettings settings = ScaleSettings::read();
    // A workstation set up without a scale says so with an empty port: weights are typed.
    if (!settings.hasPort()) return;
    // A failed open only shows a notice; the weight can still be typed.
    if (!comport->open(settings)) Notice(kScaleSetupNeeded);
}

void TfLE5113W::comportRxChar(const QByteArray& chunk) {
    try {
        // feed may return no weight (incomplete line) or several; each is shown and taken as an
        // Enter in the weight box would be, moving the focus to the number.
        for (const Decimal& weight : m_scaleLines.feed(chunk)) {
            SetNumber(WEIGHT_SA, weight);
            wf_TakeWeight();
        }
    } catch (const std::exception&) {
        comport->close();
        ScaleFailed();
    }
}

void TfLE5113W::ScaleFailed() {
    // The port is closed by now, so the errors an unplugged cable keeps raising end here.
    m_scaleLines.clear();
    Notice(kScaleFailed);
}

void TfLE5113W::cxButton3Click() {
    const ScaleSettings stored = ScaleSettings::read();
    ScaleSetupDialog dialog(stored, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Stored whether or not anything changed; the port opens with them at the next showing.
    (accepted ? dialog.settings() : stored).write();
    Notice(kScaleStored);
}

void TfLE5113W::cxButton2Click() {
    comport->close();
    m_scaleLines.clear();
}

// Built on first use when a step runs before FormShow has made the session's TerminalWeighing.
TerminalWeighing& TfLE5113W::Weighing() {
    if (!m_weighing)
        m_weighing = std::make_unique<TerminalWeighing>(fKDM->db, fKDM->db_lock,
                                                        WeighingUser{gUserKind, gCUSCDE, gDAESAB});
    return *m_weighing;
}

// Fills the edits from a field-name lookup; a number that does not parse shows as zero rather than
// keeping the old value.
void TfLE5113W::FillFrom(const std::function<QString(const QString& field)>& value) {
    DUNCDE_SA->setText(value(QStringLiteral("DUNCDE")));
    GUKGAA_SA->setText(value(QStringLiteral("GUKGAA")));
    GUKNME_SA->setText(value(QStringLiteral("GUKNME")));
    CHNCDE_SA->setText(value(QStringLiteral("CHNCDE")));
    SERGBN_SA->setText(value(QStringLiteral("SERGBN")));
    SERNME_SA->setText(value(QStringLiteral("SERNME")));
    const struct {
        TkcNumEdit* edit;
        const char* field;
    } numbers[] = {{WEIGHT_SA, "WEIGHT"}, {AIRAMT_SA, "AIRAMT"}, {SSEROO_SA, "SSEROO"},
                   {SGAROO_SA, "SGAROO"}, {HEIGHT_SA, "HEIGHT"}, {WEIGH2_SA, "WEIGH2"},
                   {DOOAMT_SA, "DOOAMT"}};
    for (const auto& n : numbers)
        SetNumber(
            n.edit,
            TerminalWeighing::readNumber(value(QString::fromLatin1(n.field))).value_or(Decimal()));
}

// ---- small helpers ---------------------------------------------------------------------------

Decimal TfLE5113W::Number(const TkcNumEdit* edit) const {
    // The edit's own value is a double; the weights and fees are read from its text instead.
    return TerminalWeighing::readNumber(edit->text()).value_or(Decimal());
}

// Shown in normalized form, so a weight of 2 and one of 2.0 show the same text.
void TfLE5113W::SetNumber(TkcNumEdit* edit, const Decimal& value) {
    ShowText(edit, value.normalized().toString());
}

void TfLE5113W::ShowText(QLineEdit* edit, const QString& text) {
    // A parcel sets some thirty fields, most of them to what they show already; a line edit
    // lays its text out anew on every set, a same text included.
    if (edit->text() != text) edit->setText(text);
}

// Maps a refusal's focus field to its edit; a value outside the cases falls back to the waybill
// number box.
QWidget* TfLE5113W::FieldWidget(WeighingField field) const {
    switch (field) {
    case WeighingField::Weight:
        return WEIGHT_SA;
    case WeighingField::Number:
        return DUNCDE_SA;
    case WeighingField::Service:
        return SERGBN_SA;
    case WeighingField::Width:
        return SGAROO_SA;
    case WeighingField::Length:
        return SSEROO_SA;
    case WeighingField::Height:
        return HEIGHT_SA;
    case WeighingField::Fee:
        return AIRAMT_SA;
    case WeighingField::VolumeWeight:
        return WEIGH2_SA;
    }
    return DUNCDE_SA;
}

// A status-line refusal only writes the status bar and moves the focus; any other opens a notice
// that focuses the field afterwards.
void TfLE5113W::Refuse(const WeighingRefusal& refusal) {
    if (refusal.statusLineOnly) {
        ShowStatusMsg(refusal.message, false);
        FieldWidget(refusal.focus)->setFocus();
        return;
    }
    Notice(refusal.message, FieldWidget(refusal.focus));
}

// Returns true after showing the refusal, so callers just stop.
bool TfLE5113W::ServiceRefused() {
    if (const std::optional<WeighingRefusal> r =
            Weighing().checkService(SERGBN_SA->text().trimmed(), GUKGAA_SA->text().trimmed())) {
        Refuse(*r);
        return true;
    }
    return false;
}

// ---- weight and scan -------------------------------------------------------------------------

void TfLE5113W::WEIGHT_SAKeydown(int& Key) {
    // Other keys pass through untouched.
    if (!isEnter(Key)) return;
    const EnterHandled handled;
    wf_TakeWeight();
}

void TfLE5113W::wf_TakeWeight() {
    // The cut weight is written back so the box shows exactly the weight that pricing and saving
    // will read.
    const Decimal weight = TerminalWeighing::cutWeight(Number(WEIGHT_SA));
    SetNumber(WEIGHT_SA, weight);
    // A new weight for a parcel priced but not saved would leave the old fee beside it: the
    // number must be entered again, which prices the parcel anew.
    if (gScanEntered && weight != m_scannedWeight) gScanEntered = false;
    DUNCDE_SA->setFocus();
}

void TfLE5113W::text(int& Key) {
    // Any key in the number box drops the customer and local number read by the last scan.
    gShipmentCustomer.clear();
    gLoadedLocalNumber.clear();
    if (!isEnter(Key)) {
        // Typing over a scanned number voids the scan: the number must be entered again before
        // anything can be saved.
        gScanEntered = false;
        return;
    }
    const EnterHandled handled;
    try {
        wf_Scan();
    } catch (const DataError& e) {
        Notice(e.message(), DUNCDE_SA);
    }
    // A save from a later key reads the parcel anew.
    m_scanState.reset();
}

void TfLE5113W::wf_Scan() {
    // A list row read for an earlier parcel must not be added for this one.
    m_listedRow.reset();
    // The connection is reopened if it has dropped since the last scan.
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    ShowText(DUNCDE_SA, TerminalWeighing::normalizedScan(DUNCDE_SA->text()));
    // Results of the previous parcel are cleared before the lookup, so a refusal leaves no old fee
    // or country behind.
    SetNumber(WEIGH2_SA, Decimal());
    SetNumber(AIRAMT_SA, Decimal());
    SetNumber(DOOAMT_SA, Decimal());
    ShowText(CHNCDE_SA, QString());
    ShowText(GUKGAA_SA, QString());
    ShowText(GUKNME_SA, QString());
    gWasReceived = false;
    // Set before the lookup; after a refusal it stays true, but the fee is zero, so wf_print still
    // stops at its fee check.
    gScanEntered = true;
    gWeightWonamt = gWeightChuamt = gWeightHalrat = Decimal();
    gVolumeWonamt = gVolumeChuamt = Decimal();

    // When ch_chn is checked the scan is read as a local number rather than a waybill number.
    const ScanResult found = Weighing().scan(DUNCDE_SA->text(), ch_chn->isChecked());
    if (found.refusal) {
        Refuse(*found.refusal);
        return;
    }
    // The parcel is taken as present whenever the scan brings no refusal.
    const ScannedParcel& p = *found.parcel;
    m_scanState = found.state;
    ShowText(DUNCDE_SA, p.duncde);
    // A non-blank receipt date marks the parcel as received before; wf_print then keeps that date
    // instead of taking the server's.
    if (!p.receiptDate.trimmed().isEmpty()) {
        gWasReceived = true;
        gReceiptDate = p.receiptDate;
    }
    gShipmentCustomer = p.customer;
    ShowText(GUKGAA_SA, p.country);
    ShowText(GUKNME_SA, p.countryName);
    ShowText(CHNCDE_SA, p.localNumber);
    SetNumber(WEIGH2_SA, p.weight2);
    SetNumber(DOOAMT_SA, p.volumeFee);
    gLoadedLocalNumber = p.localNumber;
    if (!cxCheckBox2->isChecked()) {
        SetNumber(SGAROO_SA, p.width);
        SetNumber(SSEROO_SA, p.length);
        SetNumber(HEIGHT_SA, p.height);
    }
    if (!cxCheckBox1->isChecked()) {
        ShowText(SERGBN_SA, p.service);
        ShowText(SERNME_SA, p.serviceName);
    }
    // The weight priced with this scan; wf_TakeWeight compares a new weight against it to decide
    // whether the scan still holds.
    m_scannedWeight = Number(WEIGHT_SA);
    // The service is checked after it has been filled from the parcel (or kept by cxCheckBox1),
    // before any price is sought.
    if (ServiceRefused()) return;
    wf_ChargeByWeight();
}

// ---- pricing ---------------------------------------------------------------------------------

void TfLE5113W::wf_ChargeByWeight() {
    // The service was checked by the scan that called this step a moment ago.
    if (Weighing().localNumberShared(CHNCDE_SA->text(), DUNCDE_SA->text())) {
        Notice(TerminalWeighing::kSharedLocalNumber, DUNCDE_SA);
        return;
    }
    // Guards calls that come without a fresh scan.
    if (!gScanEntered) {
        Notice(TerminalWeighing::kScanFirst, DUNCDE_SA);
        return;
    }
    // Cleared first, so the box shows zero if the quote gives no fee.
    SetNumber(AIRAMT_SA, Decimal());
    const FeeQuote q = Weighing().quote(gShipmentCustomer, GUKGAA_SA->text().trimmed(),
                                        Number(WEIGHT_SA), SERGBN_SA->text().trimmed());
    // The weight quote's parts are kept in globals that Collected copies into the saved parcel.
    gWeightWonamt = q.wonamt;
    gWeightChuamt = q.chuamt;
    gWeightHalrat = q.halrat;
    SetNumber(AIRAMT_SA, q.fee);
    if (q.refusal) {
        Refuse(*q.refusal);
        return;
    }
    // Without dimensions the parcel is saved now; with fixed dimensions it is priced by volume at
    // once; otherwise the focus goes to width, and Enter walks width, length and height to pricing
    // by volume.
    if (!buuchk->isChecked()) {
        wf_print();
    } else if (cxCheckBox2->isChecked()) {
        wf_ChargeByVolume();
    } else {
        SGAROO_SA->setFocus();
    }
}

void TfLE5113W::SGAROO_SAKeyDown(int& Key) {
    if (!isEnter(Key)) return;
    const EnterHandled handled;
    SSEROO_SA->setFocus();
}

void TfLE5113W::SSEROO_SAKeyDown(int& Key) {
    if (!isEnter(Key)) return;
    const EnterHandled handled;
    HEIGHT_SA->setFocus();
}

void TfLE5113W::HEIGHT_SAKeyDown(int& Key) {
    if (!isEnter(Key)) return;
    const EnterHandled handled;
    // A database error while pricing by volume is shown with the focus left in the height box.
    try {
        wf_ChargeByVolume();
    } catch (const DataError& e) {
        Notice(e.message(), HEIGHT_SA);
    }
}

void TfLE5113W::wf_ChargeByVolume() {
    if (!gScanEntered) {
        Notice(TerminalWeighing::kScanFirst, DUNCDE_SA);
        return;
    }
    const Decimal width = Number(SGAROO_SA);
    const Decimal length = Number(SSEROO_SA);
    const Decimal height = Number(HEIGHT_SA);
    // Each missing size stops with the focus on that size; Notice returns nothing, so it can be
    // returned directly.
    if (width.isZero()) return Notice(QStringLiteral("가로에 대한 값이 없습니다. "), SGAROO_SA);
    if (length.isZero()) return Notice(QStringLiteral("세로에 대한 값이 없습니다. "), SSEROO_SA);
    if (height.isZero()) return Notice(QStringLiteral("높이에 대한 값이 없습니다. "), HEIGHT_SA);
    // Pricing by volume needs the weight fee first, which wf_print will require anyway.
    if (Number(AIRAMT_SA).isZero())
        return Notice(QStringLiteral("중량값이  없습니다. "), AIRAMT_SA);
    // The computed volume weight replaces whatever the box held, so the quote and the save use the
    // same figure.
    const Decimal volume = TerminalWeighing::volumeWeight(width, length, height);
    SetNumber(WEIGH2_SA, volume);
    const FeeQuote q = Weighing().quote(gShipmentCustomer, GUKGAA_SA->text().trimmed(), volume,
                                        SERGBN_SA->text().trimmed());
    // Only a failed lookup stops here; the fee of any other quote is written and the save goes on.
    if (q.lookupFailed) return Refuse(*q.refusal);
    SetNumber(DOOAMT_SA, q.fee);
    gVolumeWonamt = q.wonamt;
    gVolumeChuamt = q.chuamt;
    // The volume fee may be 0 (no bracket): the parcel is charged by its actual weight.
    wf_print();
}

void TfLE5113W::WEIGH2_SAKeyDown(int& Key) {
    if (!isEnter(Key)) return;
    const EnterHandled handled;
    // A volume weight typed by hand is priced only while dimensions are in use; otherwise Enter
    // does nothing.
    if (!buuchk->isChecked()) return;
    // A zero keeps the focus here until a volume weight is typed.
    if (Number(WEIGH2_SA).isZero()) {
        WEIGH2_SA->setFocus();
        return;
    }
    if (!gScanEntered) {
        Notice(TerminalWeighing::kScanFirst, DUNCDE_SA);
        return;
    }
    try {
        SetNumber(DOOAMT_SA, Decimal());
        // Prices the typed volume weight as it stands, unlike the height path, which computes it
        // from the three sizes.
        const FeeQuote q = Weighing().quote(gShipmentCustomer, GUKGAA_SA->text().trimmed(),
                                            Number(WEIGH2_SA), SERGBN_SA->text().trimmed());
        if (q.refusal) {
            Notice(q.refusal->message, WEIGH2_SA);
            return;
        }
        SetNumber(DOOAMT_SA, q.fee);
        gVolumeWonamt = q.wonamt;
        gVolumeChuamt = q.chuamt;
        wf_print();
    } catch (const DataError& e) {
        Notice(e.message(), WEIGH2_SA);
    }
}

void TfLE5113W::buuchkClick() {
    // The volume weight can be typed only while dimensions are in use.
    WEIGH2_SA->setEnabled(buuchk->isChecked());
}

// ---- save ------------------------------------------------------------------------------------

WeighedParcel TfLE5113W::Collected() const {
    // Everything saved comes from the edits and the pricing globals; the receipt date and time are
    // set by wf_print just before this is called.
    WeighedParcel p;
    p.duncde = DUNCDE_SA->text();
    p.service = SERGBN_SA->text().trimmed();
    p.country = GUKGAA_SA->text().trimmed();
    p.localNumber = CHNCDE_SA->text().trimmed();
    p.loadedLocalNumber = gLoadedLocalNumber;
    p.weight = Number(WEIGHT_SA);
    p.weight2 = Number(WEIGH2_SA);
    p.fee = Number(AIRAMT_SA);
    p.volumeFee = Number(DOOAMT_SA);
    p.width = Number(SGAROO_SA);
    p.length = Number(SSEROO_SA);
    p.height = Number(HEIGHT_SA);
    p.wonamt = gWeightWonamt;
    p.chuamt = gWeightChuamt;
    p.halrat = gWeightHalrat;
    p.wonam2 = gVolumeWonamt;
    p.chuam2 = gVolumeChuamt;
    p.receiptDate = gReceiptDate;
    p.receiptTime = gReceiptTime;
    return p;
}

void TfLE5113W::wf_print() {
    // A zero fee means no weight price was found, so nothing is saved.
    if (Number(AIRAMT_SA).isZero()) {
        Notice(QStringLiteral("실중량은 필수 입력사항입니다. "), WEIGHT_SA);
        return;
    }
    // Only the fee priced for the number now loaded may be saved.
    if (!gScanEntered) {
        Notice(TerminalWeighing::kScanFirst, DUNCDE_SA);
        return;
    }
    // A checked chk_mii skips the label; otherwise the label form and printer must be settled
    // before saving.
    if (!chk_mii->isChecked() && !wf_LabelPrepare()) return;
    try {
        TerminalWeighing& w = Weighing();
        // Saved in the Enter that scanned it, the parcel is as the scan read it a moment ago.
        const ReceiptState state = m_scanState ? *m_scanState : w.readState(DUNCDE_SA->text());
        // The parcel may have been removed since the scan; nothing is saved then.
        if (!state.found) {
            Notice(TerminalWeighing::kNoShipment, DUNCDE_SA);
            return;
        }
        // The receipt's date and time are the server's as the save reads the parcel, which
        // spares the pricing a statement of its own.
        if (!state.received()) gReceiptDate = state.serverNow.left(8);
        // The first eight characters of the server's time give the date and the next four the
        // time: for a 14-digit value, characters 9 to 12.
        gReceiptTime = state.serverNow.mid(8, 4);
        WeighedParcel parcel = Collected();
        SaveResult saved;
        // A received parcel is saved again. The operator is asked about a new local number only
        // when the current one does not suit the service, and a yes asks registerAgain for a new
        // number.
        if (state.received()) {
            bool newNumber = false;
            if (!TerminalWeighing::wf_IsLocalNumberValid(parcel.service, parcel.localNumber)) {
                const QString question =
                    QStringLiteral("이미 등록되었던 ") + state.registrationMoment() +
                    QStringLiteral(" 자료 입니다  변경된 정보값으로 다시 줄력하시겠습니까 예를 "
                                   "누르면 현지 송장이 새로 변경되서 출력 됩니다. .") +
                    u'\r' + QStringLiteral("아니오는 기존 정보로 그대로 출력 됩니다. ");
                newNumber = ShowMsgDlg(question, mkConfirmation, mbYes | mbNo,
                                       QStringLiteral("삭제"), this) == mrYes;
            }
            saved = w.registerAgain(parcel, newNumber);
        } else {
            // A parcel new to the list has its list row read with the save, unless a label is
            // printed: the label step may still change the row (a carrier's local number).
            std::optional<SqlFragment> listRow;
            // Only when no label is printed, an owning list exists and the parcel is not yet
            // listed.
            if (chk_mii->isChecked() && OwnForm && OwnForm->ParcelRow(parcel.duncde) < 0)
                listRow = WeighedList::parcelStatement(parcel.duncde);
            saved = w.registerFirst(parcel, state, gReceiptDate, listRow ? &*listRow : nullptr);
        }
        if (!saved.saved) {
            Refuse(*saved.refusal);
            return;
        }
        // Kept for wf_addBarCode, which adds the parcel to the list from this row.
        m_listedRow = std::move(saved.read);
        // The save may have issued a new local number; it becomes the loaded one for the unlinking
        // in wf_addBarCode.
        ShowText(CHNCDE_SA, saved.localNumber);
        gLoadedLocalNumber = saved.localNumber;
        // A parcel whose label failed stays on the screen, saved but not listed, to be saved
        // (and labelled) again.
        if (!chk_mii->isChecked() && !wf_LabelStep()) return;
        wf_addBarCode();
        ClearAfterSave();
    } catch (const std::exception&) {
        // Any standard exception, database errors included, leaves the screen filled so the parcel
        // can be saved again.
        Notice(kWorkFailed, WEIGHT_SA);
    }
}

// ---- the label -------------------------------------------------------------------------------

bool TfLE5113W::wf_LabelPrepare() {
    // With no label settings read, neither a label nor a save can go ahead.
    if (gLabelSettings.isEmpty()) {
        Notice(TerminalLabels::kNoLabelSettings, nullptr);
        return false;
    }
    // Seeded with the current form and printer, so a service with no matching entry keeps the last
    // choice.
    TerminalLabels::LabelChoice choice{gLabelFormClass, gLabelPrinter};
    if (TerminalLabels::MatchLabelEntry(gLabelSettings, SERGBN_SA->text(), choice)) {
        gLabelFormClass = choice.formClass;
        gLabelPrinter = choice.printer;
    }
    return true;
}

bool TfLE5113W::wf_LabelStep() {
    // 04 and 05 print TfLR5370 only when that form is the one chosen; 06 prints TfLR5375; 01 is
    // numbered through the order-send service and printed as a PDF; any other service needs no
    // label.
    const QString service = TwoDigitService(SERGBN_SA->text());
    if (service == QLatin1String("04") || service == QLatin1String("05")) {
        // Another EMS form named for the service prints nothing here: the parcel is listed.
        if (gLabelFormClass.trimmed().toUpper() != QLatin1String("TFLR5370")) return true;
        return PrintLabelForm(QStringLiteral("TfLR5370"));
    }
    if (service == QLatin1String("06")) return PrintLabelForm(QStringLiteral("TfLR5375"));
    if (service != QLatin1String("01")) return true;
    try {
        // Ordering and numbering must succeed before the PDF at the returned address is printed.
        if (!wf_kuje_PrtReady()) {
            Notice(TerminalLabels::kOrderSendFailed, nullptr);
            return false;
        }
        return wf_prf_print(gLabelPdfUrl);
    } catch (const std::exception&) {
        Notice(TerminalLabels::kPrintFailed, nullptr);
        return false;
    }
}

bool TfLE5113W::PrintLabelForm(const QString& className) {
    // The form and printer are the screen's own choice, not the settings' print mode: the kit
    // takes them as a one-form setting.
    PrintFormSettings chosen;
    chosen.chlrukgbn = QStringLiteral("1");
    chosen.prngbn = className;
    chosen.CurPrintName = gLabelPrinter;
    PrintRequest request;
    request.caller = this;
    request.service = SERGBN_SA->text().trimmed();
    request.orderSheetForms = {className};
    request.numbers = {DUNCDE_SA->text()};
    request.qry = &qry;
    const PrintOutcome outcome = PrintThroughForm(chosen, request);
    // A failure the kit has already shown is not reported a second time.
    if (!outcome.failed) return true;
    if (!outcome.failureShown) Notice(kWorkFailed, WEIGHT_SA);
    return false;
}

bool TfLE5113W::wf_kuje_PrtReady() {
    using namespace TerminalLabels;
    // Cleared so a failure leaves no previous parcel's PDF address behind.
    gLabelPdfUrl.clear();
    // The order-send route serves only parcels for country JP.
    if (GUKGAA_SA->text().trimmed() != QLatin1String("JP")) {
        Notice(kJapanOnly, nullptr);
        return false;
    }
    const QString duncde = DUNCDE_SA->text();
    // The service reads the parcel's weights and charges from L111 as the screen holds them.
    WriteOrderSendParcel(fKDM->db,
                         OrderSendParcel{duncde, SERGBN_SA->text().trimmed(), AIRAMT_SA->text(),
                                         DOOAMT_SA->text(), WEIGHT_SA->text(), WEIGH2_SA->text(),
                                         SGAROO_SA->text(), SSEROO_SA->text(), HEIGHT_SA->text()});
    const HttpHeaders headers{{"Accept", "text/html, */*"},
                              {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    // The wait for the service is bounded by the configured timeout.
    const HttpGetReply reply = HttpGet(OrderSendRequest(AppSettings::orderSendUrl(), duncde),
                                       headers, AppSettings::orderSendTimeoutMs());
    if (!reply.ok) {
        ShowMessage(kApiError, this);
        return false;
    }
    const OrderSendAnswer answer = ReadOrderSendAnswer(reply.body);
    if (!answer.accepted) {
        ShowMessage(answer.message, this);
        return false;
    }
    // The local number is read back from the database, where the service has stored it, rather
    // than taken from the answer.
    CHNCDE_SA->setText(StoredLocalNumber(fKDM->db, duncde));
    gLabelPdfUrl = answer.pdfUrl;
    // Numbering counts as done only with a stored local number, a returned one and a PDF address.
    if (CHNCDE_SA->text().trimmed().isEmpty() || answer.localNumber.isEmpty() ||
        answer.pdfUrl.isEmpty()) {
        ShowMessage(kNumberingFailed, this);
        return false;
    }
    return true;
}

bool TfLE5113W::wf_prf_print(const QString& aulrImg) {
    // An empty problem string means the PDF was downloaded to this path.
    const QString path = TerminalLabels::LabelPdfPath();
    QString problem =
        TerminalLabels::DownloadLabelPdf(aulrImg, path, AppSettings::orderSendTimeoutMs());
    if (problem.isEmpty()) {
        // A terminal without a print command for PDF files prints no carrier labels: the
        // parcel goes on to the list without a word.
        if (ShellPrint::WithFile(ShellPrint::ShellPrintCommand(QStringLiteral("pdf")), path)
                .isEmpty())
            return true;
        // A non-empty string from the shell print is its failure text.
        problem = ShellPrint::PrintUsingShell(path);
    }
    if (problem.isEmpty()) return true;
    ShowMessage(TerminalLabels::kPdfFailed + problem, this);
    return false;
}

void TfLE5113W::wf_addBarCode() {
    // Drops the link of the local number loaded by the scan when the save has given the parcel
    // another one.
    Weighing().unlinkRenumbered(DUNCDE_SA->text(), CHNCDE_SA->text(), gLoadedLocalNumber);
    if (OwnForm) {
        const QString duncde = DUNCDE_SA->text();
        // A listed parcel has its row updated in place with a beep; a new one is added on top from
        // the stored row, which std::exchange hands over once. Only an add raises the count.
        const int row = OwnForm->ParcelRow(duncde);
        if (row >= 0) {
            OwnForm->UpdateParcelRow(row, {{QStringLiteral("GUKGAA"), GUKGAA_SA->text()},
                                           {QStringLiteral("GUKNME"), GUKNME_SA->text()},
                                           {QStringLiteral("WEIGHT"), Number(WEIGHT_SA).toString()},
                                           {QStringLiteral("AIRAMT"), Number(AIRAMT_SA).toString()},
                                           {QStringLiteral("CHNCDE"), CHNCDE_SA->text()},
                                           {QStringLiteral("SSEROO"), Number(SSEROO_SA).toString()},
                                           {QStringLiteral("SGAROO"), Number(SGAROO_SA).toString()},
                                           {QStringLiteral("HEIGHT"), Number(HEIGHT_SA).toString()},
                                           {QStringLiteral("SERGBN"), SERGBN_SA->text()},
                                           {QStringLiteral("SERNME"), SERNME_SA->text()},
                                           {QStringLiteral("WEIGH2"), Number(WEIGH2_SA).toString()},
                                           {QStringLiteral("DOOAMT"), Number(DOOAMT_SA).toString()},
                                           {QStringLiteral("GIPDAT"), gReceiptDate}});
            MessageBeep(this);
        } else if (OwnForm->AddParcelOnTop(duncde, std::exchange(m_listedRow, {}))) {
            ++gAddedCount;
            label3->setText(QStringLiteral("Count:") + QString::number(gAddedCount));
        }
    }
    // Number, country and local number always clear; service and sizes clear unless their fixing
    // boxes are checked.
    ShowText(DUNCDE_SA, QString());
    ShowText(GUKGAA_SA, QString());
    ShowText(GUKNME_SA, QString());
    ShowText(CHNCDE_SA, QString());
    if (!cxCheckBox1->isChecked()) {
        ShowText(SERGBN_SA, QString());
        ShowText(SERNME_SA, QString());
    }
    if (!cxCheckBox2->isChecked()) {
        for (TkcNumEdit* e : {SGAROO_SA, SSEROO_SA, HEIGHT_SA})
            SetNumber(e, Decimal());
    }
    // Weights and fees always clear for the next parcel.
    for (TkcNumEdit* e : {WEIGHT_SA, AIRAMT_SA, WEIGH2_SA, DOOAMT_SA})
        SetNumber(e, Decimal());
}

void TfLE5113W::ClearAfterSave() {
    // The box is empty now: a stray Enter in the dimensions must not save again.
    gScanEntered = false;
    // The next parcel starts again from its weight.
    WEIGHT_SA->setFocus();
}
