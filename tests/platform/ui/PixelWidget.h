#pragma once
// A widget placed in screen pixels on a canvas that does not scale: tests that press at points.
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

// A raycast-target widget with its lower-left corner at `at` (pixels, y up) under `parent`.
inline engine::GameObject* PixelWidget(engine::Runtime& runtime, engine::Transform& parent, const std::string& name,
                                       engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* go = runtime.CreateObject(name, &parent);
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    go->AddComponent<engine::ui::Image>();
    return go;
}

// A vertical list view of 200 x 100 pixels at `at` whose rows are 400 high, scrolled to the top.
inline engine::ui::ScrollRect* PixelListView(engine::Runtime& runtime, engine::Transform& parent, engine::Vector2 at) {
    engine::GameObject* view = PixelWidget(runtime, parent, "List", at, {200, 100});
    engine::GameObject* rows = PixelWidget(runtime, view->transform(), "Rows", {0, -300}, {200, 400});
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->content = rows->GetComponent<engine::ui::RectTransform>();
    scroll->horizontal = false;
    return scroll;
}
