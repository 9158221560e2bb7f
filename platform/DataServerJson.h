#pragma once

// The JSON the client and the data server exchange (dataserver/PROTOCOL.md), written and read
// without a document in between: every statement is one round trip, so the client's own work
// per request counts next to the server's.

#include "platform/DataError.h"
#include "platform/ResultSet.h"
#include "platform/SqlValue.h"

#include <QString>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace datajson {

// The text of UTF-8 bytes (of an answer, or of a system's message).
QString qstr(std::string_view s);

// Appends text as a quoted JSON string in UTF-8. A lone surrogate becomes '?', as
// QString::toUtf8 makes it, so the server gets the bytes it always got.
void appendJson(std::string& out, const QString& s);
// Appends UTF-8 that came from the server (the session id) as a quoted JSON string.
void appendJson(std::string& out, std::string_view s);
// Appends one statement parameter as the server reads it: {"type":..., "value":...}.
void appendParam(std::string& out, const SqlValue& v);

template <class Number> void appendNumber(std::string& out, Number v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// The error kind of the server's "kind" text; anything unknown is a refused request.
DataError::Kind errorKind(std::string_view k);

// What one answer said, as far as its request needs it.
struct Answer {
    bool isObject = false;
    QString malformed; // the first part of the wrong shape, as the caller's message

    bool hasState = false;
    bool tx = false;
    bool locked = false;

    bool hasSession = false;
    std::string session;
    bool sendsAhead = false; // the server takes a begin and statements sent ahead of a request

    std::string errorKind;
    QString errorMessage = QStringLiteral("HTTP error");
    int errorCode = 0;
    QString sqlState;

    ExecResult result;
    // What each statement sent ahead of the request gave.
    std::vector<ExecResult> ahead;
};

// Which parts of an answer the request reads; the rest is checked as JSON and passed over.
enum class Want { Error, State, Session, Results };

// Reads one answer in one pass into `answer`; false when the text is not JSON. The JSON is
// checked as strictly as a full parser would (UTF-8, escapes and surrogate pairs, number syntax
// and range, nothing after the value); a value of the wrong shape is noted in
// Answer::malformed. `scratch` and `stack` are buffers the caller keeps between answers.
bool readAnswer(std::string_view text, Want want, Answer& answer, std::string& scratch,
                std::vector<char>& stack);

} // namespace datajson
