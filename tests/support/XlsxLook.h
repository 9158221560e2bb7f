#pragma once

// Reads back how an .xlsx workbook looks, for the tests of what the client writes: sheet names,
// each cell's font, fill, border, alignment and number format, column widths, row heights and
// merged ranges. The values themselves are read with WorkbookReader.

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <map>
#include <optional>
#include <string>

namespace xlsx {

// How one cell looks. Colours as the file has them ("FFFF0000"); the border when all four
// sides share it ("thin", "medium"; empty for none), else "mixed", and each side on its own.
struct CellLook {
    QString fontName;
    double fontSize = 0;
    QString fontColor;
    bool bold = false;
    QString fill;
    QString border;
    QString top, bottom, left, right;
    bool quotePrefix = false;
    // The cell's type as the file has it: "s" a shared text, "inlineStr", "str", "n" a number
    // (also when the attribute is left out), "b", "e"; empty for a cell the sheet doesn't hold.
    QString type;
    bool exists = false; // the sheet holds the cell (a value or a look)
    bool wrap = false;
    QString vertical;
    QString horizontal;
    QString numberFormat;
};

class Look {
public:
    explicit Look(const QString& path) {
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!zip) {
            ADD_FAILURE() << "not a zip: " << path.toStdString() << " error " << error;
            return;
        }
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
            zip_stat_t stat;
            if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) != 0) continue;
            zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
            std::string bytes(size_t(stat.size), '\0');
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
            m_parts[stat.name] = bytes;
        }
        zip_close(zip);
        m_workbook.load_string(part("xl/workbook.xml").c_str());
        m_styles.load_string(part("xl/styles.xml").c_str());
    }

    std::string part(const std::string& name) const {
        const auto it = m_parts.find(name);
        return it == m_parts.end() ? std::string() : it->second;
    }

    QStringList sheetNames() const {
        QStringList names;
        for (const pugi::xml_node sheet : m_workbook.child("workbook").child("sheets"))
            names << QString::fromUtf8(sheet.attribute("name").value());
        return names;
    }

    // Sheets count from 1, in the workbook's order.
    CellLook cell(int sheetNo, const std::string& ref) const {
        const pugi::xml_document& sheet = worksheet(sheetNo);
        const pugi::xml_node c =
            sheet.child("worksheet").child("sheetData").find_node([&](const pugi::xml_node n) {
                return std::string(n.name()) == "c" && ref == n.attribute("r").value();
            });
        const pugi::xml_node styles = m_styles.child("styleSheet");
        const pugi::xml_node xf = nth(styles.child("cellXfs"), c.attribute("s").as_int());
        CellLook look;
        look.exists = bool(c);
        if (c)
            look.type = c.attribute("t") ? QString::fromUtf8(c.attribute("t").value())
                                         : QStringLiteral("n");
        const pugi::xml_node font = nth(styles.child("fonts"), xf.attribute("fontId").as_int());
        look.fontName = QString::fromUtf8(font.child("name").attribute("val").value());
        look.fontSize = font.child("sz").attribute("val").as_double();
        look.fontColor = QString::fromUtf8(font.child("color").attribute("rgb").value());
        look.bold = bool(font.child("b"));
        const pugi::xml_node fill = nth(styles.child("fills"), xf.attribute("fillId").as_int());
        if (std::string(fill.child("patternFill").attribute("patternType").value()) == "solid")
            look.fill = QString::fromUtf8(
                fill.child("patternFill").child("fgColor").attribute("rgb").value());
        const pugi::xml_node border =
            nth(styles.child("borders"), xf.attribute("borderId").as_int());
        const std::string left = border.child("left").attribute("style").value();
        bool same = true;
        for (const char* side : {"right", "top", "bottom"})
            same = same && left == border.child(side).attribute("style").value();
        look.border = same ? QString::fromStdString(left) : QStringLiteral("mixed");
        look.top = QString::fromUtf8(border.child("top").attribute("style").value());
        look.bottom = QString::fromUtf8(border.child("bottom").attribute("style").value());
        look.left = QString::fromUtf8(border.child("left").attribute("style").value());
        look.right = QString::fromUtf8(border.child("right").attribute("style").value());
        look.quotePrefix = xf.attribute("quotePrefix").as_bool();
        const pugi::xml_node alignment = xf.child("alignment");
        look.wrap = alignment.attribute("wrapText").as_bool();
        look.vertical = QString::fromUtf8(alignment.attribute("vertical").value());
        look.horizontal = QString::fromUtf8(alignment.attribute("horizontal").value());
        const int formatId = xf.attribute("numFmtId").as_int();
        const pugi::xml_node format = styles.child("numFmts").find_child_by_attribute(
            "numFmt", "numFmtId", std::to_string(formatId).c_str());
        look.numberFormat = format ? QString::fromUtf8(format.attribute("formatCode").value())
                                   : QString::number(formatId);
        return look;
    }

    // The width as set, without the five pixels' padding (at seven pixels a character) the
    // file adds; none for a column left at the default width.
    std::optional<double> columnWidth(int sheetNo, int col) const {
        for (const pugi::xml_node c : worksheet(sheetNo).child("worksheet").child("cols"))
            if (c.attribute("min").as_int() <= col && col <= c.attribute("max").as_int() &&
                c.attribute("width"))
                return c.attribute("width").as_double() - 0.7109375;
        return std::nullopt;
    }

    std::optional<double> rowHeight(int sheetNo, int row) const {
        const pugi::xml_node r =
            worksheet(sheetNo)
                .child("worksheet")
                .child("sheetData")
                .find_child_by_attribute("row", "r", std::to_string(row).c_str());
        if (!r.attribute("ht")) return std::nullopt;
        return r.attribute("ht").as_double();
    }

    // The sheet selected when the file was saved, counted from 1.
    int activeSheet() const {
        return m_workbook.child("workbook")
                   .child("bookViews")
                   .child("workbookView")
                   .attribute("activeTab")
                   .as_int() +
               1;
    }

    QStringList merges(int sheetNo) const {
        QStringList refs;
        for (const pugi::xml_node m : worksheet(sheetNo).child("worksheet").child("mergeCells"))
            refs << QString::fromUtf8(m.attribute("ref").value());
        return refs;
    }

private:
    static pugi::xml_node nth(const pugi::xml_node list, int index) {
        int i = 0;
        for (const pugi::xml_node n : list.children())
            if (i++ == index) return n;
        return {};
    }

    // The writer names its sheet parts by their place in the workbook.
    const pugi::xml_document& worksheet(int sheetNo) const {
        pugi::xml_document& doc = m_sheets[sheetNo];
        if (!doc.first_child())
            doc.load_string(part("xl/worksheets/sheet" + std::to_string(sheetNo) + ".xml").c_str());
        return doc;
    }

    std::map<std::string, std::string> m_parts;
    pugi::xml_document m_workbook;
    pugi::xml_document m_styles;
    mutable std::map<int, pugi::xml_document> m_sheets;
};

} // namespace xlsx
