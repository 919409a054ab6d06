/*
 * Converts between code page 932 bytes and QString through ICU, opening a new converter for each
 * call so that no converter state passes from one text to the next. Both directions size the
 * output buffer up front, convert in one go and cut the result to the length ICU returns. If the
 * converter cannot be opened or the conversion fails, decoding gives one U+FFFD per input byte,
 * while encoding gives an empty array.
 */
#include "catalog/Cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>
#include <vector>

namespace ombrix {
namespace {

// "windows-31j" names this table unambiguously; "cp932" and "Shift_JIS" are aliases that
// ICU may map elsewhere.
constexpr const char* ConverterName = "windows-31j";

// ICU's own substitute for this table is U+001A; the readers promise U+FFFD.
void substituteReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                           UConverterCallbackReason reason, UErrorCode* err)
{
    if (reason > UCNV_IRREGULAR)
        return; // reset, close, clone: nothing to write
    // ICU enters the callback with the conversion error already in err. Clearing it lets decoding
    // go on after the bad bytes; left set, it would end the whole conversion.
    static const UChar replacement = 0xFFFD;
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, err);
}

struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterDeleter>;

ConverterPtr openConverter()
{
    UErrorCode err = U_ZERO_ERROR;
    ConverterPtr conv(ucnv_open(ConverterName, &err));
    if (U_FAILURE(err))
        return nullptr;
    return conv;
}

} // namespace

QString DecodeCp932(const char* bytes, int length)
{
    if (length <= 0)
        return {};
    ConverterPtr conv = openConverter();
    if (!conv)
        return QString(length, QChar(0xFFFD));
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv.get(), substituteReplacement, nullptr, nullptr, nullptr, &err);
    // Two UTF-16 units per byte is more than this code page needs, and the extra two leave room
    // for the terminator.
    std::vector<UChar> out(size_t(length) * 2 + 2);
    // ICU functions return at once when err already holds a failure, so it is reset before the
    // conversion.
    err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv.get(), out.data(), int32_t(out.size()), bytes, length, &err);
    if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
        return QString(length, QChar(0xFFFD));
    return QString(reinterpret_cast<const QChar*>(out.data()), n);
}

QByteArray EncodeCp932(const QString& text)
{
    if (text.isEmpty())
        return {};
    ConverterPtr conv = openConverter();
    if (!conv)
        return {};
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setSubstChars(conv.get(), "?", 1, &err);
    // A UTF-16 unit takes at most two bytes in this code page, so four per unit cannot run short.
    std::vector<char> out(size_t(text.size()) * 4 + 4);
    err = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(conv.get(), out.data(), int32_t(out.size()),
                                reinterpret_cast<const UChar*>(text.utf16()),
                                int32_t(text.size()), &err);
    if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return QByteArray(out.data(), n);
}

} // namespace ombrix
