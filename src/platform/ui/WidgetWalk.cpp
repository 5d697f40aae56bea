/*
 * Walks the widgets depth first, handing each visitor call a frame, an alpha, tap blocking and the
 * masks above. WalkWidgets takes the starting values from each root canvas and Walker carries them
 * down, by value except for one shared stack of clips.
 */
#include "platform/ui/WidgetWalk.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"

namespace engine::ui {

namespace {

struct Walker {
    const std::function<void(const WidgetVisit&)>& visit;

    void Visit(GameObject& go, const WidgetFrame& parentFrame, float alpha, bool blocks,
               std::vector<ScreenClip>& clips) {
        // Returning here drops the whole branch, children included.
        if (!go.activeSelf() || go.IsDestroyed()) return;
        const RectTransform* rt = go.GetComponent<RectTransform>();
        WidgetFrame frame = rt ? ChildFrame(parentFrame, *rt) : parentFrame;
        if (auto* group = go.GetComponent<CanvasGroup>(); group && group->enabled()) {
            alpha *= group->alpha;
            // Once false it stays false further down; a group below can't turn blocking back on.
            blocks = blocks && group->blocksRaycasts;
        }
        // The visit refers to this call's frame and the live clip stack, so a visitor must copy
        // what it wants to keep.
        visit(WidgetVisit{go, frame, rt != nullptr, alpha, blocks, clips});
        const auto* mask = go.GetComponent<RectMask2D>();
        bool clipping = rt && mask && mask->enabled();
        // Pushed after the visit, so the mask clips its children and not its own object; the pop
        // below restores the stack for the siblings.
        if (clipping) clips.push_back({frame.toScreen.Inverse(), frame.rect});
        for (Transform* child : go.transform().children()) Visit(child->gameObject(), frame, alpha, blocks, clips);
        if (clipping) clips.pop_back();
    }
};

}  // namespace

bool WidgetVisit::Contains(Vector2 p) const {
    if (!hasRect || !frame.rect.Contains(frame.toScreen.Inverse().Apply(p))) return false;
    for (const ScreenClip& c : clips)
        if (!c.Contains(p)) return false;
    return true;
}

void WalkWidgets(const Runtime& runtime, Vector2 screen, const std::function<void(const WidgetVisit&)>& visit) {
    Walker walker{visit};
    for (Canvas* canvas : Canvas::RootCanvases(runtime)) {
        WidgetFrame frame = RootFrame(*canvas, screen);
        float alpha = 1;
        bool blocks = true;
        if (auto* group = canvas->GetComponent<CanvasGroup>(); group && group->enabled()) {
            alpha = group->alpha;
            blocks = group->blocksRaycasts;
        }
        std::vector<ScreenClip> clips;
        for (Transform* child : canvas->transform().children())
            walker.Visit(child->gameObject(), frame, alpha, blocks, clips);
    }
}

}  // namespace engine::ui
