#pragma once

// Settings of the installation that the Singapore label prints: the partner's return address
// and the postage-paid imprint with the sender's permit number. Kept as values of the key
// "\SOFTWARE\KALVO\Velmorant\labels"; without them the label prints neutral texts of our own and
// an imprint drawn from the permit number.

#include <QImage>
#include <QString>

namespace LabelFormSettings {

inline constexpr const char* Key = "\\SOFTWARE\\KALVO\\Velmorant\\labels";

// The return address's street line, value "SingaporeReturnStreet".
QString singaporeReturnStreet();
// Its building, city and postcode line, value "SingaporeReturnCity".
QString singaporeReturnCity();
// The imprint: the picture file of value "PostagePaidImage" when it reads as one, else a framed
// "POSTAGE PAID" mark with the permit number of value "PostagePaidPermit".
QImage postagePaidImprint();

} // namespace LabelFormSettings
