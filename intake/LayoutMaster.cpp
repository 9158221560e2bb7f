/*
 * Runs the statements of the order-sheet matching master for one customer layout on the connection
 * held in m_db: reading a workbook's header row, and writing the header list (J119), the field
 * matchings (J118) and the layout row with its options (J117). The private helpers deleteRows,
 * writeHeaders and replaceMatch each issue single statements, and the public operations combine
 * them. Every operation that issues more than one writing statement opens a TransactionGuard first
 * and commits it as its last step. The SQL for the screen's grids comes back as SqlFragment values
 * with their parameters bound, for the caller to open. Checks that need no database, dropRefusal
 * and optionsRefusal, stand apart so the screen can run them before anything is written.
 */
#include "intake/LayoutMaster.h"

#include "intake/LayoutNumbers.h"
#include "intake/OrderSheetCell.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "platform/WorkbookReader.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/TextForms.h"

#include <algorithm>

namespace {

// Used only for the existence check in copyStandard. The copying statements and standardLayouts
// carry the same code in their SQL text, so the two must change together.
const QString kStandardCustomer = QStringLiteral("SYS0001");

// Stores a flag in the form MUKGBN uses. readOptions reads only an exact "Y" back as true, so the
// empty string reads as false.
QString yesOrEmpty(bool on) {
    return on ? QStringLiteral("Y") : QString();
}

} // namespace

// Only row 1 of the active sheet is read, across columns 1 to sheet.cols(). names[k] and
// letters[k] therefore describe the same column.
HeaderRow LayoutMaster::readHeaderRow(const QString& fileName) {
    const WorkbookReader book = WorkbookReader::open(fileName);
    const Sheet sheet = book.readActiveSheet();
    HeaderRow row;
    for (int i = 1; i <= sheet.cols(); ++i) {
        // Double quotes are stripped anywhere in the cell text, so a cell holding "Name" with its
        // quotes is stored as Name.
        QString text = orderSheetCellText(sheet.cell(1, i)).remove(QLatin1Char('"'));
        // A blank or whitespace-only cell still gets a name. This keeps names and letters the same
        // length, which rematch and writeHeaders index together.
        if (text.trimmed().isEmpty()) text = QStringLiteral("공란");
        row.names << text;
        row.letters << TextForms::columnLetters(i);
    }
    return row;
}

// The table name is pasted into the statement text, while the layout key goes as parameters. Only
// the fixed names this class passes ever reach it. Tables are cleared in the order given.
void LayoutMaster::deleteRows(std::initializer_list<const char*> tables, const LayoutKey& layout) {
    for (const char* table : tables)
        m_db.execute(QStringLiteral("delete from %1 where CUSCDE = ? and CUSSLN = ?")
                         .arg(QLatin1String(table)),
                     {layout.customer, layout.number});
}

void LayoutMaster::writeHeaders(const LayoutKey& layout, const QStringList& names,
                                const QStringList& letters) {
    // EXLSER numbers the headers from 1 in list order. names sets the row count, and
    // letters.value(i) gives an empty letter if letters is shorter.
    for (int i = 0; i < names.size(); ++i)
        m_db.execute(QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) "
                                    "values (?, ?, ?, ?, ?)"),
                     {layout.customer, layout.number, i + 1, letters.value(i), names.at(i)});
}

void LayoutMaster::replaceMatch(const LayoutKey& layout, const QString& code, const QString& header,
                                const QString& letter) {
    // DELCDE is written empty on every match. A drop or rematch therefore clears any removal text
    // saved earlier by saveRowEdit for that code.
    m_db.execute(QStringLiteral("replace into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME, "
                                "DELCDE) values (?, ?, ?, ?, ?, '')"),
                 {layout.customer, layout.number, code, letter, header});
}

// The list is written whole in one transaction, so a failure half way leaves the layout's list
// as it was.
void LayoutMaster::saveHeaders(const LayoutKey& layout, const QStringList& names,
                               const QStringList& letters) {
    TransactionGuard tx(m_db);
    deleteRows({"J119"}, layout);
    writeHeaders(layout, names, letters);
    tx.commit();
}

// A failure half way leaves the layout as it was rather than without its header list, which
// would make every load drop all rows.
void LayoutMaster::rematch(const LayoutKey& layout, const QList<LayoutField>& fields,
                           const std::vector<int>& matched, int waybill, const QStringList& names,
                           const QStringList& letters) {
    TransactionGuard tx(m_db);
    deleteRows({"J118", "J119"}, layout);
    // fields and matched are walked together up to the shorter of the two, so a field past the end
    // of matched gets no row.
    for (qsizetype r = 0; r < fields.size() && r < qsizetype(matched.size()); ++r) {
        const int header = matched[size_t(r)];
        // -1 marks a field without a header. Because every J118 row of the layout was deleted
        // above, such a field ends up unmatched.
        if (header < 0) continue;
        // The header index reads names and letters with at(), so both lists must hold at least
        // header + 1 entries.
        replaceMatch(layout, fields[r].code, names.at(header), letters.at(header));
    }
    // With waybill -1, TYPE01 keeps its earlier value. Otherwise it takes the matched header's
    // column letter.
    if (waybill >= 0)
        m_db.execute(QStringLiteral("update J117 set TYPE01 = ? where CUSCDE = ? and CUSSLN = ?"),
                     {letters.at(waybill), layout.customer, layout.number});
    // The header list is written again inside the same transaction, so the deletion above never
    // leaves the layout without it.
    writeHeaders(layout, names, letters);
    tx.commit();
}

// Only the title "EMS송장번호" is refused, and only while bundling is on. optionsRefusal keeps the
// converse rule when the options are saved.
std::optional<QString> LayoutMaster::dropRefusal(const LayoutField& field, bool bundle) {
    if (bundle && field.title == QStringLiteral("EMS송장번호"))
        return QStringLiteral("묶음처리시에는 ems 송장을 매칭할 수 없습니다.");
    return std::nullopt;
}

void LayoutMaster::match(const LayoutKey& layout, const LayoutField& field, const QString& header,
                         const QString& letter) {
    // Example: dropping the header in column C onto the "국가코드" field with code X writes two rows,
    // X and "10-10", both pointing at C.
    QStringList codes{field.code};
    if (field.title == QStringLiteral("국가코드")) codes << QStringLiteral("10-10");
    if (field.title == QStringLiteral("주코드")) codes << QStringLiteral("10-17");
    TransactionGuard tx(m_db);
    for (const QString& code : codes)
        replaceMatch(layout, code, header, letter);
    tx.commit();
}

void LayoutMaster::unmatch(const LayoutKey& layout, const LayoutField& field) {
    QStringList codes;
    // The companions removed here are the catalogue's own, not those a drop writes.
    if (field.title == QStringLiteral("국가코드")) codes << QStringLiteral("10-3");
    if (field.title == QStringLiteral("주코드")) codes << QStringLiteral("10-41");
    // The field's own code is deleted last, in the same transaction as its companion.
    codes << field.code;
    TransactionGuard tx(m_db);
    for (const QString& code : codes)
        m_db.execute(
            QStringLiteral("delete from J118 where CUSCDE = ? and CUSSLN = ? and MATCDE = ?"),
            {layout.customer, layout.number, code});
    tx.commit();
}

// The layout row in J117 is kept, so the layout and its options still exist with no matching and
// no header list.
void LayoutMaster::removeAll(const LayoutKey& layout) {
    TransactionGuard tx(m_db);
    deleteRows({"J118", "J119"}, layout);
    tx.commit();
}

// A single statement that touches only this code. A companion row written by match keeps its old
// column when the field's column is edited here.
void LayoutMaster::saveRowEdit(const LayoutKey& layout, const QString& code, const QString& header,
                               const QString& letter, const QString& removeText) {
    m_db.execute(QStringLiteral("update J118 set EXLNME = ?, EXLCDE = ?, DELCDE = ? "
                                "where CUSCDE = ? and CUSSLN = ? and MATCDE = ?"),
                 {header, letter, removeText, layout.customer, layout.number, code});
}

// Example: a standard layout numbered 3 and named basic becomes the entry "3:BASIC".
QStringList LayoutMaster::standardLayouts() {
    RuleQueries::OpenedQuery q(
        m_db, QStringLiteral("select CUSSLN, LAYNME from J117 where CUSCDE = 'SYS0001'"));
    QStringList entries;
    for (; !q.dataset().eof(); q.dataset().next())
        entries << q.field(0).asString() + QLatin1Char(':') + q.field(1).asString().toUpper();
    return entries;
}

// Ordered by EXLSER, the header grid shows the list in the order writeHeaders numbered it.
SqlFragment LayoutMaster::headerList(const LayoutKey& layout) {
    return SqlFragment(QStringLiteral("select CUSCDE, CUSSLN, EXLSER, EXLNME, EXLCDE from J119 "
                                      "where CUSCDE = ? and CUSSLN = ? order by EXLSER"),
                       {layout.customer, layout.number});
}

// Each value is empty when the customer has no row in L003 or L004. The grid queries then hide the
// fields these values control.
CustomerFieldOptions LayoutMaster::customerFieldOptions(const QString& customer) {
    CustomerFieldOptions f;
    f.ctcbae = RuleQueries::firstText(
                   m_db, QStringLiteral("select CTCBAE from L003 where CUSCDE = ?"), {customer})
                   .value_or(QString());
    f.sonprn = RuleQueries::firstText(
                   m_db, QStringLiteral("select SONPRN from L004 where CUSCDE = ?"), {customer})
                   .value_or(QString());
    return f;
}

SqlFragment LayoutMaster::startFields(const QString& department,
                                      const CustomerFieldOptions& customer) {
    // CUSCDE and CUSSLN are selected empty so these rows match the shape layoutFields returns once
    // a layout is chosen.
    QString sql = QStringLiteral(
        "select '' as CUSCDE, '' as CUSSLN, CDEKEY as MATCDE, CDENME as EXLNME1, REMAR6 "
        "from J104 where JOBCDE = 'C-031'");
    // CDEKEY is compared as text here, so for example "100" is below "45" and passes, while "5" is
    // not below it and does not pass.
    if (department != QStringLiteral("103"))
        sql += QStringLiteral(" and REMAR5 = 'Y' and CDEKEY < '45'");
    // Without CTCBAE "Y" the row whose REMARK is 'DUNCDE' is dropped. layoutFields drops CDEKEY
    // '36-1' instead.
    if (customer.ctcbae != QStringLiteral("Y")) sql += QStringLiteral(" and REMARK <> 'DUNCDE'");
    if (customer.sonprn != QStringLiteral("1"))
        sql += QStringLiteral(" and CDENME not like '송화%'");
    return SqlFragment(sql + QStringLiteral(" order by CDEKEY"));
}

SqlFragment LayoutMaster::layoutFields(const LayoutKey& layout,
                                       const CustomerFieldOptions& customer) {
    // The four parameters are the customer and number twice: first for the constant columns, then
    // for the join. The left join keeps every offered field, and coalesce gives unmatched fields
    // an empty header, letter and removal text.
    QString sql = QStringLiteral(
        "select ? as CUSCDE, ? as CUSSLN, A.CDEKEY as MATCDE, A.CDENME as EXLNME1, "
        "coalesce(B.EXLNME, '') as EXLNME, coalesce(B.EXLCDE, '') as EXLCDE, "
        "coalesce(B.DELCDE, '') as DELCDE, A.REMAR6 "
        "from J104 A left join J118 B on B.CUSCDE = ? and B.CUSSLN = ? and B.MATCDE = A.CDEKEY "
        "where A.JOBCDE = 'C-031' and A.REMAR5 = 'Y'");
    if (customer.ctcbae != QStringLiteral("Y")) sql += QStringLiteral(" and A.CDEKEY <> '36-1'");
    if (customer.sonprn != QStringLiteral("1"))
        sql += QStringLiteral(" and A.CDENME not like '송화%'");
    return SqlFragment(sql + QStringLiteral(" order by A.CDEKEY"),
                       {layout.customer, layout.number, layout.customer, layout.number});
}

// Only exact combinations count: TYPE07 alone gives 0; TYPE02 and TYPE05 give 1; adding TYPE03
// gives 2; adding TYPE04 too gives 3. Any other mix, including none filled, gives -1. saveOptions
// fills the columns in this same pattern, so a condition saved with non-empty letters reads back
// as itself.
int LayoutMaster::uploadCondition(bool t2, bool t3, bool t4, bool t5, bool t7) {
    if (t7 && !t2 && !t3 && !t4 && !t5) return 0;
    if (t2 && t5 && !t3 && !t4 && !t7) return 1;
    if (t2 && t3 && t5 && !t4 && !t7) return 2;
    if (t2 && t3 && t4 && t5 && !t7) return 3;
    return -1;
}

std::optional<StoredLayout> LayoutMaster::readOptions(const LayoutKey& layout) {
    RuleQueries::OpenedQuery q(
        m_db,
        QStringLiteral("select A.TYPE01, A.TYPE02, A.TYPE03, A.TYPE04, A.TYPE05, A.TYPE07, "
                       "A.GUKGAA, coalesce(B.GUKNME, ''), A.GUUMSK, A.MUKGBN, A.TWOROW, A.MUKSRT, "
                       "A.MUKFIL from J117 A left join R001 B on B.GUKGAA = A.GUKGAA "
                       "where A.CUSCDE = ? and A.CUSSLN = ?"),
        {layout.customer, layout.number});
    // A layout without a J117 row gives nothing, and the screen's controls are left as they are.
    if (!q.hasRow()) return std::nullopt;
    const auto f = [&](int i) { return q.field(i).asString(); };
    StoredLayout stored;
    LayoutOptions& o = stored.options;
    o.waybillColumn = f(0);
    // TYPE01, the waybill column, plays no part in the condition.
    o.condition = uploadCondition(!f(1).isEmpty(), !f(2).isEmpty(), !f(3).isEmpty(),
                                  !f(4).isEmpty(), !f(5).isEmpty());
    o.country = f(6);
    stored.countryName = f(7);
    o.separator = f(8);
    o.bundle = f(9) == QStringLiteral("Y");
    o.twoRow = f(10);
    o.unsorted = f(11) == QStringLiteral("1");
    // An empty MUKFIL reads as -1 (no key chosen). Any other text goes through toInt, which yields
    // 0 for non-numeric text.
    o.bundleKey = f(12).isEmpty() ? -1 : f(12).toInt();
    return stored;
}

// The checks run in order and the first one that fails is returned: an EMS match with bundling,
// bundling without a key, then two-row registration with bundling.
std::optional<QString> LayoutMaster::optionsRefusal(const LayoutOptions& o) {
    QString ems;
    // Each row titled "EMS송장번호" overwrites ems, so the last such row decides. A last row with an
    // empty letter lets bundling pass.
    for (const LayoutField& f : o.fields)
        if (f.title == QStringLiteral("EMS송장번호")) ems = f.letter;
    if (o.bundle && !ems.isEmpty())
        return QStringLiteral("ems 송장을 매칭할 시에는 묶음처리를 사용할수 없습니다.");
    if (o.bundle && o.bundleKey < 0) return QStringLiteral("묶음 처리 항목을 지정해 주세요.");
    if (o.twoRow == QStringLiteral("Y") && o.bundle)
        return QStringLiteral("분할등록을 하려면 묶음 처리를 풀어 주세요.");
    return std::nullopt;
}

// The type columns and the other options are two statements with a check between them that
// refuses the rest but keeps the type columns: both in one transaction, committed after the
// refusal, so only a failure leaves nothing.
LayoutOptionsOutcome LayoutMaster::saveOptions(const LayoutKey& layout, const LayoutOptions& o) {
    // A refusal returns before the transaction opens, so nothing is written.
    if (const std::optional<QString> refusal = optionsRefusal(o))
        return {LayoutOptionsOutcome::Kind::Refused, *refusal};
    // The last row of a title counts.
    QString name, address1, address2, phone, order;
    for (const LayoutField& f : o.fields) {
        if (f.title == QStringLiteral("수화인명"))
            name = f.letter;
        else if (f.title == QStringLiteral("수화인주소1"))
            address1 = f.letter;
        else if (f.title == QStringLiteral("수화인주소2"))
            address2 = f.letter;
        else if (f.title == QStringLiteral("수화인전화번호"))
            phone = f.letter;
        else if (f.title == QStringLiteral("주문번호"))
            order = f.letter;
    }
    TransactionGuard tx(m_db);
    // TYPE01 is always written. With condition -1 the other type columns keep their old values.
    QList<SqlValue> types{o.waybillColumn};
    QString sql = QStringLiteral("update J117 set TYPE01 = ?");
    const int c = o.condition;
    if (c >= 0) {
        sql += QStringLiteral(", TYPE02 = ?, TYPE03 = ?, TYPE04 = ?, TYPE05 = ?, TYPE06 = '', "
                              "TYPE07 = ?");
        // Example: condition 1 writes the name letter to TYPE02 and the phone letter to TYPE05,
        // and clears TYPE03, TYPE04 and TYPE07. TYPE06 is cleared for every chosen condition.
        types << (c >= 1 ? name : QString()) << (c >= 2 ? address1 : QString())
              << (c == 3 ? address2 : QString()) << (c >= 1 ? phone : QString())
              << (c == 0 ? order : QString());
    }
    // The key is appended after the type values, matching the order of the placeholders in the
    // statement.
    m_db.execute(sql + QStringLiteral(" where CUSCDE = ? and CUSSLN = ?"),
                 types << layout.customer << layout.number);
    const std::optional<QString> ctcbae = RuleQueries::firstText(
        m_db, QStringLiteral("select CTCBAE from L003 where CUSCDE = ?"), {layout.customer});
    // A customer without an L003 row gives nothing here, which never equals "Y", so the rest of
    // the save goes ahead.
    if (ctcbae == QStringLiteral("Y") && o.unsorted) {
        tx.commit();
        return {LayoutOptionsOutcome::Kind::SortRefused,
                QStringLiteral("송장 자체 업로드시에는 정렬함으로만 지정해야 합니다.")};
    }
    // Anything other than "Y" is stored as "N".
    const QString twoRow =
        o.twoRow == QStringLiteral("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    // MUKFIL is written empty when bundling is off, which readOptions reads back as -1.
    m_db.execute(QStringLiteral("update J117 set GUKGAA = ?, GUUMSK = ?, MUKGBN = ?, MUKSRT = ?, "
                                "MUKFIL = ?, TWOROW = ? where CUSCDE = ? and CUSSLN = ?"),
                 {o.country, o.separator, yesOrEmpty(o.bundle),
                  o.unsorted ? QStringLiteral("1") : QStringLiteral("0"),
                  o.bundle ? QString::number(std::max(0, o.bundleKey)) : QString(), twoRow,
                  layout.customer, layout.number});
    tx.commit();
    return {LayoutOptionsOutcome::Kind::Saved, QStringLiteral("완료 하였습니다..")};
}

int LayoutMaster::addLayout(const QString& customer, const QString& name) {
    TransactionGuard tx(m_db);
    // The number is read and used inside the same transaction as the insert.
    const int number = nextLayoutNumber(m_db, customer);
    m_db.execute(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, LAYNME) values (?, ?, ?)"),
                 {customer, number, name});
    tx.commit();
    return number;
}

void LayoutMaster::deleteLayout(const LayoutKey& layout) {
    TransactionGuard tx(m_db);
    deleteRows({"J117", "J118", "J119"}, layout);
    tx.commit();
}

bool LayoutMaster::exists(const LayoutKey& layout) {
    return RuleQueries::anyRow(m_db,
                               QStringLiteral("select 1 from J117 where CUSCDE = ? and CUSSLN = ?"),
                               {layout.customer, layout.number});
}

StandardCopy LayoutMaster::copyStandard(const QString& customer, std::optional<int> replace,
                                        int standard, const QString& name) {
    TransactionGuard tx(m_db);
    StandardCopy copy;
    // The old rows of the target number go first, and a fresh J117 row is inserted in their place.
    // Its options other than the type columns are not copied.
    if (replace) {
        copy.number = *replace;
        deleteRows({"J118", "J119", "J117"}, {customer, copy.number});
    } else {
        copy.number = nextLayoutNumber(m_db, customer);
    }
    m_db.execute(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, LAYNME) values (?, ?, ?)"),
                 {customer, copy.number, name});
    // Without the standard layout the customer gets only the named J117 row, and copied stays
    // false.
    if (exists({kStandardCustomer, standard})) {
        m_db.execute(
            QStringLiteral("update J117 T join J117 S on S.CUSCDE = 'SYS0001' and S.CUSSLN = ? "
                           "set T.TYPE01 = S.TYPE01, T.TYPE02 = S.TYPE02, T.TYPE03 = S.TYPE03, "
                           "T.TYPE04 = S.TYPE04, T.TYPE05 = S.TYPE05, T.TYPE06 = S.TYPE06, "
                           "T.TYPE07 = S.TYPE07 where T.CUSCDE = ? and T.CUSSLN = ?"),
            {standard, customer, copy.number});
        // One parameter list serves both inserts: the target customer and number, then the
        // standard number that the select reads from.
        const QList<SqlValue> from{customer, copy.number, standard};
        // DELCDE is not copied, so the copied matchings carry no removal text from the standard
        // layout.
        m_db.execute(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) "
                                    "select ?, ?, MATCDE, EXLCDE, EXLNME from J118 "
                                    "where CUSCDE = 'SYS0001' and CUSSLN = ?"),
                     from);
        m_db.execute(QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) "
                                    "select ?, ?, EXLSER, EXLCDE, EXLNME from J119 "
                                    "where CUSCDE = 'SYS0001' and CUSSLN = ?"),
                     from);
        copy.copied = true;
    }
    tx.commit();
    return copy;
}
