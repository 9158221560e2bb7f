#include "framework/SaveFileDialog.h"

#include <QFileDialog>
#include <QStandardPaths>

QString AskSaveFileName(QWidget* parent, const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, QStringLiteral("Save Excel File"),
                       QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
