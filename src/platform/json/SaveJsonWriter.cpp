/*
 * Appends JSON to one string, text_, while needComma_ tracks whether a comma is due. Values call
 * BeforeValue ahead of their text, opening a container clears the flag, closing one sets it, and a
 * key tests it, then clears it for its value. Callers pair each Begin with its End and give every
 * object member a key before its value. The two WriteNode overloads replay an already parsed tree
 * through these same calls.
 */
#include "platform/json/SaveJsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/runtime/Log.h"

namespace engine::json {
namespace {

// Bytes that go into a string as they are: printable ASCII except '"' and '\'.
constexpr std::array<bool, 256> kPlainByte = [] {
    // The index is an unsigned byte. Control characters, 0x7F and everything from 0x80 up stay
    // false, so they end a plain run in AppendEscaped.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c <= 0x7E; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

constexpr uint32_t kReplacementChar = 0xFFFD;

}  // namespace

void SaveJsonWriter::Null() {
    BeforeValue();
    text_ += "null";
}

void SaveJsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

template <class N>
void SaveJsonWriter::Number(N value) {
    if constexpr (std::is_floating_point_v<N>) {
        if (!std::isfinite(value)) {
            Log::Warning("JSON writer: a number that is NaN or infinite was written as 0");
            value = 0;
        }
        // -0 would read back as the integer 0 and be written "0" the next time: one text for both.
        if (value == 0) value = 0;
    }
    BeforeValue();
    // Room for the longest results, 20 characters for a 64-bit integer and 24 for a double such as
    // -1.7976931348623157e+308, so to_chars cannot run out of space.
    char buf[32];
    // Without a format to_chars gives the shortest text that reads back exactly, and it
    // never looks at the locale.
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    text_.append(buf, end);
}

void SaveJsonWriter::ReportNonFinite(std::string_view name) {
    Log::Warning("JSON writer: the field " + std::string(name) + " was NaN or infinite; its default was written");
}

void SaveJsonWriter::Int(int64_t value) { Number(value); }
void SaveJsonWriter::UInt(uint64_t value) { Number(value); }
// Kept apart from Double so the shortest text is found for the float itself: 0.1f gives 0.1, but
// widened to double it would give 0.10000000149011612.
void SaveJsonWriter::Float(float value) { Number(value); }
void SaveJsonWriter::Double(double value) { Number(value); }

void SaveJsonWriter::String(std::string_view utf8) {
    BeforeValue();
    text_ += '"';
    AppendEscaped(utf8);
    text_ += '"';
}

void SaveJsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    // From here the flag speaks for the members, and the first takes no comma. Outer levels need
    // no saved flag, since EndObject sets it to true: in {"a":{},"b":1} that puts the comma before
    // "b".
    needComma_ = false;
}

void SaveJsonWriter::Key(std::string_view name) {
    if (needComma_) text_ += ',';
    text_ += '"';
    AppendEscaped(name);
    text_ += "\":";
    needComma_ = false;
}

// The text goes in unescaped, so it must be in the form QuotedKey gives: quoted, escaped and
// ending in a colon.
void SaveJsonWriter::QuotedKeyAsIs(std::string_view quoted) {
    if (needComma_) text_ += ',';
    text_ += quoted;
    needComma_ = false;
}

std::string SaveJsonWriter::QuotedKey(std::string_view name) {
    SaveJsonWriter w;
    w.Key(name);
    return w.TakeText();
}

void SaveJsonWriter::EndObject() {
    text_ += '}';
    needComma_ = true;
}

void SaveJsonWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
    needComma_ = false;
}

void SaveJsonWriter::EndArray() {
    text_ += ']';
    needComma_ = true;
}

std::string SaveJsonWriter::TakeText() {
    std::string out = std::move(text_);
    // A moved-from string has unspecified contents; clearing it and the flag lets the writer start
    // a new text.
    text_.clear();
    needComma_ = false;
    return out;
}

void SaveJsonWriter::Scalar(const nlohmann::ordered_json& node) {
    using Type = nlohmann::ordered_json::value_t;
    switch (node.type()) {
        case Type::boolean: Bool(node.get<bool>()); break;
        case Type::number_integer: Int(node.get<int64_t>()); break;
        case Type::number_unsigned: UInt(node.get<uint64_t>()); break;
        case Type::number_float: Double(node.get<double>()); break;
        case Type::string: String(node.get_ref<const std::string&>()); break;
        default: Null(); break;  // null; binary and discarded never come from a parsed file
    }
}

void SaveJsonWriter::WriteNode(const nlohmann::ordered_json& node) {
    // An explicit stack instead of recursion: a damaged file nested a million levels deep
    // must not overflow the call stack.
    struct Open {
        const nlohmann::ordered_json* container;
        nlohmann::ordered_json::const_iterator next;
    };
    // Holds the containers whose opening bracket is written and whose closing one is still due,
    // innermost last. The entries point into `node`'s tree and copy nothing of it.
    std::vector<Open> stack;
    auto write = [&](const nlohmann::ordered_json& value) {
        if (value.is_object()) {
            BeginObject();
            stack.push_back({&value, value.cbegin()});
        } else if (value.is_array()) {
            BeginArray();
            stack.push_back({&value, value.cbegin()});
        } else {
            Scalar(value);
        }
    };
    write(node);
    while (!stack.empty()) {
        Open& top = stack.back();
        const bool isObject = top.container->is_object();
        // Checked before the next child is read, so an empty container closes at once as {} or [].
        if (top.next == top.container->cend()) {
            isObject ? EndObject() : EndArray();
            stack.pop_back();
            continue;
        }
        if (isObject) Key(top.next.key());
        // Refers into the tree, not the stack, so it stays good when the stack grows.
        const nlohmann::ordered_json& child = *top.next;
        ++top.next;  // before write(), which may grow the stack and move `top`
        write(child);
    }
}

void SaveJsonWriter::WriteNode(const JsonNode& node) {
    // Recursion is safe here: a parsed document nests no deeper than kMaxJsonDepth.
    switch (node.type()) {
        case JsonNode::Type::Null: Null(); break;
        case JsonNode::Type::Bool: Bool(node.AsBool()); break;
        case JsonNode::Type::Int: Int(node.AsInt()); break;
        case JsonNode::Type::UInt: UInt(node.AsUInt()); break;
        case JsonNode::Type::Double: Double(node.AsDouble()); break;
        case JsonNode::Type::String: String(node.AsString()); break;
        case JsonNode::Type::Array:
            BeginArray();
            node.ForEachElement([this](const JsonNode& element) { WriteNode(element); });
            EndArray();
            break;
        case JsonNode::Type::Object:
            BeginObject();
            node.ForEachMember([this](std::string_view name, const JsonNode& value) {
                Key(name);
                WriteNode(value);
            });
            EndObject();
            break;
    }
}

void SaveJsonWriter::AppendEscaped(std::string_view utf8) {
    auto appendU = [this](uint32_t unit) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        char buf[6] = {
            '\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF], kHex[unit & 0xF]};
        text_.append(buf, sizeof buf);
    };
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t runStart = i;
        while (i < n && kPlainByte[s[i]]) ++i;
        text_.append(utf8.data() + runStart, i - runStart);
        if (i == n) break;

        const unsigned char c = s[i];
        if (c < 0x80) {
            switch (c) {
                case '"': text_ += "\\\""; break;
                case '\\': text_ += "\\\\"; break;
                case '\b': text_ += "\\b"; break;
                case '\t': text_ += "\\t"; break;
                case '\n': text_ += "\\n"; break;
                case '\f': text_ += "\\f"; break;
                case '\r': text_ += "\\r"; break;
                default: appendU(c); break;
            }
            ++i;
            continue;
        }

        // A multi-byte sequence. The allowed range of the second byte excludes overlong
        // forms, UTF-16 surrogates and code points past U+10FFFF. A broken sequence becomes
        // one U+FFFD for its valid prefix, and decoding resumes at the offending byte.
        int length = 0;
        uint32_t code = 0;
        unsigned char secondLow = 0x80, secondHigh = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
            if (c == 0xE0) secondLow = 0xA0;
            if (c == 0xED) secondHigh = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
            if (c == 0xF0) secondLow = 0x90;
            if (c == 0xF4) secondHigh = 0x8F;
        } else {
            // 0x80 to 0xBF, 0xC0, 0xC1 and 0xF5 to 0xFF cannot start a sequence; each such byte is
            // replaced on its own.
            appendU(kReplacementChar);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++j) {
            const unsigned char low = k == 1 ? secondLow : 0x80;
            const unsigned char high = k == 1 ? secondHigh : 0xBF;
            // The end test comes first, so a sequence cut off by the end of the string counts as
            // broken without reading past it.
            if (j >= n || s[j] < low || s[j] > high) {
                complete = false;
                break;
            }
            code = (code << 6) | (s[j] & 0x3F);
        }
        // j is at least i + 1, so the loop moves on even after a broken sequence. E2 82 41 stops
        // at 41: one U+FFFD, then a plain A.
        i = j;
        if (!complete) {
            appendU(kReplacementChar);
        } else if (code >= 0x10000) {
            code -= 0x10000;
            appendU(0xD800 + (code >> 10));
            appendU(0xDC00 + (code & 0x3FF));
        } else {
            appendU(code);
        }
    }
}

}  // namespace engine::json
