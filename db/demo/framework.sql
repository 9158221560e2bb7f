-- Carriers: 'T' marks EDI partners; 'S', 'Y' terminal branch kinds, 'Z' another branch kind.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMAR2) VALUES
    ('C-025', '01', '사가와',         '택배사', 'T'),
    ('C-025', '02', '우체국택배',     '택배사', ''),
    ('C-025', '03', '대한통운',       '택배사', ''),
    ('C-025', '04', 'EMS',            '택배사', ''),
    ('C-025', '05', 'EMS 프리미엄',   '택배사', ''),
    ('C-025', '06', 'K-Packet',       '택배사', ''),
    ('C-025', 'SB', '자체송장',       '택배사', ''),
    ('C-025', '11', '인천공항터미널', '택배사', 'S'),
    ('C-025', '12', '김포화물터미널', '택배사', 'Y'),
    ('C-025', '13', '부산집하지점',   '택배사', 'Z');

-- Branch kinds with their carrier.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMAR3) VALUES
    ('C-009', '11', '인천공항터미널', '지점택배사', '04'),
    ('C-009', '12', '김포화물터미널', '지점택배사', '04'),
    ('C-009', '13', '부산집하지점',   '지점택배사', '03');

INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('C-016', '01', '5123', '대한통운 바코드 고정번호');

-- Price types; JOBNME names the rate column of R002.
INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES
    ('W-002', '01', '일반단가', 'YOGUM1'),
    ('W-002', '02', '우대단가', 'YOGUM2');

INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK) VALUES
    ('I-010', '10', '정규직',   '사원구분', '공통'),
    ('I-010', '20', '계약직',   '사원구분', '공통'),
    ('I-010', '31', '지점장',   '사원구분', '지점'),
    ('I-010', '32', '지점사원', '사원구분', '지점'),
    ('I-010', '99', '대리점',   '사원구분', '공통');
