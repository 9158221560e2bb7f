/*
 * Tests that each enumeration keeps fixed ordinals, that button sets store member n as bit n of a
 * 16-bit word, that the application environment's edit settings and fallback colours hold, that
 * the menu registry places tool buttons only once it has a tool bar, and that stored colour words
 * convert to and from QColor and the palette. Tests share no state except the global AppEnv and
 * the application palette. The tests that change these put them back before they end.
 */
#include "framework/AppEnv.h"
#include "framework/LibType.h"
#include "widgets/DelphiColor.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include "tests/support/QtAppEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

// Readable colours in failure messages.
static void PrintTo(const QColor& c, std::ostream* os) {
    *os << (c.isValid() ? c.name().toStdString() : std::string("invalid"));
}

namespace {

// gtest takes ownership of the environment and sets it up before the first test runs. The returned
// pointer is kept only so that the call runs during static initialisation.
[[maybe_unused]] auto* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

// name is only for the failure trace, ordinal is what Ord gives for the member, and expected is
// the number screens rely on.
struct OrdinalCase {
    const char* name;
    int ordinal;
    int expected;
};
// #member turns the member into its own name, so a failing case reports which member moved.
#define ORD(member, n)                                                                             \
    OrdinalCase {                                                                                  \
#member, Ord(member), n                                                                    \
    }

// Screens pass these numbers raw, so every member keeps its place.
TEST(Vocabulary, MembersKeepTheirOrdinals) {
    // Each enumeration starts again at 0. A member inserted or reordered in the middle of a group
    // shifts every later number in that group, and this list catches that.
    const std::vector<OrdinalCase> cases = {
        ORD(FindB, 0),
        ORD(NewB, 1),
        ORD(SaveB, 2),
        ORD(CancelB, 3),
        ORD(DeleteB, 4),
        ORD(PrintB, 5),
        ORD(Nick1B, 6),
        ORD(Nick2B, 7),
        ORD(Nick3B, 8),
        ORD(CloseB, 9),
        ORD(HelpB, 10),
        ORD(smBrowse, 0),
        ORD(smEdit, 1),
        ORD(smInsert, 2),
        ORD(amSA, 0),
        ORD(amMR, 1),
        ORD(amMG, 2),
        ORD(amDR, 3),
        ORD(amDG, 4),
        ORD(amDDR, 5),
        ORD(amDDG, 6),
        ORD(amDDDG, 7),
        ORD(amTV, 8),
        ORD(amSAA, 9),
        ORD(amSAB, 10),
        ORD(amSAC, 11),
        ORD(amMRA, 12),
        ORD(amMRB, 13),
        ORD(amMRC, 14),
        ORD(amMGA, 15),
        ORD(amSUB, 16),
        ORD(amMGB, 17),
        ORD(amMGC, 18),
        ORD(amBA, 19),
        ORD(amBAA, 20),
        ORD(amBAB, 21),
        ORD(amBAC, 22),
        ORD(tmInsert, 0),
        ORD(tmUpdate, 1),
        ORD(tmDelete, 2),
        ORD(tmSelect, 3),
        ORD(tmDupCheck, 4),
        ORD(ttAll, 0),
        ORD(ttSelectOnly, 1),
        ORD(ttNone, 2),
        ORD(dttCharacter, 0),
        ORD(dttText, 1),
        ORD(dttDate, 2),
        ORD(dttNumeric, 3),
        ORD(dttBool, 4),
        ORD(dttBlob, 5),
        ORD(alLeft, 0),
        ORD(alCenter, 1),
        ORD(alRight, 2),
        ORD(gtEntry, 0),
        ORD(gtInquiry, 1),
        ORD(gtListBox, 2),
        ORD(gtReport, 3),
        ORD(gtEditOnly, 4),
        ORD(etInBatch, 0),
        ORD(etInARec, 1),
        ORD(etOutBatch, 2),
        ORD(etOutARec, 3),
        ORD(etNone, 4),
        ORD(itPopup, 0),
        ORD(itKeyInput, 1),
        ORD(itAutoIncrement, 2),
        ORD(itAutoCal, 3),
        ORD(itNone, 4),
        ORD(itAutoRowCount, 5),
        ORD(itRowBar, 6),
        ORD(ptNone, 0),
        ORD(ptDefault, 1),
        ORD(ptCalendar, 2),
        ORD(ptCustom, 3),
        ORD(ftPrimaryKey, 0),
        ORD(ftMasterForeignKey, 1),
        ORD(ftForeignKey, 2),
        ORD(ftForeignKeyName, 3),
        ORD(ftGeneral, 4),
        ORD(ftNone, 5),
        ORD(atWorkROnly, 0),
        ORD(atWorkRWithGrid, 1),
        ORD(atGridOnly, 2),
        ORD(atGridWithWorkR, 3),
        ORD(atSearch, 4),
        ORD(atNone, 5),
        ORD(gsHorizontal, 0),
        ORD(gsVertical, 1),
        ORD(gsElliptic, 2),
        ORD(gsRectangle, 3),
        ORD(gsVertCenter, 4),
        ORD(gsHorizCenter, 5),
        ORD(bmKorea, 0),
        ORD(bmEnglish, 1),
        ORD(gfNone, 0),
        ORD(gfNavigator, 1),
        ORD(gfNavButton, 2),
    };
    // SCOPED_TRACE adds the member name to any failing expectation in this iteration, since the
    // numbers alone would not say which case failed.
    for (const OrdinalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ordinal, c.expected);
    }
}
#undef ORD

// TNickName has FindB to HelpB at ordinals 0 to 10, which makes 11 members. TStateMode has three
// members, so ordinal 2 is its last valid one and 3 and -1 fall outside.
TEST(Vocabulary, MemberCountsBoundValidOrdinals) {
    EXPECT_EQ(EnumMemberCount<TNickName>, 11);
    EXPECT_EQ(EnumMemberCount<TAreaMode>, 23);
    EXPECT_TRUE(IsValidOrdinal<TStateMode>(2));
    EXPECT_FALSE(IsValidOrdinal<TStateMode>(3));
    EXPECT_FALSE(IsValidOrdinal<TPopupType>(-1));
}

// Index 5 of TGradientStyle reaches its last member, and index 4 of TAreaMode lands on amDG.
// ToEnum is a plain mapping from the ordinal, with no clamping.
TEST(Vocabulary, RawNumbersBecomeMembersAndOutOfRangeValuesSurvive) {
    EXPECT_EQ(ToEnum<TStateMode>(0), smBrowse);
    EXPECT_EQ(ToEnum<TAreaMode>(4), amDG);
    EXPECT_EQ(ToEnum<TGradientStyle>(5), gsHorizCenter);
    // The navigator stores an unknown state as it came.
    EXPECT_EQ(Ord(ToEnum<TStateMode>(7)), 7);
}

// word is the raw value a screen stores, and bit n is set for the member whose ordinal is n.
struct SetWordCase {
    std::uint16_t word;
    std::vector<TNickName> members;
};

TEST(NickNameSet, ScreenWordsHoldTheirButtons) {
    // For example, 1567 = 1024 + 512 + 31, which sets bits 0 to 4, 9 and 10: FindB to DeleteB,
    // then CloseB and HelpB. 1601 = 1024 + 512 + 64 + 1, which adds Nick1B (bit 6) to FindB,
    // CloseB and HelpB.
    const std::vector<SetWordCase> cases = {
        {1567, {FindB, NewB, SaveB, CancelB, DeleteB, CloseB, HelpB}},
        {1537, {FindB, CloseB, HelpB}},
        {1601, {FindB, Nick1B, CloseB, HelpB}},
        {33, {FindB, PrintB}},
        {95, {FindB, NewB, SaveB, CancelB, DeleteB, Nick1B}},
        {13, {FindB, SaveB, CancelB}},
        {527, {FindB, NewB, SaveB, CancelB, CloseB}},
        {0, {}},
    };
    for (const SetWordCase& c : cases) {
        SCOPED_TRACE(c.word);
        const TButtonSet set(c.word);
        // Every member is checked both ways, so a stray extra bit fails as surely as a missing
        // one.
        for (int b = 0; b < EnumMemberCount<TNickName>; ++b) {
            const TNickName button = ToEnum<TNickName>(b);
            const bool expected =
                std::find(c.members.begin(), c.members.end(), button) != c.members.end();
            EXPECT_EQ(set.contains(button), expected) << "button " << b;
        }
        EXPECT_EQ(set.count(), static_cast<int>(c.members.size()));
        // Built from its members, the set gives the same word back.
        TButtonSet built;
        for (TNickName b : c.members)
            built.include(b);
        EXPECT_EQ(built.raw(), c.word);
    }
}

TEST(NickNameSet, DefaultVisibleSetHidesPrintAndTheScreenButtons) {
    // 1567 leaves bits 5 to 8 clear, so PrintB and the three Nick buttons are not shown.
    EXPECT_EQ(DefaultVisibleButtons.raw(), 1567);
    for (TNickName hidden : {PrintB, Nick1B, Nick2B, Nick3B}) {
        SCOPED_TRACE(Ord(hidden));
        EXPECT_FALSE(DefaultVisibleButtons.contains(hidden));
    }
}

// 0xF800 covers bits 11 to 15, which no member uses. raw() of 0xF800 being 0 shows those bits are
// dropped when the set is built, not just skipped when sets are compared. all() is bits 0 to 10.
TEST(NickNameSet, BitsElevenToFifteenMeanNothing) {
    EXPECT_EQ(TEnableSet(1567 | 0xF800), TEnableSet(1567));
    EXPECT_EQ(TEnableSet(0xF800).raw(), 0);
    EXPECT_TRUE(TEnableSet(0xF800).isEmpty());
    EXPECT_EQ(TEnableSet::all().raw(), 0x07FF);
}

TEST(NickNameSet, MembersCombineAsBitsNotAsNumbers) {
    // FindB is 0 and NewB is 1: as plain numbers they would give {NewB}.
    EXPECT_EQ((FindB | NewB).raw(), 3);
    EXPECT_EQ((FindB | CloseB | HelpB).raw(), 1537);
    // The range includes both ends: ordinals 0 to 4 give 1 + 2 + 4 + 8 + 16 = 31.
    EXPECT_EQ(TButtonSet::range(FindB, DeleteB).raw(), 31);
    // Removing CloseB (512) and HelpB (1024) from 1567 leaves 31.
    EXPECT_EQ((TButtonSet(1567) - TButtonSet{CloseB, HelpB}).raw(), 31);
    // 1567 and 1601 share only bits 0, 9 and 10, which gives 1537.
    EXPECT_EQ((TButtonSet(1567) & TButtonSet(1601)).raw(), 1537);

    // Dropping FindB removes 1 and turning on PrintB adds 32, so the result is 1598.
    TEnableSet set(1567);
    set.exclude(FindB);
    set.set(PrintB, true);
    EXPECT_EQ(set.raw(), 1567 - 1 + 32);
}

// These values come from the environment the application sets up at start. PopKey 112 is the F1
// key code. The stored InvalidColor has red in its low byte, which is why it equals clRed.
TEST(AppEnv, EditSettingsAfterStartUp) {
    ASSERT_NE(AppEnv, nullptr);
    const TCEditEnv& env = *AppEnv->EditEnv;
    EXPECT_EQ(env.FocusColor, 0x0000FFFFu);
    EXPECT_EQ(env.InvalidColor, 0x000000FFu);
    EXPECT_EQ(env.DefaultColor, clWindow);
    EXPECT_EQ(env.PopKey, 112);
    EXPECT_TRUE(env.EnterToTab);
    EXPECT_EQ(ShortCutToKey(env.PopKey), QKeyCombination(Qt::Key_F1));
    EXPECT_EQ(DefaultEditColor(), clWindow);
    EXPECT_EQ(InvalidEditColor(), clRed);
}

TEST(AppEnv, FallbackColoursWithoutAnEnvironment) {
    // AppEnv is put back straight after the two reads and before any check, so later tests find
    // the environment again.
    TCAppEnv* const saved = AppEnv;
    AppEnv = nullptr;
    const TColor valid = DefaultEditColor();
    const TColor invalid = InvalidEditColor();
    AppEnv = saved;
    EXPECT_EQ(valid, 0x00FFFFFFu); // white, not the window colour
    EXPECT_EQ(invalid, 0x000000FFu);
}

// The modifier flags are ORed onto a key code. 123 is F12, counting on from 112 for F1, and 13 is
// Return.
TEST(AppEnv, ShortCutsCarryTheirModifiers) {
    EXPECT_EQ(ShortCutToKey(scCtrl | 'S'), QKeyCombination(Qt::ControlModifier, Qt::Key_S));
    EXPECT_EQ(ShortCutToKey(scShift | scAlt | 123),
              QKeyCombination(Qt::ShiftModifier | Qt::AltModifier, Qt::Key_F12));
    EXPECT_EQ(ShortCutToKey(13).key(), Qt::Key_Return);
}

// A new registry holds exactly one entry, Separator. The lowercase lookup failing shows that names
// must match case.
TEST(AppEnv, MenuRegistryStartsWithTheSeparatorAndNeedsAToolBar) {
    TCMenuEnv menus;
    ASSERT_EQ(menus.Count(), 1);
    const TCToolMenu* separator = menus.findMenu(QStringLiteral("Separator"));
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->menuStyle, tbsSeparator);
    EXPECT_FALSE(separator->alternative);
    EXPECT_EQ(menus.findMenu(QStringLiteral("separator")), nullptr);

    int clicks = 0;
    // Only a menu added later is marked alternative; the built-in Separator is not. addMenu
    // returns the new entry's position, which is 1.
    const int pos = menus.addMenu(std::make_unique<TCToolMenu>(
        [&clicks](QObject*) { ++clicks; }, QStringLiteral("Print"), tbsButton, 3));
    EXPECT_EQ(pos, 1);
    EXPECT_TRUE(menus.menuAt(1)->alternative);

    menus.useMenu(QStringLiteral("Print"), 0); // no tool bar: nothing happens
    EXPECT_EQ(menus.buttonAt(0), nullptr);

    QToolBar bar;
    menus.ToolBar = &bar;
    menus.useMenu(QStringLiteral("Unknown"), 0);
    EXPECT_EQ(menus.buttonAt(0), nullptr);
    // Print goes in at 0 first. Separator is then also placed at 0, which pushes Print to position
    // 1, so buttonAt(1) is the print button and the 8-wide buttonAt(0) is the separator.
    menus.useMenu(QStringLiteral("Print"), 0);
    menus.useMenu(QStringLiteral("Separator"), 0);
    ASSERT_NE(menus.buttonAt(1), nullptr);
    EXPECT_EQ(menus.buttonAt(0)->width(), 8);
    EXPECT_EQ(menus.buttonAt(1)->parent(), &bar);
    // Clicking the button runs the callback the menu was built with, once.
    menus.buttonAt(1)->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(menus.isUsed(QStringLiteral("Print")));

    QPointer<QToolButton> printButton = menus.buttonAt(1);
    // Only positions 0 and 1 are in use, so position 2 removes nothing.
    menus.unuseMenu(2); // beyond the last used position
    // Unusing position 1 destroys its button, which the QPointer shows as null, and the separator
    // at 0 stays.
    menus.unuseMenu(1);
    EXPECT_TRUE(printButton.isNull());
    EXPECT_FALSE(menus.isUsed(QStringLiteral("Print")));
    EXPECT_NE(menus.buttonAt(0), nullptr);
}

struct FixedColorCase {
    const char* name;
    TColor color;
    QColor expected;
};

// A TColor keeps red in its lowest byte. For example, 0x00336699 gives red 0x99, green 0x66 and
// blue 0x33. Each fixed colour converts both ways unchanged, and ColorToRGB leaves it as it is.
TEST(DelphiColor, FixedColoursAreStoredBlueGreenRed) {
    const std::vector<FixedColorCase> cases = {
        {"clBlack", clBlack, QColor(0, 0, 0)},
        {"clWhite", clWhite, QColor(255, 255, 255)},
        {"clRed", clRed, QColor(255, 0, 0)},
        {"clBlue", clBlue, QColor(0, 0, 255)},
        {"clNavy", clNavy, QColor(0, 0, 128)},
        {"clYellow", clYellow, QColor(255, 255, 0)},
        {"clSilver", clSilver, QColor(192, 192, 192)},
        {"clMoneyGreen", clMoneyGreen, QColor(192, 220, 192)},
        {"clSkyBlue", clSkyBlue, QColor(166, 202, 240)},
        {"clCream", clCream, QColor(255, 251, 240)},
        {"grid grey", 0xC5C5C5, QColor(197, 197, 197)},
        {"raw 0x00336699", 0x00336699, QColor(0x99, 0x66, 0x33)},
    };
    for (const FixedColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToQColor(c.color), c.expected);
        EXPECT_EQ(ToTColor(c.expected), c.color);
        EXPECT_EQ(ColorToRGB(c.color), c.color);
    }
}

struct SystemColorCase {
    const char* name;
    TColor color;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Gives every role of the application palette its own colour while it lives, so that a system
// colour read from the wrong role cannot pass by chance.
class DistinctPalette {
public:
    // The current palette is saved first. In the new one, red and blue change with the role and
    // green with the group, so no two group-role pairs share a colour.
    DistinctPalette() : m_saved(QGuiApplication::palette()) {
        QPalette p;
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r)
                p.setColor(static_cast<QPalette::ColorGroup>(g),
                           static_cast<QPalette::ColorRole>(r),
                           QColor(10 + r * 9, 40 + g * 60, 200 - r * 7));
        QGuiApplication::setPalette(p);
    }
    // Putting the saved palette back keeps this change from reaching any later test.
    ~DistinctPalette() { QGuiApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// The two forms of clBtnFace must both resolve to Button. clGrayText reads the Disabled group,
// while every other case reads Active.
TEST(DelphiColor, SystemColoursFollowThePalette) {
    const DistinctPalette palette;
    const std::vector<SystemColorCase> cases = {
        {"clBtnFace", clBtnFace, QPalette::Active, QPalette::Button},
        {"old clBtnFace", 0x8000000F, QPalette::Active, QPalette::Button},
        {"clWindow", clWindow, QPalette::Active, QPalette::Base},
        {"clWindowText", clWindowText, QPalette::Active, QPalette::Text},
        {"clHighlight", clHighlight, QPalette::Active, QPalette::Highlight},
        {"clHighlightText", clHighlightText, QPalette::Active, QPalette::HighlightedText},
        {"clBtnText", clBtnText, QPalette::Active, QPalette::ButtonText},
        {"clBtnShadow", clBtnShadow, QPalette::Active, QPalette::Dark},
        {"clBtnHighlight", clBtnHighlight, QPalette::Active, QPalette::Light},
        {"clInfoBk", clInfoBk, QPalette::Active, QPalette::ToolTipBase},
        {"clInfoText", clInfoText, QPalette::Active, QPalette::ToolTipText},
        {"clGrayText", clGrayText, QPalette::Disabled, QPalette::Text},
    };
    const QPalette current = QGuiApplication::palette();
    for (const SystemColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each expected colour is read from the live palette rather than written as a constant, so
        // the check follows the distinct palette set above.
        const QColor expected = current.color(c.group, c.role);
        EXPECT_EQ(ToQColor(c.color), expected);
        // For a system colour, ColorToRGB gives the palette's colour, written back in the stored
        // byte order.
        EXPECT_EQ(ColorToRGB(c.color), ToTColor(expected));
    }
}

TEST(DelphiColor, NoneAndDefaultAreNotColours) {
    // clNone and clDefault map to an invalid QColor rather than to any real colour.
    EXPECT_FALSE(ToQColor(clNone).isValid());
    EXPECT_FALSE(ToQColor(clDefault).isValid());
    EXPECT_FALSE(IsSystemColor(clNone));
    EXPECT_TRUE(IsSystemColor(clBtnFace));
}

// The byte readers take the bytes of the word as it stands. For clBtnFace they give 15 and 0 from
// the code itself, not the red of the palette colour it stands for.
TEST(DelphiColor, BytesAreReadAsStored) {
    // The gradients split system colours without looking them up.
    EXPECT_EQ(GetRValue(clBtnFace), 15);
    EXPECT_EQ(GetGValue(clBtnFace), 0);
    // Blue is the third byte, so 0x00123456 gives 0x12. RgbToColor packs red lowest, which builds
    // the same word from 0x56, 0x34 and 0x12.
    EXPECT_EQ(GetBValue(0x00123456), 0x12);
    EXPECT_EQ(RgbToColor(0x56, 0x34, 0x12), 0x00123456u);
}

} // namespace
