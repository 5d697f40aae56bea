/*
 * Four keys pick fixed pairs of position and sprite, and one shared cut-out is laid over the
 * chosen target.
 */
#include "core/Testing.h"

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/ui/Image.h"

using engine::input::Input;
using engine::input::KeyCode;

void Testing::Update() {
    if (Input::GetKeyDown(KeyCode::A)) MoveCutOutToTarget(0, 0);
    if (Input::GetKeyDown(KeyCode::S)) MoveCutOutToTarget(1, 0);
    if (Input::GetKeyDown(KeyCode::D)) MoveCutOutToTarget(2, 0);
    if (Input::GetKeyDown(KeyCode::F)) MoveCutOutToTarget(3, 1);
}

void Testing::MoveCutOutToTarget(size_t position, size_t sprite) {
    // With three positions, F asks for index 3 and returns here, before the cut-out is touched.
    if (position >= positions.size() || sprite >= hallowImgs.size()) return;
    engine::ui::RectTransform* target = positions[position].Get();
    engine::ui::RectTransform* cutOut = cutOutImg.Get();
    if (!target || !cutOut) return;
    // Anchors and anchored position are relative to the parent, so the cut-out joins the target's
    // parent before copying them; under another parent the same numbers could mean another place.
    cutOut->transform().SetParent(target->transform().parent(), true);
    cutOut->pivot = target->pivot;
    cutOut->anchorMin = target->anchorMin;
    cutOut->anchorMax = target->anchorMax;
    cutOut->sizeDelta = target->sizeDelta;
    cutOut->anchoredPosition = target->anchoredPosition;
    if (auto* image = cutOut->GetComponent<engine::ui::Image>()) image->sprite = hallowImgs[sprite];
    cutOut->transform().localScale = target->transform().localScale;
    // Without this parent the cut-out stays beside the target, under the target's own parent.
    if (engine::GameObject* parent = cutOutParent.Get()) {
        cutOut->transform().SetParent(&parent->transform(), true);
        cutOut->transform().SetSiblingIndex(0);
    }
}

void Testing::BtnPressed(const std::string& btn) { engine::Log::Info(btn); }

MOTEL_REGISTER_COMPONENT(Testing, MOTEL_METHOD(Testing, BtnPressed));
