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

-- Pickup and delivery assignment of a parcel the customer-service desk reported damaged.
INSERT INTO L222 (ADDDAT, DUNCDE, SABUNN, YEADAE, YEADAT, GIPDAT, BAECDE) VALUES
    ('20261210', 'JC3000100283JP', '22400003', '22500004', '20261211', '20261211', '04');

-- Customer-service lines: an inquiry about JC3000100283JP, then its damage report (completed,
-- so the waybill carries the open damage claim below); a completed complaint about the courier
-- of JC3000098710US, whose penalty was confirmed and closed.
INSERT INTO L114 (DUNCDE, SLINEE, ORDCDE, SABUNN, CSSDAT, CSSTIM, CUSRMK, RESRMK, REQSAB, CSSGBN, CSSCDE, CLISAB) VALUES
    ('JC3000100283JP', 1, 'MS-1210-0001', '41000001', '20261211', '10:15', '배송 예정일 문의', '출고 완료 안내', '22400002', '1', '11', ''),
    ('JC3000100283JP', 2, 'MS-1210-0001', '41000001', '20261212', '14:40', '상자 파손 접수, 사진 수령', '파손 클레임 접수', '22400002', '2', '13', '22500004'),
    ('JC3000098710US', 1, 'DL-1120-05', '41000001', '20241123', '09:05', '배송기사 응대 불만', '지사 통보', '22400002', '2', '44', '22500004');

UPDATE L111 SET CSSDAT = '20261211', CSSGBN = '2', CSSCDE = '13', BAECDE = '04' WHERE DUNCDE = 'JC3000100283JP';
UPDATE L111 SET CSSDAT = '20241123', CSSGBN = '2', CSSCDE = '44' WHERE DUNCDE = 'JC3000098710US';

INSERT INTO L118 (DUNCDE, CUSCDE, JUPDAT, CLIHAP, CLILST, CLIEND, ENDDAT) VALUES
    ('JC3000100283JP', 'QX00002', '20261212', 0, '파손 [상담자:해운대대리점]', '', '');

INSERT INTO L131 (DUNCDE, DUNSER, CLMSAB) VALUES
    ('JC3000100283JP', 1, '22500004');

INSERT INTO G302 (ADDDAT, DUNCDE, JUPDAT, CLILST, CSSCDE, CLIAMT, CLIEND, ENDDAT) VALUES
    ('20241120', 'JC3000098710US', '20241123', '고객과 말다툼 [상담자:해운대대리점]', '44', 30000, 'Y', '20241215');

-- Every day from 2024 to 2027, which covers the demo shipments and the days the demo is run.
SET SESSION max_recursive_iterations = 2000;
INSERT INTO J107 (CALDAT, KSYOIL)
WITH RECURSIVE D (DAY) AS (
    SELECT DATE('2024-01-01') UNION ALL SELECT DAY + INTERVAL 1 DAY FROM D WHERE DAY < '2027-12-31'
)
SELECT DATE_FORMAT(DAY, '%Y%m%d'), ELT(DAYOFWEEK(DAY), '일', '월', '화', '수', '목', '금', '토')
FROM D;

-- Goods kinds of three demo orders: two parcels and one set of documents.
INSERT INTO L135 (DUNCDE, PUMGBN) VALUES
    ('HB-261211-001', '02'),
    ('HB-261211-002', '02'),
    ('MS-1210-0001', '01');
