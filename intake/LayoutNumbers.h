#pragma once

#include <QString>

#include <optional>

class RemoteConnection;

// Layout numbers of the order-sheet layouts (J117).

// The next number of the customer's layouts: one more than the highest below 81, or 1. Numbers
// from 81 up are not counted, so they are handed out only as the successor of 80. Read without a
// lock: the key refuses a second insert of the same number.
int nextLayoutNumber(RemoteConnection& db, const QString& cuscde);

// The layout number a field holds, when it is a whole number (blanks around allowed); nothing for
// any other text, which no statement may then carry.
std::optional<int> layoutNumberOf(const QString& text);
