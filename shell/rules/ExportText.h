#pragma once

#include <QString>

// Makes a text safe to pass on in comma-separated exports: line feeds go, and backquotes,
// commas, double quotes and apostrophes become their full-width or prime look-alikes (′ ， ″ ′).
// Carriage returns stay.
QString SanitizeExportText(const QString& text);
