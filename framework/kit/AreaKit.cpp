/*
 * Builds a grid-only work area: a margin-free panel holding one grid, then fills the caller's
 * attribute record and initialises the panel from it.
 */
#include "framework/kit/AreaKit.h"

#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"

#include <QVBoxLayout>

TkcPanel* gridOnlyArea(QWidget* parent, const QString& name, TAreaMode mode,
                       TkcNavigator* navigator, const QString& table, TkcAreaAttr& attr,
                       TktGrid*& grid, const QString& gridName) {
    auto* area = new TkcPanel(parent);
    area->setObjectName(name);
    auto* box = new QVBoxLayout(area);
    box->setContentsMargins(0, 0, 0, 0);
    grid = new TktGrid(area);
    grid->setObjectName(gridName);
    box->addWidget(grid);
    // The record is filled only once the grid exists and is laid out, and init runs last, on the
    // finished record.
    attr.AreaMode = mode;
    attr.AreaType = atGridOnly;
    attr.AreaModeIndex = 3;
    attr.Navigator = navigator;
    attr.TableName = table;
    area->init(attr);
    return area;
}
