#include "platform/DirectoryRecords.h"

namespace ombrix {

namespace {

constexpr size_t Sector = 2048;
// A directory record's fixed part; the name's length is its last byte.
constexpr size_t RecordHead = 33;
constexpr size_t NameLengthAt = 32;

constexpr uint16_t sig(char a, char b)
{
    return uint16_t(uint8_t(a) << 8 | uint8_t(b));
}

// The shortest length an entry of this length may have for what is read from it.
size_t leastLength(uint16_t signature, const uint8_t* entry, size_t length)
{
    switch (signature) {
    case sig('P', 'X'):
        return 36; // mode, links, user and group, 8 bytes each
    case sig('P', 'N'):
        return 20;
    case sig('S', 'P'):
        return 7;
    case sig('C', 'E'):
        return 28;
    case sig('C', 'L'):
    case sig('P', 'L'):
        return 12;
    case sig('N', 'M'):
    case sig('S', 'L'):
        return 5;
    case sig('T', 'F'): {
        if (length < 5)
            return 5; // not even its flags
        // One stamp for each of the seven low flag bits; long form when the top bit is set.
        const uint8_t flags = entry[4];
        size_t stamps = 0;
        for (int bit = 0; bit < 7; ++bit)
            stamps += (flags >> bit) & 1;
        return 5 + stamps * ((flags & 0x80) ? 17 : 7);
    }
    default:
        return 4;
    }
}

// A symbolic link's components (flags, length, text) lie inside its entry.
bool linkIsSound(const uint8_t* entry, size_t length)
{
    size_t at = 5;
    while (length - at > 1) {
        const size_t part = 2 + size_t(entry[at + 1]);
        if (part > length - at)
            return false;
        at += part;
    }
    return true;
}

bool systemUseIsSound(const uint8_t* area, size_t size)
{
    size_t at = 0;
    while (size - at > 2) {
        const uint8_t* entry = area + at;
        const size_t length = entry[2];
        if (length < 4 || length > size - at)
            return false;
        const uint16_t signature = sig(char(entry[0]), char(entry[1]));
        if (length < leastLength(signature, entry, length))
            return false;
        if (signature == sig('S', 'L') && !linkIsSound(entry, length))
            return false;
        at += length;
    }
    return true;
}

} // namespace

bool DirectoryRecordsAreSound(const uint8_t* bytes, size_t size)
{
    if (size % Sector != 0)
        return false;
    size_t at = 0;
    while (at < size) {
        const size_t length = bytes[at];
        const size_t sectorEnd = (at / Sector + 1) * Sector;
        if (length == 0) {
            // The rest of the sector is unused and must be empty.
            for (size_t i = at; i < sectorEnd; ++i)
                if (bytes[i] != 0)
                    return false;
            at = sectorEnd;
            continue;
        }
        if (length < RecordHead + 1 || at + length > sectorEnd)
            return false;
        const uint8_t* record = bytes + at;
        const size_t nameLength = record[NameLengthAt];
        if (nameLength == 0 || RecordHead + nameLength > length)
            return false;
        // The system-use area starts after the name, on an even offset.
        size_t use = RecordHead + nameLength;
        use += use & 1;
        if (use < length && !systemUseIsSound(record + use, length - use))
            return false;
        at += length;
    }
    return true;
}

} // namespace ombrix
