/*
 * Builds the shared parts of inquiry screens and loads their lists. InquiryFrame comes first: it
 * creates the layout the other parts are added to and the navigator the form keeps. The customer
 * edits go through customerFields, the row number column through gridColumn, and the counters
 * through numEdit with no transaction. LastLoadedRowReached and LoadListPage work together for
 * paging: the first tells when to fetch, the second runs the statement and reports how many rows
 * arrived.
 */
#include "framework/kit/InquiryParts.h"

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QVBoxLayout* InquiryFrame(TSuperForm* form, TButtonSet buttons, TkcNavigator*& navigator) {
    form->move(0, 0);
    form->resize(800, 750);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    navigator = new TkcNavigator(form);
    navigator->setObjectName(QStringLiteral("CA"));
    // Without a data module the navigator is left with no data source.
    navigator->SetDataSource(fKDM ? &fKDM->db : nullptr);
    navigator->SetVisibleButtons(buttons);
    layout->addWidget(navigator);
    form->kcNavi = navigator;
    return layout;
}

void InquiryCustomerEdits(QWidget* area, const QRect& codeAt, const QRect& nameAt,
                          TkcPopEdit*& code, TkcEdit*& name, QWidget* codeLabel) {
    const CustomerFields fields = customerFields(
        area,
        {.code = {.at = codeAt,
                  .type = ftPrimaryKey,
                  .required = true,
                  .validate = true,
                  .length = 13,
                  .label = codeLabel},
         .name = {
             .at = nameAt, .type = ftForeignKeyName, .transaction = ttSelectOnly, .length = 10}});
    code = fields.code;
    name = fields.name;
}

TkcCalEdit* InquiryDateEdit(QWidget* area, const QString& name, const QRect& at) {
    auto* edit = new TkcCalEdit(area);
    edit->setObjectName(name);
    edit->setGeometry(at);
    return edit;
}

void InitInquiryList(TktGrid* grid, TkcPanel* area, TkcGridAttr& attr, TkcGridColAttrs& columns) {
    attr.ParentArea = area;
    attr.GridType = gtListBox;
    attr.EntryType = etNone;
    attr.FocusBackColor = clYellow;
    attr.FocusForeColor = clBlack;
    // qFatal stops the program, so a list whose columns init refuses never reaches the screen.
    if (!grid->init(&attr, &columns))
        qFatal("%s: the list's columns", qPrintable(grid->objectName()));
    grid->ColSorted = false;
}

TkcGridColAttr InquiryRowNumberColumn(TInputType input) {
    return gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                      {.align = alCenter,
                       .readOnly = true,
                       .input = input,
                       .transaction = ttNone,
                       .dataType = dttNumeric,
                       .primarySort = true,
                       .backColor = 0xFFF4F0});
}

QHBoxLayout* InquiryCounterStrip(QWidget* form, QVBoxLayout* layout) {
    auto* counters = new QFrame(form);
    counters->setFixedHeight(28);
    auto* strip = new QHBoxLayout(counters);
    strip->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(counters);
    return strip;
}

TkcNumEdit* InquiryCounter(QHBoxLayout* strip, const char* name, const QString& title) {
    QWidget* parent = strip->parentWidget();
    strip->addWidget(new QLabel(title, parent));
    // ttNone keeps the counter out of every transaction.
    TkcNumEdit* e = numEdit(parent, QString::fromLatin1(name), title,
                            {.name = QString::fromLatin1(name), .transaction = ttNone});
    e->SetFormatStr(QStringLiteral("%12.0n"));
    e->SetValue(0);
    e->setReadOnly(true);
    e->setFixedWidth(100);
    strip->addWidget(e);
    return e;
}

void PaintAlternateRows(TktGrid* grid) {
    grid->SetOddColor(0xF1F1F1);
    grid->viewport()->update();
}

bool LastLoadedRowReached(TktGrid* grid) {
    const int last = grid->RecordCount();
    // bottom is -1 when the viewport's last pixel row lies below every row (the list is shorter
    // than the view), which counts as reached; with 50 loaded rows, a bottom of 49 or a
    // CurrentDataRow of 50 also returns true.
    const int bottom = grid->rowAt(grid->viewport()->height() - 1);
    // rowAt is the 0-based model row: the last loaded row is model row last - 1.
    return bottom < 0 || bottom >= last - 1 || grid->CurrentDataRow == last;
}

int LoadListPage(TktGrid* grid, RemoteDataset& ds, const QString& sql,
                 const QList<SqlValue>& params, bool first) {
    ds.setSql(sql);
    ds.setParams(params);
    ds.open();
    // The count before loading is 0 for a first page, since that page replaces the rows; 100 rows
    // plus a later page of 50 returns 150 - 100 = 50.
    const int before = first ? 0 : grid->RecordCount();
    if (first)
        grid->SelectFromDB2(&ds);
    else
        grid->NextRefreshSelectData(&ds);
    return grid->RecordCount() - before;
}
