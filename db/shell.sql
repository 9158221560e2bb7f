-- Shell: waybill number blocks, batch numbers, error log, daily counter.

-- Waybill number blocks. A block is identified by series, sub-series and prefix, as the
-- number-range master keys it; a used-up block is retired (USECHK 'N') and kept, and a
-- successor under the same prefix takes its row.
CREATE TABLE J110 (
    TAKCDE VARCHAR(4)  NOT NULL DEFAULT '',  -- number series
    TAKCD1 VARCHAR(2)  NOT NULL DEFAULT '',  -- sub-series, '' when none
    FIXNUM BIGINT      NOT NULL DEFAULT 0,   -- fixed prefix
    USECHK CHAR(1)     NOT NULL DEFAULT '',  -- 'Y' active, 'N' retired
    FRMNUM BIGINT      NOT NULL DEFAULT 0,
    TOONUM BIGINT      NOT NULL DEFAULT 0,
    CURNUM BIGINT      NOT NULL DEFAULT 0,   -- last number handed out
    NXTNUM BIGINT      NOT NULL DEFAULT 0,   -- successor block, 0 when none
    NXTFRM BIGINT      NOT NULL DEFAULT 0,
    NXTTOO BIGINT      NOT NULL DEFAULT 0,
    TAKNUM VARCHAR(4)  NOT NULL DEFAULT '',  -- carrier of the block (J104 'C-025')
    -- Serials (OLDFRM, OLDTOO] handed out under this key by the blocks that a switch to a
    -- successor replaced here; 0, 0 when none. They stay taken for every later block.
    OLDFRM BIGINT      NOT NULL DEFAULT 0,
    OLDTOO BIGINT      NOT NULL DEFAULT 0,
    PRIMARY KEY (TAKCDE, TAKCD1, FIXNUM)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Last batch number per day and customer.
CREATE TABLE J112 (
    ADDDAT CHAR(8)     NOT NULL DEFAULT '',  -- YYYYMMDD
    CUSCDE VARCHAR(10) NOT NULL DEFAULT '',
    ADMCHH INT         NOT NULL DEFAULT 0,
    PRIMARY KEY (ADDDAT, CUSCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE ERRLOG (
    ID     BIGINT       NOT NULL AUTO_INCREMENT,
    LOGTIM VARCHAR(20)  NOT NULL DEFAULT '',
    SVRIPP VARCHAR(40)  NOT NULL DEFAULT '',
    CURLOG VARCHAR(200) NOT NULL DEFAULT '',
    PRIMARY KEY (ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Daily serial counter.
CREATE TABLE J800 (
    CURDAT CHAR(8) NOT NULL,                 -- YYYYMMDD
    CURSER INT     NOT NULL DEFAULT 0,
    PRIMARY KEY (CURDAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Company options, one row with BONKEY '1'; read at login.
CREATE TABLE J100 (
    BONKEY VARCHAR(1)  NOT NULL,
    PIKPST VARCHAR(10) NOT NULL DEFAULT '',
    DUNPST VARCHAR(10) NOT NULL DEFAULT '',
    DAEUSE VARCHAR(10) NOT NULL DEFAULT '',
    PSTUSE VARCHAR(10) NOT NULL DEFAULT '',
    HANUSE VARCHAR(10) NOT NULL DEFAULT '',
    AIRDOO VARCHAR(10) NOT NULL DEFAULT '',
    DEFTAK VARCHAR(4)  NOT NULL DEFAULT '',  -- default carrier (J104 'C-025')
    CJJUSE VARCHAR(10) NOT NULL DEFAULT '',
    ROOUSE VARCHAR(10) NOT NULL DEFAULT '',
    PRIMARY KEY (BONKEY)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Fixed address kept by the login; the first row counts.
CREATE TABLE S103 (
    FIXIPP VARCHAR(40) NOT NULL,
    PRIMARY KEY (FIXIPP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Marker values; the main window keeps the highest at start-up.
CREATE TABLE J733 (
    GAECHK VARCHAR(20) NOT NULL,
    PRIMARY KEY (GAECHK)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Carriers' tracking page addresses; the waybill number is appended to WEBURL.
CREATE TABLE J114 (
    TAKCDE VARCHAR(4)   NOT NULL,            -- carrier (J104 'C-025')
    WEBURL VARCHAR(300) NOT NULL DEFAULT '',
    WEBUR2 VARCHAR(300) NOT NULL DEFAULT '',
    PRIMARY KEY (TAKCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Warning limits of the waybill number blocks: warn when fewer than LITNUM numbers are left.
CREATE TABLE J115 (
    TAKCDE VARCHAR(4)   NOT NULL DEFAULT '',
    TAKCD1 VARCHAR(2)   NOT NULL DEFAULT '',
    CJCODE VARCHAR(10)  NOT NULL DEFAULT '',  -- ties a kept-apart block to its limit, '' otherwise
    LITNUM INT          NOT NULL DEFAULT 0,
    REMARK VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (TAKCDE, TAKCD1, CJCODE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Program menu: a tree by PRONUM, two characters per level ("01", "0102", "010203", ...).
-- Folders carry PROIDD 'GRP'; the menu reads rows in DISSER order, parents first.
CREATE TABLE J130 (
    PRONUM VARCHAR(10)  NOT NULL,            -- level code, also the rights key (J131.PRDLVL)
    PROIDD VARCHAR(10)  NOT NULL DEFAULT '',  -- screen code, 'GRP' for a folder
    PRONME VARCHAR(100) NOT NULL DEFAULT '',  -- menu title, also the tab caption
    PRODSC VARCHAR(200) NOT NULL DEFAULT '',
    USEGBN VARCHAR(1)   NOT NULL DEFAULT '',  -- 'Y' in use
    DISSER INT          NOT NULL DEFAULT 0,   -- display order
    PRIMARY KEY (PRONUM),
    KEY J130_DISSER (DISSER)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Last serial per fixed prefix.
CREATE TABLE J111 (
    FIXNUM BIGINT NOT NULL,
    LSTSER BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (FIXNUM)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A number range of the customer's own.
CREATE TABLE J113 (
    CUSCDE VARCHAR(13) NOT NULL,
    FRMNUM BIGINT      NOT NULL DEFAULT 0,
    TOONUM BIGINT      NOT NULL DEFAULT 0,
    LSTNUM BIGINT      NOT NULL DEFAULT 0,   -- last number used
    PRIMARY KEY (CUSCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Per postal code: the sort code, and the pickup and delivery staff with their
-- availability ('가능' = available).
CREATE TABLE J707 (
    ZIPCDE VARCHAR(20) NOT NULL,
    BUNRUU VARCHAR(2)  NOT NULL DEFAULT '',  -- sort code: 'A', 'B', 'T', 'C', ...
    SABUNN VARCHAR(16) NOT NULL DEFAULT '',  -- staff for ordinary pickups
    SABUN2 VARCHAR(16) NOT NULL DEFAULT '',  -- staff for contract customers and returns
    SABUN3 VARCHAR(16) NOT NULL DEFAULT '',  -- staff for 'D' customers
    YESNOO VARCHAR(10) NOT NULL DEFAULT '',
    YESNO2 VARCHAR(10) NOT NULL DEFAULT '',
    YESNO3 VARCHAR(10) NOT NULL DEFAULT '',
    PRIMARY KEY (ZIPCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Postal codes of the special areas.
CREATE TABLE J708 (
    ZIPCDE VARCHAR(20) NOT NULL,
    PRIMARY KEY (ZIPCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Never read: its write lock keeps two clients out of one prefix's J111 counter.
CREATE TABLE TJ11 (
    FIXKEY CHAR(1) NOT NULL,
    PRIMARY KEY (FIXKEY)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A second code list, read as a list of names per job code.
CREATE TABLE J105 (
    JOBCDE VARCHAR(10)  NOT NULL,
    CDEKEY VARCHAR(20)  NOT NULL,
    CDENME VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (JOBCDE, CDEKEY)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
