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
