-- Masters: logins and rights, customers, departments, staff, agency staff, countries,
-- per-country service aliases, declared goods and HS codes.

-- Login users. PASSWD holds "$pbkdf2-sha256$<iterations>$<salt>$<hash>" (base64);
-- older rows may still hold the password as typed, until the next login stores its hash.
CREATE TABLE L001 (
    USERID VARCHAR(30)  NOT NULL,
    USERNM VARCHAR(30)  NOT NULL DEFAULT '',
    PASSWD VARCHAR(128) NOT NULL DEFAULT '',
    CUSCDE VARCHAR(13)  NOT NULL DEFAULT '',  -- customer of a customer login, '' for staff
    SABUNN VARCHAR(16)  NOT NULL DEFAULT '',  -- staff or agency code of a staff login
    LVLCDE VARCHAR(10)  NOT NULL DEFAULT '',  -- rights level, a department code
    USERCK VARCHAR(1)   NOT NULL DEFAULT '',  -- 'Y' = super user
    PRIMARY KEY (USERID),
    KEY L001_CUSCDE (CUSCDE),
    KEY L001_SABUNN (SABUNN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Menu rights: the J130 items a user may see.
CREATE TABLE J131 (
    USERID VARCHAR(30)  NOT NULL,
    PRDLVL VARCHAR(10)  NOT NULL,            -- J130.PRONUM
    PRDNME VARCHAR(100) NOT NULL DEFAULT '',  -- item name without blanks
    PRIMARY KEY (USERID, PRDLVL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Per-login rows, removed with the login.
CREATE TABLE L002 (
    USERID VARCHAR(30) NOT NULL,
    PRIMARY KEY (USERID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Customers. Option columns hold 'Y' or 'N'; ENDDAT '' = active.
CREATE TABLE L003 (
    CUSCDE VARCHAR(13)   NOT NULL,           -- 'QX' + serial; 'SYS0001' holds the standard layouts
    CUSNME VARCHAR(60)   NOT NULL DEFAULT '',
    CUSZIP VARCHAR(10)   NOT NULL DEFAULT '',  -- without '-'
    CUSADD VARCHAR(100)  NOT NULL DEFAULT '',
    CUSAD1 VARCHAR(100)  NOT NULL DEFAULT '',
    CUSCTY VARCHAR(100)  NOT NULL DEFAULT '',  -- city in Latin letters
    TAXMAN VARCHAR(30)   NOT NULL DEFAULT '',
    CUSTEL VARCHAR(20)   NOT NULL DEFAULT '',
    CUSMOD VARCHAR(20)   NOT NULL DEFAULT '',
    CUSFAX VARCHAR(20)   NOT NULL DEFAULT '',
    EUBTAE VARCHAR(30)   NOT NULL DEFAULT '',
    JONMOK VARCHAR(30)   NOT NULL DEFAULT '',
    OPNDAT CHAR(8)       NOT NULL DEFAULT '',
    ENDDAT CHAR(8)       NOT NULL DEFAULT '',
    CUSMAL VARCHAR(100)  NOT NULL DEFAULT '',
    HALRAT DECIMAL(7,2)  NOT NULL DEFAULT 0,   -- EMS discount, percent
    HALRA2 DECIMAL(7,2)  NOT NULL DEFAULT 0,   -- EMS premium discount, percent
    WUNTYP VARCHAR(4)    NOT NULL DEFAULT '',  -- default service (J104 'W-001')
    SINGBN VARCHAR(4)    NOT NULL DEFAULT '',  -- declaration list kind (J104 'W-007')
    TAKCDE VARCHAR(4)    NOT NULL DEFAULT '',  -- EDI partner carrier (J104 'C-025', REMAR2 'T')
    BIZSAB VARCHAR(16)   NOT NULL DEFAULT '',  -- sales agency (L101 of department '701')
    CJADD1 VARCHAR(30)   NOT NULL DEFAULT '',  -- sales manager
    CJADDR VARCHAR(30)   NOT NULL DEFAULT '',  -- contract code
    TAXNME VARCHAR(30)   NOT NULL DEFAULT '',
    CUSNUM VARCHAR(25)   NOT NULL DEFAULT '',  -- business registration number
    TAXDAT VARCHAR(20)   NOT NULL DEFAULT '',
    DEFZIP VARCHAR(10)   NOT NULL DEFAULT '',
    DEFADD VARCHAR(100)  NOT NULL DEFAULT '',
    DEFAD1 VARCHAR(100)  NOT NULL DEFAULT '',
    TONCDE VARCHAR(20)   NOT NULL DEFAULT '',
    TONNUM VARCHAR(30)   NOT NULL DEFAULT '',
    SINCUS VARCHAR(30)   NOT NULL DEFAULT '',
    SUUDAE VARCHAR(30)   NOT NULL DEFAULT '',
    GULJAE VARCHAR(10)   NOT NULL DEFAULT '',
    BOOSAE VARCHAR(20)   NOT NULL DEFAULT '',
    HANGUP VARCHAR(20)   NOT NULL DEFAULT '',
    INNDOO VARCHAR(20)   NOT NULL DEFAULT '',
    JUPORT VARCHAR(20)   NOT NULL DEFAULT '',
    MULZIP VARCHAR(10)   NOT NULL DEFAULT '',
    MULADD VARCHAR(200)  NOT NULL DEFAULT '',
    REMARK VARCHAR(100)  NOT NULL DEFAULT '',
    ITMNME VARCHAR(100)  NOT NULL DEFAULT '',
    CTCBAE VARCHAR(1)    NOT NULL DEFAULT '',
    JPSANG VARCHAR(1)    NOT NULL DEFAULT '',
    BISGBN VARCHAR(1)    NOT NULL DEFAULT '',
    SERBUL VARCHAR(1)    NOT NULL DEFAULT '',
    SEEGAN VARCHAR(1)    NOT NULL DEFAULT '',
    JPCHUL VARCHAR(1)    NOT NULL DEFAULT '',
    JUNSNG VARCHAR(1)    NOT NULL DEFAULT '',
    ITMCHK VARCHAR(1)    NOT NULL DEFAULT '',
    JP_KIX VARCHAR(1)    NOT NULL DEFAULT '',
    AUTOKP VARCHAR(1)    NOT NULL DEFAULT '',
    BOOSIN VARCHAR(4)    NOT NULL DEFAULT '',  -- J104 'C-038'
    BOOJUN VARCHAR(4)    NOT NULL DEFAULT '',  -- J104 'C-038'
    SINITM VARCHAR(1)    NOT NULL DEFAULT '',
    CUSCD1 VARCHAR(13)   NOT NULL DEFAULT '',  -- related customer
    GIPSAB VARCHAR(16)   NOT NULL DEFAULT '',  -- pickup staff (G101.SABUN1)
    BAESAB VARCHAR(16)   NOT NULL DEFAULT '',  -- delivery staff (L101)
    BANCDE VARCHAR(10)   NOT NULL DEFAULT '',  -- team (L225)
    CHLCDE VARCHAR(10)   NOT NULL DEFAULT '',  -- outbound route (L225)
    PRNITM VARCHAR(4)    NOT NULL DEFAULT '',  -- print-item kind (J104 'J-104')
    DANGBN VARCHAR(4)    NOT NULL DEFAULT '',  -- price type (J104 'W-002')
    CJUSES VARCHAR(20)   NOT NULL DEFAULT '',
    CJPOST VARCHAR(20)   NOT NULL DEFAULT '',
    LEEFML VARCHAR(20)   NOT NULL DEFAULT '',
    HSCODE VARCHAR(20)   NOT NULL DEFAULT '',
    BRKCHK VARCHAR(1)    NOT NULL DEFAULT '',  -- 'Y' = unpaid amounts outstanding
    PIKAMT DECIMAL(12,2) NOT NULL DEFAULT 0,   -- pickup charge
    AIRAMT DECIMAL(12,2) NOT NULL DEFAULT 0,
    CUSDAN DECIMAL(12,2) NOT NULL DEFAULT 0,   -- delivery unit price
    CUSDA1 DECIMAL(12,2) NOT NULL DEFAULT 0,
    JUNDAM VARCHAR(30)   NOT NULL DEFAULT '',
    LAYTYP VARCHAR(4)    NOT NULL DEFAULT '',  -- label layout type (J104 'C-026')
    OWNNME VARCHAR(60)   NOT NULL DEFAULT '',
    CODGBN VARCHAR(4)    NOT NULL DEFAULT '',
    BANADD VARCHAR(100)  NOT NULL DEFAULT '',
    PRNJUM VARCHAR(1)    NOT NULL DEFAULT '',
    PRNADD VARCHAR(1)    NOT NULL DEFAULT '',
    GIPCDE VARCHAR(16)   NOT NULL DEFAULT '',
    PRIMARY KEY (CUSCDE),
    KEY L003_BIZSAB (BIZSAB)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Carrier settings of a customer.
CREATE TABLE L005 (
    CUSCDE VARCHAR(13) NOT NULL,
    TAKCDE VARCHAR(4)  NOT NULL DEFAULT '',  -- carrier (J104 'C-025')
    SNJUSE VARCHAR(1)  NOT NULL DEFAULT '',
    DOOAIR VARCHAR(1)  NOT NULL DEFAULT '',
    PRIMARY KEY (CUSCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Marked customers; only the existence of a customer's row counts.
CREATE TABLE L009 (
    CUSCDE VARCHAR(13) NOT NULL,
    PRIMARY KEY (CUSCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Customer rows removed with the customer; nothing else reads them.
CREATE TABLE L010 (
    CUSCDE VARCHAR(13) NOT NULL,
    KEY L010_CUSCDE (CUSCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Teams and outbound routes a customer names (L003.BANCDE, L003.CHLCDE).
CREATE TABLE L225 (
    BANCDE VARCHAR(10) NOT NULL,
    BANTME VARCHAR(50) NOT NULL DEFAULT '',
    PRIMARY KEY (BANCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Company; the first row's name heads the organisation trees.
CREATE TABLE J101 (
    BUBNME VARCHAR(50) NOT NULL,
    PRIMARY KEY (BUBNME)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Departments. '701' sales agencies, '102' and '103' head-office desks with rules of their own.
CREATE TABLE I102 (
    DPTCDE VARCHAR(10) NOT NULL,
    DPTNME VARCHAR(30) NOT NULL DEFAULT '',
    REMARK VARCHAR(50) NOT NULL DEFAULT '',
    BUNRUU VARCHAR(10) NOT NULL DEFAULT '',  -- sort code
    TAKCDE VARCHAR(4)  NOT NULL DEFAULT '',  -- carrier (J104 'C-025')
    SHTCDE VARCHAR(10) NOT NULL DEFAULT '',  -- short code
    ENDDAT CHAR(8)     NOT NULL DEFAULT '',
    PRIMARY KEY (DPTCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Staff: employees, and sales agencies in department '701'.
CREATE TABLE L101 (
    SABUNN VARCHAR(16)  NOT NULL,            -- staff code: year's first digit, last two digits, serial
    KORNME VARCHAR(30)  NOT NULL DEFAULT '',
    KORNM1 VARCHAR(30)  NOT NULL DEFAULT '',
    DPTCDE VARCHAR(10)  NOT NULL DEFAULT '',  -- I102
    SABGBN VARCHAR(2)   NOT NULL DEFAULT '',  -- staff kind (J104 'I-010')
    GIIGBN VARCHAR(4)   NOT NULL DEFAULT '',  -- branch kind (J104 'C-025', REMAR2 'Y', 'S' or 'Z')
    SABJUU VARCHAR(13)  NOT NULL DEFAULT '',
    SABZIP VARCHAR(7)   NOT NULL DEFAULT '',
    SABADD VARCHAR(100) NOT NULL DEFAULT '',
    SABTEL VARCHAR(20)  NOT NULL DEFAULT '',
    MODTEL VARCHAR(20)  NOT NULL DEFAULT '',
    CARNUM VARCHAR(20)  NOT NULL DEFAULT '',
    SEMAIL VARCHAR(60)  NOT NULL DEFAULT '',
    STRDAT CHAR(8)      NOT NULL DEFAULT '',
    ENDDAT CHAR(8)      NOT NULL DEFAULT '',  -- '' = active
    GIPCHK VARCHAR(1)   NOT NULL DEFAULT '',  -- 'Y' = pickup point
    ENTCDE VARCHAR(16)  NOT NULL DEFAULT '',
    ENTTME VARCHAR(20)  NOT NULL DEFAULT '',
    SINGUU VARCHAR(2)   NOT NULL DEFAULT '',  -- agency's master start code
    TRRCDE VARCHAR(4)   NOT NULL DEFAULT '',  -- J104 'C-046'
    GIICDE VARCHAR(1)   NOT NULL DEFAULT '',  -- 'Y' = on the customer-service staff lists
    PRIMARY KEY (SABUNN),
    KEY L101_DPTCDE (DPTCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Agency staff under their agency (SABUNN); employees of department '601' have a row
-- of their own here (SABUNN = SABUN1).
CREATE TABLE G101 (
    SABUNN VARCHAR(16)  NOT NULL,            -- agency (L101)
    SABUN1 VARCHAR(16)  NOT NULL,            -- staff code: '3', year's last two digits, serial
    KORNME VARCHAR(30)  NOT NULL DEFAULT '',
    KORNM1 VARCHAR(30)  NOT NULL DEFAULT '',  -- agency name
    SABTEL VARCHAR(20)  NOT NULL DEFAULT '',  -- scanner phone, unique within the agency
    JIKGUP VARCHAR(4)   NOT NULL DEFAULT '',  -- job grade (J104 'I-011')
    SABJUU VARCHAR(13)  NOT NULL DEFAULT '',
    MODTEL VARCHAR(20)  NOT NULL DEFAULT '',
    SABZIP VARCHAR(7)   NOT NULL DEFAULT '',
    SABADD VARCHAR(100) NOT NULL DEFAULT '',
    STRDAT CHAR(8)      NOT NULL DEFAULT '',
    ENDDAT CHAR(8)      NOT NULL DEFAULT '',  -- '' = active
    ENTTME VARCHAR(20)  NOT NULL DEFAULT '',
    SABGRP VARCHAR(4)   NOT NULL DEFAULT '0', -- group, '0' = none
    PRIMARY KEY (SABUNN, SABUN1),
    KEY G101_SABUN1 (SABUN1),
    KEY G101_SABGRP (SABGRP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Everyone with a staff code: employees and agencies (their own DAESAB), and agency
-- staff (DAESAB = their agency, department and branch kind taken from it). A G101 row
-- whose code is also an L101 code only lends that person its group. Agency staff come
-- first so that the agency's own row is met first by an agency's login.
CREATE SQL SECURITY INVOKER VIEW V101 AS
SELECT G.SABUN1 AS SABUNN, G.KORNME, G.SABUNN AS DAESAB, COALESCE(A.DPTCDE, '') AS DPTCDE,
       COALESCE(A.GIIGBN, '') AS GIIGBN, COALESCE(A.GIPCHK, '') AS GIPCHK, G.SABGRP, G.ENDDAT
  FROM G101 G
  LEFT JOIN L101 A ON A.SABUNN = G.SABUNN
 WHERE NOT EXISTS (SELECT 1 FROM L101 E WHERE E.SABUNN = G.SABUN1)
UNION ALL
SELECT L.SABUNN, L.KORNME, L.SABUNN, L.DPTCDE, L.GIIGBN, L.GIPCHK,
       COALESCE(M.SABGRP, '0'), L.ENDDAT
  FROM L101 L
  LEFT JOIN G101 M ON M.SABUNN = L.SABUNN AND M.SABUN1 = L.SABUNN;

-- Countries.
CREATE TABLE R001 (
    GUKGAA VARCHAR(16)  NOT NULL,            -- two-letter code
    GUKNME VARCHAR(30)  NOT NULL DEFAULT '',
    ENGNME VARCHAR(60)  NOT NULL DEFAULT '',
    TAKCDE VARCHAR(4)   NOT NULL DEFAULT '',  -- EDI partner carrier (J104 'C-025', REMAR2 'T')
    GIKBAE VARCHAR(1)   NOT NULL DEFAULT '',  -- 'Y' = direct delivery
    TONHWA VARCHAR(12)  NOT NULL DEFAULT '',  -- currency
    GUKBUL VARCHAR(300) NOT NULL DEFAULT '',  -- aliases separated by ','
    EMSCHK VARCHAR(1)   NOT NULL DEFAULT '',
    PODCOD VARCHAR(5)   NOT NULL DEFAULT '',  -- port of discharge, five-letter location code
    PRIMARY KEY (GUKGAA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A customer's own words for a service to one country; the order import turns an order's
-- service text into SERGBN through them when the customer's L003.SERBUL is 'Y'.
CREATE TABLE R003 (
    CUSCDE VARCHAR(13) NOT NULL,             -- customer (L003)
    GUKGAA VARCHAR(16) NOT NULL,             -- destination country (R001)
    SERGBN VARCHAR(4)  NOT NULL,             -- service (J104 'W-001')
    SERBUL VARCHAR(50) NOT NULL DEFAULT '',  -- aliases separated by ','
    REMARK VARCHAR(50) NOT NULL DEFAULT '',
    PRIMARY KEY (CUSCDE, GUKGAA, SERGBN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Declared goods: what a customer's item text is declared as for customs. The order import
-- looks the item text up exactly, so ITMLST is kept as typed or uploaded and compared byte for
-- byte, trailing blanks and case included: "Cream" and "cream " are two items, and an upload
-- of one must not replace the other. The grid keeps ITMSIN to 32 characters; the bulk upload
-- does not, hence the wider column.
CREATE TABLE E105 (
    CUSCDE VARCHAR(13)  NOT NULL,             -- customer (L003)
    ITMLST VARCHAR(250) COLLATE utf8mb4_nopad_bin NOT NULL,  -- item text as the orders carry it
    HSCODE VARCHAR(20)  NOT NULL DEFAULT '',  -- E110
    ITMSIN VARCHAR(100) NOT NULL DEFAULT '',  -- declared item name
    PRIMARY KEY (CUSCDE, ITMLST)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- HS codes, loaded from outside and only read here. A code may come more than once (one row
-- per item name); readers that want one name take the first row of the code.
CREATE TABLE E110 (
    HSCODE VARCHAR(20)  NOT NULL DEFAULT '',
    KORITM VARCHAR(200) NOT NULL DEFAULT '',  -- Korean item name
    SINITM VARCHAR(200) NOT NULL DEFAULT '',  -- English item name
    BUNRU1 VARCHAR(100) NOT NULL DEFAULT '',  -- main category
    BUNRU2 VARCHAR(100) NOT NULL DEFAULT '',  -- middle category
    KEY E110_HSCODE (HSCODE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Categories of declared item names, offered to customers in the order template.
CREATE TABLE E111 (
    ITMSIN VARCHAR(100) NOT NULL DEFAULT '',  -- category text
    PRIMARY KEY (ITMSIN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Chinese administrative regions with their area numbers, loaded from outside and only read
-- here: the order template lists them for customers who ship to China. Several districts share
-- one number, so ZIPCDE is no key.
CREATE TABLE E112 (
    ZIPCDE VARCHAR(10)  NOT NULL DEFAULT '',  -- area number
    CNCODE VARCHAR(200) NOT NULL DEFAULT '',  -- province, city, district
    KEY E112_ZIPCDE (ZIPCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Gift items per customer: items with the same title form one gift set, which the gift batch
-- dialog of the waybill screens attaches to waybills (A112). ADMSLN numbers a customer's items.
CREATE TABLE A111 (
    CUSCDE VARCHAR(13)   NOT NULL,             -- customer (L003)
    ADMSLN INT           NOT NULL,             -- serial of the item within the customer
    TITLES VARCHAR(100)  NOT NULL DEFAULT '',  -- gift title
    LOCITM VARCHAR(200)  NOT NULL DEFAULT '',  -- local name of the gift item
    ENGITM VARCHAR(200)  NOT NULL DEFAULT '',  -- English name of the gift item
    ITMURL VARCHAR(500)  NOT NULL DEFAULT '',  -- product address of the item
    TONGFA VARCHAR(12)   NOT NULL DEFAULT '',  -- currency of the price
    ITMAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- price of one item
    USEGBN VARCHAR(1)    NOT NULL DEFAULT '',  -- 'Y' = in use
    PRIMARY KEY (CUSCDE, ADMSLN),
    KEY A111_TITLES (CUSCDE, TITLES)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Notices of the board every user sees at start. SABUNN is the author's staff number (L101);
-- the attachment lies on the data server under the folder month ADFYMM ('YYYYMM', written with
-- each upload), or REGDAT's month for rows written before ADFYMM was kept.
CREATE TABLE S105 (
    BBSSER INT           NOT NULL,             -- notice number
    SABUNN VARCHAR(20)   NOT NULL DEFAULT '',  -- author (L101)
    USRTTL VARCHAR(200)  NOT NULL DEFAULT '',  -- title
    CONTXT TEXT          NOT NULL,             -- body, lines ended by CR LF
    ADFILE VARCHAR(255)  NOT NULL DEFAULT '',  -- attachment's file name, '' without one
    ADFYMM VARCHAR(6)    NOT NULL DEFAULT '',  -- folder month of the attachment
    REGDAT VARCHAR(8)    NOT NULL DEFAULT '',  -- date of entry or last change, 'YYYYMMDD'
    SCHCNT INT           NOT NULL DEFAULT 0,   -- read count
    BIZSAB VARCHAR(20)   NOT NULL DEFAULT '',
    JAKNME VARCHAR(50)   NOT NULL DEFAULT '',
    PRIMARY KEY (BBSSER)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
