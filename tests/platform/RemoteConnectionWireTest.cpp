// The connection's JSON on the wire, against a fake data server on 127.0.0.1: the request
// bodies the server reads, and answers of every shape, well-formed or not.

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "tests/platform/AwkwardTexts.h"
#include "tests/support/FakeHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using json = nlohmann::json;

namespace {

// Gives the bytes QString::toUtf8 makes for a text, so the expected JSON below is built from the
// same UTF-8 the connection is required to send.
std::string utf8(const QString& s) {
    return s.toUtf8().toStdString();
}

// The request JSON of a parameter as the server must read it: each text as QString::toUtf8
// gives its bytes, numbers as numbers, non-finite floats as null.
json expectedParam(const SqlValue& v) {
    // Decimal and DateTime go as strings taken from text(), so their digits and format reach the
    // server unchanged. Integer and Float go as JSON numbers.
    switch (v.type()) {
    case SqlValue::Type::Null:
        return {{"type", "null"}};
    case SqlValue::Type::Text:
        return {{"type", "text"}, {"value", utf8(v.text())}};
    case SqlValue::Type::Integer:
        return {{"type", "int"}, {"value", v.integer()}};
    case SqlValue::Type::Decimal:
        return {{"type", "decimal"}, {"value", utf8(v.text())}};
    case SqlValue::Type::DateTime:
        return {{"type", "datetime"}, {"value", utf8(v.text())}};
    case SqlValue::Type::Float:
        // JSON has no NaN or infinity, so a non-finite float must arrive as null while keeping its
        // "float" tag.
        if (!std::isfinite(v.floating())) return {{"type", "float"}, {"value", nullptr}};
        return {{"type", "float"}, {"value", v.floating()}};
    }
    // Reached only for a type value outside the enumerators; an empty json is null, which no
    // request body will equal.
    return {};
}

// One result set with one int column "A" and one row holding the string "1". The tests check
// cell(0, 0) against "1" after each failure, to prove the connection still works.
const char* kGoodAnswer = R"({"results":[{"columns":[{"name":"A","type":"int"}],"rows":[["1"]]}],)"
                          R"("affected":0,"insertId":0,"state":{"tx":false,"locked":false}})";

// A data server that opens every login and answers each exec with what the test set; it keeps
// the bodies it received.
class FakeDataServer {
public:
    FakeDataServer() {
        // The route is the path that configure gives the connection. Every request lands here, the
        // open and each later one alike.
        m_http.server().Post("/Velmorant/Server1", [this](const httplib::Request& req,
                                                          httplib::Response& res) {
            // The handler runs on the server's thread while the test reads these fields from its
            // own, so every member access takes the same mutex.
            std::lock_guard lock(m_mutex);
            // With allow_exceptions false, a body that is not JSON yields a discarded value rather
            // than throwing. That body is then stored as the exec body, and no op is recorded for
            // it.
            const json request = json::parse(req.body, nullptr, false);
            const bool open = request.is_object() && request.value("op", "") == "open";
            (open ? m_openBody : m_execBody) = req.body;
            if (!open && request.is_object()) {
                std::string op = request.value("op", "");
                // Builds labels such as "commit+begin+before2": the op, then "+begin" when "begin"
                // is true, then the size of "before" (its element count).
                if (request.value("begin", false)) op += "+begin";
                if (const auto ahead = request.find("before"); ahead != request.end())
                    op += "+before" + std::to_string(ahead->size());
                m_ops.push_back(op);
            }
            // The open is always answered with status 200 and the session text, whatever status
            // was set for exec answers.
            if (open) {
                res.set_content(m_session, "application/json");
                return;
            }
            // The status set by answer() applies to every request after the open, including begin
            // and commit.
            res.status = m_status;
            if (!m_chunked) {
                res.set_content(m_answer, "application/json");
                return;
            }
            // The lambda captures a copy of the answer, so a later answer() call cannot change a
            // response already being sent. Each call writes at most 7 bytes from the offset; a
            // 20-byte answer goes as 7, 7 and 6 bytes, then done().
            res.set_chunked_content_provider(
                "application/json", [answer = m_answer](size_t offset, httplib::DataSink& sink) {
                    // A few bytes a chunk, so that values and escapes break across chunks.
                    if (offset < answer.size())
                        sink.write(answer.data() + offset,
                                   std::min<size_t>(7, answer.size() - offset));
                    else
                        sink.done();
                    return true;
                });
        });
        // Started only after the route is registered, so no request can arrive before there is a
        // handler for it.
        m_http.start();
    }

    // Holds for every following non-open request until it is called again; chunked defaults to
    // false, so each call resets it.
    void answer(int status, std::string body, bool chunked = false) {
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_answer = std::move(body);
        m_chunked = chunked;
    }
    void openAnswer(std::string body) {
        std::lock_guard lock(m_mutex);
        m_session = std::move(body);
    }
    // Parsing here also checks that the connection sent valid UTF-8 JSON.
    json execBody() {
        std::lock_guard lock(m_mutex);
        return json::parse(m_execBody); // throws on a body that is not JSON in UTF-8
    }
    // Exact text, for checks that parsing would hide, such as the sign of -0.0.
    std::string rawExecBody() {
        std::lock_guard lock(m_mutex);
        return m_execBody;
    }
    // The requests after the open, as "op" or "op+begin".
    std::vector<std::string> takeOps() {
        std::lock_guard lock(m_mutex);
        // Leaves the list empty, so each call returns only the ops since the previous call.
        return std::exchange(m_ops, {});
    }
    json openBody() {
        std::lock_guard lock(m_mutex);
        return json::parse(m_openBody);
    }
    // Points the connection at the fake's route and sets plain credentials. A test may override
    // any of them afterwards, as the first test does.
    void configure(RemoteConnection& conn) {
        conn.setServerUri(m_http.baseUrl() + QStringLiteral("Velmorant/Server1"));
        conn.setUserName(QStringLiteral("user"));
        conn.setPassword(QStringLiteral("pw"));
        conn.setClientId(QStringLiteral("wire"));
    }

private:
    FakeHttpServer m_http;
    std::mutex m_mutex;
    int m_status = 200;
    std::string m_answer = kGoodAnswer;
    bool m_chunked = false;
    // The default open answer: a session with no other fields.
    std::string m_session = R"({"session":"s-1"})";
    std::string m_execBody, m_openBody;
    std::vector<std::string> m_ops;
};

// Runs one statement and returns the DataError it raises. Any other exception is recorded as a
// failure. With no exception, a Usage error saying "no error raised" is returned, which then fails
// the caller's kind and message checks.
DataError errorOf(RemoteConnection& conn) {
    try {
        conn.execute(QStringLiteral("select 1"));
    } catch (const DataError& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not a DataError: " << e.what();
    }
    return DataError(DataError::Kind::Usage, QStringLiteral("no error raised"));
}

} // namespace

TEST(RemoteConnectionWire, RequestsCarryEveryValueAsTheServerMustReadIt) {
    FakeDataServer fake;
    RemoteConnection conn;
    fake.configure(conn);
    // Awkward texts go into the open request too, so escaping is tested in the credentials as well
    // as in statements.
    const QString odd = awkwardTexts()[6];
    conn.setUserName(odd);
    conn.setPassword(QStringLiteral("p\"w\\\n"));
    conn.setClientId(awkwardTexts()[3]);
    // A session id that needs escapes itself comes back as the server sent it.
    fake.openAnswer(R"({"session":"s\"1\\\u00e9\u0001"})");

    QList<SqlValue> values;
    for (const QString& t : awkwardTexts())
        values << SqlValue(t);
    // Beyond the texts: both qint64 bounds, negative zero, the smallest denormal, NaN, infinity, a
    // leap-day date-time and a date, with one value per request.
    values << SqlValue::null() << SqlValue(0) << SqlValue(std::numeric_limits<qint64>::max())
           << SqlValue(std::numeric_limits<qint64>::min()) << SqlValue::decimal("-12.50")
           << SqlValue(1.5) << SqlValue(2.0) << SqlValue(-0.0) << SqlValue(0.1) << SqlValue(1e300)
           << SqlValue(5e-324) << SqlValue(std::numeric_limits<double>::quiet_NaN())
           << SqlValue(std::numeric_limits<double>::infinity())
           << SqlValue(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)))
           << SqlValue(QDate(2024, 2, 29));

    for (const SqlValue& v : values) {
        SCOPED_TRACE(utf8(v.text()).substr(0, 40) + " / " + std::to_string(int(v.type())));
        // The value's text is appended after a comment marker, so the SQL string itself carries
        // the same awkward characters as the parameter.
        const QString sql = QStringLiteral("select ? -- ") + v.text().left(50);
        conn.execute(sql, {v});
        // The whole body is compared, so an extra or missing field fails as surely as a wrong
        // value.
        json expected = {{"op", "exec"},
                         {"sql", utf8(sql)},
                         {"params", json::array({expectedParam(v)})},
                         {"session", "s\"1\\\u00e9\u0001"}};
        EXPECT_EQ(fake.execBody(), expected);
        // Only -0.0 reaches here, since SqlValue(0) is an Integer. The raw text is searched
        // because -0.0 == 0.0 for doubles, so a parsed comparison cannot tell them apart.
        if (v.type() == SqlValue::Type::Float && v.floating() == 0) {
            EXPECT_NE(fake.rawExecBody().find(R"("value":-0.0)"), std::string::npos)
                << "the sign of -0.0 is lost";
        }
        // A float must be written with a fraction or exponent: 2.0 sent as 2 would read back as an
        // integer.
        if (v.type() == SqlValue::Type::Float && std::isfinite(v.floating())) {
            EXPECT_TRUE(fake.execBody()["params"][0]["value"].is_number_float());
        }
    }
    // Checked after the loop; the single connection's open body holds the odd user name, the
    // client id and a password with a quote, a backslash and a newline.
    EXPECT_EQ(fake.openBody(), json({{"op", "open"},
                                     {"user", utf8(odd)},
                                     {"password", "p\"w\\\n"},
                                     {"client", utf8(awkwardTexts()[3])}}));

    // No parameters: no list.
    conn.execute(QStringLiteral("select 1"));
    // With no parameters the key is left out entirely, not sent as an empty list.
    EXPECT_FALSE(fake.execBody().contains("params"));
}

TEST(RemoteConnectionWire, UnusualButValidAnswersReadAsTheyAlwaysDid) {
    // 100000 nested arrays. The reader must skip unknown fields this deep; an unfinished nest of
    // 200000 in the next test must fail instead.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        std::string answer;
        bool chunked;
        QStringList names;
        QList<ResultSet::ColumnType> types;
        QStringList cells; // "<null>" for NULL
        qint64 affected, insertId;
        size_t resultSets;
    };
    using CT = ResultSet::ColumnType;
    const Case cases[] = {
        {"escapes in values and names",
         R"({"results":[{"columns":[{"name":"A\u0042\/\"","type":"text"}],)"
         R"("rows":[["a\"b\\c\/d\b\f\n\r\t\u0041\u00e9\uD83D\uDE00\u0000z"],["가😀"],[null]]}]})",
         false,
         {"AB/\""},
         {CT::Text},
         {QString::fromUtf16(u"a\"b\\c/d\b\f\n\r\tAé😀") + QChar(0) + "z", "가😀", "<null>"},
         0,
         0,
         1},
        {"escaped keys, white space, a byte order mark",
         "\xEF\xBB\xBF { \"r\\u0065sults\" : [ { \"rows\" : [ [ \"1\" , null ] ] ,\n\t\"columns\" :"
         " [ {\"type\":\"int\",\"name\":\"X\"} , {\"name\":\"Y\",\"type\":\"binary\"} ] } ] ,"
         " \"affected\" : 3 , \"insertId\" : 18446744073709551615 }\r\n",
         false,
         {"X", "Y"},
         {CT::Int, CT::Binary},
         {"1", "<null>"},
         3,
         -1,
         1},
        {"unknown fields of any depth",
         R"({"extra":)" + deep + R"(,"more":{"a":[1,-2.5e3,true,false,null,"x",{}]},)" +
             R"("results":[{"columns":[],"rows":[],"x":)" + deep +
             R"(}],"affected":-1,"insertId":7})",
         false,
         {},
         {},
         {},
         -1,
         7,
         1},
        {"null results, numbers with fractions",
         R"({"results":null,"affected":2.9,"insertId":1e2})",
         false,
         {},
         {},
         {},
         2,
         100,
         0},
        {"the last of repeated fields",
         R"({"results":[{"columns":[],"rows":[]},{"columns":[],"rows":[]}],"results":[)"
         R"({"columns":[{"name":"A"},{"name":"B","type":"date"}],"rows":[["1","2024-01-31"],["3",null]]}],)"
         R"("affected":5,"affected":6})",
         false,
         {"A", "B"},
         {CT::Text, CT::Date},
         {"1", "2024-01-31", "3", "<null>"},
         6,
         0,
         1},
        {"chunked",
         R"({"results":[{"columns":[{"name":"가나다","type":"decimal"}],"rows":[["\u0031\"2"],["한글😀"]]}]})",
         true,
         {"가나다"},
         {CT::Decimal},
         {"1\"2", "한글😀"},
         0,
         0,
         1},
    };
    FakeDataServer fake;
    RemoteConnection conn;
    fake.configure(conn);
    // One connection serves every case, so each answer is read without any state left from the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.answer(200, c.answer, c.chunked);
        ExecResult r;
        // An ASSERT ends the whole test, so the remaining cases are not run after a throw.
        ASSERT_NO_THROW(r = conn.execute(QStringLiteral("select 1")));
        EXPECT_EQ(r.rowsAffected, c.affected);
        EXPECT_EQ(r.lastInsertId, c.insertId);
        ASSERT_EQ(r.resultSets.size(), c.resultSets);
        if (c.resultSets == 0) continue;
        // The last result set is checked; the repeated-field case must leave exactly one.
        const ResultSet& rs = r.resultSets.back();
        EXPECT_EQ(rs.columnNames, c.names);
        EXPECT_EQ(rs.columnTypes, c.types);
        QStringList cells;
        // Cells are flattened row by row, with "<null>" for NULL, to compare with the case's list.
        for (int row = 0; row < rs.rowCount; ++row)
            for (int col = 0; col < rs.columnCount(); ++col)
                cells << (rs.isNull(row, col) ? QStringLiteral("<null>") : rs.cell(row, col));
        EXPECT_EQ(cells, c.cells);
    }
}

TEST(RemoteConnectionWire, MalformedAnswersAreTransportErrorsAndTheConnectionGoesOn) {
    using K = DataError::Kind;
    // Messages are checked with contains, so this fragment also matches the HTTP 502 message.
    const QString noData = QStringLiteral("with no data");
    // Also checked as a prefix of the open-error message in the last test.
    const QString malformed = QStringLiteral("The data server sent a malformed answer");
    struct Case {
        const char* what;
        int status;
        std::string answer;
        K kind;
        QString message;
    };
    // Three groups: text that is not a valid JSON object gives "no data"; valid JSON of the wrong
    // shape gives "malformed", or the width message for a row that does not match the columns,
    // even when the rows come before the columns; error answers map their kind, fall back to
    // Request with "HTTP error", and give Transport when the error fields have the wrong types.
    const Case cases[] = {
        // Not JSON, or not an object: the answer carries no data.
        {"empty", 200, "", K::Transport, noData},
        {"text", 200, "Internal error", K::Transport, noData},
        {"an array", 200, "[]", K::Transport, noData},
        {"a string", 200, R"("x")", K::Transport, noData},
        {"cut short", 200, R"({"results":[{"columns":[{"name":"A"}],"rows":[["1")", K::Transport,
         noData},
        {"cut inside a string", 200, R"({"results":[{"columns":[{"name":"A)", K::Transport, noData},
        {"cut inside an escape", 200, R"({"a":"\u00)", K::Transport, noData},
        {"something after the object", 200, R"({} {})", K::Transport, noData},
        {"missing comma", 200, R"({"a":1 "b":2})", K::Transport, noData},
        {"trailing comma", 200, R"({"a":[1,],"b":2})", K::Transport, noData},
        {"trailing comma in object", 200, R"({"a":1,})", K::Transport, noData},
        {"single quotes", 200, R"({'a':1})", K::Transport, noData},
        {"key not a string", 200, R"({a:1})", K::Transport, noData},
        {"invalid UTF-8", 200, "{\"a\":\"\xff\"}", K::Transport, noData},
        {"overlong UTF-8", 200, "{\"a\":\"\xc0\xaf\"}", K::Transport, noData},
        {"UTF-8 surrogate", 200, "{\"a\":\"\xed\xa0\x80\"}", K::Transport, noData},
        {"UTF-8 past U+10FFFF", 200, "{\"a\":\"\xf4\x90\x80\x80\"}", K::Transport, noData},
        {"UTF-8 cut at the end", 200, "{\"a\":\"\xe4\xb8", K::Transport, noData},
        {"lone high surrogate escape", 200, R"({"a":"\uD800"})", K::Transport, noData},
        {"lone low surrogate escape", 200, R"({"a":"\uDC00x"})", K::Transport, noData},
        {"surrogate then not a low one", 200, R"({"a":"\uD800\u0041"})", K::Transport, noData},
        {"bad escape", 200, R"({"a":"\x"})", K::Transport, noData},
        {"bad hex", 200, R"({"a":"\u00g0"})", K::Transport, noData},
        {"raw control character", 200, "{\"a\":\"a\tb\"}", K::Transport, noData},
        {"leading zero", 200, R"({"affected":01})", K::Transport, noData},
        {"bare minus", 200, R"({"affected":-})", K::Transport, noData},
        {"point without digits", 200, R"({"affected":1.})", K::Transport, noData},
        {"exponent without digits", 200, R"({"affected":1e})", K::Transport, noData},
        {"number out of range", 200, R"({"affected":1e400})", K::Transport, noData},
        {"bad literal", 200, R"({"state":{"tx":tru}})", K::Transport, noData},
        {"deep and unfinished", 200, R"({"x":)" + std::string(200000, '['), K::Transport, noData},
        {"deep and unbalanced", 200,
         R"({"x":)" + std::string(1000, '[') + std::string(999, ']') + "}", K::Transport, noData},
        {"HTML error page", 502, "<html>Bad gateway</html>", K::Transport,
         QStringLiteral("answered HTTP 502 with no data")},
        // JSON of the wrong shape.
        {"results not a list", 200, R"({"results":5})", K::Transport, malformed},
        {"result not an object", 200, R"({"results":[[]]})", K::Transport, malformed},
        {"result without rows", 200, R"({"results":[{"columns":[]}]})", K::Transport, malformed},
        {"result without columns", 200, R"({"results":[{"rows":[]}]})", K::Transport, malformed},
        {"columns not a list", 200, R"({"results":[{"columns":{},"rows":[]}]})", K::Transport,
         malformed},
        {"column without a name", 200, R"({"results":[{"columns":[{"type":"int"}],"rows":[]}]})",
         K::Transport, malformed},
        {"column name a number", 200, R"({"results":[{"columns":[{"name":1}],"rows":[]}]})",
         K::Transport, malformed},
        {"column type a number", 200,
         R"({"results":[{"columns":[{"name":"A","type":1}],"rows":[]}]})", K::Transport, malformed},
        {"row not a list", 200, R"({"results":[{"columns":[{"name":"A"}],"rows":["1"]}]})",
         K::Transport, malformed},
        {"value a number", 200, R"({"results":[{"columns":[{"name":"A"}],"rows":[[1]]}]})",
         K::Transport, malformed},
        {"value an object", 200, R"({"results":[{"columns":[{"name":"A"}],"rows":[[{}]]}]})",
         K::Transport, malformed},
        {"row too narrow", 200,
         R"({"results":[{"columns":[{"name":"A"},{"name":"B"}],"rows":[["1"]]}]})", K::Transport,
         QStringLiteral("The data server sent a row of the wrong width")},
        {"row too wide, before the columns", 200,
         R"({"results":[{"rows":[["1"],["1","2"]],"columns":[{"name":"A"}]}]})", K::Transport,
         QStringLiteral("The data server sent a row of the wrong width")},
        {"affected a string", 200, R"({"affected":"1"})", K::Transport, malformed},
        {"insertId true", 200, R"({"insertId":true})", K::Transport, malformed},
        {"state flag a number", 200, R"({"state":{"tx":1}})", K::Transport, malformed},
        // Errors of the server, well formed or not.
        {"statement error", 422,
         R"({"error":{"kind":"statement","code":1146,"sqlstate":"42S02","message":"Table 'X' doesn't exist"},)"
         R"("state":{"tx":true,"locked":false}})",
         K::Statement, QStringLiteral("Table 'X' doesn't exist")},
        {"login error", 401, R"({"error":{"kind":"login","message":"wrong"}})", K::Login,
         QStringLiteral("wrong")},
        {"server error", 503, R"({"error":{"kind":"server","message":"no database"}})", K::Server,
         QStringLiteral("no database")},
        {"unknown kind", 400, R"({"error":{"kind":"other","message":"m"}})", K::Request,
         QStringLiteral("m")},
        {"error without fields", 500, R"({"error":{}})", K::Request, QStringLiteral("HTTP error")},
        {"no error at all", 500, R"({"results":[]})", K::Request, QStringLiteral("HTTP error")},
        {"error a string", 500, R"({"error":"broken"})", K::Transport, malformed},
        {"error kind a number", 500, R"({"error":{"kind":3}})", K::Transport, malformed},
        {"error code a string", 422, R"({"error":{"kind":"statement","code":"1146"}})",
         K::Transport, malformed},
    };
    FakeDataServer fake;
    RemoteConnection conn;
    fake.configure(conn);
    // All cases share one connection, so a failure that dropped the session would also fail the
    // good answer after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.answer(c.status, c.answer);
        const DataError e = errorOf(conn);
        // Kinds are compared as ints so that a mismatch prints as numbers.
        EXPECT_EQ(int(e.kind()), int(c.kind)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        // The session and its connection go on with the next answer.
        fake.answer(200, kGoodAnswer);
        ExecResult r;
        ASSERT_NO_THROW(r = conn.execute(QStringLiteral("select 1")));
        ASSERT_EQ(r.resultSets.size(), 1u);
        EXPECT_EQ(r.resultSets[0].cell(0, 0), QStringLiteral("1"));
    }

    // The statement error above carried the codes of the database.
    fake.answer(422,
                R"({"error":{"kind":"statement","code":1146,"sqlstate":"42S02","message":"m"}})");
    const DataError e = errorOf(conn);
    EXPECT_EQ(e.code(), 1146);
    EXPECT_EQ(e.sqlState(), QStringLiteral("42S02"));
}

// A begin rides on the transaction's first statement, and statements nobody waits for on the
// next request, only where the server said at the open that it takes them so: an older server
// would run them outside the transaction.
TEST(RemoteConnectionWire, WorkGoesAheadOfARequestOnlyToAServerThatTakesIt) {
    using Ops = std::vector<std::string>;
    struct Case {
        const char* open;
        Ops statementThenCommit;
        Ops commitAlone;
        Ops laterThenCommit;
    };
    // When the open says "sendsAhead" is true, the begin rides on the first exec, and a commit
    // with nothing done sends no request at all. The two deferred statements travel in the
    // commit's "before", hence "before2". When the flag is absent or false, each step is its own
    // request.
    const Case cases[] = {
        {R"({"session":"s-1","sendsAhead":true})",
         {"exec+begin", "commit"},
         {},
         {"commit+begin+before2"}},
        {R"({"session":"s-1"})",
         {"begin", "exec", "commit"},
         {"begin", "commit"},
         {"begin", "exec", "exec", "commit"}},
        {R"({"session":"s-1","sendsAhead":false})",
         {"begin", "exec", "commit"},
         {"begin", "commit"},
         {"begin", "exec", "exec", "commit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        // A fresh fake and connection per case, since the open answer decides the behaviour for
        // the whole session.
        FakeDataServer fake;
        fake.openAnswer(c.open);
        RemoteConnection conn;
        fake.configure(conn);
        // Connecting first puts the open before the transaction; takeOps never lists opens, so
        // only the transaction's requests are compared.
        conn.connect();
        conn.beginTransaction();
        conn.execute(QStringLiteral("update T set A = 1"));
        conn.commit();
        EXPECT_EQ(fake.takeOps(), c.statementThenCommit);
        conn.beginTransaction();
        conn.commit();
        EXPECT_EQ(fake.takeOps(), c.commitAlone);
        conn.beginTransaction();
        conn.executeLater(QStringLiteral("update T set A = ?"), {1});
        conn.executeLater(QStringLiteral("insert into U values (2)"));
        conn.commit();
        EXPECT_EQ(fake.takeOps(), c.laterThenCommit);
    }
}

TEST(RemoteConnectionWire, AnOpenAnswerWithoutASessionIsATransportError) {
    FakeDataServer fake;
    // Each answer lacks a string session: the key is missing, a number, or null.
    for (const std::string answer : {R"({})", R"({"session":7})", R"({"session":null})"}) {
        SCOPED_TRACE(answer);
        fake.openAnswer(answer);
        // A fresh connection for each answer, so that a failed open is the only state to check.
        RemoteConnection conn;
        fake.configure(conn);
        try {
            conn.connect();
            // Reached only if connect returns without throwing.
            ADD_FAILURE() << "no error raised";
        } catch (const DataError& e) {
            EXPECT_EQ(e.kind(), DataError::Kind::Transport);
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("The data server sent a malformed answer")))
                << e.message().toStdString();
        }
        // After a failed open the connection must not count as connected.
        EXPECT_FALSE(conn.isConnected());
    }
}
