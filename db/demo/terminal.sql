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
