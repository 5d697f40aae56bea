#pragma once
// What the JSON writer (JsonWriter.h) and reader (JsonReader.h) share: the extension point for
// new field kinds and the member tables of the math types.
//
// Adding a field kind (the scene loader does this for references and assets): specialise
//
//   template <> struct engine::json::Codec<MyKind> {
//       static void Write(SaveJsonWriter& writer, const MyKind& value);
//       // False when the node does not fit; `out` must then be left as it was.
//       static bool Read(const nlohmann::ordered_json& node, MyKind& out);
//   };
//
// before any record holding a MyKind is written or read. Either function may be left out. A
// Codec is checked before the built-in kinds, so it can also replace one for its own type.
#include <tuple>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Math.h"

namespace engine::json {

// The extension point described above; the empty primary means "no codec".
template <class T>
struct Codec {};

namespace detail {

// Member tables of the math types, in the same form as a record's field table.
template <class T>
struct MathFields {};
template <>
struct MathFields<Vector2> {
    static constexpr auto Fields() { return std::make_tuple(Field("x", &Vector2::x), Field("y", &Vector2::y)); }
};
template <>
struct MathFields<Vector3> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("x", &Vector3::x), Field("y", &Vector3::y), Field("z", &Vector3::z));
    }
};
template <>
struct MathFields<Quaternion> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("x", &Quaternion::x), Field("y", &Quaternion::y), Field("z", &Quaternion::z),
                               Field("w", &Quaternion::w));
    }
};
template <>
struct MathFields<Color> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("r", &Color::r), Field("g", &Color::g), Field("b", &Color::b),
                               Field("a", &Color::a));
    }
};
template <>
struct MathFields<Color32> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("r", &Color32::r), Field("g", &Color32::g), Field("b", &Color32::b),
                               Field("a", &Color32::a));
    }
};

// Records and the math types are both objects of named members.
template <class T>
constexpr bool kHasFieldTable = Record<T> || requires {
    MathFields<T>::Fields();
};

template <class T>
constexpr auto FieldTableOf() {
    if constexpr (Record<T>) {
        return T::Fields();
    } else {
        return MathFields<T>::Fields();
    }
}

template <class T>
constexpr bool kUnsupported = false;

}  // namespace detail
}  // namespace engine::json
