#pragma once
// The update prompt's version rule. Its panel is not in any scene yet: until real version
// values arrive (the remote configuration hands them on), only the comparison is used.
#include <optional>
#include <string>

class Checkforupdate {
public:
    // -1 when a is older than b, 1 when newer, 0 when equal ("1.2" equals "1.2.0", "1.10" is
    // newer than "1.9"); nothing when a part is not a plain decimal number that fits an int
    // (empty, signed, "nan", overflowing), so a bad value decides nothing.
    static std::optional<int> CompareVersions(const std::string& versionA, const std::string& versionB);
};
