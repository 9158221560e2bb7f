/*
 * Imports the active sheet of a chosen workbook into a QTableWidget and exports such a grid as
 * tab-separated text. ImportToExcel runs its steps in a fixed order: OpenExcel creates ExcelIns,
 * ChooseOpenFile sets FFileName, OpenWorkbook reads the sheet into ExcelIns, and FillStringGrid
 * copies it and calls CloseExcel, while each early exit also resets ExcelIns. Sheet row 1 is the
 * header and goes to grid row 0, and sheet row r + 1 goes to grid row r, with column 0 holding row
 * numbers. An optional progress bar is moved through setProgress.
 */
#include "framework/Excel.h"

#include "framework/kit/FileChoice.h"
#include "shell/MsgDlg.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPalette>
#include <QProgressBar>
#include <QStringConverter>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHeaderRow = 1;
constexpr int kLastSearchCol = 256;
// ExcelLastCol stops after 256 columns or after six empty header cells in a row, whichever comes
// first; sheet rows and columns count from 1.
constexpr int kEmptyRunThatEnds = 6;

// Delphi's Trim: everything up to the space character goes at both ends.
QString delphiTrim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // "\t a \r\n" gives "a".
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

// Takes the column before the row, the reverse of QTableWidget::item; a missing item reads as an
// empty cell.
QString gridText(const QTableWidget& grid, int col, int row) {
    const QTableWidgetItem* item = grid.item(row, col);
    return item ? item->text() : QString();
}

// Title row and row-number column stay read-only in the button-face colour.
void setGridText(QTableWidget& grid, int col, int row, const QString& text) {
    // Every call puts in a fresh item, which the table takes ownership of.
    auto* item = new QTableWidgetItem(text);
    if (row == 0 || col == 0) {
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setBackground(grid.palette().brush(QPalette::Button));
    }
    grid.setItem(row, col, item);
}

} // namespace

TkcExcel::TkcExcel(QObject* owner) : QObject(owner) {}

TkcExcel::~TkcExcel() = default;

void TkcExcel::setKtGrid(TktGrid* grid) {
    FKtGrid = grid;
}

// Opens and closes at once, so it answers whatever OpenExcel answers, which is always true.
bool TkcExcel::ExcelCheck() {
    if (!OpenExcel()) return false;
    CloseExcel();
    return true;
}

bool TkcExcel::OpenExcel() {
    ExcelIns.emplace(); // an empty workbook, as a fresh spreadsheet program has
    return true;
}

void TkcExcel::CloseExcel() {
    ExcelIns.reset();
}

QString TkcExcel::runChooser(bool save) {
    return ChooseFileName(qobject_cast<QWidget*>(parent()),
                          {.save = save, .filter = kExcelFileFilter, .suffix = kExcelDefaultExt});
}

bool TkcExcel::ChooseOpenFile() {
    FFileName.clear();
    FFileName = runChooser(false);
    return !FFileName.isEmpty();
}

bool TkcExcel::ChooseSaveFile() {
    FFileName = runChooser(true);
    return !FFileName.isEmpty();
}

// Needs ExcelIns engaged first. Reader errors keep the reader's message, other exceptions get the
// file name in front, and FLastError stays empty on success.
bool TkcExcel::OpenWorkbook() {
    FLastError.clear();
    try {
        const WorkbookReader book = WorkbookReader::open(FFileName);
        ExcelIns->activeSheet = book.readActiveSheet();
        return true;
    } catch (const WorkbookError& e) {
        FLastError = e.message();
    } catch (const std::exception& e) {
        FLastError = FFileName + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
    }
    return false;
}

void TkcExcel::ImportToExcel() {
    if (!FStringGrid && !FKtGrid) {
        ShowMessage(kExcelNoGridMessage);
        return;
    }
    if (!OpenExcel()) {
        ShowMessage(kExcelUnavailableMessage);
        return;
    }
    // Nothing is left open after a cancel or a file that does not open.
    if (!ChooseOpenFile()) {
        CloseExcel();
        return;
    }
    if (!OpenWorkbook()) {
        CloseExcel();
        ShowMessage(kExcelNotOpenedMessage);
        return;
    }
    // With only a data grid set, the workbook is read and then dropped.
    if (FStringGrid)
        FillStringGrid();
    else
        CloseExcel(); // the data-grid import does nothing
}

void TkcExcel::setProgress(int value) {
    // Out of range the bar would ignore the value; screens count past the end, so clamp it.
    if (FProgressBar)
        FProgressBar->setValue(std::clamp(value, FProgressBar->minimum(), FProgressBar->maximum()));
}

// Back to 5 columns by 2 rows of empty items with the headers hidden, so row 0 and column 0 are
// read-only again.
void TkcExcel::ResetStringGrid() {
    QTableWidget& grid = *FStringGrid;
    grid.clearContents();
    grid.setColumnCount(5);
    grid.setRowCount(2);
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            setGridText(grid, c, r, QString());
    grid.viewport()->update();
}

void TkcExcel::FillStringGrid() {
    QTableWidget& grid = *FStringGrid;
    if (FProgressBar) FProgressBar->setRange(1, std::max(1, grid.rowCount() - 1));
    ResetStringGrid();

    const Sheet& sheet = ExcelIns->activeSheet;
    const int lastRow = ExcelLastRow(sheet);
    const int lastCol = ExcelLastCol(sheet);
    grid.setColumnCount(lastCol + 1);
    // A sheet with 11 used rows gives 11 grid rows: the title row plus 10 data rows from sheet
    // rows 2 to 11.
    grid.setRowCount(std::max(1, lastRow)); // a grid keeps at least one row
    setProgress(0);

    setGridText(grid, 0, 0, QString());
    for (int c = 1; c <= lastCol; ++c)
        setGridText(grid, c, 0, CellText(sheet.cell(kHeaderRow, c)));
    for (int r = 1; r <= lastRow - 1; ++r) {
        setGridText(grid, 0, r, QString::number(r));
        for (int c = 1; c <= lastCol; ++c)
            setGridText(grid, c, r, CellText(sheet.cell(r + 1, c)));
        // With lastRow 11 and r = 5 the value is 500 / 11 - 1 = 44.
        setProgress(r * 100 / lastRow - 1);
    }

    grid.viewport()->update();
    setProgress(0);
    CloseExcel();
}

int TkcExcel::ExcelLastRow(const Sheet& sheet) {
    return sheet.rows();
}

int TkcExcel::ExcelLastCol(const Sheet& sheet) {
    int last = 0;
    int emptyRun = 0;
    for (int c = 1; c <= kLastSearchCol && emptyRun < kEmptyRunThatEnds; ++c) {
        // A header cell holding only blanks counts as empty; with columns 1 to 3 and 5 filled, the
        // run restarts at 5 and ends after 6 to 11, giving 5.
        if (delphiTrim(CellText(sheet.cell(kHeaderRow, c))).isEmpty()) {
            ++emptyRun;
        } else {
            emptyRun = 0;
            last = c;
        }
    }
    return last;
}

QString TkcExcel::FindFile(const QString& fileName, int flag) {
    // "/data/list.csv" with flag 1 gives "list.xls"; a name of four characters or fewer becomes
    // just the new suffix.
    const QString name = QFileInfo(fileName).fileName();
    return name.left(std::max<qsizetype>(0, name.size() - 4)) +
           (flag == 1 ? QStringLiteral(".xls") : QStringLiteral(".txt"));
}

QString TkcExcel::CellText(const CellValue& value) {
    switch (value.type) {
    case CellValue::Type::Empty:
        return {};
    case CellValue::Type::Text:
    case CellValue::Type::Error:
        return value.text;
    case CellValue::Type::Boolean:
        return value.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellValue::Type::Date: {
        const QDateTime& at = value.dateTime;
        // A date value in [0, 1) holds only a time of day, so only the time is shown.
        if (value.number >= 0 && value.number < 1) return at.toString(QStringLiteral("HH:mm:ss"));
        if (at.time() == QTime(0, 0)) return at.toString(QStringLiteral("yyyy-MM-dd"));
        return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case CellValue::Type::Number: {
        const double v = value.number;
        // Whole numbers in full (waybill numbers run to 13 digits), others to 15 significant.
        if (std::abs(v) < 1e15 && v == std::trunc(v)) return QString::number(v, 'f', 0);
        return QString::number(v, 'g', 15);
    }
    }
    return {};
}

void TkcExcel::ExportToExcel(int ACol, int ARow) {
    // With neither grid set a message is shown; with only a data grid nothing happens.
    if (FStringGrid)
        ExportStringGrid(ACol, ARow);
    else if (!FKtGrid)
        ShowMessage(kExcelNoPropertyMessage);
    // the data-grid export does nothing
}

void TkcExcel::ExportStringGrid(int ACol, int ARow) {
    if (!ChooseSaveFile()) return;
    const QTableWidget& grid = *FStringGrid;
    if (FProgressBar) FProgressBar->setRange(1, std::max(1, grid.currentRow() - 1));

    QString text;
    const int rowCount = grid.rowCount();
    // ACol is the last column left out; ACol 0 and ARow 0 write every row, the title row included,
    // from column 1, each cell trimmed and followed by a tab, so lines end in "\t\r\n".
    for (int r = std::max(0, ARow); r < rowCount; ++r) {
        for (int c = std::max(0, ACol + 1); c < grid.columnCount(); ++c)
            text += delphiTrim(gridText(grid, c, r)) + u'\t';
        text += QStringLiteral("\r\n");
        setProgress(r * 100 / rowCount - 1);
    }

    // Text in the system's code page: the spreadsheet programs the files go to read it so.
    QStringEncoder encode(QStringConverter::System);
    const QByteArray bytes = encode(text);
    QFile file(FFileName);
    // A failed open or a short write reports the file's error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ShowMessage(FFileName + QStringLiteral(": ") + file.errorString());
    setProgress(0);
}
