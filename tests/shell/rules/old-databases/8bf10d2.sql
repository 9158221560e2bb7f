-- A database made by db/ of commit 8bf10d2 with its demo rows (make.sh).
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
/*!40000 ALTER TABLE `j112` ENABLE KEYS */;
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
/*!40000 ALTER TABLE `s100` ENABLE KEYS */;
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
  PRIMARY KEY (`TAKCDE`,`TAKCD1`,`FIXNUM`,`FRMNUM`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `j110` WRITE;
/*!40000 ALTER TABLE `j110` DISABLE KEYS */;
INSERT INTO `j110` VALUES ('04','',1123,'N',40001,43000,43000,1123,43001,46000);
INSERT INTO `j110` VALUES ('04','',1123,'Y',43001,46000,43287,1123,46001,49000);
INSERT INTO `j110` VALUES ('05','',6081,'Y',20001,24000,21516,6081,24001,28000);
INSERT INTO `j110` VALUES ('SB','3',3075,'Y',10001,15000,10042,0,0,0);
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

