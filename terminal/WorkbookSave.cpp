/*
 * Shared helpers for saving workbooks from the terminal's lists. askFileName passes the dialog's
 * answer through fileName, which adds ".xlsx" where it is missing. showFailure turns a
 * WorkbookWriteError into one message box.
 */
#include "terminal/WorkbookSave.h"

#include "framework/SaveFileDialog.h"
#include "platform/WorkbookWriter.h"
#include "shell/MsgDlg.h"

namespace WorkbookSave {

// A cancelled dialog's empty name stays empty. "list.XLSX" is kept as it is, and "list" becomes
// "list.xlsx".
QString fileName(const QString& chosen) {
    if (chosen.isEmpty() || chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".xlsx");
}

QString askFileName(QWidget* parent) {
    return fileName(
        AskSaveFileName(parent, QStringLiteral("Excel Files (*.XLSX)"), QStringLiteral("xlsx")));
}

void showFailure(const WorkbookWriteError& error, QWidget* owner) {
    ShowMessage(QStringLiteral(" 파일 저장도중에러발생- ") + WorkbookWriteError::typeName() +
                    QStringLiteral(" error raised, with message : ") + error.message(),
                owner);
}

} // namespace WorkbookSave
