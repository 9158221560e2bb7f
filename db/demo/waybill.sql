-- Demo gifts: the cosmetics exporter adds a sample pouch to two parcels of its first batch,
-- and a hand cream as a second gift to the parcel for Japan.
INSERT INTO A112 (DUNCDE, TITLES, LOCITM, ENGITM, ITMURL, TONGFA, ITMAMT) VALUES
    ('JC3000100316US', '샘플파우치', '샘플 파우치', 'Sample pouch', '', 'USD', 2),
    ('JC3000100320JP', '샘플파우치', '샘플 파우치', 'Sample pouch', '', 'USD', 2),
    ('JC3000100320JP', '핸드크림', '핸드크림 30ml', 'Hand cream 30ml', '', 'USD', 3.5);

-- The number blocks' carriers, and the blocks of the carrier kept apart with their limits: its
-- 10-digit TK block with plenty left; its CJ block near its limit with nothing prepared.
UPDATE J110 SET TAKNUM = '04' WHERE TAKCDE IN ('04', '05');
UPDATE J110 SET TAKNUM = 'SB' WHERE TAKCDE = 'SB';
UPDATE J110 SET TAKNUM = '03' WHERE TAKCDE IN ('03', 'JP', 'JR', '59');
INSERT INTO J110_CJ (TAKCDE, TAKCD1, CJCODE, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, NXTNUM, NXTFRM, NXTTOO, TAKNUM) VALUES
    ('TK', '3', 'CJ01', 64, 'Y', 1, 2000000, 412800, 65, 1, 2000000, '03'),
    ('SL', '3', 'CJ02', 7,  'Y', 1, 300000,  262500, 0,  0, 0,       '03');
INSERT INTO J115 (TAKCDE, TAKCD1, CJCODE, LITNUM, REMARK) VALUES
    ('TK', '3', 'CJ01', 100000, '대한통운 분리송장'),
    ('SL', '3', 'CJ02', 40000,  '대한통운 소형'),
    ('05', '',  '',     2000,   'EMS 프리미엄');
