#pragma once

// What the master screens share at their top: the caption, no question on closing, and the
// navigator bar with Find, New, Save, Cancel and Delete, handed to the key handling.

#include <QString>

class TkcNavigator;
class TSuperForm;

TkcNavigator* SetUpMasterForm(TSuperForm* form, const QString& code, const QString& caption,
                              int width, int height);
