#pragma once
// JSON nodes and text to values and records, by field name. Never throws.
//
// Members missing from the node keep the record's default; members whose value has the wrong
// kind keep it too, with a warning; members the record lacks are ignored. Integers accept
// integral numbers within their type's range (3.0 as well as 3), floats any number, enums
// their integer, math types their members (each one optional), a shared_ptr or an optional
// null (empty) or the value. The kinds are those of JsonWriter.h; new kinds: JsonCodec.h.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/JsonCodec.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"

namespace engine::json {

// Reads one value; false (and `out` untouched) when the node's kind does not fit.
template <class T>
bool Read(const nlohmann::ordered_json& node, T& out);

namespace detail {

template <class T>
bool ReadInteger(const nlohmann::ordered_json& node, T& out) {
    if (node.is_number_unsigned()) {
        const auto v = node.get<uint64_t>();
        if (!std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (node.is_number_integer()) {
        const auto v = node.get<int64_t>();
        if (!std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (node.is_number_float()) {
        const double v = node.get<double>();
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double highExclusive = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        if (!(v >= low && v < highExclusive) || std::trunc(v) != v) return false;
        out = static_cast<T>(v);
        return true;
    }
    return false;
}

template <class T>
void ReadMember(const nlohmann::ordered_json& object, const char* name, T& out) {
    auto it = object.find(std::string_view(name));
    if (it == object.end()) return;
    if (!Read(*it, out)) {
        Log::Warning(std::string("JSON member \"") + name +
                     "\" has the wrong kind of value; it keeps its default");
    }
}

template <class T>
const char* KindName() {
    if constexpr (Record<T>) {
        return T::kRecordName;
    } else {
        return "value";
    }
}

}  // namespace detail

template <class T>
bool Read(const nlohmann::ordered_json& node, T& out) {
    if constexpr (requires { Codec<T>::Read(node, out); }) {
        return Codec<T>::Read(node, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) return false;
        out = node.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::ReadInteger(node, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(node, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!node.is_number()) return false;
        const double v = node.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!node.is_string()) return false;
        out = node.template get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        out = node;
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!node.is_array()) return false;
        T elements;
        elements.reserve(node.size());
        for (const auto& item : node) {
            typename T::value_type element{};
            if (!Read(item, element)) {
                Log::Warning("JSON array element has the wrong kind of value; it keeps its default");
            }
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (node.is_null()) {
            out = nullptr;
            return true;
        }
        auto value = std::make_shared<typename T::element_type>();
        if (!Read(node, *value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (node.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!Read(node, value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (detail::kHasFieldTable<T>) {
        if (!node.is_object()) return false;
        std::apply(
            [&](auto... field) { (detail::ReadMember(node, field.name, out.*(field.member)), ...); },
            detail::FieldTableOf<T>());
        return true;
    } else {
        static_assert(detail::kUnsupported<T>, "no JSON form for this type; add a Codec<T>");
        return false;
    }
}

// Parses text and reads a T from it, starting from a default-constructed T. Unparsable text,
// or text whose top value does not fit T, gives nullopt and a warning.
template <class T>
std::optional<T> FromJsonText(std::string_view text) {
    std::string error;
    std::optional<nlohmann::ordered_json> node = ParseJson(text, &error);
    if (!node) {
        Log::Warning(std::string("Could not parse JSON text for ") + detail::KindName<T>() + ": " + error);
        return std::nullopt;
    }
    T out{};
    if (!Read(*node, out)) {
        Log::Warning(std::string("JSON text does not hold a ") + detail::KindName<T>());
        return std::nullopt;
    }
    return out;
}

}  // namespace engine::json
