#pragma once

// How the terminal's lists ask where to save a workbook and tell a failed save, alike on every
// screen that saves one: the save dialog on the desktop folder, ".xlsx" added to a name that
// lacks it, and the failure's type and text in a plain message.

#include <QString>

class QWidget;
class WorkbookWriteError;

namespace WorkbookSave {

// The name as the workbook is saved: ".xlsx" appended unless it ends so in any case.
QString fileName(const QString& chosen);
// The exports' save dialog (asking before overwriting the name as saved); the chosen file with
// ".xlsx" added, empty when cancelled.
QString askFileName(QWidget* parent);
// " 파일 저장도중에러발생- WorkbookWriteError error raised, with message : " and the cause.
void showFailure(const WorkbookWriteError& error, QWidget* owner);

} // namespace WorkbookSave
