#pragma once

// The framework's vocabulary: the enumerations every attribute record, area, edit, grid and the
// navigator speak, the navigator's button sets and the key-handled flag the base form shares.
// Screens pass members by ordinal, so the member order below is fixed; each type is stored in one
// byte and may hold a number outside its members (the navigator stores an unknown state as is).

#include "shell/EnumSet.h"
#include "widgets/Gradient.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>

// The eleven navigator buttons, in bar order.
enum TNickName : std::uint8_t {
    FindB,   // "조회(F2)"
    NewB,    // "추가(F3)"
    SaveB,   // "저장(F4)"
    CancelB, // "취소(Esc)"
    DeleteB, // "삭제(F5)"
    PrintB,  // "인쇄(&P)"
    Nick1B,  // F6
    Nick2B,  // F7
    Nick3B,
    CloseB, // "닫기(F9)"
    HelpB   // "도움말(F10)"
};

enum TStateMode : std::uint8_t { smBrowse, smEdit, smInsert };

enum TAreaMode : std::uint8_t {
    amSA,
    amMR,
    amMG,
    amDR,
    amDG,
    amDDR,
    amDDG,
    amDDDG,
    amTV,
    amSAA,
    amSAB,
    amSAC,
    amMRA,
    amMRB,
    amMRC,
    amMGA,
    amSUB,
    amMGB,
    amMGC,
    amBA,
    amBAA,
    amBAB,
    amBAC
};

enum TTransactionMode : std::uint8_t { tmInsert, tmUpdate, tmDelete, tmSelect, tmDupCheck };

enum TTransactionType : std::uint8_t { ttAll, ttSelectOnly, ttNone };

enum TDataType : std::uint8_t { dttCharacter, dttText, dttDate, dttNumeric, dttBool, dttBlob };

// The grid column's own alignment, not Qt's.
enum TAlign : std::uint8_t { alLeft, alCenter, alRight };

enum TGridType : std::uint8_t { gtEntry, gtInquiry, gtListBox, gtReport, gtEditOnly };

enum TEntryType : std::uint8_t { etInBatch, etInARec, etOutBatch, etOutARec, etNone };

enum TInputType : std::uint8_t {
    itPopup,
    itKeyInput,
    itAutoIncrement,
    itAutoCal,
    itNone,
    itAutoRowCount,
    itRowBar
};

enum TPopupType : std::uint8_t { ptNone, ptDefault, ptCalendar, ptCustom };

// A field's role in generated statements, not a database column type.
enum TFieldType : std::uint8_t {
    ftPrimaryKey,
    ftMasterForeignKey,
    ftForeignKey,
    ftForeignKeyName,
    ftGeneral,
    ftNone
};

enum TAreaType : std::uint8_t {
    atWorkROnly,
    atWorkRWithGrid,
    atGridOnly,
    atGridWithWorkR,
    atSearch,
    atNone
};

enum TCurButtonCaptionMode : std::uint8_t { bmKorea, bmEnglish };

enum TGradientFillapply : std::uint8_t { gfNone, gfNavigator, gfNavButton };

// Number of members of each enumeration, for range checks on ordinals that come from screens.
template <typename E> inline constexpr int EnumMemberCount = 0;
template <> inline constexpr int EnumMemberCount<TNickName> = HelpB + 1;
template <> inline constexpr int EnumMemberCount<TStateMode> = smInsert + 1;
template <> inline constexpr int EnumMemberCount<TAreaMode> = amBAC + 1;
template <> inline constexpr int EnumMemberCount<TTransactionMode> = tmDupCheck + 1;
template <> inline constexpr int EnumMemberCount<TTransactionType> = ttNone + 1;
template <> inline constexpr int EnumMemberCount<TDataType> = dttBlob + 1;
template <> inline constexpr int EnumMemberCount<TAlign> = alRight + 1;
template <> inline constexpr int EnumMemberCount<TGridType> = gtEditOnly + 1;
template <> inline constexpr int EnumMemberCount<TEntryType> = etNone + 1;
template <> inline constexpr int EnumMemberCount<TInputType> = itRowBar + 1;
template <> inline constexpr int EnumMemberCount<TPopupType> = ptCustom + 1;
template <> inline constexpr int EnumMemberCount<TFieldType> = ftNone + 1;
template <> inline constexpr int EnumMemberCount<TAreaType> = atNone + 1;
template <> inline constexpr int EnumMemberCount<TGradientStyle> = gsHorizCenter + 1;
template <> inline constexpr int EnumMemberCount<TCurButtonCaptionMode> = bmEnglish + 1;
template <> inline constexpr int EnumMemberCount<TGradientFillapply> = gfNavButton + 1;

// A raw number as a member, kept as the byte it is stored in: stored attribute records carry
// ordinals, and an unknown one must survive a round trip.
template <typename E> constexpr E ToEnum(int ordinal) {
    static_assert(EnumMemberCount<E> > 0, "not a framework enumeration");
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(ordinal));
}

template <typename E> constexpr int Ord(E value) {
    return static_cast<int>(value);
}

template <typename E> constexpr bool IsValidOrdinal(int ordinal) {
    return ordinal >= 0 && ordinal < EnumMemberCount<E>;
}

// A set of navigator buttons; screens pass raw numbers (1567, 1537 ...).
using TNickNameSet = EnumSet<TNickName, HelpB>;

// Members are bit numbers, not masks: FindB | CloseB must give the set {FindB, CloseB}.
constexpr TNickNameSet operator|(TNickName a, TNickName b) {
    return TNickNameSet{a, b};
}

using TButtonSet = TNickNameSet; // the visible buttons
using TEnableSet = TNickNameSet; // the enabled buttons

// Button-set words the screens pass.
namespace ButtonSetWord {
inline constexpr std::uint16_t Default = 1567;        // FindB..DeleteB, CloseB, HelpB
inline constexpr std::uint16_t FindCloseHelp = 1537;  // FindB, CloseB, HelpB
inline constexpr std::uint16_t FindNick1Close = 1601; // FindB, Nick1B, CloseB, HelpB
inline constexpr std::uint16_t FindPrint = 33;        // FindB, PrintB
inline constexpr std::uint16_t FindToDeleteNick1 = 95;
inline constexpr std::uint16_t FindSaveCancel = 13;
inline constexpr std::uint16_t FindToCancelClose = 527;
} // namespace ButtonSetWord

// The navigator's visible set until a screen changes it.
inline constexpr TButtonSet DefaultVisibleButtons{ButtonSetWord::Default};

// Set by a screen's own key handler when it has dealt with the current key; the base form then
// skips its field-to-field move and clears the flag after every key press.
inline bool gKeyHandled = false;
