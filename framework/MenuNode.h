#pragma once

// One node of a menu tree (J130): the main window's program menu and the rights tree of the user
// screen carry it on their nodes.

#include <QLatin1String>
#include <QString>

// One menu node's data; an own-menu program node shares the data of its menu node.
struct TNodeData {
    QString NODCDE;
    QString PROIDD;
    QString PRONME;
    QString PRODSC;
    QString USECHK;
    QString MYMENU;

    bool isGroup() const { return PROIDD == QLatin1String("GRP"); }
};
