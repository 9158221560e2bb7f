INSERT INTO J101 (BUBNME) VALUES ('칼보물류(주)');

INSERT INTO I102 (DPTCDE, DPTNME, REMARK, BUNRUU, TAKCDE, SHTCDE) VALUES
    ('101', '경영지원팀',     '', '01', '',   'KY'),
    ('102', '고객지원팀',     '', '02', '',   'CS'),
    ('103', '전산팀',         '', '03', '',   'IT'),
    ('201', '인천터미널',     '', '04', '11', 'TM'),
    ('401', '집하팀',         '', '05', '13', 'PK'),
    ('601', '대리점지원팀',   '', '06', '',   'AS'),
    ('701', '영업대리점',     '', '07', '',   'AG');

-- Staff. 30100011 is a branch employee registered in department 701 under a number of the
-- older 3-series, 41000001 an agency of the older 4-series with staff of its own in G101.
INSERT INTO L101 (SABUNN, KORNME, DPTCDE, SABGBN, GIIGBN, SABTEL, MODTEL, STRDAT, ENDDAT, GIPCHK, SINGUU) VALUES
    ('22300001', '이정훈',       '103', '10', '',   '02-2660-1103', '010-3321-4410', '20230302', '', '',  ''),
    ('22400002', '박민준',       '102', '10', '',   '02-2660-1102', '010-5512-7781', '20240108', '', '',  ''),
    ('22400003', '최윤서',       '201', '10', '11', '032-743-2201', '010-8841-2290', '20240415', '', '',  ''),
    ('22500004', '정하늘',       '401', '20', '13', '051-602-4401', '010-2290-6613', '20250203', '', 'Y', ''),
    ('22500005', '김서연',       '101', '10', '',   '02-2660-1101', '010-7745-1032', '20250602', '', '',  ''),
    ('22500007', '문가영',       '601', '10', '',   '02-2660-1601', '010-6010-0007', '20250901', '', '',  ''),
    ('22200009', '송재원',       '102', '20', '',   '02-2660-1102', '010-4410-8823', '20220510', '20241231', '', ''),
    ('30100011', '한지민',       '701', '32', '',   '02-555-0311',  '010-3011-0011', '20210104', '', '',  ''),
    ('41000001', '해운대대리점', '701', '99', '',   '051-743-5500', '010-4100-0001', '20100301', '', '',  'HU'),
    ('22600006', '강남대리점',   '701', '99', '',   '02-3453-7700', '010-2260-0006', '20260105', '', '',  'GN');

-- Agency staff. Group 7: the branch employee's own row, two active staff of 41000001
-- and one who has left.
INSERT INTO G101 (SABUNN, SABUN1, KORNME, KORNM1, SABTEL, JIKGUP, STRDAT, ENDDAT, SABGRP) VALUES
    ('30100011', '30100011', '한지민', '한지민',       '1',      '', '20210104', '',         '7'),
    ('22500007', '22500007', '문가영', '',             '1',      '', '',         '',         '0'),
    ('41000001', '32500001', '윤도현', '해운대대리점', '101',    '', '20250310', '',         '7'),
    ('41000001', '32500002', '오세린', '해운대대리점', '102',    '', '20250310', '',         '7'),
    ('41000001', '32400003', '서준호', '해운대대리점', 'A00001', '', '20240902', '20250630', '7'),
    ('41000001', '32600001', '임채원', '해운대대리점', '103',    '', '20260112', '',         '0'),
    ('22600006', '32600002', '배수아', '강남대리점',   '201',    '', '20260120', '',         '0');

-- Customers: one served by each branch, one that has ended, and the layout holder. The layout
-- holder carries the company's own address and phone, so that its standard layouts' workbooks
-- load and create as a customer's would.
INSERT INTO L003 (CUSCDE, CUSNME, CUSZIP, CUSADD, CUSAD1, CUSCTY, TAXMAN, CUSTEL, CUSFAX, EUBTAE, JONMOK,
                  OPNDAT, ENDDAT, CUSMAL, HALRAT, WUNTYP, SINGBN, BIZSAB, CUSNUM, DANGBN, PIKAMT, CUSDAN,
                  CTCBAE, JPSANG, BISGBN, SERBUL, SEEGAN, JPCHUL, JUNSNG, ITMCHK, JP_KIX, AUTOKP) VALUES
    ('SYS0001', '표준양식',       '07807', '서울 강서구 마곡중앙로 161', '칼보물류(주) 본사', 'Seoul', '',  '02-2660-1100', '',             '',     '',
     '20200101', '', '',                     0,  '',   '',   '',         '',             '',   0,    0,
     'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'),
    ('QX00001', '(주)한빛무역',   '07282', '서울 영등포구 선유로 70',   '우리벤처타운 1205호', 'Seoul',   '정우성', '02-2631-4500', '02-2631-4501', '도소매', '화장품',
     '20240115', '', 'ship@hanbit.example',  10, '04', '01', '',         '107-86-12345', '01', 3000, 0,
     'N', 'N', 'N', 'N', 'Y', 'N', 'N', 'N', 'N', 'N'),
    ('QX00002', '미소코스메틱',   '48059', '부산 해운대구 센텀중앙로 78', '센텀그린타워 8층', 'Busan',   '문가영', '051-741-2200', '',             '제조',   '화장품',
     '20250401', '', 'cs@miso.example',      5,  '04', '01', '41000001', '617-81-55021', '02', 2500, 0,
     'N', 'Y', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'),
    ('QX00003', '누리패션',       '06232', '서울 강남구 테헤란로 212',   '5층',         'Seoul',   '권나래', '02-555-1212',  '',             '소매',   '의류',
     '20250820', '', 'order@nuri.example',   0,  '06', '01', '30100011', '220-87-90123', '01', 3000, 0,
     'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'),
    ('QX00004', '다온리빙',       '13529', '경기 성남시 분당구 판교역로 166', '',       'Seongnam', '배태민', '031-8017-3300', '',           '도소매', '생활용품',
     '20230610', '20241231', '',            0,  '04', '01', '',         '129-86-33001', '',   0,    0,
     'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');

INSERT INTO L005 (CUSCDE, TAKCDE) VALUES
    ('QX00001', '03'), ('QX00002', '03'), ('QX00003', '03'), ('QX00004', '03');

INSERT INTO L009 (CUSCDE) VALUES ('QX00002');

-- Teams and outbound routes.
INSERT INTO L225 (BANCDE, BANTME) VALUES
    ('T01', '서울1팀'), ('T02', '부산팀'), ('R10', '인천공항 출고'), ('R20', '부산항 출고');

-- Demo logins, one of each kind; all but 'legacy' use the password demo1234.
-- 'legacy' holds its password as typed (legacy1) until its first login stores the hash. The two
-- template users hold the rights a new customer login and a new agency login get; without a
-- password they cannot log in.
INSERT INTO L001 (USERID, USERNM, PASSWD, CUSCDE, SABUNN, LVLCDE, USERCK) VALUES
    ('admin',    '관리자',       '$pbkdf2-sha256$200000$4FgJ5QcQeRK6SkFbRt1rsw==$JMjYBdV9Z/GAQNrrQ6iX5XqKvswrjxlE/VuOgsxVOgc=', '',        '',         '103', 'Y'),
    ('cust01',   '한빛무역',     '$pbkdf2-sha256$200000$8AaCBAV5KZraLNNwzjynrg==$To/8IycOsAw6Zp1r7/8iO04SHvXzO4RUtZS16r1J8aQ=', 'QX00001', '',         '',    ''),
    ('cust03',   '누리패션',     '$pbkdf2-sha256$200000$8AaCBAV5KZraLNNwzjynrg==$To/8IycOsAw6Zp1r7/8iO04SHvXzO4RUtZS16r1J8aQ=', 'QX00003', '',         '',    ''),
    ('branch3',  '한지민',       '$pbkdf2-sha256$200000$wG6l+Wa8anwauCfXgd24iA==$npqQ5V/++69JXm8M/Zn9XZh6upabS3a/gtmHquWHrvQ=', '',        '30100011', '701', ''),
    ('branch4',  '해운대대리점', '$pbkdf2-sha256$200000$0dWAPOnqFAHv2sXJQOYOiw==$NdxTdZpJzI4UH55hQzjYGQvgBf/E+HPZDm+cMwWKT5s=', '',        '41000001', '701', ''),
    ('terminal', '최윤서',       '$pbkdf2-sha256$200000$HEoGGzlu77JWiIQUAJQLcQ==$+k2D2ZQFE6HbfKTa9WUtZFzBFkbOf3EpSmJ6SgSgg08=', '',        '22400003', '201', ''),
    ('pickup',   '정하늘',       '$pbkdf2-sha256$200000$U+GGzTZxz9qalD5FDV36Zg==$Iit/bVnvmuF2ltibXZaoVcppXwmyPuSz2sK/3l/fsOk=', '',        '22500004', '401', ''),
    ('staff',    '박민준',       '$pbkdf2-sha256$200000$ruBNIB6ep7TqF1wfeYdcmA==$XOWPGrzAnXTZFwWP9jWLZBpZnm/qsEOZ9Atuy2rvOXA=', '',        '22400002', '102', ''),
    ('legacy',   '이정훈',       'legacy1',                                                                                        '',        '22300001', '103', ''),
    ('시스템코드',       '거래처 권한 원본',   '', '', '', '', ''),
    ('시스템영업대리점', '대리점 권한 원본',   '', '', '', '', '');

-- Countries, each with the port code the order templates list beside the currency.
INSERT INTO R001 (GUKGAA, GUKNME, ENGNME, TAKCDE, GIKBAE, TONHWA, GUKBUL, EMSCHK, PODCOD) VALUES
    ('KR', '대한민국',   'KOREA',          '',   'N', 'KRW', 'KOREA,SOUTH KOREA',            'N', 'KRICN'),
    ('JP', '일본',       'JAPAN',          '01', 'Y', 'JPY', 'JAPAN,JPN',                    'Y', 'JPTYO'),
    ('US', '미국',       'UNITED STATES',  '',   'Y', 'USD', 'UNITED STATES,USA,US',         'Y', 'USNYC'),
    ('CN', '중국',       'CHINA',          '',   'N', 'CNY', 'CHINA,PRC',                    'Y', 'CNSHA'),
    ('SG', '싱가포르',   'SINGAPORE',      '',   'Y', 'SGD', 'SINGAPORE',                    'Y', 'SGSIN'),
    ('MY', '말레이시아', 'MALAYSIA',       '',   'Y', 'MYR', 'MALAYSIA',                     'Y', 'MYKUL'),
    ('IN', '인도',       'INDIA',          '',   'N', 'INR', 'INDIA',                        'Y', 'INDEL'),
    ('IT', '이탈리아',   'ITALY',          '',   'N', 'EUR', 'ITALY',                        'Y', 'ITMIL'),
    ('MO', '마카오',     'MACAO',          '',   'N', 'MOP', 'MACAO,MACAU',                  'Y', 'MOMFM'),
    ('TH', '태국',       'THAILAND',       '',   'Y', 'THB', 'THAILAND',                     'Y', 'THBKK');

-- HS codes of the demo shipments' goods; 3304.99 is listed under two item names.
INSERT INTO E110 (HSCODE, KORITM, SINITM, BUNRU1, BUNRU2) VALUES
    ('330410', '입술화장용 제품',         'Lip make-up preparations',      '화학공업 생산품', '화장품'),
    ('330499', '기초화장용 제품',         'Skin care preparations',        '화학공업 생산품', '화장품'),
    ('330499', '메이크업용 제품',         'Make-up preparations',          '화학공업 생산품', '화장품'),
    ('340130', '세안용 유기계면활성제품', 'Washing preparations for skin', '화학공업 생산품', '비누'),
    ('610910', '면제 티셔츠',             'T-shirts of cotton, knitted',   '방직용 섬유',     '의류(편물)'),
    ('611030', '인조섬유제 스웨터',       'Sweaters of man-made fibres',   '방직용 섬유',     '의류(편물)');

-- Declared item name categories for the order template's reference sheet.
INSERT INTO E111 (ITMSIN) VALUES
    ('Cosmetics'),
    ('Apparel'),
    ('Food supplements'),
    ('Books'),
    ('Electronics accessories');

-- Chinese regions for the order template's reference sheet.
INSERT INTO E112 (ZIPCDE, CNCODE) VALUES
    ('010',  '北京市 北京市 东城区'),
    ('021',  '上海市 上海市 黄浦区'),
    ('020',  '广东省 广州市 天河区'),
    ('0755', '广东省 深圳市 南山区'),
    ('0755', '广东省 深圳市 福田区');

-- Declared goods of the cosmetics exporter, by the item texts its order sheets carry.
INSERT INTO E105 (CUSCDE, ITMLST, HSCODE, ITMSIN) VALUES
    ('QX00001', 'Snail Repair Cream 50ml', '330499', 'Skin cream'),
    ('QX00001', 'Hydrating Toner 150ml',   '330499', 'Skin toner'),
    ('QX00001', 'Lip Tint 4g',             '330410', 'Lip makeup');

-- The words the demo customers' order files use for a service, per destination country. Order
-- intake reads them only for a customer switched to them (L003.SERBUL 'Y'), which none of the
-- demo customers is yet.
INSERT INTO R003 (CUSCDE, GUKGAA, SERGBN, SERBUL, REMARK) VALUES
    ('QX00001', 'JP', '04', 'EMS,EXPRESS,특급',           '일본 주문서'),
    ('QX00001', 'JP', '06', 'K-PACKET,KPACKET,소형',      '일본 주문서'),
    ('QX00001', 'US', '04', 'EMS,EXPRESS',                '아마존 주문서'),
    ('QX00001', 'US', '05', 'EMS PREMIUM,PREMIUM',        '아마존 주문서'),
    ('QX00002', 'CN', '04', 'EMS,特快',                   ''),
    ('QX00002', 'SG', '06', 'K-PACKET,REGISTERED SMALL',  '쇼피 주문서'),
    ('QX00003', 'JP', '01', 'SAGAWA,佐川',                '');

-- Menu rights of the demo logins (admin is a super user and needs none).
-- Customer login: order intake, waybill printing and tracking.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('cust01', '01', '주문관리'),
    ('cust01', '0101', '주문정보생성'),
    ('cust01', '0102', '주문서매칭마스터등록'),
    ('cust01', '0103', '송화인타이틀변경등록'),
    ('cust01', '0104', '기초정보관리'),
    ('cust01', '02', '송장출력'),
    ('cust01', '0201', '송장출력'),
    ('cust01', '0202', '건별송장출력'),
    ('cust01', '0206', '프린터설정'),
    ('cust01', '03', '추적/고객서비스'),
    ('cust01', '0301', '배송조회'),
    ('cust01', '030101', '송장추적조회'),
    ('cust01', '030102', '송수화인데이터검색');

-- Branch employee: waybill printing, tracking and C/S.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('branch3', '02', '송장출력'),
    ('branch3', '0201', '송장출력'),
    ('branch3', '0202', '건별송장출력'),
    ('branch3', '03', '추적/고객서비스'),
    ('branch3', '0301', '배송조회'),
    ('branch3', '030101', '송장추적조회'),
    ('branch3', '030102', '송수화인데이터검색'),
    ('branch3', '030103', '배송데이터조회'),
    ('branch3', '0302', 'C/S진행내역조회'),
    ('branch3', '0303', '일별거래처집하내역서조회');

-- Agency: tracking and C/S, and its balance ledger.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('branch4', '03', '추적/고객서비스'),
    ('branch4', '0301', '배송조회'),
    ('branch4', '030101', '송장추적조회'),
    ('branch4', '030102', '송수화인데이터검색'),
    ('branch4', '030103', '배송데이터조회'),
    ('branch4', '0302', 'C/S진행내역조회'),
    ('branch4', '0303', '일별거래처집하내역서조회'),
    ('branch4', '05', '정산'),
    ('branch4', '0505', '잔액수불원장');

-- Terminal: terminal work and rates, and tracking.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('terminal', '03', '추적/고객서비스'),
    ('terminal', '0301', '배송조회'),
    ('terminal', '030101', '송장추적조회'),
    ('terminal', '04', '터미널/요금'),
    ('terminal', '0401', '터미널작업'),
    ('terminal', '040101', '터미널중량등록정보입력'),
    ('terminal', '040103', '출고스캔등록'),
    ('terminal', '0402', '요금/권역마스터'),
    ('terminal', '040201', 'EMS요금코드마스터'),
    ('terminal', '040202', 'EMS프리미엄요금코드마스터'),
    ('terminal', '040203', 'EMS추가할증요금코드마스터'),
    ('terminal', '040204', 'KPACKET요금코드마스터'),
    ('terminal', '040205', '사가와요금코드마스터'),
    ('terminal', '040206', '국가별권역마스터'),
    ('terminal', '040207', '서비스별권역별배송불가설정');

-- Pickup point: waybill printing, delivery inquiries and the pickup statement.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('pickup', '02', '송장출력'),
    ('pickup', '0201', '송장출력'),
    ('pickup', '03', '추적/고객서비스'),
    ('pickup', '0301', '배송조회'),
    ('pickup', '030101', '송장추적조회'),
    ('pickup', '030103', '배송데이터조회'),
    ('pickup', '0303', '일별거래처집하내역서조회');

-- Customer service: every screen of the menu; the Sagawa rates are held but out of use, so
-- they don't show.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('staff', '01', '주문관리'),
    ('staff', '0101', '주문정보생성'),
    ('staff', '0102', '주문서매칭마스터등록'),
    ('staff', '0103', '송화인타이틀변경등록'),
    ('staff', '0104', '기초정보관리'),
    ('staff', '02', '송장출력'),
    ('staff', '0201', '송장출력'),
    ('staff', '0202', '건별송장출력'),
    ('staff', '0203', '기표지송장출력'),
    ('staff', '0205', '송장체번정보'),
    ('staff', '0206', '프린터설정'),
    ('staff', '0207', 'KSE라벨그림출력'),
    ('staff', '03', '추적/고객서비스'),
    ('staff', '0301', '배송조회'),
    ('staff', '030101', '송장추적조회'),
    ('staff', '030102', '송수화인데이터검색'),
    ('staff', '030103', '배송데이터조회'),
    ('staff', '0302', 'C/S진행내역조회'),
    ('staff', '0303', '일별거래처집하내역서조회'),
    ('staff', '04', '터미널/요금'),
    ('staff', '0401', '터미널작업'),
    ('staff', '040101', '터미널중량등록정보입력'),
    ('staff', '040103', '출고스캔등록'),
    ('staff', '0402', '요금/권역마스터'),
    ('staff', '040201', 'EMS요금코드마스터'),
    ('staff', '040202', 'EMS프리미엄요금코드마스터'),
    ('staff', '040203', 'EMS추가할증요금코드마스터'),
    ('staff', '040204', 'KPACKET요금코드마스터'),
    ('staff', '040205', '사가와요금코드마스터'),
    ('staff', '040206', '국가별권역마스터'),
    ('staff', '040207', '서비스별권역별배송불가설정'),
    ('staff', '05', '정산'),
    ('staff', '0501', '정산데이터조회'),
    ('staff', '0502', '입금입력'),
    ('staff', '0503', '매출입력'),
    ('staff', '0504', '잔액수불작업'),
    ('staff', '0505', '잔액수불원장'),
    ('staff', '0506', '거래처별집계'),
    ('staff', '07', '기초정보'),
    ('staff', '0701', '거래처마스터입력'),
    ('staff', '0702', '부서마스터입력'),
    ('branch3', '07', '기초정보'),
    ('branch3', '0701', '거래처마스터입력'),
    ('branch4', '07', '기초정보'),
    ('branch4', '0701', '거래처마스터입력'),
    ('branch3', '0705', '대리점사원마스터입력'),
    ('branch4', '0705', '대리점사원마스터입력'),
    ('legacy', '07', '기초정보'),
    ('legacy', '0701', '거래처마스터입력'),
    ('staff', '0703', '사원등록'),
    ('staff', '0704', '영업대리점등록'),
    ('staff', '0705', '대리점사원마스터입력'),
    ('staff', '08', '시스템관리'),
    ('staff', '0803', '공지사항'),
    ('staff', '0706', '국가코드마스터'),
    ('staff', '0707', '국가별서비스별칭적용'),
    ('staff', '0708', '사은품마스터등록');

-- Rights the customer logins get (template user '시스템코드').
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('시스템코드', '01', '주문관리'),
    ('시스템코드', '0101', '주문정보생성'),
    ('시스템코드', '0102', '주문서매칭마스터등록'),
    ('시스템코드', '02', '송장출력'),
    ('시스템코드', '0201', '송장출력'),
    ('시스템코드', '0202', '건별송장출력'),
    ('시스템코드', '03', '추적/고객서비스'),
    ('시스템코드', '0301', '배송조회'),
    ('시스템코드', '030101', '송장추적조회');

-- Rights the sales-agency logins get (template user '시스템영업대리점').
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('시스템영업대리점', '03', '추적/고객서비스'),
    ('시스템영업대리점', '0301', '배송조회'),
    ('시스템영업대리점', '030101', '송장추적조회'),
    ('시스템영업대리점', '030102', '송수화인데이터검색'),
    ('시스템영업대리점', '0303', '일별거래처집하내역서조회'),
    ('시스템영업대리점', '05', '정산'),
    ('시스템영업대리점', '0505', '잔액수불원장');

-- Old-password login: tracking and C/S.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('legacy', '03', '추적/고객서비스'),
    ('legacy', '0301', '배송조회'),
    ('legacy', '030101', '송장추적조회'),
    ('legacy', '0302', 'C/S진행내역조회');

-- Gift items of the cosmetics exporter: the two gift sets its demo parcels carry (the pouch set
-- with two items), and a retired one.
INSERT INTO A111 (CUSCDE, ADMSLN, TITLES, LOCITM, ENGITM, ITMURL, TONGFA, ITMAMT, USEGBN) VALUES
    ('QX00001', 1, '샘플파우치', '샘플 파우치', 'Sample pouch', '', 'USD', 2, 'Y'),
    ('QX00001', 2, '핸드크림', '핸드크림 30ml', 'Hand cream 30ml', '', 'USD', 3.5, 'Y'),
    ('QX00001', 3, '마스크팩', '마스크팩 1매', 'Sheet mask', '', 'USD', 1, 'N'),
    ('QX00001', 4, '샘플파우치', '립밤 미니', 'Mini lip balm', '', 'USD', 1.5, 'Y');

-- Notices: twenty from the head office's author (22300001, the setting HeadOfficeNoticeAuthor
-- of the demo) and seven from the Haeundae branch (41000001).
INSERT INTO S105 (BBSSER, SABUNN, USRTTL, CONTXT, ADFILE, ADFYMM, REGDAT, SCHCNT)
SELECT N, IF(N MOD 4 = 3 AND N < 29, '41000001', '22300001'),
       IF(N MOD 4 = 3 AND N < 29, CONCAT('해운대지사 안내 ', N), CONCAT('본사 공지 ', N)),
       CONCAT('공지 내용 ', N, '\r\n문의는 고객센터로 연락해 주세요.'), '', '',
       DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 28 - N DAY), '%Y%m%d'), N MOD 7
FROM (SELECT 1 + a.i + 10 * b.i AS N
      FROM (SELECT 0 i UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5
            UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) a,
           (SELECT 0 i UNION SELECT 1 UNION SELECT 2) b) n
WHERE N <= 27;

-- The second customer login holds the same rights as the first.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) SELECT 'cust03', PRDLVL, PRDNME FROM J131 WHERE USERID = 'cust01';
