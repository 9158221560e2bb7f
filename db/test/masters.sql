-- Loaded after the demo data into the tests' database only (scripts/load-db.sh --test-rows).
-- A second menu item of the cargo correction, outside its folder: the menu tests use it (a
-- program granted without its folder stands at the top).
INSERT INTO J130 (PRONUM, PROIDD, PRONME, PRODSC, USEGBN, DISSER) VALUES
    ('0601',   'LE5129',  '화물정보수정입력',             '통관 서류를 만들기 전에 송장 정보를 수정합니다',         'Y', 610);

-- The terminal login holds the cargo correction without its folder, so it shows at the top.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('terminal', '0601', '화물정보수정입력'),
    ('staff', '0601', '화물정보수정입력');
