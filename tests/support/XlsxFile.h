#pragma once

// Writes small one-sheet .xlsx workbooks for the tests from sheet XML, so every cell kind (text,
// number, date, Boolean, error, a formula's stored result) is exactly what the test says.

#include "tests/support/ZipFile.h"

#include <QString>

#include <map>
#include <string>

namespace xlsx {

inline std::string xml(const QString& text) {
    return text.toHtmlEscaped().toStdString();
}

// "A1" style reference of a row and column counted from 1 (columns up to ZZ).
inline std::string ref(int row, int col) {
    std::string letters;
    if (col > 26) letters += char('A' + (col - 1) / 26 - 1);
    letters += char('A' + (col - 1) % 26);
    return letters + std::to_string(row);
}

inline std::string inlineCell(const std::string& ref, const QString& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + xml(text) +
           "</t></is></c>";
}

// A number; with date set it is shown through style 1, a date format.
inline std::string numberCell(const std::string& ref, const std::string& value, bool date = false) {
    return "<c r=\"" + ref + "\"" + (date ? " s=\"1\"" : "") + "><v>" + value + "</v></c>";
}

inline std::string booleanCell(const std::string& ref, bool value) {
    return "<c r=\"" + ref + "\" t=\"b\"><v>" + (value ? "1" : "0") + "</v></c>";
}

inline std::string errorCell(const std::string& ref, const std::string& code) {
    return "<c r=\"" + ref + "\" t=\"e\"><v>" + code + "</v></c>";
}

// A formula cell with its stored result; an empty result is a formula never calculated.
inline std::string formulaCell(const std::string& ref, const std::string& formula,
                               const std::string& result) {
    return "<c r=\"" + ref + "\"><f>" + formula + "</f>" +
           (result.empty() ? std::string() : "<v>" + result + "</v>") + "</c>";
}

// An .xlsx of one sheet, the rows as sheet XML; style 1 shows a date, style 2 a number with
// thousands separators ("#,##0").
inline void writeSheet(const QString& path, const std::string& rows) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::map<std::string, std::string> parts;
    parts["[Content_Types].xml"] =
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    parts["_rels/.rels"] = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                           "relationships\"><Relationship Id=\"rId1\" Type=\"" +
                           rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    parts["xl/workbook.xml"] = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                               "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
                               "</sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId3\" Type=\"" +
        rel + "/styles\" Target=\"styles.xml\"/></Relationships>";
    parts["xl/styles.xml"] = "<styleSheet xmlns=\"" + main +
                             "\"><cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" "
                             "applyNumberFormat=\"1\"/><xf numFmtId=\"3\" "
                             "applyNumberFormat=\"1\"/></cellXfs></styleSheet>";
    parts["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + main + "\"><sheetData>" + rows + "</sheetData></worksheet>";
    writeZip(path, parts);
}

// Sheet XML from text rows: row i of the list is sheet row first + i, its texts columns A, B, ...;
// an empty text leaves the cell out.
template <class Rows> std::string textRows(const Rows& rows, int first = 1) {
    std::string out;
    int r = first;
    for (const auto& row : rows) {
        std::string cells;
        int c = 1;
        for (const QString& text : row) {
            if (!text.isEmpty()) cells += inlineCell(ref(r, c), text);
            ++c;
        }
        if (!cells.empty()) out += "<row r=\"" + std::to_string(r) + "\">" + cells + "</row>";
        ++r;
    }
    return out;
}

} // namespace xlsx
