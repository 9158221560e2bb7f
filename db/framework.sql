-- Framework: common codes.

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
