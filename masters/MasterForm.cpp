#include "masters/MasterForm.h"

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/grid/Grid.h"
#include "framework/kit/GridRowSave.h"
#include "platform/DataError.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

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

void ListEntryGrid(TSuperForm* form, TktGrid* grid, const QString& sql,
                   const QList<SqlValue>& params, const QString& cursorField) {
    try {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        RemoteDataset ds(&fKDM->db);
        ds.setSql(sql);
        ds.setParams(params);
        ds.open();
        if (grid->SelectFromDB2(&ds) == 0) grid->setFocus();
        grid->goCell(grid->FindCi(cursorField), 1);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, form->windowTitle(), form);
    }
}

void NewEntryGridRow(TSuperForm* form, TkcNavigator* navigator, TktGrid* grid) {
    if (grid->RecordCount() == 0) form->wf_Find_CA();
    navigator->SetCurAreaMode(amDG);
    grid->NewRecord();
}
