// The data services at the HTTP level: what reaches the server byte for byte and what comes
// back. Statement behaviour seen through the client layer is tested with that layer.
#include "HttpTestSupport.h"
#include "tests/support/ExtraDataServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using nlohmann::json;
using namespace HttpTest;

namespace {

// Each test gets a fresh client to the fixture's server and a session opened on Server1 with it.
class DataServiceHttp : public ::testing::Test {
protected:
    void SetUp() override {
        http = client();
        session = open(*http);
        ASSERT_FALSE(session.empty());
    }
    // TearDown runs even after a failed ASSERT in the test, so the session is closed either way.
    void TearDown() override { post(*http, "Server1", {{"op", "close"}, {"session", session}}); }

    // The session still runs statements: a bad request must not have broken anything.
    void expectStillServing() {
        // A plain statement on the fixture's session; any status but 200 fails the current test.
        const Answer a = exec(*http, session, "select 1");
        EXPECT_EQ(a.status, 200) << a.raw;
    }

    std::unique_ptr<httplib::Client> http;
    std::string session;
};

TEST_F(DataServiceHttp, BadRequestsGetJsonErrorsAndTheServerGoesOn) {
    // A copy of the session id for the lambda and the case table to capture.
    const std::string s = session;
    // The default SQL has a single "?" mark, so one well-formed parameter would be accepted. Each
    // case below that uses it is refused for the parameter's shape or count.
    const auto withParams = [&](const json& params, const char* sql = "select ?") {
        return json{{"op", "exec"}, {"session", s}, {"sql", sql}, {"params", params}}.dump();
    };
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* kind;
    };
    // Every body is posted as raw bytes. Each case but the last must be refused with 400 and error
    // kind "request". The last one shows that unknown fields are passed over; it expects 200 and
    // no error kind.
    const Case cases[] = {
        {"truncated JSON", "{\"op\":\"exec\",", 400, "request"},
        {"not JSON at all", "op=exec&session=1", 400, "request"},
        {"empty body", "", 400, "request"},
        {"bytes that are not UTF-8", "{\"op\":\"\xff\xfe\"}", 400, "request"},
        {"an array", "[1,2,3]", 400, "request"},
        {"a bare string", "\"open\"", 400, "request"},
        {"no op", "{}", 400, "request"},
        {"op of the wrong type", "{\"op\":7}", 400, "request"},
        {"unknown op", "{\"op\":\"drop\",\"session\":\"" + s + "\"}", 400, "request"},
        {"exec without session", "{\"op\":\"exec\",\"sql\":\"select 1\"}", 400, "request"},
        {"session of the wrong type", "{\"op\":\"exec\",\"session\":5,\"sql\":\"select 1\"}", 400,
         "request"},
        {"sql of the wrong type", json{{"op", "exec"}, {"session", s}, {"sql", 5}}.dump(), 400,
         "request"},
        {"params not an array", withParams({{"type", "int"}, {"value", 1}}), 400, "request"},
        {"parameter not an object", withParams({5}), 400, "request"},
        {"parameter without type", withParams({{{"value", 1}}}), 400, "request"},
        {"unknown parameter type", withParams({{{"type", "money"}, {"value", 1}}}), 400, "request"},
        {"int given as text", withParams({{{"type", "int"}, {"value", "12"}}}), 400, "request"},
        {"int with a fraction", withParams({{{"type", "int"}, {"value", 1.5}}}), 400, "request"},
        {"int beyond 64 bits", withParams({{{"type", "int"}, {"value", 18446744073709551615u}}}),
         400, "request"},
        {"text given as a number", withParams({{{"type", "text"}, {"value", 3}}}), 400, "request"},
        {"decimal with an exponent", withParams({{{"type", "decimal"}, {"value", "1e5"}}}), 400,
         "request"},
        {"date-time in words", withParams({{{"type", "datetime"}, {"value", "yesterday"}}}), 400,
         "request"},
        {"date-time with month 13", withParams({{{"type", "datetime"}, {"value", "2024-13-01"}}}),
         400, "request"},
        {"float given as text", withParams({{{"type", "float"}, {"value", "0.5"}}}), 400,
         "request"},
        {"fewer parameters than marks",
         withParams({{{"type", "int"}, {"value", 1}}}, "select ?, ?"), 400, "request"},
        {"more parameters than marks",
         withParams({{{"type", "int"}, {"value", 1}}, {{"type", "int"}, {"value", 2}}}), 400,
         "request"},
        {"marks without parameters",
         json{{"op", "exec"}, {"session", s}, {"sql", "select ?"}}.dump(), 400, "request"},
        {"before not an array",
         json{{"op", "commit"}, {"session", s}, {"before", {{"sql", "select 1"}}}}.dump(), 400,
         "request"},
        {"a statement sent ahead without sql",
         json{{"op", "exec"}, {"session", s}, {"sql", "select 1"}, {"before", {json::object()}}}
             .dump(),
         400, "request"},
        {"retryOnDuplicate of the wrong type",
         json{{"op", "exec"},
              {"session", s},
              {"sql", "select 1"},
              {"before", {{{"sql", "select 1"}, {"retryOnDuplicate", 1}}}}}
             .dump(),
         400, "request"},
        {"begin of the wrong type",
         json{{"op", "exec"}, {"session", s}, {"sql", "select 1"}, {"begin", "yes"}}.dump(), 400,
         "request"},
        {"login fields of the wrong type", "{\"op\":\"open\",\"user\":1,\"password\":2}", 400,
         "request"},
        {"unknown fields are ignored",
         json{{"op", "exec"}, {"session", s}, {"sql", "select 1"}, {"extra", {{"x", {1, 2}}}}}
             .dump(),
         200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // postRaw sends the body as given, so bytes that are not valid JSON reach the server
        // unchanged.
        const Answer a = postRaw(*http, "Server1", c.body);
        EXPECT_EQ(a.status, c.status) << a.raw;
        EXPECT_EQ(errorKind(a), c.kind) << a.raw;
        // Every refusal must be a JSON object with a non-empty error message.
        if (c.status != 200) {
            ASSERT_TRUE(a.body.is_object()) << "not JSON: " << a.raw;
            EXPECT_FALSE(a.body["error"].value("message", std::string()).empty());
        }
        // Checked after each case, so the first case that breaks the session is the one named in
        // the trace.
        expectStillServing();
    }
}

TEST_F(DataServiceHttp, UnknownPathsAndMethodsAreJson404) {
    // A separate client, so the fixture's connection is not the one that receives the 404s.
    const auto c = client();
    struct Case {
        const char* method;
        const char* path;
    };
    // Paths are matched exactly: "server1" in lower case is unknown. A GET or PUT to Server1 is
    // also a 404 even though a POST there is served.
    const Case cases[] = {{"POST", "/Velmorant/Server2"},
                          {"POST", "/Velmorant/server1"},
                          {"POST", "/"},
                          {"GET", "/Velmorant/Server1"},
                          {"GET", "/nothing/here"},
                          {"PUT", "/Velmorant/Server1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.method) + " " + k.path);
        const std::string body = "{\"op\":\"open\"}";
        // Picks the request method by the case's name; any method other than GET and PUT is sent
        // as a POST.
        httplib::Result r = std::string(k.method) == "GET" ? c->Get(k.path)
                            : std::string(k.method) == "PUT"
                                ? c->Put(k.path, body, "application/json")
                                : c->Post(k.path, body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404);
        // Parsing with exceptions off gives a discarded value for a body that is not JSON.
        // is_object() then fails and prints the body.
        const json j = json::parse(r->body, nullptr, false);
        ASSERT_TRUE(j.is_object()) << r->body;
        EXPECT_EQ(j["error"]["kind"], "request");
    }
    expectStillServing();
}

TEST_F(DataServiceHttp, MalformedHttpIsRefusedAndTheServerGoesOn) {
    // A request line that is not HTTP, and a Content-Length that is not a number.
    EXPECT_EQ(rawStatus("THIS IS NOT HTTP\r\n\r\n"), 400);
    EXPECT_EQ(rawStatus("POST /Velmorant/Server1 HTTP/1.1\r\nContent-Length: abc\r\n\r\n"), 400);
    expectStillServing();
}

TEST_F(DataServiceHttp, WrongLoginIsRefused) {
    // Logins that are near misses: an extra character, one character short, an empty password, a
    // wrong user, both fields empty, and "root" with no password.
    const std::pair<std::string, std::string> logins[] = {
        {env().user, env().password + "x"},
        {env().user, env().password.substr(0, env().password.size() - 1)},
        {env().user, ""},
        {env().user + "x", env().password},
        {"", ""},
        {"root", ""},
    };
    for (const auto& [user, password] : logins) {
        SCOPED_TRACE(user + " / " + password);
        const Answer a =
            post(*http, "Server1", {{"op", "open"}, {"user", user}, {"password", password}});
        EXPECT_EQ(a.status, 401) << a.raw;
        EXPECT_EQ(errorKind(a), "login");
        // A refused login must not hand out a session id.
        EXPECT_FALSE(a.body.contains("session"));
    }
}

TEST_F(DataServiceHttp, SessionsAreKnownOnlyToTheirOwnService) {
    struct Case {
        const char* what;
        std::string id;
        const char* service;
    };
    // Ids the service never issued, and Server1's own session presented to the other services, all
    // get 410 with error kind "session".
    const Case cases[] = {
        {"never handed out", "0123456789abcdef0123456789abcdef", "Server1"},
        {"empty", "", "Server1"},
        {"opened on Server1, used on LockServer", session, "LockServer"},
        {"opened on Server1, used on MainLogin", session, "MainLogin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer a = exec(*http, c.id, "select 1", nullptr, c.service);
        EXPECT_EQ(a.status, 410) << a.raw;
        EXPECT_EQ(errorKind(a), "session");
    }
    // Closing through another service leaves the session alone.
    EXPECT_EQ(post(*http, "LockServer", {{"op", "close"}, {"session", session}}).status, 200);
    expectStillServing();

    // Each service opens its own sessions; a closed one is gone for good.
    for (const char* service : {"LockServer", "MainLogin"}) {
        SCOPED_TRACE(service);
        // Opened on the same client, but through the other service.
        const std::string id = open(*http, service);
        EXPECT_EQ(exec(*http, id, "select 1", nullptr, service).status, 200);
        EXPECT_EQ(post(*http, service, {{"op", "close"}, {"session", id}}).status, 200);
        const Answer after = exec(*http, id, "select 1", nullptr, service);
        EXPECT_EQ(after.status, 410);
        // A second close of the same id is still answered with 200.
        EXPECT_EQ(post(*http, service, {{"op", "close"}, {"session", id}}).status, 200)
            << "closing twice is no error";
        // Transaction ops on a closed session get 410, the same as exec.
        for (const char* op : {"begin", "commit", "rollback"})
            EXPECT_EQ(post(*http, service, {{"op", op}, {"session", id}}).status, 410) << op;
    }
}

TEST_F(DataServiceHttp, StatementErrorsCarryMariaDbsCodeAndMessage) {
    // The table is dropped first so that a leftover from an earlier run does not make create fail.
    ASSERT_EQ(exec(*http, session, "drop table if exists ds_http_dup").status, 200);
    ASSERT_EQ(exec(*http, session, "create table ds_http_dup (id int primary key)").status, 200);

    struct Case {
        const char* sql;
        json params;
        unsigned code;
        const char* sqlstate;
        const char* inMessage;
    };
    // Each statement fails inside MariaDB. The answer carries its error number, its SQLSTATE and a
    // message naming the problem, whether or not parameters are used. The duplicate case relies on
    // the row inserted below.
    const Case cases[] = {
        {"select * from ds_http_no_such_table", nullptr, 1146, "42S02", "ds_http_no_such_table"},
        {"select * from ds_http_no_such_table where id = ?",
         {{{"type", "int"}, {"value", 1}}},
         1146,
         "42S02",
         "ds_http_no_such_table"},
        {"selec 1", nullptr, 1064, "42000", "syntax"},
        {"select no_such_column from ds_http_dup", nullptr, 1054, "42S22", "no_such_column"},
        {"insert into ds_http_dup values (?)",
         {{{"type", "int"}, {"value", 1}}},
         1062,
         "23000",
         "Duplicate entry '1'"},
    };
    // This insert runs before the begin, so it is committed and outlives the rollback at the end.
    ASSERT_EQ(exec(*http, session, "insert into ds_http_dup values (1)").status, 200);
    // The begin makes every failure below happen inside an open transaction.
    ASSERT_EQ(post(*http, "Server1", {{"op", "begin"}, {"session", session}}).status, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const Answer a = exec(*http, session, c.sql, c.params);
        ASSERT_EQ(a.status, 422) << a.raw;
        const json& e = a.body["error"];
        EXPECT_EQ(e["kind"], "statement");
        EXPECT_EQ(e["code"], c.code);
        EXPECT_EQ(e["sqlstate"], c.sqlstate);
        EXPECT_NE(e["message"].get<std::string>().find(c.inMessage), std::string::npos)
            << e["message"];
        // The failed statement leaves the transaction as MariaDB left it: still open.
        EXPECT_EQ(a.body["state"]["tx"], true) << a.raw;
    }
    // The rollback closes the transaction that the failed statements left open.
    const Answer rolled = post(*http, "Server1", {{"op", "rollback"}, {"session", session}});
    EXPECT_EQ(rolled.status, 200);
    EXPECT_EQ(rolled.body["state"]["tx"], false);
    const Answer count = exec(*http, session, "select count(*) from ds_http_dup");
    // Only the row committed before the begin remains.
    EXPECT_EQ(count.body["results"][0]["rows"][0][0], "1");
    // Cleanup; its answer is not checked.
    exec(*http, session, "drop table ds_http_dup");
}

// Work sent ahead of a request: a begin runs first, a refused statement leaves the transaction
// open as MariaDB does, a begin ends the transaction before it, and statements sent ahead run in
// their order until one fails.
TEST_F(DataServiceHttp, WorkSentAheadRunsBeforeTheRequestInItsOrder) {
    ASSERT_EQ(exec(*http, session, "drop table if exists ds_http_begin").status, 200);
    ASSERT_EQ(exec(*http, session, "create table ds_http_begin (id int primary key)").status, 200);
    // An exec with "begin": true, so a begin runs first in the same request.
    const auto beginning = [&](const char* sql) {
        return post(*http, "Server1",
                    {{"op", "exec"}, {"session", session}, {"sql", sql}, {"begin", true}});
    };
    // The statement inserts the same key twice and is refused with 422, yet the transaction its
    // begin opened stays open.
    const Answer refused = beginning("insert into ds_http_begin values (1), (1)");
    ASSERT_EQ(refused.status, 422) << refused.raw;
    EXPECT_EQ(refused.body["state"]["tx"], true) << refused.raw;
    // Runs in the transaction left open above.
    ASSERT_EQ(exec(*http, session, "insert into ds_http_begin values (2)").status, 200);
    // The second begin commits the first transaction, as a begin of its own would.
    const Answer second = beginning("insert into ds_http_begin values (3)");
    ASSERT_EQ(second.status, 200) << second.raw;
    EXPECT_EQ(second.body["state"]["tx"], true);
    EXPECT_EQ(post(*http, "Server1", {{"op", "rollback"}, {"session", session}}).status, 200);
    const Answer rows = exec(*http, session, "select group_concat(id) from ds_http_begin");
    EXPECT_EQ(rows.body["results"][0]["rows"][0][0], "2") << rows.raw;
    // Statements sent ahead run first, in their order; the first failure stops the request.
    const auto ahead = [](std::initializer_list<int> ids) {
        json list = json::array();
        for (int id : ids)
            list.push_back({{"sql", "insert into ds_http_begin values (?)"},
                            {"params", {{{"type", "int"}, {"value", id}}}}});
        return list;
    };
    // The server runs begin, then inserts 4 and 5, then the commit, so the transaction is closed
    // afterwards.
    const Answer committed =
        post(*http, "Server1",
             {{"op", "commit"}, {"session", session}, {"begin", true}, {"before", ahead({4, 5})}});
    ASSERT_EQ(committed.status, 200) << committed.raw;
    // The answer holds one "before" entry per statement sent ahead; the second one reports one
    // affected row.
    EXPECT_EQ(committed.body["before"].size(), 2u);
    EXPECT_EQ(committed.body["before"][1]["affected"], 1);
    EXPECT_EQ(committed.body["state"]["tx"], false);
    // The second 6 is a duplicate and fails with 1062, so 7 and the main insert of 9 never run.
    // The open transaction still holds the first 6, and the rollback below removes it.
    const Answer stopped = post(*http, "Server1",
                                {{"op", "exec"},
                                 {"session", session},
                                 {"sql", "insert into ds_http_begin values (9)"},
                                 {"begin", true},
                                 {"before", ahead({6, 6, 7})}});
    EXPECT_EQ(stopped.status, 422) << stopped.raw;
    EXPECT_EQ(stopped.body["error"]["code"], 1062);
    EXPECT_EQ(stopped.body["state"]["tx"], true);
    EXPECT_EQ(post(*http, "Server1", {{"op", "rollback"}, {"session", session}}).status, 200);
    const Answer kept =
        exec(*http, session, "select group_concat(id order by id) from ds_http_begin");
    // Row 2 from the first part, rows 4 and 5 from the commit; 6, 7 and 9 are all gone.
    EXPECT_EQ(kept.body["results"][0]["rows"][0][0], "2,4,5") << kept.raw;
    // begin: false is a plain statement.
    const Answer plain =
        post(*http, "Server1",
             {{"op", "exec"}, {"session", session}, {"sql", "select 1"}, {"begin", false}});
    EXPECT_EQ(plain.body["state"]["tx"], false) << plain.raw;
    // Cleanup; its answer is not checked.
    exec(*http, session, "drop table ds_http_begin");
}

// Without parameters a statement is answered from the text protocol, with them from the
// binary one; both must give the same text forms.
TEST_F(DataServiceHttp, TextFormsAgreeWithAndWithoutParameters) {
    struct Case {
        const char* expr;
        const char* type;
        json value;
    };
    // Each case names an expression, the column type the server must report for it, and the text
    // (or null) the row must hold.
    const Case cases[] = {
        {"cast(-7 as signed)", "int", "-7"},
        {"18446744073709551615", "int", "18446744073709551615"},
        {"cast(18446744073709551615 as unsigned)", "int", "18446744073709551615"},
        {"cast(12.5 as decimal(10,2))", "decimal", "12.50"},
        {"cast(-0.001 as decimal(6,4))", "decimal", "-0.0010"},
        {"cast(0.1 as double)", "float", "0.1"},
        {"1e300 * 10", "float", "1e301"},
        {"cast('2024-02-29' as date)", "date", "2024-02-29"},
        {"cast('2024-02-29 13:14:15' as datetime)", "datetime", "2024-02-29 13:14:15"},
        {"cast('2024-02-29 13:14:15.12' as datetime(3))", "datetime", "2024-02-29 13:14:15.120"},
        {"cast('-12:30:05' as time)", "time", "-12:30:05"},
        {"sec_to_time(30 * 3600)", "time", "30:00:00"},
        {"'한글 텍스트'", "text", "한글 텍스트"},
        {"x'00ff41'", "binary", "AP9B"},
        {"null", "text", nullptr},
        {"repeat('가', 3000)", "text",
         [] {
             // 3000 copies of a three-byte UTF-8 character: 9000 bytes of multi-byte text.
             std::string s;
             for (int i = 0; i < 3000; ++i)
                 s += "가";
             return json(s);
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr);
        const Answer text = exec(*http, session, std::string("select ") + c.expr + " as v");
        // The "?" column exists only to bind one parameter. The expression under test stays in
        // column 0 in both answers.
        const Answer binary =
            exec(*http, session, std::string("select ") + c.expr + " as v, ? as p",
                 {{{"type", "int"}, {"value", 1}}});
        ASSERT_EQ(text.status, 200) << text.raw;
        ASSERT_EQ(binary.status, 200) << binary.raw;
        // Both answers must agree on the column's name, its type and the value's text.
        for (const Answer* a : {&text, &binary}) {
            const json& r = a->body["results"][0];
            EXPECT_EQ(r["columns"][0]["name"], "v");
            EXPECT_EQ(r["columns"][0]["type"], c.type);
            EXPECT_EQ(r["rows"][0][0], c.value);
        }
    }
}

TEST_F(DataServiceHttp, ParametersArriveAsTyped) {
    struct Case {
        json param;
        json echoed;
    };
    // Quotes, a backslash and a "?" must come back as sent. The int cases are the two ends of the
    // signed 64-bit range. A datetime given without a time comes back as a bare date.
    const Case cases[] = {
        {{{"type", "text"}, {"value", "공지 '사항' \"x\" \\ ?"}}, "공지 '사항' \"x\" \\ ?"},
        {{{"type", "text"}, {"value", ""}}, ""},
        {{{"type", "int"}, {"value", INT64_MIN}}, "-9223372036854775808"},
        {{{"type", "int"}, {"value", INT64_MAX}}, "9223372036854775807"},
        {{{"type", "decimal"}, {"value", "-12.50"}}, "-12.50"},
        {{{"type", "float"}, {"value", 0.5}}, "0.5"},
        {{{"type", "datetime"}, {"value", "2024-02-29 13:14:15"}}, "2024-02-29 13:14:15"},
        {{{"type", "datetime"}, {"value", "2024-02-29"}}, "2024-02-29"},
        {{{"type", "null"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param.dump());
        // Wraps the single parameter in an array, which is the form "params" takes.
        const Answer a = exec(*http, session, "select ?", json::array({c.param}));
        ASSERT_EQ(a.status, 200) << a.raw;
        EXPECT_EQ(a.body["results"][0]["rows"][0][0], c.echoed);
    }
    // A parameter is a value, never statement text.
    const Answer a = exec(*http, session, "select count(*) from (select 'a' as x) t where x = ?",
                          {{{"type", "text"}, {"value", "b' or 'a'='a"}}});
    ASSERT_EQ(a.status, 200) << a.raw;
    EXPECT_EQ(a.body["results"][0]["rows"][0][0], "0");
}

TEST_F(DataServiceHttp, CloseEndsASessionThatIsWaitingForALock) {
    // The lock is held through a second service, on a client of its own.
    const auto lockHttp = client();
    const std::string holder = open(*lockHttp, "LockServer");
    ASSERT_EQ(exec(*http, session, "create table if not exists ds_http_lock (a int)").status, 200);
    // The holder takes a write lock that it keeps until the unlock below.
    const Answer locked =
        exec(*lockHttp, holder, "lock tables ds_http_lock write", nullptr, "LockServer");
    ASSERT_EQ(locked.status, 200) << locked.raw;
    EXPECT_EQ(locked.body["state"]["locked"], true);

    const auto waiterHttp = client();
    const std::string waiter = open(*waiterHttp);
    // Runs on another thread and another client, because this request blocks until the lock frees
    // or the session ends.
    auto blocked = std::async(std::launch::async, [&] {
        return exec(*waiterHttp, waiter, "lock tables ds_http_lock write");
    });
    // The second lock waits for the first: the database shows it waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls the processlist until exactly one statement on this table waits for its lock. The text
    // pattern is bound as a parameter.
    for (;;) {
        const Answer waiting =
            exec(*http, session,
                 "select count(*) from information_schema.processlist where "
                 "state like 'Waiting for table%lock' and info like ?",
                 json::array({{{"type", "text"}, {"value", "lock tables ds_http_lock%"}}}));
        ASSERT_EQ(waiting.status, 200) << waiting.raw;
        if (waiting.body["results"][0]["rows"][0][0] == "1") break;
        // Each round also waits 10 ms for the blocked call. This paces the loop and fails the test
        // if the second lock returned without waiting.
        ASSERT_EQ(blocked.wait_for(std::chrono::milliseconds(10)), std::future_status::timeout)
            << "the second lock should wait for the first";
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the second lock never waited";
    }

    // The close goes through the fixture's client, since the waiter's own connection is tied up
    // with its blocked request.
    EXPECT_EQ(post(*http, "Server1", {{"op", "close"}, {"session", waiter}}).status, 200);
    // The holder keeps its lock, so only the close can end the waiting statement.
    ASSERT_EQ(blocked.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "close left the waiting statement running";
    const Answer ended = blocked.get();
    // The statement that was cut off answers 410, and so does any later request on that session.
    EXPECT_EQ(ended.status, 410) << ended.raw;
    EXPECT_EQ(exec(*waiterHttp, waiter, "select 1").status, 410);

    // The holder was not disturbed.
    const Answer unlocked = exec(*lockHttp, holder, "unlock tables", nullptr, "LockServer");
    EXPECT_EQ(unlocked.status, 200);
    EXPECT_EQ(unlocked.body["state"]["locked"], false);
    post(*lockHttp, "LockServer", {{"op", "close"}, {"session", holder}});
    exec(*http, session, "drop table ds_http_lock");
}

// The database's own defaults made lax for the length of a test: no SQL mode at all and reads
// of committed rows; put back as they were afterwards. New database connections start with them.
class LaxDatabaseDefaults {
public:
    // Reads the current global SQL mode and isolation level, then sets no SQL mode and
    // READ-COMMITTED. The reads must come first so the destructor can restore them.
    LaxDatabaseDefaults() : m_http(client()), m_session(open(*m_http)) {
        const Answer was =
            exec(*m_http, m_session, "select @@global.sql_mode, @@global.tx_isolation");
        m_sqlMode = was.body["results"][0]["rows"][0][0];
        m_isolation = was.body["results"][0]["rows"][0][1];
        set("", "READ-COMMITTED");
    }
    // Restores the saved values before closing the session that set them.
    ~LaxDatabaseDefaults() {
        set(m_sqlMode, m_isolation);
        post(*m_http, "Server1", {{"op", "close"}, {"session", m_session}});
    }
    // Not copyable, so the restore runs exactly once.
    LaxDatabaseDefaults(const LaxDatabaseDefaults&) = delete;
    LaxDatabaseDefaults& operator=(const LaxDatabaseDefaults&) = delete;

private:
    // The values are bound as text parameters, so an empty SQL mode is sent as an empty string.
    void set(const std::string& sqlMode, const std::string& isolation) {
        const Answer a = exec(
            *m_http, m_session, "set global sql_mode = ?, tx_isolation = ?",
            {{{"type", "text"}, {"value", sqlMode}}, {{"type", "text"}, {"value", isolation}}});
        EXPECT_EQ(a.status, 200) << a.raw;
    }

    std::unique_ptr<httplib::Client> m_http;
    std::string m_session;
    std::string m_sqlMode;
    std::string m_isolation;
};

// Whatever the database's defaults, a session refuses a value too long for its column, in a
// transactional table and in one that is not, and reads in repeatable-read transactions.
TEST(DataServerOwnInstance, SessionsPinTheStrictModeAndTheIsolationLevel) {
    // The lax defaults are set before this server starts, so its new database connections begin
    // with them.
    LaxDatabaseDefaults lax;
    ExtraDataServer server;
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    const auto c = client(server.port());
    const std::string id = open(*c);
    const Answer settings = exec(*c, id, "select @@session.sql_mode, @@session.tx_isolation");
    ASSERT_EQ(settings.status, 200) << settings.raw;
    const std::string mode = settings.body["results"][0]["rows"][0][0];
    // Despite the empty global mode, the session's mode includes STRICT_ALL_TABLES.
    EXPECT_NE(mode.find("STRICT_ALL_TABLES"), std::string::npos) << mode;
    EXPECT_EQ(settings.body["results"][0]["rows"][0][1], "REPEATABLE-READ");

    // InnoDB is transactional and MEMORY is not, so strictness must cover both.
    for (const char* engine : {"InnoDB", "MEMORY"}) {
        SCOPED_TRACE(engine);
        ASSERT_EQ(
            exec(*c, id,
                 std::string("create temporary table ds_strict (c varchar(3)) engine = ") + engine)
                .status,
            200);
        // The long value comes second: a table without transactions would keep the first row
        // and cut the second under the transactional tables' strictness alone.
        const Answer a =
            exec(*c, id, "insert into ds_strict values (?), (?)",
                 {{{"type", "text"}, {"value", "abc"}}, {{"type", "text"}, {"value", "abcd"}}});
        // 1406 is MariaDB's error for data too long for a column. Neither engine may keep the
        // first row or truncate the second.
        EXPECT_EQ(a.status, 422) << a.raw;
        EXPECT_EQ(a.body["error"]["code"], 1406) << a.raw;
        // Dropped on each pass so the next engine can create its table under the same name.
        ASSERT_EQ(exec(*c, id, "drop temporary table ds_strict").status, 200);
    }
}

TEST(DataServerOwnInstance, OversizedBodyIsRefusedAndTheServerGoesOn) {
    // A server of its own with a 4096-byte body limit; the body below is over 8000 bytes.
    ExtraDataServer server({"--max_body", "4096"});
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    const auto c = client(server.port());
    const std::string id = open(*c);
    const std::string big =
        json{{"op", "exec"}, {"session", id}, {"sql", "select '" + std::string(8000, 'x') + "'"}}
            .dump();
    // The client is used again below, so the refusal must leave its connection usable.
    const Answer a = postRaw(*c, "Server1", big);
    EXPECT_EQ(a.status, 400) << a.raw;
    EXPECT_EQ(errorKind(a), "request");

    // The connection and its session go on.
    EXPECT_EQ(exec(*c, id, "select 1").status, 200);
}

// A session belongs to the connection it was opened on and ends with it.
TEST(DataServerOwnInstance, SessionLivesOnItsConnection) {
    ExtraDataServer server;
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    // Not const, so it can be reset below to close its connection.
    auto owner = client(server.port());
    const std::string id = open(*owner);
    const auto other = client(server.port());
    // The id is valid, but it arrives on a different connection.
    const Answer elsewhere = exec(*other, id, "select 1");
    EXPECT_EQ(elsewhere.status, 410) << "another connection reached the session: " << elsewhere.raw;
    EXPECT_EQ(errorKind(elsewhere), "session");
    EXPECT_EQ(exec(*owner, id, "select 1").status, 200) << "the refusal must not end it";

    // Its connection closes: the session is closed at once, rolled back with its transaction.
    ASSERT_EQ(post(*owner, "Server1", {{"op", "begin"}, {"session", id}}).status, 200);
    // Destroying the client closes its connection while the transaction is still open.
    owner.reset();
    // Waits for a log line that names the session by the first 8 characters of its id and ends
    // with the close reason. An empty result fails the test and prints the log.
    const QString closed = server.waitForLog(
        QRegularExpression(QStringLiteral("close session=%1 .* reason=connection-closed$")
                               .arg(QString::fromStdString(id.substr(0, 8)))));
    ASSERT_FALSE(closed.isEmpty()) << server.log().toStdString();
    // The transaction still open at the close is recorded as held.
    EXPECT_TRUE(closed.contains(QStringLiteral(" held=tx "))) << closed.toStdString();
    EXPECT_EQ(exec(*other, id, "select 1").status, 410);
}

TEST(DataServerOwnInstance, ConnectionsPastTheClientLimitAreRefused) {
    // At most three clients at once; the fourth is refused.
    ExtraDataServer server({"--client_connections", "3"});
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    std::vector<std::unique_ptr<httplib::Client>> held;
    std::vector<std::string> sessions;
    // Fills the limit, each client with a session of its own.
    for (int i = 0; i < 3; ++i) {
        held.push_back(client(server.port()));
        sessions.push_back(open(*held.back()));
    }
    const auto extra = client(server.port());
    for (const char* service : {"Server1", "MainLogin"}) {
        SCOPED_TRACE(service);
        // Both services refuse the fourth client with 429 and error kind "server", and the message
        // states the limit.
        const Answer refused = post(
            *extra, service, {{"op", "open"}, {"user", env().user}, {"password", env().password}});
        EXPECT_EQ(refused.status, 429) << refused.raw;
        EXPECT_EQ(errorKind(refused), "server");
        EXPECT_NE(refused.raw.find("at most 3"), std::string::npos) << refused.raw;
    }
    // A file request is a connection like any other.
    const auto file = extra->Get("/Velmorant/UpdateFiles/none.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 429);

    // Those inside are served as before.
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(exec(*held[i], sessions[i], "select 1").status, 200);

    // One leaves: there is room again.
    held.pop_back();
    // Waits until the server has logged the close, so the retry below does not race the freeing of
    // the slot.
    ASSERT_FALSE(server.waitForLog(QRegularExpression(QStringLiteral(" reason=connection-closed$")))
                     .isEmpty())
        << server.log().toStdString();
    EXPECT_FALSE(open(*extra).empty());
}

TEST(DataServerOwnInstance, DatabaseDownIs503AndLoginIsCheckedFirst) {
    // A socket path that does not exist, so the database cannot be reached.
    ExtraDataServer server({"--db_socket", "/nonexistent/vel-no-db.sock"});
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    const auto c = client(server.port());
    const Answer a =
        post(*c, "Server1", {{"op", "open"}, {"user", env().user}, {"password", env().password}});
    EXPECT_EQ(a.status, 503) << a.raw;
    EXPECT_EQ(errorKind(a), "server");
    // A wrong login never gets as far as the database.
    const Answer wrong =
        post(*c, "Server1", {{"op", "open"}, {"user", env().user}, {"password", "nope"}});
    // A 401 rather than 503 shows that the login is rejected before any database connection is
    // tried.
    EXPECT_EQ(wrong.status, 401) << wrong.raw;
}

TEST(DataServerOwnInstance, RunningStatementIsNotReapedButIdleSessionIs) {
    // The reaper looks often, so a statement running past both timeouts meets it many times.
    ExtraDataServer server(
        {"--idle_timeout", "2", "--held_lock_timeout", "2", "--reap_interval_ms", "20"});
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    const auto c = client(server.port());
    const std::string id = open(*c);
    // The slow statement must finish with 200 rather than be cut off.
    const Answer slow = exec(*c, id, "select sleep(2.5)");
    EXPECT_EQ(slow.status, 200) << slow.raw;
    // Running past both timeouts did not count as idle.
    EXPECT_EQ(exec(*c, id, "select 1").status, 200);
    // Left alone, it is closed as idle.
    EXPECT_FALSE(server.waitForLog(QRegularExpression(QStringLiteral(" reason=idle$"))).isEmpty())
        << server.log().toStdString();
    // After the idle close has been logged, the session is gone and answers 410.
    EXPECT_EQ(exec(*c, id, "select 1").status, 410);
}

} // namespace
