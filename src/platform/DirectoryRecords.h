#pragma once

#include <cstddef>
#include <cstdint>

namespace ombrix {

// Whether the raw bytes of an ISO 9660 directory (whole 2048-byte sectors) are well formed
// enough to hand to the image library, which parses them without bounds checks: every record
// lies inside its sector, its name inside the record, every system-use entry (Rock Ridge)
// inside the record's system-use area, and each entry the library reads is at least as long
// as what it reads from it. Unused space at the end of a sector is all zero.
bool DirectoryRecordsAreSound(const uint8_t* bytes, size_t size);

} // namespace ombrix
