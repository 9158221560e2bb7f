-- Waybill number blocks: EMS (04) with one used-up block kept and a prepared successor,
-- a sub-series of SB, and domestic parcels (05).
INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, NXTNUM, NXTFRM, NXTTOO) VALUES
    ('04', '',  1123, 'N', 40001, 43000, 43000, 1123, 43001, 46000),
    ('04', '',  1123, 'Y', 43001, 46000, 43287, 1123, 46001, 49000),
    ('SB', '3', 3075, 'Y', 10001, 15000, 10042, 0,    0,     0),
    ('05', '',  6081, 'Y', 20001, 24000, 21516, 6081, 24001, 28000);

-- Company options: EMS is the default carrier.
INSERT INTO J100 (BONKEY, PIKPST, DUNPST, DAEUSE, PSTUSE, HANUSE, AIRDOO, DEFTAK, CJJUSE, ROOUSE) VALUES
    ('1', 'N', 'N', 'Y', 'N', 'Y', 'N', '04', 'N', 'N');

INSERT INTO S103 (FIXIPP) VALUES ('10.20.1.15');

INSERT INTO J733 (GAECHK) VALUES ('20240301'), ('20250115');

INSERT INTO J114 (TAKCDE, WEBURL, WEBUR2) VALUES
    ('04', 'https://tracking.example/track?no=', '');

-- Warning limits: the SB sub-series block has 4,958 numbers left and no successor, so it
-- is reported at an employee's start-up; the EMS block has its successor prepared.
INSERT INTO J115 (TAKCDE, TAKCD1, CJCODE, LITNUM, REMARK) VALUES
    ('04', '',  '', 3000, 'EMS'),
    ('SB', '3', '', 5000, '자체송장');
