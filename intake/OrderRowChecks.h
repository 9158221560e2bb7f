#pragma once

// The checks of the order rows: the load pass that runs on each row as the load fills it, with
// its end-of-load marks, and the re-check of one row after the user edited it (wf_err_chk). Each
// failed check adds its message to the row's error column; on the way the checks tidy values in
// place (codes upper-cased, service and item codes, Y/N, defaults, ZIP padding, the US state,
// country codes from names, the declared goods). No widgets: the order-creation screen owns one
// per load and shows what the error column says.

#include "intake/Bundles.h"
#include "intake/DeliveryKind.h"
#include "intake/IntakeGrid.h"
#include "intake/OrderReference.h"

#include <QHash>
#include <QString>

class RemoteConnection;

// The layout row (J117) a load runs under.
struct OrderLayout {
    QString mukgbn; // "Y": rows of one recipient make one parcel
    int mukfil = 0; // the bundle key kind
    QString name;   // the layout's description as the screen shows it beside its number

    BundleSettings bundleSettings() const;
};

class OrderRowChecks {
public:
    // Everything is held by reference for the load and the re-checks after it; the groups of
    // bundles and numbers start empty. Lookups on R001_BA and J771 go through the cache, L111
    // through the connection.
    OrderRowChecks(IntakeGrid& grid, const OrderReference& reference, OrderLookupCache& lookups,
                   RemoteConnection& db, const OrderLayout& layout,
                   DeliveryKind kind = DeliveryKind::Outbound);

    // The radio group can be switched between re-checks.
    void setDeliveryKind(DeliveryKind kind) { m_kind = kind; }

    // The load pass of one freshly filled row: its error column starts empty. A failed lookup
    // (R001_BA, L111) raises DataError and leaves the messages written so far.
    void loadRow(GridRow row);
    // After the load's last row (and after the rows above the first order row are gone): the
    // bundle and duplicate marks. The error-row list that the screen then shows.
    QString endOfLoad();
    // wf_err_chk: the row's error column emptied and the row checked again, with the bundle and
    // duplicate marks of the rows it shares a group with renewed. Nothing for a position that
    // is no row.
    void recheck(GridRow row);

    const OrderGroups& groups() const { return m_groups; }

private:
    enum class Pass { Load, Recheck };
    class Row;

    // The checks that need the load's reference data, lookups or groups; the others are the
    // row's own (OrderRowChecks.cpp).
    void declaredGoods(Row& r);
    void service(Row& r, Pass pass);
    void serviceAvailable(Row& r, const QString& code);
    void duplicates(Row& r, Pass pass);
    void recipientZip(Row& r, Pass pass);
    void country(Row& r);

    IntakeGrid& m_grid;
    const OrderReference& m_ref;
    OrderLookupCache& m_lookups;
    RemoteConnection& m_db;
    DeliveryKind m_kind;
    OrderGroups m_groups;
    QHash<QString, int> m_countryByCode; // R001 code -> its row in the reference
};
