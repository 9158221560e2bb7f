#pragma once

// The check of a code typed into a pop edit: the pop edit's own popup statement, narrowed to the
// typed code, tells whether the code exists and what its name is.

#include "shell/rules/PopupQuery.h"

#include <QString>

class QWidget;
class RemoteConnection;
class TkcPopEdit;

// The statement the check runs: the popup statement upper-cased, without return marks, ORDER BY
// and titles (kept as comments), narrowed by "code column = ?" with the code as its last value.
SqlFragment PopCodeStatement(const PopupQuery& query, const QString& code);

// True when the code in edit exists; its name (the statement's second column) then goes to
// nameControl. An unknown code empties edit and nameControl and answers False. Without a
// connection nothing is touched and the answer is False. Errors of the data server propagate.
bool ValidatePopCode(RemoteConnection* db, const PopupQuery& query, TkcPopEdit* edit,
                     QWidget* nameControl);
