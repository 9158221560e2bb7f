/*
 * Holds the process-wide AppEnv, converts stored shortcut codes to Qt key combinations, and keeps
 * a tool-bar menu registry. TCMenuEnv owns every registered TCToolMenu in allMenuList. useMenu
 * creates a QToolButton for a registered name, puts it on the assigned tool bar, and records the
 * name, button and tool-bar action in usedMenuList at the requested position. unuseMenu deletes
 * that action and drops the record. The edit colour getters fall back to fixed colours when AppEnv
 * is null.
 */
#include "framework/AppEnv.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

TCAppEnv* AppEnv = new TCAppEnv;

QKeyCombination ShortCutToKey(TShortCut shortCut) {
    // The low byte is the key code and the upper bits are modifier flags. Codes 112 to 135 map in
    // order to F1 through F24, so 114 gives F3. Digits and capital letters pass through unchanged,
    // the switch maps the remaining editing and navigation codes, and any other code gives
    // Key_unknown.
    const int vk = shortCut & 0xFF;
    Qt::Key key = Qt::Key_unknown;
    if (vk >= 112 && vk <= 135)
        key = static_cast<Qt::Key>(Qt::Key_F1 + (vk - 112));
    else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        key = static_cast<Qt::Key>(vk); // Qt shares the ASCII codes here
    else {
        switch (vk) {
        case 8:
            key = Qt::Key_Backspace;
            break;
        case 9:
            key = Qt::Key_Tab;
            break;
        case 13:
            key = Qt::Key_Return;
            break;
        case 27:
            key = Qt::Key_Escape;
            break;
        case 32:
            key = Qt::Key_Space;
            break;
        case 33:
            key = Qt::Key_PageUp;
            break;
        case 34:
            key = Qt::Key_PageDown;
            break;
        case 35:
            key = Qt::Key_End;
            break;
        case 36:
            key = Qt::Key_Home;
            break;
        case 37:
            key = Qt::Key_Left;
            break;
        case 38:
            key = Qt::Key_Up;
            break;
        case 39:
            key = Qt::Key_Right;
            break;
        case 40:
            key = Qt::Key_Down;
            break;
        case 45:
            key = Qt::Key_Insert;
            break;
        case 46:
            key = Qt::Key_Delete;
            break;
        default:
            break;
        }
    }
    // The modifier flags are separate bits, so scShift|scCtrl with 65 in the low byte yields
    // Ctrl+Shift+A.
    Qt::KeyboardModifiers modifiers;
    if (shortCut & scShift) modifiers |= Qt::ShiftModifier;
    if (shortCut & scCtrl) modifiers |= Qt::ControlModifier;
    if (shortCut & scAlt) modifiers |= Qt::AltModifier;
    return QKeyCombination(modifiers, key);
}

TCToolMenu::TCToolMenu(TNotifyEvent proc, const QString& mName, TToolButtonStyle style,
                       int imgIndex)
    : MenuProc(std::move(proc)), menuStyle(style), MenuName(mName), imageIndex(imgIndex) {}

bool TCToolMenu::used() const {
    // Looks the entry up by name, so any used entry with the same name counts.
    return AppEnv != nullptr && AppEnv->MenuEnv->isUsed(MenuName);
}

// The separator is registered first, so it sits at index 0; alternative is cleared for it alone
// here.
TCMenuEnv::TCMenuEnv() {
    auto separator =
        std::make_unique<TCToolMenu>(TNotifyEvent{}, QStringLiteral("Separator"), tbsSeparator, 0);
    separator->alternative = false;
    addMenu(std::move(separator));
}

// The buttons belong to the tool bar, which deletes them itself.
TCMenuEnv::~TCMenuEnv() = default;

int TCMenuEnv::addMenu(std::unique_ptr<TCToolMenu> menuItem) {
    allMenuList.push_back(std::move(menuItem));
    // No member removes entries, so a returned index keeps naming the same entry.
    return Count() - 1;
}

TCToolMenu* TCMenuEnv::menuAt(int idx) const {
    if (idx < 0 || idx >= Count()) return nullptr;
    return allMenuList[static_cast<std::size_t>(idx)].get();
}

QToolButton* TCMenuEnv::buttonAt(int idx) const {
    // Indexes usedMenuList, which is in tool-bar order, not allMenuList as menuAt does. The
    // QPointer reads null once the button has been deleted.
    if (idx < 0 || idx >= static_cast<int>(usedMenuList.size())) return nullptr;
    return usedMenuList[static_cast<std::size_t>(idx)].button;
}

TCToolMenu* TCMenuEnv::findMenu(const QString& mName) const {
    for (const auto& menu : allMenuList)
        if (menu->MenuName == mName) return menu.get();
    return nullptr;
}

bool TCMenuEnv::isUsed(const QString& mName) const {
    for (const UsedMenu& used : usedMenuList)
        if (used.name == mName) return true;
    return false;
}

void TCMenuEnv::useMenu(const QString& mName, int idx) {
    if (AppEnv == nullptr || ToolBar == nullptr) return;
    const TCToolMenu* menu = findMenu(mName);
    if (menu == nullptr) return;
    // A position outside the list would only fail after the button exists.
    if (idx < 0 || idx > static_cast<int>(usedMenuList.size())) return;

    // The tool bar parents the button, and addWidget wraps it in an action. That action is kept so
    // unuseMenu can remove the button through it.
    auto* button = new QToolButton(ToolBar);
    button->setObjectName(mName);
    switch (menu->menuStyle) {
    case tbsCheck:
        button->setCheckable(true);
        break;
    case tbsDropDown:
        button->setPopupMode(QToolButton::MenuButtonPopup);
        break;
    case tbsSeparator:
    case tbsDivider:
        button->setEnabled(false);
        break;
    case tbsButton:
        break;
    }
    // Separators get a fixed width of 8 pixels and no image index; every other style stores
    // imageIndex as a dynamic property.
    if (menu->menuStyle == tbsSeparator)
        button->setFixedWidth(8);
    else
        button->setProperty("imageIndex", menu->imageIndex);
    // The lambda captures a copy of MenuProc, so later changes to the entry do not reach an
    // existing button; it passes the button as the sender.
    if (menu->MenuProc)
        QObject::connect(button, &QToolButton::clicked,
                         [proc = menu->MenuProc, button] { proc(button); });
    QAction* action = ToolBar->addWidget(button);
    // idx may equal the list size, which appends at the end.
    usedMenuList.insert(usedMenuList.begin() + idx, UsedMenu{mName, button, action});
}

void TCMenuEnv::unuseMenu(int mIdx) {
    if (AppEnv == nullptr || ToolBar == nullptr) return;
    if (mIdx < 0 || mIdx >= static_cast<int>(usedMenuList.size())) return;
    delete usedMenuList[static_cast<std::size_t>(mIdx)].action; // takes its button along
    usedMenuList.erase(usedMenuList.begin() + mIdx);
}

TCAppEnv::TCAppEnv()
    : MenuEnv(std::make_unique<TCMenuEnv>()), EditEnv(std::make_unique<TCEditEnv>()) {}

TCAppEnv::~TCAppEnv() = default;

TColor DefaultEditColor() {
    return AppEnv != nullptr ? AppEnv->EditEnv->DefaultColor : clWhite;
}

TColor InvalidEditColor() {
    return AppEnv != nullptr ? AppEnv->EditEnv->InvalidColor : clRed;
}
