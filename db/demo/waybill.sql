-- Demo gifts: the cosmetics exporter adds a sample pouch to two parcels of its first batch,
-- and a hand cream as a second gift to the parcel for Japan.
INSERT INTO A112 (DUNCDE, TITLES, LOCITM, ENGITM, ITMURL, TONGFA, ITMAMT) VALUES
    ('JC3000100316US', '샘플파우치', '샘플 파우치', 'Sample pouch', '', 'USD', 2),
    ('JC3000100320JP', '샘플파우치', '샘플 파우치', 'Sample pouch', '', 'USD', 2),
    ('JC3000100320JP', '핸드크림', '핸드크림 30ml', 'Hand cream 30ml', '', 'USD', 3.5);
