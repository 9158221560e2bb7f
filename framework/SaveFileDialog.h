#pragma once

// The save dialog of the screens' exports: it starts on the desktop, asks before overwriting,
// and a name typed without the suffix is asked about, and returned, with it. The Qt dialog rather
// than the desktop's, so that the suffix and the question hold everywhere.

#include <QString>

class QWidget;

// The chosen file's path; "" when the dialog was given up. The dialog starts in folder, or on
// the desktop when it is empty.
QString AskSaveFileName(QWidget* parent, const QString& filter, const QString& suffix,
                        const QString& folder = {});
