/*
 * Screen for the monthly balance carry-forward job: one tab with a month box, a check box, a
 * progress bar and a run button. FormShow presets the month before today. The button checks the
 * month, sets the static s_running flag (a scope guard clears it on every exit), connects if
 * needed, and calls BalanceCarryForward::run with a callback that moves the gauge and pumps
 * non-input events. FormClose refuses to close while the flag is set. A DataError resets the gauge
 * and shows an error; on success a message appears only when customers were carried forward.
 */
#include "terminal/KB1201.h"

#include "framework/Navigator.h"
#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/kit/FieldKit.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/rules/TextRoutines.h"
#include "terminal/BalanceCarryForward.h"
#include "terminal/TerminalFields.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

TfKB1201::TfKB1201(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fKB1201"));
    setWindowTitle(
        ScreenClassBinding::caption(QStringLiteral("잔액수불작업"), QStringLiteral("KB1201")));
    setGeometry(0, 0, 446, 485);
    Tag = 1; // closing asks nothing

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    // Without fKDM the navigator gets no data source instead of failing here.
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->SetVisibleButtons(TButtonSet{CloseB});
    CA->setVisible(false);
    kcNavi = CA;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 0, 446, 485);
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("G350"); // a placeholder: the area is never queried
    SA->init(m_saAttr);

    PageControl1 = new QTabWidget(SA);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 430, 300);
    // The sheet has no parent until addTab, which reparents it into the tab widget.
    auto* sheet = new QWidget;
    PageControl1->addTab(sheet, QStringLiteral("잔액이월"));

    auto* heading = new QLabel(QStringLiteral("◈ 잔액 이월 작업 ◈"), sheet);
    heading->setGeometry(20, 16, 380, 24);
    heading->setAlignment(Qt::AlignCenter);

    auto* monthLabel = new QLabel(sheet);
    monthLabel->setGeometry(40, 60, 80, 21);
    // Not declared to the area: the run reads the box itself.
    MAAGAM_SA = calEdit(sheet, QStringLiteral("MAAGAM"), QStringLiteral("이월년월"),
                        {.name = QStringLiteral("MAAGAM_SA"),
                         .at = QRect(130, 60, 80, 21),
                         .type = ftNone,
                         .transaction = ttNone,
                         .modeChange = false,
                         .label = monthLabel});
    MAAGAM_SA->SetEditMask(QStringLiteral("####-##;0;_"));
    // Seven characters are exactly what the mask "####-##" holds: four digits, the dash and two
    // digits.
    MAAGAM_SA->setMaxLength(7);

    cb1 = new QCheckBox(QStringLiteral("마감확정"), sheet);
    cb1->setObjectName(QStringLiteral("cb1"));
    cb1->setGeometry(240, 60, 100, 21);

    Gauge1 = new QProgressBar(sheet);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(20, 110, 380, 22);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: blue; }"));

    cxButton3 = new QPushButton(QStringLiteral(" 실 행"), sheet);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setGeometry(150, 160, 120, 30);
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
}

QString TfKB1201::DefaultMonth(const QDate& today) {
    // Only today's "yyyyMM" is used, so the day of the month never changes the result; AddMonthsYm
    // moves it back one month.
    return AddMonthsYm(today.toString(QStringLiteral("yyyyMM")), -1);
}

void TfKB1201::FormShow() {
    TSuperForm::FormShow();
    // The preset goes into the stored value, the same value cxButton3Click reads back.
    MAAGAM_SA->SetStoredValue(DefaultMonth(QDate::currentDate()));
}

void TfKB1201::FormClose(TCloseAction& Action) {
    // The run pumps the window's events between its blocks: the screen stays until it ends.
    if (s_running) {
        // caNone keeps the screen open, and the base FormClose is skipped so none of its closing
        // steps run mid-run.
        Action = caNone;
        return;
    }
    TSuperForm::FormClose(Action);
}

void TfKB1201::cxButton3Click() {
    // s_running is static, so a run started from any instance of this screen blocks a start from
    // every other.
    if (s_running) return;
    const QString month = MAAGAM_SA->StoredValue().trimmed();
    // An invalid month returns before the flag or the gauge is touched.
    if (!BalanceCarryForward::isValidMonth(month)) {
        Notice(QStringLiteral("이월년월을 입력하여 주세요"), MAAGAM_SA);
        return;
    }
    s_running = true;
    // The guard clears the flag on every way out: the error return, an exception, and a normal
    // end.
    const auto clearMark = qScopeGuard([] { s_running = false; });
    Gauge1->setValue(0);
    BalanceCarryForward::Outcome outcome;
    try {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        outcome = BalanceCarryForward::run(fKDM->db, month, [this](qint64 done, qint64 total) {
            // Percent is rounded to nearest: 1 of 8 done gives 12.5, shown as 13; a total of 0
            // shows 100.
            Gauge1->setValue(total > 0 ? int(std::lround(double(done) * 100.0 / double(total)))
                                       : 100);
            // The gauge repaints, but nothing typed or clicked runs now: another screen's save
            // would join the run's transaction on the shared connection.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const DataError&) {
        // Rolled back whole: K120 is as it was before the run.
        Gauge1->setValue(0);
        Notice(QStringLiteral("잔액이월작업중 에러가 발생하였습니다."));
        return;
    }
    // outcome is assigned only when run returns, so a run that reports no customers ends with no
    // message; the gauge keeps its last value.
    if (outcome.customers > 0) Notice(BalanceCarryForward::doneMessage(outcome));
}
