-- Carriers: 'T' marks EDI partners; 'S', 'Y' terminal branch kinds, 'Z' another branch kind.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMAR2) VALUES
    ('C-025', '01', '사가와',         '택배사', 'T'),
    ('C-025', '02', '우체국택배',     '택배사', ''),
    ('C-025', '03', '대한통운',       '택배사', ''),
    ('C-025', '04', 'EMS',            '택배사', ''),
    ('C-025', '05', 'EMS 프리미엄',   '택배사', ''),
    ('C-025', '06', 'K-Packet',       '택배사', ''),
    ('C-025', 'SB', '자체송장',       '택배사', ''),
    ('C-025', '11', '인천공항터미널', '택배사', 'S'),
    ('C-025', '12', '김포화물터미널', '택배사', 'Y'),
    ('C-025', '13', '부산집하지점',   '택배사', 'Z');

-- Branch kinds with their carrier.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMAR3) VALUES
    ('C-009', '11', '인천공항터미널', '지점택배사', '04'),
    ('C-009', '12', '김포화물터미널', '지점택배사', '04'),
    ('C-009', '13', '부산집하지점',   '지점택배사', '03');

INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-016', '01', '5123', '대한통운 바코드 고정번호');

-- Price types; JOBNME names the rate column of R002.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('W-002', '01', '일반단가', 'YOGUM1'),
    ('W-002', '02', '우대단가', 'YOGUM2');

INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK) VALUES
    ('I-010', '10', '정규직',   '사원구분', '공통'),
    ('I-010', '20', '계약직',   '사원구분', '공통'),
    ('I-010', '31', '지점장',   '사원구분', '지점'),
    ('I-010', '32', '지점사원', '사원구분', '지점'),
    ('I-010', '99', '대리점',   '사원구분', '공통');

-- Further common codes (J104) for the demo: the categories the screens read besides the
-- carriers, branch kinds, barcode prefix, price types and staff kinds.

-- Services. REMAR4 is the short name printed on labels; REMAR5 'Y' = offered in pop-ups.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMAR4, REMAR5) VALUES
    ('W-001', '01', '사가와',           '서비스구분', 'SAGAWA',      'Y'),
    ('W-001', '04', 'EMS',              '서비스구분', 'EMS',         'Y'),
    ('W-001', '05', 'EMS 프리미엄',     '서비스구분', 'EMS PREMIUM', 'Y'),
    ('W-001', '06', 'K-Packet',         '서비스구분', 'K-PACKET',    'Y'),
    ('W-001', '13', '국제등기소형포장물', '서비스구분', 'REGISTERED',  ''),
    ('W-001', '14', 'K-Packet Light',   '서비스구분', 'K-PACKET L',  '');

-- Pickup (delivery) kinds of a waybill: 1 normal outbound, 2 return pickup, 3 exchange, 4 inbound.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-008', '1', '일반출고', '픽업구분'),
    ('C-008', '2', '반품픽업', '픽업구분'),
    ('C-008', '3', '맞교환',   '픽업구분'),
    ('C-008', '4', '해외입고', '픽업구분');

-- Freight payment and transport kinds (WIPGBN, AIRGBN, DOOGBN, J115.TAKCD1): 2 collect, 3 credit.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-010', '1', '선불', '정산구분'),
    ('C-010', '2', '착불', '정산구분'),
    ('C-010', '3', '신용', '정산구분');

-- Air freight kinds, the second list the terminal screens show AIRGBN with.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('R-002', '1', '항공선불', '항공선착불'),
    ('R-002', '2', '항공착불', '항공선착불'),
    ('R-002', '3', '항공신용', '항공선착불');

-- Delivery states of a waybill; C/S sets 03 on loss and 04 on damage.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-001', '01', '배송완료', '배송상태'),
    ('C-001', '02', '반송',     '배송상태'),
    ('C-001', '03', '분실',     '배송상태'),
    ('C-001', '04', '파손',     '배송상태');

-- Item kinds of a shipment (CN23 content boxes).
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, CDENM2, JOBNME) VALUES
    ('W-005', '1', '샘플', 'Sample',      '상품구분'),
    ('W-005', '2', '선물', 'Gift',        '상품구분'),
    ('W-005', '3', '상품', 'Merchandise', '상품구분'),
    ('W-005', '4', '서류', 'Document',    '상품구분');

-- Goods types; the order check accepts exactly these four codes.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('W-006', 'EM', 'EMS 비서류',     '물품종류'),
    ('W-006', 'EE', 'EMS 서류',       '물품종류'),
    ('W-006', 'RE', 'K-Packet',       '물품종류'),
    ('W-006', 'RL', 'K-Packet Light', '물품종류');

-- Customer declaration list kinds (L003.SINGBN).
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('W-007', '01', '목록신고',       '신고목록구분'),
    ('W-007', '02', '간이수출신고',   '신고목록구분'),
    ('W-007', '03', '일반수출신고',   '신고목록구분');

-- Yes/no kinds of the customer's insurance and customs-information flags.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-038', 'Y', '예',     '여부'),
    ('C-038', 'N', '아니오', '여부');

-- Customer print-item kinds (L003.PRNITM).
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('J-104', '01', '상품명',        '출력품목구분'),
    ('J-104', '02', '상품명+옵션',   '출력품목구분'),
    ('J-104', '03', '신고용상품명',  '출력품목구분');

-- Customer label layout types (LAYTYP).
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-026', '01', '표준라벨',     '라벨레이아웃'),
    ('C-026', '02', '상품목록형',   '라벨레이아웃'),
    ('C-026', '03', '주문번호형',   '라벨레이아웃');

-- Agency kinds (L101.TRRCDE).
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-046', '01', '직영대리점', '대리점구분'),
    ('C-046', '02', '위탁대리점', '대리점구분'),
    ('C-046', '03', '개인대리점', '대리점구분');

-- Job grades of agency staff (G101.JIKGUP).
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('I-011', '10', '대표',     '직급'),
    ('I-011', '20', '소장',     '직급'),
    ('I-011', '30', '사무원',   '직급'),
    ('I-011', '40', '집하기사', '직급');

-- C/S progress of a line: 1 in progress, 2 completed.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-015', '1', '진행', 'C/S진행상황'),
    ('C-015', '2', '완료', 'C/S진행상황');

-- C/S consultation types. REMARK 'Y' = offered; REMAR3 = branch penalty amount (codes 40-48).
-- 12 loss, 13 damage and 20 claim open a claim; '배송지연' is listed first.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK, REMAR3) VALUES
    ('C-032', '10', '일반문의',           'C/S상담유형', 'Y', ''),
    ('C-032', '11', '배송조회',           'C/S상담유형', 'Y', ''),
    ('C-032', '12', '분실',               'C/S상담유형', 'Y', ''),
    ('C-032', '13', '파손',               'C/S상담유형', 'Y', ''),
    ('C-032', '20', '클레임',             'C/S상담유형', 'Y', ''),
    ('C-032', '30', '배송지연',           'C/S상담유형', 'Y', ''),
    ('C-032', '40', '불친절',             'C/S상담유형', 'Y', '30000'),
    ('C-032', '41', '배달약속 불이행',    'C/S상담유형', 'Y', '20000'),
    ('C-032', '42', '배달완료 허위등록',  'C/S상담유형', 'Y', '50000'),
    ('C-032', '43', '임의반송',           'C/S상담유형', 'Y', '30000'),
    ('C-032', '44', '고객과 말다툼',      'C/S상담유형', 'Y', '30000'),
    ('C-032', '45', '임의무단방치',       'C/S상담유형', 'Y', '30000'),
    ('C-032', '46', '임의 대리인계',      'C/S상담유형', 'Y', '20000'),
    ('C-032', '47', '화물취급불량',       'C/S상담유형', 'Y', '50000'),
    ('C-032', '48', '화물 사취',          'C/S상담유형', 'Y', '100000'),
    ('C-032', '90', '기타(사용중지)',     'C/S상담유형', '',  '');

-- C/S attachment mark of a line (L114.CHURII).
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-055', 'Y', '파일첨부', 'C/S처리구분'),
    ('C-055', 'N', '미첨부',   'C/S처리구분');

-- Marketplace order sources, listed in REMAR3 order: 85 Lazada, 81 eBay.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMAR3) VALUES
    ('A-001', '85', 'Lazada', '주문API연동', '1'),
    ('A-001', '81', 'eBay',   '주문API연동', '2');

-- Order-sheet field catalogue for the matching master, one row per target field of the order
-- grid: CDENME title, REMARK target field, REMAR5 'Y' offered, REMAR6 'p' highlighted.
-- 10-10 and 10-17 are the companion rows written with 국가코드 and 주코드; removing those two
-- matchings also removes 10-3 and 10-41, so both are kept out of the offered list, where a
-- user's own matching could be lost that way. 36-1 is the customer's own waybill number.
-- Before a layout is chosen, codes from '45' on (the 50-xx rows) are listed to the IT desk only.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK, REMAR5, REMAR6) VALUES
    ('C-031', '10-01', '서비스구분',           '주문서매칭항목', 'SERGBN', 'Y', 'p'),
    ('C-031', '10-02', '주문번호',             '주문서매칭항목', 'ORDCDE', 'Y', ''),
    ('C-031', '10-03', '수화인명',             '주문서매칭항목', 'MEMNME', 'Y', 'p'),
    ('C-031', '10-04', '수화인전화번호',       '주문서매칭항목', 'OWNTEL', 'Y', ''),
    ('C-031', '10-05', '수화인핸드폰번호',     '주문서매칭항목', 'MODTEL', 'Y', ''),
    ('C-031', '10-06', '배송메모',             '주문서매칭항목', 'ADMEMO', 'Y', ''),
    ('C-031', '10-07', '주문처명',             '주문서매칭항목', 'ORDNME', 'Y', ''),
    ('C-031', '10-08', '픽업구분',             '주문서매칭항목', 'PIKCHK', 'Y', ''),
    ('C-031', '10-09', '국가코드',             '주문서매칭항목', 'GUKGAA', 'Y', 'p'),
    ('C-031', '10-10', '국가명',               '주문서매칭항목', 'GUKNME', '',  ''),
    ('C-031', '10-11', '수화인우편번호',       '주문서매칭항목', 'OWNZIP', 'Y', 'p'),
    ('C-031', '10-12', '수화인주소1',          '주문서매칭항목', 'OWNAD1', 'Y', 'p'),
    ('C-031', '10-13', '수화인주소2',          '주문서매칭항목', 'OWNAD2', 'Y', ''),
    ('C-031', '10-14', '수화인주소3',          '주문서매칭항목', 'OWNAD3', 'Y', ''),
    ('C-031', '10-15', '수화인도시',           '주문서매칭항목', 'OWNAD4', 'Y', ''),
    ('C-031', '10-16', '주코드',               '주문서매칭항목', 'OWNAD5', 'Y', ''),
    ('C-031', '10-17', '미국주코드',           '주문서매칭항목', 'HANCDE', '',  ''),
    ('C-031', '10-18', '수화인전화(국가번호)', '주문서매칭항목', 'OWNTE1', 'Y', 'p'),
    ('C-031', '10-19', '수화인전화(지역)',     '주문서매칭항목', 'OWNTE2', 'Y', 'p'),
    ('C-031', '10-20', '수화인전화(국번)',     '주문서매칭항목', 'OWNTE3', 'Y', 'p'),
    ('C-031', '10-21', '수화인전화(번호)',     '주문서매칭항목', 'OWNTE4', 'Y', 'p'),
    ('C-031', '10-22', '정산구분',             '주문서매칭항목', 'WIPGBN', 'Y', ''),
    ('C-031', '10-23', '수화인이메일',         '주문서매칭항목', 'OWNEML', 'Y', ''),
    ('C-031', '10-24', '주문순번',             '주문서매칭항목', 'ORDSER', 'Y', ''),
    ('C-031', '10-25', '운송구분',             '주문서매칭항목', 'AIRGBN', 'Y', ''),
    ('C-031', '10-26', '수화인영문명',         '주문서매칭항목', 'ENGNME', 'Y', ''),
    ('C-031', '10-27', '수화인영문주소1',      '주문서매칭항목', 'ENGADD', 'Y', ''),
    ('C-031', '10-28', '수화인영문주소2',      '주문서매칭항목', 'ENGAD2', 'Y', ''),
    ('C-031', '10-29', '할인금액',             '주문서매칭항목', 'HALAMT', 'Y', ''),
    ('C-031', '10-3',  '항공운임',             '주문서매칭항목', 'ARIAMT', '',  ''),
    ('C-031', '10-41', '미국주명',             '주문서매칭항목', 'HANNME', '',  ''),
    ('C-031', '11-01', '상품명',               '주문서매칭항목', 'ITMLST', 'Y', 'p'),
    ('C-031', '11-02', '상품옵션',             '주문서매칭항목', 'ITMOPT', 'Y', ''),
    ('C-031', '11-03', '상품수량',             '주문서매칭항목', 'ORDQTY', 'Y', ''),
    ('C-031', '11-04', '내품단가',             '주문서매칭항목', 'ORDAMT', 'Y', 'p'),
    ('C-031', '11-05', 'HS코드',               '주문서매칭항목', 'HSCODE', 'Y', 'p'),
    ('C-031', '11-06', '원산지',               '주문서매칭항목', 'WONSAN', 'Y', 'p'),
    ('C-031', '11-07', '실중량',               '주문서매칭항목', 'WEIGHT', 'Y', ''),
    ('C-031', '11-08', '신고용상품명',         '주문서매칭항목', 'ITMSIN', 'Y', 'p'),
    ('C-031', '11-09', '상품코드',             '주문서매칭항목', 'PRDCDE', 'Y', ''),
    ('C-031', '11-10', '통화',                 '주문서매칭항목', 'DAAJNG', 'Y', ''),
    ('C-031', '11-11', '상품옵션2',            '주문서매칭항목', 'ITMOP1', 'Y', ''),
    ('C-031', '11-12', '개별금액',             '주문서매칭항목', 'ITMAMT', 'Y', ''),
    ('C-031', '11-13', '상품재질',             '주문서매칭항목', 'ITMQTL', 'Y', ''),
    ('C-031', '11-14', '상품URL',              '주문서매칭항목', 'ITMURL', 'Y', ''),
    ('C-031', '11-15', '회원ID',               '주문서매칭항목', 'MEMIDD', 'Y', ''),
    ('C-031', '11-16', '기타내역',             '주문서매칭항목', 'GIITAR', 'Y', ''),
    ('C-031', '11-17', 'HEX상품명',            '주문서매칭항목', 'HEXITM', 'Y', ''),
    ('C-031', '12-01', '상품구분',             '주문서매칭항목', 'ITMGBN', 'Y', ''),
    ('C-031', '12-02', '관세청제공정보',       '주문서매칭항목', 'GWANSE', 'Y', ''),
    ('C-031', '12-03', '보험가입여부',         '주문서매칭항목', 'BOOHUM', 'Y', 'p'),
    ('C-031', '12-04', '물품종류',             '주문서매칭항목', 'ITMTYP', 'Y', 'p'),
    ('C-031', '12-05', '수출이행등록',         '주문서매칭항목', 'CHLYES', 'Y', ''),
    ('C-031', '12-06', '폭(너비)',             '주문서매칭항목', 'SGAROO', 'Y', 'p'),
    ('C-031', '12-07', '길이',                 '주문서매칭항목', 'SSEROO', 'Y', 'p'),
    ('C-031', '12-08', '높이',                 '주문서매칭항목', 'HEIGHT', 'Y', 'p'),
    ('C-031', '12-09', '보험가입금액',         '주문서매칭항목', 'BOOAMT', 'Y', ''),
    ('C-031', '12-10', '수출신고번호',         '주문서매칭항목', 'CHLNUM', 'Y', ''),
    ('C-031', '12-11', '전량분할발송',         '주문서매칭항목', 'BUNYES', 'Y', ''),
    ('C-031', '12-12', '선기적포장개수',       '주문서매칭항목', 'SUNPOO', 'Y', ''),
    ('C-031', '12-13', '수출신고번호2',        '주문서매칭항목', 'CHLNU2', 'Y', ''),
    ('C-031', '12-14', '전량분할발송2',        '주문서매칭항목', 'BUNYE2', 'Y', ''),
    ('C-031', '12-15', '선기적포장개수2',      '주문서매칭항목', 'SUNPO2', 'Y', ''),
    ('C-031', '12-16', '수출신고번호3',        '주문서매칭항목', 'CHLNU3', 'Y', ''),
    ('C-031', '12-17', '전량분할발송3',        '주문서매칭항목', 'BUNYE3', 'Y', ''),
    ('C-031', '12-18', '선기적포장개수3',      '주문서매칭항목', 'SUNPO3', 'Y', ''),
    ('C-031', '12-19', '수출신고번호4',        '주문서매칭항목', 'CHLNU4', 'Y', ''),
    ('C-031', '12-20', '전량분할발송4',        '주문서매칭항목', 'BUNYE4', 'Y', ''),
    ('C-031', '12-21', '선기적포장개수4',      '주문서매칭항목', 'SUNPO4', 'Y', ''),
    ('C-031', '12-22', '추천우체국코드',       '주문서매칭항목', 'CHPOST', 'Y', ''),
    ('C-031', '12-23', '수출면장',             '주문서매칭항목', 'CHLMUN', 'Y', ''),
    ('C-031', '12-24', '부피중량제외여부',     '주문서매칭항목', 'WE2YES', 'Y', ''),
    ('C-031', '12-25', '참고중량',             '주문서매칭항목', 'WEGIHT', 'Y', ''),
    ('C-031', '12-26', '참고부피중량',         '주문서매칭항목', 'WEGIH2', 'Y', ''),
    ('C-031', '20-01', '송화주명',             '주문서매칭항목', 'SNDNME', 'Y', ''),
    ('C-031', '20-02', '송화인우편번호',       '주문서매칭항목', 'SNDZIP', 'Y', ''),
    ('C-031', '20-03', '송화인주소1',          '주문서매칭항목', 'SNDAD1', 'Y', ''),
    ('C-031', '20-04', '송화인주소2',          '주문서매칭항목', 'SNDAD2', 'Y', ''),
    ('C-031', '20-05', '송화인전화번호',       '주문서매칭항목', 'SNDTEL', 'Y', ''),
    ('C-031', '20-06', '송화인도시',           '주문서매칭항목', 'SNDCTY', 'Y', ''),
    ('C-031', '20-07', '송화인핸드폰번호',     '주문서매칭항목', 'SNDMOD', 'Y', ''),
    ('C-031', '36-1',  '송장번호',             '주문서매칭항목', 'DUNCDE', 'Y', ''),
    ('C-031', '36-2',  'EMS송장번호',          '주문서매칭항목', 'CHNCDE', 'Y', ''),
    ('C-031', '50-01', '다국어이름',           '주문서매칭항목', 'NAMEJP', 'Y', ''),
    ('C-031', '50-02', '구매자영문이름',       '주문서매칭항목', 'OWNENG', 'Y', ''),
    ('C-031', '50-03', '주문일자',             '주문서매칭항목', 'ORDDAT', 'Y', ''),
    ('C-031', '50-04', '부피중량',             '주문서매칭항목', 'WEIGH2', 'Y', ''),
    ('C-031', '50-05', '총포장갯수',           '주문서매칭항목', 'POOQTY', 'Y', ''),
    ('C-031', '50-06', 'BRS번호',              '주문서매칭항목', 'BRSNUM', 'Y', ''),
    ('C-031', '50-07', 'IOSS번호',             '주문서매칭항목', 'IOSNUM', 'Y', ''),
    ('C-031', '50-08', '접수일자',             '주문서매칭항목', 'JUPDAT', 'Y', ''),
    ('C-031', '50-09', '쇼핑몰URL',            '주문서매칭항목', 'URLNME', 'Y', '');

-- Lazada (85) matching: CDENME target field, JOBNME staged column, REMAR2 caption, REMARK column.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK, REMAR2) VALUES
    ('W-205', '01', 'MEMNME', 'MEMNME', 'A', '수화인명'),
    ('W-205', '02', 'GUKGAA', 'GUKGAA', 'B', '국가코드'),
    ('W-205', '03', 'OWNZIP', 'OWNZIP', 'C', '수화인우편번호'),
    ('W-205', '04', 'OWNAD1', 'OWNAD1', 'D', '수화인주소1'),
    ('W-205', '05', 'OWNAD2', 'OWNAD2', 'E', '수화인주소2'),
    ('W-205', '06', 'OWNAD3', 'OWNAD3', 'F', '수화인주소3'),
    ('W-205', '07', 'OWNAD4', 'OWNAD4', 'G', '수화인도시'),
    ('W-205', '08', 'OWNTEL', 'OWNTEL', 'H', '수화인전화번호'),
    ('W-205', '09', 'ORDCDE', 'ORDCDE', 'I', '주문번호'),
    ('W-205', '10', 'ITMLST', 'ITMLST', 'J', '상품명'),
    ('W-205', '11', 'PRDCDE', 'PRDCDE', 'K', '상품코드'),
    ('W-205', '12', 'ORDAMT', 'ORDAMT', 'L', '내품단가');

-- The fields the row checks require that no marketplace order carries: their columns are shown
-- empty (no staged column of that name) for the user to fill before the orders are created.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK, REMAR2) VALUES
    ('W-205', '13', 'SERGBN', '', 'M', '서비스구분'),
    ('W-205', '14', 'HSCODE', '', 'N', 'HS코드'),
    ('W-205', '15', 'ITMSIN', '', 'O', '신고용상품명'),
    ('W-205', '16', 'WONSAN', '', 'P', '원산지'),
    ('W-205', '17', 'OWNTE1', '', 'Q', '수화인전화(국가번호)'),
    ('W-205', '18', 'OWNTE2', '', 'R', '수화인전화(지역)'),
    ('W-205', '19', 'OWNTE3', '', 'S', '수화인전화(국번)'),
    ('W-205', '20', 'OWNTE4', '', 'T', '수화인전화(번호)'),
    ('W-205', '21', 'BOOHUM', '', 'U', '보험가입여부'),
    ('W-205', '22', 'ITMTYP', '', 'V', '물품종류'),
    ('W-205', '23', 'SGAROO', '', 'W', '폭(너비)'),
    ('W-205', '24', 'SSEROO', '', 'X', '길이'),
    ('W-205', '25', 'HEIGHT', '', 'Y', '높이');

-- eBay (81) matching, as Lazada's; rows with REMAR3 'N' are left out of the load.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK, REMAR2, REMAR3) VALUES
    ('W-202', '01', 'MEMNME', 'MEMNME', 'A', '수화인명',       'Y'),
    ('W-202', '02', 'GUKGAA', 'GUKGAA', 'B', '국가코드',       'Y'),
    ('W-202', '03', 'OWNZIP', 'OWNZIP', 'C', '수화인우편번호', 'Y'),
    ('W-202', '04', 'OWNAD1', 'OWNAD1', 'D', '수화인주소1',    'Y'),
    ('W-202', '05', 'OWNAD2', 'OWNAD2', 'E', '수화인주소2',    'Y'),
    ('W-202', '06', 'OWNAD3', 'OWNAD3', 'F', '수화인주소3',    'Y'),
    ('W-202', '07', 'OWNAD4', 'OWNAD4', 'G', '수화인도시',     'Y'),
    ('W-202', '08', 'OWNTEL', 'OWNTEL', 'H', '수화인전화번호', 'Y'),
    ('W-202', '09', 'OWNEML', 'OWNEML', 'I', '수화인이메일',   'Y'),
    ('W-202', '10', 'ADMEMO', 'ADMEMO', 'J', '배송메모',       'Y'),
    ('W-202', '11', 'SERGBN', 'SERGBN', 'K', '서비스구분',     'Y'),
    ('W-202', '12', 'ORDCDE', 'ORDCDE', 'L', '주문번호',       'Y'),
    ('W-202', '13', 'ITMLST', 'ITMLST', 'M', '상품명',         'Y'),
    ('W-202', '14', 'PRDCDE', 'PRDCDE', 'N', '상품코드',       'N'),
    ('W-202', '15', 'ORDQTY', 'ORDQTY', 'O', '상품수량',       'Y'),
    ('W-202', '16', 'ORDAMT', 'ORDAMT', 'P', '내품단가',       'Y');

-- As for Lazada: the required fields eBay orders do not carry, for the user to fill.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK, REMAR2, REMAR3) VALUES
    ('W-202', '17', 'HSCODE', '', 'Q', 'HS코드',               'Y'),
    ('W-202', '18', 'ITMSIN', '', 'R', '신고용상품명',         'Y'),
    ('W-202', '19', 'WONSAN', '', 'S', '원산지',               'Y'),
    ('W-202', '20', 'OWNTE1', '', 'T', '수화인전화(국가번호)', 'Y'),
    ('W-202', '21', 'OWNTE2', '', 'U', '수화인전화(지역)',     'Y'),
    ('W-202', '22', 'OWNTE3', '', 'V', '수화인전화(국번)',     'Y'),
    ('W-202', '23', 'OWNTE4', '', 'W', '수화인전화(번호)',     'Y'),
    ('W-202', '24', 'BOOHUM', '', 'X', '보험가입여부',         'Y'),
    ('W-202', '25', 'ITMTYP', '', 'Y', '물품종류',             'Y'),
    ('W-202', '26', 'SGAROO', '', 'Z', '폭(너비)',             'Y'),
    ('W-202', '27', 'SSEROO', '', 'AA', '길이',                'Y'),
    ('W-202', '28', 'HEIGHT', '', 'AB', '높이',                'Y');

-- Mapping of order-sheet payment words to freight payment codes (REMARK).
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK) VALUES
    ('C-022', '01', '선불', '주문서코드변환', '1'),
    ('C-022', '02', '착불', '주문서코드변환', '2'),
    ('C-022', '03', '신용', '주문서코드변환', '3');

-- Print forms for the printer settings: CDENME form code, JOBNME display name,
-- NOUSES 1 order sheet / 2 per-service label, REMAR3 the services a label form serves.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMAR3, NOUSES) VALUES
    ('P-002', '01', 'LR5369', 'A4 주문서라벨(8칸)',    '',      '1'),
    ('P-002', '02', 'LR5370', 'EMS 라벨송장',          '04,05', '2'),
    ('P-002', '03', 'LR5371', 'EMS A4송장(인보이스)',  '04,05', '2'),
    ('P-002', '04', 'LR5372', 'EMS A4 5연식',          '04,05', '2'),
    ('P-002', '05', 'LR5375', 'K-Packet 라벨송장',     '06',    '2'),
    ('P-002', '06', 'LR5278', 'KSE 국제라벨',          '',      '1');

-- Label data row read by the label forms.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK) VALUES
    ('C-017', '03', '라벨 안내문구', '라벨출력정보', '배송문의 1588-0000');

-- Setting row read at the start of a screen.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK) VALUES
    ('J-101', '01', '기본설정', '화면설정', 'Y');

-- Fixed exporter printed on the EDI list for customers that don't declare under their own
-- name: REMAR4 name, REMARK address, REMAR2 city, REMAR3 business number.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK, REMAR2, REMAR3, REMAR4) VALUES
    ('G-001', '01', '수출자정보', '세관신고고정문구', '247 GONGHANG-DAERO GANGSEO-GU', 'SEOUL',
     '109-81-52347', 'KALVO LOGISTICS CO., LTD.');

-- US states; Virginia and West Virginia share a word, as Kansas and Arkansas do.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('R-003', 'CA', 'California',    '미국 주코드'),
    ('R-003', 'NY', 'New York',      '미국 주코드'),
    ('R-003', 'TX', 'Texas',         '미국 주코드'),
    ('R-003', 'VA', 'Virginia',      '미국 주코드'),
    ('R-003', 'WA', 'Washington',    '미국 주코드'),
    ('R-003', 'WV', 'West Virginia', '미국 주코드');

-- US ZIP codes; Guam has no state code, so no lookup lists its ZIP.
INSERT INTO J771 (ZIPCDE, CITY, STATE) VALUES
    ('10001', 'New York',      'NY'),
    ('90001', 'Los Angeles',   'CA'),
    ('94105', 'San Francisco', 'CA'),
    ('22201', 'Arlington',     'VA'),
    ('25301', 'Charleston',    'WV'),
    ('98101', 'Seattle',       'WA'),
    ('73301', 'Austin',        'TX'),
    ('96910', 'Hagatna',       'GU'),
    ('96910', 'Agana',         'GU'),
    ('97301', 'Salem',         'OR');

-- Lot-based addresses of a few districts.
INSERT INTO J701 (ZIPCDE, ZIPADD, BUNJI1, DONGNM, DOONME, GUNNME, ADDRTL) VALUES
    ('135-090', '서울 강남구 삼성동',        '1~100',   '삼성동', '서울', '강남구',     ''),
    ('135-091', '서울 강남구 삼성동',        '101~200', '삼성동', '서울', '강남구',     '코엑스'),
    ('135-080', '서울 강남구 역삼동',        '1~300',   '역삼동', '서울', '강남구',     ''),
    ('110-030', '서울 종로구 세종로',        '1~99',    '세종로', '서울', '종로구',     ''),
    ('612-020', '부산 해운대구 우동',        '1~500',   '우동',   '부산', '해운대구',   ''),
    ('440-320', '경기 수원시 장안구 정자동', '1~900',   '정자동', '경기', '수원시 장안구', '');

-- Road-name addresses and their districts.
INSERT INTO J831 (DOONME, GUNNME) VALUES
    ('서울', '강남구'), ('서울', '서초구'), ('서울', '종로구'),
    ('부산', '해운대구'), ('충남', '천안시 동남구');

INSERT INTO J832 (ZIPCDE, ZIPADD, GIICDE, DOONME, GUNNME, DORNME) VALUES
    ('06164', '서울 강남구 테헤란로 521 (삼성동, 파르나스타워)', '521', '서울', '강남구',   '테헤란로'),
    ('06236', '서울 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)', '152', '서울', '강남구', '테헤란로'),
    ('06164', '서울 강남구 영동대로 513 (삼성동)',               '513', '서울', '강남구',   '영동대로'),
    ('06591', '서울 서초구 반포대로 58 (서초동)',                '58',  '서울', '서초구',   '반포대로'),
    ('03172', '서울 종로구 세종대로 209 (세종로)',               '209', '서울', '종로구',   '세종대로'),
    ('48094', '부산 해운대구 해운대로 570 (우동)',               '570', '부산', '해운대구', '해운대로'),
    ('31131', '충남 천안시 동남구 목천읍 독립기념관로 1',         '1',   '충남', '천안시 동남구', '독립기념관로');
