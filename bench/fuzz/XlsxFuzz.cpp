// libFuzzer target for the .xlsx reader: whatever the bytes, opening and reading every sheet ends
// in a workbook or a WorkbookError, never a crash, a hang or unbounded memory.
//
// An input starting with "PK" is taken as the .xlsx file itself, which fuzzes the zip layer.
// Mutated compressed data rarely survives the zip's checksums, so any other input is a list of
// parts, "name\0content\0name\0content...", zipped here with correct checksums: that reaches
// the XML. run.sh makes such seeds from the test fixtures.
#include "bench/fuzz/ReadWorkbook.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

QByteArray zipParts(const char* data, std::size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        if (buffer) zip_source_free(buffer);
        return {};
    }
    zip_source_keep(buffer);
    const char* const end = data + size;
    for (const char* p = data; p < end;) {
        const char* nameEnd = static_cast<const char*>(std::memchr(p, 0, std::size_t(end - p)));
        if (!nameEnd) break;
        const std::string name(p, nameEnd);
        const char* content = nameEnd + 1;
        const char* contentEnd =
            static_cast<const char*>(std::memchr(content, 0, std::size_t(end - content)));
        if (!contentEnd) contentEnd = end;
        zip_source_t* part = zip_source_buffer(zip, content, zip_uint64_t(contentEnd - content), 0);
        const zip_int64_t index =
            part ? zip_file_add(zip, name.c_str(), part, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (part) zip_source_free(part);
        } else {
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        p = contentEnd + 1;
    }
    QByteArray bytes;
    if (zip_close(zip) < 0) {
        zip_discard(zip);
    } else if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t n;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, qsizetype(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* chars = reinterpret_cast<const char*>(data);
    const QByteArray bytes = size >= 2 && chars[0] == 'P' && chars[1] == 'K'
                                 ? QByteArray::fromRawData(chars, qsizetype(size))
                                 : zipParts(chars, size);
    try {
        readWholeWorkbook(WorkbookReader::openXlsxData(bytes, QStringLiteral("fuzz")));
    } catch (const WorkbookError&) {
    }
    return 0;
}
