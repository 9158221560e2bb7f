/*
 * Tests reading the data server's settings. applyConfigText reads "key = value" lines into a
 * Config or throws ConfigError, and loadConfig combines a file named by --config with the other
 * command-line options. Every table case starts from a default Config: a case with a predicate
 * must not throw and must satisfy it, and a case with a null predicate must throw.
 */
#include "dataserver/Config.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

struct Case {
    const char* name;
    const char* text;
    std::function<bool(const Config&)> holds; // empty: the text must be refused
};

TEST(Config, FileTextSetsKeysOrIsRefused) {
    const Case cases[] = {
        {"empty text keeps defaults", "",
         [](const Config& c) {
             // The login pair's defaults come from TestEnv, not from a literal here.
             return c.listen == "127.0.0.1" && c.port == 2001 && c.threads == 256 &&
                    c.clientConnections == 64 && c.dbHost == "127.0.0.1" && c.dbPort == 3306 &&
                    c.dbUser == "root" && c.dbPassword.empty() && c.dbName == "velmorant" &&
                    c.loginUser == TestEnv::loginUser().toStdString() &&
                    c.loginPassword == TestEnv::loginPassword().toStdString() &&
                    c.idleTimeout.count() == 7200 && c.heldLockTimeout.count() == 300 &&
                    c.reapInterval.count() == 1000 && c.maxBody == 64u * 1024 * 1024 &&
                    c.dbSocket.empty() && c.logFile.empty();
         }},
        {"comments and blank lines", "# a comment\n\n   # indented comment\nport = 2100\n",
         [](const Config& c) { return c.port == 2100; }},
        {"blanks around key and value", "  db_host\t=   10.0.0.5  \r\n",
         [](const Config& c) { return c.dbHost == "10.0.0.5"; }},
        {"hash inside a value is kept", "login_password = #pass#9\n",
         [](const Config& c) { return c.loginPassword == "#pass#9"; }},
        {"equals sign inside a value is kept", "db_password = a=b=c\n",
         [](const Config& c) { return c.dbPassword == "a=b=c"; }},
        {"empty value", "db_password =\n", [](const Config& c) { return c.dbPassword.empty(); }},
        {"later line wins", "port = 1\nport = 2\n", [](const Config& c) { return c.port == 2; }},
        {"last line without newline", "threads = 12",
         [](const Config& c) { return c.threads == 12; }},
        {"every key",
         "listen = 0.0.0.0\nport = 8080\nthreads = 16\nclient_connections = 5\n"
         "db_socket = /run/my.sock\n"
         "db_host = db\ndb_port = 3307\ndb_user = vel\ndb_password = pw\ndb_name = v2\n"
         "login_user = u\nlogin_password = p\nupdate_dir = /srv/up\nupload_dir = /srv/in\n"
         "idle_timeout = 60\nheld_lock_timeout = 30\nreap_interval_ms = 50\nmax_body = 4096\n"
         "log_file = /tmp/x.log\n",
         [](const Config& c) {
             return c.listen == "0.0.0.0" && c.port == 8080 && c.threads == 16 &&
                    c.clientConnections == 5 && c.dbSocket == "/run/my.sock" && c.dbHost == "db" &&
                    c.dbPort == 3307 && c.dbUser == "vel" && c.dbPassword == "pw" &&
                    c.dbName == "v2" && c.loginUser == "u" && c.loginPassword == "p" &&
                    c.updateDir == "/srv/up" && c.uploadDir == "/srv/in" &&
                    c.idleTimeout.count() == 60 && c.heldLockTimeout.count() == 30 &&
                    c.reapInterval.count() == 50 && c.maxBody == 4096 && c.logFile == "/tmp/x.log";
         }},
        {"unknown key", "colour = blue\n", nullptr},
        {"line without equals sign", "port 2001\n", nullptr},
        {"missing key", " = 5\n", nullptr},
        {"port not a number", "port = abc\n", nullptr},
        {"port with trailing junk", "port = 80x\n", nullptr},
        {"port out of range", "port = 70000\n", nullptr},
        {"zero threads", "threads = 0\n", nullptr},
        {"no connection for a client", "client_connections = 0\n", nullptr},
        {"negative timeout", "idle_timeout = -5\n", nullptr},
        {"empty number", "held_lock_timeout =\n", nullptr},
        // A zero interval would spin the reaper.
        {"reap interval too short", "reap_interval_ms = 0\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        if (c.holds) {
            // ASSERT_NO_THROW ends the whole test at the first unexpected throw, so the remaining
            // cases are not run.
            ASSERT_NO_THROW(applyConfigText(config, c.text, "test.conf"));
            EXPECT_TRUE(c.holds(config));
        } else {
            EXPECT_THROW(applyConfigText(config, c.text, "test.conf"), ConfigError);
        }
    }
}

TEST(Config, ErrorNamesFileAndLine) {
    Config config;
    try {
        applyConfigText(config, "port = 1\n# fine\nbogus = 1\n", "server.conf");
        FAIL() << "accepted an unknown key";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("server.conf:3"), std::string::npos) << e.what();
    }
}

TEST(Config, CommandLineOverridesFileWhateverTheOrder) {
    char path[] = "/tmp/vel-dataserver-config-XXXXXX";
    // mkstemp creates a uniquely named file. Its descriptor is closed straight away because the
    // file is rewritten through ofstream.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        std::ofstream f(path);
        f << "port = 3000\ndb_user = fromfile\nupload_dir = /srv/in\n";
    }
    // --port comes before --config yet still wins, so options override the file whatever their
    // order. Both "--key value" and "--key=value" are read, with dashes or underscores in the key.
    // upload_dir is not given on the command line and keeps the file's value.
    const Config c = loadConfig(
        {"--port", "4000", "--config", path, "--db-user=fromargs", "--held_lock_timeout", "9"});
    // The file is removed before the checks, so a failing check does not leave it behind.
    std::remove(path);
    EXPECT_EQ(c.port, 4000);
    EXPECT_EQ(c.dbUser, "fromargs");
    EXPECT_EQ(c.uploadDir, "/srv/in");
    EXPECT_EQ(c.heldLockTimeout.count(), 9);
}

TEST(Config, CommandLineMistakesAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--port"},                            // value missing
        {"--nosuch", "1"},                     // unknown key
        {"port", "1"},                         // not an option
        {"--config", "/nonexistent/vel.conf"}, // unreadable file
        {"--threads", "many"},                 // bad value
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front());
        EXPECT_THROW(loadConfig(args), ConfigError);
    }
    // With no options at all, defaults alone are accepted and no config file is required.
    EXPECT_NO_THROW(loadConfig({}));
}

} // namespace
