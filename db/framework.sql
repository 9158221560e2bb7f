-- Framework: common codes and the tables of the shared address and ZIP lookups.

-- Common codes, grouped by category (JOBCDE, e.g. 'C-025' carriers, 'W-002' price types).
CREATE TABLE J104 (
    JOBCDE VARCHAR(10)  NOT NULL,            -- category: letter, '-', three digits
    CDEKEY VARCHAR(20)  NOT NULL,
    CDENME VARCHAR(100) NOT NULL DEFAULT '',
    CDENM2 VARCHAR(100) NOT NULL DEFAULT '',
    JOBNME VARCHAR(50)  NOT NULL DEFAULT '',  -- category name; for 'W-002' the rate column of R002
    REMARK VARCHAR(100) NOT NULL DEFAULT '',
    REMAR2 VARCHAR(100) NOT NULL DEFAULT '',  -- 'C-025': 'T' EDI partner; 'Y', 'S', 'Z' branch kinds
    REMAR3 VARCHAR(100) NOT NULL DEFAULT '',
    REMAR4 VARCHAR(100) NOT NULL DEFAULT '',
    REMAR5 VARCHAR(100) NOT NULL DEFAULT '',  -- 'Y' = offered in pop-ups
    REMAR6 VARCHAR(100) NOT NULL DEFAULT '',
    NOUSES VARCHAR(1)   NOT NULL DEFAULT '',
    ENDDAT CHAR(8)      NOT NULL DEFAULT '',  -- YYYYMMDD, '' = active
    PRIMARY KEY (JOBCDE, CDEKEY)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Korean lot-based addresses for the address search; ZIPCDE may hold '-'. Loaded whole from
-- the postal service's files, never written by the client.
CREATE TABLE J701 (
    ZIPCDE VARCHAR(7)   NOT NULL DEFAULT '',
    ZIPADD VARCHAR(200) NOT NULL DEFAULT '',  -- address text as shown
    BUNJI1 VARCHAR(40)  NOT NULL DEFAULT '',  -- lot-number part
    DONGNM VARCHAR(40)  NOT NULL DEFAULT '',  -- dong, eup or myeon
    DOONME VARCHAR(20)  NOT NULL DEFAULT '',  -- province, as the address search lists it
    GUNNME VARCHAR(40)  NOT NULL DEFAULT '',  -- district
    ADDRTL VARCHAR(200) NOT NULL DEFAULT '',  -- further detail, only listed
    KEY J701_DOOGUN (DOONME, GUNNME)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Province and district pairs of the road-name addresses.
CREATE TABLE J831 (
    DOONME VARCHAR(20) NOT NULL DEFAULT '',
    GUNNME VARCHAR(40) NOT NULL DEFAULT '',
    PRIMARY KEY (DOONME, GUNNME)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Korean road-name addresses, loaded like J701.
CREATE TABLE J832 (
    ZIPCDE VARCHAR(7)   NOT NULL DEFAULT '',
    ZIPADD VARCHAR(200) NOT NULL DEFAULT '',  -- address text as shown
    GIICDE VARCHAR(40)  NOT NULL DEFAULT '',  -- building number part
    DOONME VARCHAR(20)  NOT NULL DEFAULT '',  -- province
    GUNNME VARCHAR(40)  NOT NULL DEFAULT '',  -- district
    DORNME VARCHAR(80)  NOT NULL DEFAULT '',  -- road name
    KEY J832_DOOGUN (DOONME, GUNNME),
    KEY J832_DORNME (DORNME)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- US ZIP codes; STATE is the state's code in J104 'R-003'.
CREATE TABLE J771 (
    ZIPCDE VARCHAR(10) NOT NULL,
    CITY   VARCHAR(60) NOT NULL DEFAULT '',
    STATE  VARCHAR(4)  NOT NULL DEFAULT '',
    PRIMARY KEY (ZIPCDE, CITY),
    KEY J771_CITY (CITY)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
