/*
 * Builds the menu tree from J130 rows and writes one user's program rights into J131 by item code.
 * Each level of the tree adds two characters to its parent's code. A grant or revoke first touches
 * every tree node whose code begins with the chosen code, then adjusts the parent rows by counting
 * what the user still holds beneath them. Each call runs inside WholeOrNothing, so its deletes and
 * inserts go together, and the bulk operations repeat the same steps for every listed user in
 * scope within one transaction.
 */
#include "masters/ProgramRights.h"

#include "masters/WholeOrNothing.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/TextRoutines.h"

#include <QHash>

#include <functional>

namespace ProgramRights {

namespace {

// A node while the tree is built: children holds indices into the draft list, in read order, until
// the drafts are laid out depth-first.
struct Draft {
    Node node;
    QList<int> children;
};

// The first column of the first row as an int, or 0 when there is no result set or no row.
int countOf(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params) {
    const ExecResult r = db.execute(sql, params);
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return 0;
    return r.resultSets.front().cell(0, 0).toInt();
}

// Delete before insert: never a second row for one user and item.
void writeRow(RemoteConnection& db, const QString& userId, const Node& node) {
    db.execute(QStringLiteral("DELETE FROM J131 WHERE USERID = ? AND PRDLVL = ?"),
               {userId, node.code});
    db.execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES (?, ?, ?)"),
               {userId, node.code, RemoveBlanks(node.name)});
}

void deleteRow(RemoteConnection& db, const QString& userId, const QString& code) {
    db.execute(QStringLiteral("DELETE FROM J131 WHERE USERID = ? AND PRDLVL = ?"), {userId, code});
}

void grantSubtree(RemoteConnection& db, const Tree& tree, const QString& userId,
                  const QString& code) {
    // Prefix match, the node itself included: "0102" also covers "010201" and "01020103". The rows
    // are written in tree order.
    for (const Node& node : tree.nodes())
        if (node.code.startsWith(code)) writeRow(db, userId, node);
}

// The parent is written unless the user's rows beneath it already match its children in number
// (the only child of a parent leaves it unheld); a parent out of use is never written.
void grantParent(RemoteConnection& db, const Tree& tree, const QString& userId,
                 const QString& code) {
    const qsizetype a = code.size();
    const QString parent = code.left(a - 2);
    // This counts every row of the user below the parent at any depth, the parent itself excluded.
    // For example, for "010203" it counts "0102xx…" rows; if "0102" has 3 children and 3 such rows
    // exist, nothing more is written.
    const int held = countOf(db,
                             QStringLiteral("SELECT COUNT(*) FROM J131 WHERE USERID = ? AND "
                                            "PRDLVL LIKE CONCAT(?, '%') AND PRDLVL <> ?"),
                             {userId, parent, parent});
    const int p = tree.find(parent);
    // p < 0 means the parent is not among the items in use, so neither it nor the top-level item
    // is written.
    if (p < 0 || held == tree.nodes().at(p).children) return;
    writeRow(db, userId, tree.nodes().at(p));
    // Only a six-character code also writes its top-level item, its first two characters ("010203"
    // gives "01").
    if (a != 6) return;
    const int top = tree.find(code.left(2));
    if (top >= 0) writeRow(db, userId, tree.nodes().at(top));
}

void revokeSubtree(RemoteConnection& db, const Tree& tree, const QString& userId,
                   const QString& code) {
    for (const Node& node : tree.nodes())
        if (node.code.startsWith(code)) deleteRow(db, userId, node.code);
}

// With no sibling held any more the parent goes, on the third level with its top-level item,
// even when other items beneath that one are still held.
void revokeParent(RemoteConnection& db, const Tree& tree, const QString& userId,
                  const QString& code) {
    const qsizetype a = code.size();
    const QString parent = code.left(a - 2);
    // This counts only rows of the same length under the same parent. revokeSubtree has already
    // deleted the item itself, so the item is not counted among its siblings.
    const int siblings = countOf(db,
                                 QStringLiteral("SELECT COUNT(*) FROM J131 WHERE USERID = ? AND "
                                                "LEFT(PRDLVL, ?) = ? AND CHAR_LENGTH(PRDLVL) = ?"),
                                 {userId, static_cast<int>(a - 2), parent, static_cast<int>(a)});
    if (siblings != 0) return;
    if (tree.find(parent) >= 0) deleteRow(db, userId, parent);
    if (a == 6 && tree.find(parent.left(2)) >= 0) deleteRow(db, userId, parent.left(2));
}

Outcome bulk(RemoteConnection& db, const UserSession& session, const Tree& tree,
             const QList<ListedUser>& users, const QString& level, const QString& scope,
             bool granting) {
    // A session that is not super, or an empty level, returns a default Outcome (not done, empty
    // message) and writes nothing.
    if (!session.isSuper() || level.isEmpty()) return {};
    // The bulk parent step is taken only for 4 or 6 characters, while a single grant takes it for
    // 4 to 10.
    const bool parentStep = level.size() == 4 || level.size() == 6;
    return WholeOrNothing<Outcome>(db, [&] {
        for (const ListedUser& user : users) {
            // Users out of scope are skipped without any row written or deleted.
            if (!inScope(user, scope)) continue;
            if (granting) {
                grantSubtree(db, tree, user.userId, level);
                if (parentStep) grantParent(db, tree, user.userId, level);
            } else {
                revokeSubtree(db, tree, user.userId, level);
                if (parentStep) revokeParent(db, tree, user.userId, level);
            }
        }
        return Outcome{.done = true};
    });
}

} // namespace

Tree Tree::read(RemoteConnection& db) {
    const ExecResult r =
        db.execute(QStringLiteral("SELECT PRONUM, PROIDD, PRONME, PRODSC, USEGBN FROM J130 "
                                  "WHERE USEGBN = 'Y' ORDER BY PRONUM, DISSER"));
    QList<QStringList> rows;
    if (!r.resultSets.empty()) {
        const ResultSet& rs = r.resultSets.front();
        for (int i = 0; i < rs.rowCount; ++i)
            rows << QStringList{rs.cell(i, 0), rs.cell(i, 1), rs.cell(i, 2), rs.cell(i, 3),
                                rs.cell(i, 4)};
    }
    // The five cells follow build's column order. No result set gives an empty tree.
    return build(rows);
}

Tree Tree::build(const QList<QStringList>& rows) {
    QList<Draft> drafts;
    QList<int> roots;
    QHash<QString, int> byCode; // the first draft of a code
    // Single pass: a child finds its parent only when the parent came earlier in rows, otherwise
    // it becomes a root. Codes of lengths other than 4, 6, 8 or 10 are always roots.
    for (const QStringList& row : rows) {
        Draft d;
        d.node.code = row.value(0);
        d.node.programId = row.value(1);
        d.node.name = row.value(2);
        d.node.description = row.value(3);
        d.node.use = row.value(4);
        const qsizetype n = d.node.code.size();
        int parent = -1;
        if (n == 4 || n == 6 || n == 8 || n == 10)
            parent = byCode.value(d.node.code.left(n - 2), -1);
        const int index = static_cast<int>(drafts.size());
        drafts << d;
        if (parent >= 0)
            drafts[parent].children << index;
        else
            roots << index;
        // On a duplicate code the first draft keeps the lookup entry, but the later one still gets
        // its own node.
        if (!byCode.contains(d.node.code)) byCode.insert(d.node.code, index);
    }
    Tree tree;
    // Preorder placement: a node's index in m_nodes is taken before its children are placed, so
    // each child's parent points back at it and depth grows by one per level.
    const std::function<void(int, int, int)> place = [&](int draft, int parent, int depth) {
        Node node = drafts.at(draft).node;
        node.parent = parent;
        node.depth = depth;
        node.children = static_cast<int>(drafts.at(draft).children.size());
        const int index = static_cast<int>(tree.m_nodes.size());
        tree.m_nodes << node;
        for (int child : drafts.at(draft).children)
            place(child, index, depth + 1);
    };
    for (int root : roots)
        place(root, -1, 0);
    return tree;
}

int Tree::find(const QString& code) const {
    // This is a linear search, so with duplicate codes the first node in tree order wins.
    for (int i = 0; i < m_nodes.size(); ++i)
        if (m_nodes.at(i).code == code) return i;
    return -1;
}

int Tree::parentOf(const QString& code) const {
    const qsizetype n = code.size();
    if (n != 4 && n != 6 && n != 8 && n != 10) return -1;
    return find(code.left(n - 2));
}

Outcome grant(RemoteConnection& db, const Tree& tree, const QString& userId, const QString& code) {
    // An empty code returns not done with nothing written and no transaction opened.
    if (code.isEmpty()) return {};
    const qsizetype a = code.size();
    return WholeOrNothing<Outcome>(db, [&] {
        grantSubtree(db, tree, userId, code);
        if (a == 4 || a == 6 || a == 8 || a == 10) grantParent(db, tree, userId, code);
        return Outcome{.done = true};
    });
}

Outcome revoke(RemoteConnection& db, const Tree& tree, const QString& userId, const QString& code) {
    if (code.isEmpty()) return {};
    const qsizetype a = code.size();
    return WholeOrNothing<Outcome>(db, [&] {
        revokeSubtree(db, tree, userId, code);
        // The revoke's parent step is only for 4 or 6 characters, whereas the grant's reaches 10.
        if (a == 4 || a == 6) revokeParent(db, tree, userId, code);
        return Outcome{.done = true};
    });
}

bool inScope(const ListedUser& user, const QString& scope) {
    // Scope "1" keeps users with a customer code; scope "2" keeps staff numbers beginning with
    // '3'.
    if (scope == QLatin1String("1")) return !user.customer.isEmpty();
    if (scope == QLatin1String("2")) return user.staff.startsWith(u'3');
    return true;
}

Outcome bulkGrant(RemoteConnection& db, const UserSession& session, const Tree& tree,
                  const QList<ListedUser>& users, const QString& level, const QString& scope) {
    return bulk(db, session, tree, users, level, scope, true);
}

Outcome bulkRevoke(RemoteConnection& db, const UserSession& session, const Tree& tree,
                   const QList<ListedUser>& users, const QString& level, const QString& scope) {
    return bulk(db, session, tree, users, level, scope, false);
}

QStringList heldCodes(RemoteConnection& db, const QString& userId) {
    const ExecResult r =
        db.execute(QStringLiteral("SELECT PRDLVL FROM J131 WHERE USERID = ?"), {userId});
    QStringList codes;
    // Without a result set the list comes back empty.
    if (!r.resultSets.empty())
        for (int i = 0; i < r.resultSets.front().rowCount; ++i)
            codes << r.resultSets.front().cell(i, 0);
    return codes;
}

} // namespace ProgramRights
