// The address, state, ZIP and country lookups on real widgets against the real data server and
// its demo rows: the searches their callers rely on, the rows they hand back, and the messages.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
#include "framework/grid/DBListGrid.h"
#include "framework/grid/Grid.h"
#include "framework/lookups/LI5700.h"
#include "framework/lookups/LI5702.h"
#include "framework/lookups/LI5704.h"
#include "framework/lookups/LI5705.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/QtPrint.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Registers the client environment with googletest, which owns it and sets it up before any test
// runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// This is the first entry of the province, district and state combos, and the tests choose it by
// its text.
const QString kAll = QStringLiteral("전체");

// Shows the dialog as its callers do and runs act once it is up; answers the modal result.
int RunModal(TSuperForm& dialog, const std::function<void()>& act) {
    // singleShot(0) delays act until ShowModal's event loop is running, so the dialog is already
    // up when act runs. If act leaves the dialog open, mrAbort ends the loop so the test cannot
    // hang. Each caller then compares the returned result with the one it expects.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "the dialog never came up";
        act();
        if (dialog.isVisible()) dialog.SetModalResult(mrAbort);
    });
    return dialog.ShowModal();
}

// The dialog up and active, outside a modal loop, for the cases that only search.
void ShowActive(QWidget& dialog) {
    // The ASSERT_TRUE here returns only from this helper. On failure the calling test goes on with
    // a dialog that may not be active.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// A user's double click: the first click makes the press the view compares the second with.
void DoubleClick(QAbstractItemView* view, const QModelIndex& index) {
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

void PressEnterIn(QWidget* edit) {
    // The edit gets focus first so that Return goes through its own key handling, as when a user
    // types there.
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The listed rows of a dataset list, one "a|b" per row of the named fields.
QStringList Listed(const TDBListGrid& grid, const QStringList& fields) {
    // Cells are read by field name in display row order. An empty grid gives an empty list, which
    // the cases use for "nothing found".
    QStringList rows;
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << grid.Cell(r, f);
        rows << cells.join(u'|');
    }
    return rows;
}

// Answers the item texts in combo order, including "전체".
QStringList ComboItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// ---- address search ----

TEST(AddressLookup, SearchesByKindProvinceDistrictAndText) {
    // kind is the radio index. refused marks searches that must be turned down with exactly one
    // message and no query.
    struct Case {
        const char* name;
        int kind; // 0 lot-based, 1 road-name
        QString province;
        QString district;
        QString text;
        QStringList rows; // ZIPCDE|ADDRES
        bool refused;
    };
    const Case cases[] = {
        {"road name anywhere in the road",
         1,
         kAll,
         kAll,
         QStringLiteral("테헤란"),
         {QStringLiteral("06236|서울 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)"),
          QStringLiteral("06164|서울 강남구 테헤란로 521 (삼성동, 파르나스타워)")},
         false},
        {"road kind ignores the dong in the address text",
         1,
         kAll,
         kAll,
         QStringLiteral("삼성"),
         {},
         false},
        {"lot kind matches the whole address text",
         0,
         kAll,
         kAll,
         QStringLiteral("역삼"),
         {QStringLiteral("135-080|서울 강남구 역삼동")},
         false},
        {"a district without text lists the whole district",
         1,
         QStringLiteral("서울"),
         QStringLiteral("강남구"),
         QString(),
         {QStringLiteral("06164|서울 강남구 영동대로 513 (삼성동)"),
          QStringLiteral("06236|서울 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)"),
          QStringLiteral("06164|서울 강남구 테헤란로 521 (삼성동, 파르나스타워)")},
         false},
        {"one character alone is refused", 1, kAll, kAll, QStringLiteral("로"), {}, true},
        {"one character with province and district searches",
         0,
         QStringLiteral("부산"),
         QStringLiteral("해운대구"),
         QStringLiteral("우"),
         {QStringLiteral("612-020|부산 해운대구 우동")},
         false},
        {"a province without district is not enough",
         1,
         QStringLiteral("서울"),
         kAll,
         QString(),
         {},
         true},
    };
    // Each case builds a new dialog, so the combos, radio and grid start from their defaults.
    // ScopedMsgDlgAnswers collects the message calls made while it is alive, and the refused
    // branch reads them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMsgDlgAnswers answers;
        TfLI5700 dialog;
        ShowActive(dialog);
        dialog.cxRadio->SetItemIndex(c.kind);
        dialog.chk_doo->setCurrentText(c.province);
        dialog.chk_goo->setCurrentText(c.district);
        // A QComboBox ignores setCurrentText for a text that is not an item. Without this check, a
        // missing district would quietly widen the search.
        ASSERT_EQ(dialog.chk_goo->currentText(), c.district);
        dialog.DONGNM_SA->SetText(c.text);
        PressEnterIn(dialog.DONGNM_SA);
        EXPECT_EQ(Listed(*dialog.grd, {QStringLiteral("ZIPCDE"), QStringLiteral("ADDRES")}),
                  c.rows);
        if (c.refused) {
            ASSERT_EQ(answers.calls().size(), 1u);
            const MsgDlgCall& call = answers.calls().front();
            EXPECT_EQ(call.text, QStringLiteral("시. 구에 해당되는 검색조건이 지정되 있거나 "
                                                "(동)검색명이 2글자 이상이여야 합니다. ."));
            EXPECT_EQ(call.kind, mkInformation);
            EXPECT_EQ(call.buttons, TMessageButtons(mbOK));
            EXPECT_EQ(call.caption, QStringLiteral(" ◈ 주소 검색"));
            // A refused search must not open the query at all.
            EXPECT_FALSE(dialog.qry.isActive());
        } else {
            EXPECT_TRUE(answers.calls().empty());
            // With rows the list has the focus, else the search edit keeps it.
            EXPECT_EQ(dialog.focusWidget() == dialog.grd, !c.rows.isEmpty());
        }
    }
}

TEST(AddressLookup, DistrictListFollowsProvinceAndKind) {
    TfLI5700 dialog;
    // The defaults are the road-name kind (index 1) and its label, with 18 province entries
    // including "전체".
    EXPECT_EQ(dialog.cxRadio->ItemIndex(), 1);
    EXPECT_EQ(dialog.kcLabel1->Caption(), QStringLiteral("도로명"));
    EXPECT_EQ(dialog.chk_doo->currentText(), kAll);
    EXPECT_EQ(dialog.chk_doo->count(), 18);

    dialog.chk_doo->setCurrentText(QStringLiteral("서울"));
    EXPECT_EQ(ComboItems(dialog.chk_goo),
              (QStringList{kAll, QStringLiteral("강남구"), QStringLiteral("서초구"),
                           QStringLiteral("종로구")}));
    // Switching the kind keeps the list; the next province reads the lot-based districts.
    dialog.cxRadio->SetItemIndex(0);
    EXPECT_EQ(dialog.kcLabel1->Caption(), QStringLiteral("동(읍,면)명"));
    // The four entries are the road-name districts loaded for 서울 before the kind changed.
    EXPECT_EQ(dialog.chk_goo->count(), 4);
    // Only choosing a province reloads the districts. Choosing 경기 and then 서울 again reads the
    // lot-based list, which has no 서초구.
    dialog.chk_doo->setCurrentText(QStringLiteral("경기"));
    dialog.chk_doo->setCurrentText(QStringLiteral("서울"));
    EXPECT_EQ(ComboItems(dialog.chk_goo),
              (QStringList{kAll, QStringLiteral("강남구"), QStringLiteral("종로구")}));

    // Back to "전체": the district and its choice stay and still narrow the search.
    dialog.cxRadio->SetItemIndex(1);
    dialog.chk_doo->setCurrentText(QStringLiteral("서울"));
    dialog.chk_goo->setCurrentText(QStringLiteral("종로구"));
    // Moving the province back to "전체" leaves 종로구 chosen. The search for "대로" is then limited to
    // 종로구 and finds a single ZIP.
    dialog.chk_doo->setCurrentText(kAll);
    EXPECT_EQ(dialog.chk_goo->currentText(), QStringLiteral("종로구"));
    dialog.DONGNM_SA->SetText(QStringLiteral("대로"));
    // This calls the find action directly; it gives the same result as pressing Enter in the edit.
    dialog.wf_Find_CA();
    EXPECT_EQ(Listed(*dialog.grd, {QStringLiteral("ZIPCDE")}),
              QStringList{QStringLiteral("03172")});
}

TEST(AddressLookup, CallerReadsTheChosenRow) {
    // choose acts on the listed rows. result is the expected modal result, and zip is what the
    // caller reads from qry afterwards.
    struct Case {
        const char* name;
        std::function<void(TfLI5700&)> choose;
        int result;
        QString zip;
    };
    const Case cases[] = {
        {"select button on the first row", [](TfLI5700& d) { d.CA->Button(Nick1B)->click(); }, mrOk,
         QStringLiteral("06164")},
        {"F6 after moving down a row",
         [](TfLI5700& d) {
             QTest::keyClick(d.grd, Qt::Key_Down);
             QTest::keyClick(d.grd, Qt::Key_F6);
         },
         mrOk, QStringLiteral("06236")},
        {"double click on the third row",
         [](TfLI5700& d) { DoubleClick(d.grd, d.grd->model()->index(2, 0)); }, mrOk,
         QStringLiteral("06164")},
        {"escape in the search edit",
         [](TfLI5700& d) { QTest::keyClick(d.DONGNM_SA, Qt::Key_Escape); }, mrCancel, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfLI5700 dialog;
        const int result = RunModal(dialog, [&] {
            dialog.chk_doo->setCurrentText(QStringLiteral("서울"));
            dialog.chk_goo->setCurrentText(QStringLiteral("강남구"));
            // Only the accepting cases search first. The escape case closes with an empty list and
            // focus in the edit.
            if (c.result == mrOk)
                PressEnterIn(dialog.DONGNM_SA);
            else
                dialog.DONGNM_SA->setFocus(Qt::OtherFocusReason);
            c.choose(dialog);
        });
        EXPECT_EQ(result, c.result);
        if (c.result != mrOk) continue;
        // After ShowModal returns, the caller reads the chosen row from qry's current record. So
        // the dialog object has to outlive the modal loop.
        EXPECT_EQ(dialog.qry.fieldByName(QStringLiteral("ZIPCDE")).asString(), c.zip);
        EXPECT_TRUE(
            dialog.qry.fieldByName(QStringLiteral("ZIPADD")).asString().startsWith("서울 강남구"));
    }
}

// With no rows, the select button is disabled. The double-click handler and the select action,
// called directly, must neither close the dialog nor take focus from the search edit. Only the
// close button ends the dialog, with mrCancel.
TEST(AddressLookup, EmptyListDoesNotClose) {
    TfLI5700 dialog;
    const int result = RunModal(dialog, [&] {
        EXPECT_FALSE(dialog.CA->Button(Nick1B)->isEnabled());
        dialog.DONGNM_SA->SetText(QStringLiteral("없는도로"));
        PressEnterIn(dialog.DONGNM_SA);
        EXPECT_EQ(dialog.grd->RowCount(), 0);
        dialog.grdDblClick();
        dialog.wf_Nick1_CA();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.DONGNM_SA);
        dialog.CA->Button(CloseB)->click();
    });
    EXPECT_EQ(result, mrCancel);
}

// ---- state and ZIP lookups ----

TEST(StateLookup, FindsStatesByNameAndReturnsCodeAndName) {
    struct Case {
        const char* name;
        QString text;
        QStringList rows;
    };
    const Case cases[] = {
        {"empty text lists every state by name",
         QString(),
         {QStringLiteral("CA|California"), QStringLiteral("NY|New York"),
          QStringLiteral("TX|Texas"), QStringLiteral("VA|Virginia"),
          QStringLiteral("WA|Washington"), QStringLiteral("WV|West Virginia")}},
        {"part of a name",
         QStringLiteral("virginia"),
         {QStringLiteral("VA|Virginia"), QStringLiteral("WV|West Virginia")}},
        {"nothing", QStringLiteral("Ontario"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfLI5702 dialog;
        ShowActive(dialog);
        dialog.HANNME_SA->SetText(c.text);
        PressEnterIn(dialog.HANNME_SA);
        // Matching is on part of the name and ignores case: "virginia" finds Virginia and West
        // Virginia. An empty text lists every state by name.
        EXPECT_EQ(Listed(*dialog.grd, {QStringLiteral("주코드"), QStringLiteral("주명")}), c.rows);
    }

    TfLI5702 dialog;
    const int result = RunModal(dialog, [&] {
        dialog.HANNME_SA->SetText(QStringLiteral("Tex"));
        // F2 in the edit starts the search, like Enter. The select button then returns the single
        // Texas row through qry.
        QTest::keyClick(dialog.HANNME_SA, Qt::Key_F2);
        dialog.CA->Button(Nick1B)->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dialog.qry.fieldByName(QStringLiteral("주코드")).asString(), QStringLiteral("TX"));
    EXPECT_EQ(dialog.qry.fieldByName(QStringLiteral("주명")).asString(), QStringLiteral("Texas"));
}

TEST(ZipLookup, FindsZipCodesByCityAndState) {
    struct Case {
        const char* name;
        QString state;
        QString city;
        QStringList rows; // 우편번호|도시명|주코드
    };
    // A state is matched as a whole name, so "Virginia" leaves out West Virginia. City text
    // matches anywhere in the name: "ton" finds Arlington and Charleston.
    const Case cases[] = {
        {"all states, every city: ZIP codes of unknown states stay out",
         kAll,
         QString(),
         {QStringLiteral("22201|Arlington|VA"), QStringLiteral("73301|Austin|TX"),
          QStringLiteral("25301|Charleston|WV"), QStringLiteral("90001|Los Angeles|CA"),
          QStringLiteral("10001|New York|NY"), QStringLiteral("94105|San Francisco|CA"),
          QStringLiteral("98101|Seattle|WA")}},
        {"a chosen state is matched whole",
         QStringLiteral("Virginia"),
         QString(),
         {QStringLiteral("22201|Arlington|VA")}},
        {"city and state",
         QStringLiteral("California"),
         QStringLiteral("san"),
         {QStringLiteral("94105|San Francisco|CA")}},
        {"city alone",
         kAll,
         QStringLiteral("ton"),
         {QStringLiteral("22201|Arlington|VA"), QStringLiteral("25301|Charleston|WV")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfLI5704 dialog;
        ShowActive(dialog);
        dialog.chk_doo->setCurrentText(c.state);
        // This follows the same QComboBox rule as the address search: a state that is not listed
        // would silently stay "전체".
        ASSERT_EQ(dialog.chk_doo->currentText(), c.state);
        dialog.CITYNM_SA->SetText(c.city);
        PressEnterIn(dialog.CITYNM_SA);
        EXPECT_EQ(Listed(*dialog.grd, {QStringLiteral("우편번호"), QStringLiteral("도시명"),
                                       QStringLiteral("주코드")}),
                  c.rows);
    }

    TfLI5704 dialog;
    const int result = RunModal(dialog, [&] {
        QStringList states = ComboItems(dialog.chk_doo);
        EXPECT_EQ(states.takeFirst(), kAll);
        // Only the first entry's position is fixed, so the remaining states are sorted before the
        // comparison.
        states.sort();
        EXPECT_EQ(states,
                  (QStringList{QStringLiteral("California"), QStringLiteral("New York"),
                               QStringLiteral("Texas"), QStringLiteral("Virginia"),
                               QStringLiteral("Washington"), QStringLiteral("West Virginia")}));
        dialog.CITYNM_SA->SetText(QStringLiteral("Seattle"));
        PressEnterIn(dialog.CITYNM_SA);
        // The double-click handler is called directly on the one Seattle row and accepts the
        // dialog with that row current.
        dialog.grdDblClick();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dialog.qry.fieldByName(QStringLiteral("우편번호")).asString(),
              QStringLiteral("98101"));
}

// ---- country lookup ----

TEST(CountryLookup, ShownServiceZone) {
    struct Case {
        const char* served;
        const char* zone;
        const char* expected;
    };
    // The third argument is the fallback. A served value other than "Y" or empty is shown as
    // given, case kept ("x" stays "x"). Otherwise a non-empty zone is shown: "Y"/"4" gives "4" and
    // ""/"3" gives "3". With both missing the fallback "JP" is shown.
    const Case cases[] = {
        {"X", "3", "X"}, {"x", "", "x"},  {"Y", "4", "4"},
        {"", "3", "3"},  {"Y", "", "JP"}, {"", "", "JP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownServiceZone(QString::fromUtf8(c.served), QString::fromUtf8(c.zone),
                                   QStringLiteral("JP")),
                  QString::fromUtf8(c.expected))
            << c.served << "/" << c.zone;
}

// The list's code, name, EMS and EMS premium columns, one "a|b|c|d" per row.
QStringList Countries(const TfLI5705& dialog) {
    QStringList rows;
    // This grid's Cell takes the column first and counts rows from 1 up to RecordCount, unlike the
    // field-name Cell used by Listed.
    for (int r = 1; r <= dialog.grd->RecordCount(); ++r)
        rows << QStringList{dialog.grd->Cell(2, r), dialog.grd->Cell(3, r), dialog.grd->Cell(4, r),
                            dialog.grd->Cell(5, r)}
                    .join(u'|');
    return rows;
}

TEST(CountryLookup, ListsServedCountriesWithTheirZones) {
    struct Case {
        const char* name;
        int by; // 0 code, 1 name
        QString text;
        QStringList rows;
    };
    const Case cases[] = {
        // No Korea; Thailand has no service row; Macao's lower-case x stays as it is.
        {"every country by name",
         1,
         QString(),
         {QStringLiteral("MO|마카오|x|MO"), QStringLiteral("MY|말레이시아|MY|MY"),
          QStringLiteral("US|미국|US|4"), QStringLiteral("SG|싱가포르|SG|2"),
          QStringLiteral("IT|이탈리아|4|X"), QStringLiteral("IN|인도|3|3"),
          QStringLiteral("JP|일본|JP|1"), QStringLiteral("CN|중국|CN|X")}},
        {"by code, ordered by code",
         0,
         QStringLiteral("I"),
         {QStringLiteral("IN|인도|3|3"), QStringLiteral("IT|이탈리아|4|X")}},
        {"Korea is never listed", 0, QStringLiteral("KR"), {}},
        {"a country without service settings", 1, QStringLiteral("태국"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfLI5705 dialog;
        ShowActive(dialog);
        // The country lookup opens searching by name (index 1).
        EXPECT_EQ(dialog.cxRadio->ItemIndex(), 1);
        dialog.cxRadio->SetItemIndex(c.by);
        dialog.GUKNME_SA->SetText(c.text);
        PressEnterIn(dialog.GUKNME_SA);
        EXPECT_EQ(Countries(dialog), c.rows);
        // Focus moves to the list only when the search found rows.
        EXPECT_EQ(dialog.focusWidget() == dialog.grd, !c.rows.isEmpty());
    }
}

// The dialog has a shown 800×600 owner. It must open centred over that owner, within 40 pixels of
// Manhattan distance between the two centres.
TEST(CountryLookup, SelectButtonAndDoubleClickReturnTheSameRow) {
    QStringList returned;
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "button" : "double click");
        QWidget owner;
        owner.resize(800, 600);
        owner.show();
        TfLI5705 dialog(&owner);
        const int result = RunModal(dialog, [&] {
            const QRect ownerRect(owner.mapToGlobal(QPoint(0, 0)), owner.size());
            EXPECT_LE((dialog.frameGeometry().center() - ownerRect.center()).manhattanLength(), 40);
            dialog.GUKNME_SA->SetText(QStringLiteral("이"));
            PressEnterIn(dialog.GUKNME_SA);
            // Both branches end on the second listed row: the button after this move, and the
            // double click at zero-based model row 1.
            dialog.grd->goCell(1, 2);
            if (byButton) {
                dialog.CA->Button(Nick1B)->click();
            } else {
                DoubleClick(dialog.grd, dialog.grd->model()->index(1, 1));
            }
        });
        EXPECT_EQ(result, mrOk);
        // After closing, the dialog holds the chosen code and name in these two edits, and that is
        // what a caller reads.
        returned << dialog.GUKGAA_MR->Text() + u'|' + dialog.GUKNME_MR->Text();
    }
    // "이" finds 말레이시아 and 이탈리아; the second row is chosen both ways.
    EXPECT_EQ(returned,
              (QStringList{QStringLiteral("IT|이탈리아"), QStringLiteral("IT|이탈리아")}));
}

} // namespace
