#pragma once

// A screen for the grid tests: one grid-only area over a table the test makes, its navigator on
// the data module's connection, and a grid of the columns the test declares.

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"
#include "shell/KDM.h"

#include <initializer_list>

class GridOnlyForm : public TSuperForm {
public:
    GridOnlyForm(const QString& table, std::initializer_list<TkcGridColAttr> columns,
                 TGridType type = gtEntry) {
        resize(700, 400);
        CA = new TkcNavigator(this);
        CA->move(0, 360);
        kcNavi = CA;
        CA->SetDataSource(&fKDM->db);
        DG = new TkcPanel(this);
        DG->setGeometry(0, 0, 700, 300);
        dgAttr.AreaMode = amDG;
        dgAttr.AreaType = atGridOnly;
        dgAttr.Navigator = CA;
        dgAttr.TableName = table;
        DG->init(dgAttr);
        grid = new TktGrid(DG);
        grid->setGeometry(0, 0, 700, 300);
        gridAttr.ParentArea = DG;
        gridAttr.GridType = type;
        for (const TkcGridColAttr& column : columns)
            cols.add(column);
        initOk = grid->init(&gridAttr, &cols);
    }

    TkcNavigator* CA;
    TkcPanel* DG;
    TktGrid* grid;
    TkcAreaAttr dgAttr;
    TkcGridAttr gridAttr;
    TkcGridColAttrs cols;
    bool initOk = false;
};
