-- Waybill number blocks: EMS (04) with one used-up block kept and a prepared successor,
-- a sub-series of SB, and domestic parcels (05).
INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, NXTNUM, NXTFRM, NXTTOO) VALUES
    ('04', '',  1123, 'N', 40001, 43000, 43000, 1123, 43001, 46000),
    ('04', '',  1123, 'Y', 43001, 46000, 43287, 1123, 46001, 49000),
    ('SB', '3', 3075, 'Y', 10001, 15000, 10042, 0,    0,     0),
    ('05', '',  6081, 'Y', 20001, 24000, 21516, 6081, 24001, 28000);
