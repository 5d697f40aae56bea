#pragma once
// The JSON form of an enum that data writes by name: scenes and settings files say "Capsule" or
// "OpenGLES2" where the save format would write the number.
#include <cstdint>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::json {

// A Codec for an enum whose values run 0..N-1, Names[i] naming value i:
//
//   inline constexpr const char* kShapeNames[] = {"Box", "Sphere"};
//   template <> struct engine::json::Codec<Shape> : engine::json::EnumNameCodec<Shape, kShapeNames> {};
//
// Reading takes a name or the value's number; anything else does not fit (the reader then keeps
// the field and warns). Writing stays the built-in form, the number.
template <class E, const auto& Names>
struct EnumNameCodec {
    static constexpr int kCount = static_cast<int>(std::size(Names));

    // The value's name; `outOfRange` for a value without one.
    static const char* Name(E value, const char* outOfRange = nullptr) {
        const int i = static_cast<int>(value);
        return i >= 0 && i < kCount ? Names[i] : outOfRange;
    }

    static bool Read(const nlohmann::ordered_json& node, E& out) {
        for (int i = 0; i < kCount; ++i) {
            if ((node.is_string() && node.get_ref<const std::string&>() == Names[i]) ||
                (node.is_number_integer() && node.get<int64_t>() == i)) {
                out = static_cast<E>(i);
                return true;
            }
        }
        return false;
    }
};

}  // namespace engine::json
