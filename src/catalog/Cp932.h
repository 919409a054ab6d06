#pragma once

#include <QByteArray>
#include <QString>

namespace ombrix {

// Code page 932 (the Windows flavour of Shift-JIS) as the disc's texts use it: 0x5C stays
// U+005C and 0x7E stays U+007E. Bytes that do not decode become U+FFFD.
QString DecodeCp932(const char* bytes, int length);
inline QString DecodeCp932(const QByteArray& bytes)
{
    return DecodeCp932(bytes.constData(), int(bytes.size()));
}

// The reverse, for writing fixtures and the sample disc; characters without a code page
// 932 form become '?', except the ones Unicode calls default-ignorable (U+FFF0, U+200B,
// variation selectors ...), which are left out.
QByteArray EncodeCp932(const QString& text);

} // namespace ombrix
