#include "platform/report/ReportFonts.h"

#include "platform/report/ReportLayout.h"

namespace {

struct FontRow {
    const char* layout; // UTF-8
    const char* installed;
    bool heavy; // the layout's face is a heavy one: drawn bold
};

// The layouts were drawn with these Windows fonts. Nanum Gothic covers Hangul and Latin; the
// heavy headline Gothic is its bold face.
constexpr FontRow kFonts[] = {
    {"HY견고딕", "NanumGothic", true},
    {"Arial Unicode MS", "NanumGothic", false},
    {"Arial", "NanumGothic", false},
};

const FontRow* rowOf(const QString& family) {
    for (const FontRow& row : kFonts)
        if (family.compare(QString::fromUtf8(row.layout), Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

} // namespace

QString reportFamily(const QString& layoutFamily) {
    const FontRow* row = rowOf(layoutFamily);
    return row ? QString::fromLatin1(row->installed) : layoutFamily;
}

QFont reportFont(const ReportFont& font) {
    const FontRow* row = rowOf(font.family);
    QFont f(row ? QString::fromLatin1(row->installed) : font.family);
    f.setPointSizeF(font.points);
    f.setBold(font.bold || (row && row->heavy));
    // Kerning and hinting would move glyphs away from where the layout's metrics put them.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
