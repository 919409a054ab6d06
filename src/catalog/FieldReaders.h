#pragma once

#include <QString>
#include <QtGlobal>

namespace ombrix {

// Readers for one fixed-width field of a catalogue record. `field` points at the field's first
// byte and `width` is its length; nothing outside that range is touched.

// The field's bytes up to (not including) the first NUL, decoded from code page 932.
QString FieldText(const char* field, int width);

// FieldText without leading and trailing spaces.
QString TrimmedFieldText(const char* field, int width);

// The number a field holds as text: spaces are skipped wherever they stand, then an optional
// sign and digits with at most one decimal point are taken from the start; reading stops at the
// first other character. No digits at all reads as 0, so a blank field is 0.
double NumericValue(const char* field, int width);

// Removes leading and trailing U+0020 and nothing else: line breaks and full-width spaces stay.
QString TrimSpaces(const QString& text);

// A numeric value as a signed 16-bit number: halves round to the even neighbour, and values
// outside the range stop at its ends.
qint16 ToInt16(double value);

// Whether an index record's DemoKind text names a demonstration: its first character is
// "A" or "I" (a program) or "V" (a video), in capitals.
bool HasDemonstration(const QString& demoKind);

} // namespace ombrix
