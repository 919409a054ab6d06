// The title database as the detail screen reads it: records cut out at their offsets, each
// made into the description text.
#include "FuzzCheck.h"
#include "catalog/Loaders.h"
#include "catalog/TitleText.h"

#include <algorithm>
#include <cstring>

using namespace ombrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file = FUZZ_BYTES(data, size);
    constexpr int length = TitleRecord::RecordLength;
    static TitleRecord record;
    // Record 0 names no record; 1 and 2 are the first two; 3 is usually past the end.
    for (qint16 titleNo = 0; titleNo <= 3; ++titleNo) {
        const qint64 offset = TitleRecordOffset(titleNo);
        FUZZ_CHECK(titleNo <= 0 ? offset == -1 : offset == qint64(titleNo - 1) * length);
        const QByteArray bytes =
            offset < 0 || offset >= file.size() ? QByteArray() : file.mid(offset, length);
        record.bytes.fill('\x7f');
        ParseTitle(bytes, record);
        const size_t got = size_t(bytes.size());
        FUZZ_CHECK(std::memcmp(record.bytes.data(), bytes.constData(), got) == 0);
        FUZZ_CHECK(std::all_of(record.bytes.begin() + got, record.bytes.end(),
                               [](char c) { return c == '\0'; }));

        const QString page = BuildTitleText(record);
        FUZZ_CHECK(page.startsWith(QStringLiteral("＜解説＞\r\n")));
        FUZZ_CHECK(page.endsWith(QStringLiteral("\r\n")));
        FUZZ_CHECK(page.contains(QStringLiteral("\r\n＜価格＞\r\n")));
    }
    return 0;
}
