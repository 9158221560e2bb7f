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

-- English names of the senders' areas by the first three digits of a Korean postal code, for
-- the shipper's place on the EDI list.
CREATE TABLE J722 (
    ZIPCDE VARCHAR(3)   NOT NULL,             -- first three characters of L111.SNDZIP
    ZIPENG VARCHAR(100) NOT NULL DEFAULT '',  -- area name in English
    PRIMARY KEY (ZIPCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A waybill's receiver written a second way, filled outside this program; the documents select
-- it with the waybill and print it nowhere.
CREATE TABLE L111_HEX (
    DUNCDE VARCHAR(30)  NOT NULL,             -- waybill (L111)
    MEMNME VARCHAR(400) NOT NULL DEFAULT '',  -- receiver
    OWNADD TEXT         NOT NULL,             -- receiver's address
    PRIMARY KEY (DUNCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Waybills whose HS codes were checked for the Japanese importer sheet, filled outside this
-- program.
CREATE TABLE L111_HSCODE (
    DUNCDE VARCHAR(30)  NOT NULL,             -- waybill (L111)
    PRIMARY KEY (DUNCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
