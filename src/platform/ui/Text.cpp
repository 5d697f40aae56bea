#include "platform/ui/Text.h"

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Text, MOTEL_METHOD(Text, SetText));

namespace {
constexpr const char* kAnchorNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
constexpr int kAnchorCount = sizeof(kAnchorNames) / sizeof(kAnchorNames[0]);
}  // namespace

const char* TextAnchorName(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return i >= 0 && i < kAnchorCount ? kAnchorNames[i] : nullptr;
}

}  // namespace engine::ui

bool engine::json::Codec<engine::ui::TextAnchor>::Read(const nlohmann::ordered_json& node,
                                                       engine::ui::TextAnchor& out) {
    for (int i = 0; i < engine::ui::kAnchorCount; ++i) {
        if ((node.is_string() && node.get_ref<const std::string&>() == engine::ui::kAnchorNames[i]) ||
            (node.is_number_integer() && node.get<int64_t>() == i)) {
            out = static_cast<engine::ui::TextAnchor>(i);
            return true;
        }
    }
    return false;
}
