#include "widgets/DelphiColor.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

struct SystemColorRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb classic; // what Windows shows by default, for a run without a QGuiApplication
};

// Indexed by the Windows colour index in the low byte.
constexpr std::array<SystemColorRole, 31> kSystemColors{{
    {QPalette::Active, QPalette::Button, 0xC8C8C8},          // clScrollBar
    {QPalette::Active, QPalette::Shadow, 0x000000},          // clBackground (the desktop)
    {QPalette::Active, QPalette::Highlight, 0x99B4D1},       // clActiveCaption
    {QPalette::Inactive, QPalette::Highlight, 0xBFCDDB},     // clInactiveCaption
    {QPalette::Active, QPalette::Window, 0xF0F0F0},          // clMenu
    {QPalette::Active, QPalette::Base, 0xFFFFFF},            // clWindow
    {QPalette::Active, QPalette::Shadow, 0x646464},          // clWindowFrame
    {QPalette::Active, QPalette::WindowText, 0x000000},      // clMenuText
    {QPalette::Active, QPalette::Text, 0x000000},            // clWindowText
    {QPalette::Active, QPalette::HighlightedText, 0x000000}, // clCaptionText
    {QPalette::Active, QPalette::Window, 0xB4B4B4},          // clActiveBorder
    {QPalette::Inactive, QPalette::Window, 0xF4F7FC},        // clInactiveBorder
    {QPalette::Active, QPalette::Mid, 0xABABAB},             // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight, 0x0078D7},       // clHighlight
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF}, // clHighlightText
    {QPalette::Active, QPalette::Button, 0xF0F0F0},          // clBtnFace
    {QPalette::Active, QPalette::Dark, 0xA0A0A0},            // clBtnShadow
    {QPalette::Disabled, QPalette::Text, 0x6D6D6D},          // clGrayText
    {QPalette::Active, QPalette::ButtonText, 0x000000},      // clBtnText
    {QPalette::Inactive, QPalette::WindowText, 0x000000},    // clInactiveCaptionText
    {QPalette::Active, QPalette::Light, 0xFFFFFF},           // clBtnHighlight
    {QPalette::Active, QPalette::Shadow, 0x696969},          // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight, 0xE3E3E3},        // cl3DLight
    {QPalette::Active, QPalette::ToolTipText, 0x000000},     // clInfoText
    {QPalette::Active, QPalette::ToolTipBase, 0xFFFFE1},     // clInfoBk
    {QPalette::Active, QPalette::Window, 0x000000},          // index 25 is unused
    {QPalette::Active, QPalette::Link, 0x0066CC},            // clHotLight
    {QPalette::Active, QPalette::Highlight, 0xB9D1EA},       // clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight, 0xD7E4F2},     // clGradientInactiveCaption
    {QPalette::Active, QPalette::Highlight, 0x3399FF},       // clMenuHighlight
    {QPalette::Active, QPalette::Window, 0xF0F0F0},          // clMenuBar
}};

QColor systemColor(TColor color) {
    const unsigned index = color & 0xFFu;
    // Windows answers black for an index it does not know.
    if ((color & 0x00FFFF00u) != 0 || index >= kSystemColors.size() || index == 25)
        return QColor(Qt::black);
    const SystemColorRole& entry = kSystemColors[index];
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return QColor(entry.classic);
    return QGuiApplication::palette().color(entry.group, entry.role);
}

} // namespace

TColor ColorToRGB(TColor color) {
    return IsSystemColor(color) ? ToTColor(systemColor(color)) : color;
}

QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) return systemColor(color);
    switch (color >> 24) {
    case 0x00:
    case 0x01: // palette index and palette-relative forms: the low bytes still name the colour
    case 0x02:
        return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
    default: // clNone, clDefault and anything else that is not a colour
        return QColor();
    }
}

TColor ToTColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return RgbToColor(rgb.red(), rgb.green(), rgb.blue());
}
