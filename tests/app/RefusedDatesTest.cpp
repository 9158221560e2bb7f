// A date the calendar lacks, or a part date, typed into a date box of the screens that save or
// search by a date, then their key and their button pressed as a user presses them: nothing is
// stored or searched, the date box tells its refusal once and keeps the focus. A real date then
// goes through. A box on a page of the screen holds its refusal when Ctrl+Tab turns the page.

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "intake/LB5101.h"
#include "masters/GE5010.h"
#include "shell/MsgDlg.h"
#include "shell/QuickSearch.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"
#include "tracking/LI5126.h"
#include "tracking/LI5126W.h"
#include "tracking/LI5145.h"
#include "waybill/LE5103.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kRefused = QStringLiteral("적합한 값이 아닙니다.");
const QString kImpossible = QStringLiteral("30005000"); // 3000-50-00
// What the boxes refuse: a day the calendar lacks, and part dates, which would search as a prefix.
const QString kRefusedDates[] = {kImpossible, QStringLiteral("2026120") /* 2026-12-0_ */,
                                 QStringLiteral("20241") /* 2024-1_-__ */,
                                 QStringLiteral("3000500") /* 3000-50-0_ */};
const QString kStaffName = QStringLiteral("시험57날짜");
const QString kCustomer = QStringLiteral("ZRD0001");
const QString kListed = QStringLiteral("ZRD0000001");

void clean() {
    exec(QStringLiteral("DELETE FROM G101 WHERE KORNME = ?"), {kStaffName});
    exec(QStringLiteral("DELETE FROM L111 WHERE CUSCDE = ?"), {kCustomer});
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {kCustomer});
    QFile::remove(TfLI5126::wf_HistoryFile(QDate::currentDate()));
}

// Typed over what the box shows, as a user types it; the box keeps the focus.
void typeDate(TkcCalEdit* box, const QString& digits) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, digits);
    ASSERT_EQ(box->Text(), digits);
}

// The rows a list shows, with its first row's first text.
QString listed(TktGrid* grid) {
    const int n = grid->RecordCount();
    return QString::number(n) + u'/' +
           (n > 0 ? grid->GetCellOfTextArray(0, 0).toString() : QString());
}

// The rows of the test's customer, the numbers of the day's history and the demo's agency.
void prepare() {
    clean();
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '시험날짜상사')"),
         {kCustomer});
    AppendDayWaybillHistory(TfLI5126::wf_HistoryFile(QDate::currentDate()), kListed);
}

struct Screen {
    const char* name;
    // Opens the screen ready to save or search, the date box aside.
    std::function<TSuperForm*()> open;
    const char* box;
    Qt::Key key; // the screen's key that saves or searches; none for a pop-up's own button
    std::function<QWidget*(TSuperForm*)> button;
    // What a save or a search changes: the rows stored, the list, the screen's state.
    std::function<QString(TSuperForm*)> state;
    // What a real date gives once it has gone through.
    QString real;
    std::function<bool(TSuperForm*, const QStringList& said)> wentThrough;
};

class RefusedDatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_user = {gUserKind, gDAESAB, gKORNM1};
        gUserKind = QStringLiteral("사원");
        gDAESAB.clear();
        gKORNM1.clear();
        prepare();
    }
    void TearDown() override {
        form.reset();
        clean();
        gUserKind = m_user[0];
        gDAESAB = m_user[1];
        gKORNM1 = m_user[2];
    }
    template <typename Form> Form* show() {
        auto* made = new Form();
        form.reset(made);
        made->show();
        made->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(made));
        EXPECT_TRUE(QTest::qWaitFor([made] { return !made->IsOpening(); }));
        return made;
    }
    std::unique_ptr<TSuperForm> form;

private:
    QStringList m_user;
};

TEST_F(RefusedDatesTest, ADayTheCalendarLacksIsNeitherStoredNorSearchedWith) {
    const auto navigator = [](TNickName b) {
        return [b](TSuperForm* f) -> QWidget* { return f->kcNavi->Button(b); };
    };
    // The statement searched: it listed rows or said there were none.
    const auto searched = [](TSuperForm* f, const QStringList& said) {
        return static_cast<TfLI5145*>(f)->grd->RecordCount() > 0 ||
               said == QStringList{QStringLiteral("조회된 결과가 없습니다...")};
    };
    const Screen screens[] = {
        {"대리점사원마스터입력: the start date of a new member",
         [this]() -> TSuperForm* {
             auto* f = show<TfGE5010>();
             f->wf_InitForm();
             f->GIISAA_SA->setText(QStringLiteral("41000001"));
             f->GIINME_SA->setText(QStringLiteral("해운대대리점"));
             f->wf_Find_CA();
             f->KORNME_MR->setFocus();
             QTest::keyClick(f->KORNME_MR, Qt::Key_F3);
             EXPECT_EQ(f->CA->GetCurStateMode(), smInsert);
             f->KORNME_MR->setText(kStaffName);
             f->SABTEL_MR->setText(QStringLiteral("957"));
             return f;
         },
         "STRDAT_MR", Qt::Key_F4, navigator(SaveB),
         [](TSuperForm* f) {
             return rows(QStringLiteral("SELECT COUNT(*) FROM G101 WHERE KORNME = ?"), {kStaffName})
                        .join(u',') +
                    u'/' + QString::number(f->kcNavi->GetCurStateMode());
         },
         QStringLiteral("20240229"),
         [](TSuperForm*, const QStringList&) {
             return rows(QStringLiteral("SELECT STRDAT FROM G101 WHERE KORNME = ?"),
                         {kStaffName}) == QStringList{QStringLiteral("20240229")};
         }},
        {"일별거래처집하내역서조회: the first day searched",
         [this]() -> TSuperForm* {
             auto* f = show<TfLI5145>();
             f->GIPSAB_SA->setText(QStringLiteral("41000001"));
             return f;
         },
         "FRMDAT_SA", Qt::Key_F2, navigator(FindB),
         [](TSuperForm* f) {
             auto* s = static_cast<TfLI5145*>(f);
             return listed(s->grd) + u'/' + s->TOODAT_SA->Text();
         },
         QStringLiteral("20240102"), searched},
        {"일별거래처집하내역서조회: a switch of the list's kind searches too",
         [this]() -> TSuperForm* {
             auto* f = show<TfLI5145>();
             f->GIPSAB_SA->setText(QStringLiteral("41000001"));
             return f;
         },
         "FRMDAT_SA", Qt::Key(0),
         [](TSuperForm* f) -> QWidget* { return static_cast<TfLI5145*>(f)->RB2; },
         [](TSuperForm* f) {
             auto* s = static_cast<TfLI5145*>(f);
             return QString::number(s->RB2->isChecked()) + u'/' + listed(s->grd);
         },
         QStringLiteral("20240102"), searched},
        {"건별송장출력: the first day of the search",
         [this]() -> TSuperForm* {
             TfLE5103::ResetKeptState();
             auto* f = show<TfLE5103>();
             f->CUSCDE_SA->setText(kCustomer);
             f->CUSNME_SA->setText(QStringLiteral("시험날짜상사"));
             return f;
         },
         "ADDDAT_SA", Qt::Key_F2, navigator(FindB),
         [](TSuperForm* f) {
             auto* s = static_cast<TfLE5103*>(f);
             return s->ADDDA1_SA->Text() + u'/' + QString::number(s->CA->GetCurStateMode()) + u'/' +
                    QString::number(s->grd->RecordCount());
         },
         QStringLiteral("20240102"),
         // Nothing on that day: the screen goes on to a new waybill of the customer.
         [](TSuperForm* f, const QStringList&) {
             return static_cast<TfLE5103*>(f)->CA->GetCurStateMode() == smInsert;
         }},
        {"운송장번호 검색 (pop-up): the day whose numbers are listed",
         [this]() -> TSuperForm* { return show<TfLI5126W>(); }, "ADDDAT_SA", Qt::Key(0),
         [](TSuperForm* f) -> QWidget* { return static_cast<TfLI5126W*>(f)->BitBtn1; },
         [](TSuperForm* f) { return listed(static_cast<TfLI5126W*>(f)->grd); },
         QStringLiteral("20240102"),
         // A day without numbers empties the list.
         [](TSuperForm* f, const QStringList&) {
             return static_cast<TfLI5126W*>(f)->grd->RecordCount() == 0;
         }},
    };
    enum class Way { Key, Button };
    for (const Screen& s : screens) {
        for (const Way way : {Way::Key, Way::Button}) {
            if (way == Way::Key && s.key == Qt::Key(0)) continue;
            SCOPED_TRACE(std::string(s.name) +
                         (way == Way::Key ? " by its key" : " by its button"));
            ScopedMsgDlgAnswers answers;
            TSuperForm* f = s.open();
            ASSERT_NE(f, nullptr);
            auto* box = f->findChild<TkcCalEdit*>(QString::fromLatin1(s.box));
            ASSERT_NE(box, nullptr);
            const auto press = [&] {
                if (way == Way::Key)
                    QTest::keyClick(box, s.key);
                else
                    QTest::mouseClick(s.button(f), Qt::LeftButton);
            };
            for (const QString& refused : kRefusedDates) {
                SCOPED_TRACE(refused.toStdString());
                typeDate(box, refused);
                const QString before = s.state(f);
                answers.clearCalls();
                press();
                QTRY_VERIFY(!answers.texts(false).isEmpty());
                // Whatever else was queued by the press has its turn.
                QCoreApplication::processEvents();
                EXPECT_EQ(answers.texts(false), QStringList{kRefused});
                EXPECT_TRUE(box->hasFocus());
                EXPECT_EQ(box->Text(), refused);
                EXPECT_EQ(s.state(f), before);
            }

            // A real day goes through the same way.
            typeDate(box, s.real);
            answers.clearCalls();
            press();
            QTRY_VERIFY(s.wentThrough(f, answers.texts(false)));
            EXPECT_FALSE(answers.texts(false).contains(kRefused));
            form.reset();
            prepare();
        }
    }
}

// 주문서 API 등록, the order collection's page of the order-sheet screen: a first day refused there
// keeps its page when Ctrl+Tab would turn to the file page, and the collection does not start.
// A real day lets the page turn.
TEST_F(RefusedDatesTest, ADateRefusedOnAPageHoldsWhenCtrlTabTurnsThePage) {
    for (const QString& refused : {QStringLiteral("20250230"), QStringLiteral("2025023")}) {
        SCOPED_TRACE(refused.toStdString());
        ScopedMsgDlgAnswers answers;
        auto* f = show<TfLB5101>();
        f->cxpage2->setCurrentIndex(1);
        QWidget* apiPage = f->cxpage2->currentWidget();
        typeDate(f->FRMDAT_SA, refused);
        answers.clearCalls();
        QTest::keyClick(f->FRMDAT_SA, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(!answers.texts(false).isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(answers.texts(false), QStringList{kRefused});
        EXPECT_EQ(f->cxpage2->currentWidget(), apiPage);
        EXPECT_TRUE(f->FRMDAT_SA->hasFocus());
        EXPECT_EQ(f->FRMDAT_SA->Text(), refused);

        // The collection would first ask for the customer: it never starts.
        answers.clearCalls();
        QTest::mouseClick(f->cxButton2, Qt::LeftButton);
        QTRY_VERIFY(!answers.texts(false).isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(answers.texts(false), QStringList{kRefused});
        EXPECT_EQ(f->cxpage2->currentWidget(), apiPage);
        EXPECT_TRUE(f->FRMDAT_SA->hasFocus());

        typeDate(f->FRMDAT_SA, QStringLiteral("20250228"));
        answers.clearCalls();
        QTest::keyClick(f->FRMDAT_SA, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(f->cxpage2->currentIndex(), 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(answers.texts(false).isEmpty());
        form.reset();
    }
}

} // namespace
