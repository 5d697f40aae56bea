#pragma once
// Records to object graphs and back, driven by their field tables (platform/runtime/Fields.h):
// the binary single-record files.
//
// A record is an object of class T::kRecordName (library kGameLibrary) with its fields as
// members in declaration order. Field kinds: bool, uint8_t (Byte), int (Int32), int64_t,
// float (Single), double, std::string, enums (Int32), nested records (objects), Vector2,
// Vector3 and Quaternion (surrogate objects with Single members "x","y"(,"z")(,"w")), Color and
// Color32 (objects of their "r","g","b","a" fields), std::vector<E> (arrays) and
// std::shared_ptr<E> (null or the object), std::optional<E> (null or the value).
//
// Reading is by member name: members missing from the graph keep the record's default, members
// the record lacks are ignored, and a member of the wrong kind keeps its default with a warning.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/Value.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Math.h"

namespace engine::nrbf {

// The record as the root object of a graph.
template <Record T>
Value ToGraph(const T& record);

// Fills `record` from an object of T's class. False (and `record` untouched) when the value is
// not such an object; wrong-kind members are skipped with a warning and do not make it false.
template <Record T>
bool FromGraph(const Value& value, T& record);

// The record as the bytes of a single-record file.
template <Record T>
std::vector<uint8_t> WriteRecordFile(const T& record) {
    return WriteGraph(ToGraph(record));
}

// The record read from a single-record file; nullopt (with a warning) when the bytes are not
// a stream we wrote or its root is not a T.
template <Record T>
std::optional<T> ReadRecordFile(std::span<const uint8_t> bytes);

// ---- implementation ----

namespace detail {

// How a class of the graph is named and which members it has: records from their field table,
// the math types through surrogates named as .NET knows them.
template <class T>
struct GraphClass {};

template <Record T>
struct GraphClass<T> {
    static constexpr std::string_view kClassName = T::kRecordName;
    static constexpr std::string_view kLibrary = kGameLibrary;
    static constexpr auto Fields() { return T::Fields(); }
};
template <>
struct GraphClass<Vector2> {
    static constexpr std::string_view kClassName = "UnityEngine.Vector2";
    static constexpr std::string_view kLibrary = kUnityLibrary;
    static constexpr auto Fields() { return std::make_tuple(Field("x", &Vector2::x), Field("y", &Vector2::y)); }
};
template <>
struct GraphClass<Vector3> {
    static constexpr std::string_view kClassName = "UnityEngine.Vector3";
    static constexpr std::string_view kLibrary = kUnityLibrary;
    static constexpr auto Fields() {
        return std::make_tuple(Field("x", &Vector3::x), Field("y", &Vector3::y), Field("z", &Vector3::z));
    }
};
template <>
struct GraphClass<Quaternion> {
    static constexpr std::string_view kClassName = "UnityEngine.Quaternion";
    static constexpr std::string_view kLibrary = kUnityLibrary;
    static constexpr auto Fields() {
        return std::make_tuple(Field("x", &Quaternion::x), Field("y", &Quaternion::y), Field("z", &Quaternion::z),
                               Field("w", &Quaternion::w));
    }
};
template <>
struct GraphClass<Color> {
    static constexpr std::string_view kClassName = "UnityEngine.Color";
    static constexpr std::string_view kLibrary = kUnityLibrary;
    static constexpr auto Fields() {
        return std::make_tuple(Field("r", &Color::r), Field("g", &Color::g), Field("b", &Color::b),
                               Field("a", &Color::a));
    }
};
template <>
struct GraphClass<Color32> {
    static constexpr std::string_view kClassName = "UnityEngine.Color32";
    static constexpr std::string_view kLibrary = kUnityLibrary;
    static constexpr auto Fields() {
        return std::make_tuple(Field("r", &Color32::r), Field("g", &Color32::g), Field("b", &Color32::b),
                               Field("a", &Color32::a));
    }
};

template <class T>
concept IsGraphClass = requires {
    GraphClass<T>::kClassName;
};

template <class T>
constexpr bool kAlwaysFalse = false;

// The stored form of a scalar field kind; void when T is not a scalar kind.
template <class T>
constexpr auto StoredScalar() {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, uint8_t> || std::is_same_v<T, int32_t> ||
                  std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string>) {
        return T{};
    } else if constexpr (std::is_enum_v<T>) {
        return int32_t{};
    }
}
template <class T>
using Stored = decltype(StoredScalar<T>());

template <class T>
constexpr ElementKind ElementKindFor() {
    using S = Stored<T>;
    if constexpr (std::is_same_v<S, bool>)
        return ElementKind::Bool;
    else if constexpr (std::is_same_v<S, uint8_t>)
        return ElementKind::Byte;
    else if constexpr (std::is_same_v<S, int32_t>)
        return ElementKind::Int32;
    else if constexpr (std::is_same_v<S, int64_t>)
        return ElementKind::Int64;
    else if constexpr (std::is_same_v<S, float>)
        return ElementKind::Single;
    else if constexpr (std::is_same_v<S, double>)
        return ElementKind::Double;
    else if constexpr (std::is_same_v<S, std::string>)
        return ElementKind::String;
    else
        return ElementKind::Object;
}

// The class of the objects a field of type T holds (for shared_ptr, of its target).
template <class T>
struct ObjectClassOf {
    using type = T;
};
template <class E>
struct ObjectClassOf<std::shared_ptr<E>> {
    using type = E;
};

template <class T>
Value ToValue(const T& value);

template <IsGraphClass T>
Value ToObject(const T& value) {
    using Class = GraphClass<T>;
    Object object{std::string(Class::kClassName), std::string(Class::kLibrary), {}};
    std::apply(
        [&](auto... field) {
            (object.members.push_back({field.name, ToValue(value.*(field.member))}), ...);
        },
        Class::Fields());
    return Value{std::move(object)};
}

template <class T>
Value ToValue(const T& value) {
    if constexpr (!std::is_void_v<Stored<T>>) {
        return Value{static_cast<Stored<T>>(value)};
    } else if constexpr (IsGraphClass<T>) {
        return ToObject(value);
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? ToObject(*value) : Value{};
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToValue(*value) : Value{};
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        Array array;
        array.elementKind = ElementKindFor<E>();
        if constexpr (ElementKindFor<E>() == ElementKind::Object) {
            using Class = GraphClass<typename ObjectClassOf<E>::type>;
            array.elementClass = Class::kClassName;
            array.elementLibrary = Class::kLibrary;
        }
        array.elements.reserve(value.size());
        for (const E& element : value) array.elements.push_back(ToValue(element));
        return Value{std::move(array)};
    } else {
        static_assert(kAlwaysFalse<T>, "this field kind has no binary form");
    }
}

template <class T>
bool FromValue(const Value& value, T& out);

// Reads the members of an object of T's class into `out`; false when it is not one.
template <IsGraphClass T>
bool FromObject(const Value& value, T& out) {
    using Class = GraphClass<T>;
    const Object* object = value.Get<Object>();
    if (!object || object->className != Class::kClassName) {
        Log::Warning("NRBF graph: expected an object of class " + std::string(Class::kClassName));
        return false;
    }
    std::apply(
        [&](auto... field) {
            auto readField = [&](const char* name, auto& member) {
                const Value* v = object->Find(name);
                if (v && !FromValue(*v, member)) {
                    Log::Warning("NRBF graph: member '" + std::string(name) + "' of " + object->className +
                                 " has the wrong kind; kept its default");
                }
            };
            (readField(field.name, out.*(field.member)), ...);
        },
        Class::Fields());
    return true;
}

// Reads one value; false (and `out` untouched) when its kind does not fit T.
template <class T>
bool FromValue(const Value& value, T& out) {
    if constexpr (!std::is_void_v<Stored<T>>) {
        const Stored<T>* stored = value.Get<Stored<T>>();
        if (!stored) return false;
        out = static_cast<T>(*stored);
        return true;
    } else if constexpr (IsGraphClass<T>) {
        T read = out;
        if (!FromObject(value, read)) return false;
        out = std::move(read);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (value.IsNull()) {
            out.reset();
            return true;
        }
        auto read = std::make_shared<typename T::element_type>();
        if (!FromObject(value, *read)) return false;
        out = std::move(read);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (value.IsNull()) {
            out.reset();
            return true;
        }
        typename T::value_type read{};
        if (!FromValue(value, read)) return false;
        out = std::move(read);
        return true;
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        const Array* array = value.Get<Array>();
        if (!array || array->elementKind != ElementKindFor<E>()) return false;
        T read;
        read.reserve(array->elements.size());
        for (const Value& element : array->elements) {
            // An element that does not fit stays default, so the others keep their places.
            E e{};
            FromValue(element, e);
            read.push_back(std::move(e));
        }
        out = std::move(read);
        return true;
    } else {
        static_assert(kAlwaysFalse<T>, "this field kind has no binary form");
    }
}

}  // namespace detail

template <Record T>
Value ToGraph(const T& record) {
    return detail::ToObject(record);
}

template <Record T>
bool FromGraph(const Value& value, T& record) {
    return detail::FromValue(value, record);
}

template <Record T>
std::optional<T> ReadRecordFile(std::span<const uint8_t> bytes) {
    std::optional<Value> root = ReadGraph(bytes);
    if (!root) return std::nullopt;
    T record{};
    if (!FromGraph(*root, record)) return std::nullopt;
    return record;
}

}  // namespace engine::nrbf
