/*
 * Compares two dotted version strings number by number; both are split into integers first, and a
 * failure in either one leaves the result empty.
 */
#include "services/Checkforupdate.h"

#include <charconv>
#include <vector>

namespace {

std::optional<std::vector<int>> Parts(const std::string& version) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t dot = version.find('.', start);
        std::string_view part(version.data() + start, (dot == std::string::npos ? version.size() : dot) - start);
        // from_chars would accept a leading minus, so the first character must be a digit; the
        // empty test rejects "1..2" and a trailing dot.
        if (part.empty() || part.front() < '0' || part.front() > '9') return std::nullopt;
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Leftover characters fail the part, so "3b" is not read as 3.
        if (error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

std::optional<int> Checkforupdate::CompareVersions(const std::string& versionA, const std::string& versionB) {
    auto a = Parts(versionA), b = Parts(versionB);
    if (!a || !b) return std::nullopt;
    for (size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
        // Missing parts count as 0. For "1.10" against "1.9" the second pair is 10 and 9, giving
        // 1.
        int x = i < a->size() ? (*a)[i] : 0, y = i < b->size() ? (*b)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}
