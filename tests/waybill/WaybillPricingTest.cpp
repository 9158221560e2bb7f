// The pricing of the print run and of the cover-sheet print without a window, against the real
// data server: exact volume weights, and shipments of a tonne and more priced like any other.

#include "platform/RemoteConnection.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/TestDb.h"
#include "waybill/CoverSheetFees.h"
#include "waybill/PrintListRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Registers the environment once for the binary; only the side effect matters.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// The prices use country ZP, which removeTestRows deletes from R001 and R002 along with the
// customer's rows.
const QString kCus = QStringLiteral("ZPX0001");

// Returns the first row only, with its columns joined by "|", or an empty string when the number
// has no row.
QString stored(const QString& columns, const QString& number) {
    return rows(QStringLiteral("SELECT %1 FROM L111 WHERE DUNCDE = ?").arg(columns), {number})
        .value(0);
}

// L111 goes before L003, since its rows refer to the customer.
void removeTestRows() {
    exec("DELETE FROM L111 WHERE CUSCDE = ?", {kCus});
    exec("DELETE FROM L003 WHERE CUSCDE = ?", {kCus});
    exec("DELETE FROM R002 WHERE GUKGAA = 'ZP'");
    exec("DELETE FROM R001 WHERE GUKGAA = 'ZP'");
}

class WaybillPricing : public ::testing::Test {
protected:
    void SetUp() override {
        removeTestRows();
        exec("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '가격무역')", {kCus});
        exec("INSERT INTO R001 (GUKGAA, GUKNME, ENGNME) VALUES ('ZP', '가격국', 'Priceland')");
        // EMS rates of the test country up to ten tonnes.
        exec("INSERT INTO R002 (SERGBN, GUKGAA, WEIGHT, YOOGUM) VALUES ('04', 'ZP', 0.5, 11000), "
             "('04', 'ZP', 10, 50000), ('04', 'ZP', 10000, 990000)");
    }
    void TearDown() override { removeTestRows(); }

    // Writes a bare L111 row of service 04 to ZP. The amounts and WEIGH2 are not set here, so a
    // row left unpriced still reads 0.00 and 0.000. A non-empty gipdat marks the row as received.
    void store(const QString& number, const QString& weight, const QString& gipdat = {}) {
        exec("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, GUKGAA, SERGBN, WEIGHT, GIPDAT) "
             "VALUES (?, ?, '20261214', 'ZP', '04', ?, ?)",
             {number, kCus, SqlValue::decimal(weight), gipdat});
    }
};

// The print run prices the ticked rows again: 11 x 39 x 113 cm is 8.090 kg, and the real weight
// is priced whatever its size; a received parcel keeps its amounts.
TEST_F(WaybillPricing, ThePrintRunRepricesEveryWeightExactly) {
    // 2.000 kg takes the 10 kg rate of 50000, and 1000 and 9999.999 kg take 990000. The 8.090
    // volume weight of 11 × 39 × 113 cm gives a DOOAMT of 50000 in every written case.
    struct Case {
        const char* number;
        const char* weight;
        const char* gipdat;
        bool written;
        const char* row; // AIRAMT|DOOAMT|WEIGH2
    } cases[] = {
        {"ZPX-R1", "2.000", "", true, "50000.00|50000.00|8.090"},
        {"ZPX-R2", "1000.000", "", true, "990000.00|50000.00|8.090"},
        {"ZPX-R3", "9999.999", "", true, "990000.00|50000.00|8.090"},
        {"ZPX-R4", "1000.000", "20261214", false, "0.00|0.00|0.000"},
    };
    for (const Case& c : cases) {
        store(c.number, c.weight, c.gipdat);
        // Reprice gets height 39 and length 113, the reverse of the cover-sheet calls. The
        // product, and so the volume weight, is the same.
        const PrintList::Repriced done =
            PrintList::Reprice(db(), {.number = c.number,
                                      .country = "ZP",
                                      .service = "04",
                                      .weight = Decimal::fromText(QString::fromLatin1(c.weight)),
                                      .width = Decimal(11),
                                      .height = Decimal(39),
                                      .length = Decimal(113)});
        // R4 carries a GIPDAT, so written is false and its row keeps its starting zeros.
        // volumeWeight is still reported as 8.090.
        EXPECT_EQ(done.written, c.written) << c.number;
        EXPECT_EQ(done.volumeWeight, Decimal::fromScaled(8090, 3)) << c.number;
        EXPECT_EQ(stored("AIRAMT, DOOAMT, WEIGH2", c.number), c.row) << c.number;
    }
}

// The cover-sheet print registers the fare of a tonne and more with its EMS number.
TEST_F(WaybillPricing, TheCoverSheetPricesHeavyShipmentsWithTheirNumber) {
    // Held for the whole test body, so it outlives every case of the loop.
    NumberBlockScope blocks(admin(), {QStringLiteral("04")});
    // The service 04 row the registration draws its EMS number from. Each case's number must be
    // non-empty and end up in CHNCDE.
    exec("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM) "
         "VALUES ('04', '', 77, 'Y', 0, 999999, 500)");
    // volumePriced is expected only where 8.090 exceeds the real weight: false for 1000 and
    // 9999.999 kg, true for 2.000 kg. Only then do the rows expect DOOAMT and WEIGH2 to be stored.
    struct Case {
        const char* number;
        const char* weight;
        const char* fare;
        bool volumePriced;
        const char* row; // AIRAMT|DOOAMT|WEIGH2
    } cases[] = {
        {"ZPX-C1", "1000.000", "990000", false, "990000.00|0.00|0.000"},
        {"ZPX-C2", "9999.999", "990000", false, "990000.00|0.00|0.000"},
        {"ZPX-C3", "2.000", "50000", true, "50000.00|50000.00|8.090"},
    };
    for (const Case& c : cases) {
        store(c.number, c.weight);
        CoverSheet::Shipment s;
        s.number = c.number;
        s.country = QStringLiteral("ZP");
        s.service = QStringLiteral("04");
        s.weight = Decimal::fromText(QString::fromLatin1(c.weight));
        s.width = Decimal(11);
        s.length = Decimal(113);
        s.height = Decimal(39);
        const CoverSheet::Registration done = CoverSheet::RegisterFees(db(), lock(), {}, s);
        // store() writes no CHNCDE, so no case is numbered beforehand.
        EXPECT_FALSE(done.alreadyNumbered) << c.number;
        EXPECT_EQ(done.fare, Decimal::fromText(QString::fromLatin1(c.fare))) << c.number;
        EXPECT_FALSE(done.number.isEmpty()) << c.number;
        EXPECT_EQ(done.volumePriced, c.volumePriced) << c.number;
        // The cover sheet returns the volume weight as text at three decimals.
        EXPECT_EQ(done.volumeWeight, "8.090") << c.number;
        EXPECT_EQ(stored("AIRAMT, DOOAMT, WEIGH2", c.number), c.row) << c.number;
        EXPECT_EQ(stored("CHNCDE", c.number), done.number) << c.number;
    }
}

// A shipment with a size 0 has no volume weight: no volume fee, and WEIGH2 stays 0, through the
// print run and the cover sheets alike.
TEST_F(WaybillPricing, AShipmentWithoutItsSizesIsNotPricedByVolume) {
    NumberBlockScope blocks(admin(), {QStringLiteral("04")});
    exec("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM) "
         "VALUES ('04', '', 77, 'Y', 0, 999999, 500)");
    // A case counts as sized only when all three sides are non-zero. N2 uses service 01, which has
    // no ZP rate, so every amount stays 0.00. In N6 and N7, 30 × 20 × 10 gives 1.010, which takes
    // the 10 kg rate of 50000 as both DOOAMT and WONAM2, while 0.005 kg takes the 0.5 kg rate of
    // 11000.
    struct Case {
        const char* number;
        bool coverSheet; // else the print run
        const char* service;
        const char* weight;
        int width, height, length;
        const char* row; // AIRAMT|DOOAMT|WONAM2|WEIGH2
    } cases[] = {
        {"ZPX-N1", false, "04", "2.000", 0, 0, 0, "50000.00|0.00|0.00|0.000"},
        {"ZPX-N2", false, "01", "2.000", 0, 0, 0, "0.00|0.00|0.00|0.000"},
        {"ZPX-N3", false, "04", "0.005", 30, 0, 10, "11000.00|0.00|0.00|0.000"},
        {"ZPX-N4", true, "04", "0.005", 0, 0, 0, "11000.00|0.00|0.00|0.000"},
        {"ZPX-N5", true, "04", "0.005", 30, 20, 0, "11000.00|0.00|0.00|0.000"},
        // with its sizes the volume weight still counts
        {"ZPX-N6", false, "04", "0.005", 30, 20, 10, "11000.00|50000.00|50000.00|1.010"},
        {"ZPX-N7", true, "04", "0.005", 30, 20, 10, "11000.00|50000.00|50000.00|1.010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        store(c.number, c.weight);
        // store() always writes service 04; this sets the case's own service.
        exec("UPDATE L111 SET SERGBN = ? WHERE DUNCDE = ?",
             {QString::fromLatin1(c.service), QString::fromLatin1(c.number)});
        const Decimal weight = Decimal::fromText(QString::fromLatin1(c.weight));
        const bool sized = c.width != 0 && c.height != 0 && c.length != 0;
        if (c.coverSheet) {
            CoverSheet::Shipment s;
            s.number = c.number;
            s.country = QStringLiteral("ZP");
            s.service = QString::fromLatin1(c.service);
            s.weight = weight;
            s.width = Decimal(c.width);
            s.height = Decimal(c.height);
            s.length = Decimal(c.length);
            const CoverSheet::Registration done = CoverSheet::RegisterFees(db(), lock(), {}, s);
            EXPECT_EQ(done.volumePriced, sized);
            // The cover sheet reports its volume fare, and the print run its volume weight and
            // fee; each is zero exactly when a side is zero.
            EXPECT_EQ(done.volumeFare.isZero(), !sized);
        } else {
            const PrintList::Repriced done =
                PrintList::Reprice(db(), {.number = c.number,
                                          .country = "ZP",
                                          .service = QString::fromLatin1(c.service),
                                          .weight = weight,
                                          .width = Decimal(c.width),
                                          .height = Decimal(c.height),
                                          .length = Decimal(c.length)});
            EXPECT_EQ(done.volumePriced, sized);
            EXPECT_EQ(done.volumeWeight.isZero(), !sized);
            EXPECT_EQ(done.volumeFee.isZero(), !sized);
        }
        EXPECT_EQ(stored("AIRAMT, DOOAMT, WONAM2, WEIGH2", c.number).toStdString(), c.row);
    }
}

// The expected values show the step adds even where nothing is cut off: 30 × 40 × 50 gives 10.010,
// 10 × 10 × 10 gives 0.170, and a zero side still gives 0.010. The registration and the print run
// store no volume weight for a zero side.
TEST(CoverSheetRules, TheVolumeWeightIsRoundedUpAtTwoDecimals) {
    struct Case {
        int width, length, height;
        const char* weight;
    };
    const Case cases[] = {{30, 40, 50, "10.010"},
                          {10, 10, 10, "0.170"},
                          {0, 40, 50, "0.010"},
                          {11, 39, 113, "8.090"}};
    for (const Case& c : cases) {
        CoverSheet::Shipment s;
        s.width = c.width;
        s.length = c.length;
        s.height = c.height;
        EXPECT_EQ(CoverSheet::VolumeWeight(s), c.weight) << c.width << "x" << c.length;
    }
}

} // namespace
