#pragma once
// The value tree that the binary object-graph stream (MS-NRBF, the .NET BinaryFormatter format)
// is written from and read into. It only holds what our files need: a few primitive kinds,
// strings, class objects with ordered members, and one-dimensional arrays.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// Library names written into our class graphs. Any .NET reader of our files maps them with a
// binder; they only have to be stable.
inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kUnityLibrary =
    "UnityEngine.CoreModule, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Value;
struct Member;

// An instance of a class: its type and library names and its members in declaration order.
struct Object {
    std::string className;
    std::string libraryName;  // empty: written as kGameLibrary
    std::vector<Member> members;

    // The member's value, or nullptr when the object has no member of that name.
    const Value* Find(std::string_view name) const;
    friend bool operator==(const Object&, const Object&) = default;
};

// What an array holds. Primitive arrays hold Values of exactly that primitive; String arrays
// strings or nulls; Object arrays objects, arrays, strings or nulls.
enum class ElementKind : uint8_t { Bool, Byte, Int32, Int64, Single, Double, String, Object };

// A one-dimensional, zero-based array.
struct Array {
    ElementKind elementKind = ElementKind::Object;
    // For Object arrays: the element class (empty: a plain object[] array) and its library.
    std::string elementClass;
    std::string elementLibrary;  // empty: kGameLibrary
    std::vector<Value> elements;
    friend bool operator==(const Array&, const Array&) = default;
};

// One node of the tree; std::monostate is null.
struct Value {
    using Data =
        std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, double, std::string, Object, Array>;
    Data data;

    bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
    // The held value when it is a T, else nullptr.
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&data);
    }
    template <class T>
    T* Get() {
        return std::get_if<T>(&data);
    }
    friend bool operator==(const Value&, const Value&) = default;
};

struct Member {
    std::string name;
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

inline const Value* Object::Find(std::string_view name) const {
    for (const Member& m : members) {
        if (m.name == name) return &m.value;
    }
    return nullptr;
}

}  // namespace engine::nrbf
