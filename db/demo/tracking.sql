-- Tracking events of the parcels the terminal has received: each was picked up at the
-- terminal, two went on with the carrier, and one was delivered and recorded at the desk.
INSERT INTO L117 (DUNCDE, DUNSLN, JNGNUM, POSTNM, JNGCDE, JNGDAT, JNGTIM) VALUES
    ('JC3000100316US', 1, '11', 'DOV CENTER', 'Picked Up', '20261212', '1042'),
    ('JC3000100320JP', 1, '11', 'DOV CENTER', 'Picked Up', '20261212', '1047'),
    ('JC3000100283JP', 1, '11', 'DOV CENTER', 'Picked Up', '20261211', '1615'),
    ('JC3000100283JP', 2, '21', 'INCHEON', 'Departed from outward office of exchange', '20261212', '0830'),
    ('JC3000098710US', 1, '11', 'DOV CENTER', 'Picked Up', '20241121', '0925'),
    ('JC3000098710US', 2, '21', 'INCHEON', 'Departed from outward office of exchange', '20241122', '0710'),
    ('JC3000098710US', 3, '19', 'DOV CS', 'FINAL  DELIVERY', '20241128', '1530');

-- The latest event of each waybill, as the carriers' feed leaves it.
UPDATE L111 SET CODAMT = 1 WHERE DUNCDE IN ('JC3000100316US', 'JC3000100320JP');
UPDATE L111 SET CODAMT = 2 WHERE DUNCDE = 'JC3000100283JP';
UPDATE L111 SET CODAMT = 3, BAEDAT = '20241128' WHERE DUNCDE = 'JC3000098710US';
