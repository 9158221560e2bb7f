-- Shell: waybill number blocks, batch numbers, error log, daily counter.

-- Waybill number blocks. A block is retired (USECHK 'N') rather than deleted, so the
-- primary key includes the range start.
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
    PRIMARY KEY (TAKCDE, TAKCD1, FIXNUM, FRMNUM)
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
