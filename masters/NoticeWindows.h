#pragma once

// What the notice windows share: their captions and buttons, the file chooser they both ask with,
// and the upload to the data server the main connection talks to.

#include "masters/Notices.h"

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace NoticeWindows {

QLabel* label(const QString& text, QWidget* parent, const QRect& at);
QLineEdit* edit(const char* name, QWidget* parent, const QRect& at);
QPushButton* button(const QString& text, const char* name, QWidget* parent, const QRect& at);

// "Open all File", starting on the desktop; "" when the user gave up.
QString choose(QWidget* parent);
// The data server's file paths, under the main connection's host.
QUrl server();
// The workstation's date, 'YYYYMMDD'.
QString today();
// The file into the month's folder ('YYYYMM'); the name it is kept under comes back.
Notices::Upload upload(const QString& path, const QString& month);
// The uploaded file held until the notice naming it is stored.
Notices::PendingAttachment pending(const Notices::Upload& file, const QString& month);

} // namespace NoticeWindows
