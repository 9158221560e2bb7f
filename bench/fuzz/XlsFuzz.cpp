// libFuzzer target for the .xls reader: whatever the bytes, opening and reading every sheet ends
// in a workbook or a WorkbookError, never a crash, a hang or unbounded memory.
//
// An input starting with the compound file's signature is taken as the .xls file itself, which
// fuzzes the compound-file layer. Any other input is the workbook stream alone, put in a compound
// file here: a mutation that moves bytes would otherwise break the sectors before any record is
// read. run.sh makes both kinds of seed from the test fixtures.
#include "bench/fuzz/ReadWorkbook.h"
#include "tests/support/XlsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray bytes =
        input.startsWith("\xD0\xCF\x11\xE0") ? input : xls::compoundFile(input);
    try {
        readWholeWorkbook(WorkbookReader::openXlsData(bytes, QStringLiteral("fuzz")));
    } catch (const WorkbookError&) {
    }
    return 0;
}
