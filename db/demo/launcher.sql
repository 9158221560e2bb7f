-- The built client is in place (DOWNCK '*': never downloaded); its version is the minimum.
-- One demo update newer than that: a page that scripts/run.sh puts, signed, into the data
-- server's update folder, so that the first demo run shows a real update pass.
INSERT INTO S100 (PROGID, LSTVER, DOWNCK, FIXKEY) VALUES
    ('SabelPrj', '1.0.0', '*', '1'),
    ('Update/readme.html', '1.0.1', '', NULL);
