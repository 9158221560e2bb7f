-- Customs and export documents: the master numbers of the shipments.

-- The master (air waybill or pouch) number each shipment's box travels under, filled outside
-- this program. A shipment may travel in several boxes, one row each.
CREATE TABLE M010 (
    DUNCDE VARCHAR(30)  NOT NULL,             -- waybill (L111)
    BOXNUM VARCHAR(30)  NOT NULL DEFAULT '',  -- box or bag number
    MSTNUM VARCHAR(30)  NOT NULL DEFAULT '',  -- master number
    PRIMARY KEY (DUNCDE, BOXNUM),
    KEY M010_MSTNUM (MSTNUM)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
