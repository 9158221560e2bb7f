-- Rates, zones and balances: a small tariff for the demo countries and the month-end
-- balances, deposits and other charges of two prepaid customers.

-- Countries priced by their own column in the EMS and K-Packet rates (R102, R104), and the
-- countries that carry an EMS surcharge column (R106). CDENME is the column title on the
-- rate masters, JOBNME its sort key.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('R-102', 'AU', 'AU', '01'), ('R-102', 'BR', 'BR', '02'), ('R-102', 'CA', 'CA', '03'), ('R-102', 'CN', 'CN', '04'),
    ('R-102', 'FR', 'FR', '05'), ('R-102', 'DE', 'DE', '06'), ('R-102', 'HK', 'HK', '07'), ('R-102', 'ID', 'ID', '08'),
    ('R-102', 'JP', 'JP', '09'), ('R-102', 'MY', 'MY', '10'), ('R-102', 'NZ', 'NZ', '11'), ('R-102', 'PH', 'PH', '12'),
    ('R-102', 'RU', 'RU', '13'), ('R-102', 'SG', 'SG', '14'), ('R-102', 'ES', 'ES', '15'), ('R-102', 'TW', 'TW', '16'),
    ('R-102', 'TH', 'TH', '17'), ('R-102', 'GB', 'GB', '18'), ('R-102', 'US', 'US', '19'), ('R-102', 'VN', 'VN', '20');
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('R-106', 'GR', 'GR', '01'), ('R-106', 'NG', 'NG', '02'), ('R-106', 'NL', 'NL', '03'), ('R-106', 'NO', 'NO', '04'),
    ('R-106', 'NZ', 'NZ', '05'), ('R-106', 'TW', 'TW', '06'), ('R-106', 'DK', 'DK', '07'), ('R-106', 'DE', 'DE', '08'),
    ('R-106', 'RU', 'RU', '09'), ('R-106', 'LB', 'LB', '10'), ('R-106', 'LU', 'LU', '11'), ('R-106', 'MY', 'MY', '12'),
    ('R-106', 'MX', 'MX', '13'), ('R-106', 'MN', 'MN', '14'), ('R-106', 'US', 'US', '15'), ('R-106', 'VA', 'VA', '16'),
    ('R-106', 'BD', 'BD', '17'), ('R-106', 'VN', 'VN', '18'), ('R-106', 'BE', 'BE', '19'), ('R-106', 'BT', 'BT', '20'),
    ('R-106', 'BR', 'BR', '21'), ('R-106', 'SA', 'SA', '22'), ('R-106', 'SM', 'SM', '23'), ('R-106', 'LK', 'LK', '24'),
    ('R-106', 'SE', 'SE', '25'), ('R-106', 'CH', 'CH', '26'), ('R-106', 'ES', 'ES', '27'), ('R-106', 'SI', 'SI', '28'),
    ('R-106', 'SG', 'SG', '29'), ('R-106', 'AE', 'AE', '30'), ('R-106', 'IE', 'IE', '31'), ('R-106', 'AZ', 'AZ', '32'),
    ('R-106', 'ET', 'ET', '33'), ('R-106', 'GB', 'GB', '34'), ('R-106', 'OM', 'OM', '35'), ('R-106', 'AT', 'AT', '36'),
    ('R-106', 'UZ', 'UZ', '37'), ('R-106', 'UA', 'UA', '38'), ('R-106', 'IL', 'IL', '39'), ('R-106', 'IT', 'IT', '40'),
    ('R-106', 'IN', 'IN', '41'), ('R-106', 'ID', 'ID', '42'), ('R-106', 'JP', 'JP', '43'), ('R-106', 'CN', 'CN', '44'),
    ('R-106', 'CZ', 'CZ', '45'), ('R-106', 'CL', 'CL', '46'), ('R-106', 'KZ', 'KZ', '47'), ('R-106', 'QA', 'QA', '48'),
    ('R-106', 'KH', 'KH', '49'), ('R-106', 'CA', 'CA', '50'), ('R-106', 'KE', 'KE', '51'), ('R-106', 'KW', 'KW', '52'),
    ('R-106', 'TZ', 'TZ', '53'), ('R-106', 'TH', 'TH', '54'), ('R-106', 'TR', 'TR', '55'), ('R-106', 'PL', 'PL', '56'),
    ('R-106', 'FR', 'FR', '57'), ('R-106', 'FI', 'FI', '58'), ('R-106', 'PH', 'PH', '59'), ('R-106', 'HU', 'HU', '60'),
    ('R-106', 'HK', 'HK', '61');

-- Sagawa and general rates. Japan has a bracket without a general rate (5 kg) and a grade-02
-- price missing at 1 kg; Singapore's EMS rows serve the re-pricing of printed waybills.
INSERT INTO R002 (SERGBN, GUKGAA, WEIGHT, YOOGUM, YOGUM1, YOGUM2) VALUES
    ('01', 'JP', 0.500,  8000,  7500,  7000),
    ('01', 'JP', 1.000,  9500,  9000,     0),
    ('01', 'JP', 2.000, 12000, 11000, 10500),
    ('01', 'JP', 5.000,     0,     0,     0),
    ('01', 'US', 1.000, 15000, 14000, 13000),
    ('04', 'SG', 0.500, 10001,     0,  9800),
    ('04', 'SG', 1.000, 10000,     0,     0),
    ('04', 'SG', 2.000, 14000, 13000,     0);

-- EMS rates by country column and by zone (1 to 4).
INSERT INTO R102 (WEIGHT, USYOGM, JPYOGM, SGYOGM, CNYOGM, `01YOGM`, `02YOGM`, `03YOGM`, `04YOGM`) VALUES
    (0.500, 10000,  9000,  7600, 0,  8000,  9500, 11000, 13000),
    (1.000, 10001,     0,  9100, 0,  8800, 10400, 12500, 15000),
    (2.000, 15000, 12500, 12200, 0, 10300, 12900, 16000, 19500);

-- EMS premium rates by zone.
INSERT INTO R103 (WEIGHT, `01YOGM`, `02YOGM`, `03YOGM`, `04YOGM`, `41YOGM`, `05YOGM`) VALUES
    (0.500, 20000, 21000, 22000, 23000, 23500, 25000),
    (1.000, 24000, 25500, 26500, 28000, 28800, 31000);

-- K-Packet rates.
INSERT INTO R104 (WEIGHT, USYOGM, JPYOGM, SGYOGM) VALUES
    (0.100,  5600,  4300,  4100),
    (0.500,  9800,  6400,  5900),
    (2.000, 21500, 13800, 12600);

-- EMS surcharges.
INSERT INTO R106 (WEIGHT, USYOGM, INYOGM, JPYOGM, SGYOGM) VALUES
    (0.500, 1200,  700, 500, 400),
    (1.000, 1500,  900, 650, 520),
    (2.000, 2100, 1300, 900, 750);

-- Zones of the countries without a column of their own (EMS '04') and of the EMS premium
-- countries ('05'); Cambodia has no zone and so no EMS rate.
INSERT INTO R019 (GUKGAA, SERGBN, GUNYOK) VALUES
    ('MO', '04', '1'), ('MN', '04', '2'), ('IN', '04', '3'), ('IT', '04', '4'),
    ('JP', '05', '1'), ('SG', '05', '2'), ('IN', '05', '3'), ('US', '05', '4'),
    ('TR', '05', '41'), ('IT', '05', '5');

-- Closing balances of two prepaid customers.
INSERT INTO K120 (CUSCDE, SUBYMM, PRVAMT, INNAMT, OUTAMT, ETCAMT, STKAMT) VALUES
    ('QX00001', '202312',      0, 150000,  30000,      0, 120000),
    ('QX00001', '202402', 420000, 200000, 100000,  20000, 500000),
    ('QX00002', '202402', 600000, 400000,  80000,  20000, 900000);

-- Deposits, around the March 2024 balance day of 15 March.
INSERT INTO K110 (CUSCDE, INNDAT, INNSER, INNAMT, ACC_NO, REMARK) VALUES
    ('QX00001', '20240229', 1,  30000, '110-234-567890', '2월 입금'),
    ('QX00001', '20240301', 1, 100000, '110-234-567890', '3월 입금'),
    ('QX00001', '20240315', 1,  50000, '110-234-567890', '추가 입금'),
    ('QX00001', '20240316', 1,  70000, '110-234-567890', '잔액일 이후'),
    ('QX00002', '20240310', 1, 999000, '301-0021-4455-11', '3월 입금');

-- Other charges.
INSERT INTO K113 (CUSCDE, OUTDAT, OUTSER, OUTAMT, REMARK) VALUES
    ('QX00001', '20240305', 1, 20000, '포장재'),
    ('QX00001', '20240401', 1,  5000, '포장재'),
    ('QX00002', '20240305', 1, 444000, '창고료');

-- Terminal weighing: parcels of services 01, 04, 05, 06 and 07 waiting at the terminal (no
-- receipt date yet), a prepaid customer whose deposit of the day covers one Japan parcel of
-- 1 kg (9,500) but not a second, and a US parcel whose receiver is written in Hangul, which the
-- postal number refuses.
INSERT INTO L003 (CUSCDE, CUSNME, CUSTEL, JPSANG) VALUES
    ('QT00001', '한결선불상사', '02-3142-7700', 'Y');
INSERT INTO K110 (CUSCDE, INNDAT, INNSER, INNAMT, ACC_NO, REMARK) VALUES
    ('QT00001', DATE_FORMAT(CURDATE(), '%Y%m%d'), 1, 10000, '110-872-301455', '선불 입금');
INSERT INTO L111 (CUSCDE, ADDDAT, ADMCHH, ADMSER, DUNCDE, ORDCDE, MEMNME, OWNZIP, OWNAD1,
                  OWNAD4, OWNAD5, OWNADD, OWNTEL, ITMLST, ORDQTY, ORDAMT, GUKGAA, SERGBN, SGAROO,
                  SSEROO, HEIGHT) VALUES
    ('QX00001', '20261214', 2, 1, 'JT3000200011JP', 'HB-261214-101', 'Aoi Suzuki', '1500001',
     '5-1 Jingumae Shibuya-ku Tokyo', '', '', '5-1 Jingumae Shibuya-ku Tokyo', '81354680001',
     'Rice Toner 150ml', 1, 22, 'JP', '01', 0, 0, 0),
    ('QX00001', '20261214', 2, 2, 'JT3000200022SG', 'HB-261214-102', 'Lim Jia Hui', '079903',
     '8 Marina View', 'Singapore', '', '8 Marina View Singapore',
     '6562210002', 'Sunscreen SPF50 50ml', 1, 18,
     'SG', '04', 30, 20, 10),
    ('QX00001', '20261214', 2, 3, 'JT3000200033SG', 'HB-261214-103', 'Tan Wei Ming', '238859',
     '1 Orchard Road', 'Singapore', '', '1 Orchard Road Singapore',
     '6591230003', 'Vitamin C Serum 30ml', 1, 25,
     'SG', '05', 0, 0, 0),
    ('QX00003', '20261214', 2, 1, 'JT3000200044JP', 'NR20261214-01', 'Ren Takahashi', '5300001',
     '2-2 Umeda Kita-ku Osaka', '', '', '2-2 Umeda Kita-ku Osaka',
     '81663450004', 'Linen Shirt', 1, 35,
     'JP', '06', 0, 0, 0),
    ('QX00003', '20261214', 2, 2, 'JT3000200055US', 'NR20261214-02', 'Grace Park', '07024',
     '12 Main St', 'Fort Lee', 'NJ', '12 Main St Fort Lee NJ',
     '12015550005', 'Cotton Scarf', 1, 15, 'US', '07',
     0, 0, 0),
    ('QT00001', '20261214', 1, 1, 'JT3000200066JP', 'HG-1214-01', 'Mio Ito', '1500001',
     '3-3 Jingumae Shibuya-ku Tokyo', '', '', '3-3 Jingumae Shibuya-ku Tokyo', '81354680006',
     'Green Tea Mask', 1, 12, 'JP', '01', 0, 0, 0),
    ('QT00001', '20261214', 1, 2, 'JT3000200077JP', 'HG-1214-02', 'Sota Kato', '1500001',
     '4-4 Jingumae Shibuya-ku Tokyo', '', '', '4-4 Jingumae Shibuya-ku Tokyo', '81354680007',
     'Hand Cream Set', 1, 14, 'JP', '01', 0, 0, 0),
    ('QX00001', '20261214', 2, 4, 'JT3000200088US', 'HB-261214-104', '김하늘', '90015',
     '1458 Maple Ave', 'Los Angeles', 'CA', '1458 Maple Ave Los Angeles CA',
     '12135550008', 'Snail Repair Cream 50ml',
     1, 38, 'US', '04', 0, 0, 0);
INSERT INTO L109 (DUNCDE, ADMSLN, ORDCDE, ORDQTY, ORDAMT, ITMLST, ITMSIN, HSCODE) VALUES
    ('JT3000200011JP', 1, 'HB-261214-101', 1, 22, 'Rice Toner 150ml', 'Skin toner', '330499'),
    ('JT3000200022SG', 1, 'HB-261214-102', 1, 18, 'Sunscreen SPF50 50ml', 'Sunscreen', '330499'),
    ('JT3000200033SG', 1, 'HB-261214-103', 1, 25, 'Vitamin C Serum 30ml', 'Skin serum', '330499'),
    ('JT3000200044JP', 1, 'NR20261214-01', 1, 35, 'Linen Shirt', 'Linen shirt', '620520'),
    ('JT3000200055US', 1, 'NR20261214-02', 1, 15, 'Cotton Scarf', 'Cotton scarf', '621430'),
    ('JT3000200066JP', 1, 'HG-1214-01', 1, 12, 'Green Tea Mask', 'Face mask', '330499'),
    ('JT3000200077JP', 1, 'HG-1214-02', 1, 14, 'Hand Cream Set', 'Hand cream', '330499'),
    ('JT3000200088US', 1, 'HB-261214-104', 1, 38, 'Snail Repair Cream 50ml', 'Skin cream',
     '330499');
-- The postal service's note of a US parcel, as its exchange writes it.
INSERT INTO L111_USPS (DUNCDE, MEMO) VALUES
    ('JT3000200055US', 'Address verified by USPS');
-- Two days of outbound scans of the parcels weighed in at the terminal; the first day's left on
-- a flight, the second day's wait for one.
INSERT INTO M008 (CHLDAT, DUNCDE, CHLTIM, CUSCDE, ATOSLN, SABUNN, CHLAIR, AIRNME)
SELECT S.CHLDAT, S.DUNCDE, S.CHLTIM, A.CUSCDE, S.ATOSLN, '22400003', S.CHLAIR, S.AIRNME
FROM (SELECT '20261212' AS CHLDAT, 'JC3000100283JP' AS DUNCDE, '1710' AS CHLTIM, 1 AS ATOSLN,
             '202612130905' AS CHLAIR, 'KE 703' AS AIRNME
      UNION ALL SELECT '20261212', 'JC3000100294MY', '1712', 2, '202612130905', 'KE 703'
      UNION ALL SELECT '20261213', 'JC3000100316US', '1630', 1, '', ''
      UNION ALL SELECT '20261213', 'JC3000100320JP', '1631', 2, '', ''
      UNION ALL SELECT '20261213', 'JC3000100331CN', '1633', 3, '', '') S
JOIN L111 A ON A.DUNCDE = S.DUNCDE;

-- Prepaid accounts: April to June 2024 of the two prepaid customers, after the February
-- closing balances and the March movements above. Running the carry-forward for 202403 to
-- 202406 in order brings their K120 chain up to June. One parcel is charged in jeon
-- (12,345.50 by the actual weight), which the balances count as 12,346.
INSERT INTO K110 (CUSCDE, INNDAT, INNSER, INNAMT, ACC_NO, REMARK) VALUES
    ('QX00001', '20240405', 1, 300000, '110-234-567890', '4월 입금'),
    ('QX00001', '20240520', 1, 250000, '110-234-567890', '5월 입금'),
    ('QX00001', '20240603', 1, 200000, '110-234-567890', '6월 입금'),
    ('QX00001', '20240603', 2,  50000, '110-234-567890', '추가 입금'),
    ('QX00002', '20240410', 1, 500000, '301-0021-4455-11', '4월 입금'),
    ('QX00002', '20240515', 1, 300000, '301-0021-4455-11', '5월 입금'),
    ('QX00002', '20240628', 1, 400000, '301-0021-4455-11', '6월 입금');
INSERT INTO K113 (CUSCDE, OUTDAT, OUTSER, OUTAMT, REMARK) VALUES
    ('QX00001', '20240515', 1, 12000, '창고료'),
    ('QX00001', '20240630', 1,  8000, '포장재'),
    ('QX00002', '20240420', 1, 30000, '창고료'),
    ('QX00002', '20240620', 1, 15000, '반품 처리비');
INSERT INTO L111 (CUSCDE, ADDDAT, ADMCHH, ADMSER, DUNCDE, ORDCDE, MEMNME, OWNZIP, OWNAD1,
                  OWNADD, OWNTEL, ITMLST, ORDQTY, ORDAMT, GUKGAA, SERGBN, WEIGHT, WEIGH2,
                  AIRAMT, DOOAMT, GIPDAT, GIPSAB, INNEND, PIKPRN, PIKCDE, PIKCHK) VALUES
    ('QX00001', '20240408', 1, 1, 'JC3000240401JP', 'HB-240408-001', 'Aoi Suzuki', '1500001',
     '5-1 Jingumae Shibuya-ku Tokyo', '5-1 Jingumae Shibuya-ku Tokyo', '81354680001',
     'Rice Toner 150ml', 1, 22, 'JP', '04', 1.8, 2.2, 18500, 21000, '20240409', '22400002',
     'Y', 'Y', 1, '1'),
    ('QX00001', '20240422', 1, 1, 'JC3000240412US', 'HB-240422-001', 'Emily Johnson', '90015',
     '1458 Maple Ave Los Angeles CA', '1458 Maple Ave Los Angeles CA', '12135550147',
     'Snail Repair Cream 50ml', 2, 60, 'US', '04', 3.1, 0, 32000, 0, '20240423', '22400002',
     'Y', 'Y', 1, '1'),
    ('QX00001', '20240513', 1, 1, 'JC3000240515SG', 'HB-240513-001', 'Tan Mei Ling', '079903',
     '10 Anson Road Singapore', '10 Anson Road Singapore', '6562214789',
     'Sunscreen SPF50 50ml', 1, 15, 'SG', '04', 1.2, 0.9, 12345.50, 9800, '20240514',
     '22400002', 'Y', 'Y', 1, '1'),
    ('QX00001', '20240610', 1, 1, 'JC3000240611CN', 'HB-240610-001', 'Li Wei', '200120',
     '88 Century Avenue Shanghai', '88 Century Avenue Shanghai', '862158883321',
     'Lip Tint 4g', 3, 21, 'CN', '04', 1.5, 1.5, 15000, 15000, '20240611', '22400002',
     'Y', 'Y', 1, '1'),
    ('QX00002', '20240424', 1, 1, 'JC3000240425JP', 'MS-0424-0001', 'Yuki Tanaka', '1500001',
     '2-14-5 Jingumae Shibuya-ku Tokyo', '2-14-5 Jingumae Shibuya-ku Tokyo', '81354682210',
     'Ginseng Essence 120ml', 1, 66, 'JP', '04', 1.0, 0, 9500, 0, '20240425', '22400002',
     'Y', 'Y', 1, '1'),
    ('QX00002', '20240527', 1, 1, 'JC3000240528MY', 'MS-0527-0001', 'Nur Aisyah', '55100',
     '23 Jalan Bukit Bintang Kuala Lumpur', '23 Jalan Bukit Bintang Kuala Lumpur',
     '60321418890', 'Collagen Night Cream 50ml', 2, 44, 'MY', '04', 2.4, 2.8, 26000, 27500,
     '20240528', '22400002', 'Y', 'Y', 1, '1'),
    ('QX00002', '20240618', 1, 1, 'JC3000240619JP', 'MS-0618-0001', 'Yuki Tanaka', '1500001',
     '2-14-5 Jingumae Shibuya-ku Tokyo', '2-14-5 Jingumae Shibuya-ku Tokyo', '81354682210',
     'Green Tea Cleansing Foam', 1, 18, 'JP', '04', 1.1, 0, 11000, 0, '20240619', '22400002',
     'Y', 'Y', 1, '1');
