// Right-to-left shaping of any text: never a crash, and shaping twice equals shaping once.
#include "FuzzTarget.h"

#include "platform/text/TextShaper.h"

MOTEL_FUZZ_TARGET(TextShaper) {
    fuzz::Quiet();
    if (size == 0) return;
    // The first byte picks the options, the rest is the text.
    const engine::text::ShapeOptions options{.keepVowelMarks = (data[0] & 1) != 0,
                                             .useEasternArabicDigits = (data[0] & 2) != 0};
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::optional<std::string> once = engine::text::ShapeForDisplay(text, options);
    if (!once) return;
    std::optional<std::string> twice = engine::text::ShapeForDisplay(*once, options);
    MOTEL_FUZZ_CHECK(twice && *twice == *once);
    engine::text::IsShapedForDisplay(*once);
    engine::text::IsRightToLeft(text);
}
