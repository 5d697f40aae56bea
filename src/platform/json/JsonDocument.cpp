/*
 * Parses JSON text with simdjson and hands out its values as small copyable nodes. Parse fills the
 * document kept in Storage and wraps its top element; Find and VisitChildren wrap children on the
 * way down, and the accessors turn a node's bytes back into an element before asking simdjson.
 * Nodes and the string views they return point into that document's memory, so the JsonDocument
 * must outlive them.
 */
#include "platform/json/JsonDocument.h"

#include <cstring>
#include <type_traits>

#include <simdjson.h>

#include "platform/runtime/JsonText.h"

namespace engine::json {
namespace {

using Element = simdjson::dom::element;
// Elements travel to and from JsonNode::element_ by memcpy, which needs a trivially copyable type
// that fits the array's size and alignment.
static_assert(sizeof(Element) <= 16 && alignof(Element) <= 8 && std::is_trivially_copyable_v<Element>,
              "JsonNode keeps the parser's element in 16 bytes");
// simdjson parses a std::string in place only when its spare capacity reaches SIMDJSON_PADDING;
// with less it copies the text first.
static_assert(JsonDocument::kParsePadding >= simdjson::SIMDJSON_PADDING);

Element ElementOf(const unsigned char* storage) {
    Element element;
    std::memcpy(static_cast<void*>(&element), storage, sizeof element);
    return element;
}

JsonNode::Type TypeOf(const Element& element) {
    using T = JsonNode::Type;
    switch (element.type()) {
        case simdjson::dom::element_type::ARRAY: return T::Array;
        case simdjson::dom::element_type::OBJECT: return T::Object;
        case simdjson::dom::element_type::INT64: return T::Int;
        case simdjson::dom::element_type::UINT64: return T::UInt;
        case simdjson::dom::element_type::DOUBLE: return T::Double;
        case simdjson::dom::element_type::STRING: return T::String;
        case simdjson::dom::element_type::BOOL: return T::Bool;
        case simdjson::dom::element_type::NULL_VALUE: return T::Null;
    }
    return T::Null;
}

}  // namespace

struct JsonDocument::Storage {
    simdjson::dom::document document;
};

JsonDocument::JsonDocument() : storage_(std::make_unique<Storage>()) {}
// Defaulted here because unique_ptr can delete Storage only where that type is complete.
JsonDocument::~JsonDocument() = default;

std::shared_ptr<const JsonDocument> JsonDocument::Parse(const std::string& text, std::string* error) {
    std::shared_ptr<JsonDocument> doc(new JsonDocument());
    // The top value's own level comes on top of the nesting allowed below it.
    simdjson::dom::parser parser;
    // Allocating up front is what hands the parser the depth limit; a failure here skips the parse
    // and shares its error report.
    simdjson::error_code failed = parser.allocate(text.size(), kMaxJsonDepth + 1);
    Element root;
    // The result goes into the document's own storage, not the parser's, so the nodes stay valid
    // after the local parser is gone.
    if (!failed) failed = parser.parse_into_document(doc->storage_->document, text).get(root);
    if (failed) {
        if (error)
            *error = failed == simdjson::DEPTH_ERROR
                         ? "arrays and objects are nested deeper than " + std::to_string(kMaxJsonDepth)
                         : simdjson::error_message(failed);
        return nullptr;
    }
    doc->root_ = JsonNode::Of(&root);
    return doc;
}

// Copies the element's bytes, so callers may pass the address of a local.
JsonNode JsonNode::Of(const void* parserElement) {
    const auto& element = *static_cast<const Element*>(parserElement);
    JsonNode node;
    std::memcpy(node.element_, parserElement, sizeof element);
    node.valid_ = true;
    node.type_ = TypeOf(element);
    return node;
}

// The accessors are asked only after type() said so; a wrong one gives the type's zero.
bool JsonNode::AsBool() const {
    bool v = false;
    return valid_ && !ElementOf(element_).get_bool().get(v) && v;
}

int64_t JsonNode::AsInt() const {
    int64_t v = 0;
    return valid_ && !ElementOf(element_).get_int64().get(v) ? v : 0;
}

uint64_t JsonNode::AsUInt() const {
    uint64_t v = 0;
    return valid_ && !ElementOf(element_).get_uint64().get(v) ? v : 0;
}

double JsonNode::AsDouble() const {
    double v = 0;
    return valid_ && !ElementOf(element_).get_double().get(v) ? v : 0;
}

double JsonNode::AsNumber() const {
    switch (type()) {
        case Type::Int: return static_cast<double>(AsInt());
        // Above 2^53 the double may be rounded: 9223372036854775809 becomes 9223372036854775808.
        case Type::UInt: return static_cast<double>(AsUInt());
        case Type::Double: return AsDouble();
        default: return 0;
    }
}

std::string_view JsonNode::AsString() const {
    std::string_view v;
    return valid_ && !ElementOf(element_).get_string().get(v) ? v : std::string_view();
}

size_t JsonNode::Size() const {
    if (!valid_) return 0;
    const Element element = ElementOf(element_);
    simdjson::dom::array array;
    if (!element.get_array().get(array)) return array.size();
    simdjson::dom::object object;
    if (!element.get_object().get(object)) return object.size();
    return 0;
}

bool JsonNode::Find(std::string_view name, JsonNode& value) const {
    simdjson::dom::object object;
    Element member;
    // valid_ is tested first because the zeroed bytes of a default node are no element to ask.
    // simdjson's get returns an error code, so true means failure, and `value` is then left alone.
    if (!valid_ || ElementOf(element_).get_object().get(object) || object.at_key(name).get(member)) return false;
    value = Of(&member);
    return true;
}

void JsonNode::VisitChildren(Visitor visit, void* context) const {
    if (!valid_) return;
    const Element element = ElementOf(element_);
    simdjson::dom::array array;
    if (!element.get_array().get(array)) {
        for (Element child : array) visit(context, {}, Of(&child));
        return;
    }
    simdjson::dom::object object;
    if (!element.get_object().get(object))
        for (simdjson::dom::key_value_pair member : object) visit(context, member.key, Of(&member.value));
}

}  // namespace engine::json
