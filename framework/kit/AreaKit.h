#pragma once

// One-line declaration of a grid-only work area: the area holding one grid that fills it, both
// named, the area initialised with its mode, navigator and table. The screen keeps the attribute
// record, as the area refers to it.

#include "framework/LibAttr.h"

#include <QString>

class QWidget;
class TkcPanel;
class TktGrid;

TkcPanel* gridOnlyArea(QWidget* parent, const QString& name, TAreaMode mode,
                       TkcNavigator* navigator, const QString& table, TkcAreaAttr& attr,
                       TktGrid*& grid, const QString& gridName);
