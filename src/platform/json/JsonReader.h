#pragma once
// JSON nodes and text to values and records, by field name. Never throws.
//
// Members missing from the node keep the record's default; members whose value has the wrong
// kind keep it too, with a warning; members the record lacks are ignored. Integers accept
// integral numbers within their type's range (3.0 as well as 3), floats any number, enums
// their integer, math types their members (each one optional), a shared_ptr or an optional
// null (empty) or the value. The kinds are those of JsonWriter.h; new kinds: JsonCodec.h.
// The same reader reads the save file's nodes (JsonNode) and nlohmann's (small files).
#include <array>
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
#include "platform/json/JsonDocument.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"

namespace engine::json {

// Reads one value; false (and `out` untouched) when the node's kind does not fit. `node` is a
// JsonNode (the save file, JsonDocument.h) or an nlohmann node (the small files).
template <class Node, class T>
bool Read(const Node& node, T& out);

namespace detail {

// What the reader asks of a node, in the same words for both kinds of node.
using Type = JsonNode::Type;
inline Type TypeOf(const JsonNode& node) { return node.type(); }
inline bool BoolOf(const JsonNode& node) { return node.AsBool(); }
inline int64_t IntOf(const JsonNode& node) { return node.AsInt(); }
inline uint64_t UIntOf(const JsonNode& node) { return node.AsUInt(); }
inline double DoubleOf(const JsonNode& node) { return node.AsNumber(); }
inline std::string_view StringOf(const JsonNode& node) { return node.AsString(); }
inline size_t SizeOf(const JsonNode& node) { return node.Size(); }
template <class F>
void ForEachElementOf(const JsonNode& node, F&& f) {
    node.ForEachElement(f);
}
template <class F>
void ForEachMemberOf(const JsonNode& node, F&& f) {
    node.ForEachMember(f);
}

inline Type TypeOf(const nlohmann::ordered_json& node) {
    using V = nlohmann::ordered_json::value_t;
    switch (node.type()) {
        case V::boolean: return Type::Bool;
        case V::number_integer: return Type::Int;
        case V::number_unsigned: return Type::UInt;
        case V::number_float: return Type::Double;
        case V::string: return Type::String;
        case V::array: return Type::Array;
        case V::object: return Type::Object;
        default: return Type::Null;  // null; binary and discarded never come from a parsed file
    }
}
inline bool BoolOf(const nlohmann::ordered_json& node) { return node.get<bool>(); }
inline int64_t IntOf(const nlohmann::ordered_json& node) { return node.get<int64_t>(); }
inline uint64_t UIntOf(const nlohmann::ordered_json& node) { return node.get<uint64_t>(); }
inline double DoubleOf(const nlohmann::ordered_json& node) { return node.get<double>(); }
inline std::string_view StringOf(const nlohmann::ordered_json& node) { return node.get_ref<const std::string&>(); }
inline size_t SizeOf(const nlohmann::ordered_json& node) { return node.size(); }
template <class F>
void ForEachElementOf(const nlohmann::ordered_json& node, F&& f) {
    for (const auto& element : node) f(element);
}
template <class F>
void ForEachMemberOf(const nlohmann::ordered_json& node, F&& f) {
    for (auto it = node.begin(); it != node.end(); ++it) f(std::string_view(it.key()), *it);
}

inline bool IsNumber(Type type) { return type == Type::Int || type == Type::UInt || type == Type::Double; }

template <class Node, class T>
bool ReadInteger(const Node& node, T& out) {
    switch (TypeOf(node)) {
        case Type::UInt: {
            const uint64_t v = UIntOf(node);
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        case Type::Int: {
            const int64_t v = IntOf(node);
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        case Type::Double: {
            const double v = DoubleOf(node);
            const double low = static_cast<double>(std::numeric_limits<T>::min());
            const double highExclusive = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
            if (!(v >= low && v < highExclusive) || std::trunc(v) != v) return false;
            out = static_cast<T>(v);
            return true;
        }
        default: return false;
    }
}

// A record type's field names and, beside them, one reader per field that reads a node into
// that field (false, and the field untouched, when the node's kind does not fit).
template <class Node, class T>
struct FieldReaders {
    static constexpr auto kTable = FieldTableOf<T>();
    static constexpr size_t kCount = std::tuple_size_v<decltype(kTable)>;
    using Reader = bool (*)(const Node&, T&);
    template <size_t I>
    static bool ReadField(const Node& value, T& out) {
        return Read(value, out.*(std::get<I>(kTable).member));
    }
    static constexpr auto kNames = []<size_t... I>(std::index_sequence<I...>) {
        return std::array<std::string_view, kCount>{std::string_view(std::get<I>(kTable).name)...};
    }
    (std::make_index_sequence<kCount>{});
    static constexpr auto kReaders = []<size_t... I>(std::index_sequence<I...>) {
        return std::array<Reader, kCount>{&ReadField<I>...};
    }
    (std::make_index_sequence<kCount>{});
};

template <class T>
const char* KindName() {
    if constexpr (Record<T>) {
        return T::kRecordName;
    } else {
        return "value";
    }
}

}  // namespace detail

// Reads each member of an object into the record's field of that name, in document order (of
// a name given twice the last counts); members the record lacks are ignored. A member whose
// value has the wrong kind leaves its field as it was and is told to onWrongKind(name).
template <class Node, class T, class OnWrongKind>
void ReadFields(const Node& object, T& out, OnWrongKind&& onWrongKind) {
    using Fields = detail::FieldReaders<Node, T>;
    if constexpr (Fields::kCount > 0) {
        // Members mostly come in field order, so the search starts after the last one found.
        size_t next = 0;
        detail::ForEachMemberOf(object, [&](std::string_view name, const Node& value) {
            for (size_t tried = 0; tried < Fields::kCount; ++tried) {
                const size_t i = (next + tried) % Fields::kCount;
                if (Fields::kNames[i] != name) continue;
                if (!Fields::kReaders[i](value, out)) onWrongKind(Fields::kNames[i]);
                next = i + 1;
                return;
            }
        });
    }
}

template <class Node, class T>
bool Read(const Node& node, T& out) {
    using detail::Type;
    const Type type = detail::TypeOf(node);
    if constexpr (requires { Codec<T>::Read(node, out); }) {
        return Codec<T>::Read(node, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (type != Type::Bool) return false;
        out = detail::BoolOf(node);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::ReadInteger(node, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(node, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!detail::IsNumber(type)) return false;
        const double v = detail::DoubleOf(node);
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (type != Type::String) return false;
        out = detail::StringOf(node);
        return true;
    } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        static_assert(std::is_same_v<Node, nlohmann::ordered_json>,
                      "a save-file node is read into records, not copied");
        out = node;
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (type != Type::Array) return false;
        T elements;
        elements.reserve(detail::SizeOf(node));
        detail::ForEachElementOf(node, [&](const Node& item) {
            typename T::value_type element{};
            if (!Read(item, element)) {
                Log::Warning("JSON array element has the wrong kind of value; it keeps its default");
            }
            elements.push_back(std::move(element));
        });
        out = std::move(elements);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (type == Type::Null) {
            out = nullptr;
            return true;
        }
        auto value = std::make_shared<typename T::element_type>();
        if (!Read(node, *value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (type == Type::Null) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!Read(node, value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (detail::kHasFieldTable<T>) {
        if (type != Type::Object) return false;
        ReadFields(node, out, [](std::string_view name) {
            Log::Warning("JSON member \"" + std::string(name) + "\" has the wrong kind of value; it keeps its default");
        });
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
