#include "masters/MasterForm.h"

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"
#include "framework/kit/GridRowSave.h"
#include "shell/KDM.h"

TkcNavigator* SetUpMasterForm(TSuperForm* form, const QString& code, const QString& caption,
                              int width, int height) {
    form->setObjectName(u'f' + code);
    form->setWindowTitle(caption);
    form->setGeometry(0, 0, width, height);
    // Closing asks nothing.
    form->Tag = 1;
    auto* bar = new QWidget(form);
    bar->setObjectName(QStringLiteral("Panel2"));
    bar->setGeometry(0, 0, width, 44);
    auto* navigator = new TkcNavigator(bar);
    navigator->setObjectName(QStringLiteral("CA"));
    navigator->SetDataSource(&fKDM->db);
    navigator->move(0, 0);
    navigator->SetVisibleButtons(TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB});
    form->kcNavi = navigator;
    return navigator;
}

namespace {

bool editing(const TkcNavigator* navigator) {
    const TStateMode state = navigator->GetCurStateMode();
    return state == smEdit || state == smInsert;
}

} // namespace

void SaveEntryGridRow(TkcNavigator* navigator, TktGrid* grid) {
    if (editing(navigator)) SaveCurrentGridRow(grid);
}

void CancelEntryGridRow(TkcNavigator* navigator, TktGrid* grid) {
    if (editing(navigator)) grid->CancelRecord();
    navigator->SetCurStateMode(smBrowse);
}

FieldOptions UnboundField(const char* name, QRect at, double length) {
    return FieldOptions{.name = QString::fromLatin1(name),
                        .at = at,
                        .type = ftNone,
                        .transaction = ttNone,
                        .length = length,
                        .modeChange = false};
}

void InitSearchArea(TkcPanel* area, TkcAreaAttr& attr, TkcNavigator* navigator,
                    const QString& table) {
    attr.AreaMode = amSA;
    attr.AreaType = atWorkROnly;
    attr.AreaModeIndex = 1;
    attr.Navigator = navigator;
    attr.TableName = table;
    area->init(attr);
}
