#pragma once
// JSON text parsed once (simdjson) into a read-only document whose values are read in place:
// the save file is read this way, straight into records by their field tables (JsonReader.h),
// with no tree of nodes built in between. Small files keep nlohmann's nodes (JsonText.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::json {

// One value inside a JsonDocument: a view, cheap to copy, valid while its document lives.
// Arrays and objects keep their document order; an object may hold a name twice.
class JsonNode {
public:
    enum class Type { Null, Bool, Int, UInt, Double, String, Array, Object };

    JsonNode() = default;  // a null that belongs to no document
    Type type() const { return type_; }
    bool IsNull() const { return type() == Type::Null; }
    bool IsObject() const { return type() == Type::Object; }
    bool IsArray() const { return type() == Type::Array; }

    // Each accessor is for its own type only (Int: integers that fit int64_t, UInt: those
    // that fit only uint64_t); AsNumber takes any of the three number types.
    bool AsBool() const;
    int64_t AsInt() const;
    uint64_t AsUInt() const;
    double AsDouble() const;
    double AsNumber() const;
    std::string_view AsString() const;

    // Elements of an array, members of an object; 0 for anything else.
    size_t Size() const;
    // The value of the first member with that name; nothing (false) when there is none.
    bool Find(std::string_view name, JsonNode& value) const;
    // Calls f(element) for each element of an array, in order; nothing for other types.
    template <class F>
    void ForEachElement(F&& f) const {
        VisitChildren([](void* fn, std::string_view,
                         JsonNode element) { (*static_cast<std::remove_reference_t<F>*>(fn))(element); },
                      &f);
    }
    // Calls f(name, value) for each member of an object, in order; nothing for other types.
    template <class F>
    void ForEachMember(F&& f) const {
        VisitChildren([](void* fn, std::string_view name,
                         JsonNode value) { (*static_cast<std::remove_reference_t<F>*>(fn))(name, value); },
                      &f);
    }

private:
    friend class JsonDocument;
    using Visitor = void (*)(void* context, std::string_view name, JsonNode child);
    void VisitChildren(Visitor visit, void* context) const;
    // Wraps the parser's element that the pointer points at.
    static JsonNode Of(const void* parserElement);

    // The parser's own element (a pointer into its document and a position), kept opaque so
    // that its large header stays out of the game's files.
    alignas(8) unsigned char element_[16] = {};
    bool valid_ = false;
    Type type_ = Type::Null;
};

class JsonDocument {
public:
    // The parsed text, or null with the reason in `error` (when given): text that is not JSON,
    // or arrays and objects nested deeper than kMaxJsonDepth below the top value. Text whose
    // string has kParsePadding bytes of spare capacity is parsed where it lies, without a copy.
    static std::shared_ptr<const JsonDocument> Parse(const std::string& text, std::string* error = nullptr);
    static constexpr size_t kParsePadding = 64;

    JsonNode Root() const { return root_; }

    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

private:
    JsonDocument();
    struct Storage;
    std::unique_ptr<Storage> storage_;
    JsonNode root_;
};

}  // namespace engine::json
