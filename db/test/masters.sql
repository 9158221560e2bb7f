-- Loaded after the demo data into the tests' database only (scripts/load-db.sh --test-rows).
-- The menu of the customs papers, the masters and the system administration whose screens the
-- client does not have yet: the demo menu leaves them out, the menu tests use them (a folder
-- of E programs, a program granted without its folder).
INSERT INTO J130 (PRONUM, PROIDD, PRONME, PRODSC, USEGBN, DISSER) VALUES
    ('0601',   'LE5129',  '화물정보수정입력',             '통관 서류를 만들기 전에 송장 정보를 수정합니다',         'Y', 610),
    ('0603',   'EE1020',  'EMS 신고용 상품등록',          '거래처 품목별 EMS 신고 품명과 HS 코드를 관리합니다',     'Y', 630),
    ('0707',   'RE0003',  '국가별 서비스 별칭적용',       '거래처가 쓰는 서비스 명칭을 서비스 코드에 연결합니다',   'Y', 770),
    ('0708',   'AE1111',  '사은품 마스터등록',            '거래처별 사은품 품목을 관리합니다',                      'Y', 780);

-- The terminal login holds the cargo correction without its folder, so it shows at the top.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('terminal', '0601', '화물정보수정입력'),
    ('staff', '0601', '화물정보수정입력'),
    ('staff', '0603', 'EMS신고용상품등록'),
    ('staff', '0707', '국가별서비스별칭적용'),
    ('staff', '0708', '사은품마스터등록');
