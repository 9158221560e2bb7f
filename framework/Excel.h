#pragma once

// The framework's Excel exchange component: reads the active sheet of a workbook into a string
// grid and writes a string grid out as tab-separated text. The workbook is read by our own
// reader, so no spreadsheet program has to be installed.

#include "platform/WorkbookReader.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QProgressBar;
class QTableWidget;
class TktGrid;

// Messages shown in a plain message box.
inline const QString kExcelNoGridMessage =
    QStringLiteral("StringGrid or tsGrid중 하나의 프로퍼티를 설정하여 주세요");
inline const QString kExcelUnavailableMessage =
    QStringLiteral("현재 PC는 Excel을 사용할 수 없는 상태입니다");
inline const QString kExcelNotOpenedMessage = QStringLiteral("Excel File 이 Open 되지 않았습니다");
inline const QString kExcelNoPropertyMessage = QStringLiteral("프로퍼티 설정을 하여 주세요");
inline const QString kExcelFileFilter = QStringLiteral("Excel File(*.xls)");
inline const QString kExcelDefaultExt = QStringLiteral("xls");

// The string grid is a QTableWidget whose row 0 and column 0 play the fixed title row and row
// number column: they are read-only and painted in the button-face colour.
class TkcExcel : public QObject {
public:
    explicit TkcExcel(QObject* owner = nullptr);
    ~TkcExcel() override;

    QTableWidget* STringGrd() const { return FStringGrid; }
    void setSTringGrd(QTableWidget* grid) { FStringGrid = grid; }
    TktGrid* KtGrid() const { return FKtGrid; }
    void setKtGrid(TktGrid* grid);
    QProgressBar* ProgressBar() const { return FProgressBar; }
    void setProgressBar(QProgressBar* bar) { FProgressBar = bar; }

    // The file chosen in the last file dialog.
    const QString& FileName() const { return FFileName; }
    // Why the last workbook did not open (the reader's message); empty after a good open.
    const QString& LastError() const { return FLastError; }

    // True when workbooks can be read; the reader is built in, so it always can.
    bool ExcelCheck();
    // Asks for a workbook and copies its active sheet into STringGrd.
    void ImportToExcel();
    // Writes STringGrd from column ACol + 1 and row ARow on to a tab-separated file.
    void ExportToExcel(int ACol, int ARow);

    // The rows of the sheet's used range, counted from row 1.
    static int ExcelLastRow(const Sheet& sheet);
    // The last filled column of the header row; a run of six empty cells ends the search.
    static int ExcelLastCol(const Sheet& sheet);
    // The file's name without folder and last four characters, with ".xls" for flag 1, else
    // ".txt".
    static QString FindFile(const QString& fileName, int flag);
    // A cell as the sheet shows it: dates as yyyy-MM-dd (with the time when there is one),
    // numbers without exponent or trailing zeros, Booleans as TRUE and FALSE.
    static QString CellText(const CellValue& value);

    void Display_StringGrid() {}
    void Display_TsGrid() {}

private:
    // What stands for the running spreadsheet program: the active sheet of the open workbook.
    struct Instance {
        Sheet activeSheet;
    };

    bool OpenExcel();
    void CloseExcel();
    bool ChooseOpenFile();
    bool ChooseSaveFile();
    QString runChooser(bool save);
    bool OpenWorkbook();
    void FillStringGrid();
    void ResetStringGrid();
    void ExportStringGrid(int ACol, int ARow);
    void setProgress(int value);

    std::optional<Instance> ExcelIns;
    QPointer<QTableWidget> FStringGrid;
    TktGrid* FKtGrid = nullptr;
    QString FFileName;
    QPointer<QProgressBar> FProgressBar;
    QString FLastError;
};
