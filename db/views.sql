-- Read models over the tables of several subsystems; loaded after all of them.

-- Shipment counters read model. Shipments carry no PANCDE; the column stays empty so that
-- the model keeps its shape.
CREATE VIEW V111 AS
SELECT CUSCDE, ADDDAT, ADMCHH, ADMSER, CAST('' AS CHAR(10)) AS PANCDE
FROM L111;

-- The customer-service worklist: one row per waybill that has lines, naming its latest line
-- (DUNCDE, SLINEE, CSSDAT) and the waybill's customer. The C/S progress inquiries start from it.
CREATE VIEW V224 AS
SELECT A.DUNCDE, A.SLINEE, A.CSSDAT, IFNULL(B.CUSCDE, '') AS CUSCDE
FROM L114 A
LEFT JOIN L111 B ON B.DUNCDE = A.DUNCDE
WHERE A.SLINEE = (SELECT MAX(C.SLINEE) FROM L114 C WHERE C.DUNCDE = A.DUNCDE);
