#pragma once

// The fonts the layouts name, mapped to fonts this system installs (fonts-nanum). A family the
// table does not know is asked for as it stands and left to the font matching.

#include <QFont>
#include <QString>

struct ReportFont;

// The installed family for the layout's family.
QString reportFamily(const QString& layoutFamily);

// The font drawn for a layout's font: the installed family, the size in points, bold as the
// layout says or as the replaced face is drawn.
QFont reportFont(const ReportFont& font);
