-- Waybill entry and label printing: the gift lines of a waybill.

-- Gift items attached to a waybill, written by the bulk gift registration with REPLACE INTO.
-- A waybill may carry several gifts, one per gift title, and the label sheet prints each of
-- them as an item line; so the key is the waybill and the title.
CREATE TABLE A112 (
    DUNCDE VARCHAR(30)   NOT NULL,             -- waybill (L111)
    TITLES VARCHAR(100)  NOT NULL DEFAULT '',  -- gift title, as in the customer's gift master
    LOCITM VARCHAR(200)  NOT NULL DEFAULT '',  -- local name of the gift item
    ENGITM VARCHAR(200)  NOT NULL DEFAULT '',  -- English name of the gift item
    ITMURL VARCHAR(500)  NOT NULL DEFAULT '',  -- product address of the item
    TONGFA VARCHAR(12)   NOT NULL DEFAULT '',  -- currency of the price
    ITMAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- price of one item
    PRIMARY KEY (DUNCDE, TITLES)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Number blocks of the carrier whose numbers are kept apart from J110: one block per limit row
-- of J115 (tied by CJCODE). The stock monitor reads them; nothing in the client writes them.
CREATE TABLE J110_CJ (
    TAKCDE VARCHAR(4)  NOT NULL DEFAULT '',  -- number series
    TAKCD1 VARCHAR(2)  NOT NULL DEFAULT '',  -- sub-series, '' when none
    CJCODE VARCHAR(10) NOT NULL DEFAULT '',  -- the J115 limit row of the block
    FIXNUM BIGINT      NOT NULL DEFAULT 0,   -- fixed prefix
    USECHK CHAR(1)     NOT NULL DEFAULT '',  -- 'Y' active, 'N' retired
    FRMNUM BIGINT      NOT NULL DEFAULT 0,
    TOONUM BIGINT      NOT NULL DEFAULT 0,
    CURNUM BIGINT      NOT NULL DEFAULT 0,   -- last number handed out
    NXTNUM BIGINT      NOT NULL DEFAULT 0,   -- successor block, 0 when none
    NXTFRM BIGINT      NOT NULL DEFAULT 0,
    NXTTOO BIGINT      NOT NULL DEFAULT 0,
    TAKNUM VARCHAR(4)  NOT NULL DEFAULT '',  -- carrier of the block (J104 'C-025')
    PRIMARY KEY (TAKCDE, TAKCD1, CJCODE, FIXNUM)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
