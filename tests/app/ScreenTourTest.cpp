// Every registered screen opened from the main window by a super user and by a customer user, as
// a person would meet them: no message while a screen opens, every titled field shown with its
// title, no title, date or caption cut off in the program's font, and no code, number or date
// cut off in a list's cell.
//
// With VEL_SCREEN_SHOTS set to a folder, each opened screen is also saved there as a picture;
// VEL_TOUR_SCREENS (a pattern of class names) limits the tour to the screens it matches.

#include "app/LM0002.h"
#include "app/RegisterScreens.h"
#include "framework/ScreenRegistry.h"
#include "framework/SuperForm.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/Login.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/LoginEnvironment.h"
#include "tests/support/MainWindowStart.h"
#include "tracking/LI5126.h"
#include "tracking/LI5129W.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TourEnvironment : public LoginEnvironment {
public:
    void SetUp() override {
        LoginEnvironment::SetUp();
        RegisterAllScreens();
    }
};
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new TourEnvironment);

// Logs the demo user in through the login dialog, as the program does at start.
void logIn(const QString& id) {
    RegistryKey::info().writeString(QStringLiteral("curServer"), QStringLiteral("127.0.0.1"));
    RegistryKey::info().writeString(QStringLiteral("version"), QStringLiteral("1.0.0"));
    SetCommandLine({QStringLiteral("SabelPrj"), QStringLiteral("START"), QStringLiteral("ID"),
                    TestEnv::serviceUrl()});
    ScopedMsgDlgAnswers answers;
    TfLogin dlg;
    dlg.FormShow();
    dlg.USERID_1->setText(id);
    dlg.PASSWD_1->setText(QStringLiteral("demo1234"));
    dlg.btLoginClick();
    ASSERT_EQ(dlg.Tag, 1) << (answers.calls().empty() ? std::string()
                                                      : answers.calls()[0].text.toStdString());
}

bool shown(const QWidget* w, const QWidget* screen) {
    return w->isVisibleTo(const_cast<QWidget*>(screen)) && w->width() > 0;
}

// A pop edit's name box is the second half of its code field: the code's title names both.
bool isNameOfAPopEdit(const QWidget* edit, const QWidget* screen) {
    const auto pops = screen->findChildren<TkcPopEdit*>();
    return std::any_of(pops.begin(), pops.end(), [&](const TkcPopEdit* pop) {
        return pop->Attribute() && pop->Attribute()->ChkReturnControl == edit;
    });
}

QString where(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// A control a person reads or types into; panels, grids and strips behind controls are not.
bool isControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// Controls of one parent that cover each other, "a over b" once per pair.
QStringList overlapsOf(const QWidget* screen) {
    QStringList faults;
    for (const QWidget* parent : screen->findChildren<QWidget*>()) {
        if (!shown(parent, screen) || parent->layout()) continue;
        QList<const QWidget*> controls;
        for (const QObject* child : parent->children()) {
            const auto* w = qobject_cast<const QWidget*>(child);
            if (w && !w->isWindow() && isControl(w) && shown(w, screen)) controls << w;
        }
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const QRect a = controls[i]->geometry();
                const QRect b = controls[j]->geometry();
                if (a.intersects(b) && !a.contains(b) && !b.contains(a))
                    faults << QStringLiteral("%1 and %2 cover each other")
                                  .arg(where(controls[i]), where(controls[j]));
            }
    }
    return faults;
}

// Cells of a list that show a code, a number or a date cut ("2026-12-…"), one line per column.
QStringList cutValuesOf(const QWidget* screen) {
    QStringList faults;
    for (const QTableView* list : screen->findChildren<QTableView*>()) {
        const QAbstractItemModel* model = list->model();
        if (!model || !shown(list, screen)) continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (list->isColumnHidden(c) || list->columnWidth(c) == 0) continue;
            for (int r = 0; r < std::min(model->rowCount(), TextFit::kFirstPageRows); ++r) {
                const QModelIndex cell = model->index(r, c);
                const QString text = cell.data(Qt::DisplayRole).toString();
                if (!TextFit::isValueText(text) ||
                    TextFit::cellWidth(*list, cell) <= list->columnWidth(c))
                    continue;
                faults << QStringLiteral("cell \"%1\" of column \"%2\" of %3 cut")
                              .arg(text, model->headerData(c, Qt::Horizontal).toString(),
                                   where(list));
                break;
            }
        }
    }
    return faults;
}

// What a person would find wrong on the opened screen, one line each.
QStringList faultsOf(const QWidget* screen) {
    QStringList faults;
    for (QLineEdit* line : screen->findChildren<QLineEdit*>()) {
        TkcBoundEdit* edit = BoundEditOf(line);
        if (!edit || !edit->HasAttribute() || !shown(line, screen)) continue;
        const QString title = edit->AttrTitle().trimmed();
        if (title.isEmpty() || isNameOfAPopEdit(line, screen)) continue;
        const QWidget* label = edit->AttrLabel();
        const auto* text = qobject_cast<const QLabel*>(label);
        // A label the screen gave the field may word it as the form does ("연결운송장번호( F1)"
        // for a number titled "주문번호"); a title label the kit made shows the title.
        const bool ownWording =
            text && !text->property("kitTitle").toBool() && !text->text().isEmpty();
        if (!text || !shown(label, screen) || (text->text() != title && !ownWording))
            faults << QStringLiteral("%1: no title \"%2\"").arg(where(line), title);
    }
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!shown(w, screen)) continue;
        const int cut = TextFit::missingWidth(w);
        if (cut > 0)
            faults << QStringLiteral("%1 \"%2\": %3 px too narrow")
                          .arg(where(w), TextFit::shownText(w))
                          .arg(cut);
    }
    for (const QHeaderView* header : screen->findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || !shown(header, screen)) continue;
        const QAbstractItemModel* model = header->model();
        for (int c = 0; model && c < header->count(); ++c) {
            const QString heading = model->headerData(c, Qt::Horizontal).toString();
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
            if (TextFit::columnWidth(*header, heading, 1) > header->sectionSize(c))
                faults << QStringLiteral("column \"%1\" of %2 cut")
                              .arg(heading, where(header->parentWidget()));
        }
    }
    return faults + cutValuesOf(screen) + overlapsOf(screen);
}

// A screen as its user reaches it. The delivery dialog opens from the tracking screen with the
// waybill in the tracking screen's number field; every other screen from the menu.
QPointer<TSuperForm> open(TfLM0002& window, const QString& className) {
    if (className != QLatin1String("TfLI5129W")) return window.ShowScreen(className);
    auto* tracking = qobject_cast<TfLI5126*>(window.ShowScreen(QStringLiteral("TfLI5126")));
    if (!tracking) return nullptr;
    const QString customer = gCUSCDE;
    tracking->DUNCDE_SA->setText(fKDM->gm_Rtn_ResultString(
        "SELECT MIN(DUNCDE) FROM L111 WHERE ? = '' OR CUSCDE = ?", {customer, customer}));
    auto* dialog = new TfLI5129W(tracking);
    dialog->OwnForm = tracking;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

void tour(const QString& user) {
    logIn(user);
    const QString shots = qEnvironmentVariable("VEL_SCREEN_SHOTS");
    if (!shots.isEmpty()) QDir().mkpath(shots);
    TfLM0002 window;
    showMainWindowWithoutStartup(window);
    window.resize(1280, 900);
    const QRegularExpression only(qEnvironmentVariable("VEL_TOUR_SCREENS"));
    for (const QString& className : ScreenRegistry::classNames()) {
        if (!only.match(className).hasMatch()) continue;
        SCOPED_TRACE(className.toStdString());
        ScopedMsgDlgAnswers answers;
        QPointer<TSuperForm> screen = open(window, className);
        ASSERT_TRUE(screen) << "the screen does not open";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen || screen->isVisible(); }));
        ASSERT_TRUE(screen) << "the screen closed itself";
        QCoreApplication::processEvents();
        for (const MsgDlgCall& call : answers.calls())
            ADD_FAILURE() << "message while opening: " << call.text.toStdString();
        const QStringList faults = faultsOf(screen);
        for (const QString& fault : faults)
            ADD_FAILURE() << fault.toStdString();
        if (!shots.isEmpty())
            screen->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, user, className));
        screen->Tag = 1;
        screen->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }));
    }
}

} // namespace

TEST(ScreenTour, EveryScreenOpensClearAndWhole) {
    for (const QString& user : {QStringLiteral("admin"), QStringLiteral("cust01")}) {
        SCOPED_TRACE(user.toStdString());
        tour(user);
    }
}
