#pragma once

// A layout filled with its values and cut into pages, ready to be drawn any number of times (a
// preview draws it again on every zoom). Values, rules and barcodes are settled here, so the
// record source need not outlive the preparation.

#include "platform/report/Barcode.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportValues.h"

#include <QFont>
#include <QList>
#include <QPointF>

#include <memory>
#include <vector>

class QPainter;

class PreparedReport {
public:
    // A data band prints once per record of records (none without a source); with no record, or
    // without a data band, there is one page.
    static PreparedReport prepare(const ReportLayout& layout, const ReportRecords* records,
                                  const ReportParameters& parameters = {});

    const ReportPage& page() const { return m_layout->page; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }

    // Draws page index (from 0) with the painter's origin at the paper's corner, in the device's
    // own units.
    void paintPage(QPainter& painter, int index) const;

    // Where a record's band landed: page (from 0) and the band's top left in millimetres.
    struct Placement {
        int page = -1;
        QPointF originMm;
    };
    Placement placementOf(int record) const;

private:
    struct Object {
        const ReportObject* layout;
        QFont font;
    };
    struct Item {
        int object;
        QPointF originMm;
        QString text;
        BarcodeSymbol symbol;
    };

    void place(int objectIndex, QPointF originMm, const ReportFields& fields,
               QList<Item>& page) const;

    std::shared_ptr<const ReportLayout> m_layout;
    std::vector<Object> m_objects; // the page header's, then the data band's
    QList<QList<Item>> m_pages;
    QList<Placement> m_placements;
};
