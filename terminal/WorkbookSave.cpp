#include "terminal/WorkbookSave.h"

#include "platform/WorkbookWriter.h"
#include "shell/MsgDlg.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace WorkbookSave {

QString fileName(const QString& chosen) {
    if (chosen.isEmpty() || chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".xlsx");
}

QString askFileName(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Save Excel File"),
                       QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                       QStringLiteral("Excel Files (*.XLSX)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave); // asks before overwriting
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return fileName(dialog.selectedFiles().constFirst());
}

void showFailure(const WorkbookWriteError& error, QWidget* owner) {
    ShowMessage(QStringLiteral(" 파일 저장도중에러발생- ") + WorkbookWriteError::typeName() +
                    QStringLiteral(" error raised, with message : ") + error.message(),
                owner);
}

} // namespace WorkbookSave
