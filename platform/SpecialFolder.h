#pragma once

#include <QString>

// The shell's special folders by their Windows folder numbers, as the file dialogs start in them.
inline constexpr int kDesktopFolder = 16;

// The folder's path in the platform's separators with a trailing separator; "" for a number not
// known here or a folder the platform has none of.
QString SpecialFolderPath(int folder);
