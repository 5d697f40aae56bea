/*
 * Turns a value or a text into the bytes of a binary object-graph stream, all in memory.
 * WriteGraph checks the kind of the root and gives it to a GraphWriter, which writes one record
 * per queued value and queues the objects and arrays it meets on the way. Ids tie the parts
 * together: a reference is written first, and the record carrying its id follows later.
 * WriteStringRoot lays out the same bytes directly when the text is within the size limit. Refused
 * input gives an empty vector and a logged error.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <bit>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "platform/nrbf/Format.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/Log.h"

namespace engine::nrbf {
namespace {

using namespace format;

// Little-endian encoding of the stream's scalar and string types.
class ByteSink {
public:
    void U8(uint8_t v) { out_.push_back(v); }
    void U32(uint32_t v) {
        // Shifts instead of a memory copy, so the byte order does not depend on the machine:
        // 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // Byte count as a 7-bit variable-length integer, then the UTF-8 bytes.
    void Text(std::string_view text) {
        // What the reader would refuse is not written at all.
        if (text.size() > kMaxStringBytes) tooLong_ = true;
        // The flag is never cleared, so after one oversized string later texts are skipped too.
        // Scalars are still appended, which leaves a broken buffer that must be dropped by
        // checking TooLong() before Take().
        if (tooLong_) return;
        uint64_t n = text.size();
        // Seven bits go out per byte, lowest first, with the top bit set while more follow. For
        // 300 the cast keeps 0xAC of 0x1AC, then n becomes 2, giving AC 02.
        while (n >= 0x80) {
            U8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<uint8_t>(n));
        out_.insert(out_.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> Take() { return std::move(out_); }
    bool TooLong() const { return tooLong_; }

private:
    std::vector<uint8_t> out_;
    bool tooLong_ = false;
};

// Good for one Write call: the id counter, the declared libraries and the sink all carry over and
// are not reset.
class GraphWriter {
public:
    std::vector<uint8_t> Write(const Value& root) {
        sink_.U8(kHeader);
        sink_.I32(kRootId);
        sink_.I32(kHeaderId);
        sink_.I32(1);  // major version
        sink_.I32(0);  // minor version
        // This has to be the first NewId() call, so that the root record gets the kRootId already
        // named in the header. Only a pointer is queued, so the root must stay alive and unchanged
        // until Write returns.
        pending_.push_back({&root, NewId()});
        // Nested objects follow their parent, breadth first, as .NET orders them.
        while (!pending_.empty()) {
            // Copied out before the pop destroys the entry; WriteTopLevel may append further
            // entries to the same queue.
            auto [value, id] = pending_.front();
            pending_.pop_front();
            WriteTopLevel(*value, id);
        }
        sink_.U8(kMessageEnd);
        if (sink_.TooLong()) {
            Log::Error("NRBF writer: a string is longer than " + std::to_string(kMaxStringBytes) +
                       " bytes, more than the reader accepts; nothing was written");
            return {};
        }
        return sink_.Take();
    }

private:
    int32_t NewId() { return nextId_++; }

    // Only a root can arrive here as a string, since nested strings are written inline. Scalars
    // and null would produce no record, and neither WriteGraph nor WriteReferenceValue queues
    // them.
    void WriteTopLevel(const Value& value, int32_t id) {
        if (const auto* object = value.Get<Object>()) {
            WriteObject(*object, id);
        } else if (const auto* array = value.Get<Array>()) {
            WriteArray(*array, id);
        } else if (const auto* text = value.Get<std::string>()) {
            WriteString(*text, id);
        }
    }

    void WriteString(std::string_view text, int32_t id) {
        sink_.U8(kObjectString);
        sink_.I32(id);
        sink_.Text(text);
    }

    // A library is declared once, before the first record that names it.
    int32_t LibraryId(std::string_view name) {
        // An empty name and an explicit kGameLibrary give the same key, and so share one
        // declaration and id.
        std::string key(name.empty() ? kGameLibrary : name);
        auto it = libraries_.find(key);
        if (it != libraries_.end()) return it->second;
        int32_t id = NewId();
        sink_.U8(kBinaryLibrary);
        sink_.I32(id);
        sink_.Text(key);
        libraries_.emplace(std::move(key), id);
        return id;
    }

    void WriteObject(const Object& object, int32_t id) {
        // Must come before the class record starts, because it may emit a whole library record of
        // its own.
        int32_t library = LibraryId(object.libraryName);
        sink_.U8(kClassWithMembersAndTypes);
        sink_.I32(id);
        sink_.Text(object.className);
        sink_.I32(static_cast<int32_t>(object.members.size()));
        for (const Member& m : object.members) sink_.Text(m.name);
        // The layout goes by column, not by member: all names, all type tags, the primitive codes,
        // then the values. Members 7, "a" and null give the tags primitive, string, object, then a
        // single Int32 code, then after the library id four bytes, a string record and a null
        // record.
        for (const Member& m : object.members) {
            std::optional<PrimitiveType> primitive = PrimitiveOfValue(m.value);
            if (primitive) {
                sink_.U8(kPrimitiveType);
            } else {
                // A null value does not tell what it could have held, so it is declared as a plain
                // object.
                sink_.U8(m.value.Get<std::string>() ? kStringType : kObjectType);
            }
        }
        for (const Member& m : object.members) {
            if (std::optional<PrimitiveType> primitive = PrimitiveOfValue(m.value)) {
                sink_.U8(*primitive);
            }
        }
        sink_.I32(library);
        for (const Member& m : object.members) {
            if (std::optional<PrimitiveType> primitive = PrimitiveOfValue(m.value)) {
                WritePrimitive(m.value, *primitive);
            } else {
                WriteReferenceValue(m.value);
            }
        }
    }

    void WriteArray(const Array& array, int32_t id) {
        int32_t length = static_cast<int32_t>(array.elements.size());
        if (std::optional<PrimitiveType> primitive = PrimitiveOf(array.elementKind)) {
            sink_.U8(kArraySinglePrimitive);
            sink_.I32(id);
            sink_.I32(length);
            sink_.U8(*primitive);
            // Elements are bare values without tags, so each must take the width of the declared
            // type. A mismatched one is logged and still written, as zero, to keep the count equal
            // to the length.
            for (const Value& element : array.elements) {
                if (PrimitiveOfValue(element) != primitive) {
                    Log::Error("NRBF writer: an element of a primitive array has another kind");
                }
                WritePrimitive(element, *primitive);
            }
            return;
        }
        if (array.elementKind == ElementKind::String) {
            sink_.U8(kArraySingleString);
            sink_.I32(id);
            sink_.I32(length);
        } else if (array.elementClass.empty()) {
            sink_.U8(kArraySingleObject);
            sink_.I32(id);
            sink_.I32(length);
        } else {
            // Fetched before the array record begins, for the same reason as in WriteObject.
            int32_t library = LibraryId(array.elementLibrary);
            sink_.U8(kBinaryArray);
            sink_.I32(id);
            sink_.U8(kSingleArray);
            sink_.I32(1);  // rank
            sink_.I32(length);
            sink_.U8(kClassType);
            sink_.Text(array.elementClass);
            sink_.I32(library);
        }
        for (const Value& element : array.elements) {
            // String arrays take strings and nulls; the other kinds that get here take whatever is
            // not a primitive.
            bool fits = array.elementKind == ElementKind::String ? element.IsNull() || element.Get<std::string>()
                                                                 : !PrimitiveOfValue(element);
            if (!fits) {
                Log::Error("NRBF writer: an array element does not fit the array's kind");
                // The null fills the slot, so later elements keep their index and the stream holds
                // as many as the length promised.
                sink_.U8(kObjectNull);
                continue;
            }
            WriteReferenceValue(element);
        }
    }

    // Strings inline, objects and arrays as references to records that follow, null as null.
    void WriteReferenceValue(const Value& value) {
        if (const auto* text = value.Get<std::string>()) {
            // The id is not remembered, so equal strings are each written in full.
            WriteString(*text, NewId());
        } else if (value.Get<Object>() || value.Get<Array>()) {
            // The id is reserved now and queued with the pointer, so the later record carries the
            // number this reference names. Each position gets its own id, even when two objects
            // have equal contents.
            int32_t id = NewId();
            sink_.U8(kMemberReference);
            sink_.I32(id);
            pending_.push_back({&value, id});
        } else {
            sink_.U8(kObjectNull);
        }
    }

    // Judges by what the value holds now; strings, objects, arrays and null give nullopt.
    static std::optional<PrimitiveType> PrimitiveOfValue(const Value& value) {
        if (value.Get<bool>()) return kBoolean;
        if (value.Get<uint8_t>()) return kByte;
        if (value.Get<int32_t>()) return kInt32;
        if (value.Get<int64_t>()) return kInt64;
        if (value.Get<float>()) return kSingle;
        if (value.Get<double>()) return kDouble;
        return std::nullopt;
    }

    // A value of another kind is written as zero, so the stream stays well formed.
    void WritePrimitive(const Value& value, PrimitiveType type) {
        // The zero fallback matters only for array elements, as WriteObject derives the type from
        // the value itself.
        switch (type) {
            case kBoolean: {
                const bool* v = value.Get<bool>();
                sink_.U8(v && *v ? 1 : 0);
                break;
            }
            case kByte: {
                const uint8_t* v = value.Get<uint8_t>();
                sink_.U8(v ? *v : 0);
                break;
            }
            case kInt32: {
                const int32_t* v = value.Get<int32_t>();
                sink_.I32(v ? *v : 0);
                break;
            }
            case kInt64: {
                const int64_t* v = value.Get<int64_t>();
                sink_.U64(static_cast<uint64_t>(v ? *v : 0));
                break;
            }
            case kSingle: {
                const float* v = value.Get<float>();
                // The bit pattern is kept exactly: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
                sink_.U32(std::bit_cast<uint32_t>(v ? *v : 0.0f));
                break;
            }
            case kDouble: {
                const double* v = value.Get<double>();
                sink_.U64(std::bit_cast<uint64_t>(v ? *v : 0.0));
                break;
            }
        }
    }

    ByteSink sink_;
    // One counter serves objects, arrays, strings and libraries, so no two records of a stream
    // share an id.
    int32_t nextId_ = kRootId;
    std::map<std::string, int32_t, std::less<>> libraries_;
    // Pointers into the caller's graph, not owned, each with the id its record must carry.
    std::deque<std::pair<const Value*, int32_t>> pending_;
};

}  // namespace

std::vector<uint8_t> WriteStringRoot(std::string_view text) {
    // The save file's whole stream, as the graph writer lays out a string root, into one
    // buffer of its final size: the text is copied once.
    if (text.size() > kMaxStringBytes) return GraphWriter().Write(Value{std::string(text)});  // refused, logged
    std::vector<uint8_t> out;
    // The fixed parts take 23 bytes and the length at most 4, because the text is capped at 64
    // MiB, so 32 extra bytes are enough to avoid a regrowth.
    out.reserve(text.size() + 32);
    auto u8 = [&](uint8_t v) { out.push_back(v); };
    auto i32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    u8(kHeader);
    i32(kRootId);
    i32(kHeaderId);
    i32(1);  // major version
    i32(0);  // minor version
    u8(kObjectString);
    i32(kRootId);
    // Same length encoding as ByteSink::Text, and the two must stay in step. The exit test sits
    // inside the loop so that an empty text still gets its single zero byte.
    for (uint64_t n = text.size();; n >>= 7) {
        if (n < 0x80) {
            u8(static_cast<uint8_t>(n));
            break;
        }
        u8(static_cast<uint8_t>(n | 0x80));
    }
    out.insert(out.end(), text.begin(), text.end());
    u8(kMessageEnd);
    return out;
}

std::vector<uint8_t> WriteGraph(const Value& root) {
    // Tested before anything is written: an array, a scalar or null as root is turned away here.
    if (!root.Get<Object>() && !root.Get<std::string>()) {
        Log::Error("NRBF writer: the root of a graph must be an object or a string");
        return {};
    }
    return GraphWriter().Write(root);
}

}  // namespace engine::nrbf
