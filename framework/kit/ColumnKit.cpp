/*
 * Copies the title, field, width and each option into a fresh grid column record, field by field,
 * and returns it by value so the caller can still change settings the options lack.
 */
#include "framework/kit/ColumnKit.h"

TkcGridColAttr gridColumn(const QString& title, const QString& field, int width,
                          const ColumnOptions& options) {
    TkcGridColAttr c;
    c.Title = title;
    c.FieldName = field;
    c.Width = width;
    c.Align = options.align;
    c.Visible = options.visible;
    c.ReadOnly = options.readOnly;
    c.InputType = options.input;
    c.FieldType = options.type;
    c.TransactionType = options.transaction;
    c.DataType = options.dataType;
    c.Length = options.length;
    c.MaskDefsPicture = options.mask;
    c.CalculateString = options.calculate;
    c.IsPrimarySort = options.primarySort;
    c.IsKeyAutoSearch = options.keyAutoSearch;
    c.IsChkPilsoo = options.required;
    c.BackColor = options.backColor;
    c.PopupType = options.popup;
    c.Query = options.query;
    c.JoinTable = options.joinTable;
    c.JoinField = options.joinField;
    c.JoinCritiriaValue = options.category;
    c.Masked = options.masked;
    // A masked column takes part in no transaction, whatever the options asked; for example,
    // masked with ttAll still gives ttNone.
    if (c.Masked) c.TransactionType = ttNone;
    return c;
}
