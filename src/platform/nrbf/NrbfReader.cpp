/*
 * Turns a binary object-graph stream into one nested Value in two passes: the records are read
 * front to back into a table of nodes keyed by id, then references are followed from the root id
 * and each child is moved into its parent. StreamReader does both; its methods share the read
 * position, the value budget and the first error. A step that fails has already recorded the
 * reason, so callers just pass the failure on. ReadGraph and ReadStringRoot log a refused stream,
 * while SalvageStringRoot bypasses the reader and takes what text is there.
 */
#include "platform/nrbf/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/nrbf/Format.h"
#include "platform/runtime/Log.h"

namespace engine::nrbf {
namespace {

using namespace format;

// Values a stream may hold beyond one per byte.
constexpr size_t kValueAllowance = 4096;

// An object of the stream before the references it holds are resolved.
struct Node {
    Value value;  // an Object, an Array or a string
    // (member or element index, referenced object id)
    std::vector<std::pair<size_t, int32_t>> references;
    bool used = false;  // taken by the root or by a reference (each object at most once)
};

// Good for one Read() only, since reading uses up the position and resolving empties the nodes. It
// keeps a view of the bytes, which must outlive it.
class StreamReader {
public:
    explicit StreamReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Resolving waits until the end record has been seen, so a record may refer to an object that
    // comes later in the stream. Clearing parsing_ drops the byte position from later errors,
    // because by then it would only point at the end.
    std::optional<Value> Read() {
        int32_t rootId = 0;
        if (!ReadHeader(rootId) || !ReadRecords()) return std::nullopt;
        parsing_ = false;
        return Resolve(rootId, 0);
    }

    const std::string& Error() const { return error_; }

private:
    // ---- failure ----

    bool Fail(const std::string& why) {
        // The first reason wins; a later failure leaves it alone.
        if (error_.empty()) {
            error_ = parsing_ ? why + " (at byte " + std::to_string(pos_) + ")" : why;
        }
        return false;
    }

    // ---- scalars ----

    bool Need(size_t n) {
        // Subtracting avoids the wrap-around that pos_ + n could suffer with a huge n. It relies
        // on pos_ never passing the end, which holds because each read calls this before
        // advancing. With 10 bytes and pos_ at 8, a request for 4 fails as 2 < 4.
        if (bytes_.size() - pos_ < n) return Fail("the stream is truncated");
        return true;
    }
    bool U8(uint8_t& out) {
        if (!Need(1)) return false;
        out = bytes_[pos_++];
        return true;
    }
    bool U32(uint32_t& out) {
        if (!Need(4)) return false;
        out = 0;
        // Lowest byte first, whatever the host's byte order: 01 02 00 00 gives 1 + 2 * 256 = 513.
        // Widening before the shift keeps the top byte out of an int's sign bit.
        for (int i = 0; i < 4; ++i) out |= uint32_t{bytes_[pos_++]} << (8 * i);
        return true;
    }
    bool U64(uint64_t& out) {
        if (!Need(8)) return false;
        out = 0;
        for (int i = 0; i < 8; ++i) out |= uint64_t{bytes_[pos_++]} << (8 * i);
        return true;
    }
    bool I32(int32_t& out) {
        uint32_t u = 0;
        if (!U32(u)) return false;
        // FF FF FF FF becomes -1, so callers must check ids, counts and lengths for negative
        // values themselves.
        out = static_cast<int32_t>(u);
        return true;
    }
    // Byte count as a 7-bit variable-length integer (at most 5 bytes), then the bytes.
    bool Text(std::string& out) {
        uint64_t length = 0;
        // Each byte gives 7 bits, lowest group first, and its high bit says another follows: AC 02
        // is 44 + (2 << 7) = 300. Shifts run 0, 7, 14, 21, 28, so a sixth byte is refused. Five
        // groups make 35 bits, hence the 64-bit length.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) return Fail("a string length is malformed");
            uint8_t b = 0;
            if (!U8(b)) return false;
            length |= uint64_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) break;
        }
        if (length > kMaxStringBytes) {
            return Fail("a string of " + std::to_string(length) + " bytes is too long");
        }
        if (!Need(length)) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    // Reads one raw value with no record type in front of it; the caller supplies the type, which
    // was stated earlier in the record.
    bool Primitive(uint8_t type, Value& out) {
        switch (type) {
            case kBoolean:
            case kByte: {
                uint8_t b = 0;
                if (!U8(b)) return false;
                // The type held in Data is what tells a bool from a byte later. Without the
                // explicit Data on both arms, the conditional would turn both into an int. Any
                // non-zero byte counts as true.
                out.data = type == kBoolean ? Value::Data{b != 0} : Value::Data{b};
                return true;
            }
            case kInt32: {
                int32_t v = 0;
                if (!I32(v)) return false;
                out.data = v;
                return true;
            }
            case kSingle: {
                uint32_t v = 0;
                if (!U32(v)) return false;
                out.data = std::bit_cast<float>(v);
                return true;
            }
            case kInt64:
            case kDouble: {
                uint64_t v = 0;
                if (!U64(v)) return false;
                // Data on both arms again: a bare conditional would convert the integer to double
                // and lose digits of large values.
                out.data =
                    type == kInt64 ? Value::Data{static_cast<int64_t>(v)} : Value::Data{std::bit_cast<double>(v)};
                return true;
            }
        }
        return Fail("primitive type " + std::to_string(type) + " is not supported");
    }

    // ---- budgets ----

    // Called before the values are allocated. Each value we write takes at least one byte of the
    // stream, so a stream may hold no more values than it has bytes (plus a little): a short
    // stream cannot make the reader allocate much, whatever lengths it claims.
    bool CountValues(size_t n) {
        // The count runs over the whole stream and is never reset. A 100-byte stream may hold 100
        // + 4096 = 4196 values, or kMaxValueCount if that is lower. An array of 10 costs 11: its
        // elements here, and one for the array itself in AddNode.
        valueCount_ += n;
        if (valueCount_ > std::min(kMaxValueCount, bytes_.size() + kValueAllowance))
            return Fail("the stream holds too many values for its size");
        return true;
    }
    // Checks the range before the cast, which would turn a negative length into a huge one, and
    // charges the elements to the budget so that callers may allocate afterwards. Zero is
    // accepted.
    bool ArrayLength(int32_t& out) {
        if (!I32(out)) return false;
        if (out < 0 || out > kMaxArrayLength) {
            return Fail("an array length of " + std::to_string(out) + " is out of range");
        }
        return CountValues(static_cast<size_t>(out));
    }
    // Only libraries read so far are known, so a library record must come before the first class
    // or array that names it.
    bool Library(std::string& name) {
        int32_t id = 0;
        if (!I32(id)) return false;
        auto it = libraries_.find(id);
        if (it == libraries_.end()) return Fail("library " + std::to_string(id) + " is unknown");
        name = it->second;
        return true;
    }

    // ---- records ----

    bool ReadHeader(int32_t& rootId) {
        // One type byte and four 32-bit numbers make 17 bytes, the size SalvageStringRoot skips.
        // headerId is read only to move past it, and rootId is first checked when Resolve looks it
        // up.
        uint8_t type = 0;
        int32_t headerId = 0, major = 0, minor = 0;
        if (!U8(type)) return false;
        if (type != kHeader) return Fail("the stream does not start with a header");
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) {
            return Fail("version " + std::to_string(major) + "." + std::to_string(minor) + " is not supported");
        }
        return true;
    }

    // Only an end record on the very last byte succeeds; running out of bytes before it is a
    // failure. Each turn consumes at least the type byte, so the loop ends.
    bool ReadRecords() {
        for (;;) {
            uint8_t type = 0;
            if (!U8(type)) return false;
            bool ok = false;
            switch (type) {
                case kMessageEnd:
                    if (pos_ != bytes_.size()) return Fail("data follows the end record");
                    return true;
                case kBinaryLibrary: ok = ReadLibrary(); break;
                case kClassWithMembersAndTypes: ok = ReadClass(); break;
                case kObjectString: ok = ReadTopLevelString(); break;
                case kArraySinglePrimitive: ok = ReadPrimitiveArray(); break;
                case kArraySingleString:
                case kArraySingleObject:
                case kBinaryArray: ok = ReadReferenceArray(type); break;
                default: return Fail("record type " + std::to_string(type) + " is not accepted");
            }
            if (!ok) return false;
        }
    }

    // Ids must be positive because 0 is what ReadClass and ReadReferenceArray take to mean "no
    // reference". A record is added after its contents, so strings inside it claim their ids
    // first.
    bool AddNode(int32_t id, Node node) {
        if (id <= 0) return Fail("object id " + std::to_string(id) + " is not valid");
        if (!CountValues(1)) return false;
        if (!nodes_.emplace(id, std::move(node)).second) {
            return Fail("object id " + std::to_string(id) + " appears twice");
        }
        return true;
    }

    // Libraries have their own table, so a library and an object may carry the same number.
    bool ReadLibrary() {
        int32_t id = 0;
        std::string name;
        if (!I32(id) || !Text(name)) return false;
        if (!libraries_.emplace(id, std::move(name)).second) {
            return Fail("library id " + std::to_string(id) + " appears twice");
        }
        return true;
    }

    // Unlike a string written inline in a member or element, this one is stored unused, so one
    // reference may claim it or it may be the root.
    bool ReadTopLevelString() {
        int32_t id = 0;
        Node node;
        std::string text;
        if (!I32(id) || !Text(text)) return false;
        node.value.data = std::move(text);
        return AddNode(id, std::move(node));
    }

    // The layout is in columns: all member names, then a type byte per member, then a primitive
    // code for the primitive members only, then the library id, and last the values. For an int
    // and a string member that means two names, two type bytes, one primitive code, the library,
    // then the values.
    bool ReadClass() {
        int32_t id = 0, count = 0;
        Object object;
        if (!I32(id) || !Text(object.className) || !I32(count)) return false;
        if (count < 0 || count > kMaxMemberCount) {
            return Fail("a member count of " + std::to_string(count) + " is out of range");
        }
        // Must precede the resize, so that the claimed count is paid for before memory is taken.
        if (!CountValues(static_cast<size_t>(count))) return false;
        object.members.resize(static_cast<size_t>(count));
        for (Member& m : object.members) {
            if (!Text(m.name)) return false;
        }
        std::vector<uint8_t> types(object.members.size());
        for (uint8_t& t : types) {
            if (!U8(t)) return false;
            if (t != kPrimitiveType && t != kStringType && t != kObjectType) {
                return Fail("member type " + std::to_string(t) + " is not accepted");
            }
        }
        // Kept parallel to the members so that one index serves both; the zeros left for other
        // members are never used.
        std::vector<uint8_t> primitives(types.size(), 0);
        for (size_t i = 0; i < types.size(); ++i) {
            if (types[i] != kPrimitiveType) continue;
            if (!U8(primitives[i])) return false;
            if (!ElementKindOf(primitives[i])) {
                return Fail("primitive type " + std::to_string(primitives[i]) + " is not supported");
            }
        }
        if (!Library(object.libraryName)) return false;
        Node node;
        for (size_t i = 0; i < types.size(); ++i) {
            Value& value = object.members[i].value;
            if (types[i] == kPrimitiveType) {
                if (!Primitive(primitives[i], value)) return false;
                continue;
            }
            uint8_t type = 0;
            if (!U8(type)) return false;
            int32_t reference = 0;
            if (!ReferenceValue(type, types[i] == kStringType, value, reference)) return false;
            // The member stays empty for now, and Resolve fills it by this index. An inline string
            // or a null leaves reference at 0 and needs no second pass.
            if (reference != 0) node.references.push_back({i, reference});
        }
        node.value.data = std::move(object);
        return AddNode(id, std::move(node));
    }

    // One value held by reference: an inline string, null, or (unless only a string may stand
    // here) a reference to another object of the stream, given back in `reference`.
    bool ReferenceValue(uint8_t type, bool stringOnly, Value& out, int32_t& reference) {
        switch (type) {
            case kObjectString: {
                int32_t id = 0;
                std::string text;
                if (!I32(id) || !Text(text)) return false;
                // Registered only to keep ids unique; nothing may refer to it again.
                Node marker;
                marker.used = true;
                if (!AddNode(id, std::move(marker))) return false;
                out.data = std::move(text);
                return true;
            }
            // Leaves `out` as the caller made it, an empty Value.
            case kObjectNull: return true;
            case kMemberReference:
                if (stringOnly) return Fail("a reference stands where a string was expected");
                // Whether the target exists and is still free can't be known yet, as it may come
                // later; Resolve checks both.
                if (!I32(reference)) return false;
                if (reference <= 0) return Fail("a reference to id " + std::to_string(reference));
                return true;
        }
        return Fail("record type " + std::to_string(type) + " is not accepted as a value");
    }

    bool ReadPrimitiveArray() {
        int32_t id = 0, length = 0;
        uint8_t primitive = 0;
        if (!I32(id) || !ArrayLength(length) || !U8(primitive)) return false;
        std::optional<ElementKind> kind = ElementKindOf(primitive);
        if (!kind) {
            return Fail("primitive type " + std::to_string(primitive) + " is not supported");
        }
        // Checks all the bytes before allocating: 1000 doubles need 8000 bytes left in the stream.
        // The value budget alone counts elements, not their size.
        if (!Need(static_cast<size_t>(length) * PrimitiveSize(static_cast<PrimitiveType>(primitive)))) {
            return false;
        }
        Array array;
        array.elementKind = *kind;
        array.elements.resize(static_cast<size_t>(length));
        for (Value& element : array.elements) {
            if (!Primitive(primitive, element)) return false;
        }
        Node node;
        node.value.data = std::move(array);
        return AddNode(id, std::move(node));
    }

    // Reads three kinds of record into one shape. The two plain kinds give just an id and a
    // length; kBinaryArray also states its shape, rank, element type, class name and library, and
    // counts as an Object array.
    bool ReadReferenceArray(uint8_t recordType) {
        int32_t id = 0, length = 0;
        Array array;
        array.elementKind = recordType == kArraySingleString ? ElementKind::String : ElementKind::Object;
        if (!I32(id)) return false;
        if (recordType == kBinaryArray) {
            uint8_t shape = 0, elementType = 0;
            int32_t rank = 0;
            if (!U8(shape) || !I32(rank)) return false;
            if (shape != kSingleArray || rank != 1) {
                return Fail("only one-dimensional zero-based arrays are accepted");
            }
            if (!ArrayLength(length) || !U8(elementType)) return false;
            if (elementType != kClassType) {
                return Fail("array element type " + std::to_string(elementType) + " is not accepted");
            }
            if (!Text(array.elementClass) || !Library(array.elementLibrary)) return false;
        } else if (!ArrayLength(length)) {
            return false;
        }
        bool stringOnly = array.elementKind == ElementKind::String;
        Node node;
        // Every element takes at least one byte unless nulls come in runs.
        array.elements.reserve(std::min(static_cast<size_t>(length), bytes_.size() - pos_));
        // Counts elements rather than records, since one run of nulls can add many.
        while (array.elements.size() < static_cast<size_t>(length)) {
            uint8_t type = 0;
            if (!U8(type)) return false;
            if (type == kObjectNullMultiple256 || type == kObjectNullMultiple) {
                uint32_t run = 0;
                uint8_t shortRun = 0;
                if (type == kObjectNullMultiple256 ? !U8(shortRun) : !U32(run)) return false;
                if (type == kObjectNullMultiple256) run = shortRun;
                // Compared with the room left, so the array can't grow past its stated length:
                // with length 5 and 3 elements read, a run may be 1 or 2. The nulls were already
                // charged by ArrayLength.
                if (run == 0 || run > static_cast<size_t>(length) - array.elements.size()) {
                    return Fail("a run of nulls does not fit its array");
                }
                array.elements.resize(array.elements.size() + run);
                continue;
            }
            Value element;
            int32_t reference = 0;
            if (!ReferenceValue(type, stringOnly, element, reference)) return false;
            // Taken before the push, when the size is still the index this element is about to
            // get.
            if (reference != 0) node.references.push_back({array.elements.size(), reference});
            array.elements.push_back(std::move(element));
        }
        node.value.data = std::move(array);
        return AddNode(id, std::move(node));
    }

    // ---- references ----

    std::optional<Value> Resolve(int32_t id, int depth) {
        // Each level of nesting is a level of recursion, so this bounds the stack. The root is at
        // depth 0.
        if (depth > kMaxDepth) {
            Fail("objects are nested deeper than " + std::to_string(kMaxDepth));
            return std::nullopt;
        }
        auto it = nodes_.find(id);
        if (it == nodes_.end()) {
            Fail("object " + std::to_string(id) + " is referred to but missing");
            return std::nullopt;
        }
        Node& node = it->second;
        if (node.used) {
            Fail("object " + std::to_string(id) + " is referred to more than once");
            return std::nullopt;
        }
        // Set before the children are visited, so a cycle ends in an error: if 1 refers to 2 and 2
        // back to 1, the second visit to 1 finds it used. It also guards the move below, after
        // which the node has no value to give.
        node.used = true;
        Value value = std::move(node.value);
        // Nothing is inserted into nodes_ during this pass, so `node` stays valid through the
        // recursion. Nodes the root doesn't lead to are never visited and cause no error.
        for (auto [index, reference] : node.references) {
            std::optional<Value> child = Resolve(reference, depth + 1);
            if (!child) return std::nullopt;
            if (Object* object = value.Get<Object>()) {
                object->members[index].value = std::move(*child);
            } else {
                // Only classes and reference arrays record references, so what isn't an Object
                // here is an Array. Both already have their full size, which keeps the index in
                // range.
                value.Get<Array>()->elements[index] = std::move(*child);
            }
        }
        return value;
    }

    std::span<const uint8_t> bytes_;
    // Next unread byte; never beyond the end of bytes_.
    size_t pos_ = 0;
    bool parsing_ = true;
    std::string error_;
    size_t valueCount_ = 0;
    std::unordered_map<int32_t, std::string> libraries_;
    // Filled by AddNode and emptied value by value in Resolve.
    std::unordered_map<int32_t, Node> nodes_;
};

void LogRejected(const std::string& why) { Log::Warning("NRBF stream rejected: " + why); }

}  // namespace

// All or nothing: a failure anywhere gives nullopt and one warning, never a partly filled graph.
std::optional<Value> ReadGraph(std::span<const uint8_t> bytes) {
    StreamReader reader(bytes);
    std::optional<Value> root = reader.Read();
    if (!root) LogRejected(reader.Error());
    return root;
}

std::optional<std::string> ReadStringRoot(std::span<const uint8_t> bytes) {
    std::optional<Value> root = ReadGraph(bytes);
    if (!root) return std::nullopt;
    // ReadGraph has logged its own failures, so only a readable graph with another kind of root is
    // reported below.
    if (std::string* text = root->Get<std::string>()) return std::move(*text);
    LogRejected("its root is not a string");
    return std::nullopt;
}

// Expects the string record straight after the header and needs neither the rest of the text nor
// an end record. It logs nothing, and an empty result can mean either an unsuitable stream or an
// empty text.
std::string SalvageStringRoot(std::span<const uint8_t> bytes) {
    // After the 17 header bytes come the record type (1) and the object id (4), so the text's
    // length prefix starts at byte 22.
    constexpr size_t kHeaderBytes = 17, kTextStart = kHeaderBytes + 5;
    if (bytes.size() <= kTextStart || bytes[0] != kHeader || bytes[kHeaderBytes] != kObjectString) return "";
    size_t pos = kTextStart;
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Same length encoding as in Text, but a prefix cut off by the end of the stream gives an
        // empty result.
        if (shift > 28 || pos >= bytes.size()) return "";
        uint8_t b = bytes[pos++];
        length |= uint64_t{b & 0x7Fu} << shift;
        if (!(b & 0x80)) break;
    }
    // Takes the smallest of the three: a stated length of 300 with 100 bytes left yields 100. Text
    // refuses an overlong string, whereas here it is cut, possibly in the middle of a multi-byte
    // character.
    size_t available = std::min<uint64_t>({length, bytes.size() - pos, kMaxStringBytes});
    return {reinterpret_cast<const char*>(bytes.data() + pos), available};
}

}  // namespace engine::nrbf
