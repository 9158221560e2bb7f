-- The master numbers of the parcels the terminal sent on: one pouch carried two of them, the
-- second travelled in two bags.
INSERT INTO M010 (DUNCDE, BOXNUM, MSTNUM) VALUES
    ('JC3000100316US', 'B01', 'MP20261212-01'),
    ('JC3000100283JP', 'B01', 'MP20261212-01'),
    ('JC3000100283JP', 'B02', 'MP20261212-01');
