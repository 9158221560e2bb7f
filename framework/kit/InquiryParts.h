#pragma once

// Pieces the paged inquiries' screens share: the frame under the navigator, the customer edits, the
// list grid, the counters below the lists and the alternating row colours.

#include "framework/LibAttr.h"
#include "framework/LibType.h"

#include <QList>
#include <QString>

class QHBoxLayout;
class RemoteDataset;
class SqlValue;
class QRect;
class QVBoxLayout;
class QWidget;
class TSuperForm;
class TkcCalEdit;
class TkcEdit;
class TkcNavigator;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

// The screen at the top left, 800 by 750, its parts stacked in the layout returned; on top the
// navigator CA with the buttons given, bound to the main connection and made the screen's.
QVBoxLayout* InquiryFrame(TSuperForm* form, TButtonSet buttons, TkcNavigator*& navigator);

// The customer code (the customers the user may see, its name into the name edit) and the name.
// The code's title goes to the label given, else to a title label of its own.
void InquiryCustomerEdits(QWidget* area, const QRect& codeAt, const QRect& nameAt,
                          TkcPopEdit*& code, TkcEdit*& name, QWidget* codeLabel = nullptr);

// A date of the search range, named and placed but bound to nothing: a date typed there changes
// no record, so the navigator stays browsing and its find button usable.
TkcCalEdit* InquiryDateEdit(QWidget* area, const QString& name, const QRect& at);

// Readies a read-only list grid of the area over the columns: focus yellow on black, no sorting
// by its headers. A grid that cannot take its columns ends the program, as a screen's faulty
// declaration does.
void InitInquiryList(TktGrid* grid, TkcPanel* area, TkcGridAttr& attr, TkcGridColAttrs& columns);

// The list's row number column "행번", tinted; its numbers are the rows' places.
TkcGridColAttr InquiryRowNumberColumn(TInputType input = itAutoRowCount);

// The strip below the lists that holds the counters, added to the layout.
QHBoxLayout* InquiryCounterStrip(QWidget* form, QVBoxLayout* layout);
// A read-only row counter ("%12.0n") after its title in the strip, starting at 0.
TkcNumEdit* InquiryCounter(QHBoxLayout* strip, const char* name, const QString& title);

// Odd rows white, even rows light grey.
void PaintAlternateRows(TktGrid* grid);

// Runs a page of a list statement and loads its rows into the grid: the first page replaces the
// grid's rows, a later one is appended. The number of rows the page added.
int LoadListPage(TktGrid* grid, RemoteDataset& ds, const QString& sql,
                 const QList<SqlValue>& params, bool first);

// Whether the list's last loaded row is in view or current: the moment to read its next page.
bool LastLoadedRowReached(TktGrid* grid);
