-- Launcher: program versions and update files, and the data-server address.

-- One row per file of the program folder. LSTVER is compared as text.
CREATE TABLE S100 (
    PROGID VARCHAR(200) NOT NULL,            -- path relative to the program folder
    LSTVER VARCHAR(20)  NOT NULL DEFAULT '', -- version that brought the file
    DOWNCK VARCHAR(1)   NULL,                -- '*' = not downloaded
    FIXKEY VARCHAR(1)   NULL,                -- '1' = LSTVER is the minimum client version
    PRIMARY KEY (PROGID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Address of the client's main data-server connection; the loader fills in the value.
DELIMITER //
CREATE PROCEDURE SP_GET_SERVER_URL()
BEGIN
    SELECT CAST('@DATA_SERVER_URL@' AS CHAR(200)) AS sURL;
END //
DELIMITER ;
