#pragma once

// The fixed texts and the mark the Korea Post forms print that the post office does not dictate:
// our firm's name, the name of the office we post at and the K-Packet picture mark. Read from the
// installation's "PrintForms" key so that a branch can put its own; the defaults are neutral.

#include <QImage>
#include <QString>

namespace KoreaPostTexts {

// Value "FirmName".
QString firmName();
// Value "PostOfficeName".
QString postOfficeName();
// Value "KPacketMarkFile": an image file; a plain drawn mark when it is not set or unreadable.
QImage kPacketMark();

} // namespace KoreaPostTexts
