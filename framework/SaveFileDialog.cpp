/*
 * Opens the shared file chooser in save mode under a fixed caption, and passes the caller's
 * filter, suffix and starting folder through unchanged.
 */
#include "framework/SaveFileDialog.h"

#include "framework/kit/FileChoice.h"

QString AskSaveFileName(QWidget* parent, const QString& filter, const QString& suffix,
                        const QString& folder) {
    return ChooseFileName(parent, {.save = true,
                                   .caption = QStringLiteral("Save Excel File"),
                                   .filter = filter,
                                   .suffix = suffix,
                                   .folder = folder});
}
