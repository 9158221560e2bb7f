/*
 * Answers a file question in one of two ways: through a process-wide handler when one is
 * installed, otherwise with a modal Qt file dialog set up from the choice. install swaps the
 * handler and returns the old one, so a scoped user can put it back.
 */
#include "framework/kit/FileChoice.h"

#include <QFileDialog>
#include <QStandardPaths>

#include <utility>

namespace {

FileChoiceSeam::Handler& installed() {
    static FileChoiceSeam::Handler handler;
    return handler;
}

} // namespace

FileChoiceSeam::Handler FileChoiceSeam::install(Handler handler) {
    return std::exchange(installed(), std::move(handler));
}

QString ChooseFileName(QWidget* parent, const FileChoice& choice) {
    // With a handler installed no dialog is shown, and the handler's answer is returned as it is.
    if (installed()) return installed()(choice);
    const QString folder = choice.folder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                               : choice.folder;
    QFileDialog dialog(parent, choice.caption, folder, choice.filter);
    // Qt's own dialog: the suffix and the overwrite question behave alike on every desktop.
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    if (!choice.save) options |= QFileDialog::ReadOnly;
    if (choice.save && !choice.confirmOverwrite) options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!choice.suffix.isEmpty()) dialog.setDefaultSuffix(choice.suffix);
    if (!choice.suggested.isEmpty()) dialog.selectFile(choice.suggested);
    // A cancelled dialog, or one with no file selected, gives an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
