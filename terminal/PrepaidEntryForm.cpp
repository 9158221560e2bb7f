/*
 * A grid screen over one prepaid book, deposits or sales as the Shape's Book says, built on
 * TfRateMaster. The search area limits rows by a date range and an optional customer, and
 * SearchStatement turns it into the grid's query. CheckRow requires a whole amount. SaveRow lets
 * the grid update a row that keeps its customer and date, while new rows and rows moved to another
 * customer or date go through PrepaidEntries, so the serial is drawn on the server.
 */
#include "terminal/PrepaidEntryForm.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "terminal/TerminalFields.h"

#include <QDate>

namespace {

// Shared by the search area's customer field and the grid's customer column, so both offer the
// same L003 codes.
const QString kCustomerPopup = QStringLiteral("Select CUSCDE[코드], CUSNME[코드명] from L003 ");

} // namespace

TfPrepaidEntry::TfPrepaidEntry(QWidget* owner, const Shape& shape)
    : TfRateMaster(owner, {.code = shape.code,
                           .title = shape.title,
                           .table = shape.book->table,
                           .mayEdit = true,
                           .editGridType = gtEntry,
                           .editorButtons = TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB},
                           .cursorField = QStringLiteral("CUSCDE"),
                           .failCursorField = QStringLiteral("CUSCDE")}),
      m_shape(shape) {
    Tag = 1; // closing asks nothing
    Build();
}

void TfPrepaidEntry::DeclareSearchArea() {
    using TerminalFields::unbound;
    // Both dates are calendar edits not bound to the table; SearchStatement reads them as the
    // BETWEEN bounds.
    STRDAT_SA = calEdit(SA, QStringLiteral("STRDAT"), m_shape.dateTitle,
                        unbound("STRDAT_SA", QRect(100, 8, 116, 21)));
    FieldOptions to = unbound("TOODAT_SA", QRect(240, 8, 116, 21));
    to.label = TerminalFields::rangeMark(SA, "lblTOODAT_SA");
    TOODAT_SA = calEdit(SA, QStringLiteral("TOODAT"), QStringLiteral("~"), to);
    // Enterable, so that one customer's rows can be searched; empty searches them all.
    const CustomerFields customer =
        customerFields(SA, {.code = {.at = QRect(470, 8, 76, 21),
                                     .type = ftNone,
                                     .transaction = ttNone,
                                     .validate = true,
                                     .length = 15},
                            .name = unbound("CUSNME_SA", QRect(550, 8, 160, 21)),
                            .title = QStringLiteral("거 래 처"),
                            .query = PopupQuery(kCustomerPopup)});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    // The name is display-only; only the code goes into the search.
    CUSNME_SA->setReadOnly(true);
}

void TfPrepaidEntry::DeclareColumns(TkcGridColAttrs& cols) {
    const PrepaidEntries::Book& book = *m_shape.book;
    cols.add(RowNumberColumn());
    TkcGridColAttr customer = gridColumn(QStringLiteral("거래처코드"), QStringLiteral("CUSCDE"), 70,
                                         {.input = itPopup,
                                          .type = ftPrimaryKey,
                                          .length = 15,
                                          .required = true,
                                          .popup = ptDefault,
                                          .query = PopupQuery(kCustomerPopup),
                                          .joinTable = QStringLiteral("L003"),
                                          .joinField = QStringLiteral("CUSNME")});
    customer.IsChkValidation = true;
    cols.add(customer);
    cols.add(gridColumn(QStringLiteral("거래처명"), QStringLiteral("CUSNME"), 100,
                        {.readOnly = true,
                         .input = itNone,
                         .type = ftForeignKeyName,
                         .transaction = ttNone,
                         .length = 12}));
    cols.add(gridColumn(m_shape.dateTitle, book.date, 100,
                        {.input = itPopup,
                         .type = ftPrimaryKey,
                         .dataType = dttDate,
                         .length = 12,
                         .required = true,
                         .popup = ptCalendar}));
    // The serial is hidden and read-only: SaveRow writes the server's drawn serial into it, and it
    // stays part of the row's primary key.
    cols.add(gridColumn(QStringLiteral("일련번호"), book.serial, 80,
                        {.align = alCenter,
                         .visible = false,
                         .readOnly = true,
                         .input = itNone,
                         .type = ftPrimaryKey,
                         .dataType = dttNumeric,
                         .length = 12}));
    cols.add(gridColumn(
        m_shape.amountTitle, book.amount, m_shape.amountWidth,
        {.align = alRight,
         .dataType = dttNumeric,
         .length = 12,
         // Whole amounts show as "#,##0" would; the point is let in so that "1000.5" reaches the
         // row check and is refused, where a cell that swallowed the point would save 10005.
         .mask = QStringLiteral("#,##0.##")}));
    // Only a book whose texts include ACC_NO, the deposits book, gets the account column; REMARK
    // is added for both books.
    if (book.texts.contains(QLatin1String("ACC_NO")))
        cols.add(
            gridColumn(QStringLiteral("계좌번호"), QStringLiteral("ACC_NO"), 150, {.length = 20}));
    cols.add(gridColumn(QStringLiteral("비고"), QStringLiteral("REMARK"), 250, {.length = 35}));
}

void TfPrepaidEntry::wf_InitForm() {
    SA->clearData();
    const QDate today = QDate::currentDate();
    // Opens on the last seven days, from today minus 7 to today, both as yyyyMMdd strings as the
    // search binds them.
    STRDAT_SA->SetStoredValue(today.addDays(-7).toString(QStringLiteral("yyyyMMdd")));
    TOODAT_SA->SetStoredValue(today.toString(QStringLiteral("yyyyMMdd")));
    STRDAT_SA->setFocus();
}

std::pair<QString, QList<SqlValue>> TfPrepaidEntry::SearchStatement() const {
    const PrepaidEntries::Book& book = *m_shape.book;
    // COLCNT is a constant 0 column ahead of the table's columns; the customer name comes from
    // L003 through a left join, so rows of an unknown customer still show.
    QString sql = QStringLiteral("select 0 as COLCNT, A.*, B.CUSNME from %1 A "
                                 "left outer join L003 B on B.CUSCDE = A.CUSCDE "
                                 "where A.%2 between ? and ?")
                      .arg(book.table, book.date);
    QList<SqlValue> params{STRDAT_SA->StoredValue(), TOODAT_SA->StoredValue()};
    // AndWhenGiven adds the customer condition only when the search field holds a code.
    AndWhenGiven(sql, params, QStringLiteral("A.CUSCDE"), CUSCDE_SA);
    sql += QStringLiteral(" order by A.%1, A.CUSCDE, A.%2").arg(book.date, book.serial);
    return {sql, params};
}

QString TfPrepaidEntry::Cell(const QString& field, int DataRow) const {
    // DataRow counts from 1 and the text array from 0, hence DataRow - 1; the text is trimmed
    // before use.
    return TktGrid::SlotText(grd->GetCellOfTextArray(Col(field), DataRow - 1)).trimmed();
}

bool TfPrepaidEntry::CheckRow(int DataRow) {
    // The table would round a fraction and refuse nothing within its width; the balance readers
    // take every amount as a 32-bit whole number.
    const QString& amount = m_shape.book->amount;
    // An empty optional from wholeAmount is the refusal: "1,500" passes as 1500 and an empty cell
    // passes as 0, while "1000.5" or a value past 32 bits stops the save here.
    if (PrepaidEntries::wholeAmount(Cell(amount, DataRow))) return true;
    ShowMsgDlg(m_shape.amountTitle + QStringLiteral(" 칼럼의 값이 유효하지 않습니다."),
               mkInformation, TMessageButtons{mbOK}, QStringLiteral("유효성에러"), this);
    // The cursor goes to the refused amount cell before false is returned.
    grd->goCell(Col(amount), DataRow);
    return false;
}

bool TfPrepaidEntry::SaveRow(int DataRow, bool& Cancel) {
    const PrepaidEntries::Book& book = *m_shape.book;
    const bool inserting = CA->GetCurStateMode() == smInsert;
    const QString customer = Cell(QStringLiteral("CUSCDE"), DataRow);
    const QString date = Cell(book.date, DataRow);
    // Reads the row as CurrentTextArray holds it; a column outside that array reads as empty.
    const auto loaded = [this](const QString& field) {
        const int c = Col(field);
        return c >= 0 && size_t(c) < grd->CurrentTextArray.size()
                   ? TktGrid::SlotText(grd->CurrentTextArray[size_t(c)]).trimmed()
                   : QString();
    };
    // Used as the key to delete by in a move, and compared below with the edited cells.
    const PrepaidEntries::Key from{.customer = loaded(QStringLiteral("CUSCDE")),
                                   .date = loaded(book.date),
                                   .serial = loaded(book.serial).toInt()};
    // A row that stays on its customer and day keeps its serial: the grid's UPDATE.
    if (!inserting && from.customer == customer && from.date == date)
        return grd->TransactionRow(DataRow, Cancel);
    // The amount falls back to 0 when the text is refused; the texts follow the book's order,
    // untrimmed, as Entry expects.
    PrepaidEntries::Entry entry{
        .customer = customer,
        .date = date,
        .amount = PrepaidEntries::wholeAmount(Cell(book.amount, DataRow)).value_or(0),
        .texts = {}};
    for (const QString& field : book.texts)
        entry.texts << TktGrid::SlotText(grd->GetCellOfTextArray(Col(field), DataRow - 1));
    // Only DataError is caught; any other exception passes to the caller.
    try {
        const int serial = inserting
                               ? PrepaidEntries::insertDrawingSerial(fKDM->db, book, entry)
                               : PrepaidEntries::moveDrawingSerial(fKDM->db, book, from, entry);
        // The drawn serial is written into the hidden serial cell, so the grid row carries the key
        // that the server stored.
        grd->SetCellOfTextArray(serial, Col(book.serial), DataRow - 1);
        grd->RowSavedByScreen(inserting);
        return true;
    } catch (const DataError&) {
        return false; // the server refused the row: the screen says it was not saved
    }
}

void TfPrepaidEntry::wf_Delete_CA() {
    // Nothing happens without rows or a current row, and the base delete runs only on a yes.
    if (grd->RecordCount() == 0 || grd->CurrentDataRow <= 0) return;
    if (ShowMsgDlg(QStringLiteral("삭제하시겠습니까?"), mkConfirmation,
                   TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"), this) != mrYes)
        return;
    TfRateMaster::wf_Delete_CA();
}
