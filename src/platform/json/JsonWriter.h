#pragma once
// Values and records to save-file JSON text, driven by their field tables.
//
// A record is an object of its fields in declaration order, member name = field name. Other
// kinds: bool, integers, enums (their integer), float, double, std::string, Vector2 {"x","y"},
// Vector3 {"x","y","z"}, Quaternion {"x","y","z","w"}, Color {"r","g","b","a"} (floats),
// Color32 {"r","g","b","a"} (integers 0..255), std::vector<E> (array), std::shared_ptr<E>
// and std::optional<E> (null or the value), nlohmann::ordered_json (written back as read). New kinds: JsonCodec.h.
#include <array>
#include <cmath>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/json/JsonCodec.h"
#include "platform/json/SaveJsonWriter.h"

namespace engine::json {

namespace detail {
// A record type's member names as written ("\"name\":"), built once.
template <class T>
const auto& QuotedKeysOf() {
    static const auto keys = std::apply(
        [](auto... field) {
            return std::array<std::string, sizeof...(field)>{SaveJsonWriter::QuotedKey(field.name)...};
        },
        FieldTableOf<T>());
    return keys;
}
}  // namespace detail

template <class T>
void Write(SaveJsonWriter& writer, const T& value);

namespace detail {
// A record's field. A float that is NaN or infinite has no JSON form the reader accepts: it is
// written as the field's default, with a warning.
template <class T, class Field>
void WriteField(SaveJsonWriter& writer, const T& record, const Field& field) {
    const auto& value = record.*(field.member);
    using V = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_floating_point_v<V> && std::is_default_constructible_v<T>) {
        if (!std::isfinite(value)) {
            static const T defaults{};
            writer.ReportNonFinite(field.name);
            Write(writer, defaults.*(field.member));
            return;
        }
    }
    Write(writer, value);
}
}  // namespace detail

// Writes one value of any supported kind.
template <class T>
void Write(SaveJsonWriter& writer, const T& value) {
    if constexpr (requires { Codec<T>::Write(writer, value); }) {
        Codec<T>::Write(writer, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        Write(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        writer.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        writer.WriteNode(value);
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& element : value) Write(writer, element);
        writer.EndArray();
    } else if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
        if (value) {
            Write(writer, *value);
        } else {
            writer.Null();
        }
    } else if constexpr (detail::kHasFieldTable<T>) {
        const auto& keys = detail::QuotedKeysOf<T>();
        size_t index = 0;
        writer.BeginObject();
        std::apply(
            [&](auto... field) {
                ((writer.QuotedKeyAsIs(keys[index++]), detail::WriteField(writer, value, field)), ...);
            },
            detail::FieldTableOf<T>());
        writer.EndObject();
    } else {
        static_assert(detail::kUnsupported<T>, "no JSON form for this type; add a Codec<T>");
    }
}

// The value as one line of save-file JSON text.
template <class T>
std::string ToJson(const T& value) {
    SaveJsonWriter writer;
    Write(writer, value);
    return writer.TakeText();
}

}  // namespace engine::json
