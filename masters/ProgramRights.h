#pragma once

// Program rights (J131) over the menu tree (J130): the tree as the rights screen shows it, and the
// grant, the revoke and the bulk operations, each one transaction on the connection.

#include "shell/rules/UserSession.h"

#include <QList>
#include <QString>
#include <QStringList>

class RemoteConnection;

namespace ProgramRights {

// One node of the tree; parent is the index of its parent node, -1 at the top.
struct Node {
    QString code;
    QString programId;
    QString name;
    QString description;
    QString use;
    int parent = -1;
    int children = 0; // direct children in the tree
    int depth = 0;
};

// The items in use, in tree order (each node followed by its subtree). An item goes under the
// first node whose code is its code without the last two characters; without one, to the top.
class Tree {
public:
    // Reads J130's items in use ordered by PRONUM, DISSER; DataError when that fails.
    static Tree read(RemoteConnection& db);
    // Builds the tree from rows in read order (code, program id, name, description, use).
    static Tree build(const QList<QStringList>& rows);

    const QList<Node>& nodes() const { return m_nodes; }
    bool isEmpty() const { return m_nodes.isEmpty(); }
    // The first node in tree order with that code, or -1.
    int find(const QString& code) const;
    // The parent node of a code: the first node whose code is the first 2, 4, 6 or 8 characters
    // of a code of 4, 6, 8 or 10 characters; -1 for other lengths or when there is none.
    int parentOf(const QString& code) const;

private:
    QList<Node> m_nodes;
};

struct Outcome {
    bool done = false;
    QString message; // what the user is told when it is not done; empty: nothing to tell
};

// Grants the item with that code and its subtree to the user; on the second to fifth level the
// parent is written too unless the user's rows beneath it then equal its children in number, and
// on the third level also the top-level item when the parent was written.
Outcome grant(RemoteConnection& db, const Tree& tree, const QString& userId, const QString& code);
// Revokes the item and its subtree; on the second and third level, when no sibling is held any
// more, the parent goes too (on the third level with its top-level item).
Outcome revoke(RemoteConnection& db, const Tree& tree, const QString& userId, const QString& code);

// A listed user as the bulk operations choose them.
struct ListedUser {
    QString userId;
    QString customer; // CUSCDE
    QString staff;    // SABUNN
};

// Scope "1" takes customer logins, "2" logins whose staff number begins with "3" (the branch
// employees), anything else every user.
bool inScope(const ListedUser& user, const QString& scope);

// The level code treated as a selected item for every user in scope, the parent step only for a
// code of 4 or 6 characters. Super users only; an empty level code does nothing. All the users'
// rows are written in one transaction.
Outcome bulkGrant(RemoteConnection& db, const UserSession& session, const Tree& tree,
                  const QList<ListedUser>& users, const QString& level, const QString& scope);
Outcome bulkRevoke(RemoteConnection& db, const UserSession& session, const Tree& tree,
                   const QList<ListedUser>& users, const QString& level, const QString& scope);

// The item codes the user holds; DataError when that fails.
QStringList heldCodes(RemoteConnection& db, const QString& userId);

} // namespace ProgramRights
