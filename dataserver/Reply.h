#pragma once

#include "dataserver/JsonText.h"
#include "dataserver/PathCheck.h"

#include <cstdint>
#include <string>
#include <string_view>

// An answer of the file services: a JSON body, or a file sent from its start.
struct Reply {
    int status = 200;
    std::string body;         // JSON, when no file is set
    PathCheck::UniqueFd file; // the answer's body when valid
    std::uint64_t fileSize = 0;

    static Reply json(int status, std::string body) {
        Reply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static Reply error(int status, std::string_view kind, std::string_view message) {
        return json(status, JsonText::error(kind, message));
    }
};
