#pragma once

#include <QString>

// Orders client version texts: < 0 when a is older than b, 0 when equal, > 0 when newer.
// Empty is the oldest. Dot-separated parts compare as numbers when both are digits ("2.0.10" is
// newer than "2.0.9"), otherwise as text; parts that all compare equal fall back to plain text
// order. Every place that compares versions uses this.
int CompareVersions(const QString& a, const QString& b);
