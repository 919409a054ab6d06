// The code page 932 decoder that every text of the disc goes through, and its encoder.
#include "FuzzCheck.h"
#include "catalog/Cp932.h"

using namespace ombrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FUZZ_BYTES(data, size);
    const QString text = DecodeCp932(bytes);
    // One character at most for each byte: the table has nothing outside the BMP.
    FUZZ_CHECK(text.size() <= bytes.size());
    for (const QChar c : text)
        FUZZ_CHECK(!c.isSurrogate());

    // What decoded has a 932 form, and that form decodes to the same characters.
    QString decodable = text;
    decodable.remove(QChar(0xFFFD));
    const QByteArray encoded = EncodeCp932(decodable);
    FUZZ_CHECK(DecodeCp932(encoded) == decodable);

    // Any UTF-16 text encodes, at most two bytes a character ('?' where there is no form;
    // characters that Unicode marks as default-ignorable drop out).
    const QString any =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const QByteArray anyEncoded = EncodeCp932(any);
    FUZZ_CHECK(anyEncoded.size() <= 2 * any.size());
    return 0;
}
