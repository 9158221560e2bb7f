/*
 * Records the final delivery of the waybill named in the number field of the tracking screen that
 * opened this dialog. The constructor builds a group box with date, time and status editors and
 * lays them out in rows. It grows the area, the box and the dialog to fit the titles, then centres
 * the button below. FormShow fills the date from the server clock and the time from the local
 * clock, and it warns when no waybill is set. The button passes the waybill, the status text and
 * the separator-free date and time to TrackingEvents::registerDelivery. An error or an unknown
 * waybill keeps the dialog open; success closes it with mrOk.
 */
#include "tracking/LI5129W.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/kit/FieldKit.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/rules/TrackingEvents.h"
#include "tracking/FieldRows.h"
#include "tracking/LI5126.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTimeEdit>

#include <algorithm>

namespace {

const QString kNoWaybill = QStringLiteral("송장번호를 등록해 주세요. ");
const QString kDone = QStringLiteral("완료 되었습니다. ");
// Two blanks, as the carriers' feeds spell it.
const QString kFinalDelivery = QStringLiteral("FINAL  DELIVERY");

} // namespace

TfLI5129W::TfLI5129W(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLI5129W"));
    setWindowTitle(QStringLiteral("배송완료등록-[LI5129W]"));
    setWindowFlag(Qt::Dialog);
    Tag = 1;
    resize(330, 170);

    cxGroupBox1 = new QGroupBox(QStringLiteral("배송스캔 등록"), this);
    cxGroupBox1->setGeometry(6, 4, 318, 118);
    SA = new TkcPanel(cxGroupBox1);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(6, 18, 306, 94);
    CA = new TkcNavigator(SA);
    CA->setObjectName(QStringLiteral("CA"));
    // Without fKDM the navigator gets no data source.
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->hide();
    kcNavi = CA;

    auto* dayTitle = FieldTitle(SA, QStringLiteral("스캔 일자"), QStringLiteral("lblcxDateEdit1"));
    cxDateEdit1 = new QDateEdit(SA);
    cxDateEdit1->setObjectName(QStringLiteral("cxDateEdit1"));
    cxDateEdit1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    cxDateEdit1->setGeometry(90, 4, 120, 21);
    auto* timeTitle = FieldTitle(SA, QStringLiteral("스캔 시간"), QStringLiteral("lblcxTimeEdit1"));
    cxTimeEdit1 = new QTimeEdit(SA);
    cxTimeEdit1->setObjectName(QStringLiteral("cxTimeEdit1"));
    cxTimeEdit1->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    cxTimeEdit1->setGeometry(90, 34, 120, 21);
    auto* statusLabel = FieldTitle(SA, QString(), QStringLiteral("lblJNGCDE_SA"));
    JNGCDE_SA = textEdit(SA, QStringLiteral("JNGCDE"), QStringLiteral("배송상태"),
                         {.name = QStringLiteral("JNGCDE_SA"),
                          .at = QRect(90, 64, 200, 21),
                          .transaction = ttNone,
                          .length = 100,
                          .label = statusLabel});
    // The area, its box and the dialog grow with the titles; the button stays centred below.
    const int bottom = PlaceFieldRows(
        {{{dayTitle, {cxDateEdit1}}}, {{timeTitle, {cxTimeEdit1}}}, {{statusLabel, {JNGCDE_SA}}}},
        6, 4);
    // std::max keeps the designed size when the rows fit, so the area only ever grows; the 6
    // pixels are the right margin past the rightmost field.
    SA->resize(std::max(SA->width(), RightmostEdge(SA) + 6), std::max(SA->height(), bottom));
    cxGroupBox1->resize(std::max(cxGroupBox1->width(), SA->x() + SA->width() + 6),
                        std::max(cxGroupBox1->height(), SA->y() + SA->height() + 6));
    SA->clearData();
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("A102");
    SA->init(m_saAttr);
    // The preset status text is set after clearData and init, so it is the value the area starts
    // with.
    JNGCDE_SA->setText(kFinalDelivery);

    cxButton1 = new QPushButton(QStringLiteral("등 록"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    const int boxRight = cxGroupBox1->x() + cxGroupBox1->width();
    resize(std::max(width(), boxRight + 6), height());
    // Example: with the box at x 6 and width 318, boxRight is 324 and x = (324 + 6 − 80) / 2 =
    // 125. The 80-wide button then spans 125 to 205, centred on the box's middle at 165.
    cxButton1->setGeometry((boxRight + cxGroupBox1->x() - 80) / 2,
                           cxGroupBox1->y() + cxGroupBox1->height() + 8, 80, 28);
    // The dialog's height grows so that the button's bottom edge keeps 13 pixels below it.
    resize(width(), std::max(height(), cxButton1->geometry().bottom() + 13));
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
}

TfLI5129W::~TfLI5129W() = default;

// OwnForm is a QPointer, so it becomes null once the tracking screen is destroyed, and the waybill
// then reads as empty.
QString TfLI5129W::Waybill() const {
    return OwnForm ? OwnForm->DUNCDE_SA->text() : QString();
}

void TfLI5129W::FormShow() {
    TSuperForm::FormShow();
    const QString today = fKDM ? fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYY-MM-DD")) : QString();
    // If there is no fKDM or the server text does not parse, the date is invalid and the local
    // date is used instead.
    const QDate serverDay = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
    cxDateEdit1->setDate(serverDay.isValid() ? serverDay : QDate::currentDate());
    cxTimeEdit1->setTime(QTime::currentTime());
    // This is only a notice; the dialog stays open.
    if (Waybill().isEmpty()) Notice(kNoWaybill);
}

void TfLI5129W::cxButton1Click() {
    if (!fKDM) return;
    // The display formats yyyy-MM-dd and HH:mm:ss become eight digits of date and six digits of
    // time once the separators are removed.
    const QString date = cxDateEdit1->text().remove(u'-');
    const QString time = cxTimeEdit1->text().remove(u':');
    TrackingEvents::DeliveryOutcome outcome;
    try {
        outcome =
            TrackingEvents::registerDelivery(fKDM->db, Waybill(), JNGCDE_SA->text(), date, time);
    } catch (const DataError& e) {
        // Nothing was kept; the dialog stays for another try.
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    // registerDelivery did not find the waybill; the dialog stays open so the user can try again.
    if (outcome == TrackingEvents::DeliveryOutcome::UnknownWaybill) {
        Notice(kNoWaybill);
        return;
    }
    Notice(kDone);
    // mrOk tells the opener that a delivery was recorded.
    SetModalResult(mrOk);
    close();
}
