#pragma once
// The save file's JSON writer. Its exact text is part of the file format, so it is ours and
// not a library's: one line, no white space, pure ASCII, numbers in their shortest round-trip
// form with "." as separator whatever the locale.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json/JsonDocument.h"

namespace engine::json {

class SaveJsonWriter {
public:
    SaveJsonWriter() = default;
    // Reserves room for about this many bytes of text up front.
    explicit SaveJsonWriter(std::size_t reserveBytes) { text_.reserve(reserveBytes); }

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    // Shortest text that reads back as the same float; 1.0f is "1". NaN and infinity have no
    // JSON form: they are written as 0 with a warning.
    void Float(float value);
    // Shortest text that reads back as the same double; NaN and infinity as for Float.
    void Double(double value);
    // Warns that the record field `name` held NaN or infinity (it is then written as its default).
    void ReportNonFinite(std::string_view name);
    // A JSON string; everything outside 0x20..0x7E is escaped, invalid UTF-8 becomes \uFFFD.
    void String(std::string_view utf8);

    void BeginObject();
    // The next member's name; the member's value follows with one of the calls above.
    void Key(std::string_view name);
    // The same with the name already in its written form, from QuotedKey (field tables
    // build theirs once).
    void QuotedKeyAsIs(std::string_view quoted);
    static std::string QuotedKey(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    // A value read from a file, written back with the same members in the same order.
    // Integers stay integers; other numbers are written shortest. Deep nesting is fine.
    void WriteNode(const nlohmann::ordered_json& node);
    // The same for a value of the save file's parsed text.
    void WriteNode(const JsonNode& node);

    const std::string& Text() const { return text_; }
    // Moves the text out and leaves the writer empty.
    std::string TakeText();

private:
    void BeforeValue() {
        if (needComma_) text_ += ',';
        needComma_ = true;
    }
    template <class N>
    void Number(N value);
    void Scalar(const nlohmann::ordered_json& node);
    void AppendEscaped(std::string_view utf8);

    std::string text_;
    // A value or a closed container was just written, so the next item needs a separator.
    bool needComma_ = false;
};

}  // namespace engine::json
