-- The built client is already in place: nothing to download on a demo run.
INSERT INTO S100 (PROGID, LSTVER, DOWNCK, FIXKEY) VALUES
    ('SabelPrj', '1.0.0', '*', '1');
