-- Read models over the tables of several subsystems; loaded after all of them.

-- Shipment counters read model. Shipments carry no PANCDE; the column stays empty so that
-- the model keeps its shape.
CREATE VIEW V111 AS
SELECT CUSCDE, ADDDAT, ADMCHH, ADMSER, CAST('' AS CHAR(10)) AS PANCDE
FROM L111;
