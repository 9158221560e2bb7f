#include "platform/WorkbookWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <pugixml.hpp>
#include <xlsxwriter.h>
#include <zip.h>

#include <sstream>
#include <string>

namespace {

QString libraryText(lxw_error error) {
    return QString::fromUtf8(lxw_strerror(error));
}

void check(lxw_error error) {
    if (error != LXW_NO_ERROR) throw WorkbookWriteError(libraryText(error));
}

// libxlsxwriter reads 0 as "no colour"; black has its own value.
lxw_color_t colour(std::uint32_t rgb) {
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb & 0xFFFFFF);
}

// Rows and columns from 1 here, from 0 in the library. Anything below 1 gets the library's own
// complaint about an address outside the sheet.
lxw_row_t rowIndex(int row) {
    if (row < 1) throw WorkbookWriteError(libraryText(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
    return lxw_row_t(row - 1);
}

lxw_col_t colIndex(int col) {
    if (col < 1 || col > LXW_COL_MAX)
        throw WorkbookWriteError(libraryText(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
    return lxw_col_t(col - 1);
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Styles marked hidden become quote-prefixed text styles (see addStyle).
void markQuotePrefixes(const QString& path) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), 0, &error);
    if (!zip)
        throw WorkbookWriteError(QStringLiteral("cannot reopen the workbook (%1)").arg(error));
    auto fail = [zip](const QString& what) {
        zip_discard(zip);
        throw WorkbookWriteError(what);
    };
    zip_stat_t stat;
    if (zip_stat(zip, "xl/styles.xml", 0, &stat) != 0) fail(QStringLiteral("no styles part"));
    std::string xml(size_t(stat.size), '\0');
    zip_file_t* file = zip_fopen(zip, "xl/styles.xml", 0);
    if (!file || zip_fread(file, xml.data(), stat.size) != zip_int64_t(stat.size)) {
        if (file) zip_fclose(file);
        fail(QStringLiteral("cannot read the styles part"));
    }
    zip_fclose(file);
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) fail(QStringLiteral("cannot read the styles part"));
    for (pugi::xml_node xf : doc.child("styleSheet").child("cellXfs").children("xf")) {
        const pugi::xml_node protection = xf.child("protection");
        if (!protection || !protection.attribute("hidden").as_bool()) continue;
        xf.remove_child(protection);
        xf.remove_attribute("applyProtection");
        xf.append_attribute("quotePrefix") = "1";
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    const std::string text = out.str();
    void* copy = malloc(text.size());
    memcpy(copy, text.data(), text.size());
    zip_source_t* source = zip_source_buffer(zip, copy, text.size(), 1);
    if (!source) {
        free(copy);
        fail(QStringLiteral("cannot write the styles part"));
    }
    if (zip_file_add(zip, "xl/styles.xml", source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        fail(QStringLiteral("cannot write the styles part"));
    }
    if (zip_close(zip) != 0) fail(QString::fromUtf8(zip_strerror(zip)));
}

} // namespace

WorkbookWriteError::WorkbookWriteError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

WorkbookWriter::WorkbookWriter(const QString& target) : WorkbookWriter(target, Options()) {}

WorkbookWriter::WorkbookWriter(const QString& target, Options options) : m_target(target) {
    const QFileInfo info(target);
    // A hidden name in the target's own folder, so the rename stays on one file system.
    m_temp = info.dir().filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(12)));
    lxw_workbook_options opts{};
    opts.constant_memory = options.constantMemory ? LXW_TRUE : LXW_FALSE;
    m_book = workbook_new_opt(QFile::encodeName(m_temp).constData(), &opts);
    if (!m_book) throw WorkbookWriteError(libraryText(LXW_ERROR_MEMORY_MALLOC_FAILED));
}

WorkbookWriter::~WorkbookWriter() {
    // The library writes nothing to the file before workbook_close, so freeing is all it takes.
    if (m_book) lxw_workbook_free(m_book);
}

lxw_workbook* WorkbookWriter::openBook() const {
    if (!m_book) throw WorkbookWriteError(QStringLiteral("The workbook has already been saved."));
    return m_book;
}

WorkbookWriter::Sheet WorkbookWriter::addSheet(const QString& name) {
    lxw_workbook* book = openBook();
    const QByteArray utf8 = name.toUtf8();
    check(workbook_validate_sheet_name(book, utf8.constData()));
    lxw_worksheet* sheet = workbook_add_worksheet(book, utf8.constData());
    // With the name checked, only the constant-memory mode's temporary file can fail here.
    if (!sheet) throw WorkbookWriteError(libraryText(LXW_ERROR_CREATING_TMPFILE));
    return Sheet(sheet);
}

WorkbookWriter::Style WorkbookWriter::addStyle(const CellStyle& style) {
    lxw_format* format = workbook_add_format(openBook());
    if (!format) throw WorkbookWriteError(libraryText(LXW_ERROR_MEMORY_MALLOC_FAILED));
    if (!style.fontName.isEmpty())
        format_set_font_name(format, style.fontName.toUtf8().constData());
    if (style.fontSize > 0) format_set_font_size(format, style.fontSize);
    if (style.fontColor) format_set_font_color(format, colour(*style.fontColor));
    if (style.bold) format_set_bold(format);
    if (style.fill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, colour(*style.fill));
    }
    // Our border kinds follow the library's order, none first.
    static_assert(int(CellStyle::Border::SlantDashDot) == LXW_BORDER_SLANT_DASH_DOT);
    if (style.border != CellStyle::Border::None) format_set_border(format, uint8_t(style.border));
    if (style.top) format_set_top(format, uint8_t(*style.top));
    if (style.bottom) format_set_bottom(format, uint8_t(*style.bottom));
    if (style.left) format_set_left(format, uint8_t(*style.left));
    if (style.right) format_set_right(format, uint8_t(*style.right));
    // libxlsxwriter 1.1 has no quote prefix: the style is marked hidden, which keeps it apart
    // from its twin without the prefix, and save() turns the mark into the prefix.
    if (style.quotePrefix) {
        format_set_hidden(format);
        m_quoted = true;
    }
    switch (style.hAlign) {
    case CellStyle::HAlign::General:
        break;
    case CellStyle::HAlign::Left:
        format_set_align(format, LXW_ALIGN_LEFT);
        break;
    case CellStyle::HAlign::Center:
        format_set_align(format, LXW_ALIGN_CENTER);
        break;
    case CellStyle::HAlign::Right:
        format_set_align(format, LXW_ALIGN_RIGHT);
        break;
    }
    switch (style.vAlign) {
    case CellStyle::VAlign::Bottom:
        break;
    case CellStyle::VAlign::Top:
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        break;
    case CellStyle::VAlign::Center:
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        break;
    }
    if (style.wrap) format_set_text_wrap(format);
    if (!style.numberFormat.isEmpty())
        format_set_num_format(format, style.numberFormat.toUtf8().constData());
    return Style(format);
}

void WorkbookWriter::save() {
    lxw_workbook* book = openBook();
    m_book = nullptr;
    // workbook_close frees the workbook whatever it answers.
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        QFile::remove(m_temp);
        throw WorkbookWriteError(libraryText(error));
    }
    if (m_quoted) {
        try {
            markQuotePrefixes(m_temp);
        } catch (const WorkbookWriteError&) {
            QFile::remove(m_temp);
            throw;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(fsPath(m_temp), fsPath(m_target), renamed);
    if (renamed) {
        QFile::remove(m_temp);
        throw WorkbookWriteError(QString::fromLocal8Bit(renamed.message().c_str()));
    }
}

// ---- sheets ----

void WorkbookWriter::Sheet::setColumnWidth(int col, double width) {
    setColumnWidths(col, col, width);
}

void WorkbookWriter::Sheet::setColumnWidths(int firstCol, int lastCol, double width) {
    check(worksheet_set_column(m_sheet, colIndex(firstCol), colIndex(lastCol), width, nullptr));
}

void WorkbookWriter::Sheet::setRowHeight(int row, double points) {
    check(worksheet_set_row(m_sheet, rowIndex(row), points, nullptr));
}

void WorkbookWriter::Sheet::writeText(int row, int col, const QString& text, Style style) {
    check(worksheet_write_string(m_sheet, rowIndex(row), colIndex(col), text.toUtf8().constData(),
                                 style.m_format));
}

void WorkbookWriter::Sheet::writeNumber(int row, int col, double number, Style style) {
    check(worksheet_write_number(m_sheet, rowIndex(row), colIndex(col), number, style.m_format));
}

void WorkbookWriter::Sheet::writeDateTime(int row, int col, const QDateTime& dateTime,
                                          Style style) {
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    lxw_datetime value{d.year(), d.month(),  d.day(),
                       t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    check(worksheet_write_datetime(m_sheet, rowIndex(row), colIndex(col), &value, style.m_format));
}

void WorkbookWriter::Sheet::mergeRange(int firstRow, int firstCol, int lastRow, int lastCol,
                                       const QString& text, Style style) {
    check(worksheet_merge_range(m_sheet, rowIndex(firstRow), colIndex(firstCol), rowIndex(lastRow),
                                colIndex(lastCol), text.toUtf8().constData(), style.m_format));
}
