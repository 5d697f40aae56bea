/*
 * Checks a word list, a pair list that becomes a dictionary, and a cut-out that is moved onto a
 * target. Each test builds what it needs, sets public fields, triggers the code and reads the
 * result from the objects or the log.
 */
#include <gtest/gtest.h>

#include "core/Badwordsfilter.h"
#include "core/DictionaryExample.h"
#include "core/Testing.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Image.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

class DeveloperScriptsTest : public HeadlessFixture {
protected:
    ui::RectTransform* Rect(const std::string& name, Transform* parent) {
        GameObject* go = runtime->CreateObject(name, parent);
        return go->AddComponent<ui::RectTransform>();
    }
};

TEST_F(DeveloperScriptsTest, TheWordListAndTheDictionaryAreFilledWhenCreated) {
    EXPECT_EQ(Badwordsfilter().badWords.size(), 143u);

    LogCapture log;
    GameObject* go = runtime->CreateObject("Example");
    // Adding the component to an inactive object holds back its start-up, so pairsList is filled
    // before the dictionary is built from it.
    go->SetActive(false);
    auto* example = go->AddComponent<DictionaryExample>();
    example->pairsList = {{"exampleKey", 7}, {"other", 1}, {"exampleKey", 9}};
    go->SetActive(true);
    // Three pairs give two entries because exampleKey repeats; the logged 7 shows that the first
    // value is kept and the later 9 dropped.
    EXPECT_EQ(example->dictionary.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Value for 'exampleKey': 7"));
}

TEST_F(DeveloperScriptsTest, TheCutOutTakesItsTargetsPlaceAndAMissingPositionOrSpriteDoesNothing) {
    GameObject* canvas = runtime->CreateObject("Canvas");
    auto* holder = Rect("Holder", &canvas->transform());
    auto* target = Rect("Target", &holder->transform());
    target->anchoredPosition = {120, -40};
    target->sizeDelta = {300, 90};
    target->pivot = {0, 1};
    auto* parent = Rect("CutOutParent", &canvas->transform());
    Rect("Other", &parent->transform());
    // CutOut is created after Other and so starts as sibling 1; the index 0 expected at the end
    // proves that it was moved to the front.
    auto* cutOut = Rect("CutOut", &parent->transform());
    cutOut->gameObject().AddComponent<ui::Image>();

    GameObject* bench = runtime->CreateObject("Bench");
    auto* testing = bench->AddComponent<Testing>();
    testing->cutOutImg = cutOut;
    testing->cutOutParent = &parent->gameObject();
    testing->positions = {target};
    testing->hallowImgs = {"sprites/tutorial/Hand.png"};

    // Only one position and one sprite: the keys for the others do nothing.
    testing->MoveCutOutToTarget(1, 0);
    testing->MoveCutOutToTarget(0, 1);
    testing->MoveCutOutToTarget(3, 1);
    // A refused call must leave the cut-out untouched: its width is still 100, not the target's
    // 300.
    EXPECT_EQ(cutOut->sizeDelta.x, 100);

    testing->MoveCutOutToTarget(0, 0);
    EXPECT_EQ(cutOut->anchoredPosition.x, 120);
    EXPECT_EQ(cutOut->sizeDelta.y, 90);
    EXPECT_EQ(cutOut->pivot.y, 1);
    EXPECT_EQ(cutOut->GetComponent<ui::Image>()->sprite, "sprites/tutorial/Hand.png");
    EXPECT_EQ(cutOut->transform().parent(), &parent->transform());
    EXPECT_EQ(cutOut->transform().GetSiblingIndex(), 0);
}

}  // namespace
