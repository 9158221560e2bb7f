/*
 * Checks the default and cleared states of the attribute records for edits, areas, grids and grid
 * columns, and the column list that numbers, widens and copies columns as they are added. Most
 * tests set fields away from their defaults, call Clear, and compare the result through shared
 * helpers, so the plain, numeric and date edit records are held to one list of expectations. The
 * column-list tests pin how add numbers ColIndex from one, widens only the first column, drops
 * masks for some data types and stores its own copy of the caller's record. They also pin how the
 * finders behave on duplicate names, on case and on an empty list.
 */
#include "framework/LibAttr.h"

#include <QLabel>
#include <QObject>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What construction gives and Clear brings back; Index is the screen's own.
void expectClearedEditAttr(const TkcEditAttr& a) {
    EXPECT_TRUE(a.FieldName.isEmpty());
    EXPECT_TRUE(a.Title.isEmpty());
    EXPECT_EQ(a.FieldType, ftGeneral);
    EXPECT_EQ(a.TransactionType, ttAll);
    EXPECT_FALSE(a.IsHandleKey);
    EXPECT_TRUE(a.Visible);
    EXPECT_EQ(a.DataType, dttCharacter);
    EXPECT_EQ(a.Length, 0);
    EXPECT_FALSE(a.IsChkPilsoo);
    EXPECT_FALSE(a.IsChkValidation);
    EXPECT_EQ(a.ParentArea, nullptr);
    EXPECT_EQ(a.LabelControl, nullptr);
    // Both of these default to true, so a cleared record has both switched on; the dirty test sets
    // them false to show that Clear really restores them.
    EXPECT_TRUE(a.IsValueClearCheck);
    EXPECT_TRUE(a.IsModeChange);
}

// A fresh record must already match the cleared state, and its Index starts at zero.
TEST(EditAttr, CreateGivesTheClearedValues) {
    const TkcEditAttr a;
    EXPECT_EQ(a.Index, 0);
    expectClearedEditAttr(a);
}

// Every field is first moved off its default, so each check after Clear proves a reset and not an
// untouched default; Index 5 must survive the Clear.
TEST(EditAttr, ClearResetsEverythingButIndex) {
    QObject area;
    QLabel label;
    TkcEditAttr a;
    a.Index = 5;
    a.FieldName = "CUSCDE";
    a.Title = "거래처";
    a.FieldType = ftPrimaryKey;
    a.TransactionType = ttNone;
    a.IsHandleKey = true;
    a.Visible = false;
    a.DataType = dttDate;
    a.Length = 8;
    a.IsChkPilsoo = true;
    a.IsChkValidation = true;
    // Both pointers refer to live local objects, so a Clear that left them in place would fail the
    // nullptr checks.
    a.ParentArea = &area;
    a.LabelControl = &label;
    a.IsValueClearCheck = false;
    a.IsModeChange = false;

    a.Clear();

    EXPECT_EQ(a.Index, 5);
    expectClearedEditAttr(a);
}

// The numeric and date records differ from each other only in three defaults.
template <typename Attr> void dirty(Attr& a, QObject* area, QWidget* label) {
    a.FieldName = "WEIGHT";
    a.Title = "중량";
    a.TransactionType = ttSelectOnly;
    a.FieldType = ftForeignKey;
    a.IsHandleKey = true;
    a.IsModeChange = false;
    a.Visible = false;
    a.DataType = dttBool;
    // 12.5 is not a whole number, so a Length that Clear failed to reset cannot compare equal to
    // the 0.0 or 8.0 default by chance.
    a.Length = 12.5;
    a.IsChkPilsoo = true;
    // Validation is flipped instead of set because its default is false for the numeric record and
    // true for the date record; flipping guarantees a change for both.
    a.IsChkValidation = !a.IsChkValidation;
    a.ParentArea = area;
    a.LabelControl = label;
}

template <typename Attr>
void expectCleared(const Attr& a, TDataType dataType, double length, bool isChkValidation) {
    EXPECT_TRUE(a.FieldName.isEmpty());
    EXPECT_TRUE(a.Title.isEmpty());
    EXPECT_EQ(a.TransactionType, ttAll);
    EXPECT_EQ(a.FieldType, ftGeneral);
    EXPECT_FALSE(a.IsHandleKey);
    EXPECT_TRUE(a.IsModeChange);
    EXPECT_TRUE(a.Visible);
    EXPECT_EQ(a.DataType, dataType);
    EXPECT_DOUBLE_EQ(a.Length, length);
    EXPECT_FALSE(a.IsChkPilsoo);
    EXPECT_EQ(a.IsChkValidation, isChkValidation);
    EXPECT_EQ(a.ParentArea, nullptr);
    EXPECT_EQ(a.LabelControl, nullptr);
}

// The same expectations are checked right after construction and again after dirty and Clear, so
// the constructor and Clear must agree.
TEST(NumEditAttr, CreateAndClearGiveNumericDefaults) {
    QObject area;
    QLabel label;
    TkcNumEditAttr a;
    expectCleared(a, dttNumeric, 0.0, false);
    dirty(a, &area, &label);
    a.Clear();
    expectCleared(a, dttNumeric, 0.0, false);
}

TEST(CalEditAttr, CreateAndClearGiveDateDefaults) {
    QObject area;
    QLabel label;
    TkcCalEditAttr a;
    expectCleared(a, dttDate, 8.0, true);
    dirty(a, &area, &label);
    a.Clear();
    expectCleared(a, dttDate, 8.0, true);
}

// Unlike the plain edit record, a popup record starts with IsChkValidation true; Length is 0.0 and
// DataType is character.
TEST(PopEditAttr, CreateLeavesTheKeptFieldsEmpty) {
    const TkcPopEditAttr a;
    EXPECT_TRUE(a.FieldName.isEmpty());
    EXPECT_TRUE(a.JoinTable.isEmpty());
    EXPECT_TRUE(a.JoinField.isEmpty());
    EXPECT_TRUE(a.JoinCritiriaValue.isEmpty());
    EXPECT_EQ(a.PopupType, ptDefault);
    EXPECT_TRUE(a.IsChkValidation);
    EXPECT_DOUBLE_EQ(a.Length, 0.0);
    EXPECT_EQ(a.DataType, dttCharacter);
}

// Clear on a popup record keeps FieldName and the three join fields, and resets everything else,
// including the query, the display list and the control that receives the checked result.
TEST(PopEditAttr, ClearKeepsFieldNameAndTheJoin) {
    QObject area;
    QLabel label, nameEdit;
    TkcPopEditAttr a;
    a.FieldName = "CUSCDE";
    a.JoinTable = "L003";
    a.JoinField = "CUSNME";
    a.JoinCritiriaValue = "A01";
    a.Title = "거래처";
    a.TransactionType = ttNone;
    a.FieldType = ftForeignKey;
    a.IsHandleKey = true;
    a.IsModeChange = false;
    a.Visible = false;
    a.DataType = dttNumeric;
    a.Length = 6;
    a.PopupType = ptCustom;
    a.Query = "SELECT CUSCDE [코드] FROM L003";
    a.IsChkPilsoo = true;
    a.IsChkValidation = false;
    a.ChkReturnControl = &nameEdit;
    a.ParentArea = &area;
    a.LabelControl = &label;
    a.DisplayControlList = "CUSCDE_MR,CUSNME_MR";

    a.Clear();

    EXPECT_EQ(a.FieldName, "CUSCDE");
    EXPECT_EQ(a.JoinTable, "L003");
    EXPECT_EQ(a.JoinField, "CUSNME");
    EXPECT_EQ(a.JoinCritiriaValue, "A01");
    EXPECT_TRUE(a.Title.isEmpty());
    EXPECT_TRUE(a.Query.isEmpty());
    EXPECT_TRUE(a.DisplayControlList.isEmpty());
    EXPECT_EQ(a.TransactionType, ttAll);
    EXPECT_EQ(a.FieldType, ftGeneral);
    EXPECT_FALSE(a.IsHandleKey);
    EXPECT_TRUE(a.IsModeChange);
    EXPECT_TRUE(a.Visible);
    EXPECT_EQ(a.DataType, dttCharacter);
    EXPECT_DOUBLE_EQ(a.Length, 0.0);
    EXPECT_EQ(a.PopupType, ptDefault);
    EXPECT_FALSE(a.IsChkPilsoo);
    EXPECT_TRUE(a.IsChkValidation);
    EXPECT_EQ(a.ChkReturnControl, nullptr);
    EXPECT_EQ(a.ParentArea, nullptr);
    EXPECT_EQ(a.LabelControl, nullptr);
}

// After Clear, an area is back in amSA mode with atWorkROnly, index zero, an empty title and
// table, and no navigator or master.
TEST(AreaAttr, ClearRestoresTheSearchAreaDefaults) {
    QObject master;
    TkcAreaAttr a;
    a.AreaMode = amDG;
    a.AreaType = atGridOnly;
    a.AreaTitle = "상세";
    a.AreaModeIndex = 3;
    a.MasterArea = &master;
    a.TableName = "J110";
    a.Clear();
    EXPECT_EQ(a.AreaMode, amSA);
    EXPECT_EQ(a.AreaType, atWorkROnly);
    EXPECT_TRUE(a.AreaTitle.isEmpty());
    EXPECT_EQ(a.AreaModeIndex, 0);
    EXPECT_EQ(a.Navigator, nullptr);
    EXPECT_EQ(a.MasterArea, nullptr);
    EXPECT_TRUE(a.TableName.isEmpty());
}

TEST(GridAttr, ClearGivesYellowFocusWithBlackText) {
    QObject area;
    TkcGridAttr a;
    a.ParentArea = &area;
    a.LinkWorkR = &area;
    a.GridType = gtInquiry;
    a.EntryType = etNone;
    a.FocusBackColor = clNavy;
    a.FocusForeColor = clWhite;
    a.Clear();
    EXPECT_EQ(a.ParentArea, nullptr);
    EXPECT_EQ(a.LinkWorkR, nullptr);
    EXPECT_EQ(a.GridType, gtEntry);
    EXPECT_EQ(a.EntryType, etInARec);
    // The colors are compared as raw unsigned values, so the test pins the stored number and not
    // only the named constant.
    EXPECT_EQ(a.FocusBackColor, 0x0000FFFFu);
    EXPECT_EQ(a.FocusForeColor, 0x00000000u);
}

// Clear sets ColIndex back to 0 and Width to 80, which is why the column helper below uses the
// same numbers as its defaults.
TEST(GridColAttr, ClearedColumnDefaults) {
    TkcGridColAttr a;
    a.Width = 120;
    a.aValue = 42;
    a.ForeColor = clRed;
    a.InputType = itPopup;
    a.MaskDefsPicture = "!0000-00-00;0;_";
    a.Clear();
    EXPECT_EQ(a.ColIndex, 0);
    EXPECT_EQ(a.Width, 80);
    EXPECT_EQ(a.Align, alLeft);
    EXPECT_TRUE(a.Visible);
    EXPECT_FALSE(a.ReadOnly);
    EXPECT_EQ(a.ForeColor, 0x1FFFFFFFu);
    EXPECT_EQ(a.BackColor, 0x1FFFFFFFu);
    EXPECT_EQ(a.InputType, itKeyInput);
    EXPECT_EQ(a.PopupType, ptNone);
    EXPECT_EQ(a.TransactionType, ttAll);
    EXPECT_EQ(a.FieldType, ftGeneral);
    EXPECT_FALSE(a.IsPrimarySort);
    EXPECT_FALSE(a.IsKeyAutoSearch);
    EXPECT_EQ(a.DataType, dttCharacter);
    EXPECT_DOUBLE_EQ(a.Length, 0.0);
    EXPECT_FALSE(a.IsChkPilsoo);
    EXPECT_FALSE(a.IsChkValidation);
    EXPECT_TRUE(a.MaskDefsPicture.isEmpty());
    // An empty text, not an unassigned variant.
    EXPECT_TRUE(a.aValue.isValid());
    // Checking the type id as well pins the variant to QString, so an empty variant of another
    // type fails here.
    EXPECT_EQ(a.aValue.typeId(), QMetaType::QString);
    EXPECT_EQ(a.aValue, QVariant(QString()));
}

// Builds a column record that sets only the field name, the declared ColIndex and the width; all
// other fields keep their constructed defaults.
TkcGridColAttr column(const QString& fieldName, int colIndex = 0, int width = 80) {
    TkcGridColAttr c;
    c.FieldName = fieldName;
    c.ColIndex = colIndex;
    c.Width = width;
    return c;
}

// The declared indices 7, 0 and 3 are ignored: add returns the zero-based position (0, 1, 2) and
// stores ColIndex as position plus one (1, 2, 3). So findByColIndex(2) finds the second column,
// and 7 finds nothing.
TEST(GridColAttrs, AddNumbersColumnsFromOneWhateverTheCallerHeld) {
    TkcGridColAttrs cols;
    const std::vector<int> declared = {7, 0, 3};
    for (std::size_t i = 0; i < declared.size(); ++i) {
        // arg(i) gives F0, F1 and F2, so each column has its own name.
        const int pos = cols.add(column(QStringLiteral("F%1").arg(i), declared[i]));
        EXPECT_EQ(pos, static_cast<int>(i));
    }
    for (int i = 0; i < cols.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cols.itemAt(i)->ColIndex, i + 1);
    }
    EXPECT_EQ(cols.findByColIndex(2), cols.itemAt(1));
    EXPECT_EQ(cols.findByColIndex(7), nullptr);
}

// Both adds use the same 50-pixel record: the column at position 0 is stored as 55 and the second
// keeps 50. The caller's record keeps width 50 and ColIndex 0, so add numbers and widens only its
// own copy.
TEST(GridColAttrs, OnlyTheFirstColumnGetsFivePixelsMore) {
    TkcGridColAttrs cols;
    TkcGridColAttr rec = column("SEQ", 0, 50);
    cols.add(rec);
    cols.add(rec);
    EXPECT_EQ(cols.itemAt(0)->Width, 55);
    EXPECT_EQ(cols.itemAt(1)->Width, 50);
    // The caller's record stays as it was.
    EXPECT_EQ(rec.Width, 50);
    EXPECT_EQ(rec.ColIndex, 0);
}

struct MaskCase {
    TDataType dataType;
    bool keepsMask;
};

// Date, numeric and blob columns keep their mask; character, text and bool columns have it emptied
// in the stored copy, while the caller's record keeps it every time.
TEST(GridColAttrs, MaskIsKeptOnlyForDateNumericAndBlob) {
    const std::vector<MaskCase> cases = {
        {dttCharacter, false}, {dttText, false}, {dttDate, true},
        {dttNumeric, true},    {dttBool, false}, {dttBlob, true},
    };
    TkcGridColAttrs cols;
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(Ord(c.dataType));
        TkcGridColAttr rec = column("F");
        rec.DataType = c.dataType;
        rec.MaskDefsPicture = "!9999-99-99;0;_";
        // add returns the new position, which itemAt turns back into the stored column.
        const TkcGridColAttr* added = cols.itemAt(cols.add(rec));
        EXPECT_EQ(added->MaskDefsPicture.isEmpty(), !c.keepsMask);
        EXPECT_EQ(rec.MaskDefsPicture, "!9999-99-99;0;_");
    }
}

// Title is changed after add and the stored column keeps the old value, so add stores a copy, not
// a reference to rec; the variant 12.5 comes through equal.
TEST(GridColAttrs, AddCopiesTheRestIncludingTheVariant) {
    TkcGridColAttr rec = column("AMOUNT");
    rec.Title = "금액";
    rec.Align = alRight;
    rec.InputType = itAutoRowCount;
    rec.Query = "SELECT 1";
    rec.JoinCritiriaValue = "B02";
    rec.aValue = 12.5;
    TkcGridColAttrs cols;
    cols.add(rec);
    rec.Title = "changed afterwards";
    const TkcGridColAttr* c = cols.itemAt(0);
    EXPECT_EQ(c->Title, "금액");
    EXPECT_EQ(c->Align, alRight);
    EXPECT_EQ(c->InputType, itAutoRowCount);
    EXPECT_EQ(c->Query, "SELECT 1");
    EXPECT_EQ(c->JoinCritiriaValue, "B02");
    EXPECT_EQ(c->aValue, QVariant(12.5));
}

// Duplicate names are allowed. Both finders return the first match, at position 0, and matching is
// case sensitive, so the lowercase name finds nothing. itemAt returns nullptr outside 0 to count
// minus one.
TEST(GridColAttrs, FindersMatchFieldNamesExactlyAndReturnTheFirst) {
    TkcGridColAttrs cols;
    cols.add(column("CUSCDE"));
    cols.add(column("CUSNME"));
    TkcGridColAttr second = column("CUSCDE");
    second.Title = "second";
    cols.add(second);

    EXPECT_EQ(cols.count(), 3);
    // DataSet lists the field names in add order, duplicates included.
    EXPECT_EQ(cols.DataSet(), QStringList({"CUSCDE", "CUSNME", "CUSCDE"}));
    EXPECT_EQ(cols.findByFieldName("CUSCDE"), cols.itemAt(0));
    EXPECT_EQ(cols.FindByColIndexNumber("CUSCDE"), 0);
    EXPECT_EQ(cols.FindByColIndexNumber("CUSNME"), 1);
    EXPECT_EQ(cols.findByFieldName("cuscde"), nullptr);
    EXPECT_EQ(cols.FindByColIndexNumber("cuscde"), -1);
    EXPECT_EQ(cols.itemAt(3), nullptr);
    EXPECT_EQ(cols.itemAt(-1), nullptr);
}

// On an empty list every finder reports absence, even for an empty name or index 0: the pointer
// finders give nullptr and FindByColIndexNumber gives -1.
TEST(GridColAttrs, EmptyListFindsNothing) {
    const TkcGridColAttrs cols;
    EXPECT_EQ(cols.count(), 0);
    EXPECT_EQ(cols.findByFieldName(""), nullptr);
    EXPECT_EQ(cols.FindByColIndexNumber(""), -1);
    EXPECT_EQ(cols.findByColIndex(0), nullptr);
}

// The copy holds its own columns: the pointers differ, and a later edit and sort on the source
// leave the copy as it was.
TEST(GridColAttrs, ACopyOwnsItsOwnColumns) {
    TkcGridColAttrs cols;
    cols.add(column("A", 0, 50));
    cols.add(column("B"));
    TkcGridColAttrs copy(cols);
    cols.itemAt(0)->Title = "changed";
    cols.sort();
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.itemAt(0), cols.itemAt(0));
    EXPECT_TRUE(copy.itemAt(0)->Title.isEmpty());
    // Already numbered and widened: copying does not add again.
    EXPECT_EQ(copy.itemAt(0)->Width, 55);
    EXPECT_EQ(copy.itemAt(1)->ColIndex, 2);
    // The selection is not carried over, so the copy starts with none.
    EXPECT_EQ(copy.SelectedRec, nullptr);
}

} // namespace
