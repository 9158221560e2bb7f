// Every registered screen opened from the main window by a super user and by a customer user, as
// a person would meet them: no message while a screen opens, every titled field shown with its
// title, no title, date or caption cut off in the program's font, and no code, number or date
// cut off in a list's cell. Each screen then lists the demo rows as its user would (a search over
// the month of the demo waybills, the rows' detail windows), and every code, number, amount and
// date it shows, in a list or in a box, still shows whole and from its first character; so does
// every text of a screen's boxes once a new record (F3) has written into them.
//
// With VEL_SCREEN_SHOTS set to a folder, each opened screen is also saved there as a picture;
// VEL_TOUR_SCREENS (a pattern of class names) limits the tour to the screens it matches.

#include "app/LM0002.h"
#include "app/RegisterScreens.h"
#include "framework/Navigator.h"
#include "framework/ScreenRegistry.h"
#include "framework/SuperForm.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"
#include "framework/grid/Grid.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/Login.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/BoxText.h"
#include "tests/support/LoginEnvironment.h"
#include "tests/support/MainWindowStart.h"
#include "tracking/LI5126.h"
#include "tracking/LI5129W.h"
#include "tracking/LI5145.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>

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

// Whether a list cell shows its whole text, measured as the grid's delegate lays it out: in
// fractions of a pixel, within the focus frame's margin and a pixel on either side and the
// table's grid line.
bool cellWhole(const QTableView& list, const QModelIndex& cell) {
    const QVariant font = cell.data(Qt::FontRole);
    const QFontMetricsF fm(font.canConvert<QFont>() ? font.value<QFont>() : list.font());
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int room = list.columnWidth(cell.column()) - 2 * margin - (list.showGrid() ? 1 : 0);
    return fm.horizontalAdvance(cell.data(Qt::DisplayRole).toString()) <= room;
}

// Cells of a list that show a code, a number or a date cut ("2026-12-…"), one line per column.
// Every row counts, however far down.
QStringList cutValuesOf(const QWidget* screen) {
    QStringList faults;
    for (const QTableView* list : screen->findChildren<QTableView*>()) {
        const QAbstractItemModel* model = list->model();
        if (!model || !shown(list, screen)) continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (list->isColumnHidden(c) || list->columnWidth(c) == 0) continue;
            for (int r = 0; r < model->rowCount(); ++r) {
                const QModelIndex cell = model->index(r, c);
                const QString text = cell.data(Qt::DisplayRole).toString();
                if (!TextFit::isValueText(text) || cellWhole(*list, cell)) continue;
                faults << QStringLiteral("cell \"%1\" of column \"%2\" of %3 cut")
                              .arg(text, model->headerData(c, Qt::Horizontal).toString(),
                                   where(list));
                break;
            }
        }
    }
    return faults;
}

// The pixels a line edit shows its text in, as QLineEdit lays it out, less the cursor.
int textRoom(const QLineEdit* box) {
    return boxTextArea(box).width() - 1;
}

// Boxes that hold a code, a number or a date and show it cut, and boxes of any text that show it
// with its first characters scrolled away ("75000100432US" for "JN3075000100432US").
QStringList cutBoxesOf(const QWidget* screen) {
    QStringList faults;
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
        const QString text = box->displayText();
        // A spin box's or a combo box's own line is the box's.
        if (!shown(box, screen) || box->echoMode() != QLineEdit::Normal ||
            qobject_cast<const QAbstractSpinBox*>(box->parentWidget()) ||
            qobject_cast<const QComboBox*>(box->parentWidget()))
            continue;
        const int missing = box->fontMetrics().horizontalAdvance(text) - textRoom(box);
        if (missing <= 0) continue;
        // A name may be cut; a code, a number or a date may not.
        if (TextFit::isValueText(text))
            faults << QStringLiteral("box %1 \"%2\": %3 px too narrow")
                          .arg(where(box), text)
                          .arg(missing);
        // Any text wider than its box shows from its start while the box is not typed in: as
        // painted, and to be painted so.
        if (!box->hasFocus() && !showsFromStart(box))
            faults
                << QStringLiteral("box %1 \"%2\": its start scrolled away").arg(where(box), text);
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

// The demo waybills were picked up and received in December 2024: a search area's date boxes
// cover that month (a from and to pair: the second box of a row is the end).
void searchTheDemoMonth(QWidget* screen) {
    for (TkcCalEdit* date : screen->findChildren<TkcCalEdit*>()) {
        if (!date->isVisible() || !date->isEnabled() || date->isReadOnly()) continue;
        bool end = false;
        for (const TkcCalEdit* other : screen->findChildren<TkcCalEdit*>())
            end = end || (other != date && other->parentWidget() == date->parentWidget() &&
                          other->isVisible() && other->y() == date->y() && other->x() < date->x());
        date->SetText(end ? QStringLiteral("20241231") : QStringLiteral("20241201"));
    }
}

// What a user types into a search box before searching, by screen and box: 화물정보수정입력 looks
// up one waybill by its number (a Singapore parcel with its carrier's number); the staff and
// customer masters look up an agency by its code.
const std::map<QString, std::pair<const char*, QString>>& typedSearches() {
    static const std::map<QString, std::pair<const char*, QString>> typed = {
        {QStringLiteral("TfLE5129"), {"DUNCDE_SA", QStringLiteral("JX3000500066SG")}},
        {QStringLiteral("TfGE5010"), {"GIISAA_SA", QStringLiteral("41000001")}},
        {QStringLiteral("TfLE5020"), {"BIZSAB_SA", QStringLiteral("30100011")}},
    };
    return typed;
}

// Searches as the user does, with the search button of the screen's navigators.
void search(QWidget* screen) {
    searchTheDemoMonth(screen);
    const auto typed = typedSearches().find(QString::fromLatin1(screen->metaObject()->className()));
    if (typed != typedSearches().end())
        if (auto* box = screen->findChild<QLineEdit*>(QLatin1String(typed->second.first)))
            box->setText(typed->second.second);
    for (TkcNavigator* navigator : screen->findChildren<TkcNavigator*>()) {
        QAbstractButton* find = navigator->Button(FindB);
        if (find && find->isVisibleTo(screen) && find->isEnabled()) {
            find->click();
            return;
        }
    }
}

// The detail windows a list row opens, by its screen.
const std::map<QString, std::function<void(QWidget*)>>& detailOpeners() {
    static const std::map<QString, std::function<void(QWidget*)>> openers = {
        // 일별거래처집하내역서조회: a customer's row opens its waybills.
        {QStringLiteral("TfLI5145"),
         [](QWidget* screen) {
             auto* list = qobject_cast<TfLI5145*>(screen)->grd;
             for (int row = 2; row <= list->RecordCount(); ++row) {
                 list->gotoRow(row);
                 emit list->doubleClicked(list->model()->index(row - 1, 1));
             }
         }},
    };
    return openers;
}

// What is cut once the screen lists its rows, and once its rows open their detail windows.
QStringList cutOnceListed(QWidget* screen) {
    search(screen);
    QCoreApplication::processEvents();
    QStringList faults = cutValuesOf(screen) + cutBoxesOf(screen);
    const auto opener =
        detailOpeners().find(QString::fromLatin1(screen->metaObject()->className()));
    if (opener == detailOpeners().end()) return faults;
    const QWidgetList before = QApplication::topLevelWidgets();
    opener->second(screen);
    QCoreApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (before.contains(window) || !window->isVisible()) continue;
        const QString shots = qEnvironmentVariable("VEL_SCREEN_SHOTS");
        if (!shots.isEmpty())
            window->grab().save(
                QStringLiteral("%1/detail-%2.png").arg(shots, window->objectName()));
        faults += cutValuesOf(window) + cutBoxesOf(window);
        window->close();
    }
    return faults;
}

// Screens whose new record (추가, F3) writes into boxes, with what their search is given to list
// rows first: 건별송장출력 lists the demo customer's single entries of December 2026, among them
// an "EMS 비서류" wider than its name box, and its new record writes that kind again.
const std::map<QString, std::function<void(QWidget*)>>& listersBeforeAdding() {
    static const std::map<QString, std::function<void(QWidget*)>> listers = {
        {QStringLiteral("TfLE5103"),
         [](QWidget* screen) {
             screen->findChild<TkcCalEdit*>(QStringLiteral("ADDDAT_SA"))
                 ->SetText(QStringLiteral("20261201"));
             screen->findChild<TkcCalEdit*>(QStringLiteral("ADDDA1_SA"))
                 ->SetText(QStringLiteral("20261231"));
             auto* customer = screen->findChild<QLineEdit*>(QStringLiteral("CUSCDE_SA"));
             if (customer->text().isEmpty()) customer->setText(QStringLiteral("QX00001"));
         }},
    };
    return listers;
}

// Keys as the user presses them on the screen, to its focused control.
void press(QWidget* screen, Qt::Key key) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && screen->isAncestorOf(focused) ? focused : screen, key);
    QCoreApplication::processEvents();
}

// What is cut once the screen lists rows and the user starts a new record with F3.
QStringList cutOnceAdded(QWidget* screen) {
    const auto lister =
        listersBeforeAdding().find(QString::fromLatin1(screen->metaObject()->className()));
    if (lister == listersBeforeAdding().end()) return {};
    // A new record the search began (it found no rows) is given up first.
    press(screen, Qt::Key_Escape);
    lister->second(screen);
    press(screen, Qt::Key_F2);
    QStringList faults = cutBoxesOf(screen);
    const auto* list = screen->findChild<TktGrid*>(QStringLiteral("grd"));
    if (!list || list->RecordCount() == 0) faults << QStringLiteral("no rows listed before it");
    press(screen, Qt::Key_F3);
    return faults + cutBoxesOf(screen);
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

void tour(const QString& user, const QRegularExpression& screens) {
    logIn(user);
    const QString shots = qEnvironmentVariable("VEL_SCREEN_SHOTS");
    if (!shots.isEmpty()) QDir().mkpath(shots);
    TfLM0002 window;
    showMainWindowWithoutStartup(window);
    window.resize(1280, 900);
    const QRegularExpression only(qEnvironmentVariable("VEL_TOUR_SCREENS"));
    for (const QString& className : ScreenRegistry::classNames()) {
        if (!only.match(className).hasMatch() || !screens.match(className).hasMatch()) continue;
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
        // Listed: whatever the search says is answered as the user would.
        for (const QString& fault : cutOnceListed(screen))
            ADD_FAILURE() << "listed: " << fault.toStdString();
        if (!shots.isEmpty() && screen)
            screen->grab().save(QStringLiteral("%1/%2-%3-listed.png").arg(shots, user, className));
        ASSERT_TRUE(screen) << "the screen closed itself on its search";
        for (const QString& fault : cutOnceAdded(screen))
            ADD_FAILURE() << "added: " << fault.toStdString();
        ASSERT_TRUE(screen) << "the screen closed itself on a new record";
        screen->Tag = 1;
        screen->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }));
    }
}

} // namespace

TEST(ScreenTour, EveryScreenOpensClearAndWhole) {
    // The branch employee's searches hold its agency code in their boxes.
    const std::pair<QString, QRegularExpression> users[] = {
        {QStringLiteral("admin"), QRegularExpression()},
        {QStringLiteral("cust01"), QRegularExpression()},
        {QStringLiteral("branch3"),
         QRegularExpression(QStringLiteral("^Tf(LI5145|LE5129|LI5135)$"))},
    };
    for (const auto& [user, screens] : users) {
        SCOPED_TRACE(user.toStdString());
        tour(user, screens);
    }
}
