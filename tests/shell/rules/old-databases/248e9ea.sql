-- A database made by db/ of commit 248e9ea with its demo rows (make.sh).
/*M!999999\- enable the sandbox mode */ 

/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */;
/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;
/*!40101 SET NAMES utf8mb4 */;
/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */;
/*!40103 SET TIME_ZONE='+00:00' */;
/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;
/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;
/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;
/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */;
DROP TABLE IF EXISTS `a112`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `a112` (
  `DUNCDE` varchar(30) NOT NULL,
  `TITLES` varchar(100) NOT NULL DEFAULT '',
  `LOCITM` varchar(200) NOT NULL DEFAULT '',
  `ENGITM` varchar(200) NOT NULL DEFAULT '',
  `ITMURL` varchar(500) NOT NULL DEFAULT '',
  `TONGFA` varchar(12) NOT NULL DEFAULT '',
  `ITMAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  PRIMARY KEY (`DUNCDE`,`TITLES`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `a112` WRITE;
/*!40000 ALTER TABLE `a112` DISABLE KEYS */;
INSERT INTO `a112` VALUES ('JC3000100316US','샘플파우치','샘플 파우치','Sample pouch','','USD',2.00);
INSERT INTO `a112` VALUES ('JC3000100320JP','샘플파우치','샘플 파우치','Sample pouch','','USD',2.00);
INSERT INTO `a112` VALUES ('JC3000100320JP','핸드크림','핸드크림 30ml','Hand cream 30ml','','USD',3.50);
/*!40000 ALTER TABLE `a112` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `e105`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `e105` (
  `CUSCDE` varchar(13) NOT NULL,
  `ITMLST` varchar(250) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin NOT NULL,
  `HSCODE` varchar(20) NOT NULL DEFAULT '',
  `ITMSIN` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`ITMLST`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `e105` WRITE;
/*!40000 ALTER TABLE `e105` DISABLE KEYS */;
INSERT INTO `e105` VALUES ('QX00001','Hydrating Toner 150ml','330499','Skin toner');
INSERT INTO `e105` VALUES ('QX00001','Lip Tint 4g','330410','Lip makeup');
INSERT INTO `e105` VALUES ('QX00001','Snail Repair Cream 50ml','330499','Skin cream');
/*!40000 ALTER TABLE `e105` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `e110`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `e110` (
  `HSCODE` varchar(20) NOT NULL DEFAULT '',
  `KORITM` varchar(200) NOT NULL DEFAULT '',
  `SINITM` varchar(200) NOT NULL DEFAULT '',
  `BUNRU1` varchar(100) NOT NULL DEFAULT '',
  `BUNRU2` varchar(100) NOT NULL DEFAULT '',
  KEY `E110_HSCODE` (`HSCODE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `e110` WRITE;
/*!40000 ALTER TABLE `e110` DISABLE KEYS */;
INSERT INTO `e110` VALUES ('330410','입술화장용 제품','Lip make-up preparations','화학공업 생산품','화장품');
INSERT INTO `e110` VALUES ('330499','기초화장용 제품','Skin care preparations','화학공업 생산품','화장품');
INSERT INTO `e110` VALUES ('330499','메이크업용 제품','Make-up preparations','화학공업 생산품','화장품');
INSERT INTO `e110` VALUES ('340130','세안용 유기계면활성제품','Washing preparations for skin','화학공업 생산품','비누');
/*!40000 ALTER TABLE `e110` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `e111`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `e111` (
  `ITMSIN` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`ITMSIN`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `e111` WRITE;
/*!40000 ALTER TABLE `e111` DISABLE KEYS */;
INSERT INTO `e111` VALUES ('Apparel');
INSERT INTO `e111` VALUES ('Books');
INSERT INTO `e111` VALUES ('Cosmetics');
INSERT INTO `e111` VALUES ('Electronics accessories');
/*!40000 ALTER TABLE `e111` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `e112`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `e112` (
  `ZIPCDE` varchar(10) NOT NULL DEFAULT '',
  `CNCODE` varchar(200) NOT NULL DEFAULT '',
  KEY `E112_ZIPCDE` (`ZIPCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `e112` WRITE;
/*!40000 ALTER TABLE `e112` DISABLE KEYS */;
INSERT INTO `e112` VALUES ('010','北京市 北京市 东城区');
INSERT INTO `e112` VALUES ('021','上海市 上海市 黄浦区');
INSERT INTO `e112` VALUES ('020','广东省 广州市 天河区');
INSERT INTO `e112` VALUES ('0755','广东省 深圳市 南山区');
/*!40000 ALTER TABLE `e112` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `errlog`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `errlog` (
  `ID` bigint(20) NOT NULL AUTO_INCREMENT,
  `LOGTIM` varchar(20) NOT NULL DEFAULT '',
  `SVRIPP` varchar(40) NOT NULL DEFAULT '',
  `CURLOG` varchar(200) NOT NULL DEFAULT '',
  PRIMARY KEY (`ID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `errlog` WRITE;
/*!40000 ALTER TABLE `errlog` DISABLE KEYS */;
/*!40000 ALTER TABLE `errlog` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `g101`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `g101` (
  `SABUNN` varchar(16) NOT NULL,
  `SABUN1` varchar(16) NOT NULL,
  `KORNME` varchar(30) NOT NULL DEFAULT '',
  `KORNM1` varchar(30) NOT NULL DEFAULT '',
  `SABTEL` varchar(20) NOT NULL DEFAULT '',
  `JIKGUP` varchar(4) NOT NULL DEFAULT '',
  `SABJUU` varchar(13) NOT NULL DEFAULT '',
  `MODTEL` varchar(20) NOT NULL DEFAULT '',
  `SABZIP` varchar(7) NOT NULL DEFAULT '',
  `SABADD` varchar(100) NOT NULL DEFAULT '',
  `STRDAT` char(8) NOT NULL DEFAULT '',
  `ENDDAT` char(8) NOT NULL DEFAULT '',
  `ENTTME` varchar(20) NOT NULL DEFAULT '',
  `SABGRP` varchar(4) NOT NULL DEFAULT '0',
  PRIMARY KEY (`SABUNN`,`SABUN1`),
  KEY `G101_SABUN1` (`SABUN1`),
  KEY `G101_SABGRP` (`SABGRP`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `g101` WRITE;
/*!40000 ALTER TABLE `g101` DISABLE KEYS */;
INSERT INTO `g101` VALUES ('22600006','32600002','배수아','강남대리점','201','','','','','','20260120','','','0');
INSERT INTO `g101` VALUES ('30100011','30100011','한지민','한지민','1','','','','','','20210104','','','7');
INSERT INTO `g101` VALUES ('41000001','32400003','서준호','해운대대리점','A00001','','','','','','20240902','20250630','','7');
INSERT INTO `g101` VALUES ('41000001','32500001','윤도현','해운대대리점','101','','','','','','20250310','','','7');
/*!40000 ALTER TABLE `g101` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `g302`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `g302` (
  `ADDDAT` char(8) NOT NULL DEFAULT '',
  `DUNCDE` varchar(30) NOT NULL,
  `JUPDAT` char(8) NOT NULL DEFAULT '',
  `CLILST` varchar(300) NOT NULL DEFAULT '',
  `CSSCDE` varchar(10) NOT NULL DEFAULT '',
  `CLIAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `CLIEND` varchar(1) NOT NULL DEFAULT '',
  `ENDDAT` char(8) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`),
  KEY `G302_ADDDAT` (`ADDDAT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `g302` WRITE;
/*!40000 ALTER TABLE `g302` DISABLE KEYS */;
INSERT INTO `g302` VALUES ('20241120','JC3000098710US','20241123','고객과 말다툼 [상담자:해운대대리점]','44',30000.00,'Y','20241215');
/*!40000 ALTER TABLE `g302` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `i102`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `i102` (
  `DPTCDE` varchar(10) NOT NULL,
  `DPTNME` varchar(30) NOT NULL DEFAULT '',
  `REMARK` varchar(50) NOT NULL DEFAULT '',
  `BUNRUU` varchar(10) NOT NULL DEFAULT '',
  `TAKCDE` varchar(4) NOT NULL DEFAULT '',
  `SHTCDE` varchar(10) NOT NULL DEFAULT '',
  `ENDDAT` char(8) NOT NULL DEFAULT '',
  PRIMARY KEY (`DPTCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `i102` WRITE;
/*!40000 ALTER TABLE `i102` DISABLE KEYS */;
INSERT INTO `i102` VALUES ('101','경영지원팀','','01','','KY','');
INSERT INTO `i102` VALUES ('102','고객지원팀','','02','','CS','');
INSERT INTO `i102` VALUES ('103','전산팀','','03','','IT','');
INSERT INTO `i102` VALUES ('201','인천터미널','','04','11','TM','');
/*!40000 ALTER TABLE `i102` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j100`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j100` (
  `BONKEY` varchar(1) NOT NULL,
  `PIKPST` varchar(10) NOT NULL DEFAULT '',
  `DUNPST` varchar(10) NOT NULL DEFAULT '',
  `DAEUSE` varchar(10) NOT NULL DEFAULT '',
  `PSTUSE` varchar(10) NOT NULL DEFAULT '',
  `HANUSE` varchar(10) NOT NULL DEFAULT '',
  `AIRDOO` varchar(10) NOT NULL DEFAULT '',
  `DEFTAK` varchar(4) NOT NULL DEFAULT '',
  `CJJUSE` varchar(10) NOT NULL DEFAULT '',
  `ROOUSE` varchar(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`BONKEY`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j100` WRITE;
/*!40000 ALTER TABLE `j100` DISABLE KEYS */;
INSERT INTO `j100` VALUES ('1','N','N','Y','N','Y','N','04','N','N');
/*!40000 ALTER TABLE `j100` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j101`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j101` (
  `BUBNME` varchar(50) NOT NULL,
  PRIMARY KEY (`BUBNME`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j101` WRITE;
/*!40000 ALTER TABLE `j101` DISABLE KEYS */;
INSERT INTO `j101` VALUES ('칼보물류(주)');
/*!40000 ALTER TABLE `j101` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j104`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j104` (
  `JOBCDE` varchar(10) NOT NULL,
  `CDEKEY` varchar(20) NOT NULL,
  `CDENME` varchar(100) NOT NULL DEFAULT '',
  `CDENM2` varchar(100) NOT NULL DEFAULT '',
  `JOBNME` varchar(50) NOT NULL DEFAULT '',
  `REMARK` varchar(100) NOT NULL DEFAULT '',
  `REMAR2` varchar(100) NOT NULL DEFAULT '',
  `REMAR3` varchar(100) NOT NULL DEFAULT '',
  `REMAR4` varchar(100) NOT NULL DEFAULT '',
  `REMAR5` varchar(100) NOT NULL DEFAULT '',
  `REMAR6` varchar(100) NOT NULL DEFAULT '',
  `NOUSES` varchar(1) NOT NULL DEFAULT '',
  `ENDDAT` char(8) NOT NULL DEFAULT '',
  PRIMARY KEY (`JOBCDE`,`CDEKEY`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j104` WRITE;
/*!40000 ALTER TABLE `j104` DISABLE KEYS */;
INSERT INTO `j104` VALUES ('A-001','81','eBay','','주문API연동','','','2','','','','','');
INSERT INTO `j104` VALUES ('A-001','85','Lazada','','주문API연동','','','1','','','','','');
INSERT INTO `j104` VALUES ('C-001','01','배송완료','','배송상태','','','','','','','','');
INSERT INTO `j104` VALUES ('C-001','02','반송','','배송상태','','','','','','','','');
/*!40000 ALTER TABLE `j104` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j105`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j105` (
  `JOBCDE` varchar(10) NOT NULL,
  `CDEKEY` varchar(20) NOT NULL,
  `CDENME` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`JOBCDE`,`CDEKEY`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j105` WRITE;
/*!40000 ALTER TABLE `j105` DISABLE KEYS */;
/*!40000 ALTER TABLE `j105` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j107`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j107` (
  `CALDAT` char(8) NOT NULL,
  `KSYOIL` varchar(6) NOT NULL DEFAULT '',
  PRIMARY KEY (`CALDAT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j107` WRITE;
/*!40000 ALTER TABLE `j107` DISABLE KEYS */;
INSERT INTO `j107` VALUES ('20240101','월');
INSERT INTO `j107` VALUES ('20240102','화');
INSERT INTO `j107` VALUES ('20240103','수');
INSERT INTO `j107` VALUES ('20240104','목');
/*!40000 ALTER TABLE `j107` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j108`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j108` (
  `CUSCDE` varchar(13) NOT NULL,
  `SERGBN` varchar(4) NOT NULL,
  `REMARK` varchar(500) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`SERGBN`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j108` WRITE;
/*!40000 ALTER TABLE `j108` DISABLE KEYS */;
INSERT INTO `j108` VALUES ('QX00001','04','EMS,이엠에스');
INSERT INTO `j108` VALUES ('QX00001','05','PREMIUM,EMSP');
INSERT INTO `j108` VALUES ('QX00003','06','KP,KPACKET,K패킷');
/*!40000 ALTER TABLE `j108` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j110_cj`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j110_cj` (
  `TAKCDE` varchar(4) NOT NULL DEFAULT '',
  `TAKCD1` varchar(2) NOT NULL DEFAULT '',
  `CJCODE` varchar(10) NOT NULL DEFAULT '',
  `FIXNUM` bigint(20) NOT NULL DEFAULT 0,
  `USECHK` char(1) NOT NULL DEFAULT '',
  `FRMNUM` bigint(20) NOT NULL DEFAULT 0,
  `TOONUM` bigint(20) NOT NULL DEFAULT 0,
  `CURNUM` bigint(20) NOT NULL DEFAULT 0,
  `NXTNUM` bigint(20) NOT NULL DEFAULT 0,
  `NXTFRM` bigint(20) NOT NULL DEFAULT 0,
  `NXTTOO` bigint(20) NOT NULL DEFAULT 0,
  `TAKNUM` varchar(4) NOT NULL DEFAULT '',
  PRIMARY KEY (`TAKCDE`,`TAKCD1`,`CJCODE`,`FIXNUM`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j110_cj` WRITE;
/*!40000 ALTER TABLE `j110_cj` DISABLE KEYS */;
INSERT INTO `j110_cj` VALUES ('SL','3','CJ02',7,'Y',1,300000,262500,0,0,0,'03');
INSERT INTO `j110_cj` VALUES ('TK','3','CJ01',64,'Y',1,2000000,412800,65,1,2000000,'03');
/*!40000 ALTER TABLE `j110_cj` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j111`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j111` (
  `FIXNUM` bigint(20) NOT NULL,
  `LSTSER` bigint(20) NOT NULL DEFAULT 0,
  PRIMARY KEY (`FIXNUM`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j111` WRITE;
/*!40000 ALTER TABLE `j111` DISABLE KEYS */;
/*!40000 ALTER TABLE `j111` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j112`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j112` (
  `ADDDAT` char(8) NOT NULL DEFAULT '',
  `CUSCDE` varchar(10) NOT NULL DEFAULT '',
  `ADMCHH` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`ADDDAT`,`CUSCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j112` WRITE;
/*!40000 ALTER TABLE `j112` DISABLE KEYS */;
INSERT INTO `j112` VALUES ('20241120','QX00004',1);
INSERT INTO `j112` VALUES ('20261210','QX00002',1);
INSERT INTO `j112` VALUES ('20261211','QX00001',1);
INSERT INTO `j112` VALUES ('20261212','QX00003',1);
/*!40000 ALTER TABLE `j112` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j113`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j113` (
  `CUSCDE` varchar(13) NOT NULL,
  `FRMNUM` bigint(20) NOT NULL DEFAULT 0,
  `TOONUM` bigint(20) NOT NULL DEFAULT 0,
  `LSTNUM` bigint(20) NOT NULL DEFAULT 0,
  PRIMARY KEY (`CUSCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j113` WRITE;
/*!40000 ALTER TABLE `j113` DISABLE KEYS */;
/*!40000 ALTER TABLE `j113` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j114`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j114` (
  `TAKCDE` varchar(4) NOT NULL,
  `WEBURL` varchar(300) NOT NULL DEFAULT '',
  `WEBUR2` varchar(300) NOT NULL DEFAULT '',
  PRIMARY KEY (`TAKCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j114` WRITE;
/*!40000 ALTER TABLE `j114` DISABLE KEYS */;
INSERT INTO `j114` VALUES ('04','https://tracking.example/track?no=','');
/*!40000 ALTER TABLE `j114` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j115`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j115` (
  `TAKCDE` varchar(4) NOT NULL DEFAULT '',
  `TAKCD1` varchar(2) NOT NULL DEFAULT '',
  `CJCODE` varchar(10) NOT NULL DEFAULT '',
  `LITNUM` int(11) NOT NULL DEFAULT 0,
  `REMARK` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`TAKCDE`,`TAKCD1`,`CJCODE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j115` WRITE;
/*!40000 ALTER TABLE `j115` DISABLE KEYS */;
INSERT INTO `j115` VALUES ('04','','',3000,'EMS');
INSERT INTO `j115` VALUES ('05','','',2000,'EMS 프리미엄');
INSERT INTO `j115` VALUES ('SB','3','',5000,'자체송장');
INSERT INTO `j115` VALUES ('SL','3','CJ02',40000,'대한통운 소형');
/*!40000 ALTER TABLE `j115` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j117`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j117` (
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `CUSSLN` int(11) NOT NULL DEFAULT 0,
  `LAYNME` varchar(100) NOT NULL DEFAULT '',
  `REMARK` varchar(200) NOT NULL DEFAULT '',
  `TYPE01` varchar(4) NOT NULL DEFAULT '',
  `TYPE02` varchar(4) NOT NULL DEFAULT '',
  `TYPE03` varchar(4) NOT NULL DEFAULT '',
  `TYPE04` varchar(4) NOT NULL DEFAULT '',
  `TYPE05` varchar(4) NOT NULL DEFAULT '',
  `TYPE06` varchar(4) NOT NULL DEFAULT '',
  `TYPE07` varchar(4) NOT NULL DEFAULT '',
  `GUKGAA` varchar(16) NOT NULL DEFAULT '',
  `MUKFIL` varchar(2) NOT NULL DEFAULT '',
  `GUUMSK` varchar(10) NOT NULL DEFAULT '',
  `MUKGBN` varchar(1) NOT NULL DEFAULT '',
  `MUKSRT` varchar(1) NOT NULL DEFAULT '',
  `TWOROW` varchar(1) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`CUSSLN`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j117` WRITE;
/*!40000 ALTER TABLE `j117` DISABLE KEYS */;
INSERT INTO `j117` VALUES ('QX00001',1,'한빛 주문서','','A','','','','','','B','','','','','0','N');
INSERT INTO `j117` VALUES ('SYS0001',1,'EMS표준','국제특송 표준 주문서','A','','','','','','B','','','','','0','N');
INSERT INTO `j117` VALUES ('SYS0001',2,'오픈마켓표준','오픈마켓 주문서','A','C','','','F','','','','','','','0','N');
/*!40000 ALTER TABLE `j117` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j118`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j118` (
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `CUSSLN` int(11) NOT NULL DEFAULT 0,
  `MATCDE` varchar(10) NOT NULL DEFAULT '',
  `EXLCDE` varchar(4) NOT NULL DEFAULT '',
  `EXLNME` varchar(500) NOT NULL DEFAULT '',
  `DELCDE` varchar(500) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`CUSSLN`,`MATCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j118` WRITE;
/*!40000 ALTER TABLE `j118` DISABLE KEYS */;
INSERT INTO `j118` VALUES ('QX00001',1,'10-01','N','Service','');
INSERT INTO `j118` VALUES ('QX00001',1,'10-02','B','Order No','');
INSERT INTO `j118` VALUES ('QX00001',1,'10-03','C','Name','');
INSERT INTO `j118` VALUES ('QX00001',1,'10-04','I','Phone','');
/*!40000 ALTER TABLE `j118` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j119`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j119` (
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `CUSSLN` int(11) NOT NULL DEFAULT 0,
  `EXLSER` int(11) NOT NULL DEFAULT 0,
  `EXLCDE` varchar(4) NOT NULL DEFAULT '',
  `EXLNME` varchar(500) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`CUSSLN`,`EXLSER`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j119` WRITE;
/*!40000 ALTER TABLE `j119` DISABLE KEYS */;
INSERT INTO `j119` VALUES ('QX00001',1,1,'A','Waybill');
INSERT INTO `j119` VALUES ('QX00001',1,2,'B','Order No');
INSERT INTO `j119` VALUES ('QX00001',1,3,'C','Name');
INSERT INTO `j119` VALUES ('QX00001',1,4,'D','Country');
/*!40000 ALTER TABLE `j119` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j130`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j130` (
  `PRONUM` varchar(10) NOT NULL,
  `PROIDD` varchar(10) NOT NULL DEFAULT '',
  `PRONME` varchar(100) NOT NULL DEFAULT '',
  `PRODSC` varchar(200) NOT NULL DEFAULT '',
  `USEGBN` varchar(1) NOT NULL DEFAULT '',
  `DISSER` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`PRONUM`),
  KEY `J130_DISSER` (`DISSER`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j130` WRITE;
/*!40000 ALTER TABLE `j130` DISABLE KEYS */;
INSERT INTO `j130` VALUES ('01','GRP','주문관리','주문서 접수와 주문정보 생성','Y',100);
INSERT INTO `j130` VALUES ('0101','LB5101','주문정보생성','주문서 파일이나 API 주문을 읽어 주문정보를 생성합니다','Y',110);
INSERT INTO `j130` VALUES ('0102','LE1118','주문서매칭마스터등록','거래처별 주문서 엑셀 양식을 시스템 항목에 연결합니다','Y',120);
INSERT INTO `j130` VALUES ('0103','LE1120','송화인타이틀변경등록','거래처의 송화인 이름과 주소를 관리합니다','Y',130);
/*!40000 ALTER TABLE `j130` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j131`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j131` (
  `USERID` varchar(30) NOT NULL,
  `PRDLVL` varchar(10) NOT NULL,
  `PRDNME` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`USERID`,`PRDLVL`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j131` WRITE;
/*!40000 ALTER TABLE `j131` DISABLE KEYS */;
INSERT INTO `j131` VALUES ('branch3','02','송장출력');
INSERT INTO `j131` VALUES ('branch3','0201','송장출력');
INSERT INTO `j131` VALUES ('branch3','0202','건별송장출력');
INSERT INTO `j131` VALUES ('branch3','03','추적/고객서비스');
/*!40000 ALTER TABLE `j131` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j701`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j701` (
  `ZIPCDE` varchar(7) NOT NULL DEFAULT '',
  `ZIPADD` varchar(200) NOT NULL DEFAULT '',
  `BUNJI1` varchar(40) NOT NULL DEFAULT '',
  `DONGNM` varchar(40) NOT NULL DEFAULT '',
  `DOONME` varchar(20) NOT NULL DEFAULT '',
  `GUNNME` varchar(40) NOT NULL DEFAULT '',
  `ADDRTL` varchar(200) NOT NULL DEFAULT '',
  KEY `J701_DOOGUN` (`DOONME`,`GUNNME`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j701` WRITE;
/*!40000 ALTER TABLE `j701` DISABLE KEYS */;
INSERT INTO `j701` VALUES ('135-090','서울 강남구 삼성동','1~100','삼성동','서울','강남구','');
INSERT INTO `j701` VALUES ('135-091','서울 강남구 삼성동','101~200','삼성동','서울','강남구','코엑스');
INSERT INTO `j701` VALUES ('135-080','서울 강남구 역삼동','1~300','역삼동','서울','강남구','');
INSERT INTO `j701` VALUES ('110-030','서울 종로구 세종로','1~99','세종로','서울','종로구','');
/*!40000 ALTER TABLE `j701` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j707`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j707` (
  `ZIPCDE` varchar(20) NOT NULL,
  `BUNRUU` varchar(2) NOT NULL DEFAULT '',
  `SABUNN` varchar(16) NOT NULL DEFAULT '',
  `SABUN2` varchar(16) NOT NULL DEFAULT '',
  `SABUN3` varchar(16) NOT NULL DEFAULT '',
  `YESNOO` varchar(10) NOT NULL DEFAULT '',
  `YESNO2` varchar(10) NOT NULL DEFAULT '',
  `YESNO3` varchar(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`ZIPCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j707` WRITE;
/*!40000 ALTER TABLE `j707` DISABLE KEYS */;
INSERT INTO `j707` VALUES ('06236','A','22400002','22400003','22500005','가능','가능','가능');
INSERT INTO `j707` VALUES ('07990','B','22400002','','','가능','','');
INSERT INTO `j707` VALUES ('22386','X','22500005','','','불가','','');
INSERT INTO `j707` VALUES ('48058','T','22500004','22500004','','가능','가능','');
/*!40000 ALTER TABLE `j707` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j708`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j708` (
  `ZIPCDE` varchar(20) NOT NULL,
  PRIMARY KEY (`ZIPCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j708` WRITE;
/*!40000 ALTER TABLE `j708` DISABLE KEYS */;
INSERT INTO `j708` VALUES ('22386');
INSERT INTO `j708` VALUES ('63100');
/*!40000 ALTER TABLE `j708` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j722`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j722` (
  `ZIPCDE` varchar(3) NOT NULL,
  `ZIPENG` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`ZIPCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j722` WRITE;
/*!40000 ALTER TABLE `j722` DISABLE KEYS */;
INSERT INTO `j722` VALUES ('062','GANGNAM-GU SEOUL');
INSERT INTO `j722` VALUES ('072','YEONGDEUNGPO-GU SEOUL');
INSERT INTO `j722` VALUES ('480','HAEUNDAE-GU BUSAN');
/*!40000 ALTER TABLE `j722` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j733`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j733` (
  `GAECHK` varchar(20) NOT NULL,
  PRIMARY KEY (`GAECHK`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j733` WRITE;
/*!40000 ALTER TABLE `j733` DISABLE KEYS */;
INSERT INTO `j733` VALUES ('20240301');
INSERT INTO `j733` VALUES ('20250115');
/*!40000 ALTER TABLE `j733` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j771`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j771` (
  `ZIPCDE` varchar(10) NOT NULL,
  `CITY` varchar(60) NOT NULL DEFAULT '',
  `STATE` varchar(4) NOT NULL DEFAULT '',
  PRIMARY KEY (`ZIPCDE`,`CITY`),
  KEY `J771_CITY` (`CITY`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j771` WRITE;
/*!40000 ALTER TABLE `j771` DISABLE KEYS */;
INSERT INTO `j771` VALUES ('10001','New York','NY');
INSERT INTO `j771` VALUES ('22201','Arlington','VA');
INSERT INTO `j771` VALUES ('25301','Charleston','WV');
INSERT INTO `j771` VALUES ('73301','Austin','TX');
/*!40000 ALTER TABLE `j771` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j800`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j800` (
  `CURDAT` char(8) NOT NULL,
  `CURSER` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`CURDAT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j800` WRITE;
/*!40000 ALTER TABLE `j800` DISABLE KEYS */;
/*!40000 ALTER TABLE `j800` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j831`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j831` (
  `DOONME` varchar(20) NOT NULL DEFAULT '',
  `GUNNME` varchar(40) NOT NULL DEFAULT '',
  PRIMARY KEY (`DOONME`,`GUNNME`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j831` WRITE;
/*!40000 ALTER TABLE `j831` DISABLE KEYS */;
INSERT INTO `j831` VALUES ('부산','해운대구');
INSERT INTO `j831` VALUES ('서울','강남구');
INSERT INTO `j831` VALUES ('서울','서초구');
INSERT INTO `j831` VALUES ('서울','종로구');
/*!40000 ALTER TABLE `j831` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `j832`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j832` (
  `ZIPCDE` varchar(7) NOT NULL DEFAULT '',
  `ZIPADD` varchar(200) NOT NULL DEFAULT '',
  `GIICDE` varchar(40) NOT NULL DEFAULT '',
  `DOONME` varchar(20) NOT NULL DEFAULT '',
  `GUNNME` varchar(40) NOT NULL DEFAULT '',
  `DORNME` varchar(80) NOT NULL DEFAULT '',
  KEY `J832_DOOGUN` (`DOONME`,`GUNNME`),
  KEY `J832_DORNME` (`DORNME`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j832` WRITE;
/*!40000 ALTER TABLE `j832` DISABLE KEYS */;
INSERT INTO `j832` VALUES ('06164','서울 강남구 테헤란로 521 (삼성동, 파르나스타워)','521','서울','강남구','테헤란로');
INSERT INTO `j832` VALUES ('06236','서울 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)','152','서울','강남구','테헤란로');
INSERT INTO `j832` VALUES ('06164','서울 강남구 영동대로 513 (삼성동)','513','서울','강남구','영동대로');
INSERT INTO `j832` VALUES ('06591','서울 서초구 반포대로 58 (서초동)','58','서울','서초구','반포대로');
/*!40000 ALTER TABLE `j832` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `k110`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `k110` (
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `INNDAT` char(8) NOT NULL DEFAULT '',
  `INNSER` int(11) NOT NULL DEFAULT 0,
  `INNAMT` decimal(12,0) NOT NULL DEFAULT 0,
  `ACC_NO` varchar(30) NOT NULL DEFAULT '',
  `REMARK` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`INNDAT`,`INNSER`),
  KEY `K110_INNDAT` (`INNDAT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `k110` WRITE;
/*!40000 ALTER TABLE `k110` DISABLE KEYS */;
INSERT INTO `k110` VALUES ('QT00001','20261216',1,10000,'110-872-301455','선불 입금');
INSERT INTO `k110` VALUES ('QX00001','20240229',1,30000,'110-234-567890','2월 입금');
INSERT INTO `k110` VALUES ('QX00001','20240301',1,100000,'110-234-567890','3월 입금');
INSERT INTO `k110` VALUES ('QX00001','20240315',1,50000,'110-234-567890','추가 입금');
/*!40000 ALTER TABLE `k110` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `k113`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `k113` (
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `OUTDAT` char(8) NOT NULL DEFAULT '',
  `OUTSER` int(11) NOT NULL DEFAULT 0,
  `OUTAMT` decimal(12,0) NOT NULL DEFAULT 0,
  `REMARK` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`OUTDAT`,`OUTSER`),
  KEY `K113_OUTDAT` (`OUTDAT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `k113` WRITE;
/*!40000 ALTER TABLE `k113` DISABLE KEYS */;
INSERT INTO `k113` VALUES ('QX00001','20240305',1,20000,'포장재');
INSERT INTO `k113` VALUES ('QX00001','20240401',1,5000,'포장재');
INSERT INTO `k113` VALUES ('QX00001','20240515',1,12000,'창고료');
INSERT INTO `k113` VALUES ('QX00001','20240630',1,8000,'포장재');
/*!40000 ALTER TABLE `k113` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `k120`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `k120` (
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `SUBYMM` char(6) NOT NULL DEFAULT '',
  `PRVAMT` decimal(12,0) NOT NULL DEFAULT 0,
  `INNAMT` decimal(12,0) NOT NULL DEFAULT 0,
  `OUTAMT` decimal(12,0) NOT NULL DEFAULT 0,
  `ETCAMT` decimal(12,0) NOT NULL DEFAULT 0,
  `STKAMT` decimal(12,0) NOT NULL DEFAULT 0,
  PRIMARY KEY (`CUSCDE`,`SUBYMM`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `k120` WRITE;
/*!40000 ALTER TABLE `k120` DISABLE KEYS */;
INSERT INTO `k120` VALUES ('QX00001','202312',0,150000,30000,0,120000);
INSERT INTO `k120` VALUES ('QX00001','202402',420000,200000,100000,20000,500000);
INSERT INTO `k120` VALUES ('QX00002','202402',600000,400000,80000,20000,900000);
/*!40000 ALTER TABLE `k120` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l001`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l001` (
  `USERID` varchar(30) NOT NULL,
  `USERNM` varchar(30) NOT NULL DEFAULT '',
  `PASSWD` varchar(128) NOT NULL DEFAULT '',
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `SABUNN` varchar(16) NOT NULL DEFAULT '',
  `LVLCDE` varchar(10) NOT NULL DEFAULT '',
  `USERCK` varchar(1) NOT NULL DEFAULT '',
  PRIMARY KEY (`USERID`),
  KEY `L001_CUSCDE` (`CUSCDE`),
  KEY `L001_SABUNN` (`SABUNN`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l001` WRITE;
/*!40000 ALTER TABLE `l001` DISABLE KEYS */;
INSERT INTO `l001` VALUES ('admin','관리자','$pbkdf2-sha256$200000$4FgJ5QcQeRK6SkFbRt1rsw==$JMjYBdV9Z/GAQNrrQ6iX5XqKvswrjxlE/VuOgsxVOgc=','','','103','Y');
INSERT INTO `l001` VALUES ('branch3','한지민','$pbkdf2-sha256$200000$wG6l+Wa8anwauCfXgd24iA==$npqQ5V/++69JXm8M/Zn9XZh6upabS3a/gtmHquWHrvQ=','','30100011','701','');
INSERT INTO `l001` VALUES ('branch4','해운대대리점','$pbkdf2-sha256$200000$0dWAPOnqFAHv2sXJQOYOiw==$NdxTdZpJzI4UH55hQzjYGQvgBf/E+HPZDm+cMwWKT5s=','','41000001','701','');
INSERT INTO `l001` VALUES ('cust01','한빛무역','$pbkdf2-sha256$200000$8AaCBAV5KZraLNNwzjynrg==$To/8IycOsAw6Zp1r7/8iO04SHvXzO4RUtZS16r1J8aQ=','QX00001','','','');
/*!40000 ALTER TABLE `l001` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l002`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l002` (
  `USERID` varchar(30) NOT NULL,
  PRIMARY KEY (`USERID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l002` WRITE;
/*!40000 ALTER TABLE `l002` DISABLE KEYS */;
/*!40000 ALTER TABLE `l002` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l003`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l003` (
  `CUSCDE` varchar(13) NOT NULL,
  `CUSNME` varchar(60) NOT NULL DEFAULT '',
  `CUSZIP` varchar(10) NOT NULL DEFAULT '',
  `CUSADD` varchar(100) NOT NULL DEFAULT '',
  `CUSAD1` varchar(100) NOT NULL DEFAULT '',
  `CUSCTY` varchar(100) NOT NULL DEFAULT '',
  `TAXMAN` varchar(30) NOT NULL DEFAULT '',
  `CUSTEL` varchar(20) NOT NULL DEFAULT '',
  `CUSMOD` varchar(20) NOT NULL DEFAULT '',
  `CUSFAX` varchar(20) NOT NULL DEFAULT '',
  `EUBTAE` varchar(30) NOT NULL DEFAULT '',
  `JONMOK` varchar(30) NOT NULL DEFAULT '',
  `OPNDAT` char(8) NOT NULL DEFAULT '',
  `ENDDAT` char(8) NOT NULL DEFAULT '',
  `CUSMAL` varchar(100) NOT NULL DEFAULT '',
  `HALRAT` decimal(7,2) NOT NULL DEFAULT 0.00,
  `HALRA2` decimal(7,2) NOT NULL DEFAULT 0.00,
  `WUNTYP` varchar(4) NOT NULL DEFAULT '',
  `SINGBN` varchar(4) NOT NULL DEFAULT '',
  `TAKCDE` varchar(4) NOT NULL DEFAULT '',
  `BIZSAB` varchar(16) NOT NULL DEFAULT '',
  `CJADD1` varchar(30) NOT NULL DEFAULT '',
  `CJADDR` varchar(30) NOT NULL DEFAULT '',
  `TAXNME` varchar(30) NOT NULL DEFAULT '',
  `CUSNUM` varchar(25) NOT NULL DEFAULT '',
  `TAXDAT` varchar(20) NOT NULL DEFAULT '',
  `DEFZIP` varchar(10) NOT NULL DEFAULT '',
  `DEFADD` varchar(100) NOT NULL DEFAULT '',
  `DEFAD1` varchar(100) NOT NULL DEFAULT '',
  `TONCDE` varchar(20) NOT NULL DEFAULT '',
  `TONNUM` varchar(30) NOT NULL DEFAULT '',
  `SINCUS` varchar(30) NOT NULL DEFAULT '',
  `SUUDAE` varchar(30) NOT NULL DEFAULT '',
  `GULJAE` varchar(10) NOT NULL DEFAULT '',
  `BOOSAE` varchar(20) NOT NULL DEFAULT '',
  `HANGUP` varchar(20) NOT NULL DEFAULT '',
  `INNDOO` varchar(20) NOT NULL DEFAULT '',
  `JUPORT` varchar(20) NOT NULL DEFAULT '',
  `MULZIP` varchar(10) NOT NULL DEFAULT '',
  `MULADD` varchar(200) NOT NULL DEFAULT '',
  `REMARK` varchar(100) NOT NULL DEFAULT '',
  `ITMNME` varchar(100) NOT NULL DEFAULT '',
  `CTCBAE` varchar(1) NOT NULL DEFAULT '',
  `JPSANG` varchar(1) NOT NULL DEFAULT '',
  `BISGBN` varchar(1) NOT NULL DEFAULT '',
  `SERBUL` varchar(1) NOT NULL DEFAULT '',
  `SEEGAN` varchar(1) NOT NULL DEFAULT '',
  `JPCHUL` varchar(1) NOT NULL DEFAULT '',
  `JUNSNG` varchar(1) NOT NULL DEFAULT '',
  `ITMCHK` varchar(1) NOT NULL DEFAULT '',
  `JP_KIX` varchar(1) NOT NULL DEFAULT '',
  `AUTOKP` varchar(1) NOT NULL DEFAULT '',
  `BOOSIN` varchar(4) NOT NULL DEFAULT '',
  `BOOJUN` varchar(4) NOT NULL DEFAULT '',
  `SINITM` varchar(1) NOT NULL DEFAULT '',
  `CUSCD1` varchar(13) NOT NULL DEFAULT '',
  `GIPSAB` varchar(16) NOT NULL DEFAULT '',
  `BAESAB` varchar(16) NOT NULL DEFAULT '',
  `BANCDE` varchar(10) NOT NULL DEFAULT '',
  `CHLCDE` varchar(10) NOT NULL DEFAULT '',
  `PRNITM` varchar(4) NOT NULL DEFAULT '',
  `DANGBN` varchar(4) NOT NULL DEFAULT '',
  `CJUSES` varchar(20) NOT NULL DEFAULT '',
  `CJPOST` varchar(20) NOT NULL DEFAULT '',
  `LEEFML` varchar(20) NOT NULL DEFAULT '',
  `HSCODE` varchar(20) NOT NULL DEFAULT '',
  `BRKCHK` varchar(1) NOT NULL DEFAULT '',
  `PIKAMT` decimal(12,2) NOT NULL DEFAULT 0.00,
  `AIRAMT` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CUSDAN` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CUSDA1` decimal(12,2) NOT NULL DEFAULT 0.00,
  `JUNDAM` varchar(30) NOT NULL DEFAULT '',
  `LAYTYP` varchar(4) NOT NULL DEFAULT '',
  `OWNNME` varchar(60) NOT NULL DEFAULT '',
  `CODGBN` varchar(4) NOT NULL DEFAULT '',
  `BANADD` varchar(100) NOT NULL DEFAULT '',
  `PRNJUM` varchar(1) NOT NULL DEFAULT '',
  `PRNADD` varchar(1) NOT NULL DEFAULT '',
  `GIPCDE` varchar(16) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`),
  KEY `L003_BIZSAB` (`BIZSAB`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l003` WRITE;
/*!40000 ALTER TABLE `l003` DISABLE KEYS */;
INSERT INTO `l003` VALUES ('QT00001','한결선불상사','','','','','','02-3142-7700','','','','','','','',0.00,0.00,'','','','','','','','','','','','','','','','','','','','','','','','','','','Y','','','','','','','','','','','','','','','','','','','','','','','',0.00,0.00,0.00,0.00,'','','','','','','','');
INSERT INTO `l003` VALUES ('QX00001','(주)한빛무역','07282','서울 영등포구 선유로 70','우리벤처타운 1205호','Seoul','정우성','02-2631-4500','','02-2631-4501','도소매','화장품','20240115','','ship@hanbit.example',10.00,0.00,'04','01','','','','','','107-86-12345','','','','','','','','','','','','','','','','','','N','N','N','N','Y','N','N','N','N','N','','','','','','','','','','01','','','','','',3000.00,0.00,0.00,0.00,'','','','','','','','');
INSERT INTO `l003` VALUES ('QX00002','미소코스메틱','48059','부산 해운대구 센텀중앙로 78','센텀그린타워 8층','Busan','문가영','051-741-2200','','','제조','화장품','20250401','','cs@miso.example',5.00,0.00,'04','01','','41000001','','','','617-81-55021','','','','','','','','','','','','','','','','','','N','Y','N','N','N','N','N','N','N','N','','','','','','','','','','02','','','','','',2500.00,0.00,0.00,0.00,'','','','','','','','');
INSERT INTO `l003` VALUES ('QX00003','누리패션','06232','서울 강남구 테헤란로 212','5층','Seoul','권나래','02-555-1212','','','소매','의류','20250820','','order@nuri.example',0.00,0.00,'06','01','','30100011','','','','220-87-90123','','','','','','','','','','','','','','','','','','N','N','N','N','N','N','N','N','N','N','','','','','','','','','','01','','','','','',3000.00,0.00,0.00,0.00,'','','','','','','','');
/*!40000 ALTER TABLE `l003` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l004`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l004` (
  `CUSCDE` varchar(13) NOT NULL,
  `LAYTYP` varchar(4) NOT NULL DEFAULT '',
  `SONPRN` varchar(1) NOT NULL DEFAULT '0',
  `ORDPRN` varchar(1) NOT NULL DEFAULT '0',
  `AMTPRN` varchar(1) NOT NULL DEFAULT '0',
  `GAEPRN` varchar(1) NOT NULL DEFAULT '0',
  `EXLGBN` varchar(1) NOT NULL DEFAULT '1',
  `MULTII` varchar(1) NOT NULL DEFAULT '0',
  `OPNBAT` varchar(1) NOT NULL DEFAULT 'Y',
  `SPNCDE` varchar(1) NOT NULL DEFAULT 'N',
  `KPACKT` varchar(1) NOT NULL DEFAULT 'N',
  `SINITM` varchar(2) NOT NULL DEFAULT '',
  `HSCODE` varchar(20) NOT NULL DEFAULT '',
  `ITMSIN` varchar(60) NOT NULL DEFAULT '',
  `KORITM` varchar(100) NOT NULL DEFAULT '',
  `CHKBUL` varchar(200) NOT NULL DEFAULT '',
  `MUKAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `MUKOPT` varchar(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (`CUSCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l004` WRITE;
/*!40000 ALTER TABLE `l004` DISABLE KEYS */;
INSERT INTO `l004` VALUES ('QX00001','01','1','1','0','0','1','1','Y','N','N','2','330499','Skin care cosmetics','기타 미용 화장품','',0.00,'1');
INSERT INTO `l004` VALUES ('QX00002','02','0','0','0','0','1','0','N','N','N','1','','','','',150.00,'0');
INSERT INTO `l004` VALUES ('QX00003','03','1','1','0','0','1','0','N','N','Y','2','','','','착불,COD',0.00,'0');
/*!40000 ALTER TABLE `l004` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l005`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l005` (
  `CUSCDE` varchar(13) NOT NULL,
  `TAKCDE` varchar(4) NOT NULL DEFAULT '',
  `SNJUSE` varchar(1) NOT NULL DEFAULT '',
  `DOOAIR` varchar(1) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l005` WRITE;
/*!40000 ALTER TABLE `l005` DISABLE KEYS */;
INSERT INTO `l005` VALUES ('QX00001','03','','');
INSERT INTO `l005` VALUES ('QX00002','03','','');
INSERT INTO `l005` VALUES ('QX00003','03','','');
INSERT INTO `l005` VALUES ('QX00004','03','','');
/*!40000 ALTER TABLE `l005` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l008`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l008` (
  `CUSCDE` varchar(13) NOT NULL,
  `SNDCDE` varchar(8) NOT NULL,
  `SNDNME` varchar(30) NOT NULL DEFAULT '',
  `SNDZIP` varchar(7) NOT NULL DEFAULT '',
  `SNDAD1` varchar(70) NOT NULL DEFAULT '',
  `SNDAD2` varchar(70) NOT NULL DEFAULT '',
  `SNDCTY` varchar(70) NOT NULL DEFAULT '',
  `SNDTEL` varchar(16) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`SNDCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l008` WRITE;
/*!40000 ALTER TABLE `l008` DISABLE KEYS */;
INSERT INTO `l008` VALUES ('QX00001','AA','HANBIT TRADING','07282','서울 영등포구 선유로 70','우리벤처타운 1205호','Seoul','02-2631-4500');
INSERT INTO `l008` VALUES ('QX00001','AB','HANBIT BEAUTY','48059','부산 해운대구 센텀중앙로 78','센텀그린타워 3층','Busan','051-741-3300');
INSERT INTO `l008` VALUES ('QX00003','AA','NURI FASHION','06232','서울 강남구 테헤란로 212','5층','Seoul','02-555-1212');
/*!40000 ALTER TABLE `l008` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l009`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l009` (
  `CUSCDE` varchar(13) NOT NULL,
  PRIMARY KEY (`CUSCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l009` WRITE;
/*!40000 ALTER TABLE `l009` DISABLE KEYS */;
INSERT INTO `l009` VALUES ('QX00002');
/*!40000 ALTER TABLE `l009` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l101`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l101` (
  `SABUNN` varchar(16) NOT NULL,
  `KORNME` varchar(30) NOT NULL DEFAULT '',
  `KORNM1` varchar(30) NOT NULL DEFAULT '',
  `DPTCDE` varchar(10) NOT NULL DEFAULT '',
  `SABGBN` varchar(2) NOT NULL DEFAULT '',
  `GIIGBN` varchar(4) NOT NULL DEFAULT '',
  `SABJUU` varchar(13) NOT NULL DEFAULT '',
  `SABZIP` varchar(7) NOT NULL DEFAULT '',
  `SABADD` varchar(100) NOT NULL DEFAULT '',
  `SABTEL` varchar(20) NOT NULL DEFAULT '',
  `MODTEL` varchar(20) NOT NULL DEFAULT '',
  `CARNUM` varchar(20) NOT NULL DEFAULT '',
  `SEMAIL` varchar(60) NOT NULL DEFAULT '',
  `STRDAT` char(8) NOT NULL DEFAULT '',
  `ENDDAT` char(8) NOT NULL DEFAULT '',
  `GIPCHK` varchar(1) NOT NULL DEFAULT '',
  `ENTCDE` varchar(16) NOT NULL DEFAULT '',
  `ENTTME` varchar(20) NOT NULL DEFAULT '',
  `SINGUU` varchar(2) NOT NULL DEFAULT '',
  `TRRCDE` varchar(4) NOT NULL DEFAULT '',
  `GIICDE` varchar(1) NOT NULL DEFAULT '',
  PRIMARY KEY (`SABUNN`),
  KEY `L101_DPTCDE` (`DPTCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l101` WRITE;
/*!40000 ALTER TABLE `l101` DISABLE KEYS */;
INSERT INTO `l101` VALUES ('22200009','송재원','','102','20','','','','','02-2660-1102','010-4410-8823','','','20220510','20241231','','','','','','');
INSERT INTO `l101` VALUES ('22300001','이정훈','','103','10','','','','','02-2660-1103','010-3321-4410','','','20230302','','','','','','','');
INSERT INTO `l101` VALUES ('22400002','박민준','','102','10','','','','','02-2660-1102','010-5512-7781','','','20240108','','','','','','','');
INSERT INTO `l101` VALUES ('22400003','최윤서','','201','10','11','','','','032-743-2201','010-8841-2290','','','20240415','','','','','','','');
/*!40000 ALTER TABLE `l101` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l109`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l109` (
  `DUNCDE` varchar(30) NOT NULL,
  `ADMSLN` int(11) NOT NULL DEFAULT 0,
  `ORDSER` varchar(10) NOT NULL DEFAULT '',
  `ORDCDE` varchar(100) NOT NULL DEFAULT '',
  `ORDNME` varchar(100) NOT NULL DEFAULT '',
  `ORDQTY` int(11) NOT NULL DEFAULT 0,
  `ORDAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `ADMEMO` varchar(300) NOT NULL DEFAULT '',
  `ITMLST` varchar(500) NOT NULL DEFAULT '',
  `ITMOPT` varchar(300) NOT NULL DEFAULT '',
  `ITMOP1` varchar(300) NOT NULL DEFAULT '',
  `PRDCDE` varchar(100) NOT NULL DEFAULT '',
  `ITMSIN` varchar(200) NOT NULL DEFAULT '',
  `HSCODE` varchar(100) NOT NULL DEFAULT '',
  `MATGIL` varchar(100) NOT NULL DEFAULT '',
  `MEMIDD` varchar(60) NOT NULL DEFAULT '',
  `ITMURL` varchar(500) NOT NULL DEFAULT '',
  `WONSAN` varchar(60) NOT NULL DEFAULT '',
  `ITMAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `HALAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `WEIGHT` decimal(10,3) NOT NULL DEFAULT 0.000,
  `WEIGH2` decimal(10,3) NOT NULL DEFAULT 0.000,
  `POOQTY` int(11) NOT NULL DEFAULT 0,
  `SAMQTY` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`DUNCDE`,`ADMSLN`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l109` WRITE;
/*!40000 ALTER TABLE `l109` DISABLE KEYS */;
INSERT INTO `l109` VALUES ('JC3000098710US',1,'','DL-1120-05','',2,36.00,'','Stainless Tumbler 500ml','','','','Vacuum tumbler','961700','Stainless steel','','','KOREA',18.00,0.00,0.820,0.000,1,2);
INSERT INTO `l109` VALUES ('JC3000100283JP',1,'','MS-1210-0001','',1,48.00,'','Ginseng Essence 120ml','','','','Skin essence','330499','Liquid','','','KOREA',48.00,0.00,0.600,0.000,1,1);
INSERT INTO `l109` VALUES ('JC3000100283JP',2,'','MS-1210-0001','',2,18.00,'','Green Tea Cleansing Foam','','','','Facial cleanser','340130','Foam','','','KOREA',9.00,0.00,0.380,0.000,1,2);
INSERT INTO `l109` VALUES ('JC3000100294MY',1,'','MS-1210-0002','',2,44.00,'','Collagen Night Cream 50ml','','','','Skin cream','330499','Cream','','','KOREA',22.00,0.00,0.460,0.000,1,2);
/*!40000 ALTER TABLE `l109` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l109_lazada`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l109_lazada` (
  `ORDKEY` varchar(100) NOT NULL DEFAULT '',
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `ITMSER` int(11) NOT NULL DEFAULT 0,
  `ITMLST` varchar(500) NOT NULL DEFAULT '',
  `ITMSKU` varchar(200) NOT NULL DEFAULT '',
  `ITMAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `ITMCNT` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`CUSCDE`,`ORDKEY`,`ITMSER`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l109_lazada` WRITE;
/*!40000 ALTER TABLE `l109_lazada` DISABLE KEYS */;
INSERT INTO `l109_lazada` VALUES ('LZ-1001','QX00002',1,'Vitamin C Serum 30ml','MISO-VC30',18.00,1);
/*!40000 ALTER TABLE `l109_lazada` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l111`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l111` (
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `CUSSLN` int(11) NOT NULL DEFAULT 0,
  `ORDSER` varchar(10) NOT NULL DEFAULT '',
  `ORDCDE` varchar(100) NOT NULL DEFAULT '',
  `ORDNME` varchar(100) NOT NULL DEFAULT '',
  `ORDQTY` int(11) NOT NULL DEFAULT 0,
  `ORDAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `MEMNME` varchar(100) NOT NULL DEFAULT '',
  `OWNTEL` varchar(60) NOT NULL DEFAULT '',
  `MODTEL` varchar(60) NOT NULL DEFAULT '',
  `OWNZIP` varchar(20) NOT NULL DEFAULT '',
  `OWNADD` varchar(754) NOT NULL DEFAULT '',
  `OWNAD1` varchar(200) NOT NULL DEFAULT '',
  `OWNAD2` varchar(200) NOT NULL DEFAULT '',
  `OWNAD3` varchar(200) NOT NULL DEFAULT '',
  `OWNAD4` varchar(100) NOT NULL DEFAULT '',
  `OWNAD5` varchar(50) NOT NULL DEFAULT '',
  `ADMEMO` varchar(300) NOT NULL DEFAULT '',
  `ITMLST` mediumtext NOT NULL DEFAULT '',
  `ITMOPT` varchar(300) NOT NULL DEFAULT '',
  `ITMOP1` varchar(300) NOT NULL DEFAULT '',
  `SNDNME` varchar(100) NOT NULL DEFAULT '',
  `SNDTEL` varchar(40) NOT NULL DEFAULT '',
  `SNDMOD` varchar(40) NOT NULL DEFAULT '',
  `SNDZIP` varchar(20) NOT NULL DEFAULT '',
  `SNDADD` varchar(502) NOT NULL DEFAULT '',
  `SNDAD1` varchar(200) NOT NULL DEFAULT '',
  `SNDAD2` varchar(200) NOT NULL DEFAULT '',
  `ADDDAT` char(8) NOT NULL DEFAULT '',
  `ADMCHH` int(11) NOT NULL DEFAULT 0,
  `ADMSER` int(11) NOT NULL DEFAULT 0,
  `DUNCDE` varchar(30) NOT NULL,
  `PIKCHK` varchar(4) NOT NULL DEFAULT '',
  `WIPGBN` varchar(4) NOT NULL DEFAULT '',
  `ITMAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `CODAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `ITMCNT` int(11) NOT NULL DEFAULT 0,
  `ENTCDE` varchar(16) NOT NULL DEFAULT '',
  `ENTTME` varchar(20) NOT NULL DEFAULT '',
  `AIRGBN` varchar(4) NOT NULL DEFAULT '',
  `AIRAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `DOOGBN` varchar(4) NOT NULL DEFAULT '',
  `DOOAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `TAKCDE` varchar(4) NOT NULL DEFAULT '',
  `BUNRUU` varchar(10) NOT NULL DEFAULT '',
  `DAAJNG` varchar(10) NOT NULL DEFAULT '',
  `GUKGAA` varchar(16) NOT NULL DEFAULT '',
  `WEIGH2` decimal(10,3) NOT NULL DEFAULT 0.000,
  `SERGBN` varchar(4) NOT NULL DEFAULT '',
  `CHNCDE` varchar(40) NOT NULL DEFAULT '',
  `PRDCDE` varchar(200) NOT NULL DEFAULT '',
  `OWNEML` varchar(100) NOT NULL DEFAULT '',
  `OWNTE1` varchar(10) NOT NULL DEFAULT '',
  `OWNTE2` varchar(15) NOT NULL DEFAULT '',
  `OWNTE3` varchar(15) NOT NULL DEFAULT '',
  `OWNTE4` varchar(20) NOT NULL DEFAULT '',
  `WEIGHT` decimal(10,3) NOT NULL DEFAULT 0.000,
  `SGAROO` decimal(10,2) NOT NULL DEFAULT 0.00,
  `SSEROO` decimal(10,2) NOT NULL DEFAULT 0.00,
  `HEIGHT` decimal(10,2) NOT NULL DEFAULT 0.00,
  `ITMGBN` varchar(4) NOT NULL DEFAULT '',
  `BOOHUM` varchar(10) NOT NULL DEFAULT '',
  `ITMTYP` varchar(4) NOT NULL DEFAULT '',
  `GWANSE` varchar(10) NOT NULL DEFAULT '',
  `BOOAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `CHLYES` varchar(10) NOT NULL DEFAULT '',
  `CHLNUM` varchar(40) NOT NULL DEFAULT '',
  `BUNYES` varchar(10) NOT NULL DEFAULT '',
  `SUNPOO` int(11) NOT NULL DEFAULT 0,
  `CHLNU2` varchar(40) NOT NULL DEFAULT '',
  `BUNYE2` varchar(10) NOT NULL DEFAULT '',
  `SUNPO2` int(11) NOT NULL DEFAULT 0,
  `CHLNU3` varchar(40) NOT NULL DEFAULT '',
  `BUNYE3` varchar(10) NOT NULL DEFAULT '',
  `SUNPO3` int(11) NOT NULL DEFAULT 0,
  `CHLNU4` varchar(40) NOT NULL DEFAULT '',
  `BUNYE4` varchar(10) NOT NULL DEFAULT '',
  `SUNPO4` int(11) NOT NULL DEFAULT 0,
  `CHPOST` varchar(20) NOT NULL DEFAULT '',
  `CHLMUN` varchar(40) NOT NULL DEFAULT '',
  `BRSNUM` varchar(50) NOT NULL DEFAULT '',
  `WE2YES` varchar(10) NOT NULL DEFAULT '',
  `IOSNUM` varchar(50) NOT NULL DEFAULT '',
  `SNDCTY` varchar(100) NOT NULL DEFAULT '',
  `ORDDAT` varchar(20) NOT NULL DEFAULT '',
  `OWNENG` varchar(100) NOT NULL DEFAULT '',
  `NAMEJP` varchar(100) NOT NULL DEFAULT '',
  `WONAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `CHUAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `HALRAT` decimal(7,2) NOT NULL DEFAULT 0.00,
  `WONAM2` decimal(14,2) NOT NULL DEFAULT 0.00,
  `CHUAM2` decimal(14,2) NOT NULL DEFAULT 0.00,
  `HSCOD1` varchar(100) NOT NULL DEFAULT '',
  `HSCOD2` varchar(100) NOT NULL DEFAULT '',
  `HSCOD3` varchar(100) NOT NULL DEFAULT '',
  `PIKPRN` varchar(1) NOT NULL DEFAULT '',
  `PIKCDE` int(11) NOT NULL DEFAULT 0,
  `GIPDAT` char(8) NOT NULL DEFAULT '',
  `GIPSAB` varchar(16) NOT NULL DEFAULT '',
  `INNEND` varchar(1) NOT NULL DEFAULT '',
  `CHLEN2` varchar(10) NOT NULL DEFAULT '',
  `BAECDE` varchar(4) NOT NULL DEFAULT '',
  `BAEDAT` char(8) NOT NULL DEFAULT '',
  `HANCDE` varchar(4) NOT NULL DEFAULT '',
  `CSSDAT` char(8) NOT NULL DEFAULT '',
  `CSSGBN` varchar(4) NOT NULL DEFAULT '',
  `CSSCDE` varchar(10) NOT NULL DEFAULT '',
  `CLIAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `REMARK` varchar(200) NOT NULL DEFAULT '',
  `REVNUM` varchar(30) NOT NULL DEFAULT '',
  `REVTEL` varchar(40) NOT NULL DEFAULT '',
  `CHNZIP` varchar(20) NOT NULL DEFAULT '',
  `CHNADD` varchar(400) NOT NULL DEFAULT '',
  `LANQTY` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`DUNCDE`),
  KEY `L111_BATCH` (`CUSCDE`,`ADDDAT`,`ADMCHH`),
  KEY `L111_CUSGIP` (`CUSCDE`,`GIPDAT`),
  KEY `L111_GIPDAT` (`GIPDAT`),
  KEY `L111_ORDCDE` (`ORDCDE`),
  KEY `L111_CHNCDE` (`CHNCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l111` WRITE;
/*!40000 ALTER TABLE `l111` DISABLE KEYS */;
INSERT INTO `l111` VALUES ('QX00004',1,'0001','DL-1120-05','다온리빙',2,36.00,'Olivia Martinez','15125550119','15125550119','78701','301 Congress Ave Austin TX','301 Congress Ave','','','Austin','TX','','Stainless Tumbler 500ml','','','다온리빙','03180173300','','13529','경기 성남시 분당구 판교역로 166,Seongnam','경기 성남시 분당구 판교역로 166','','20241120',1,1,'JC3000098710US','1','3',18.00,3.00,1,'','20241120 14:12:03','',38500.00,'',0.00,'','','USD','US',1.650,'04','EG110405127KR','','','1','512','555','0119',1.750,30.00,22.00,15.00,'3','','','Y',0.00,'','','',0,'','',0,'','',0,'','',0,'','','','','','Seongnam','','','',38500.00,2600.00,0.00,0.00,0.00,'','','','Y',1,'20241121','22400003','Y','','','20241128','','20241123','2','44',0.00,'','','','','',0);
INSERT INTO `l111` VALUES ('QX00002',1,'0001','MS-1210-0001','미소 자사몰',3,66.00,'Yuki Tanaka','81354682210','81354682210','1500001','2-14-5 Jingumae Shibuya-ku Tokyo','2-14-5 Jingumae','Shibuya-ku','','Tokyo','','','Ginseng Essence 120ml$Green Tea Cleansing Foam','','','김서연','01048213377','','48059','부산 해운대구 센텀중앙로 78 센텀그린타워 8층 Busan','부산 해운대구 센텀중앙로 78','센텀그린타워 8층','20261210',1,1,'JC3000100283JP','1','3',9.00,2.00,1,'','20261210 16:21:07','',9800.00,'',0.00,'','','USD','JP',1.000,'01','','','','81','3','5468','2210',1.050,30.00,20.00,10.00,'3','','','',0.00,'','','',0,'','',0,'','',0,'','',0,'','','','','','Busan','','','田中由紀',9800.00,0.00,0.00,0.00,0.00,'','','','Y',1,'20261211','22400003','Y','','04','','','20261211','2','13',0.00,'','','','','',0);
INSERT INTO `l111` VALUES ('QX00002',1,'0002','MS-1210-0002','미소 자사몰',2,44.00,'Nur Aisyah Binti Ahmad','60321418890','60321418890','55100','23 Jalan Bukit Bintang Kuala Lumpur Wilayah Persekutuan','23 Jalan Bukit Bintang','','','Kuala Lumpur','Wilayah Persekutuan','','Collagen Night Cream 50ml','','','김서연','01048213377','','48059','부산 해운대구 센텀중앙로 78 센텀그린타워 8층 Busan','부산 해운대구 센텀중앙로 78','센텀그린타워 8층','20261210',1,2,'JC3000100294MY','1','3',22.00,0.00,1,'','20261210 16:21:07','',19950.00,'',29925.00,'','','USD','MY',2.042,'04','EG110432799KR','','aisyah@example.my','60','3','2141','8890',0.500,35.00,25.00,14.00,'3','','','Y',0.00,'','','',0,'','',0,'','',0,'','',0,'','','','','','Busan','','','',21000.00,0.00,5.00,31500.00,0.00,'','','','Y',1,'20261211','22400003','Y','','','','','','','',0.00,'','','','','',0);
INSERT INTO `l111` VALUES ('QX00001',1,'0001','HB-261211-001','한빛 온라인몰',3,60.50,'Emily Johnson','12135550147','12135550147','90015','1458 Maple Ave Apt 3B Los Angeles CA','1458 Maple Ave','Apt 3B','','Los Angeles','CA','Leave at front desk','Snail Repair Cream 50ml$Hydrating Toner 150ml','','','(주)한빛무역','0226314500','','07282','서울 영등포구 선유로 70 우리벤처타운 1205호,Seoul','서울 영등포구 선유로 70','우리벤처타운 1205호','20261211',1,1,'JC3000100316US','1','3',23.00,1.00,1,'QX00001','20261211 09:42:15','',24750.00,'',0.00,'','','USD','US',0.587,'04','EG110432811KR','','emily.j@example.com','1','213','555','0147',0.800,22.00,16.00,10.00,'3','','','Y',0.00,'','','',0,'','',0,'','',0,'','',0,'','','','','','Seoul','','','',27500.00,1900.00,10.00,0.00,0.00,'','','','Y',1,'20261212','22400003','Y','','','','','','','',0.00,'','','','','',0);
/*!40000 ALTER TABLE `l111` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l111_hex`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l111_hex` (
  `DUNCDE` varchar(30) NOT NULL,
  `MEMNME` varchar(400) NOT NULL DEFAULT '',
  `OWNADD` text NOT NULL,
  PRIMARY KEY (`DUNCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l111_hex` WRITE;
/*!40000 ALTER TABLE `l111_hex` DISABLE KEYS */;
INSERT INTO `l111_hex` VALUES ('JX3000500011US','0045006D0069006C0079','');
/*!40000 ALTER TABLE `l111_hex` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l111_hscode`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l111_hscode` (
  `DUNCDE` varchar(30) NOT NULL,
  PRIMARY KEY (`DUNCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l111_hscode` WRITE;
/*!40000 ALTER TABLE `l111_hscode` DISABLE KEYS */;
/*!40000 ALTER TABLE `l111_hscode` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l111_lazada`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l111_lazada` (
  `ADDDAT` char(8) NOT NULL DEFAULT '',
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `GUUBUN` varchar(4) NOT NULL DEFAULT '',
  `ORDKEY` varchar(100) NOT NULL DEFAULT '',
  `ORDCHK` varchar(1) NOT NULL DEFAULT '',
  `ORDCDE` varchar(100) NOT NULL DEFAULT '',
  `GETURL` varchar(2000) NOT NULL DEFAULT '',
  `GUKGAA` varchar(16) NOT NULL DEFAULT '',
  `OWNNME` varchar(200) NOT NULL DEFAULT '',
  `OWNZIP` varchar(20) NOT NULL DEFAULT '',
  `OWNAD1` varchar(300) NOT NULL DEFAULT '',
  `OWNAD2` varchar(300) NOT NULL DEFAULT '',
  `OWNAD3` varchar(300) NOT NULL DEFAULT '',
  `OWNAD4` varchar(200) NOT NULL DEFAULT '',
  `OWNAD5` varchar(100) NOT NULL DEFAULT '',
  `OWNTEL` varchar(60) NOT NULL DEFAULT '',
  `ADMEMO` varchar(300) NOT NULL DEFAULT '',
  `OWNEML` varchar(100) NOT NULL DEFAULT '',
  `SERGBN` varchar(4) NOT NULL DEFAULT '',
  `OWNNME_HEX` varchar(800) NOT NULL DEFAULT '',
  `OWNAD1_HEX` varchar(1200) NOT NULL DEFAULT '',
  `OWNAD2_HEX` varchar(1200) NOT NULL DEFAULT '',
  `OWNAD3_HEX` varchar(1200) NOT NULL DEFAULT '',
  `OWNAD4_HEX` varchar(800) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`GUUBUN`,`ORDKEY`),
  KEY `L111_LAZADA_DAY` (`CUSCDE`,`ADDDAT`,`GUUBUN`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l111_lazada` WRITE;
/*!40000 ALTER TABLE `l111_lazada` DISABLE KEYS */;
INSERT INTO `l111_lazada` VALUES ('20261210','QX00002','85','LZ-1001','Y','1001','','','Tan Wei','079903','10 Anson Road','','','Singapore','SG','6562214789','','','','00540061006E0020005700650069','','','','');
/*!40000 ALTER TABLE `l111_lazada` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l111_usps`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l111_usps` (
  `DUNCDE` varchar(30) NOT NULL,
  `MEMO` varchar(500) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l111_usps` WRITE;
/*!40000 ALTER TABLE `l111_usps` DISABLE KEYS */;
INSERT INTO `l111_usps` VALUES ('JT3000200055US','Address verified by USPS');
/*!40000 ALTER TABLE `l111_usps` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l114`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l114` (
  `DUNCDE` varchar(30) NOT NULL,
  `SLINEE` int(11) NOT NULL,
  `ORDCDE` varchar(100) NOT NULL DEFAULT '',
  `SABUNN` varchar(16) NOT NULL DEFAULT '',
  `CSSDAT` char(8) NOT NULL DEFAULT '',
  `CSSTIM` varchar(5) NOT NULL DEFAULT '',
  `CUSRMK` varchar(500) NOT NULL DEFAULT '',
  `RESRMK` varchar(500) NOT NULL DEFAULT '',
  `REQSAB` varchar(16) NOT NULL DEFAULT '',
  `REQDAT` char(8) NOT NULL DEFAULT '',
  `REQTIM` varchar(8) NOT NULL DEFAULT '',
  `CSSGBN` varchar(4) NOT NULL DEFAULT '',
  `CSSCDE` varchar(10) NOT NULL DEFAULT '',
  `CLISAB` varchar(16) NOT NULL DEFAULT '',
  `CHURII` varchar(1) NOT NULL DEFAULT '',
  `FLNAME` varchar(300) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`,`SLINEE`),
  KEY `L114_CSSDAT` (`CSSDAT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l114` WRITE;
/*!40000 ALTER TABLE `l114` DISABLE KEYS */;
INSERT INTO `l114` VALUES ('JC3000098710US',1,'DL-1120-05','41000001','20241123','09:05','배송기사 응대 불만','지사 통보','22400002','','','2','44','22500004','','');
INSERT INTO `l114` VALUES ('JC3000100283JP',1,'MS-1210-0001','41000001','20261211','10:15','배송 예정일 문의','출고 완료 안내','22400002','','','1','11','','','');
INSERT INTO `l114` VALUES ('JC3000100283JP',2,'MS-1210-0001','41000001','20261212','14:40','상자 파손 접수, 사진 수령','파손 클레임 접수','22400002','','','2','13','22500004','','');
/*!40000 ALTER TABLE `l114` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l117`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l117` (
  `DUNCDE` varchar(30) NOT NULL,
  `DUNSLN` int(11) NOT NULL,
  `JNGNUM` varchar(4) NOT NULL DEFAULT '',
  `POSTNM` varchar(100) NOT NULL DEFAULT '',
  `JNGCDE` varchar(100) NOT NULL DEFAULT '',
  `JNGDAT` char(8) NOT NULL DEFAULT '',
  `JNGTIM` varchar(6) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`,`DUNSLN`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l117` WRITE;
/*!40000 ALTER TABLE `l117` DISABLE KEYS */;
INSERT INTO `l117` VALUES ('JC3000098710US',1,'11','DOV CENTER','Picked Up','20241121','0925');
INSERT INTO `l117` VALUES ('JC3000098710US',2,'21','INCHEON','Departed from outward office of exchange','20241122','0710');
INSERT INTO `l117` VALUES ('JC3000098710US',3,'19','DOV CS','FINAL  DELIVERY','20241128','1530');
INSERT INTO `l117` VALUES ('JC3000100283JP',1,'11','DOV CENTER','Picked Up','20261211','1615');
/*!40000 ALTER TABLE `l117` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l118`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l118` (
  `DUNCDE` varchar(30) NOT NULL,
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `JUPDAT` char(8) NOT NULL DEFAULT '',
  `CLIHAP` decimal(14,2) NOT NULL DEFAULT 0.00,
  `CLILST` varchar(300) NOT NULL DEFAULT '',
  `CLIEND` varchar(1) NOT NULL DEFAULT '',
  `ENDDAT` char(8) NOT NULL DEFAULT '',
  `CLIAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `SABUNN` varchar(16) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l118` WRITE;
/*!40000 ALTER TABLE `l118` DISABLE KEYS */;
INSERT INTO `l118` VALUES ('JC3000100283JP','QX00002','20261212',0.00,'파손 [상담자:해운대대리점]','','',0.00,'');
/*!40000 ALTER TABLE `l118` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l131`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l131` (
  `DUNCDE` varchar(30) NOT NULL,
  `DUNSER` int(11) NOT NULL,
  `CLMSAB` varchar(16) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`,`DUNSER`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l131` WRITE;
/*!40000 ALTER TABLE `l131` DISABLE KEYS */;
INSERT INTO `l131` VALUES ('JC3000100283JP',1,'22500004');
/*!40000 ALTER TABLE `l131` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l135`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l135` (
  `DUNCDE` varchar(100) NOT NULL,
  `PUMGBN` varchar(2) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l135` WRITE;
/*!40000 ALTER TABLE `l135` DISABLE KEYS */;
INSERT INTO `l135` VALUES ('HB-261211-001','02');
INSERT INTO `l135` VALUES ('HB-261211-002','02');
INSERT INTO `l135` VALUES ('MS-1210-0001','01');
/*!40000 ALTER TABLE `l135` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `l222`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `l222` (
  `ADDDAT` char(8) NOT NULL DEFAULT '',
  `DUNCDE` varchar(30) NOT NULL,
  `SABUNN` varchar(16) NOT NULL DEFAULT '',
  `YEADAE` varchar(16) NOT NULL DEFAULT '',
  `YEADAT` char(8) NOT NULL DEFAULT '',
  `GIPDAT` char(8) NOT NULL DEFAULT '',
  `BAECDE` varchar(2) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`),
  KEY `L222_ADDDAT` (`ADDDAT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `l222` WRITE;
/*!40000 ALTER TABLE `l222` DISABLE KEYS */;
INSERT INTO `l222` VALUES ('20261210','JC3000100283JP','22400003','22500004','20261211','20261211','04');
/*!40000 ALTER TABLE `l222` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `m008`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `m008` (
  `CHLDAT` char(8) NOT NULL DEFAULT '',
  `DUNCDE` varchar(30) NOT NULL,
  `CHLTIM` char(4) NOT NULL DEFAULT '',
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `ATOSLN` int(11) NOT NULL DEFAULT 0,
  `SABUNN` varchar(13) NOT NULL DEFAULT '',
  `CHLAIR` varchar(12) NOT NULL DEFAULT '',
  `AIRNME` varchar(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`),
  UNIQUE KEY `M008_DAY_SEQ` (`CHLDAT`,`ATOSLN`),
  KEY `M008_CUSCDE` (`CUSCDE`,`CHLDAT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `m008` WRITE;
/*!40000 ALTER TABLE `m008` DISABLE KEYS */;
INSERT INTO `m008` VALUES ('20261212','JC3000100283JP','1710','QX00002',1,'22400003','202612130905','KE 703');
INSERT INTO `m008` VALUES ('20261212','JC3000100294MY','1712','QX00002',2,'22400003','202612130905','KE 703');
INSERT INTO `m008` VALUES ('20261213','JC3000100316US','1630','QX00001',1,'22400003','','');
INSERT INTO `m008` VALUES ('20261213','JC3000100320JP','1631','QX00001',2,'22400003','','');
/*!40000 ALTER TABLE `m008` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `m010`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `m010` (
  `DUNCDE` varchar(30) NOT NULL,
  `BOXNUM` varchar(30) NOT NULL DEFAULT '',
  `MSTNUM` varchar(30) NOT NULL DEFAULT '',
  PRIMARY KEY (`DUNCDE`,`BOXNUM`),
  KEY `M010_MSTNUM` (`MSTNUM`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `m010` WRITE;
/*!40000 ALTER TABLE `m010` DISABLE KEYS */;
INSERT INTO `m010` VALUES ('JX3000500011US','B01','MP20251104-01');
INSERT INTO `m010` VALUES ('JX3000500011US','B02','MP20251104-01');
INSERT INTO `m010` VALUES ('JX3000500022US','B01','MP20251104-02');
INSERT INTO `m010` VALUES ('JC3000100283JP','B01','MP20261212-01');
/*!40000 ALTER TABLE `m010` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `r001`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `r001` (
  `GUKGAA` varchar(16) NOT NULL,
  `GUKNME` varchar(30) NOT NULL DEFAULT '',
  `ENGNME` varchar(60) NOT NULL DEFAULT '',
  `TAKCDE` varchar(4) NOT NULL DEFAULT '',
  `GIKBAE` varchar(1) NOT NULL DEFAULT '',
  `TONHWA` varchar(12) NOT NULL DEFAULT '',
  `GUKBUL` varchar(300) NOT NULL DEFAULT '',
  `EMSCHK` varchar(1) NOT NULL DEFAULT '',
  `PODCOD` varchar(5) NOT NULL DEFAULT '',
  PRIMARY KEY (`GUKGAA`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `r001` WRITE;
/*!40000 ALTER TABLE `r001` DISABLE KEYS */;
INSERT INTO `r001` VALUES ('CN','중국','CHINA','','N','CNY','CHINA,PRC','Y','CNSHA');
INSERT INTO `r001` VALUES ('IN','인도','INDIA','','N','INR','INDIA','Y','INDEL');
INSERT INTO `r001` VALUES ('IT','이탈리아','ITALY','','N','EUR','ITALY','Y','ITMIL');
INSERT INTO `r001` VALUES ('JP','일본','JAPAN','01','Y','JPY','JAPAN,JPN','Y','JPTYO');
/*!40000 ALTER TABLE `r001` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `r001_ba`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `r001_ba` (
  `GUKGAA` varchar(2) NOT NULL,
  `SERG01` varchar(12) NOT NULL DEFAULT '',
  `SERG02` varchar(12) NOT NULL DEFAULT '',
  `SERG03` varchar(12) NOT NULL DEFAULT '',
  `SERG04` varchar(12) NOT NULL DEFAULT '',
  `SERG05` varchar(12) NOT NULL DEFAULT '',
  `SERG06` varchar(12) NOT NULL DEFAULT '',
  `SERG13` varchar(12) NOT NULL DEFAULT '',
  `SERG14` varchar(12) NOT NULL DEFAULT '',
  `CHKP01` varchar(10) NOT NULL DEFAULT '',
  `CHKP02` varchar(10) NOT NULL DEFAULT '',
  `CHKP03` varchar(10) NOT NULL DEFAULT '',
  `CHKP04` varchar(10) NOT NULL DEFAULT '',
  `CHKP05` varchar(10) NOT NULL DEFAULT '',
  `CHKP06` varchar(10) NOT NULL DEFAULT '',
  `CHKP13` varchar(10) NOT NULL DEFAULT '',
  `CHKP14` varchar(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`GUKGAA`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `r001_ba` WRITE;
/*!40000 ALTER TABLE `r001_ba` DISABLE KEYS */;
INSERT INTO `r001_ba` VALUES ('CN','X','','','Y','X','Y','Y','X','','','','','','LK','RR','LK');
INSERT INTO `r001_ba` VALUES ('IN','X','','','','','Y','Y','Y','','','','','','LK','RR','LK');
INSERT INTO `r001_ba` VALUES ('IT','X','','','Y','X','Y','Y','Y','','','','','','LK','RR','LK');
INSERT INTO `r001_ba` VALUES ('JP','Y','','','Y','Y','Y','Y','Y','','','','','','LK','RR','LK');
/*!40000 ALTER TABLE `r001_ba` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `r002`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `r002` (
  `SERGBN` varchar(2) NOT NULL DEFAULT '',
  `GUKGAA` varchar(2) NOT NULL DEFAULT '',
  `WEIGHT` decimal(9,3) NOT NULL DEFAULT 0.000,
  `YOOGUM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `YOGUM1` decimal(12,2) NOT NULL DEFAULT 0.00,
  `YOGUM2` decimal(12,2) NOT NULL DEFAULT 0.00,
  PRIMARY KEY (`SERGBN`,`GUKGAA`,`WEIGHT`),
  KEY `R002_GUKGAA` (`GUKGAA`,`WEIGHT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `r002` WRITE;
/*!40000 ALTER TABLE `r002` DISABLE KEYS */;
INSERT INTO `r002` VALUES ('01','JP',0.500,8000.00,7500.00,7000.00);
INSERT INTO `r002` VALUES ('01','JP',1.000,9500.00,9000.00,0.00);
INSERT INTO `r002` VALUES ('01','JP',2.000,12000.00,11000.00,10500.00);
INSERT INTO `r002` VALUES ('01','JP',5.000,0.00,0.00,0.00);
/*!40000 ALTER TABLE `r002` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `r003`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `r003` (
  `CUSCDE` varchar(13) NOT NULL,
  `GUKGAA` varchar(16) NOT NULL,
  `SERGBN` varchar(4) NOT NULL,
  `SERBUL` varchar(50) NOT NULL DEFAULT '',
  `REMARK` varchar(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`GUKGAA`,`SERGBN`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `r003` WRITE;
/*!40000 ALTER TABLE `r003` DISABLE KEYS */;
/*!40000 ALTER TABLE `r003` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `r019`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `r019` (
  `GUKGAA` varchar(2) NOT NULL DEFAULT '',
  `SERGBN` varchar(2) NOT NULL DEFAULT '',
  `GUNYOK` varchar(12) NOT NULL DEFAULT '',
  PRIMARY KEY (`GUKGAA`,`SERGBN`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `r019` WRITE;
/*!40000 ALTER TABLE `r019` DISABLE KEYS */;
INSERT INTO `r019` VALUES ('IN','04','3');
INSERT INTO `r019` VALUES ('IN','05','3');
INSERT INTO `r019` VALUES ('IT','04','4');
INSERT INTO `r019` VALUES ('IT','05','5');
/*!40000 ALTER TABLE `r019` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `r102`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `r102` (
  `WEIGHT` decimal(9,3) NOT NULL DEFAULT 0.000,
  `AUYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `BRYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CAYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CNYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `FRYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `DEYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `HKYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `IDYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `JPYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `MYYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `NZYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `PHYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `RUYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `SGYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `ESYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `TWYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `THYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `GBYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `USYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `VNYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `01YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `02YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `03YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `04YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  PRIMARY KEY (`WEIGHT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `r102` WRITE;
/*!40000 ALTER TABLE `r102` DISABLE KEYS */;
INSERT INTO `r102` VALUES (0.500,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,9000.00,0.00,0.00,0.00,0.00,7600.00,0.00,0.00,0.00,0.00,10000.00,0.00,8000.00,9500.00,11000.00,13000.00);
INSERT INTO `r102` VALUES (1.000,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,9100.00,0.00,0.00,0.00,0.00,10001.00,0.00,8800.00,10400.00,12500.00,15000.00);
INSERT INTO `r102` VALUES (2.000,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,12500.00,0.00,0.00,0.00,0.00,12200.00,0.00,0.00,0.00,0.00,15000.00,0.00,10300.00,12900.00,16000.00,19500.00);
/*!40000 ALTER TABLE `r102` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `r103`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `r103` (
  `WEIGHT` decimal(9,3) NOT NULL DEFAULT 0.000,
  `01YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `02YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `03YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `04YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `41YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `05YOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  PRIMARY KEY (`WEIGHT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `r103` WRITE;
/*!40000 ALTER TABLE `r103` DISABLE KEYS */;
INSERT INTO `r103` VALUES (0.500,20000.00,21000.00,22000.00,23000.00,23500.00,25000.00);
INSERT INTO `r103` VALUES (1.000,24000.00,25500.00,26500.00,28000.00,28800.00,31000.00);
/*!40000 ALTER TABLE `r103` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `r104`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `r104` (
  `WEIGHT` decimal(9,3) NOT NULL DEFAULT 0.000,
  `AUYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `BRYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CAYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CNYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `FRYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `DEYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `HKYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `IDYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `JPYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `MYYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `NZYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `PHYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `RUYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `SGYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `ESYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `TWYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `THYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `GBYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `USYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `VNYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  PRIMARY KEY (`WEIGHT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `r104` WRITE;
/*!40000 ALTER TABLE `r104` DISABLE KEYS */;
INSERT INTO `r104` VALUES (0.100,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,4300.00,0.00,0.00,0.00,0.00,4100.00,0.00,0.00,0.00,0.00,5600.00,0.00);
INSERT INTO `r104` VALUES (0.500,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,6400.00,0.00,0.00,0.00,0.00,5900.00,0.00,0.00,0.00,0.00,9800.00,0.00);
INSERT INTO `r104` VALUES (2.000,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,13800.00,0.00,0.00,0.00,0.00,12600.00,0.00,0.00,0.00,0.00,21500.00,0.00);
/*!40000 ALTER TABLE `r104` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `r106`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `r106` (
  `WEIGHT` decimal(9,3) NOT NULL DEFAULT 0.000,
  `GRYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `NGYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `NLYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `NOYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `NZYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `TWYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `DKYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `DEYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `RUYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `LBYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `LUYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `MYYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `MXYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `MNYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `USYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `VAYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `BDYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `VNYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `BEYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `BTYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `BRYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `SAYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `SMYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `LKYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `SEYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CHYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `ESYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `SIYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `SGYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `AEYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `IEYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `AZYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `ETYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `GBYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `OMYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `ATYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `UZYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `UAYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `ILYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `ITYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `INYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `IDYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `JPYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CNYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CZYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CLYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `KZYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `QAYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `KHYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `CAYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `KEYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `KWYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `TZYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `THYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `TRYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `PLYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `FRYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `FIYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `PHYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `HUYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  `HKYOGM` decimal(12,2) NOT NULL DEFAULT 0.00,
  PRIMARY KEY (`WEIGHT`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `r106` WRITE;
/*!40000 ALTER TABLE `r106` DISABLE KEYS */;
INSERT INTO `r106` VALUES (0.500,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,1200.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,400.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,700.00,0.00,500.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00);
INSERT INTO `r106` VALUES (1.000,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,1500.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,520.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,900.00,0.00,650.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00);
INSERT INTO `r106` VALUES (2.000,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,2100.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,750.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,1300.00,0.00,900.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00);
/*!40000 ALTER TABLE `r106` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `s100`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `s100` (
  `PROGID` varchar(200) NOT NULL,
  `LSTVER` varchar(20) NOT NULL DEFAULT '',
  `DOWNCK` varchar(1) DEFAULT NULL,
  `FIXKEY` varchar(1) DEFAULT NULL,
  PRIMARY KEY (`PROGID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `s100` WRITE;
/*!40000 ALTER TABLE `s100` DISABLE KEYS */;
INSERT INTO `s100` VALUES ('SabelPrj','1.0.0','*','1');
INSERT INTO `s100` VALUES ('Update/readme.html','1.0.1','',NULL);
/*!40000 ALTER TABLE `s100` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `s100_lazada`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `s100_lazada` (
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `GUUBUN` varchar(4) NOT NULL DEFAULT '',
  `ACCSER` int(11) NOT NULL DEFAULT 0,
  `APIKEY` varchar(200) NOT NULL DEFAULT '',
  `USERID` varchar(200) NOT NULL DEFAULT '',
  `GUKGAA` varchar(16) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`GUUBUN`,`ACCSER`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `s100_lazada` WRITE;
/*!40000 ALTER TABLE `s100_lazada` DISABLE KEYS */;
INSERT INTO `s100_lazada` VALUES ('QX00002','85',1,'demo-api-key-sg','demo-seller-sg@example.com','SG');
INSERT INTO `s100_lazada` VALUES ('QX00002','85',2,'demo-api-key-my','demo-seller-my@example.com','MY');
/*!40000 ALTER TABLE `s100_lazada` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `s103`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `s103` (
  `FIXIPP` varchar(40) NOT NULL,
  PRIMARY KEY (`FIXIPP`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `s103` WRITE;
/*!40000 ALTER TABLE `s103` DISABLE KEYS */;
INSERT INTO `s103` VALUES ('10.20.1.15');
/*!40000 ALTER TABLE `s103` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `tj11`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `tj11` (
  `FIXKEY` char(1) NOT NULL,
  PRIMARY KEY (`FIXKEY`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `tj11` WRITE;
/*!40000 ALTER TABLE `tj11` DISABLE KEYS */;
/*!40000 ALTER TABLE `tj11` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `v101`;
/*!50001 DROP VIEW IF EXISTS `v101`*/;
SET @saved_cs_client     = @@character_set_client;
SET character_set_client = utf8mb4;
/*!50001 CREATE VIEW `v101` AS SELECT
 NULL AS `SABUNN`,
 NULL AS `KORNME`,
 NULL AS `DAESAB`,
 NULL AS `DPTCDE`,
 NULL AS `GIIGBN`,
 NULL AS `GIPCHK`,
 NULL AS `SABGRP`,
 NULL AS `ENDDAT` */;
SET character_set_client = @saved_cs_client;
DROP TABLE IF EXISTS `v111`;
/*!50001 DROP VIEW IF EXISTS `v111`*/;
SET @saved_cs_client     = @@character_set_client;
SET character_set_client = utf8mb4;
/*!50001 CREATE VIEW `v111` AS SELECT
 NULL AS `CUSCDE`,
 NULL AS `ADDDAT`,
 NULL AS `ADMCHH`,
 NULL AS `ADMSER`,
 NULL AS `PANCDE` */;
SET character_set_client = @saved_cs_client;
DROP TABLE IF EXISTS `v224`;
/*!50001 DROP VIEW IF EXISTS `v224`*/;
SET @saved_cs_client     = @@character_set_client;
SET character_set_client = utf8mb4;
/*!50001 CREATE VIEW `v224` AS SELECT
 NULL AS `DUNCDE`,
 NULL AS `SLINEE`,
 NULL AS `CSSDAT`,
 NULL AS `CUSCDE` */;
SET character_set_client = @saved_cs_client;
DROP TABLE IF EXISTS `w203`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `w203` (
  `CUSCDE` varchar(13) NOT NULL DEFAULT '',
  `SHOPID` varchar(100) NOT NULL DEFAULT '',
  `SESSID` varchar(500) NOT NULL DEFAULT '',
  `TONKEY` varchar(2000) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`SHOPID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `w203` WRITE;
/*!40000 ALTER TABLE `w203` DISABLE KEYS */;
INSERT INTO `w203` VALUES ('QX00002','misocosmetic','demo-session','demo-token');
/*!40000 ALTER TABLE `w203` ENABLE KEYS */;
UNLOCK TABLES;
/*!50003 SET @saved_sql_mode       = @@sql_mode */ ;
/*!50003 SET sql_mode              = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION' */ ;
/*!50003 DROP PROCEDURE IF EXISTS `SP_GET_SERVER_URL` */;
/*!50003 SET @saved_cs_client      = @@character_set_client */ ;
/*!50003 SET @saved_cs_results     = @@character_set_results */ ;
/*!50003 SET @saved_col_connection = @@collation_connection */ ;
/*!50003 SET character_set_client  = utf8mb4 */ ;
/*!50003 SET character_set_results = utf8mb4 */ ;
/*!50003 SET collation_connection  = utf8mb4_general_ci */ ;
DELIMITER ;;
CREATE PROCEDURE `SP_GET_SERVER_URL`()
BEGIN
    SELECT CAST('http://127.0.0.1:2001/Velmorant/Server1' AS CHAR(200)) AS sURL;
END
;;
DELIMITER ;
/*!50003 SET sql_mode              = @saved_sql_mode */ ;
/*!50003 SET character_set_client  = @saved_cs_client */ ;
/*!50003 SET character_set_results = @saved_cs_results */ ;
/*!50003 SET collation_connection  = @saved_col_connection */ ;
/*!50001 DROP VIEW IF EXISTS `v101`*/;
/*!50001 SET @saved_cs_client          = @@character_set_client */;
/*!50001 SET @saved_cs_results         = @@character_set_results */;
/*!50001 SET @saved_col_connection     = @@collation_connection */;
/*!50001 SET character_set_client      = utf8mb4 */;
/*!50001 SET character_set_results     = utf8mb4 */;
/*!50001 SET collation_connection      = utf8mb4_general_ci */;
/*!50001 CREATE ALGORITHM=UNDEFINED */
/*!50013 SQL SECURITY INVOKER */
/*!50001 VIEW `v101` AS select `g`.`SABUN1` AS `SABUNN`,`g`.`KORNME` AS `KORNME`,`g`.`SABUNN` AS `DAESAB`,coalesce(`a`.`DPTCDE`,'') AS `DPTCDE`,coalesce(`a`.`GIIGBN`,'') AS `GIIGBN`,coalesce(`a`.`GIPCHK`,'') AS `GIPCHK`,`g`.`SABGRP` AS `SABGRP`,`g`.`ENDDAT` AS `ENDDAT` from (`g101` `g` left join `l101` `a` on(`a`.`SABUNN` = `g`.`SABUNN`)) where !exists(select 1 from `l101` `e` where `e`.`SABUNN` = `g`.`SABUN1` limit 1) union all select `l`.`SABUNN` AS `SABUNN`,`l`.`KORNME` AS `KORNME`,`l`.`SABUNN` AS `SABUNN`,`l`.`DPTCDE` AS `DPTCDE`,`l`.`GIIGBN` AS `GIIGBN`,`l`.`GIPCHK` AS `GIPCHK`,coalesce(`m`.`SABGRP`,'0') AS `COALESCE(M.SABGRP, '0')`,`l`.`ENDDAT` AS `ENDDAT` from (`l101` `l` left join `g101` `m` on(`m`.`SABUNN` = `l`.`SABUNN` and `m`.`SABUN1` = `l`.`SABUNN`)) */;
/*!50001 SET character_set_client      = @saved_cs_client */;
/*!50001 SET character_set_results     = @saved_cs_results */;
/*!50001 SET collation_connection      = @saved_col_connection */;
/*!50001 DROP VIEW IF EXISTS `v111`*/;
/*!50001 SET @saved_cs_client          = @@character_set_client */;
/*!50001 SET @saved_cs_results         = @@character_set_results */;
/*!50001 SET @saved_col_connection     = @@collation_connection */;
/*!50001 SET character_set_client      = utf8mb4 */;
/*!50001 SET character_set_results     = utf8mb4 */;
/*!50001 SET collation_connection      = utf8mb4_general_ci */;
/*!50001 CREATE ALGORITHM=UNDEFINED */
/*!50013 SQL SECURITY DEFINER */
/*!50001 VIEW `v111` AS select `l111`.`CUSCDE` AS `CUSCDE`,`l111`.`ADDDAT` AS `ADDDAT`,`l111`.`ADMCHH` AS `ADMCHH`,`l111`.`ADMSER` AS `ADMSER`,cast('' as char(10) charset utf8mb4) AS `PANCDE` from `l111` */;
/*!50001 SET character_set_client      = @saved_cs_client */;
/*!50001 SET character_set_results     = @saved_cs_results */;
/*!50001 SET collation_connection      = @saved_col_connection */;
/*!50001 DROP VIEW IF EXISTS `v224`*/;
/*!50001 SET @saved_cs_client          = @@character_set_client */;
/*!50001 SET @saved_cs_results         = @@character_set_results */;
/*!50001 SET @saved_col_connection     = @@collation_connection */;
/*!50001 SET character_set_client      = utf8mb4 */;
/*!50001 SET character_set_results     = utf8mb4 */;
/*!50001 SET collation_connection      = utf8mb4_general_ci */;
/*!50001 CREATE ALGORITHM=UNDEFINED */
/*!50013 SQL SECURITY DEFINER */
/*!50001 VIEW `v224` AS select `a`.`DUNCDE` AS `DUNCDE`,`a`.`SLINEE` AS `SLINEE`,`a`.`CSSDAT` AS `CSSDAT`,ifnull(`b`.`CUSCDE`,'') AS `CUSCDE` from (`l114` `a` left join `l111` `b` on(`b`.`DUNCDE` = `a`.`DUNCDE`)) where `a`.`SLINEE` = (select max(`c`.`SLINEE`) from `l114` `c` where `c`.`DUNCDE` = `a`.`DUNCDE`) */;
/*!50001 SET character_set_client      = @saved_cs_client */;
/*!50001 SET character_set_results     = @saved_cs_results */;
/*!50001 SET collation_connection      = @saved_col_connection */;
/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;

/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;
/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;
/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */;
/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;
/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */;
/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */;
/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;

/*M!999999\- enable the sandbox mode */ 

/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */;
/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;
/*!40101 SET NAMES utf8mb4 */;
/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */;
/*!40103 SET TIME_ZONE='+00:00' */;
/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;
/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;
/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;
/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */;
/*!50003 SET @saved_sql_mode       = @@sql_mode */ ;
/*!50003 SET sql_mode              = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION' */ ;
/*!50003 DROP PROCEDURE IF EXISTS `SP_GET_SERVER_URL` */;
/*!50003 SET @saved_cs_client      = @@character_set_client */ ;
/*!50003 SET @saved_cs_results     = @@character_set_results */ ;
/*!50003 SET @saved_col_connection = @@collation_connection */ ;
/*!50003 SET character_set_client  = utf8mb4 */ ;
/*!50003 SET character_set_results = utf8mb4 */ ;
/*!50003 SET collation_connection  = utf8mb4_general_ci */ ;
DELIMITER ;;
CREATE PROCEDURE `SP_GET_SERVER_URL`()
BEGIN
    SELECT CAST('http://127.0.0.1:2001/Velmorant/Server1' AS CHAR(200)) AS sURL;
END
;;
DELIMITER ;
/*!50003 SET sql_mode              = @saved_sql_mode */ ;
/*!50003 SET character_set_client  = @saved_cs_client */ ;
/*!50003 SET character_set_results = @saved_cs_results */ ;
/*!50003 SET collation_connection  = @saved_col_connection */ ;
DROP TABLE IF EXISTS `j110`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `j110` (
  `TAKCDE` varchar(4) NOT NULL DEFAULT '',
  `TAKCD1` varchar(2) NOT NULL DEFAULT '',
  `FIXNUM` bigint(20) NOT NULL DEFAULT 0,
  `USECHK` char(1) NOT NULL DEFAULT '',
  `FRMNUM` bigint(20) NOT NULL DEFAULT 0,
  `TOONUM` bigint(20) NOT NULL DEFAULT 0,
  `CURNUM` bigint(20) NOT NULL DEFAULT 0,
  `NXTNUM` bigint(20) NOT NULL DEFAULT 0,
  `NXTFRM` bigint(20) NOT NULL DEFAULT 0,
  `NXTTOO` bigint(20) NOT NULL DEFAULT 0,
  `TAKNUM` varchar(4) NOT NULL DEFAULT '',
  PRIMARY KEY (`TAKCDE`,`TAKCD1`,`FIXNUM`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j110` WRITE;
/*!40000 ALTER TABLE `j110` DISABLE KEYS */;
INSERT INTO `j110` VALUES ('03','',4100,'Y',0,9999999,5230,4101,0,9999999,'03');
INSERT INTO `j110` VALUES ('04','',11,'N',40001,43000,43000,12,43001,46000,'04');
INSERT INTO `j110` VALUES ('04','',12,'Y',43001,46000,43287,13,46001,49000,'04');
INSERT INTO `j110` VALUES ('05','',60,'Y',20001,24000,21516,61,24001,28000,'04');
INSERT INTO `j110` VALUES ('59','3',7,'Y',0,99999999,4410,8,0,99999999,'03');
INSERT INTO `j110` VALUES ('JP','3',5101,'Y',0,9999999,880,5102,0,9999999,'03');
INSERT INTO `j110` VALUES ('JR','3',5201,'Y',0,9999999,45,5202,0,9999999,'03');
INSERT INTO `j110` VALUES ('LA','3',5601,'Y',0,9999999,9,0,0,0,'');
INSERT INTO `j110` VALUES ('RG','3',5501,'Y',0,9999999,12,0,0,0,'');
INSERT INTO `j110` VALUES ('SB','2',3076,'Y',0,500000,120,3077,0,500000,'SB');
INSERT INTO `j110` VALUES ('SB','3',3075,'Y',10001,15000,10042,0,0,0,'SB');
INSERT INTO `j110` VALUES ('SG','3',202401,'Y',0,99999,311,0,0,0,'');
INSERT INTO `j110` VALUES ('SP','3',5301,'Y',0,9999999,17,0,0,0,'');
INSERT INTO `j110` VALUES ('SR','3',5401,'Y',0,9999999,260,0,0,0,'');
/*!40000 ALTER TABLE `j110` ENABLE KEYS */;
UNLOCK TABLES;
/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;

/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;
/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;
/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */;
/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;
/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */;
/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */;
/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;

/*M!999999\- enable the sandbox mode */ 

/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */;
/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;
/*!40101 SET NAMES utf8mb4 */;
/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */;
/*!40103 SET TIME_ZONE='+00:00' */;
/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;
/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;
/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;
/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */;
/*!50003 SET @saved_sql_mode       = @@sql_mode */ ;
/*!50003 SET sql_mode              = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION' */ ;
/*!50003 DROP PROCEDURE IF EXISTS `SP_GET_SERVER_URL` */;
/*!50003 SET @saved_cs_client      = @@character_set_client */ ;
/*!50003 SET @saved_cs_results     = @@character_set_results */ ;
/*!50003 SET @saved_col_connection = @@collation_connection */ ;
/*!50003 SET character_set_client  = utf8mb4 */ ;
/*!50003 SET character_set_results = utf8mb4 */ ;
/*!50003 SET collation_connection  = utf8mb4_general_ci */ ;
DELIMITER ;;
CREATE PROCEDURE `SP_GET_SERVER_URL`()
BEGIN
    SELECT CAST('http://127.0.0.1:2001/Velmorant/Server1' AS CHAR(200)) AS sURL;
END
;;
DELIMITER ;
/*!50003 SET sql_mode              = @saved_sql_mode */ ;
/*!50003 SET character_set_client  = @saved_cs_client */ ;
/*!50003 SET character_set_results = @saved_cs_results */ ;
/*!50003 SET collation_connection  = @saved_col_connection */ ;
DROP TABLE IF EXISTS `a111`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `a111` (
  `CUSCDE` varchar(13) NOT NULL,
  `TITLES` varchar(100) NOT NULL,
  `LOCITM` varchar(200) NOT NULL DEFAULT '',
  `ENGITM` varchar(200) NOT NULL DEFAULT '',
  `ITMURL` varchar(500) NOT NULL DEFAULT '',
  `TONGFA` varchar(12) NOT NULL DEFAULT '',
  `ITMAMT` decimal(14,2) NOT NULL DEFAULT 0.00,
  `USEGBN` varchar(1) NOT NULL DEFAULT '',
  PRIMARY KEY (`CUSCDE`,`TITLES`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `a111` WRITE;
/*!40000 ALTER TABLE `a111` DISABLE KEYS */;
INSERT INTO `a111` VALUES ('QX00001','마스크팩','마스크팩 1매','Sheet mask','','USD',1.00,'N');
INSERT INTO `a111` VALUES ('QX00001','샘플파우치','샘플 파우치','Sample pouch','','USD',2.00,'Y');
INSERT INTO `a111` VALUES ('QX00001','핸드크림','핸드크림 30ml','Hand cream 30ml','','USD',3.50,'Y');
/*!40000 ALTER TABLE `a111` ENABLE KEYS */;
UNLOCK TABLES;
/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;

/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;
/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;
/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */;
/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;
/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */;
/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */;
/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;

