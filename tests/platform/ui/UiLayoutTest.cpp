#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

using UiLayoutTest = UiSceneTest;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST_F(UiLayoutTest, RectSizeFollowsAnchorsAndTheCanvasScalesWithTheScreen) {
    RectTransform* panel = Widget<RectTransform>("Canvas/Panel");
    RectTransform* button = Widget<RectTransform>("Canvas/Panel/IntButton");
    // Stretched: the canvas less sizeDelta; fixed anchors: sizeDelta itself.
    EXPECT_EQ(panel->rect().size(), (Vector2{1820, 1000}));
    ExpectRect(button->ScreenRect(), {960 - 300 - 100, 540 + 200 - 40, 200, 80}, "button at 1920x1080");

    struct Case {
        Vector2 screen;
        float match;
        Vector2 canvas;  // the screen in canvas units
    } cases[] = {
        {{3840, 2160}, 0.5f, {1920, 1080}},  // twice the reference: everything doubles on screen
        {{3840, 1080}, 0.0f, {1920, 540}},   // matched on width
        {{3840, 1080}, 1.0f, {3840, 1080}},  // matched on height
    };
    Canvas* canvas = Widget<Canvas>("Canvas");
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        Canvas::SetScreenSize(c.screen);
        float scale = c.screen.x / c.canvas.x;
        EXPECT_EQ(panel->rect().size(), (Vector2{c.canvas.x - 100, c.canvas.y - 80})) << c.screen.x << " " << c.match;
        ExpectRect(panel->ScreenRect(), {50 * scale, 40 * scale, (c.canvas.x - 100) * scale, (c.canvas.y - 80) * scale},
                   "panel");
        EXPECT_EQ(button->rect().size(), (Vector2{200, 80}));
    }
}

TEST_F(UiLayoutTest, SetSizeKeepsTheAnchors) {
    RectTransform* panel = Widget<RectTransform>("Canvas/Panel");
    panel->SetSize({1000, 600});
    EXPECT_EQ(panel->sizeDelta, (Vector2{1000 - 1920, 600 - 1080}));
    EXPECT_EQ(panel->rect().size(), (Vector2{1000, 600}));
    EXPECT_EQ(panel->anchorMax, (Vector2{1, 1}));
}

TEST_F(UiLayoutTest, GridPlacesActiveChildrenRowByRow) {
    Step();  // layout runs in LateUpdate
    auto* grid = Widget<GridLayoutGroup>("Canvas/Grid");
    EXPECT_EQ(grid->ColumnCount(6), 5);  // (1210 + 50) / 250
    // The grid's upper-left corner is the screen's; cells go right, then down, past 20 top padding.
    struct Case {
        const char* cell;
        Rect onScreen;
    } cases[] = {
        {"Cell0", {0, 1080 - 20 - 150, 200, 150}},
        {"Cell1", {250, 910, 200, 150}},
        {"Cell2", {500, 910, 200, 150}},  // the inactive child takes no cell
        {"Cell4", {1000, 910, 200, 150}},
        {"Cell5", {0, 910 - 160, 200, 150}},  // a pivot of its own changes nothing on screen
    };
    for (const Case& c : cases)
        ExpectRect(Widget<RectTransform>(std::string("Canvas/Grid/") + c.cell)->ScreenRect(), c.onScreen, c.cell);
    EXPECT_EQ(Widget<RectTransform>("Canvas/Grid/Off")->anchoredPosition, (Vector2{7, 7}));

    // Code may read and change the layout values; the next frame lays out again.
    grid->padding.left = 10;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    Step();
    ExpectRect(Widget<RectTransform>("Canvas/Grid/Cell2")->ScreenRect(), {10, 750, 200, 150}, "two columns");
}

TEST_F(UiLayoutTest, RowsAndColumnsKeepTheirChildrenSizes) {
    GameObject* row = runtime->CreateObject("Row", &runtime->Find("Canvas")->transform());
    auto* rowRect = row->AddComponent<RectTransform>();
    rowRect->anchorMin = rowRect->anchorMax = rowRect->pivot = {0, 0};
    rowRect->sizeDelta = {1000, 300};
    for (float width : {100.0f, 50.0f, 80.0f}) {
        auto* child = runtime->CreateObject("Item", &row->transform())->AddComponent<RectTransform>();
        child->sizeDelta = {width, 40};
    }
    auto* horizontal = row->AddComponent<HorizontalLayoutGroup>();
    horizontal->padding = {5, 0, 10, 0};
    horizontal->spacing = 20;
    horizontal->ApplyLayout();
    std::vector<Rect> got;
    for (Transform* t : row->transform().children())
        got.push_back(t->gameObject().GetComponent<RectTransform>()->ScreenRect());
    ExpectRect(got[0], {5, 300 - 10 - 40, 100, 40}, "first");
    ExpectRect(got[1], {125, 250, 50, 40}, "second");
    ExpectRect(got[2], {195, 250, 80, 40}, "third");

    row->GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
    auto* vertical = row->AddComponent<VerticalLayoutGroup>();
    vertical->spacing = 5;
    vertical->ApplyLayout();
    ExpectRect(row->transform().GetChild(2)->gameObject().GetComponent<RectTransform>()->ScreenRect(),
               {0, 300 - 3 * 40 - 2 * 5, 80, 40}, "third in a column");
}

TEST_F(UiLayoutTest, ReparentingKeepsTheWidgetWhereItIsOnScreen) {
    GameObject* side = runtime->CreateObject("Side", &runtime->Find("Canvas")->transform());
    auto* sideRect = side->AddComponent<RectTransform>();
    sideRect->anchoredPosition = {500, -200};
    side->transform().localRotation = Quaternion::Euler(0, 0, 90);
    side->transform().localScale = {2, 2, 1};

    RectTransform* button = Widget<RectTransform>("Canvas/Panel/IntButton");
    auto before = button->ScreenCorners();
    button->SetParent(&side->transform());
    EXPECT_EQ(button->transform().parent(), &side->transform());
    auto after = button->ScreenCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 0.01f) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 0.01f) << i;
    }
    EXPECT_EQ(button->sizeDelta, (Vector2{200, 80}));

    // Without keeping the place the anchored position is taken as it is under the new parent.
    Vector2 anchored = button->anchoredPosition;
    button->SetParent(&runtime->Find("Canvas")->transform(), false);
    EXPECT_EQ(button->anchoredPosition, anchored);
}

TEST_F(UiLayoutTest, HitTestPicksTheTopMostRaycastTarget) {
    UiInput ui = Input();
    Vector2 onButton{660, 740};                                                // the centre of IntButton
    EXPECT_EQ(ui.HitTest(onButton), runtime->Find("Canvas/Panel/IntButton"));  // its label lets taps through
    EXPECT_EQ(ui.HitTest({60, 60}), runtime->Find("Canvas/Panel"));
    EXPECT_EQ(ui.HitTest({10, 10}), nullptr);
    EXPECT_TRUE(ui.Tap(onButton).ok());
    EXPECT_EQ(probe->ints, 3);

    // A popup drawn later covers the button: taps land on it and press nothing.
    GameObject* popup = runtime->Find("Canvas/Popup");
    popup->SetActive(true);
    EXPECT_EQ(ui.HitTest(onButton), popup);
    EXPECT_EQ(ui.Tap(onButton).status, UiStatus::WrongWidget);
    // Drawn first, it lies under everything else.
    popup->transform().SetSiblingIndex(0);
    EXPECT_EQ(ui.HitTest(onButton), runtime->Find("Canvas/Panel/IntButton"));
    EXPECT_EQ(ui.HitTest({10, 10}), popup);
    // A locked button still takes the hit but does not press.
    EXPECT_EQ(ui.Tap({660, 340}).status, UiStatus::NotInteractable);  // on LockedButton
    EXPECT_EQ(probe->pings, 0);
}

TEST_F(UiLayoutTest, HitTestSkipsNonTargetsAndClipsToMasks) {
    UiInput ui = Input();
    Widget<Image>("Canvas/Panel/IntButton")->raycastTarget = false;
    EXPECT_EQ(ui.HitTest({660, 740}), runtime->Find("Canvas/Panel"));
    runtime->Find("Canvas/Panel/IntButton")->AddComponent<RectMask2D>();
    Widget<RectTransform>("Canvas/Panel/IntButton/Label")->sizeDelta = {400, 0};  // wider than the button
    Widget<Text>("Canvas/Panel/IntButton/Label")->raycastTarget = true;
    EXPECT_EQ(ui.HitTest({660, 740}), runtime->Find("Canvas/Panel/IntButton/Label"));
    EXPECT_EQ(ui.HitTest({660 + 150, 740}), runtime->Find("Canvas/Panel"));  // outside the mask
}

TEST_F(UiLayoutTest, ScrollRectMovesContentBetweenItsEnds) {
    GameObject* view = runtime->CreateObject("View", &runtime->Find("Canvas")->transform());
    auto* viewRect = view->AddComponent<RectTransform>();
    viewRect->sizeDelta = {400, 400};
    auto* content = runtime->CreateObject("Content", &view->transform())->AddComponent<RectTransform>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;

    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-5);  // content's top at the view's top
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3);  // its bottom at the view's bottom
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-5);
    EXPECT_EQ(content->anchoredPosition.x, 0);  // it fits across: x never moves
}

}  // namespace
