-- Order intake: shipments and their item lines.

-- Shipments, one row per waybill. Made by order creation and single-waybill entry;
-- printing, the terminal, tracking and customs update some columns later.
CREATE TABLE L111 (
    CUSCDE VARCHAR(13)   NOT NULL DEFAULT '',  -- customer (L003); '미등록' = no registered customer
    CUSSLN INT           NOT NULL DEFAULT 0,   -- order-sheet layout (J117)
    ORDSER VARCHAR(10)   NOT NULL DEFAULT '',  -- order serial, four digits when generated
    ORDCDE VARCHAR(100)  NOT NULL DEFAULT '',  -- order number
    ORDNME VARCHAR(100)  NOT NULL DEFAULT '',  -- orderer
    ORDQTY INT           NOT NULL DEFAULT 0,   -- quantity, sum of the item lines
    ORDAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- declared value of the goods
    MEMNME VARCHAR(100)  NOT NULL DEFAULT '',  -- receiver
    OWNTEL VARCHAR(60)   NOT NULL DEFAULT '',  -- OWNTE1..OWNTE4 joined
    MODTEL VARCHAR(60)   NOT NULL DEFAULT '',  -- receiver mobile
    OWNZIP VARCHAR(20)   NOT NULL DEFAULT '',
    OWNADD VARCHAR(754)  NOT NULL DEFAULT '',  -- OWNAD1..OWNAD5 joined by blanks, all of them
    OWNAD1 VARCHAR(200)  NOT NULL DEFAULT '',
    OWNAD2 VARCHAR(200)  NOT NULL DEFAULT '',
    OWNAD3 VARCHAR(200)  NOT NULL DEFAULT '',  -- building
    OWNAD4 VARCHAR(100)  NOT NULL DEFAULT '',  -- city
    OWNAD5 VARCHAR(50)   NOT NULL DEFAULT '',  -- state (US state code)
    ADMEMO VARCHAR(300)  NOT NULL DEFAULT '',  -- delivery memo
    ITMLST MEDIUMTEXT    NOT NULL DEFAULT '',  -- item names separated by '$', a bundle's all
    ITMOPT VARCHAR(300)  NOT NULL DEFAULT '',  -- item option
    ITMOP1 VARCHAR(300)  NOT NULL DEFAULT '',  -- second item option
    SNDNME VARCHAR(100)  NOT NULL DEFAULT '',  -- shipper
    SNDTEL VARCHAR(40)   NOT NULL DEFAULT '',  -- without '-'
    SNDMOD VARCHAR(40)   NOT NULL DEFAULT '',  -- shipper mobile
    SNDZIP VARCHAR(20)   NOT NULL DEFAULT '',
    SNDADD VARCHAR(502)  NOT NULL DEFAULT '',  -- SNDAD1, SNDAD2 and SNDCTY joined, all of them
    SNDAD1 VARCHAR(200)  NOT NULL DEFAULT '',
    SNDAD2 VARCHAR(200)  NOT NULL DEFAULT '',
    ADDDAT CHAR(8)       NOT NULL DEFAULT '',  -- receipt date
    ADMCHH INT           NOT NULL DEFAULT 0,   -- batch of the customer's day; 996 inbound, 998 single entry
    ADMSER INT           NOT NULL DEFAULT 0,   -- serial within the customer's day
    DUNCDE VARCHAR(30)   NOT NULL,             -- waybill number
    PIKCHK VARCHAR(4)    NOT NULL DEFAULT '',  -- delivery kind (J104 'C-008'): '1' outbound, '4' inbound
    WIPGBN VARCHAR(4)    NOT NULL DEFAULT '',  -- freight payment (J104 'C-010'): '2' collect
    ITMAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- unit amount
    CODAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- 0 at creation; later the latest tracking line (L117.DUNSLN)
    ITMCNT INT           NOT NULL DEFAULT 0,   -- parcel count
    ENTCDE VARCHAR(16)   NOT NULL DEFAULT '',  -- entering customer or staff code
    ENTTME VARCHAR(20)   NOT NULL DEFAULT '',  -- 'YYYYMMDD HH:MM:SS'
    AIRGBN VARCHAR(4)    NOT NULL DEFAULT '',  -- transport class (J104 'C-010')
    AIRAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- charge by the actual weight
    DOOGBN VARCHAR(4)    NOT NULL DEFAULT '',
    DOOAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- charge by the volume weight
    TAKCDE VARCHAR(4)    NOT NULL DEFAULT '',  -- carrier (J104 'C-025')
    BUNRUU VARCHAR(10)   NOT NULL DEFAULT '',  -- sort code
    DAAJNG VARCHAR(10)   NOT NULL DEFAULT '',  -- currency of the amounts
    GUKGAA VARCHAR(16)   NOT NULL DEFAULT '',  -- destination country (R001)
    WEIGH2 DECIMAL(10,3) NOT NULL DEFAULT 0,   -- volume weight, kg
    SERGBN VARCHAR(4)    NOT NULL DEFAULT '',  -- service (J104 'W-001')
    CHNCDE VARCHAR(40)   NOT NULL DEFAULT '',  -- carrier's or postal waybill number
    PRDCDE VARCHAR(200)  NOT NULL DEFAULT '',  -- product code
    OWNEML VARCHAR(100)  NOT NULL DEFAULT '',
    OWNTE1 VARCHAR(10)   NOT NULL DEFAULT '',  -- receiver telephone: country number
    OWNTE2 VARCHAR(15)   NOT NULL DEFAULT '',  -- area
    OWNTE3 VARCHAR(15)   NOT NULL DEFAULT '',  -- exchange
    OWNTE4 VARCHAR(20)   NOT NULL DEFAULT '',  -- number
    WEIGHT DECIMAL(10,3) NOT NULL DEFAULT 0,   -- actual weight, kg
    SGAROO DECIMAL(10,2) NOT NULL DEFAULT 0,   -- width, cm
    SSEROO DECIMAL(10,2) NOT NULL DEFAULT 0,   -- length, cm
    HEIGHT DECIMAL(10,2) NOT NULL DEFAULT 0,   -- height, cm
    ITMGBN VARCHAR(4)    NOT NULL DEFAULT '',  -- '1' sample, '2' gift, '3' merchandise, '4' document
    BOOHUM VARCHAR(10)   NOT NULL DEFAULT '',  -- insured or not
    ITMTYP VARCHAR(4)    NOT NULL DEFAULT '',  -- goods type (J104 'W-006')
    GWANSE VARCHAR(10)   NOT NULL DEFAULT '',  -- customs information consent
    BOOAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- insured amount
    CHLYES VARCHAR(10)   NOT NULL DEFAULT '',  -- export declaration filed
    CHLNUM VARCHAR(40)   NOT NULL DEFAULT '',  -- export declaration 1: number,
    BUNYES VARCHAR(10)   NOT NULL DEFAULT '',  --   whole or partial shipment,
    SUNPOO INT           NOT NULL DEFAULT 0,   --   pre-loading package count
    CHLNU2 VARCHAR(40)   NOT NULL DEFAULT '',  -- export declaration 2
    BUNYE2 VARCHAR(10)   NOT NULL DEFAULT '',
    SUNPO2 INT           NOT NULL DEFAULT 0,
    CHLNU3 VARCHAR(40)   NOT NULL DEFAULT '',  -- export declaration 3
    BUNYE3 VARCHAR(10)   NOT NULL DEFAULT '',
    SUNPO3 INT           NOT NULL DEFAULT 0,
    CHLNU4 VARCHAR(40)   NOT NULL DEFAULT '',  -- export declaration 4
    BUNYE4 VARCHAR(10)   NOT NULL DEFAULT '',
    SUNPO4 INT           NOT NULL DEFAULT 0,
    CHPOST VARCHAR(20)   NOT NULL DEFAULT '',  -- recommended post office
    CHLMUN VARCHAR(40)   NOT NULL DEFAULT '',  -- export licence
    BRSNUM VARCHAR(50)   NOT NULL DEFAULT '',
    WE2YES VARCHAR(10)   NOT NULL DEFAULT '',  -- volume weight excluded
    IOSNUM VARCHAR(50)   NOT NULL DEFAULT '',
    SNDCTY VARCHAR(100)  NOT NULL DEFAULT '',  -- shipper city
    ORDDAT VARCHAR(20)   NOT NULL DEFAULT '',  -- order date as given on the order sheet
    OWNENG VARCHAR(100)  NOT NULL DEFAULT '',  -- buyer name in Latin letters
    NAMEJP VARCHAR(100)  NOT NULL DEFAULT '',  -- receiver name in a further script
    WONAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- base rate by the actual weight
    CHUAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- EMS surcharge by the actual weight
    HALRAT DECIMAL(7,2)  NOT NULL DEFAULT 0,   -- EMS discount, percent
    WONAM2 DECIMAL(14,2) NOT NULL DEFAULT 0,   -- base rate by the volume weight
    CHUAM2 DECIMAL(14,2) NOT NULL DEFAULT 0,   -- EMS surcharge by the volume weight
    HSCOD1 VARCHAR(100)  NOT NULL DEFAULT '',  -- HS codes of single-entry lines 1 to 3
    HSCOD2 VARCHAR(100)  NOT NULL DEFAULT '',
    HSCOD3 VARCHAR(100)  NOT NULL DEFAULT '',
    PIKPRN VARCHAR(1)    NOT NULL DEFAULT '',  -- 'Y' once printed
    PIKCDE INT           NOT NULL DEFAULT 0,   -- print count
    GIPDAT CHAR(8)       NOT NULL DEFAULT '',  -- pickup (terminal registration) date
    GIPSAB VARCHAR(16)   NOT NULL DEFAULT '',  -- staff of the terminal registration
    INNEND VARCHAR(1)    NOT NULL DEFAULT '',  -- 'Y' once received at the terminal
    CHLEN2 VARCHAR(10)   NOT NULL DEFAULT '',  -- link mark, cleared at the terminal
    BAECDE VARCHAR(4)    NOT NULL DEFAULT '',  -- delivery state (J104 'C-001'): '03' lost, '04' damaged
    BAEDAT CHAR(8)       NOT NULL DEFAULT '',  -- delivery date
    HANCDE VARCHAR(4)    NOT NULL DEFAULT '',  -- return kind: '1' returned, '2' redirected
    CSSDAT CHAR(8)       NOT NULL DEFAULT '',  -- date of the first customer-service line
    CSSGBN VARCHAR(4)    NOT NULL DEFAULT '',  -- customer-service progress (J104 'C-015')
    CSSCDE VARCHAR(10)   NOT NULL DEFAULT '',  -- consultation type (J104 'C-032')
    CLIAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- claim amount
    REMARK VARCHAR(200)  NOT NULL DEFAULT '',
    REVNUM VARCHAR(30)   NOT NULL DEFAULT '',  -- master number typed on the waybill
    REVTEL VARCHAR(40)   NOT NULL DEFAULT '',  -- receiver's reference
    CHNZIP VARCHAR(20)   NOT NULL DEFAULT '',  -- changed receiver postal code
    CHNADD VARCHAR(400)  NOT NULL DEFAULT '',  -- changed receiver address
    LANQTY INT           NOT NULL DEFAULT 0,   -- package count
    PRIMARY KEY (DUNCDE),
    KEY L111_BATCH (CUSCDE, ADDDAT, ADMCHH),
    KEY L111_CUSGIP (CUSCDE, GIPDAT),
    KEY L111_GIPDAT (GIPDAT),
    KEY L111_ORDCDE (ORDCDE),
    KEY L111_CHNCDE (CHNCDE),
    KEY L111_GUKGAA (GUKGAA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Item lines of a shipment, numbered from 1 per waybill.
CREATE TABLE L109 (
    DUNCDE VARCHAR(30)   NOT NULL,             -- waybill (L111)
    ADMSLN INT           NOT NULL DEFAULT 0,   -- line number
    ORDSER VARCHAR(10)   NOT NULL DEFAULT '',  -- order serial
    ORDCDE VARCHAR(100)  NOT NULL DEFAULT '',  -- order number
    ORDNME VARCHAR(100)  NOT NULL DEFAULT '',  -- orderer
    ORDQTY INT           NOT NULL DEFAULT 0,   -- quantity
    ORDAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- value of the line
    ADMEMO VARCHAR(300)  NOT NULL DEFAULT '',  -- memo
    ITMLST VARCHAR(500)  NOT NULL DEFAULT '',  -- item name, as long as a staged one (L109_LAZADA)
    ITMOPT VARCHAR(300)  NOT NULL DEFAULT '',  -- item option
    ITMOP1 VARCHAR(300)  NOT NULL DEFAULT '',  -- second item option
    PRDCDE VARCHAR(100)  NOT NULL DEFAULT '',  -- product code
    ITMSIN VARCHAR(200)  NOT NULL DEFAULT '',  -- description of goods for customs
    HSCODE VARCHAR(100)  NOT NULL DEFAULT '',  -- HS code, several separated by ';'
    MATGIL VARCHAR(100)  NOT NULL DEFAULT '',  -- material
    MEMIDD VARCHAR(60)   NOT NULL DEFAULT '',  -- member identifier
    ITMURL VARCHAR(500)  NOT NULL DEFAULT '',  -- item web address
    WONSAN VARCHAR(60)   NOT NULL DEFAULT '',  -- country of origin
    ITMAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- unit amount
    HALAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- discount amount
    WEIGHT DECIMAL(10,3) NOT NULL DEFAULT 0,   -- actual weight, kg
    WEIGH2 DECIMAL(10,3) NOT NULL DEFAULT 0,   -- volume weight, kg
    POOQTY INT           NOT NULL DEFAULT 0,   -- total package count
    SAMQTY INT           NOT NULL DEFAULT 0,   -- quantity for the customs documents, 0 when not given
    PRIMARY KEY (DUNCDE, ADMSLN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---- intake options, service aliases and shipper titles (L004, J108, L008) ----

-- Intake options, one row per customer. The options screen writes the listed option columns;
-- CHKBUL, MUKAMT and MUKOPT are set elsewhere and read by order creation, so a save of the
-- options leaves them as they are.
CREATE TABLE L004 (
    CUSCDE VARCHAR(13)   NOT NULL,             -- customer (L003)
    LAYTYP VARCHAR(4)    NOT NULL DEFAULT '',  -- label layout type (J104 'C-026')
    SONPRN VARCHAR(1)    NOT NULL DEFAULT '0', -- '1' shipper from the order data, else from L003
    ORDPRN VARCHAR(1)    NOT NULL DEFAULT '0', -- '1' order number printed on label waybills
    AMTPRN VARCHAR(1)    NOT NULL DEFAULT '0', -- '1' item amount printed on waybills
    GAEPRN VARCHAR(1)    NOT NULL DEFAULT '0',
    EXLGBN VARCHAR(1)    NOT NULL DEFAULT '1', -- '0' columns by header text, else by letters
    MULTII VARCHAR(1)    NOT NULL DEFAULT '0', -- '1' may choose a shipper title (L008)
    OPNBAT VARCHAR(1)    NOT NULL DEFAULT 'Y', -- 'Y' open-market customer
    SPNCDE VARCHAR(1)    NOT NULL DEFAULT 'N',
    KPACKT VARCHAR(1)    NOT NULL DEFAULT 'N',
    SINITM VARCHAR(2)    NOT NULL DEFAULT '',  -- declared item rule: '0', '1', '2'; '' or '-1' none
    HSCODE VARCHAR(20)   NOT NULL DEFAULT '',  -- representative HS code (E110)
    ITMSIN VARCHAR(60)   NOT NULL DEFAULT '',  -- representative declared item
    KORITM VARCHAR(100)  NOT NULL DEFAULT '',  -- Korean name of HSCODE
    CHKBUL VARCHAR(200)  NOT NULL DEFAULT '',  -- further words for collect, separated by ','
    MUKAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- bundle amount above which a bundle is prepaid
    MUKOPT VARCHAR(1)    NOT NULL DEFAULT '0', -- '1' delivery memo cut before its first '$'
    PRIMARY KEY (CUSCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A customer's own words for the services, several separated by ','.
CREATE TABLE J108 (
    CUSCDE VARCHAR(13)   NOT NULL,             -- customer (L003)
    SERGBN VARCHAR(4)    NOT NULL,             -- service (J104 'W-001')
    REMARK VARCHAR(500)  NOT NULL DEFAULT '',
    PRIMARY KEY (CUSCDE, SERGBN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Shipper titles: further sender names and addresses of a customer, 'AA' to 'ZZ'.
CREATE TABLE L008 (
    CUSCDE VARCHAR(13)   NOT NULL,             -- customer (L003)
    SNDCDE VARCHAR(8)    NOT NULL,             -- title code, two capital letters
    SNDNME VARCHAR(30)   NOT NULL DEFAULT '',
    SNDZIP VARCHAR(7)    NOT NULL DEFAULT '',
    SNDAD1 VARCHAR(70)   NOT NULL DEFAULT '',
    SNDAD2 VARCHAR(70)   NOT NULL DEFAULT '',
    SNDCTY VARCHAR(70)   NOT NULL DEFAULT '',
    SNDTEL VARCHAR(16)   NOT NULL DEFAULT '',
    PRIMARY KEY (CUSCDE, SNDCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---- order-sheet layouts: layout types, header lists and column matchings (J117, J119, J118) ----

-- Order-sheet layouts, one per customer and layout number; 'SYS0001' holds the standard ones.
-- New numbers are one more than the highest below 81, so 81 and up come only after 80.
CREATE TABLE J117 (
    CUSCDE VARCHAR(13)   NOT NULL DEFAULT '',  -- customer (L003) or 'SYS0001'
    CUSSLN INT           NOT NULL DEFAULT 0,   -- layout number
    LAYNME VARCHAR(100)  NOT NULL DEFAULT '',  -- layout (type) name
    REMARK VARCHAR(200)  NOT NULL DEFAULT '',
    TYPE01 VARCHAR(4)    NOT NULL DEFAULT '',  -- column letter of the waybill column
    TYPE02 VARCHAR(4)    NOT NULL DEFAULT '',  -- upload key: receiver name column
    TYPE03 VARCHAR(4)    NOT NULL DEFAULT '',  --   receiver address 1 column
    TYPE04 VARCHAR(4)    NOT NULL DEFAULT '',  --   receiver address 2 column
    TYPE05 VARCHAR(4)    NOT NULL DEFAULT '',  --   receiver telephone column
    TYPE06 VARCHAR(4)    NOT NULL DEFAULT '',  -- always empty
    TYPE07 VARCHAR(4)    NOT NULL DEFAULT '',  --   order number column
    GUKGAA VARCHAR(16)   NOT NULL DEFAULT '',  -- fixed destination country (R001), or empty
    MUKFIL VARCHAR(2)    NOT NULL DEFAULT '',  -- bundle key '0'..'4'; empty without bundling
    GUUMSK VARCHAR(10)   NOT NULL DEFAULT '',  -- separator of several items in one cell
    MUKGBN VARCHAR(1)    NOT NULL DEFAULT '',  -- 'Y': rows are bundled by the bundle key
    MUKSRT VARCHAR(1)    NOT NULL DEFAULT '',  -- '0' sorted, '1' in the sheet's order
    TWOROW VARCHAR(1)    NOT NULL DEFAULT '',  -- 'Y' or 'N': split by quantity, two at a time
    PRIMARY KEY (CUSCDE, CUSSLN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The header row of a layout's workbook, one row per column, always written whole.
CREATE TABLE J119 (
    CUSCDE VARCHAR(13)   NOT NULL DEFAULT '',
    CUSSLN INT           NOT NULL DEFAULT 0,
    EXLSER INT           NOT NULL DEFAULT 0,   -- place in the header row, from 1
    EXLCDE VARCHAR(4)    NOT NULL DEFAULT '',  -- column letters
    EXLNME VARCHAR(500)  NOT NULL DEFAULT '',  -- header text; '공란' for a blank header
    PRIMARY KEY (CUSCDE, CUSSLN, EXLSER)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Which sheet column feeds which target field (J104 'C-031') of a layout.
CREATE TABLE J118 (
    CUSCDE VARCHAR(13)   NOT NULL DEFAULT '',
    CUSSLN INT           NOT NULL DEFAULT 0,
    MATCDE VARCHAR(10)   NOT NULL DEFAULT '',  -- target field (CDEKEY of J104 'C-031')
    EXLCDE VARCHAR(4)    NOT NULL DEFAULT '',  -- column letters
    EXLNME VARCHAR(500)  NOT NULL DEFAULT '',  -- header text of that column
    DELCDE VARCHAR(500)  NOT NULL DEFAULT '',  -- text to remove, typed by the user
    PRIMARY KEY (CUSCDE, CUSSLN, MATCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---- marketplace orders staged by the forwarder's web API (S100_LAZADA, W203, L111_LAZADA, L109_LAZADA) ----
-- The web API fills and marks these tables; the client only reads them.

-- A customer's marketplace accounts, several per source allowed; the keys stay on the server
-- side of every screen and are never shown or logged.
CREATE TABLE S100_LAZADA (
    CUSCDE VARCHAR(13)   NOT NULL DEFAULT '',  -- customer (L003)
    GUUBUN VARCHAR(4)    NOT NULL DEFAULT '',  -- source (J104 'A-001'): '85' Lazada, '81' eBay
    ACCSER INT           NOT NULL DEFAULT 0,   -- the account's place among the customer's
    APIKEY VARCHAR(200)  NOT NULL DEFAULT '',  -- the account's API key
    USERID VARCHAR(200)  NOT NULL DEFAULT '',  -- the account's user id
    GUKGAA VARCHAR(16)   NOT NULL DEFAULT '',  -- the account's country (R001)
    PRIMARY KEY (CUSCDE, GUUBUN, ACCSER)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A customer's eBay shops, each with the session and token the web API signs with.
CREATE TABLE W203 (
    CUSCDE VARCHAR(13)   NOT NULL DEFAULT '',  -- customer (L003)
    SHOPID VARCHAR(100)  NOT NULL DEFAULT '',  -- the shop's id
    SESSID VARCHAR(500)  NOT NULL DEFAULT '',  -- session id; must be registered
    TONKEY VARCHAR(2000) NOT NULL DEFAULT '',  -- token; must be registered
    PRIMARY KEY (CUSCDE, SHOPID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One staged marketplace order per row.
CREATE TABLE L111_LAZADA (
    ADDDAT CHAR(8)       NOT NULL DEFAULT '',  -- staging date 'YYYYMMDD'
    CUSCDE VARCHAR(13)   NOT NULL DEFAULT '',  -- customer (L003)
    GUUBUN VARCHAR(4)    NOT NULL DEFAULT '',  -- source (J104 'A-001')
    ORDKEY VARCHAR(100)  NOT NULL DEFAULT '',  -- joins the order to its items (L109_LAZADA)
    ORDCHK VARCHAR(1)    NOT NULL DEFAULT '',  -- 'Y' once the web API took it into shipments
    ORDCDE VARCHAR(100)  NOT NULL DEFAULT '',  -- the marketplace's order number
    GETURL VARCHAR(2000) NOT NULL DEFAULT '',  -- signed request for the order's items
    GUKGAA VARCHAR(16)   NOT NULL DEFAULT '',  -- recipient's country (eBay)
    OWNNME VARCHAR(200)  NOT NULL DEFAULT '',
    OWNZIP VARCHAR(20)   NOT NULL DEFAULT '',
    OWNAD1 VARCHAR(300)  NOT NULL DEFAULT '',
    OWNAD2 VARCHAR(300)  NOT NULL DEFAULT '',
    OWNAD3 VARCHAR(300)  NOT NULL DEFAULT '',
    OWNAD4 VARCHAR(200)  NOT NULL DEFAULT '',  -- city
    OWNAD5 VARCHAR(100)  NOT NULL DEFAULT '',  -- recipient's country (Lazada)
    OWNTEL VARCHAR(60)   NOT NULL DEFAULT '',
    ADMEMO VARCHAR(300)  NOT NULL DEFAULT '',
    OWNEML VARCHAR(100)  NOT NULL DEFAULT '',
    SERGBN VARCHAR(4)    NOT NULL DEFAULT '',  -- service (J104 'W-001')
    OWNNME_HEX VARCHAR(800)  NOT NULL DEFAULT '',  -- the name, four hex digits per UTF-16 unit
    OWNAD1_HEX VARCHAR(1200) NOT NULL DEFAULT '',
    OWNAD2_HEX VARCHAR(1200) NOT NULL DEFAULT '',
    OWNAD3_HEX VARCHAR(1200) NOT NULL DEFAULT '',
    OWNAD4_HEX VARCHAR(800)  NOT NULL DEFAULT '',
    PRIMARY KEY (CUSCDE, GUUBUN, ORDKEY),
    KEY L111_LAZADA_DAY (CUSCDE, ADDDAT, GUUBUN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The items of a staged order.
CREATE TABLE L109_LAZADA (
    ORDKEY VARCHAR(100)  NOT NULL DEFAULT '',  -- the order (L111_LAZADA)
    CUSCDE VARCHAR(13)   NOT NULL DEFAULT '',
    ITMSER INT           NOT NULL DEFAULT 0,   -- the item's place in its order
    ITMLST VARCHAR(500)  NOT NULL DEFAULT '',  -- item text
    ITMSKU VARCHAR(200)  NOT NULL DEFAULT '',  -- the marketplace's product code
    ITMAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- amount
    ITMCNT INT           NOT NULL DEFAULT 0,   -- quantity
    PRIMARY KEY (CUSCDE, ORDKEY, ITMSER)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
