#pragma once

// Pieces the paged shipment inquiries share: the page clause, the grid-only area holding one list
// grid, the counters below the lists and the alternating row colours.

#include "framework/LibAttr.h"
#include "framework/LibType.h"

#include <QString>

class QWidget;
class TkcNavigator;
class TkcNumEdit;
class TkcPanel;
class TktGrid;

// The inquiries read their lists 5000 rows at a time.
inline constexpr int kInquiryPageSize = 5000;

// " LIMIT offset, size", appended to a list statement kept without it.
QString InquiryPage(int offset, int size = kInquiryPageSize);

// A grid-only area holding one grid that fills it.
TkcPanel* InquiryGridArea(QWidget* parent, const QString& name, TAreaMode mode,
                          TkcNavigator* navigator, const QString& table, TkcAreaAttr& attr,
                          TktGrid*& grid, const QString& gridName);

// A read-only row counter ("%12.0n") named and titled as given, starting at 0.
TkcNumEdit* InquiryCounter(QWidget* parent, const char* name, const QString& title);

// Odd rows white, even rows light grey.
void PaintAlternateRows(TktGrid* grid);
