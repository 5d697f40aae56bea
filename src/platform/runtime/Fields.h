#pragma once
// Field tables: one list per record of (name, member), in declaration order. The same table
// drives the save JSON writer, the JSON reader, the binary single-record files and scene values.
//
//   struct GameData {
//       int currentDay = 1;
//       std::string motelName = "MOTEL";
//       MOTEL_FIELDS(GameData, FIELD(currentDay), FIELD(motelName))
//   };
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

template <class C, class M>
struct FieldDef {
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr FieldDef<C, M> Field(const char* name, M C::*member) {
    return {name, member};
}

// A record: a plain struct with a field table.
template <class T>
concept Record = requires {
    T::Fields();
    T::kRecordName;
};

template <Record T, class F>
void ForEachField(T& obj, F&& f) {
    std::apply([&](auto... fd) { (f(fd.name, obj.*(fd.member)), ...); }, T::Fields());
}

template <Record T, class F>
void ForEachField(const T& obj, F&& f) {
    std::apply([&](auto... fd) { (f(fd.name, obj.*(fd.member)), ...); }, T::Fields());
}

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class E>
struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};

// A value that may be null, such as a text whose default is null.
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

}  // namespace engine

#define MOTEL_FIELDS(Type, ...)                       \
    static constexpr const char* kRecordName = #Type; \
    static constexpr auto Fields() {                  \
        using Self [[maybe_unused]] = Type;           \
        return std::make_tuple(__VA_ARGS__);          \
    }
#define FIELD(member) ::engine::Field(#member, &Self::member)
