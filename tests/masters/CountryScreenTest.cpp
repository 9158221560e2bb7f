// 국가코드마스터 offscreen against the real data server: the list with and without a code, a new
// row and an edited one (the hidden columns written back as read), the names and aliases at the
// columns' full lengths, the yes/no cells ticked by a click and stored as 'Y'/'N', and the delete
// asked first and refused for a code a shipment names.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "masters/RE1001.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/GridTyping.h"
#include "tests/support/TestDb.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the TfRE1001 country screen offscreen against the data server. Each test first adds Q1
// (TONHWA QXD, flags Y and N) and Q2 (named by shipment MR56SCREEN). open() shows the form and
// waits until it is active; the helpers type into grid cells, click the check boxes where the grid
// draws them, and read columns back with rows(). The tests press F2 to list, F3 for a new row and
// F4 to save, and ScopedMsgDlgAnswers records every dialog, so an empty call list proves that none
// was shown.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

class CountryScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        clean();
        exec(QStringLiteral("INSERT INTO R001 (GUKGAA, GUKNME, ENGNME, TONHWA, GIKBAE, EMSCHK) "
                            "VALUES ('Q1', '빈나라', 'EMPTY', 'QXD', 'Y', 'N'), "
                            "('Q2', '배송나라', 'SHIPPED', '', 'N', 'N')"));
        exec(QStringLiteral("INSERT INTO L111 (DUNCDE, GUKGAA) VALUES ('MR56SCREEN', 'Q2')"));
    }
    void TearDown() override {
        // The screen is destroyed before its rows are deleted.
        form.reset();
        clean();
    }
    static void clean() {
        exec(QStringLiteral("DELETE FROM L111 WHERE DUNCDE = 'MR56SCREEN'"));
        exec(QStringLiteral("DELETE FROM R001 WHERE GUKGAA LIKE 'Q_'"));
    }

    TfRE1001& open() {
        form = std::make_unique<TfRE1001>();
        form->show();
        form->activateWindow();
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    void list(const QString& code) {
        form->GUKGAA_SA->setText(code);
        form->wf_Find_CA();
    }
    // Grid rows are 1-based here and converted to the 0-based model row.
    QString cell(const char* field, int row) const {
        return form->grd->GetCellOfTextArray(form->grd->FindCi(QString::fromLatin1(field)), row - 1)
            .toString();
    }
    void typeInto(const char* field, int row, const QString& text) {
        typeIntoGridCell(form->grd, form->grd->FindCi(QString::fromLatin1(field)), row, text);
    }
    // Clicks the check box of a yes/no cell where the grid draws it.
    void clickCheckBox(const char* field, int row) {
        TktGrid* g = form->grd;
        const QModelIndex index =
            g->gridModel()->index(row - 1, g->FindCi(QString::fromLatin1(field)));
        // The option is built as the grid's delegate would build it, with check indicator and cell
        // alignment, so subElementRect yields the box where it is drawn, and its centre is
        // clicked.
        QStyleOptionViewItem option;
        option.initFrom(g->viewport());
        option.widget = g;
        option.rect = g->visualRect(index);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.displayAlignment = g->CellAlignment(index.column());
        const QRect box =
            g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, g);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box.center());
    }
    Qt::CheckState shown(const char* field, int row) const {
        TktGrid* g = form->grd;
        return g->gridModel()
            ->index(row - 1, g->FindCi(QString::fromLatin1(field)))
            .data(Qt::CheckStateRole)
            .value<Qt::CheckState>();
    }
    static QStringList flags(const QString& code) {
        // The two flags joined as e.g. "Y|N"; the list is empty when the code is not stored.
        return rows(QStringLiteral("SELECT CONCAT(GIKBAE, '|', EMSCHK) FROM R001 WHERE GUKGAA = ?"),
                    {code});
    }
    static QStringList stored(const QString& code) {
        // CONCAT_WS skips NULLs, so "NEWLAND|||" shows that the three columns hold empty strings,
        // not NULL.
        return rows(QStringLiteral("SELECT CONCAT_WS('|', GUKNME, ENGNME, TONHWA, GUKBUL) FROM "
                                   "R001 WHERE GUKGAA = ?"),
                    {code});
    }

    std::unique_ptr<TfRE1001> form;
};

TEST_F(CountryScreenTest, ListsEveryCountryOrTheOneCode) {
    open();
    list(QString());
    EXPECT_GE(form->grd->RecordCount(), 3);
    list(QStringLiteral("Q2"));
    ASSERT_EQ(form->grd->RecordCount(), 1);
    EXPECT_EQ(cell("GUKNME", 1), QStringLiteral("배송나라"));
}

TEST_F(CountryScreenTest, ACodeTypedIntoTheSearchListsWithF2) {
    ScopedMsgDlgAnswers answers;
    open();
    form->GUKGAA_SA->setFocus();
    QTest::keyClicks(form->GUKGAA_SA, QStringLiteral("Q2"));
    // F2 in the search box lists without a dialog.
    QTest::keyClick(form->GUKGAA_SA, Qt::Key_F2);
    ASSERT_EQ(form->grd->RecordCount(), 1);
    EXPECT_EQ(cell("GUKNME", 1), QStringLiteral("배송나라"));
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(CountryScreenTest, AnEditKeepsTheHiddenColumnsAndTheFullLengths) {
    ScopedMsgDlgAnswers answers;
    open();
    list(QStringLiteral("Q1"));
    const QString english = QStringLiteral("UNITED STATE1");
    const QString aliases = QStringLiteral("United States,USA,") + QString(22, u'X');
    typeInto("ENGNME", 1, english);
    typeInto("GUKBUL", 1, aliases);
    QTest::keyClick(form->grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    // TONHWA, which the edit never touched, is written back as QXD, and the 40-character aliases
    // are stored whole.
    EXPECT_EQ(stored(QStringLiteral("Q1")),
              QStringList{QStringLiteral("빈나라|UNITED STATE1|QXD|") + aliases});
}

TEST_F(CountryScreenTest, ANewRowLeavesTheHiddenColumnsEmpty) {
    ScopedMsgDlgAnswers answers;
    open();
    list(QStringLiteral("Q1"));
    QTest::keyClick(form->grd, Qt::Key_F3);
    ASSERT_EQ(form->CA->GetCurStateMode(), smInsert);
    const int row = form->grd->CursorRow();
    typeInto("GUKGAA", row, QStringLiteral("Q3"));
    typeInto("GUKNME", row, QStringLiteral("NEWLAND"));
    QTest::keyClick(form->grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    // A new row stores the hidden TONHWA as an empty string.
    EXPECT_EQ(stored(QStringLiteral("Q3")), QStringList{QStringLiteral("NEWLAND|||")});
}

TEST_F(CountryScreenTest, YesNoCellsShowTheStoredFlagAndAClickStoresIt) {
    // Q1 is stored with direct delivery and without EMS transmission; 'y' is no yes.
    exec(QStringLiteral("UPDATE R001 SET EMSCHK = 'y' WHERE GUKGAA = 'Q1'"));
    const struct {
        const char* field;
        Qt::CheckState before;
        Qt::CheckState after;
    } cases[] = {{"GIKBAE", Qt::Checked, Qt::Unchecked}, {"EMSCHK", Qt::Unchecked, Qt::Checked}};
    ScopedMsgDlgAnswers answers;
    open();
    list(QStringLiteral("Q1"));
    ASSERT_EQ(form->grd->RecordCount(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(shown(c.field, 1), c.before);
        clickCheckBox(c.field, 1);
        EXPECT_EQ(shown(c.field, 1), c.after);
    }
    // Clicking the boxes alone puts the screen into edit mode, so F4 saves them as N|Y.
    EXPECT_EQ(form->CA->GetCurStateMode(), smEdit);
    QTest::keyClick(form->grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(flags(QStringLiteral("Q1")), QStringList{QStringLiteral("N|Y")});

    // A new row stores 'N' for a box left alone.
    QTest::keyClick(form->grd, Qt::Key_F3);
    ASSERT_EQ(form->CA->GetCurStateMode(), smInsert);
    const int row = form->grd->CursorRow();
    typeInto("GUKGAA", row, QStringLiteral("Q3"));
    // Only EMSCHK is clicked, so the new row stores GIKBAE as N.
    clickCheckBox("EMSCHK", row);
    QTest::keyClick(form->grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(flags(QStringLiteral("Q3")), QStringList{QStringLiteral("N|Y")});
}

TEST_F(CountryScreenTest, DeleteAsksAndKeepsACodeInUse) {
    const struct {
        const char* code;
        bool deleted;
    } cases[] = {{"Q2", false}, {"Q1", true}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        // One queued mrYes answers the confirmation. A refusal then shows a second dialog with the
        // message.
        ScopedMsgDlgAnswers answers({mrYes});
        list(code);
        ASSERT_EQ(form->grd->RecordCount(), 1);
        form->wf_Delete_CA();
        ASSERT_GE(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("자료를 삭제 하시겠습니까..?"));
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
        if (c.deleted) {
            EXPECT_EQ(answers.calls().size(), 1u);
        } else {
            ASSERT_EQ(answers.calls().size(), 2u);
            EXPECT_EQ(answers.calls()[1].text,
                      QStringLiteral("사용중인 국가코드는 삭제할 수 없습니다."));
        }
        // A refused delete leaves the row; an accepted one removes it.
        EXPECT_EQ(stored(code).size(), c.deleted ? 0 : 1);
    }
}

} // namespace
