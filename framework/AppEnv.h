#pragma once

// The settings the kc edits share (focus, valid and invalid colours, the popup key) in one
// process-wide object, plus a tool-bar menu registry that no form switches on.

#include "widgets/DelphiColor.h"

#include <QAction>
#include <QKeyCombination>
#include <QPointer>
#include <QString>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QObject;
class QToolBar;

// A shortcut as the stored settings hold it: the virtual-key code in the low byte plus modifier
// flags.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut VK_F1 = 112;

// The Qt key and modifiers of a shortcut; Qt::Key_unknown for a key code with no Qt key.
QKeyCombination ShortCutToKey(TShortCut shortCut);

class TCEditEnv {
public:
    bool EnterToTab = true;         // read by nothing: the base form handles Enter
    TColor FocusColor = clYellow;   // a kc edit while it has the focus
    TColor InvalidColor = clRed;    // an edit left with a value that fails its check
    TColor DefaultColor = clWindow; // an edit left with a valid value
    TShortCut PopKey = VK_F1;       // opens a pop edit's popup
};

enum TToolButtonStyle : std::uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

using TNotifyEvent = std::function<void(QObject* sender)>;

// One tool-bar menu entry.
class TCToolMenu {
public:
    TCToolMenu(TNotifyEvent proc, const QString& mName, TToolButtonStyle style, int imgIndex);

    bool used() const; // listed among the used menus of AppEnv

    TNotifyEvent MenuProc;
    TToolButtonStyle menuStyle;
    QString MenuName;
    int imageIndex;
    bool alternative = true;
};

class TCMenuEnv {
public:
    TCMenuEnv(); // starts with the "Separator" entry
    ~TCMenuEnv();
    TCMenuEnv(const TCMenuEnv&) = delete;
    TCMenuEnv& operator=(const TCMenuEnv&) = delete;

    int addMenu(std::unique_ptr<TCToolMenu> menuItem);
    int Count() const { return static_cast<int>(allMenuList.size()); }
    TCToolMenu* menuAt(int idx) const;
    QToolButton* buttonAt(int idx) const;
    TCToolMenu* findMenu(const QString& mName) const;
    bool isUsed(const QString& mName) const;

    // Both act only while AppEnv exists and a tool bar is assigned.
    void useMenu(const QString& mName, int idx);
    void unuseMenu(int mIdx);

    QToolBar* ToolBar = nullptr;
    bool largeButton = false;

private:
    struct UsedMenu {
        QString name;
        QPointer<QToolButton> button;
        QPointer<QAction> action; // the tool bar's action for the button; owns it
    };
    std::vector<std::unique_ptr<TCToolMenu>> allMenuList;
    std::vector<UsedMenu> usedMenuList;
};

class TCAppEnv {
public:
    TCAppEnv();
    ~TCAppEnv();
    TCAppEnv(const TCAppEnv&) = delete;
    TCAppEnv& operator=(const TCAppEnv&) = delete;

    std::unique_ptr<TCMenuEnv> MenuEnv;
    std::unique_ptr<TCEditEnv> EditEnv;
};

// Created before any form exists and never freed; readers still test it for none.
extern TCAppEnv* AppEnv;

// Fallbacks for when there is no AppEnv: white (not the window colour) and red.
TColor DefaultEditColor();
TColor InvalidEditColor();
