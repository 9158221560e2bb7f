-- The master numbers of the parcels the terminal sent on: one pouch carried two of them, the
-- second travelled in two bags.
INSERT INTO M010 (DUNCDE, BOXNUM, MSTNUM) VALUES
    ('JC3000100316US', 'B01', 'MP20261212-01'),
    ('JC3000100283JP', 'B01', 'MP20261212-01'),
    ('JC3000100283JP', 'B02', 'MP20261212-01');

-- Areas of the senders' postal codes.
INSERT INTO J722 (ZIPCDE, ZIPENG) VALUES
    ('072', 'YEONGDEUNGPO-GU SEOUL'),
    ('062', 'GANGNAM-GU SEOUL'),
    ('480', 'HAEUNDAE-GU BUSAN');

-- Waybills picked up on 4 November 2025 (received the day before) for the customs papers: the
-- United States with a customer declaring under its own name (QX00001) and one that doesn't
-- (QX00003), Singapore with and without the carrier's number, Malaysia, Japan and Thailand.
-- One US waybill is received but not yet picked up, one is an inbound parcel, one has a sender
-- postal code without an area; the first US waybill travels in two boxes. The recipients'
-- addresses are held as order creation stores them: street, district, city and state in their
-- parts and OWNADD their join.
INSERT INTO L111 (CUSCDE, ADDDAT, ADMCHH, ADMSER, DUNCDE, ORDCDE, MEMNME, OWNZIP, OWNAD1,
                  OWNAD2, OWNAD4, OWNAD5, OWNADD, ITMLST, ORDQTY, ORDAMT, WEIGHT, GUKGAA, SERGBN,
                  TAKCDE, CHNCDE, SNDNME, SNDZIP, SNDADD, GIPDAT, PIKCHK) VALUES
    ('QX00001', '20251103', 1, 1, 'JX3000500011US', 'HB-251103-001', 'Emily Johnson', '90015',
     '1458 Maple Ave', '', 'Los Angeles', 'CA', '1458 Maple Ave Los Angeles CA',
     'Cotton T-shirt$Denim Skirt', 3, 1234.5, 2, 'US', '04',
     '03', '', '(주)한빛무역', '07282', '서울 영등포구 선유로 70 우리벤처타운 1205호',
     '20251104', '1'),
    ('QX00003', '20251103', 1, 1, 'JX3000500022US', 'NR20251103-01', 'Daniel Kim', '07024',
     '2050 Center Ave', '', 'Fort Lee', 'NJ', '2050 Center Ave Fort Lee NJ',
     'Wool Blend Cardigan', 1, 12, 0.48, 'US', '06', '02', '',
     '누리패션', '06232', '서울 강남구 테헤란로 212 5층', '20251104', '1'),
    ('QX00001', '20251103', 1, 2, 'JX3000500033US', 'HB-251103-002', 'Olivia Martinez', '78701',
     '301 Congress Ave', '', 'Austin', 'TX', '301 Congress Ave Austin TX',
     'Hydrating Toner 150ml', 1, 22.5, 0.31, 'US', '04', '', '',
     '(주)한빛무역 물류센터', '99999', '제주 서귀포시 중문관광로 72', '20251104', '1'),
    ('QX00001', '20251103', 1, 3, 'JX3000500044US', 'HB-251103-003', 'Grace Park', '07024',
     '12 Main St', '', 'Fort Lee', 'NJ', '12 Main St Fort Lee NJ',
     'Lip Tint 4g', 1, 7, 0.12, 'US', '04', '03', '',
     '(주)한빛무역', '07282', '서울 영등포구 선유로 70', '', '1'),
    ('QX00001', '20251103', 1, 4, 'JX3000500055US', 'HB-251103-004', 'Mark Lee', '90015',
     '1 Wilshire Blvd', '', 'Los Angeles', 'CA', '1 Wilshire Blvd Los Angeles CA',
     'Returned Cream', 1, 10, 0.2, 'US', '04', '03', '',
     '(주)한빛무역', '07282', '서울 영등포구 선유로 70', '20251104', '4'),
    ('QX00003', '20251103', 1, 2, 'JX3000500066SG', 'NR20251103-02', 'Rachel Lim', '238859',
     '391 Orchard Road', '', 'Singapore', '', '391 Orchard Road Singapore',
     'Cotton T-shirt', 2, 45, 0.54, 'SG', '06', '03', 'SG7700123',
     '누리패션', '06232', '서울 강남구 테헤란로 212 5층', '20251104', '1'),
    ('QX00003', '20251103', 1, 3, 'JX3000500077SG', 'NR20251103-03', 'Tan Wei Ming', '079903',
     '8 Marina View', '', 'Singapore', '', '8 Marina View Singapore',
     'Linen Shirt', 1, 35, 0.3, 'SG', '06', '03', '',
     '누리패션', '06232', '서울 강남구 테헤란로 212 5층', '20251104', '1'),
    ('QX00002', '20251103', 1, 1, 'JX3000500088MY', 'MS-1103-0001', 'Nur Aisyah', '55100',
     '23 Jalan Bukit Bintang', '', 'Kuala Lumpur', '', '23 Jalan Bukit Bintang Kuala Lumpur',
     'Collagen Night Cream 50ml', 2, 44, 2.4, 'MY', '04',
     '03', 'MY5500088', '김서연', '48059', '부산 해운대구 센텀중앙로 78', '20251104', '1'),
    ('QX00002', '20251103', 1, 2, 'JX3000500099JP', 'MS-1103-0002', 'Yuki Tanaka', '1500001',
     '2-14-5 Jingumae', 'Shibuya-ku', 'Tokyo', '', '2-14-5 Jingumae Shibuya-ku Tokyo',
     'Ginseng Essence 120ml', 1, 66, 1, 'JP', '01', '03',
     '', '김서연', '48059', '부산 해운대구 센텀중앙로 78', '20251104', '1'),
    ('QX00003', '20251103', 1, 4, 'JX3000500105TH', 'NR20251103-04', 'Somchai Wong', '10110',
     '99 Sukhumvit Road', '', 'Bangkok', '', '99 Sukhumvit Road Bangkok',
     'Silk Scarf', 1, 30, 0.25, 'TH', '06', '03', '',
     '누리패션', '06232', '서울 강남구 테헤란로 212 5층', '20251104', '1');
-- Item lines: the first US waybill's HS code stands only on its second line.
INSERT INTO L109 (DUNCDE, ADMSLN, ORDCDE, ORDQTY, ORDAMT, ITMLST, ITMSIN, HSCODE) VALUES
    ('JX3000500011US', 1, 'HB-251103-001', 2, 1000, 'Cotton T-shirt', 'T-shirt, cotton', ''),
    ('JX3000500011US', 2, 'HB-251103-001', 1, 234.5, 'Denim Skirt', 'Skirt, denim',
     '6109.10;6204.62'),
    ('JX3000500022US', 1, 'NR20251103-01', 1, 12, 'Wool Blend Cardigan', '', ''),
    ('JX3000500022US', 2, 'NR20251103-01', 0, 0, 'Gift wrap', 'Knitted cardigan', ''),
    ('JX3000500033US', 1, 'HB-251103-002', 1, 22.5, 'Hydrating Toner 150ml', 'Skin toner',
     '330499'),
    ('JX3000500066SG', 1, 'NR20251103-02', 2, 45, 'Cotton T-shirt', 'T-shirt, cotton', '610910'),
    ('JX3000500077SG', 1, 'NR20251103-03', 1, 35, 'Linen Shirt', 'Linen shirt', '620520'),
    ('JX3000500088MY', 1, 'MS-1103-0001', 2, 44, 'Collagen Night Cream 50ml', 'Skin cream',
     '330499'),
    ('JX3000500099JP', 1, 'MS-1103-0002', 1, 66, 'Ginseng Essence 120ml', 'Skin essence',
     '330499'),
    ('JX3000500105TH', 1, 'NR20251103-04', 1, 30, 'Silk Scarf', 'Scarf, silk', '621410');
-- The first US waybill's two boxes travel under one master number.
INSERT INTO M010 (DUNCDE, BOXNUM, MSTNUM) VALUES
    ('JX3000500011US', 'B01', 'MP20251104-01'),
    ('JX3000500011US', 'B02', 'MP20251104-01'),
    ('JX3000500022US', 'B01', 'MP20251104-02');
INSERT INTO L111_HEX (DUNCDE, MEMNME, OWNADD) VALUES
    ('JX3000500011US', '0045006D0069006C0079', '');

-- The customs papers are the customer service staff's work.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('staff', '06', '통관서류'),
    ('staff', '0602', '세관신고서출력'),
    ('staff', '0603', 'EMS신고용상품등록'),
    ('staff', '0608', '화물정보수정입력');

-- Customers correct their own waybills before pick-up.
INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES
    ('cust01', '06', '통관서류'),
    ('cust01', '0608', '화물정보수정입력');

-- Waybills picked up on 5 December 2024 for the importer EDI sheets and the shipment
-- information. To the United States: a ZIP with two cities (Agana sorts first), a Salem address
-- whose street holds the city's name, a row stored as "us" with a ZIP the table lacks, and a
-- known ZIP typed with a trailing blank. The "us" row is picked up the day after, so that a day's
-- count groups one spelling of the country. To Japan: a waybill whose lines carry the counted
-- quantity, material and origin under the customer's order-sheet layout, one without lines and
-- one with a short HS code.
INSERT INTO L111 (CUSCDE, CUSSLN, ADDDAT, ADMCHH, ADMSER, DUNCDE, ORDCDE, CHNCDE, REVNUM, MEMNME,
                  OWNZIP, OWNAD1, OWNAD2, OWNAD4, OWNADD, OWNTEL, MODTEL, ITMLST, ORDQTY, ORDAMT,
                  WEIGHT, AIRAMT, GUKGAA, SERGBN, TAKCDE, SNDNME, SNDZIP, SNDADD, SNDTEL, PRDCDE, GIPDAT,
                  PIKCHK) VALUES
    ('QX00001', 0, '20241204', 2, 1, 'JX2412050011US', 'HB-241204-001', '', '', 'Maria Cruz',
     '96910', '173 Aspinall Ave', 'Agana GU', '', '173 Aspinall Ave Agana GU', '671-477-1234',
     '671-888-0001', 'Cotton T-shirt', 1234, 1234.5, 2.5, 12500, 'US', '04', '03',
     '(주)한빛무역', '07282', '서울 영등포구 선유로 70', '0226314500', '', '20241205', '1'),
    ('QX00001', 0, '20241204', 2, 2, 'JX2412050022US', 'HB-241204-002', '0094001122', 'RV-7781',
     'John Baker', '97301', '12 Salemwood Rd Salem,', 'SALEM OR Salem', '',
     '12 Salemwood Rd Salem OR',
     '503-555-0134', '', 'Lip Tint 4g', 1, 7, 0.12, 8900, 'US', '04', '03', '(주)한빛무역',
     '07282', '서울 영등포구 선유로 70', '0226314500', '', '20241205', '1'),
    ('QX00003', 0, '20241204', 2, 1, '02412050033US', 'NR20241204-01', 'US5500033', '',
     'Amy Wong', '02134', '55 Harvard Ave', 'Allston MA', '', '55 Harvard Ave Allston MA',
     '617-555-0199', '', 'Wool Scarf', 2, 40, 0.5, 9800, 'us', '06', '03', '누리패션', '06232',
     '서울 강남구 테헤란로 212 5층', '025551212', '', '20241206', '1'),
    ('QX00003', 0, '20241204', 2, 2, 'JX2412050044US', 'NR20241204-02', '', '',
     'Peter Moore', '10001 ', '350 5th Ave', 'New York NY', '', '350 5th Ave New York NY',
     '212-555-0100', '', 'Linen Shirt', 1, 35, 0.3, 7600, 'US', '06', '03', '누리패션', '06232',
     '서울 강남구 테헤란로 212 5층', '025551212', '', '20241205', '1'),
    ('QX00001', 1, '20241204', 3, 1, 'JX2412050055JP', 'HB-241204-003', '', '', 'Sato Hana',
     '0600001', '1-1 Kita 1-jo', 'Chuo-ku', 'Sapporo', '1-1 Kita 1-jo Chuo-ku Sapporo',
     '011-222-3333', '', 'Lip Tint 4g', 3,
     4500, 0.75, 6400, 'JP', '01', '03', '(주)한빛무역', '07282', '서울 영등포구 선유로 70',
     '0226314500', '0123-A', '20241205', '1'),
    ('QX00003', 0, '20241204', 3, 2, 'JX2412050066JP', 'NR20241204-03', '', '', 'Ito Ken',
     '1500001', '2-1 Jingumae', 'Shibuya-ku', 'Tokyo', '2-1 Jingumae Shibuya-ku Tokyo',
     '03-5555-0101', '', 'Silk Scarf', 2,
     3000, 0.2, 5200, 'JP', '01', '03', '누리패션', '06232', '서울 강남구 테헤란로 212 5층',
     '025551212', '', '20241205', '1'),
    ('QX00003', 0, '20241204', 3, 3, 'JX2412050077JP', 'NR20241204-04', '', '', 'Mori Aya',
     '5300001', '3-1 Umeda', 'Kita-ku', 'Osaka', '3-1 Umeda Kita-ku Osaka',
     '06-6666-0202', '', 'Toy Car', 1, 1500,
     0.4, 5200, 'JP', '01', '03', '누리패션', '06232', '서울 강남구 테헤란로 212 5층',
     '025551212', '', '20241205', '1');
INSERT INTO L109 (DUNCDE, ADMSLN, ORDCDE, ORDQTY, ORDAMT, ITMLST, ITMSIN, HSCODE, MATGIL, WONSAN,
                  SAMQTY) VALUES
    ('JX2412050011US', 1, 'HB-241204-001', 1234, 1234.5, 'Cotton T-shirt', '', '', '', '', 0),
    ('JX2412050011US', 2, 'HB-241204-001', 0, 0, 'Gift wrap', 'T-shirt, cotton', '610910', '',
     '', 0),
    ('JX2412050022US', 1, 'HB-241204-002', 1, 7, 'Lip Tint 4g', 'Lip tint', '330410', '', '', 0),
    ('JX2412050055JP', 1, 'HB-241204-003', 1, 1500, 'Gift wrap', '', '', '', '', 0),
    ('JX2412050055JP', 2, 'HB-241204-003', 1, 1500, 'Lip Tint 4g', 'Lip tint',
     '3304991000;330410', 'Plastic', 'KOREA', 2),
    ('JX2412050055JP', 3, 'HB-241204-003', 1, 1500, 'Lip Tint Refill', 'Lip tint refill',
     '3304100000', 'Glass', 'CHINA', 5),
    ('JX2412050077JP', 1, 'NR20241204-04', 1, 1500, 'Toy Car', 'Toy car', '9503', 'Metal',
     'KOREA', 0);
-- The first US waybill in two boxes (listed from the second), the last in one.
INSERT INTO M010 (DUNCDE, BOXNUM, MSTNUM) VALUES
    ('JX2412050011US', 'B02', 'MP20241205-01'),
    ('JX2412050011US', 'B01', 'MP20241205-01'),
    ('JX2412050044US', 'B03', 'MP20241205-02');
