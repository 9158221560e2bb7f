-- Demo shipments of the demo customers: two batches and a single entry of a cosmetics
-- exporter (EMS, EMS premium), a prepaid customer's Sagawa and EMS parcels, a fashion
-- shop's K-Packet parcels, and an old delivered shipment of the customer that has ended.

-- Service settings of the demo countries. China takes no EMS premium and, for small
-- parcels, only the registered service (13); Korea is the origin and served by none.
-- India and Italy leave or mark their EMS columns for their R019 zones, Macao's EMS mark is
-- a lower-case x; Thailand has no row and so is offered no service.
INSERT INTO R001_BA (GUKGAA, SERG01, SERG04, SERG05, SERG06, SERG13, SERG14, CHKP06, CHKP13, CHKP14) VALUES
    ('KR', 'X', 'X', 'X', 'X', 'X', 'X', '',   '',   ''),
    ('JP', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'LK', 'RR', 'LK'),
    ('US', 'X', 'Y', 'Y', 'Y', 'Y', 'Y', 'LK', 'RR', 'LK'),
    ('CN', 'X', 'Y', 'X', 'Y', 'Y', 'X', 'LK', 'RR', 'LK'),
    ('SG', 'X', 'Y', 'Y', 'Y', 'Y', 'Y', 'LK', 'RR', 'LK'),
    ('MY', 'X', 'Y', 'Y', 'Y', 'Y', 'Y', 'LK', 'RR', 'LK'),
    ('IN', 'X', '',  '',  'Y', 'Y', 'Y', 'LK', 'RR', 'LK'),
    ('IT', 'X', 'Y', 'X', 'Y', 'Y', 'Y', 'LK', 'RR', 'LK'),
    ('MO', 'X', 'x', '',  'Y', 'Y', 'Y', 'LK', 'RR', 'LK');

-- Shipments as order creation and single-waybill entry (batch 998) made them.
INSERT INTO L111 (CUSCDE, CUSSLN, ORDSER, ORDCDE, ORDNME, ORDQTY, ORDAMT, MEMNME, OWNTEL,
                  MODTEL, OWNZIP, OWNADD, OWNAD1, OWNAD2, OWNAD3, OWNAD4, OWNAD5, ADMEMO,
                  ITMLST, SNDNME, SNDTEL, SNDZIP, SNDADD, SNDAD1, SNDAD2, SNDCTY, ADDDAT,
                  ADMCHH, ADMSER, DUNCDE, PIKCHK, WIPGBN, ITMAMT, ITMCNT, ENTCDE, ENTTME,
                  DAAJNG, GUKGAA, SERGBN, CHNCDE, OWNEML, OWNTE1, OWNTE2, OWNTE3, OWNTE4,
                  ITMGBN, ITMTYP, GWANSE, NAMEJP, WEIGHT) VALUES
    ('QX00001', 1, '0001', 'HB-261211-001', '한빛 온라인몰', 3, 60.5, 'Emily Johnson', '12135550147', '12135550147', '90015', '1458 Maple Ave Apt 3B Los Angeles CA', '1458 Maple Ave', 'Apt 3B', '', 'Los Angeles', 'CA', 'Leave at front desk', 'Snail Repair Cream 50ml$Hydrating Toner 150ml', '(주)한빛무역', '0226314500', '07282', '서울 영등포구 선유로 70 우리벤처타운 1205호,Seoul', '서울 영등포구 선유로 70', '우리벤처타운 1205호', 'Seoul', '20261211', 1, 1, 'JC3000100316US', '1', '3', 23, 1, 'QX00001', '20261211 09:42:15', 'USD', 'US', '04', 'EG110432811KR', 'emily.j@example.com', '1', '213', '555', '0147', '3', '', 'Y', '', 0.73),
    ('QX00001', 1, '0002', 'HB-261211-002', '한빛 온라인몰', 3, 54, 'Yuki Tanaka', '81354682210', '81354682210', '1500001', '2-14-5 Jingumae Shibuya-ku Tokyo', '2-14-5 Jingumae', 'Shibuya-ku', '', 'Tokyo', '', '', 'Vitamin C Serum 30ml', '(주)한빛무역', '0226314500', '07282', '서울 영등포구 선유로 70 우리벤처타운 1205호,Seoul', '서울 영등포구 선유로 70', '우리벤처타운 1205호', 'Seoul', '20261211', 1, 2, 'JC3000100320JP', '1', '3', 18, 1, 'QX00001', '20261211 09:42:15', 'USD', 'JP', '04', 'EG110432825KR', '', '81', '3', '5468', '2210', '3', '', 'Y', '田中由紀', 0.39),
    ('QX00001', 1, '0003', 'HB-261211-003', '한빛 온라인몰', 6, 64, 'Li Wei', '862158883321', '862158883321', '200120', '88 Century Avenue Pudong New Area Shanghai', '88 Century Avenue', 'Pudong New Area', '', 'Shanghai', '', '', 'Cushion Foundation 15g$Lip Tint 4g', '(주)한빛무역', '0226314500', '07282', '서울 영등포구 선유로 70 우리벤처타운 1205호,Seoul', '서울 영등포구 선유로 70', '우리벤처타운 1205호', 'Seoul', '20261211', 1, 3, 'JC3000100331CN', '1', '3', 7, 1, 'QX00001', '20261211 09:42:15', 'USD', 'CN', '04', 'EG110432839KR', '', '86', '21', '5888', '3321', '3', '', 'Y', '', 0.38),
    ('QX00001', 0, '', '', '', 2, 24, 'Haruto Sato', '81663457781', '81663457781', '5300001', '1-3-1 Umeda Kita-ku Osaka Ekimae Bldg 3F Osaka', '1-3-1 Umeda', 'Kita-ku', 'Osaka Ekimae Bldg 3F', 'Osaka', '', '', 'Sheet Mask 10pcs', '(주)한빛무역', '0226314500', '07282', '서울 영등포구 선유로 70 우리벤처타운 1205호 Seoul', '서울 영등포구 선유로 70', '우리벤처타운 1205호', 'Seoul', '20261213', 998, 1, 'JC3000100364JP', '1', '3', 12, 1, '22400002', '20261213 15:08:44', 'USD', 'JP', '04', 'EG110432860KR', 'h.sato@example.jp', '81', '6', '6345', '7781', '3', 'EM', 'Y', '佐藤陽翔', 0.54),
    ('QX00001', 1, '0001', 'HB-261214-001', '한빛 온라인몰', 3, 45, 'Tan Mei Ling', '6562214789', '6562214789', '079903', '10 Anson Road #12-05 International Plaza Singapore', '10 Anson Road', '#12-05 International Plaza', '', 'Singapore', '', 'Call before delivery', 'Sunscreen SPF50 50ml', '(주)한빛무역', '0226314500', '07282', '서울 영등포구 선유로 70 우리벤처타운 1205호,Seoul', '서울 영등포구 선유로 70', '우리벤처타운 1205호', 'Seoul', '20261214', 1, 1, 'JR3000100386SG', '1', '3', 15, 1, 'QX00001', '20261214 10:05:31', 'USD', 'SG', '05', 'UP110432873KR', 'meiling.tan@example.sg', '65', '', '6221', '4789', '3', '', 'Y', '', 0.35),
    ('QX00002', 1, '0001', 'MS-1210-0001', '미소 자사몰', 3, 66, 'Yuki Tanaka', '81354682210', '81354682210', '1500001', '2-14-5 Jingumae Shibuya-ku Tokyo', '2-14-5 Jingumae', 'Shibuya-ku', '', 'Tokyo', '', '', 'Ginseng Essence 120ml$Green Tea Cleansing Foam', '김서연', '01048213377', '48059', '부산 해운대구 센텀중앙로 78 센텀그린타워 8층 Busan', '부산 해운대구 센텀중앙로 78', '센텀그린타워 8층', 'Busan', '20261210', 1, 1, 'JC3000100283JP', '1', '3', 9, 1, '', '20261210 16:21:07', 'USD', 'JP', '01', '', '', '81', '3', '5468', '2210', '3', '', '', '田中由紀', 0.98),
    ('QX00002', 1, '0002', 'MS-1210-0002', '미소 자사몰', 2, 44, 'Nur Aisyah Binti Ahmad', '60321418890', '60321418890', '55100', '23 Jalan Bukit Bintang Kuala Lumpur Wilayah Persekutuan', '23 Jalan Bukit Bintang', '', '', 'Kuala Lumpur', 'Wilayah Persekutuan', '', 'Collagen Night Cream 50ml', '김서연', '01048213377', '48059', '부산 해운대구 센텀중앙로 78 센텀그린타워 8층 Busan', '부산 해운대구 센텀중앙로 78', '센텀그린타워 8층', 'Busan', '20261210', 1, 2, 'JC3000100294MY', '1', '3', 22, 1, '', '20261210 16:21:07', 'USD', 'MY', '04', 'EG110432799KR', 'aisyah@example.my', '60', '3', '2141', '8890', '3', '', 'Y', '', 0.46),
    ('QX00003', 1, '0001', 'NR20261212-17', '누리패션 글로벌', 1, 59, 'Daniel Kim', '12015550182', '12015550182', '07024', '2050 Center Ave Suite 410 Fort Lee NJ', '2050 Center Ave', 'Suite 410', '', 'Fort Lee', 'NJ', '', 'Wool Blend Cardigan', '누리패션', '025551212', '06232', '서울 강남구 테헤란로 212 5층,Seoul', '서울 강남구 테헤란로 212', '5층', 'Seoul', '20261212', 1, 1, 'JN3000100342US', '1', '3', 59, 1, '', '20261212 11:30:52', 'USD', 'US', '06', 'LK010001235KR', 'dkim@example.net', '1', '201', '555', '0182', '3', '', 'Y', '', 0.48),
    ('QX00003', 1, '0002', 'NR20261212-18', '누리패션 글로벌', 4, 77, 'Rachel Lim', '6591234567', '6591234567', '238859', '391 Orchard Road #08-01 Singapore', '391 Orchard Road', '#08-01', '', 'Singapore', '', '', 'Cotton T-shirt$Denim Skirt', '누리패션', '025551212', '06232', '서울 강남구 테헤란로 212 5층,Seoul', '서울 강남구 테헤란로 212', '5층', 'Seoul', '20261212', 1, 2, 'JN3000100353SG', '1', '3', 32, 1, '', '20261212 11:30:52', 'USD', 'SG', '06', 'LK010001249KR', '', '65', '', '9123', '4567', '3', '', 'Y', '', 0.95),
    ('QX00004', 1, '0001', 'DL-1120-05', '다온리빙', 2, 36, 'Olivia Martinez', '15125550119', '15125550119', '78701', '301 Congress Ave Austin TX', '301 Congress Ave', '', '', 'Austin', 'TX', '', 'Stainless Tumbler 500ml', '다온리빙', '03180173300', '13529', '경기 성남시 분당구 판교역로 166,Seongnam', '경기 성남시 분당구 판교역로 166', '', 'Seongnam', '20241120', 1, 1, 'JC3000098710US', '1', '3', 18, 1, '', '20241120 14:12:03', 'USD', 'US', '04', 'EG110405127KR', '', '1', '512', '555', '0119', '3', '', 'Y', '', 0.82);

-- Item lines, one per order row (the single entry writes the customs columns only).
INSERT INTO L109 (DUNCDE, ADMSLN, ORDCDE, ORDQTY, ORDAMT, ITMLST, ITMSIN, HSCODE, MATGIL, WONSAN, ITMAMT, WEIGHT, POOQTY, SAMQTY) VALUES
    ('JC3000100316US', 1, 'HB-261211-001', 2, 38, 'Snail Repair Cream 50ml', 'Skin cream', '330499', 'Cream', 'KOREA', 19, 0.42, 1, 2),
    ('JC3000100316US', 2, 'HB-261211-001', 1, 22.5, 'Hydrating Toner 150ml', 'Skin toner', '330499', 'Liquid', 'KOREA', 23, 0.31, 1, 1),
    ('JC3000100320JP', 1, 'HB-261211-002', 3, 54, 'Vitamin C Serum 30ml', 'Skin serum', '330499', 'Liquid', 'KOREA', 18, 0.39, 1, 3),
    ('JC3000100331CN', 1, 'HB-261211-003', 2, 36, 'Cushion Foundation 15g', 'Face makeup', '330499', 'Powder', 'KOREA', 18, 0.26, 1, 2),
    ('JC3000100331CN', 2, 'HB-261211-003', 4, 28, 'Lip Tint 4g', 'Lip makeup', '330410', 'Gel', 'KOREA', 7, 0.12, 1, 4),
    ('JC3000100364JP', 1, '', 2, 24, 'Sheet Mask 10pcs', 'Facial mask', '330499', '', 'KOREA', 0, 0, 0, 0),
    ('JR3000100386SG', 1, 'HB-261214-001', 3, 45, 'Sunscreen SPF50 50ml', 'Sun cream', '330499', 'Cream', 'KOREA', 15, 0.35, 1, 3),
    ('JC3000100283JP', 1, 'MS-1210-0001', 1, 48, 'Ginseng Essence 120ml', 'Skin essence', '330499', 'Liquid', 'KOREA', 48, 0.6, 1, 1),
    ('JC3000100283JP', 2, 'MS-1210-0001', 2, 18, 'Green Tea Cleansing Foam', 'Facial cleanser', '340130', 'Foam', 'KOREA', 9, 0.38, 1, 2),
    ('JC3000100294MY', 1, 'MS-1210-0002', 2, 44, 'Collagen Night Cream 50ml', 'Skin cream', '330499', 'Cream', 'KOREA', 22, 0.46, 1, 2),
    ('JN3000100342US', 1, 'NR20261212-17', 1, 59, 'Wool Blend Cardigan', 'Knitted cardigan, women', '611030', 'Wool 50% Acrylic 50%', 'KOREA', 59, 0.48, 1, 1),
    ('JN3000100353SG', 1, 'NR20261212-18', 3, 45, 'Cotton T-shirt', 'T-shirt, cotton', '610910', 'Cotton 100%', 'KOREA', 15, 0.54, 1, 3),
    ('JN3000100353SG', 2, 'NR20261212-18', 1, 32, 'Denim Skirt', 'Skirt, denim', '620452', 'Cotton 98% Spandex 2%', 'KOREA', 32, 0.41, 1, 1),
    ('JC3000098710US', 1, 'DL-1120-05', 2, 36, 'Stainless Tumbler 500ml', 'Vacuum tumbler', '961700', 'Stainless steel', 'KOREA', 18, 0.82, 1, 2);

UPDATE L111 SET HSCOD1 = '330499' WHERE DUNCDE = 'JC3000100364JP';

-- Printed waybills.
UPDATE L111 SET PIKPRN = 'Y', PIKCDE = 1 WHERE DUNCDE IN ('JC3000098710US', 'JC3000100283JP', 'JC3000100294MY', 'JC3000100316US', 'JC3000100320JP', 'JC3000100331CN', 'JC3000100364JP', 'JN3000100342US', 'JN3000100353SG');

-- Weighed and charged at the terminal.
UPDATE L111 SET WEIGHT = 0.800, WEIGH2 = 0.587, SGAROO = 22, SSEROO = 16, HEIGHT = 10, WONAMT = 27500, CHUAMT = 1900, HALRAT = 10, AIRAMT = 24750, WONAM2 = 0, CHUAM2 = 0, DOOAMT = 0, GIPDAT = '20261212', GIPSAB = '22400003', INNEND = 'Y' WHERE DUNCDE = 'JC3000100316US';
UPDATE L111 SET WEIGHT = 0.450, WEIGH2 = 0.312, SGAROO = 18, SSEROO = 13, HEIGHT = 8, WONAMT = 17000, CHUAMT = 1200, HALRAT = 10, AIRAMT = 15300, WONAM2 = 0, CHUAM2 = 0, DOOAMT = 0, GIPDAT = '20261212', GIPSAB = '22400003', INNEND = 'Y' WHERE DUNCDE = 'JC3000100320JP';
UPDATE L111 SET WEIGHT = 0.450, WEIGH2 = 0.312, SGAROO = 18, SSEROO = 13, HEIGHT = 8, WONAMT = 19500, CHUAMT = 1200, HALRAT = 10, AIRAMT = 17550, WONAM2 = 0, CHUAM2 = 0, DOOAMT = 0, GIPDAT = '20261212', GIPSAB = '22400003', INNEND = 'Y' WHERE DUNCDE = 'JC3000100331CN';
UPDATE L111 SET WEIGHT = 1.050, WEIGH2 = 1.000, SGAROO = 30, SSEROO = 20, HEIGHT = 10, WONAMT = 9800, CHUAMT = 0, HALRAT = 0, AIRAMT = 9800, WONAM2 = 0, CHUAM2 = 0, DOOAMT = 0, GIPDAT = '20261211', GIPSAB = '22400003', INNEND = 'Y' WHERE DUNCDE = 'JC3000100283JP';
UPDATE L111 SET WEIGHT = 0.500, WEIGH2 = 2.042, SGAROO = 35, SSEROO = 25, HEIGHT = 14, WONAMT = 21000, CHUAMT = 0, HALRAT = 5, AIRAMT = 19950, WONAM2 = 31500, CHUAM2 = 0, DOOAMT = 29925, GIPDAT = '20261211', GIPSAB = '22400003', INNEND = 'Y' WHERE DUNCDE = 'JC3000100294MY';
UPDATE L111 SET WEIGHT = 1.750, WEIGH2 = 1.650, SGAROO = 30, SSEROO = 22, HEIGHT = 15, WONAMT = 38500, CHUAMT = 2600, HALRAT = 0, AIRAMT = 38500, WONAM2 = 0, CHUAM2 = 0, DOOAMT = 0, GIPDAT = '20241121', GIPSAB = '22400003', INNEND = 'Y' WHERE DUNCDE = 'JC3000098710US';

-- Delivered.
UPDATE L111 SET BAEDAT = '20241128' WHERE DUNCDE = 'JC3000098710US';

-- The batch counters the demo batches used, so that a batch created in the demo takes the next
-- number (the single entries' 998 and the inbound 996 are fixed batches, not counted).
INSERT INTO J112 (ADDDAT, CUSCDE, ADMCHH)
SELECT ADDDAT, CUSCDE, MAX(ADMCHH) FROM L111 WHERE ADMCHH < 996 GROUP BY ADDDAT, CUSCDE;

-- ---- intake options, service aliases and shipper titles of the demo customers ----

-- The exporter takes shippers and declared goods from its order data, may choose titles and is
-- an open-market seller; the cosmetics maker uses its master data and declared-goods master;
-- the fashion shop declares from its sheet and collects on its own words.
INSERT INTO L004 (CUSCDE, LAYTYP, SONPRN, ORDPRN, AMTPRN, GAEPRN, EXLGBN, MULTII, OPNBAT, SPNCDE,
                  KPACKT, SINITM, HSCODE, ITMSIN, KORITM, CHKBUL, MUKAMT, MUKOPT) VALUES
    ('QX00001', '01', '1', '1', '0', '0', '1', '1', 'Y', 'N', 'N', '2', '330499', 'Skin care cosmetics', '기타 미용 화장품', '', 0, '1'),
    ('QX00002', '02', '0', '0', '0', '0', '1', '0', 'N', 'N', 'N', '1', '', '', '', '', 150, '0'),
    ('QX00003', '03', '1', '1', '0', '0', '1', '0', 'N', 'N', 'Y', '2', '', '', '', '착불,COD', 0, '0');

INSERT INTO J108 (CUSCDE, SERGBN, REMARK) VALUES
    ('QX00001', '04', 'EMS,이엠에스'),
    ('QX00001', '05', 'PREMIUM,EMSP'),
    ('QX00003', '06', 'KP,KPACKET,K패킷');

INSERT INTO L008 (CUSCDE, SNDCDE, SNDNME, SNDZIP, SNDAD1, SNDAD2, SNDCTY, SNDTEL) VALUES
    ('QX00001', 'AA', 'HANBIT TRADING', '07282', '서울 영등포구 선유로 70', '우리벤처타운 1205호', 'Seoul', '02-2631-4500'),
    ('QX00001', 'AB', 'HANBIT BEAUTY', '48059', '부산 해운대구 센텀중앙로 78', '센텀그린타워 3층', 'Busan', '051-741-3300'),
    ('QX00003', 'AA', 'NURI FASHION', '06232', '서울 강남구 테헤란로 212', '5층', 'Seoul', '02-555-1212');

-- ---- order-sheet layouts: the standard layouts of SYS0001 and a matched layout ----

-- Two standard layouts to copy from, and the exporter's own sheet, matched field by field, so
-- that its demo workbook (db/demo/orders, written by scripts/demo_orders.py) loads and creates.
INSERT INTO J117 (CUSCDE, CUSSLN, LAYNME, REMARK, TYPE01, TYPE02, TYPE05, TYPE07, MUKSRT, TWOROW) VALUES
    ('SYS0001', 1, 'EMS표준', '국제특송 표준 주문서', 'A', '', '', 'B', '0', 'N'),
    ('SYS0001', 2, '오픈마켓표준', '오픈마켓 주문서', 'A', 'C', 'F', '', '0', 'N'),
    ('QX00001', 1, '한빛 주문서', '', 'A', '', '', 'B', '0', 'N');

INSERT INTO J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) VALUES
    ('SYS0001', 1, 1, 'A', '송장번호'),
    ('SYS0001', 1, 2, 'B', '주문번호'),
    ('SYS0001', 1, 3, 'C', '수취인'),
    ('SYS0001', 1, 4, 'D', '국가'),
    ('SYS0001', 1, 5, 'E', '주소'),
    ('SYS0001', 1, 6, 'F', '전화번호'),
    ('SYS0001', 1, 7, 'G', '상품명'),
    ('SYS0001', 1, 8, 'H', '수량'),
    ('SYS0001', 2, 1, 'A', '송장번호'),
    ('SYS0001', 2, 2, 'B', '주문번호'),
    ('SYS0001', 2, 3, 'C', '수령자명'),
    ('SYS0001', 2, 4, 'D', '우편번호'),
    ('SYS0001', 2, 5, 'E', '배송지'),
    ('SYS0001', 2, 6, 'F', '연락처'),
    ('SYS0001', 2, 7, 'G', '상품명'),
    ('QX00001', 1, 1, 'A', 'Waybill'),
    ('QX00001', 1, 2, 'B', 'Order No'),
    ('QX00001', 1, 3, 'C', 'Name'),
    ('QX00001', 1, 4, 'D', 'Country'),
    ('QX00001', 1, 5, 'E', 'Zip'),
    ('QX00001', 1, 6, 'F', 'Address 1'),
    ('QX00001', 1, 7, 'G', 'Address 2'),
    ('QX00001', 1, 8, 'H', 'State'),
    ('QX00001', 1, 9, 'I', 'Phone'),
    ('QX00001', 1, 10, 'J', 'Tel Country'),
    ('QX00001', 1, 11, 'K', 'Tel Area'),
    ('QX00001', 1, 12, 'L', 'Tel Exchange'),
    ('QX00001', 1, 13, 'M', 'Tel Number'),
    ('QX00001', 1, 14, 'N', 'Service'),
    ('QX00001', 1, 15, 'O', 'Item'),
    ('QX00001', 1, 16, 'P', 'Declared Item'),
    ('QX00001', 1, 17, 'Q', 'HS Code'),
    ('QX00001', 1, 18, 'R', 'Qty'),
    ('QX00001', 1, 19, 'S', 'Unit Price'),
    ('QX00001', 1, 20, 'T', 'Weight'),
    ('QX00001', 1, 21, 'U', 'Volume Weight'),
    ('QX00001', 1, 22, 'V', 'Width'),
    ('QX00001', 1, 23, 'W', 'Length'),
    ('QX00001', 1, 24, 'X', 'Height'),
    ('QX00001', 1, 25, 'Y', 'Origin'),
    ('QX00001', 1, 26, 'Z', 'Goods Kind'),
    ('QX00001', 1, 27, 'AA', 'Insured'),
    ('QX00001', 1, 28, 'AB', 'Goods Type'),
    ('QX00001', 1, 29, 'AC', 'Customs Info'),
    ('QX00001', 1, 30, 'AD', 'Insured Amount'),
    ('QX00001', 1, 31, 'AE', 'Export Declared'),
    ('QX00001', 1, 32, 'AF', 'Export No'),
    ('QX00001', 1, 33, 'AG', 'Split'),
    ('QX00001', 1, 34, 'AH', 'Packages'),
    ('QX00001', 1, 35, 'AI', 'Export No 2'),
    ('QX00001', 1, 36, 'AJ', 'Split 2'),
    ('QX00001', 1, 37, 'AK', 'Packages 2'),
    ('QX00001', 1, 38, 'AL', 'Export No 3'),
    ('QX00001', 1, 39, 'AM', 'Split 3'),
    ('QX00001', 1, 40, 'AN', 'Packages 3'),
    ('QX00001', 1, 41, 'AO', 'Export No 4'),
    ('QX00001', 1, 42, 'AP', 'Split 4'),
    ('QX00001', 1, 43, 'AQ', 'Packages 4'),
    ('QX00001', 1, 44, 'AR', 'Post Office'),
    ('QX00001', 1, 45, 'AS', 'Export Licence'),
    ('QX00001', 1, 46, 'AT', 'No Volume Weight'),
    ('QX00001', 1, 47, 'AU', 'Pickup'),
    ('QX00001', 1, 48, 'AV', 'Payment'),
    ('QX00001', 1, 49, 'AW', 'Order Date'),
    ('QX00001', 1, 50, 'AX', 'Buyer English Name'),
    ('QX00001', 1, 51, 'AY', 'Discount'),
    ('QX00001', 1, 52, 'AZ', 'Total Packages'),
    ('QX00001', 1, 53, 'BA', 'Shipper'),
    ('QX00001', 1, 54, 'BB', 'Shipper Zip'),
    ('QX00001', 1, 55, 'BC', 'Shipper Address'),
    ('QX00001', 1, 56, 'BD', 'Shipper Phone');

INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) VALUES
    ('SYS0001', 1, '10-02', 'B', '주문번호'),
    ('SYS0001', 1, '10-03', 'C', '수취인'),
    ('SYS0001', 1, '10-09', 'D', '국가'),
    ('SYS0001', 1, '10-10', 'D', '국가'),
    ('SYS0001', 1, '10-12', 'E', '주소'),
    ('SYS0001', 1, '10-04', 'F', '전화번호'),
    ('SYS0001', 1, '11-01', 'G', '상품명'),
    ('SYS0001', 1, '11-03', 'H', '수량'),
    ('SYS0001', 2, '10-02', 'B', '주문번호'),
    ('SYS0001', 2, '10-03', 'C', '수령자명'),
    ('SYS0001', 2, '10-11', 'D', '우편번호'),
    ('SYS0001', 2, '10-12', 'E', '배송지'),
    ('SYS0001', 2, '10-04', 'F', '연락처'),
    ('SYS0001', 2, '11-01', 'G', '상품명'),
    ('QX00001', 1, '10-02', 'B', 'Order No'),
    ('QX00001', 1, '10-03', 'C', 'Name'),
    ('QX00001', 1, '10-09', 'D', 'Country'),
    ('QX00001', 1, '10-11', 'E', 'Zip'),
    ('QX00001', 1, '10-12', 'F', 'Address 1'),
    ('QX00001', 1, '10-13', 'G', 'Address 2'),
    ('QX00001', 1, '10-16', 'H', 'State'),
    ('QX00001', 1, '10-04', 'I', 'Phone'),
    ('QX00001', 1, '10-18', 'J', 'Tel Country'),
    ('QX00001', 1, '10-19', 'K', 'Tel Area'),
    ('QX00001', 1, '10-20', 'L', 'Tel Exchange'),
    ('QX00001', 1, '10-21', 'M', 'Tel Number'),
    ('QX00001', 1, '10-01', 'N', 'Service'),
    ('QX00001', 1, '11-01', 'O', 'Item'),
    ('QX00001', 1, '11-08', 'P', 'Declared Item'),
    ('QX00001', 1, '11-05', 'Q', 'HS Code'),
    ('QX00001', 1, '11-03', 'R', 'Qty'),
    ('QX00001', 1, '11-04', 'S', 'Unit Price'),
    ('QX00001', 1, '11-07', 'T', 'Weight'),
    ('QX00001', 1, '50-04', 'U', 'Volume Weight'),
    ('QX00001', 1, '12-06', 'V', 'Width'),
    ('QX00001', 1, '12-07', 'W', 'Length'),
    ('QX00001', 1, '12-08', 'X', 'Height'),
    ('QX00001', 1, '11-06', 'Y', 'Origin'),
    ('QX00001', 1, '12-01', 'Z', 'Goods Kind'),
    ('QX00001', 1, '12-03', 'AA', 'Insured'),
    ('QX00001', 1, '12-04', 'AB', 'Goods Type'),
    ('QX00001', 1, '12-02', 'AC', 'Customs Info'),
    ('QX00001', 1, '12-09', 'AD', 'Insured Amount'),
    ('QX00001', 1, '12-05', 'AE', 'Export Declared'),
    ('QX00001', 1, '12-10', 'AF', 'Export No'),
    ('QX00001', 1, '12-11', 'AG', 'Split'),
    ('QX00001', 1, '12-12', 'AH', 'Packages'),
    ('QX00001', 1, '12-13', 'AI', 'Export No 2'),
    ('QX00001', 1, '12-14', 'AJ', 'Split 2'),
    ('QX00001', 1, '12-15', 'AK', 'Packages 2'),
    ('QX00001', 1, '12-16', 'AL', 'Export No 3'),
    ('QX00001', 1, '12-17', 'AM', 'Split 3'),
    ('QX00001', 1, '12-18', 'AN', 'Packages 3'),
    ('QX00001', 1, '12-19', 'AO', 'Export No 4'),
    ('QX00001', 1, '12-20', 'AP', 'Split 4'),
    ('QX00001', 1, '12-21', 'AQ', 'Packages 4'),
    ('QX00001', 1, '12-22', 'AR', 'Post Office'),
    ('QX00001', 1, '12-23', 'AS', 'Export Licence'),
    ('QX00001', 1, '12-24', 'AT', 'No Volume Weight'),
    ('QX00001', 1, '10-08', 'AU', 'Pickup'),
    ('QX00001', 1, '10-22', 'AV', 'Payment'),
    ('QX00001', 1, '50-03', 'AW', 'Order Date'),
    ('QX00001', 1, '50-02', 'AX', 'Buyer English Name'),
    ('QX00001', 1, '10-29', 'AY', 'Discount'),
    ('QX00001', 1, '50-05', 'AZ', 'Total Packages'),
    ('QX00001', 1, '20-01', 'BA', 'Shipper'),
    ('QX00001', 1, '20-02', 'BB', 'Shipper Zip'),
    ('QX00001', 1, '20-03', 'BC', 'Shipper Address'),
    ('QX00001', 1, '20-05', 'BD', 'Shipper Phone');

-- ---- marketplace accounts and staged orders ----

-- 미소코스메틱 sells on Lazada and eBay. The keys are placeholders: a real key is never stored in
-- the demo.
INSERT INTO S100_LAZADA (CUSCDE, GUUBUN, ACCSER, APIKEY, USERID, GUKGAA) VALUES
    ('QX00002', '85', 1, 'demo-api-key-sg', 'demo-seller-sg@example.com', 'SG'),
    ('QX00002', '85', 2, 'demo-api-key-my', 'demo-seller-my@example.com', 'MY');

INSERT INTO W203 (CUSCDE, SHOPID, SESSID, TONKEY) VALUES
    ('QX00002', 'misocosmetic', 'demo-session', 'demo-token');

-- One Lazada order staged on a past day and already taken into shipments by the web API.
INSERT INTO L111_LAZADA (ADDDAT, CUSCDE, GUUBUN, ORDKEY, ORDCHK, ORDCDE, GETURL, OWNNME, OWNZIP,
                         OWNAD1, OWNAD4, OWNAD5, OWNTEL, OWNNME_HEX) VALUES
    ('20261210', 'QX00002', '85', 'LZ-1001', 'Y', '1001', '', 'Tan Wei', '079903', '10 Anson Road',
     'Singapore', 'SG', '6562214789', '00540061006E0020005700650069');

INSERT INTO L109_LAZADA (ORDKEY, CUSCDE, ITMSER, ITMLST, ITMSKU, ITMAMT, ITMCNT) VALUES
    ('LZ-1001', 'QX00002', 1, 'Vitamin C Serum 30ml', 'MISO-VC30', 18, 1);
