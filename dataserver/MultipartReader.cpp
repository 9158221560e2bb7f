#include "dataserver/MultipartReader.h"

#include <algorithm>
#include <cctype>

namespace {

// A part's header block is a few lines; anything longer is not an upload.
constexpr std::size_t kMaxHeaders = 16 * 1024;
constexpr std::size_t kMaxBoundary = 70; // RFC 2046

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The value of parameter `key` in `form-data; name="x"; filename="y"`: quoted values run to
// the next quote (back slashes are kept as sent: Windows clients send them in paths, and the
// name check must see them).
std::optional<std::string_view> parameter(std::string_view value, std::string_view key) {
    std::size_t i = value.find(';');
    while (i != std::string_view::npos) {
        std::string_view rest = trim(value.substr(i + 1));
        const std::size_t eq = rest.find('=');
        const std::size_t semi = rest.find(';');
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq))
            return std::nullopt;
        const std::string_view name = trim(rest.substr(0, eq));
        rest = trim(rest.substr(eq + 1));
        std::string_view v;
        std::size_t consumed;
        if (!rest.empty() && rest.front() == '"') {
            const std::size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) return std::nullopt;
            v = rest.substr(1, close - 1);
            consumed = close + 1;
        } else {
            consumed = std::min(rest.find(';'), rest.size());
            v = trim(rest.substr(0, consumed));
        }
        if (equalsNoCase(name, key)) return v;
        const std::size_t next = rest.find(';', consumed);
        if (next == std::string_view::npos) return std::nullopt;
        i = std::size_t(rest.data() + next - value.data());
    }
    return std::nullopt;
}

} // namespace

MultipartReader::MultipartReader(std::string_view boundary, PartStart onPart, PartData onData)
    : m_delimiter("\r\n--" + std::string(boundary)), m_onPart(std::move(onPart)),
      m_onData(std::move(onData)) {
    // The first boundary may open the body without the line break before it.
    m_held = "\r\n";
}

std::optional<std::string> MultipartReader::boundaryOf(std::string_view contentType) {
    const std::string_view type = trim(contentType.substr(0, contentType.find(';')));
    if (!equalsNoCase(type, "multipart/form-data")) return std::nullopt;
    const auto b = parameter(contentType, "boundary");
    if (!b || b->empty() || b->size() > kMaxBoundary) return std::nullopt;
    return std::string(*b);
}

bool MultipartReader::feed(std::string_view bytes) {
    if (m_state == State::Failed) return false;
    if (m_state == State::Epilogue) return true; // what follows the end is ignored
    m_held.append(bytes);
    while (step()) {
    }
    // Drop what was handled, keeping the tail that may still begin a boundary.
    m_held.erase(0, m_pos);
    m_pos = 0;
    return m_state != State::Failed;
}

bool MultipartReader::step() {
    const std::string_view held = std::string_view(m_held).substr(m_pos);
    switch (m_state) {
    case State::Preamble:
    case State::Data: {
        const std::size_t at = held.find(m_delimiter);
        if (at == std::string_view::npos) {
            // All but a tail that could be the start of a boundary.
            const std::size_t keep = std::min(held.size(), m_delimiter.size() - 1);
            if (m_state == State::Data && held.size() > keep)
                m_onData(held.substr(0, held.size() - keep));
            m_pos += held.size() - keep;
            return false;
        }
        if (m_state == State::Data && at > 0) m_onData(held.substr(0, at));
        m_pos += at + m_delimiter.size();
        m_state = State::AfterBoundary;
        return true;
    }
    case State::AfterBoundary: {
        // "--" ends the body; otherwise optional blanks and a line break start the next part.
        if (held.size() < 2) return false;
        if (held.substr(0, 2) == "--") {
            m_state = State::Epilogue;
            return false;
        }
        const std::size_t eol = held.find("\r\n");
        if (eol == std::string_view::npos) {
            if (held.size() > kMaxBoundary) m_state = State::Failed;
            return false;
        }
        if (!trim(held.substr(0, eol)).empty()) {
            m_state = State::Failed;
            return false;
        }
        m_pos += eol + 2;
        m_state = State::Headers;
        return true;
    }
    case State::Headers: {
        std::size_t end;
        if (held.substr(0, 2) == "\r\n")
            end = 0; // a part without headers
        else if ((end = held.find("\r\n\r\n")) == std::string_view::npos) {
            if (held.size() > kMaxHeaders) m_state = State::Failed;
            return false;
        } else
            end += 2;
        if (!startPart(held.substr(0, end))) {
            m_state = State::Failed;
            return false;
        }
        // The part's data begins right after the blank line; the boundary's own line break
        // may follow at once.
        m_pos += end + 2;
        m_state = State::Data;
        return true;
    }
    case State::Epilogue:
    case State::Failed:
        return false;
    }
    return false;
}

bool MultipartReader::startPart(std::string_view headers) {
    std::string_view name, filename;
    bool disposition = false;
    while (!headers.empty()) {
        const std::size_t eol = headers.find("\r\n");
        const std::string_view line = headers.substr(0, eol);
        headers.remove_prefix(eol == std::string_view::npos ? headers.size() : eol + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return false;
        if (!equalsNoCase(trim(line.substr(0, colon)), "content-disposition")) continue;
        const std::string_view value = trim(line.substr(colon + 1));
        if (!equalsNoCase(trim(value.substr(0, value.find(';'))), "form-data")) return false;
        disposition = true;
        name = parameter(value, "name").value_or("");
        // filename* (RFC 5987, UTF-8''...) is percent-encoded, which the upload decodes.
        if (const auto star = parameter(value, "filename*")) {
            const std::size_t quotes = star->find("''");
            filename = quotes == std::string_view::npos ? *star : star->substr(quotes + 2);
        } else {
            filename = parameter(value, "filename").value_or("");
        }
    }
    if (!disposition) return false;
    m_onPart(name, filename);
    return true;
}
