/*
 * Sorts the order grid's rows into bundles keyed by wf_bundle_key and into groups of equal waybill
 * (DUNCDE) and EMS (CHNCDE) numbers, and writes marks that list a flagged group's row numbers into
 * each row's error column. A load feeds rows one at a time through loadBundleRow and
 * loadNumberRow, then writes every mark once in markAtLoadEnd. A re-check first rebuilds a whole
 * list and sets its rechecked flag; after that it moves single rows with GroupList::leave and join
 * and renews only the groups affected. GroupList's group indices stay fixed until clear.
 */
#include "intake/Bundles.h"

#include "platform/RemoteConnection.h"
#include "shell/rules/TextRoutines.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Marks are found again by these words alone, so the words removeMark strips must be the same
// constants the marks were written with.
const QString kServiceWord = QStringLiteral("서비스 구분 에러");
const QString kWaybillWord = QStringLiteral("중복송장 에러");
const QString kEmsWord = QStringLiteral("중복ems송장 에러");

QString stripped(const QString& s) {
    return RemoveBlanks(s.trimmed());
}

QString service(const IntakeGrid& grid, GridRow row) {
    return grid.field(row, TargetField::SERGBN);
}

// The load's form of a mark: the first form starts the empty column, the appended one takes a
// blank before the bracket.
void addLoadMark(IntakeGrid& grid, GridRow row, const QString& first, const QString& word,
                 const QString& sunser) {
    // Example with word and first both W and sunser "3,5": an empty column becomes "W(3,5)", and a
    // filled one gets ", W (3,5)" appended.
    addRowMessage(grid, row, first + QLatin1Char('(') + sunser + QLatin1Char(')'),
                  QStringLiteral(", ") + word + QStringLiteral(" (") + sunser + QLatin1Char(')'));
}

void markGroups(IntakeGrid& grid, const GroupList& list, const QString& first,
                const QString& word) {
    for (int i = 0; i < list.size(); ++i) {
        const RowGroup& g = list.at(i);
        if (g.juncnt != 1) continue;
        const QString sunser = g.sunser();
        for (int number : g.rows)
            if (const auto row = grid.findRow(RowNumber{number}))
                addLoadMark(grid, *row, first, word, sunser);
    }
}

bool storedIn(RemoteConnection& db, const char* column, const QString& number) {
    // The column name is spliced into the statement text, so only this file's literal column names
    // are passed; the number is bound as a parameter. No result set, or an empty first one, counts
    // as not stored.
    const ExecResult r = db.execute(
        QStringLiteral("SELECT 1 FROM L111 WHERE %1 = ? LIMIT 1").arg(QLatin1String(column)),
        {number});
    return !r.resultSets.empty() && r.resultSets.front().rowCount > 0;
}

// The group's rows in grid order, the ones no order row holds any more dropped.
QList<GridRow> orderRows(const IntakeGrid& grid, RowGroup& g) {
    QList<GridRow> rows;
    rows.reserve(g.rows.size());
    for (int number : std::as_const(g.rows))
        if (const auto row = grid.findRow(RowNumber{number})) rows.append(*row);
    // Sorting by grid position and then rewriting g.rows makes sunser list the rows top to bottom
    // and drops numbers that no longer find a row.
    std::sort(rows.begin(), rows.end(), [](GridRow a, GridRow b) { return a.index < b.index; });
    g.rows.clear();
    for (GridRow row : std::as_const(rows))
        g.rows.append(grid.rowNumber(row).value);
    return rows;
}

void removeMarkFrom(IntakeGrid& grid, GridRow row, const QString& word) {
    const QString& errors = grid.text(row, IntakeGrid::kErrLst);
    if (errors.contains(word)) grid.setText(row, IntakeGrid::kErrLst, removeMark(errors, word));
}

} // namespace

// Example: rows 4, 7 and 9 give "4,7,9"; a group with no rows gives an empty string.
QString RowGroup::sunser() const {
    QStringList parts;
    parts.reserve(rows.size());
    for (int n : rows)
        parts.append(QString::number(n));
    return parts.join(QLatin1Char(','));
}

void GroupList::clear() {
    m_groups.clear();
    m_index.clear();
    m_groupOfRow.clear();
}

// Leaving first keeps each row in at most one group, so re-joining under the same key moves the
// row to the end of that group. An emptied group is never removed, so indices handed out earlier
// stay valid.
int GroupList::join(const QString& key, int rowNumber) {
    leave(rowNumber);
    int i = find(key);
    if (i < 0) {
        i = size();
        m_groups.push_back(RowGroup{key, {}, {}, 0});
        m_index.insert(key, i);
    }
    at(i).rows.append(rowNumber);
    m_groupOfRow.insert(rowNumber, i);
    return i;
}

int GroupList::leave(int rowNumber) {
    const int i = m_groupOfRow.value(rowNumber, -1);
    if (i < 0) return -1;
    at(i).rows.removeOne(rowNumber);
    m_groupOfRow.remove(rowNumber);
    return i;
}

int GroupList::groupOf(int rowNumber) const {
    return m_groupOfRow.value(rowNumber, -1);
}

QString wf_bundle_key(const IntakeGrid& grid, GridRow row, int mukfil) {
    QString phones;
    for (TargetField f :
         {TargetField::OWNTE1, TargetField::OWNTE2, TargetField::OWNTE3, TargetField::OWNTE4})
        phones += stripped(grid.field(row, f));
    // The first address line keeps its blanks: rows whose first lines differ in blanks are
    // different addresses to the carrier.
    QString address = grid.field(row, TargetField::OWNAD1);
    for (TargetField f :
         {TargetField::OWNAD2, TargetField::OWNAD3, TargetField::OWNAD4, TargetField::OWNAD5}) {
        const QString part = stripped(grid.field(row, f));
        if (!part.isEmpty()) address += QLatin1Char(' ') + part;
    }
    const QString name = stripped(grid.field(row, TargetField::MEMNME));
    switch (mukfil) {
    case 0:
        return stripped(grid.field(row, TargetField::ORDCDE));
    case 1:
        return name;
    case 2:
        return name + phones;
    case 3:
        return name + address;
    case 4:
        return name + address + phones;
    default:
        return name;
    }
}

QString cleanedNumber(const QString& cell) {
    // Example: a cell reading 'ab-12 becomes AB-12.
    return DeleteAllOf(DeleteAllOf(cell, QStringLiteral("\"")), QStringLiteral("'")).toUpper();
}

QString removeMark(const QString& errors, const QString& word) {
    // The pattern allows an optional ", ", an optional blank before the word and one before the
    // bracket, so it covers both the load's "W (1,2)" and the re-check's "W(1,2)". Example:
    // "W(1,2), V(3)" first becomes ", V(3)" and then "V(3)".
    const QRegularExpression mark(QStringLiteral("(, )? ?") + QRegularExpression::escape(word) +
                                  QStringLiteral(" ?\\([-0-9,]*\\)"));
    QString out = errors;
    out.remove(mark);
    // A mark that opened the column leaves the next message's separator in front.
    if (out.startsWith(QStringLiteral(", "))) out.remove(0, 2);
    return out;
}

void addRowMessage(IntakeGrid& grid, GridRow row, const QString& first, const QString& appended) {
    const QString& errors = grid.text(row, IntakeGrid::kErrLst);
    // Messages are only appended; an empty column takes the first form, so the text does not begin
    // with a separator.
    grid.setText(row, IntakeGrid::kErrLst, errors.isEmpty() ? first : errors + appended);
}

void wf_check_stored_duncde_load(RemoteConnection& db, IntakeGrid& grid, GridRow row) {
    if (!grid.gFieldColumns().mapped(TargetField::DUNCDE)) return;
    const QString cell = grid.field(row, TargetField::DUNCDE);
    if (cell.isEmpty()) return;
    const QString number = cleanedNumber(cell);
    // Because the cell now holds the cleaned text, loadNumberRow, which runs after these checks,
    // finds every waybill cell equal to its key, so any repeated waybill number marks its group.
    // EMS cells keep their loaded text.
    grid.setField(row, TargetField::DUNCDE, number);
    if (storedIn(db, "DUNCDE", number))
        addRowMessage(grid, row, QStringLiteral("송장번호 중복 에러"),
                      QStringLiteral(", 송장번호 중복 에러"));
}

void wf_check_stored_duncde_recheck(RemoteConnection& db, IntakeGrid& grid, GridRow row) {
    if (!grid.gFieldColumns().mapped(TargetField::DUNCDE)) return;
    if (storedIn(db, "DUNCDE", cleanedNumber(grid.field(row, TargetField::DUNCDE))))
        addRowMessage(grid, row, QStringLiteral("송장번호 중복 에러"),
                      QStringLiteral(", 송장번호 중복 에러"));
}

void wf_check_stored_chncde(RemoteConnection& db, IntakeGrid& grid, GridRow row, bool load) {
    if (!grid.gFieldColumns().mapped(TargetField::CHNCDE)) return;
    if (!storedIn(db, "CHNCDE", cleanedNumber(grid.field(row, TargetField::CHNCDE)))) return;
    if (load)
        addRowMessage(grid, row, QStringLiteral("EMS송장번호 중복 에러"),
                      QStringLiteral(", EMS송장번호 중복 에러"));
    else
        addRowMessage(grid, row, QStringLiteral("중복EMS송장에러"),
                      QStringLiteral(", 중복EMS송장에러"));
}

// ---- the screen's lists

struct OrderGroups::NumberKind {
    // A NumberKind record lets fullNumbers, recheckNumber and renewNumberGroup serve both number
    // kinds. list and rechecked are member pointers that pick this object's GroupList and flag.
    TargetField field;
    bool emptyJoins; // empty EMS numbers form one group; empty waybill numbers none
    const QString& word;
    GroupList OrderGroups::*list;
    bool OrderGroups::*rechecked;
};

void OrderGroups::clear() {
    m_bundles.clear();
    m_duncde.clear();
    m_chncde.clear();
    m_bundlesRechecked = m_duncdeRechecked = m_chncdeRechecked = false;
}

void OrderGroups::joinBundle(const IntakeGrid& grid, GridRow row, const QString& key) {
    const QString cell = service(grid, row);
    const int i = m_bundles.join(key, grid.rowNumber(row).value);
    RowGroup& g = m_bundles.at(i);
    // A row that lands alone in a group, whether new or emptied, sets the service code and clears
    // the mark. Any later row with another code sets the mark, and it stays until renewBundle
    // recomputes it. Example: codes A, A, B mark the group at the third row.
    if (g.rows.size() == 1) {
        g.sergbn = cell;
        g.juncnt = 0;
    } else if (cell != g.sergbn) {
        g.juncnt = 1;
    }
}

void OrderGroups::loadBundleRow(const IntakeGrid& grid, GridRow row) {
    if (!m_settings.bundling) return;
    joinBundle(grid, row, wf_bundle_key(grid, row, m_settings.mukfil));
}

void OrderGroups::loadNumberRow(const IntakeGrid& grid, GridRow row) {
    const int number = grid.rowNumber(row).value;
    if (grid.gFieldColumns().mapped(TargetField::DUNCDE)) {
        const QString cell = grid.field(row, TargetField::DUNCDE);
        if (!cell.isEmpty()) {
            const QString key = cleanedNumber(cell);
            RowGroup& g = m_duncde.at(m_duncde.join(key, number));
            if (g.rows.size() > 1 && cell == key) g.juncnt = 1;
        }
    }
    if (grid.gFieldColumns().mapped(TargetField::CHNCDE)) {
        // The cell keeps the text as loaded, so a number in lower case or with quotes joins
        // the group without marking it.
        const QString cell = grid.field(row, TargetField::CHNCDE);
        const QString key = cleanedNumber(cell);
        RowGroup& g = m_chncde.at(m_chncde.join(key, number));
        // Example: the cells ab1 then AB1 mark the group at the second row, whose cell equals its
        // key. AB1 then ab1 leave it unmarked.
        if (g.rows.size() > 1 && cell == key) g.juncnt = 1;
    }
}

void OrderGroups::markAtLoadEnd(IntakeGrid& grid) const {
    if (m_settings.bundling && !m_settings.lazada)
        markGroups(grid, m_bundles, QStringLiteral(" ") + kServiceWord, kServiceWord);
    const FieldColumns& cols = grid.gFieldColumns();
    if (!m_settings.bundling || !cols.mapped(TargetField::DUNCDE))
        markGroups(grid, m_duncde, kWaybillWord, kWaybillWord);
    if (!m_settings.bundling || !cols.mapped(TargetField::CHNCDE))
        markGroups(grid, m_chncde, kEmsWord, kEmsWord);
}

void OrderGroups::wf_brec_make(const IntakeGrid& grid) {
    // Rows join in grid order without marks, which renewBundle writes later. A layout that does
    // not bundle is left with an empty list and a false flag.
    m_bundles.clear();
    m_bundlesRechecked = false;
    if (!m_settings.bundling) return;
    for (int r = 0; r < grid.rows(); ++r)
        joinBundle(grid, GridRow{r}, wf_bundle_key(grid, GridRow{r}, m_settings.mukfil));
    m_bundlesRechecked = true;
}

// The bundle's rows in grid order, its SERGBN from the first, and every row's service mark
// renewed: a mark naming an earlier row list goes as well, since the list is rebuilt here.
void OrderGroups::renewBundle(IntakeGrid& grid, int group) {
    RowGroup& g = m_bundles.at(group);
    const QList<GridRow> rows = orderRows(grid, g);
    // The code and the mark are recomputed from the sorted rows, so a bundle whose odd row has
    // left becomes unmarked again. An empty bundle gets no code and no mark.
    g.sergbn = rows.isEmpty() ? QString() : service(grid, rows.front());
    g.juncnt = std::any_of(rows.begin(), rows.end(),
                           [&](GridRow r) { return service(grid, r) != g.sergbn; })
                   ? 1
                   : 0;
    const QString sunser = g.sunser();
    for (GridRow r : rows) {
        // The old mark goes before the new one is added, so the listed rows follow the bundle's
        // current members. This form has no blank before the bracket; removeMark accepts both
        // forms.
        removeMarkFrom(grid, r, kServiceWord);
        if (g.juncnt == 1)
            addRowMessage(grid, r, kServiceWord + QLatin1Char('(') + sunser + QLatin1Char(')'),
                          QStringLiteral(", ") + kServiceWord + QLatin1Char('(') + sunser +
                              QLatin1Char(')'));
    }
}

void OrderGroups::recheckBundle(IntakeGrid& grid, GridRow row) {
    if (!m_settings.bundling) return;
    const QString key = wf_bundle_key(grid, row, m_settings.mukfil);
    const int number = grid.rowNumber(row).value;
    if (!m_bundlesRechecked) {
        // After the full rebuild every row sits in a bundle, this one too, so find(key) returns a
        // real index.
        wf_brec_make(grid);
        renewBundle(grid, m_bundles.find(key));
        return;
    }
    const int left = m_bundles.leave(number);
    const int joined = m_bundles.join(key, number);
    // Example: if row 5 moves from bundle 2 to bundle 7, both are renewed. If its key is
    // unchanged, left equals joined and the bundle is renewed once.
    if (left >= 0 && left != joined) renewBundle(grid, left);
    renewBundle(grid, joined);
}

void OrderGroups::renewNumberGroup(IntakeGrid& grid, const NumberKind& kind, int group) {
    RowGroup& g = (this->*kind.list).at(group);
    // orderRows drops rows the grid no longer holds. For a group left with none, the std::min
    // below keeps begin() + 1 from passing end().
    const QList<GridRow> rows = orderRows(grid, g);
    // Marked when a row after the first holds the number exactly as grouped.
    g.juncnt = std::any_of(rows.begin() + std::min<qsizetype>(1, rows.size()), rows.end(),
                           [&](GridRow r) { return grid.field(r, kind.field) == g.key; })
                   ? 1
                   : 0;
    const QString sunser = g.sunser();
    for (GridRow r : rows) {
        removeMarkFrom(grid, r, kind.word);
        if (g.juncnt == 1) addLoadMark(grid, r, kind.word, kind.word, sunser);
    }
}

void OrderGroups::fullNumbers(IntakeGrid& grid, const NumberKind& kind) {
    // List and flag are reset before the test, so in a bundling layout, or for an unmapped field,
    // the list ends empty and the flag false.
    GroupList& list = this->*kind.list;
    list.clear();
    this->*kind.rechecked = false;
    if (!grid.gFieldColumns().mapped(kind.field) || m_settings.bundling) return;
    for (int r = 0; r < grid.rows(); ++r) {
        const GridRow row{r};
        removeMarkFrom(grid, row, kind.word);
        const QString cell = grid.field(row, kind.field);
        // This key only deletes single quotes; it does not upper-case or drop double quotes as
        // cleanedNumber does. So ab1 and AB1 share a group after a load but not here.
        const QString key = DeleteAllOf(cell, QStringLiteral("'"));
        if (key.isEmpty() && !kind.emptyJoins) continue;
        RowGroup& g = list.at(list.join(key, grid.rowNumber(row).value));
        if (g.rows.size() > 1 && cell == key) g.juncnt = 1;
    }
    markGroups(grid, list, kind.word, kind.word);
    this->*kind.rechecked = true;
}

void OrderGroups::recheckNumber(IntakeGrid& grid, GridRow row, const NumberKind& kind) {
    if (!grid.gFieldColumns().mapped(kind.field) || m_settings.bundling) return;
    if (!(this->*kind.rechecked)) {
        fullNumbers(grid, kind);
        return;
    }
    GroupList& list = this->*kind.list;
    const int number = grid.rowNumber(row).value;
    const QString key = DeleteAllOf(grid.field(row, kind.field), QStringLiteral("'"));
    const int left = list.leave(number);
    // The row's own mark is removed here, because a row that joins no group (an empty waybill
    // number) is renewed by neither call below.
    removeMarkFrom(grid, row, kind.word);
    const int joined = key.isEmpty() && !kind.emptyJoins ? -1 : list.join(key, number);
    if (left >= 0 && left != joined) renewNumberGroup(grid, kind, left);
    if (joined >= 0) renewNumberGroup(grid, kind, joined);
}

void OrderGroups::wf_duplicate_duncde(IntakeGrid& grid) {
    fullNumbers(grid, {TargetField::DUNCDE, false, kWaybillWord, &OrderGroups::m_duncde,
                       &OrderGroups::m_duncdeRechecked});
}

void OrderGroups::wf_duplicate_chncde(IntakeGrid& grid) {
    fullNumbers(grid, {TargetField::CHNCDE, true, kEmsWord, &OrderGroups::m_chncde,
                       &OrderGroups::m_chncdeRechecked});
}

void OrderGroups::recheckDuncde(IntakeGrid& grid, GridRow row) {
    recheckNumber(grid, row,
                  {TargetField::DUNCDE, false, kWaybillWord, &OrderGroups::m_duncde,
                   &OrderGroups::m_duncdeRechecked});
}

void OrderGroups::recheckChncde(IntakeGrid& grid, GridRow row) {
    recheckNumber(grid, row,
                  {TargetField::CHNCDE, true, kEmsWord, &OrderGroups::m_chncde,
                   &OrderGroups::m_chncdeRechecked});
}

int wf_cmp_itmidx(const QString& a, const QString& b) {
    // The result is folded to -1, 0 or 1; compared by code units, "10" sorts before "9".
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
