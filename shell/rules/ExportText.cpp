/*
 * Drops line feeds and swaps each character that would break a comma-separated field for a
 * look-alike.
 */
#include "shell/rules/ExportText.h"

QString SanitizeExportText(const QString& text) {
    QString out = text;
    out.remove(QChar(u'\n'));
    out.replace(QChar(u'`'), QChar(u'\u2032'));
    out.replace(QChar(u','), QChar(u'\uFF0C'));
    out.replace(QChar(u'"'), QChar(u'\u2033'));
    out.replace(QChar(u'\''), QChar(u'\u2032'));
    return out;
}
