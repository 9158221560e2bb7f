-- Tracking and customer service: pickup and delivery assignments.

-- Pickup and delivery staff per waybill.
CREATE TABLE L222 (
    ADDDAT CHAR(8)     NOT NULL DEFAULT '',  -- the waybill's date, YYYYMMDD
    DUNCDE VARCHAR(30) NOT NULL,             -- waybill number
    SABUNN VARCHAR(16) NOT NULL DEFAULT '',  -- pickup staff
    YEADAE VARCHAR(16) NOT NULL DEFAULT '',  -- assigned delivery staff
    YEADAT CHAR(8)     NOT NULL DEFAULT '',  -- assignment date
    GIPDAT CHAR(8)     NOT NULL DEFAULT '',  -- pickup date
    BAECDE VARCHAR(2)  NOT NULL DEFAULT '',  -- delivery state: '03' lost, '04' damaged
    PRIMARY KEY (DUNCDE),
    KEY L222_ADDDAT (ADDDAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Tracking events of a waybill, numbered per waybill from 1. The terminal adds "Picked Up"
-- (JNGNUM '11'), the delivery dialog "FINAL  DELIVERY" ('19'); the carriers' statuses come
-- from outside. L111.CODAMT points at the latest event's DUNSLN.
CREATE TABLE L117 (
    DUNCDE VARCHAR(30)  NOT NULL,             -- waybill number
    DUNSLN INT          NOT NULL,             -- event number within the waybill
    JNGNUM VARCHAR(4)   NOT NULL DEFAULT '',  -- status number: '11' picked up, '19' delivered
    POSTNM VARCHAR(100) NOT NULL DEFAULT '',  -- place or office of the event
    JNGCDE VARCHAR(100) NOT NULL DEFAULT '',  -- status text shown to users
    JNGDAT CHAR(8)      NOT NULL DEFAULT '',  -- event date, YYYYMMDD
    JNGTIM VARCHAR(6)   NOT NULL DEFAULT '',  -- event time, digits
    PRIMARY KEY (DUNCDE, DUNSLN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Customer-service lines of a waybill, numbered per waybill from 1. A line belongs to the
-- agency code (SABUNN) of the user who entered it.
CREATE TABLE L114 (
    DUNCDE VARCHAR(30)  NOT NULL,             -- waybill number
    SLINEE INT          NOT NULL,             -- line number within the waybill
    ORDCDE VARCHAR(100) NOT NULL DEFAULT '',  -- order number of the waybill
    SABUNN VARCHAR(16)  NOT NULL DEFAULT '',  -- agency code of the entering user
    CSSDAT CHAR(8)      NOT NULL DEFAULT '',  -- inquiry date, YYYYMMDD
    CSSTIM VARCHAR(5)   NOT NULL DEFAULT '',  -- inquiry time, HH:MM
    CUSRMK VARCHAR(500) NOT NULL DEFAULT '',  -- inquiry text
    RESRMK VARCHAR(500) NOT NULL DEFAULT '',  -- handling text
    REQSAB VARCHAR(16)  NOT NULL DEFAULT '',  -- employee asked to answer
    REQDAT CHAR(8)      NOT NULL DEFAULT '',  -- handling date
    REQTIM VARCHAR(8)   NOT NULL DEFAULT '',  -- handling time
    CSSGBN VARCHAR(4)   NOT NULL DEFAULT '',  -- progress (J104 'C-015'): '1' in progress, '2' done
    CSSCDE VARCHAR(10)  NOT NULL DEFAULT '',  -- consultation type (J104 'C-032')
    CLISAB VARCHAR(16)  NOT NULL DEFAULT '',  -- branch the claim is charged to
    CHURII VARCHAR(1)   NOT NULL DEFAULT '',  -- 'Y' = a file is attached (J104 'C-055')
    FLNAME VARCHAR(300) NOT NULL DEFAULT '',  -- the upload store's name: YYYYMM/IMAGE_<DUNCDE>-<SLINEE>-<name>
    PRIMARY KEY (DUNCDE, SLINEE),
    KEY L114_CSSDAT (CSSDAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The claim of a waybill (loss, damage or a plain claim). Closed once ENDDAT is set or CLIEND
-- is 'Y' (either case); a closed claim is never changed or removed by the C/S screens.
CREATE TABLE L118 (
    DUNCDE VARCHAR(30)    NOT NULL,             -- waybill number
    CUSCDE VARCHAR(13)    NOT NULL DEFAULT '',  -- the waybill's customer
    JUPDAT CHAR(8)        NOT NULL DEFAULT '',  -- claim date
    CLIHAP DECIMAL(14,2)  NOT NULL DEFAULT 0,   -- claimed amount
    CLILST VARCHAR(300)   NOT NULL DEFAULT '',  -- claim text
    CLIEND VARCHAR(1)     NOT NULL DEFAULT '',  -- 'Y' = confirmed
    ENDDAT CHAR(8)        NOT NULL DEFAULT '',  -- closing date
    CLIAMT DECIMAL(14,2)  NOT NULL DEFAULT 0,   -- claim amount (the C/S progress inquiry)
    SABUNN VARCHAR(16)    NOT NULL DEFAULT '',  -- claim branch (the C/S progress inquiry)
    PRIMARY KEY (DUNCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Handlers of a waybill's claim; the tracking screen keeps DUNSER 1.
CREATE TABLE L131 (
    DUNCDE VARCHAR(30) NOT NULL,             -- waybill number
    DUNSER INT         NOT NULL,             -- handler number
    CLMSAB VARCHAR(16) NOT NULL DEFAULT '',  -- branch handling the claim
    PRIMARY KEY (DUNCDE, DUNSER)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Penalty charged to the delivering branch for a complaint (types 40 to 48). Closed as L118.
CREATE TABLE G302 (
    ADDDAT CHAR(8)       NOT NULL DEFAULT '',  -- the waybill's date
    DUNCDE VARCHAR(30)   NOT NULL,             -- waybill number
    JUPDAT CHAR(8)       NOT NULL DEFAULT '',  -- complaint date
    CLILST VARCHAR(300)  NOT NULL DEFAULT '',  -- reason text
    CSSCDE VARCHAR(10)   NOT NULL DEFAULT '',  -- consultation type (J104 'C-032')
    CLIAMT DECIMAL(14,2) NOT NULL DEFAULT 0,   -- penalty amount (J104 'C-032' REMAR3)
    CLIEND VARCHAR(1)    NOT NULL DEFAULT '',  -- 'Y' = confirmed
    ENDDAT CHAR(8)       NOT NULL DEFAULT '',  -- closing date
    PRIMARY KEY (DUNCDE),
    KEY G302_ADDDAT (ADDDAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The calendar: one row per day, read to show a date with its weekday.
CREATE TABLE J107 (
    CALDAT CHAR(8)    NOT NULL,             -- YYYYMMDD
    KSYOIL VARCHAR(6) NOT NULL DEFAULT '',  -- the weekday's name
    PRIMARY KEY (CALDAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The goods kind of a customer order, filled outside this program and read by the delivery
-- data inquiry: DUNCDE holds the customer's order code (L111.ORDCDE), not a waybill.
CREATE TABLE L135 (
    DUNCDE VARCHAR(100) NOT NULL,             -- customer order code (L111.ORDCDE)
    PUMGBN VARCHAR(2)   NOT NULL DEFAULT '',  -- '01' documents, '02' parcel
    PRIMARY KEY (DUNCDE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
