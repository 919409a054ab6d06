// Directory records of a disc image are checked before the image library parses them: each
// damaged form is refused, and well-formed records (with and without Rock Ridge entries) pass.

#include "platform/DirectoryRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ombrix;

namespace {

using Bytes = std::vector<uint8_t>;

// A system-use entry: signature, length, version 1, then its data.
Bytes Entry(const char* signature, const Bytes& data, int length = -1)
{
    Bytes e{uint8_t(signature[0]), uint8_t(signature[1]),
            uint8_t(length < 0 ? 4 + data.size() : size_t(length)), 1};
    e.insert(e.end(), data.begin(), data.end());
    return e;
}

// A directory record named name (odd length, so no padding byte), then its system-use area.
Bytes Record(const std::string& name, const Bytes& systemUse = {}, int length = -1)
{
    Bytes r(33, 0);
    r[32] = uint8_t(name.size());
    for (char c : name)
        r.push_back(uint8_t(c));
    if (r.size() % 2)
        r.push_back(0);
    r.insert(r.end(), systemUse.begin(), systemUse.end());
    r[0] = uint8_t(length < 0 ? r.size() : size_t(length));
    return r;
}

// One sector holding these records, zero after them.
Bytes Sector(const std::vector<Bytes>& records)
{
    Bytes s;
    for (const Bytes& r : records)
        s.insert(s.end(), r.begin(), r.end());
    s.resize(2048, 0);
    return s;
}

bool Sound(const Bytes& bytes)
{
    return DirectoryRecordsAreSound(bytes.data(), bytes.size());
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes Px(32, 0);
const Bytes Nm{0, 'r', 'e', 'a', 'd', 'm', 'e'};
// A link "a/b": flags, then components of (flags, length, text).
const Bytes Sl{0, 0, 1, 'a', 0, 1, 'b'};

} // namespace

TEST(DirectoryRecords, WellFormedDirectoriesPass)
{
    EXPECT_TRUE(Sound(Sector({Record(std::string(1, '\0')), Record(std::string(1, '\1')),
                              Record("FILE.TXT;1")})));
    EXPECT_TRUE(Sound(Sector({Record("A.BMP;1", Concat(Concat(Entry("PX", Px), Entry("NM", Nm)),
                                                        Entry("TF", {0x06, 1, 2, 3, 4, 5, 6, 7,
                                                                     1, 2, 3, 4, 5, 6, 7}))),
                              Record("LINK;1", Entry("SL", Sl))})));
    // Two sectors, the second one starting afresh.
    EXPECT_TRUE(Sound(Concat(Sector({Record("A;1")}), Sector({Record("B;1")}))));
}

TEST(DirectoryRecords, DamagedFormsAreRefused)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes crossing = Sector({});
    const Bytes tail = Record("X;1");
    std::copy_n(tail.begin(), 20, crossing.end() - 20); // starts 20 bytes before the end
    Bytes noName = Record("A;1");
    noName[32] = 0;
    Bytes garbageAfterEnd = Sector({Record("A;1")});
    garbageAfterEnd[1000] = 0x41;
    const std::vector<Case> cases = {
        {"a record shorter than its fixed part", Sector({Record("A;1", {}, 20)})},
        {"a name longer than its record", Sector({Record("ABCDEFGH;1", {}, 36)})},
        {"an empty name", Sector({noName})},
        {"a record that runs past its sector", crossing},
        {"bytes after the sector's last record", garbageAfterEnd},
        {"a partial sector", Bytes(100, 0)},
        {"an entry longer than the area", Sector({Record("A;1", Entry("NM", Nm, 40))})},
        {"an entry shorter than its head", Sector({Record("A;1", Concat(Entry("NM", {}, 2), Bytes(6, 0)))})},
        {"a name entry with no flags byte", Sector({Record("A;1", Entry("NM", {}))})},
        {"permissions cut short", Sector({Record("A;1", Entry("PX", Bytes(16, 0)))})},
        {"times fewer than the flags say", Sector({Record("A;1", Entry("TF", {0x07, 1, 2, 3, 4, 5, 6, 7}))})},
        {"long-form times cut short", Sector({Record("A;1", Entry("TF", Concat({0x81}, Bytes(7, 0))))})},
        {"a link part past its entry", Sector({Record("A;1", Entry("SL", {0, 0, 9, 'a'}))})},
        {"a continuation cut short", Sector({Record("A;1", Entry("CE", Bytes(8, 0)))})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Sound(c.bytes)) << c.what;
}
