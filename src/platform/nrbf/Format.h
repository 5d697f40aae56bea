/*
 * Gives the reader and the writer one set of byte codes for the stream, plus the mappings between
 * those codes and ElementKind. The writer turns a kind into a code with PrimitiveOf; the reader
 * turns a byte back with ElementKindOf and sizes an array's payload with PrimitiveSize. A
 * primitive type added here needs a case in all three functions and in the switches of the reader
 * and the writer, or the two sides stop agreeing.
 */
#pragma once
// Record and type codes of the binary object-graph stream, shared by the writer and the reader.
// Only the codes our files use are listed.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/nrbf/Value.h"

namespace engine::nrbf::format {

enum RecordType : uint8_t {
    kHeader = 0,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// How a class declares each member.
enum BinaryType : uint8_t { kPrimitiveType = 0, kStringType = 1, kObjectType = 2, kClassType = 4 };

enum PrimitiveType : uint8_t {
    kBoolean = 1,
    kByte = 2,
    kDouble = 6,
    kInt32 = 8,
    kInt64 = 9,
    kSingle = 11,
};

// BinaryArray shape: one dimension, zero-based.
inline constexpr uint8_t kSingleArray = 0;

inline constexpr int32_t kRootId = 1;
inline constexpr int32_t kHeaderId = -1;

// Empty for kinds such as String and Object, which is how WriteArray knows to write an array of
// references.
inline constexpr std::optional<PrimitiveType> PrimitiveOf(ElementKind kind) {
    switch (kind) {
        case ElementKind::Bool: return kBoolean;
        case ElementKind::Byte: return kByte;
        case ElementKind::Int32: return kInt32;
        case ElementKind::Int64: return kInt64;
        case ElementKind::Single: return kSingle;
        case ElementKind::Double: return kDouble;
        default: return std::nullopt;
    }
}

// Takes the raw byte rather than the enum, so an unknown code ends as nullopt before anything
// casts it.
inline constexpr std::optional<ElementKind> ElementKindOf(uint8_t primitive) {
    switch (primitive) {
        case kBoolean: return ElementKind::Bool;
        case kByte: return ElementKind::Byte;
        case kInt32: return ElementKind::Int32;
        case kInt64: return ElementKind::Int64;
        case kSingle: return ElementKind::Single;
        case kDouble: return ElementKind::Double;
        default: return std::nullopt;
    }
}

inline constexpr size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case kBoolean:
        case kByte: return 1;
        case kInt32:
        case kSingle: return 4;
        case kInt64:
        case kDouble: return 8;
    }
    return 0;
}

}  // namespace engine::nrbf::format
