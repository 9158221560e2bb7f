/*
 * Code lookup popup: text helpers, statement rewriting, and the popup forms that use them.
 * PreparePopupStatement turns a query whose selected expressions carry bracketed titles into an
 * aliased, runnable statement and a base statement for re-searching. ReSearchStatement adds a LIKE
 * condition on the code or name expression to that base, with its parameter in the right place.
 * TfPopCode builds its grid from the caller's column attributes, runs statements in popQR7x on
 * PopDB, and on choosing writes the current row's cell into a parent TkcPopEdit. The default and
 * custom subclasses differ in how many columns keep their own field names and widths, and each
 * registers itself in a guarded pointer as the current popup of its kind.
 */
#include "framework/popups/CodePopup.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "platform/DataError.h"
#include "platform/RemoteDataset.h"
#include "shell/MsgDlg.h"
#include "shell/WindowDragHandle.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <vector>

// ---- text helpers ----

QString ReplaceCharOf(const QString& text, QChar from, QChar to) {
    // Text of two characters or fewer is returned as it is, so a lone quote is not replaced.
    if (text.size() <= 2) return text;
    QString out = text;
    out.replace(from, to);
    return out;
}

int CountCharOf(const QString& text, QChar ch) {
    return static_cast<int>(text.count(ch));
}

// Each bracket pair yields its inner text: "a.CD [코드], a.NM [이름]" gives "코드" and "이름". An unclosed
// '[' ends the scan.
QStringList PopupTitleList(const QString& text) {
    QStringList titles;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0) break;
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) break;
        titles << text.mid(open + 1, close - open - 1);
        from = close + 1;
    }
    return titles;
}

// An n past the end gives the last item: CommaItem("a,b", 5) is "b".
QString CommaItem(const QString& text, int n) {
    if (n < 0 || text.isEmpty()) return QString();
    const QStringList items = text.split(QLatin1Char(','));
    return items.at(std::min<qsizetype>(n, items.size() - 1));
}

// ---- statements ----

namespace {

// A word, a '?' or a parenthesis outside string literals and comments, with its nesting depth.
struct Token {
    QString word; // upper-cased; "?" for a placeholder, "(" or ")"
    qsizetype start;
    int depth;
};

// Quoted text is skipped, with a backslash escaping the next character, and an unterminated quote
// runs to the end. Block comments are skipped too, so the titles that PreparePopupStatement turns
// into comments never become tokens.
std::vector<Token> Scan(const QString& s) {
    std::vector<Token> out;
    int depth = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            qsizetype j = i + 1;
            while (j < n && s[j] != c)
                j += (s[j] == u'\\') ? 2 : 1;
            i = j + 1;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'?') {
            out.push_back({QStringLiteral("?"), i, depth});
            ++i;
        } else if (c == u'(') {
            // '(' records the depth before it opens and ')' the depth after it closes, so a
            // matched pair shares one depth and the words inside are one deeper.
            out.push_back({QStringLiteral("("), i, depth++});
            ++i;
        } else if (c == u')') {
            out.push_back({QStringLiteral(")"), i, --depth});
            ++i;
        } else if (c.isLetterOrNumber() || c == u'_') {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
                ++j;
            out.push_back({s.mid(i, j - i).toUpper(), i, depth});
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

// Gives the index at which a new parameter must go; a '?' inside a literal or comment was never
// tokenised, so it is not counted.
int PlaceholdersBefore(const std::vector<Token>& tokens, qsizetype pos) {
    int count = 0;
    for (const Token& t : tokens)
        if (t.start < pos && t.word == u"?") ++count;
    return count;
}

bool EndsCondition(const QString& word) {
    return word == u"GROUP" || word == u"HAVING" || word == u"ORDER" || word == u"LIMIT" ||
           word == u"UNION";
}

} // namespace

// Builds the popup's statements from the query. It also records the expression in front of each
// bracket, so a re-search can filter on the code (first) or the name (second).
PopupStatement PreparePopupStatement(const PopupQuery& query,
                                     const std::function<QString(int)>& alias, bool marks) {
    PopupStatement st;
    QString s = query.text();
    st.titles = PopupTitleList(s);
    // Aliases go in front of each bracket, so the list loads by its own field names.
    QString out;
    qsizetype from = 0;
    int j = 0;
    for (qsizetype open = s.indexOf(QLatin1Char('[')); open >= 0;
         open = s.indexOf(QLatin1Char('['), open + 1)) {
        ++j;
        qsizetype q = open - 1;
        while (q >= 0 && s[q] == u' ')
            --q;
        qsizetype p = q;
        while (p >= 0 && s[p] != u' ' && s[p] != u',')
            --p;
        QString expr = s.mid(p + 1, q - p).trimmed();
        // In marks mode, '*' is removed both from the recorded expressions and from the whole
        // statement.
        if (marks) expr.remove(QLatin1Char('*'));
        st.expressions << expr;
        out += s.mid(from, open - from) + QStringLiteral(" AS ") + alias(j) + QLatin1Char(' ');
        from = open;
    }
    out += s.mid(from);
    if (marks) out.remove(QLatin1Char('*'));
    out.replace(QLatin1Char('['), QStringLiteral("/*"));
    out.replace(QLatin1Char(']'), QStringLiteral("*/"));
    // Double quotes become single quotes, so the query text can write its string literals with
    // either.
    out.replace(QLatin1Char('"'), QLatin1Char('\''));

    // This is a case-sensitive substring test, so any "GROUP" or "ORDER" in the text, even inside
    // a name, suppresses the added ORDER BY 1.
    const auto needsOrder = [](const QString& t) {
        return !t.contains(QStringLiteral("GROUP")) && !t.contains(QStringLiteral("ORDER"));
    };
    // A '^' splits the statement. run is the whole text without the caret. base is only the text
    // before it, with the parameters of the placeholders before it. For example, "... WHERE K=?
    // ^AND X=?" with parameters [k, x] runs with both, while base is "... WHERE K=?  ORDER BY 1 "
    // with [k], so a re-search drops what followed the caret.
    const qsizetype caret = out.indexOf(QLatin1Char('^'));
    const QList<SqlValue>& params = query.params();
    if (caret >= 0) {
        const QString before = out.left(caret);
        const int kept = PlaceholdersBefore(Scan(before), before.size());
        st.run = PopupQuery(before + out.mid(caret + 1), params);
        st.base =
            PopupQuery(before + (needsOrder(before) ? QStringLiteral(" ORDER BY 1 ") : QString()),
                       params.mid(0, kept));
    } else {
        if (needsOrder(out)) out += QStringLiteral(" ORDER BY 1 ");
        st.run = st.base = PopupQuery(out, params);
    }
    return st;
}

// The new condition's parameter is inserted among the base's parameters at the position of its
// '?', so the placeholders and values stay in step.
PopupQuery ReSearchStatement(const PopupQuery& base, const QString& expression, bool byCode,
                             const QString& text) {
    const QString s = base.text();
    const std::vector<Token> tokens = Scan(s);
    const QString cond = expression + QStringLiteral(" LIKE ?");
    // By code it is a prefix match ("AB%"); by name the text may appear anywhere ("%AB%").
    const SqlValue value(byCode ? text + QLatin1Char('%')
                                : QLatin1Char('%') + text + QLatin1Char('%'));
    QList<SqlValue> params = base.params();

    std::size_t where = 0;
    // The first WHERE the scan meets is used, whatever its depth.
    while (where < tokens.size() && tokens[where].word != u"WHERE")
        ++where;
    if (where < tokens.size()) {
        // The existing condition runs to the end of its clause at the WHERE's own depth.
        const Token& w = tokens[where];
        // Five is the length of "WHERE", so the condition starts just after the keyword.
        const qsizetype condStart = w.start + 5;
        qsizetype condEnd = s.size();
        for (std::size_t i = where + 1; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            // For example, "... WHERE A=? ORDER BY 1" with [a] becomes "... WHERE  E LIKE ? AND
            // (A=?) ORDER BY 1" with [value, a].
            if (t.depth < w.depth || (t.depth == w.depth && EndsCondition(t.word))) {
                condEnd = t.start;
                break;
            }
        }
        params.insert(PlaceholdersBefore(tokens, condStart), value);
        const QString existing = s.mid(condStart, condEnd - condStart).trimmed();
        return PopupQuery(s.left(condStart) + QLatin1Char(' ') + cond + QStringLiteral(" AND (") +
                              existing + QStringLiteral(") ") + s.mid(condEnd),
                          params);
    }
    // No WHERE: the condition goes in front of the first clause that must follow it.
    qsizetype at = s.size();
    // Only clauses at depth 0 count here, and with none the condition goes at the end of the text.
    for (const Token& t : tokens)
        if (t.depth == 0 && EndsCondition(t.word)) {
            at = t.start;
            break;
        }
    params.insert(PlaceholdersBefore(tokens, at), value);
    return PopupQuery(s.left(at) + QStringLiteral(" WHERE ") + cond + QLatin1Char(' ') + s.mid(at),
                      params);
}

// ---- the popup forms ----

namespace {
// QPointer clears itself when its form is destroyed, so the accessors below return null once the
// popup is gone.
QPointer<TfPopDefault_xe> g_default;
QPointer<TfPopCustom_xe> g_custom;
} // namespace

TfPopDefault_xe* CurrentDefaultPopup() {
    return g_default.data();
}
TfPopCustom_xe* CurrentCustomPopup() {
    return g_custom.data();
}

TfPopCode::TfPopCode(QWidget* owner, bool custom) : TSuperForm(owner), m_custom(custom) {
    // Frameless, so the title panel carries a drag handle to move the window.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(custom ? QStringLiteral("fPopCustom_xe") : QStringLiteral("fPopDefault_xe"));
    Tag = 1;
    resize(439, 305);

    Title_CB = new TkcPanel(this);
    Title_CB->setObjectName(QStringLiteral("Title_CB"));
    Title_CB->setGeometry(0, 0, 439, 24);
    Title_CB->SetCaption(QStringLiteral(" ▣ 코드조회"));
    Title_CB->SetAlignment(Qt::AlignLeft);
    Title_CB->SetColor(clNavy);
    Title_CB->SetGradientMicColor(clNavy);
    Title_CB->SetCurGradientStyle(gsVertical);
    Title_CB->SetTabFillGradient(true);
    new WindowDragHandle(Title_CB, this);

    Label1 = new QLabel(QStringLiteral("코드/코드명"), this);
    Label1->setGeometry(8, 34, 70, 20);
    opt_Select =
        new TRadioGroup(QStringList{QStringLiteral("코드로"), QStringLiteral("이름으로 ")}, this);
    opt_Select->setTitle(QStringLiteral("검색옵션"));
    opt_Select->setObjectName(QStringLiteral("opt_Select"));
    opt_Select->setGeometry(250, 26, 180, 40);
    opt_ByCode = opt_Select->Item(0);
    opt_ByName = opt_Select->Item(1);
    // Searching by name is the default.
    opt_Select->SetItemIndex(1);

    CDENME_SA = new QLineEdit(this);
    CDENME_SA->setObjectName(QStringLiteral("CDENME_SA"));
    CDENME_SA->setGeometry(80, 34, 160, 21);
    // textEdited fires only on user edits, so the setText here does not retrigger it. Restoring
    // the cursor keeps typing in the middle of the text from jumping to the end.
    connect(CDENME_SA, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = CDENME_SA->cursorPosition();
        CDENME_SA->setText(t.toUpper());
        CDENME_SA->setCursorPosition(pos);
    });
    search_AB = new QPushButton(QStringLiteral("선택(&S)"), this);
    search_AB->setObjectName(QStringLiteral("search_AB"));
    search_AB->setGeometry(270, 275, 75, 25);
    connect(search_AB, &QPushButton::clicked, this, [this] { Choose(); });
    edt_Exit = new QPushButton(QStringLiteral("취소(&X)"), this);
    edt_Exit->setObjectName(QStringLiteral("edt_Exit"));
    edt_Exit->setGeometry(355, 275, 75, 25);
    connect(edt_Exit, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(4, 70, 431, 200);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 431, 200);
    grd->verticalHeader()->setDefaultSectionSize(20);
    connect(grd, &QAbstractItemView::doubleClicked, this, [this] { Choose(); });
    // The navigator stays hidden but is still the form's navigator and the grid area's.
    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->hide();
    kcNavi = CA;
}

TfPopCode::~TfPopCode() = default;

// Any index other than 0 reads as searching by name.
int TfPopCode::OptIndex() const {
    return opt_Select->ItemIndex() == 0 ? 0 : 1;
}

void TfPopCode::SetOptIndex(int index) {
    opt_Select->SetItemIndex(index == 0 ? 0 : 1);
}

void TfPopCode::SetCaption(const QString& caption) {
    m_caption = caption;
    setWindowTitle(caption);
}

bool TfPopCode::HoldsRows() const {
    return popQR7x && popQR7x->isActive() && popQR7x->recordCount() > 0;
}

// Rows below 1 give an empty string. CurrentCell(1) reads the column that BuildAndLoad matches in
// code mode, the one Choose writes back.
QString TfPopCode::CurrentCell(int k) const {
    const int row = grd->CursorRow();
    if (row < 1) return QString();
    return grd->Cell(k + 1, row);
}

// The layout is a leading row-number column, then the returned columns copied from attrs, then the
// extra display columns. It returns false if the area or the grid fails to initialise.
bool TfPopCode::DisplayGrid(int aInx, const TkcGridColAttrs& attrs, int aRtnC, int aDisC) {
    m_cols = TkcGridColAttrs();
    m_cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                          {.align = alCenter,
                           .readOnly = true,
                           .input = itAutoRowCount,
                           .transaction = ttNone,
                           .dataType = dttNumeric,
                           .length = 3,
                           .primarySort = true,
                           .backColor = 0xFFF4F0}));

    // A missing code attribute falls back to a default-constructed one, and a missing name
    // attribute to the code's.
    const TkcGridColAttr* code = attrs.findByColIndex(aInx);
    const TkcGridColAttr* name = attrs.findByColIndex(aInx + 1);
    const TkcGridColAttr fallback;
    if (code == nullptr) code = &fallback;
    if (name == nullptr) name = code;
    // Copies are stripped of popup, join and validation settings, so the popup's cells are plain
    // read-only text.
    const auto copied = [](const TkcGridColAttr& from) {
        TkcGridColAttr to = from;
        to.ReadOnly = true;
        to.PopupType = ptNone;
        to.Query = PopupQuery();
        to.JoinTable.clear();
        to.JoinField.clear();
        to.JoinCritiriaValue.clear();
        to.IsChkValidation = false;
        if (to.InputType == itPopup) to.InputType = itNone;
        return to;
    };
    const int shownReturned = m_custom ? aRtnC : 2;
    for (int i = 0; i < shownReturned; ++i) {
        const TkcGridColAttr* from = attrs.findByColIndex(aInx + i);
        TkcGridColAttr col = copied(from ? *from : *name);
        // The default popup keeps widths above 60 and otherwise uses 80 for the code and 100 for
        // the name; a width of 50 on the code becomes 80.
        if (!m_custom) col.Width = col.Width > 60 ? col.Width : (i == 0 ? 80 : 100);
        m_cols.add(col);
    }
    // The extra columns take the bracket titles in order and the field names XEA_j, matching the
    // aliases BuildAndLoad gives them.
    for (int j = shownReturned + 1; j <= aDisC; ++j) {
        TkcGridColAttr col = copied(*name);
        col.Title = m_stmt.titles.value(j - 1);
        col.Width = 120;
        col.FieldName = QStringLiteral("XEA_%1").arg(j);
        if (m_custom)
            col.Align = alLeft;
        else
            col.DataType = dttCharacter;
        m_cols.add(col);
    }

    TkcAreaAttr area;
    area.AreaMode = amDG;
    area.AreaType = atGridOnly;
    area.AreaModeIndex = 2;
    area.Navigator = CA;
    area.TableName = QStringLiteral("J104");
    if (!DG->init(area)) return false;
    TkcGridAttr ga;
    ga.ParentArea = DG;
    ga.GridType = gtListBox;
    ga.EntryType = etNone;
    ga.FocusBackColor = 0x0000FFFF;
    ga.FocusForeColor = clBlack;
    if (!grd->init(&ga, &m_cols)) return false;
    grd->horizontalHeader()->setSortIndicatorShown(false);
    return true;
}

void TfPopCode::RunStatement(const PopupQuery& stmt) {
    m_last = stmt;
    // The dataset is created on the first run. The connection is set on every run because PopDB
    // may have changed since the last one.
    if (!popQR7x) popQR7x = std::make_unique<RemoteDataset>(PopDB);
    popQR7x->close();
    popQR7x->setConnection(PopDB);
    popQR7x->setSql(ReplaceCharOf(stmt.text(), u'"', u'\''));
    popQR7x->setParams(stmt.params());
    // open can throw DataError; BuildAndLoad and wf_ReSearch catch it and show the message.
    popQR7x->open();
    grd->SelectFromDB2(popQR7x.get());
    grd->clearSelection();
}

void TfPopCode::BuildAndLoad(const PopupQuery& strSQL, int aInx, const TkcGridColAttrs& attrs,
                             int aRtnC, int aDisC) {
    const TkcGridColAttr* code = attrs.findByColIndex(aInx);
    // Columns within the returned count take the caller's field name where it is not empty, and
    // all others take XEA_j. In the default popup with aInx 3, column 3 "CD" and column 4 "NM",
    // the aliases are CD, NM, XEA_3 and so on. In the custom popup every column keeps its own name
    // when aRtnC equals aDisC.
    const auto alias = [&](int j) {
        const bool own = m_custom ? (j <= aRtnC || aRtnC == aDisC) : j <= 2;
        const TkcGridColAttr* col = attrs.findByColIndex(aInx + j - 1);
        if (own && col != nullptr && !col->FieldName.isEmpty()) return col->FieldName;
        if (own && code != nullptr && j == 1 && !code->FieldName.isEmpty()) return code->FieldName;
        return QStringLiteral("XEA_%1").arg(j);
    };
    m_stmt = PreparePopupStatement(strSQL, alias, m_custom);
    // The default popup shows one column per '[' in the query.
    if (!DisplayGrid(aInx, attrs, m_custom ? aRtnC : 2,
                     m_custom ? aDisC : CountCharOf(strSQL.text(), u'['))) {
        // Failing to build the grid ends the application's event loop with exit code 1.
        QApplication::exit(1);
        return;
    }
    try {
        RunStatement(m_stmt.run);
    } catch (const DataError& e) {
        MessageBox(QString::fromUtf8(e.what()), QString(), this);
        return;
    }
    // After an empty or failed load, no row is selected.
    if (!HoldsRows()) return;
    // The row matching the field's current value is highlighted; otherwise the first row.
    const int cell = OptIndex() == 0 ? 1 : 2;
    int found = 1;
    for (int row = 1; row < grd->RowCount(); ++row)
        if (grd->Cell(cell + 1, row) == CDENME_SA->text()) {
            found = row;
            break;
        }
    grd->goCell(std::max(0, grd->DisplayFirstCol()), found);
    // selectRow takes one less than the grid row given to goCell.
    grd->selectRow(found - 1);
}

void TfPopCode::wf_ReSearch() {
    const bool byCode = OptIndex() == 0;
    // A missing expression reads as empty.
    const QString expr = m_stmt.expressions.value(byCode ? 0 : 1);
    try {
        // Each re-search starts again from base, so earlier LIKE conditions do not pile up.
        RunStatement(ReSearchStatement(m_stmt.base, expr, byCode, CDENME_SA->text()));
    } catch (const DataError& e) {
        MessageBox(QString::fromUtf8(e.what()), QString(), this);
    }
    // The grid takes the focus even after an error.
    grd->setFocus(Qt::OtherFocusReason);
}

void TfPopCode::Choose() {
    // The cell is written only when rows exist and the parent is a TkcPopEdit, but the popup
    // closes with OK in every case.
    if (HoldsRows())
        if (auto* edit = qobject_cast<TkcPopEdit*>(parentWidget())) edit->SetText(CurrentCell(1));
    SetModalResult(mrOk);
}

void TfPopCode::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    QWidget* focus = QApplication::focusWidget();
    const bool inList = focus != nullptr && (focus == grd || grd->isAncestorOf(focus));
    // In the search edit Esc cancels and Enter re-searches. In the grid Enter chooses and Esc
    // returns to the search edit instead of closing.
    if (focus == CDENME_SA && Key == Qt::Key_Escape) {
        Key = 0;
        SetModalResult(mrCancel);
        return;
    }
    if (focus == CDENME_SA && (Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
        Key = 0;
        wf_ReSearch();
        return;
    }
    if (inList && (Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
        Key = 0;
        Choose();
        return;
    }
    if (inList && Key == Qt::Key_Escape) {
        Key = 0;
        CDENME_SA->setFocus(Qt::OtherFocusReason);
        return;
    }
    TSuperForm::FormKeyDown(Key, Shift);
}

// Places the popup below the grid's current cell, under a line edit, or else centred on the
// screen. Only the right and bottom edges are kept on screen.
void TfPopCode::PlacePopup() {
    QWidget* owner = parentWidget();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    QPoint at;
    if (auto* g = qobject_cast<TktGrid*>(owner)) {
        const int h = g->verticalHeader()->defaultSectionSize();
        const QPoint origin = g->mapToGlobal(QPoint(0, 0));
        const int topRow = std::max(1, g->rowAt(0) + 1);
        // The top is one row per visible row down to the cursor, plus one row and 10 pixels. With
        // a row height of 20, cursor row 5 and top row 3, that is (5-3+1)*20+20+10 = 90 pixels
        // below the grid's origin.
        at.setY(origin.y() + (std::max(1, g->CursorRow()) - topRow + 1) * h + h + 10);
        int left = origin.x();
        // The left edge is advanced by each visible column's width less 4, from the first column
        // in view through the cursor column.
        for (int c = std::max(0, g->columnAt(0)); c <= g->CursorCol() && c >= 0; ++c)
            if (!g->isColumnHidden(c)) left += g->columnWidth(c) - 4;
        at.setX(left);
    } else if (owner != nullptr && qobject_cast<QLineEdit*>(owner) != nullptr) {
        const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
        at = QPoint(origin.x() - 2, origin.y() + owner->height() - 2);
    } else {
        at = avail.center() - QPoint(width() / 2, height() / 2);
    }
    at.setX(std::min(at.x(), avail.right() + 1 - width()));
    at.setY(std::min(at.y(), avail.bottom() + 1 - height()));
    move(at);
}

void TfPopCode::FormShow() {
    PlacePopup();
    CA->SetDataSource(PopDB);
    // Rebinding closes the dataset: only when the connection really changed, or the first load
    // is gone before the user picks from it.
    if (popQR7x && popQR7x->connection() != PopDB) popQR7x->setConnection(PopDB);
    TSuperForm::FormShow();
}

void TfPopCode::FormActivate() {
    TSuperForm::FormActivate();
    // The grid takes the focus only when its cursor is on a row.
    if (grd->CursorRow() > 0) grd->setFocus(Qt::OtherFocusReason);
}

bool TfPopCode::event(QEvent* e) {
    // Switching elsewhere closes the popup as a cancel.
    if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active != this && !isAncestorOf(active)) SetModalResult(mrCancel);
    }
    return TSuperForm::event(e);
}

TfPopDefault_xe::TfPopDefault_xe(QWidget* owner) : TfPopCode(owner, false) {
    // A newer popup of this kind replaces the older one in the registry.
    g_default = this;
}

void TfPopDefault_xe::wf_search_MG(const PopupQuery& strSQL, int aInx,
                                   const TkcGridColAttrs& aGridColAttrs) {
    // The default popup always returns two columns and shows one column per bracket title.
    BuildAndLoad(strSQL, aInx, aGridColAttrs, 2, CountCharOf(strSQL.text(), u'['));
}

TfPopCustom_xe::TfPopCustom_xe(QWidget* owner) : TfPopCode(owner, true) {
    g_custom = this;
}

void TfPopCustom_xe::wf_search_MG(const PopupQuery& strSQL, int aInx,
                                  const TkcGridColAttrs& aGridColAttrs, int aRtnC, int aDisC) {
    BuildAndLoad(strSQL, aInx, aGridColAttrs, aRtnC, aDisC);
}
