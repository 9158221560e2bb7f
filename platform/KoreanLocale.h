#pragma once

// The programs speak Korean whatever the machine is set to: Qt's own dialogs (the file dialog,
// standard buttons, message boxes) through Qt's Korean translations, and weekday and month names
// through the Korean locale.

class QCoreApplication;

// Called once the application exists. False when Qt's Korean translations are not installed;
// the locale is Korean all the same.
bool UseKoreanLocale(QCoreApplication& app);
