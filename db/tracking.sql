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
