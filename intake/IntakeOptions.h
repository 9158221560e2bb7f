#pragma once

// A customer's intake options (L004) and service aliases (J108) as the options screen reads and
// writes them, and the checks of its save that need no window.

#include <QString>
#include <QStringList>

#include <optional>

class RemoteConnection;

struct IntakeOptions {
    QString cuscde;
    QString laytyp;
    QString laytypName; // the C-026 name of LAYTYP; read only
    QString sonprn;
    QString ordprn;
    QString multii;
    QString opnbat;
    QString spncde;
    QString kpackt;
    QString sinitm;
    QString hscode;
    QString itmsin;
    QString koritm;
};

// The values of the choices that the screen does not show, before any customer was read.
IntakeOptions StartingIntakeOptions();

// The customer's L004 row with the name of its label layout type; none without a row.
// Statement failures raise DataError.
std::optional<IntakeOptions> LoadIntakeOptions(RemoteConnection& db, const QString& cuscde);

// Writes the options' columns of the customer's row and leaves the others (CHKBUL, MUKAMT,
// MUKOPT) as stored. With withHiddenChoices the choices the screen does not show (SONPRN, ORDPRN,
// OPNBAT, SPNCDE, KPACKT) are written as given; without, the stored ones stay and a new row gets
// the starting values. When the SONPRN thus stored is not "1", the customer's matchings of sender
// headers ("송화...") are removed in every layout. One transaction; DataError on a failure, with
// nothing written.
void SaveIntakeOptions(RemoteConnection& db, const IntakeOptions& options, bool withHiddenChoices);

// The customer's telephone (L003.CUSTEL), once IntakePhoneRefusal let it pass.
void SaveCustomerPhone(RemoteConnection& db, const QString& cuscde, const QString& phone);

// One alias row (J108) of a customer's service; the key refuses a second one of the service.
void AddServiceAlias(RemoteConnection& db, const QString& cuscde, const QString& service,
                     const QString& alias);
void RemoveServiceAlias(RemoteConnection& db, const QString& cuscde, const QString& service);

// The refusal of a phone text, "" when it may be stored: it must hold a "-", and without the
// "-" it must not be empty and consist of digits (trailing blanks are not examined).
QString IntakePhoneRefusal(const QString& phone);

// The service code of a service list item "code:name" (split at any of + , . : ;).
QString ServiceCodeOfItem(const QString& item);

// True when a piece of the comma-separated aliases, padded with "0" to two characters, is one
// of the service codes: such an alias would shadow the code itself.
bool AliasesShadowServiceCode(const QString& aliases, const QStringList& serviceCodes);
