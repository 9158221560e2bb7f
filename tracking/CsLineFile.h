#pragma once

// The file attached to a customer-service line: the line names it by its place in the data
// server's store ("YYYYMM/name") and is marked as having one (CHURII "Y").

#include <QString>

class RemoteConnection;

// Makes the line (DUNCDE, SLINEE) name the stored file. False when there is no such line (deleted
// meanwhile); a line that names the file already counts as named. Statement errors reach the
// caller, and then nothing is written.
bool NameCsLineFile(RemoteConnection& db, const QString& duncde, const QString& slinee,
                    const QString& stored);
