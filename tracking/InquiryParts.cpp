/*
 * Shared building blocks for the paged inquiry screens: the page clause, a panel wrapping one
 * grid, a read-only counter and the row shading.
 */
#include "tracking/InquiryParts.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FieldKit.h"

#include <QVBoxLayout>

QString InquiryPage(int offset, int size) {
    return QStringLiteral(" LIMIT %1, %2").arg(offset).arg(size);
}

TkcPanel* InquiryGridArea(QWidget* parent, const QString& name, TAreaMode mode,
                          TkcNavigator* navigator, const QString& table, TkcAreaAttr& attr,
                          TktGrid*& grid, const QString& gridName) {
    // The grid fills the panel with no margins. The grid is handed back through the reference so
    // the caller can keep it.
    auto* area = new TkcPanel(parent);
    area->setObjectName(name);
    auto* box = new QVBoxLayout(area);
    box->setContentsMargins(0, 0, 0, 0);
    grid = new TktGrid(area);
    grid->setObjectName(gridName);
    box->addWidget(grid);
    // The attributes are filled before init, which receives them; the area mode index is always 3.
    attr.AreaMode = mode;
    attr.AreaType = atGridOnly;
    attr.AreaModeIndex = 3;
    attr.Navigator = navigator;
    attr.TableName = table;
    area->init(attr);
    return area;
}

TkcNumEdit* InquiryCounter(QWidget* parent, const char* name, const QString& title) {
    TkcNumEdit* e = numEdit(parent, QString::fromLatin1(name), title,
                            {.name = QString::fromLatin1(name), .transaction = ttNone});
    // The counter cannot be edited, starts at zero and has a fixed width of 100 pixels.
    e->SetFormatStr(QStringLiteral("%12.0n"));
    e->SetValue(0);
    e->setReadOnly(true);
    e->setFixedWidth(100);
    return e;
}

void PaintAlternateRows(TktGrid* grid) {
    grid->SetOddColor(0xF1F1F1);
    // Repaints the viewport so the new colour shows without waiting for the next paint.
    grid->viewport()->update();
}
