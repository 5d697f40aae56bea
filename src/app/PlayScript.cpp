#include "app/PlayScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AwayStep.h"
#include "core/GameManager.h"
#include "floor/BoxManager.h"
#include "floor/PlayerInteraction.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiInput.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"
#include "services/purchases/StoreManager.h"
#include "ui/tutorial/GameTutorialManager.h"
#include "ui/tutorial/TutorialShortcut.h"

using namespace engine;

namespace {

// What one argument of a command may hold; checked when the script is read, before anything runs.
enum class ArgKind {
    Word,       // one word, or a "quoted text" with spaces
    Text,       // the rest of the line (quote it to keep outer spaces or to give "")
    Seconds,    // a number >= 0
    FrameTime,  // seconds, 0.001 to 1 as a float
    Number,     // any number
    Count,      // a whole number >= 0
    Key,        // a key name: Space, C, UpArrow, Alpha1...
    Bool,       // true | false
    OnOff,      // on | off
};

struct ArgSpec {
    ArgKind kind;
    const char* name;  // as the usage line shows it: SECONDS, PATH...
};

struct ArgValue {
    std::string text;
    double number = 0;
    bool flag = false;
};
using Args = std::vector<ArgValue>;

class Runner;
using Handler = std::function<bool(Runner&, const Args&)>;

struct Command {
    const char* name;
    std::vector<ArgSpec> args;
    Handler run;  // false: the line failed (Runner::Fail said why)
};

struct ScriptLine {
    int number = 0;
    std::string text;
    const Command* command = nullptr;
    Args args;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The state a running script works on.
class Runner {
public:
    Runner(Runtime& runtime, HeadlessBackend& backend, std::ostream& out, const PlayScriptHooks& hooks)
        : runtime(&runtime),
          backend(&backend),
          out(out),
          ui(std::make_unique<ui::UiInput>(runtime)),
          log(hooks.log ? *hooks.log : ownLog),
          screenshot(hooks.screenshot),
          restart(hooks.restart) {}

    Runtime* runtime;  // both change when the game restarts
    HeadlessBackend* backend;
    std::ostream& out;
    std::unique_ptr<ui::UiInput> ui;
    LogCapture ownLog;
    LogCapture& log;  // every line since the run (or the game) began
    std::function<bool(const std::string&)> screenshot;
    decltype(PlayScriptHooks::restart) restart;
    int expectationsMet = 0;
    bool quit = false;
    std::string failure;

    bool Fail(std::string reason) {
        failure = std::move(reason);
        return false;
    }
    bool Expect(bool held, const std::string& expected, const std::string& found) {
        if (held) {
            ++expectationsMet;
            return true;
        }
        return Fail("expected " + expected + " but found " + found);
    }
    // The object at a path from a scene root, active or not; null after Fail.
    GameObject* Object(const std::string& path) {
        GameObject* go = runtime->Find(path);
        if (!go) Fail("no object at " + path);
        return go;
    }
};

// ---------------- the commands ----------------

// What print and failed expectations show of an object.
std::string Describe(GameObject& go) {
    std::string s = go.transform().Path() + ": " + (go.activeInHierarchy() ? "active" : "inactive");
    if (go.activeSelf() && !go.activeInHierarchy()) s += " (a parent is inactive)";
    Vector3 p = go.transform().position();
    std::ostringstream pos;
    pos << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
    s += pos.str();
    std::string types;
    for (auto& c : go.components())
        if (!c->IsDestroyed()) types += (types.empty() ? "" : ", ") + c->TypeName();
    if (!types.empty()) s += ", components " + types;
    // The children's names, so that a script's author can find the next path down.
    std::string children;
    for (Transform* child : go.transform().children())
        if (!child->gameObject().IsDestroyed()) children += (children.empty() ? "" : ", ") + child->gameObject().name;
    if (!children.empty()) s += ", children " + children;
    return s;
}

bool LoadScene(Runner& r, const Args& a) {
    const std::string& name = a[0].text;
    int failedBefore = r.log.Count("Cannot load scene " + name);
    // As the game does: requested now, loaded at the end of the frame.
    r.runtime->LoadScene(name);
    r.backend->Step();
    if (r.log.Count("Cannot load scene " + name) > failedBefore) return r.Fail("scene " + name + " did not load");
    return true;
}

bool ExpectActive(Runner& r, const Args& a) {
    GameObject* go = r.Object(a[0].text);
    if (!go) return false;
    bool wanted = a[1].flag;
    return r.Expect(go->activeInHierarchy() == wanted, a[0].text + (wanted ? " active" : " inactive"), Describe(*go));
}

bool ExpectLog(Runner& r, const Args& a) {
    if (r.log.Contains(a[0].text)) return r.Expect(true, "", "");
    auto lines = r.log.Lines();
    std::string found = "no such line among " + std::to_string(lines.size());
    if (!lines.empty()) found += " (last: " + Quoted(lines.back().text) + ")";
    return r.Expect(false, "a log line containing " + Quoted(a[0].text), found);
}

bool ExpectNoLog(Runner& r, const Args& a) {
    for (const auto& line : r.log.Lines())
        if (line.text.find(a[0].text) != std::string::npos)
            return r.Expect(false, "no log line containing " + Quoted(a[0].text), Quoted(line.text));
    return r.Expect(true, "", "");
}

// The widget took the input, or the line fails with the widget's reason.
bool UiDone(Runner& r, const ui::UiResult& result) { return result.ok() || r.Fail(result.reason); }

bool ExpectText(Runner& r, const Args& a) {
    const std::string& path = a[0].text;
    GameObject* go = r.Object(path);
    if (!go) return false;
    std::optional<std::string> shown = r.ui->ReadText(path);
    std::string found = shown ? Quoted(*shown) : "no text there";
    // A text on a hidden panel is not something the player sees.
    if (shown && !go->activeInHierarchy()) found += " on an inactive object";
    return r.Expect(shown && *shown == a[1].text && go->activeInHierarchy(), path + " showing " + Quoted(a[1].text),
                    found);
}

bool Print(Runner& r, const Args& a) {
    GameObject* go = r.Object(a[0].text);
    if (!go) return false;
    if (std::optional<std::string> shown = r.ui->ReadText(a[0].text))
        r.out << go->transform().Path() << ": " << Quoted(*shown) << (go->activeInHierarchy() ? "" : " (inactive)")
              << "\n";
    else
        r.out << Describe(*go) << "\n";
    return true;
}

// ---------------- touches and keys ----------------
// Each gesture is complete when its line ends: the frames it needs have run.

constexpr int kFinger = 0;  // one finger at a time: a script's gestures never overlap

Vector2 Point(const Args& a, size_t first) {
    return {static_cast<float>(a[first].number), static_cast<float>(a[first + 1].number)};
}

// A finger comes down at `from`, moves to `to` over `seconds` (at least one frame) and lifts,
// through the widget tree as a person's finger goes.
void Swipe(Runner& r, Vector2 from, Vector2 to, double seconds) {
    r.ui->PointerDown(kFinger, from);
    r.backend->Step();
    int steps = std::max(1, static_cast<int>(std::lround(seconds / r.backend->frameTime)));
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        r.ui->PointerMoved(kFinger, from + (to - from) * t);
        r.backend->Step();
    }
    r.ui->PointerUp(kFinger, to);
    r.backend->Step();
}

// A widget under the point takes the tap as a press; the touch itself reaches the game either way.
bool Tap(Runner& r, const Args& a) {
    Vector2 at = Point(a, 0);
    r.ui->PointerDown(kFinger, at);
    ui::UiResult pressed = r.ui->PointerUp(kFinger, at);
    r.backend->Steps(2);
    bool onWidget = pressed.status != ui::UiStatus::NotFound && pressed.status != ui::UiStatus::WrongWidget;
    if (onWidget && !pressed.ok()) return r.Fail(pressed.reason);
    return true;
}

bool Drag(Runner& r, const Args& a) {
    Swipe(r, Point(a, 0), Point(a, 2), a[4].number);
    return true;
}

// The middle of an on-screen control's area, in pixels.
template <class Control>
Control* FindControl(Runner& r, const char* what, Vector2& middle) {
    auto* control = r.runtime->FindObjectOfType<Control>();
    if (!control || !control->enabled()) {
        r.Fail("there is no " + std::string(what) + " on screen");
        return nullptr;
    }
    Vector2 screen = input::Input::screenSize();
    const input::ScreenRect& area = control->area;
    middle = {(area.x + area.width / 2) * screen.x, (area.y + area.height / 2) * screen.y};
    return control;
}

// Holds the stick at `stick` for `seconds`, then lifts the finger; false (after Fail) when there is no joystick.
// With `shot`, the screenshot is drawn while the finger still holds the stick.
bool HoldJoystick(Runner& r, Vector2 stick, double seconds, const std::string& shot = "") {
    Vector2 origin;
    auto* joystick = FindControl<input::FloatingJoystick>(r, "joystick", origin);
    if (!joystick) return false;
    // The stick appears where the finger lands; holding it off that point steers.
    r.ui->PointerDown(kFinger, origin);
    r.backend->Step();
    r.ui->PointerMoved(kFinger, origin + stick * joystick->handleRange);
    r.backend->Advance(std::max(seconds, static_cast<double>(r.backend->frameTime)));
    bool drawn = shot.empty() || (r.screenshot && r.screenshot(shot));
    r.ui->PointerUp(kFinger, origin + stick * joystick->handleRange);
    r.backend->Step();
    return drawn || r.Fail("the screenshot " + shot + " could not be written (it needs the desktop renderer)");
}

bool Joystick(Runner& r, const Args& a) {
    Vector2 stick = Point(a, 0);
    if (std::abs(stick.x) > 1 || std::abs(stick.y) > 1) return r.Fail("X and Y must be between -1 and 1");
    return HoldJoystick(r, stick, a[2].number);
}

bool JoystickScreenshot(Runner& r, const Args& a) {
    Vector2 stick = Point(a, 0);
    if (std::abs(stick.x) > 1 || std::abs(stick.y) > 1) return r.Fail("X and Y must be between -1 and 1");
    return HoldJoystick(r, stick, 0.3, a[2].text);
}

// A quick swipe on the look pad; false (after Fail) when no look pad takes touches.
bool LookSwipe(Runner& r, Vector2 delta) {
    Vector2 middle;
    auto* pad = FindControl<input::TouchPad>(r, "look pad", middle);
    if (!pad) return false;
    if (!pad->isActive) return r.Fail("the look pad is not taking touches now");
    Swipe(r, middle, middle + delta, 0);
    return true;
}

bool Look(Runner& r, const Args& a) { return LookSwipe(r, Point(a, 0)); }

// ---------------- aiming and walking ----------------
// Both play only through the look pad and the joystick, as a player's thumbs do.

// Where the crosshair is aimed at on an object: the middle of its solid collider (or of any
// collider), else its position.
Vector3 AimPoint(GameObject& go) {
    Collider* chosen = nullptr;
    for (auto* c : go.GetComponentsInChildren<Collider>())
        if (!chosen || (chosen->isTrigger && !c->isTrigger)) chosen = c;
    return chosen ? chosen->transform().TransformPoint(chosen->center) : go.transform().position();
}

// The crosshair's origin and direction; null (after Fail) when no crosshair is in play.
Transform* Crosshair(Runner& r) {
    if (!PlayerInteraction::instance) {
        r.Fail("there is no crosshair (no player) in this scene");
        return nullptr;
    }
    return &PlayerInteraction::instance->transform();
}

// Lets the view settle after a swipe (the camera eases towards where the finger turned it).
void Settle(Runner& r, Transform& view) {
    Vector3 last = view.forward();
    for (int i = 0; i < 90; ++i) {
        r.backend->Step();
        Vector3 now = view.forward();
        if ((now - last).Magnitude() < 1e-4f) return;
        last = now;
    }
}

// Turns the view with look-pad swipes until the crosshair points at `target` (within half a
// degree); with `yawOnly`, only turns left or right. Learns how far a pixel turns as it goes.
bool AimAt(Runner& r, Vector3 target, bool yawOnly, const std::string& what) {
    Transform* view = Crosshair(r);
    if (!view) return false;
    float yawPerPixel = 0, elevationPerPixel = 0;
    auto errors = [&](float& yaw, float& elevation) {
        Vector3 want = target - view->position();
        if (yawOnly) want.y = 0;
        Vector3 have = view->forward();
        yaw = WrapDegrees(YawDegrees(want) - YawDegrees(have));
        elevation = yawOnly ? 0 : ElevationDegrees(want) - ElevationDegrees(have);
    };
    // One swipe, and how far the view turned for it.
    auto swipe = [&](Vector2 pixels, float& turnedYaw, float& turnedElevation) {
        Vector3 before = view->forward();
        if (!LookSwipe(r, pixels)) return false;
        Settle(r, *view);
        turnedYaw = WrapDegrees(YawDegrees(view->forward()) - YawDegrees(before));
        turnedElevation = ElevationDegrees(view->forward()) - ElevationDegrees(before);
        return true;
    };
    float dy = 0, de = 0;
    // A view looking straight up or down (at a box by the feet) only spins about itself when
    // swiped sideways: it is tilted towards the horizon first.
    for (int tilt = 0; tilt < 6 && std::abs(view->forward().y) > 0.95f; ++tilt)
        if (!swipe({0, view->forward().y < 0 ? 120.0f : -120.0f}, dy, de)) return false;
    if (!swipe({40, 0}, dy, de)) return false;
    yawPerPixel = dy / 40;
    if (!yawOnly) {
        if (!swipe({0, 40}, dy, de)) return false;
        elevationPerPixel = de / 40;
    }
    if (std::abs(yawPerPixel) < 1e-4f || (!yawOnly && std::abs(elevationPerPixel) < 1e-4f))
        return r.Fail("the view does not turn when the look pad is swiped");
    float yawError = 0, elevationError = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        errors(yawError, elevationError);
        if (std::abs(yawError) < 0.5f && std::abs(elevationError) < 0.5f) return true;
        Vector2 pixels{std::clamp(yawError / yawPerPixel, -600.0f, 600.0f),
                       yawOnly ? 0.0f : std::clamp(elevationError / elevationPerPixel, -600.0f, 600.0f)};
        if (!swipe(pixels, dy, de)) return false;
        // Sharpen the estimates from what this swipe did.
        if (std::abs(pixels.x) > 3 && std::abs(dy) > 0.05f && dy * pixels.x * yawPerPixel > 0)
            yawPerPixel = dy / pixels.x;
        if (std::abs(pixels.y) > 3 && std::abs(de) > 0.05f && de * pixels.y * elevationPerPixel > 0)
            elevationPerPixel = de / pixels.y;
    }
    std::ostringstream off;
    off << "the crosshair still " << yawError << " degrees left-right and " << elevationError << " degrees up-down off "
        << what;
    return r.Fail(off.str());
}

bool Aim(Runner& r, const Args& a) {
    GameObject* go = r.Object(a[0].text);
    if (!go) return false;
    if (!go->activeInHierarchy()) return r.Fail(a[0].text + " is not in view: " + Describe(*go));
    return AimAt(r, AimPoint(*go), false, a[0].text);
}

float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool WalkTo(Runner& r, const Args& a) {
    GameObject* go = r.Object(a[0].text);
    if (!go) return false;
    Transform* view = Crosshair(r);
    if (!view) return false;
    double within = a[1].number;
    Vector3 target = go->transform().position();
    float best = FlatDistance(view->position(), target);
    int stuck = 0;
    for (int step = 0; step < 400 && stuck < 6; ++step) {
        float distance = FlatDistance(view->position(), target);
        if (distance <= within) return true;
        if (!AimAt(r, target, true, a[0].text)) return false;
        // Short strides near the goal so as not to walk past it.
        if (!HoldJoystick(r, {0, 1}, std::clamp(distance - within, 0.1, 0.5))) return false;
        float now = FlatDistance(view->position(), target);
        stuck = now < best - 0.05f ? 0 : stuck + 1;
        best = std::min(best, now);
    }
    std::ostringstream why;
    Vector3 at = view->position();
    why << "could not walk to " << a[0].text << ": stopped at (" << at.x << ", " << at.y << ", " << at.z << "), "
        << FlatDistance(at, target) << " m away";
    return r.Fail(why.str());
}

bool ExpectNear(Runner& r, const Args& a) {
    GameObject* go = r.Object(a[0].text);
    if (!go) return false;
    Vector3 want{static_cast<float>(a[1].number), static_cast<float>(a[2].number), static_cast<float>(a[3].number)};
    float distance = (go->transform().position() - want).Magnitude();
    std::ostringstream expected;
    expected << a[0].text << " within " << a[4].number << " m of (" << want.x << ", " << want.y << ", " << want.z
             << ")";
    return r.Expect(distance <= a[4].number, expected.str(), Describe(*go));
}

bool ExpectExists(Runner& r, const Args& a) {
    GameObject* go = r.runtime->Find(a[0].text);
    bool exists = go && !go->IsDestroyed();
    return r.Expect(exists == a[1].flag, a[0].text + (a[1].flag ? " existing" : " gone"),
                    exists ? Describe(*go) : "no such object");
}

bool Restart(Runner& r, const Args&) {
    if (!r.restart) return r.Fail("restart needs the game's own runner");
    r.ui.reset();  // it points into the old runtime
    bool started = r.restart(r.runtime, r.backend, {});
    r.ui = std::make_unique<ui::UiInput>(*r.runtime);
    return started || r.Fail("the game did not start again");
}

// A restart after HOURS away from the game: between the two, the moment of leaving that the
// player record keeps is moved back by HOURS in the data dir (the menu copy and the save file).
bool Away(Runner& r, const Args& a) {
    if (!r.restart) return r.Fail("away needs the game's own runner");
    std::string problem;
    r.ui.reset();  // it points into the old runtime
    bool started = r.restart(r.runtime, r.backend, [&] { return MoveMomentOfLeavingBack(a[0].number, problem); });
    r.ui = std::make_unique<ui::UiInput>(*r.runtime);
    if (!problem.empty()) return r.Fail(problem);
    return started || r.Fail("the game did not start again");
}

// Test-only until the computer's store exists: orders COUNT boxes of a catalogue item by name.
bool Order(Runner& r, const Args& a) {
    if (!GameManager::instance || !DeliveryTruckManager::instance)
        return r.Fail("orders need the business (no delivery manager in this scene)");
    std::shared_ptr<ItemData> item;
    for (auto& [category, sub] : GameManager::instance->itemCategories)
        for (auto& [id, entries] : sub.subCategories)
            for (auto& candidate : entries.items)
                if (!item && candidate->itemName == a[0].text) item = candidate;
    if (!item) return r.Fail("no catalogue item named " + Quoted(a[0].text));
    std::vector<BoxDataToSpawn> order{{item, static_cast<int>(a[1].number)}};
    DeliveryTruckManager::instance->PlaceDelivery(order);
    return true;
}

// Test-only: the tutorial finished as a player who followed it finishes it, for scripts about
// later play.
bool SkipTutorial(Runner& r, const Args&) {
    GameTutorialManager* tutorial = GameTutorialManager::instance;
    if (!tutorial) return r.Fail("no tutorial in this scene");
    if (!tutorial->isDataInitialized) return r.Fail("the tutorial has not loaded yet (wait a little first)");
    return FinishTutorialTaskByTask(*tutorial) || r.Fail("the tutorial did not finish");
}

// Test-only: buys a product of the in-app catalogue (named by the last part of its id) through
// the store with its confirmation answered Buy, for scripts about what the product brings;
// shop_purchases.script buys through the shop as a player does.
bool Buy(Runner& r, const Args& a) {
    StoreManager* store = StoreManager::instance;
    if (!store || !store->isIAPInitialized) return r.Fail("the store has not started (wait a little first)");
    int index = -1;
    for (size_t i = 0; i < store->inAppProducts.size(); ++i) {
        const std::string& id = store->inAppProducts[i].productID;
        if (id.substr(id.rfind('.') + 1) == a[0].text) index = static_cast<int>(i);
    }
    if (index < 0) return r.Fail("no product " + Quoted(a[0].text) + " in the catalogue");
    store->OnRequestPurchase(index);
    r.backend->Steps(1);
    if (!UiDone(r, r.ui->Click("PurchaseDialog/Panel/Box/BuyButton"))) return false;
    r.backend->Steps(3);
    return true;
}

// The driving controls as the player's hands set them, held for a while on the simulated clock,
// then let go. Only the truck the player sits in answers them.
bool HoldDrivingControls(Runner& r, float gas, float brake, float steer, double seconds) {
    auto* kit = vehicle::VehicleKit::instance;
    if (!kit) return r.Fail("driving needs the gameplay scene (no vehicle kit here)");
    if (!kit->playerVehicle()) return r.Fail("no truck to drive: press START ENGINE first");
    kit->controls.gas = gas;
    kit->controls.brake = brake;
    kit->controls.steer = steer;
    r.backend->Advance(seconds);
    // The hands let go; the player's settings (the layout chosen) stay.
    if (vehicle::VehicleKit* still = vehicle::VehicleKit::instance)
        still->controls.gas = still->controls.brake = still->controls.steer = 0;
    return true;
}

bool Drive(Runner& r, const Args& a) {
    if (a[0].number < -1 || a[0].number > 1 || a[1].number < -1 || a[1].number > 1)
        return r.Fail("THROTTLE and STEER go from -1 to 1");
    // A negative throttle drives backwards.
    return HoldDrivingControls(r, static_cast<float>(a[0].number), 0, static_cast<float>(a[1].number), a[2].number);
}

bool Brake(Runner& r, const Args& a) { return HoldDrivingControls(r, 0, 1, 0, a[0].number); }

// Test-only: the player's truck put just ahead of a trailer, facing the same way and standing,
// so that backing up a little hitches it (a script about a job, not about reversing).
bool TruckAhead(Runner& r, const Args& a) {
    auto* kit = vehicle::VehicleKit::instance;
    vehicle::CarController* truck = kit ? kit->playerVehicle() : nullptr;
    if (!truck) return r.Fail("no truck to place: press START ENGINE first");
    GameObject* trailer = r.runtime->Find(a[0].text);
    if (!trailer) return r.Fail("no " + a[0].text);
    Transform& t = trailer->transform();
    Vector3 at = t.position() + t.forward() * static_cast<float>(a[1].number);
    truck->transform().SetPositionAndRotation({at.x, at.y, at.z}, t.rotation());
    if (auto* body = truck->body()) body->velocity = body->angularVelocity = {};
    r.backend->Steps(20);
    return true;
}

// The phone tilted sideways (the accelerometer's x, -1 left .. 1 right) for a while, then level.
bool Tilt(Runner& r, const Args& a) {
    if (a[0].number < -1 || a[0].number > 1) return r.Fail("X goes from -1 to 1");
    input::Input::SetAccelerometer({static_cast<float>(a[0].number), 0, -1});
    r.backend->Advance(a[1].number);
    input::Input::SetAccelerometer({0, 0, -1});
    return true;
}

bool Key(Runner& r, const Args& a) {
    input::KeyCode key = input::KeyFromName(a[0].text);
    input::Input::InjectKey(key, true);
    input::Input::InjectKey(key, false);
    r.backend->Steps(2);
    return true;
}

bool Screenshot(Runner& r, const Args& a) {
    if (!r.screenshot) return r.Fail("screenshot needs the desktop renderer, which this run does not have");
    if (!r.screenshot(a[0].text)) return r.Fail("the screenshot " + a[0].text + " could not be written");
    return true;
}

const std::vector<Command>& Commands() {
    using K = ArgKind;
    static const std::vector<Command> table = {
        {"scene", {{K::Word, "NAME"}}, LoadScene},
        {"wait",
         {{K::Seconds, "SECONDS"}},
         [](Runner& r, const Args& a) {
             r.backend->Advance(a[0].number);
             return true;
         }},
        {"frames",
         {{K::Count, "N"}},
         [](Runner& r, const Args& a) {
             r.backend->Steps(static_cast<int>(a[0].number));
             return true;
         }},
        {"dt",
         {{K::FrameTime, "SECONDS"}},
         [](Runner& r, const Args& a) {
             r.backend->frameTime = static_cast<float>(a[0].number);
             return true;
         }},
        {"pause",
         {},
         [](Runner& r, const Args&) {
             r.runtime->SendApplicationPause(true);
             return true;
         }},
        {"resume",
         {},
         [](Runner& r, const Args&) {
             r.runtime->SendApplicationPause(false);
             return true;
         }},
        {"quit",
         {},
         [](Runner& r, const Args&) {
             r.runtime->SendApplicationQuit();
             r.quit = true;
             return true;
         }},
        {"expect-active", {{K::Word, "PATH"}, {K::Bool, "true|false"}}, ExpectActive},
        {"expect-log", {{K::Text, "TEXT"}}, ExpectLog},
        {"expect-no-log", {{K::Text, "TEXT"}}, ExpectNoLog},
        {"print", {{K::Word, "PATH"}}, Print},
        {"click", {{K::Word, "PATH"}}, [](Runner& r, const Args& a) { return UiDone(r, r.ui->Click(a[0].text)); }},
        {"type",
         {{K::Word, "PATH"}, {K::Text, "TEXT"}},
         [](Runner& r, const Args& a) { return UiDone(r, r.ui->Type(a[0].text, a[1].text)); }},
        {"select",
         {{K::Word, "PATH"}, {K::Count, "INDEX"}},
         [](Runner& r, const Args& a) { return UiDone(r, r.ui->Select(a[0].text, static_cast<int>(a[1].number))); }},
        {"toggle",
         {{K::Word, "PATH"}, {K::OnOff, "on|off"}},
         [](Runner& r, const Args& a) { return UiDone(r, r.ui->SetToggle(a[0].text, a[1].flag)); }},
        {"expect-text", {{K::Word, "PATH"}, {K::Text, "TEXT"}}, ExpectText},
        {"tap", {{K::Number, "X"}, {K::Number, "Y"}}, Tap},
        {"drag",
         {{K::Number, "X1"}, {K::Number, "Y1"}, {K::Number, "X2"}, {K::Number, "Y2"}, {K::Seconds, "SECONDS"}},
         Drag},
        {"joystick", {{K::Number, "X"}, {K::Number, "Y"}, {K::Seconds, "SECONDS"}}, Joystick},
        {"look", {{K::Number, "DX"}, {K::Number, "DY"}}, Look},
        {"key", {{K::Key, "NAME"}}, Key},
        {"drive", {{K::Number, "THROTTLE"}, {K::Number, "STEER"}, {K::Seconds, "SECONDS"}}, Drive},
        {"brake", {{K::Seconds, "SECONDS"}}, Brake},
        {"tilt", {{K::Number, "X"}, {K::Seconds, "SECONDS"}}, Tilt},
        {"screenshot", {{K::Word, "FILE"}}, Screenshot},
        {"joystick-screenshot", {{K::Number, "X"}, {K::Number, "Y"}, {K::Word, "FILE"}}, JoystickScreenshot},
        {"aim", {{K::Word, "PATH"}}, Aim},
        {"walk-to", {{K::Word, "PATH"}, {K::Seconds, "METRES"}}, WalkTo},
        {"expect-near",
         {{K::Word, "PATH"}, {K::Number, "X"}, {K::Number, "Y"}, {K::Number, "Z"}, {K::Seconds, "TOLERANCE"}},
         ExpectNear},
        {"expect-exists", {{K::Word, "PATH"}, {K::Bool, "true|false"}}, ExpectExists},
        {"restart", {}, Restart},
        {"away", {{K::Seconds, "HOURS"}}, Away},
        {"order", {{K::Word, "ITEM"}, {K::Count, "COUNT"}}, Order},
        {"truck-ahead-of", {{K::Word, "PATH"}, {K::Number, "METRES"}}, TruckAhead},
        {"skip-tutorial", {}, SkipTutorial},
        {"buy", {{K::Word, "PRODUCT"}}, Buy},
    };
    return table;
}

// ---------------- reading a script ----------------

std::string Usage(const Command& c) {
    std::string s = c.name;
    for (auto& a : c.args) s += std::string(" ") + a.name;
    return s;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

struct Token {
    std::string text;
    bool present = false;  // a quoted "" is present and empty
    std::string error;     // bad quoting
};

// Reads one argument from `rest` and consumes it: one word, a quoted text, or (wholeRest) the rest.
Token TakeToken(std::string_view& rest, bool wholeRest) {
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    Token token;
    if (!rest.empty() && rest.front() == '"') {
        token.present = true;
        size_t i = 1;
        for (; i < rest.size() && rest[i] != '"'; ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) ++i;
            token.text += rest[i];
        }
        if (i >= rest.size()) {
            token.error = "a quote is not closed";
            return token;
        }
        rest.remove_prefix(i + 1);
        if (!rest.empty() && !IsSpace(rest.front())) token.error = "a closing quote must end the argument";
        return token;
    }
    size_t end = 0;
    if (wholeRest) {
        end = rest.size();
        while (end > 0 && IsSpace(rest[end - 1])) --end;
    } else {
        while (end < rest.size() && !IsSpace(rest[end])) ++end;
    }
    token.text = std::string(rest.substr(0, end));
    token.present = end > 0;
    rest.remove_prefix(end);
    return token;
}

constexpr float kMinFrameTime = 0.001f, kMaxFrameTime = 1.0f;
constexpr const char* kFrameTimeRange = "a number of seconds from 0.001 to 1";

bool ParseNumber(const std::string& s, double& out) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && std::isfinite(out);
}

// Checks one argument against its kind; an error text when it does not fit.
std::optional<std::string> ReadArg(const ArgSpec& spec, const std::string& token, ArgValue& value) {
    value.text = token;
    auto notA = [&](const char* what) {
        return spec.name + std::string(" must be ") + what + ", not " + Quoted(token);
    };
    switch (spec.kind) {
        case ArgKind::Word:
        case ArgKind::Text: return std::nullopt;
        case ArgKind::Bool:
            if (token != "true" && token != "false") return notA("true or false");
            value.flag = token == "true";
            return std::nullopt;
        case ArgKind::OnOff:
            if (token != "on" && token != "off") return notA("on or off");
            value.flag = token == "on";
            return std::nullopt;
        case ArgKind::Number:
            if (!ParseNumber(token, value.number)) return notA("a number");
            return std::nullopt;
        case ArgKind::Seconds:
            if (!ParseNumber(token, value.number) || value.number < 0) return notA("a number of seconds >= 0");
            return std::nullopt;
        case ArgKind::FrameTime: {
            // Checked as the float the clock steps by: a value that rounds to 0, or one so small
            // that a wait needs billions of frames, would loop for ever.
            if (!ParseNumber(token, value.number)) return notA(kFrameTimeRange);
            const float frameTime = static_cast<float>(value.number);
            if (!(frameTime >= kMinFrameTime && frameTime <= kMaxFrameTime)) return notA(kFrameTimeRange);
            value.number = frameTime;
            return std::nullopt;
        }
        case ArgKind::Key:
            if (input::KeyFromName(token) == input::KeyCode::None)
                return notA("a key name such as Space, C or UpArrow");
            return std::nullopt;
        case ArgKind::Count:
            if (!ParseNumber(token, value.number) || value.number < 0 || value.number != std::floor(value.number) ||
                value.number > 1e9)
                return notA("a whole number >= 0");
            return std::nullopt;
    }
    return std::nullopt;
}

// Reads one command line; an error text when it is not a valid command.
std::optional<std::string> ParseLine(ScriptLine& line) {
    std::string_view rest = line.text;
    std::string name = TakeToken(rest, false).text;
    const Command* command = nullptr;
    for (auto& c : Commands())
        if (name == c.name) command = &c;
    if (!command) return "unknown command " + Quoted(name);
    line.command = command;
    std::string usage = " (usage: " + Usage(*command) + ")";
    for (const ArgSpec& spec : command->args) {
        Token token = TakeToken(rest, spec.kind == ArgKind::Text);
        if (!token.error.empty()) return token.error + usage;
        if (!token.present) return "missing " + std::string(spec.name) + usage;
        ArgValue value;
        if (auto bad = ReadArg(spec, token.text, value)) return *bad + usage;
        line.args.push_back(std::move(value));
    }
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    if (!rest.empty()) return "too many arguments" + usage;
    return std::nullopt;
}

}  // namespace

int RunPlayScript(Runtime& runtime, HeadlessBackend& backend, const std::string& path, const PlayScriptHooks& hooks) {
    return RunPlayScript(runtime, backend, path, std::cout, hooks);
}

namespace {

void Report(std::ostream& out, const ScriptLine& line, const std::string& reason) {
    out << "script:" << line.number << ": " << reason << "\n    " << line.text << "\n";
}

// Reads every command line of a script's text; false after reporting the first bad one.
bool ParseScript(const std::string& script, std::vector<ScriptLine>& lines, std::ostream& out) {
    std::istringstream in(script);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#') continue;
        ScriptLine line{number, text.substr(first), nullptr, {}};
        if (auto bad = ParseLine(line)) {
            Report(out, line, *bad);
            out << "script: 0 lines run, 0 expectations met, stopped at line " << number << "\n";
            return false;
        }
        lines.push_back(std::move(line));
    }
    return true;
}

}  // namespace

bool CheckPlayScript(const std::string& script, std::ostream& out) {
    std::vector<ScriptLine> lines;
    return ParseScript(script, lines, out);
}

int RunPlayScript(Runtime& runtime, HeadlessBackend& backend, const std::string& path, std::ostream& out,
                  const PlayScriptHooks& hooks) {
    Runner runner(runtime, backend, out, hooks);
    std::optional<std::string> script = files::ReadText(path);
    if (!script) {
        out << "script: cannot read " << path << "\n";
        return 1;
    }
    auto report = [&](const ScriptLine& line, const std::string& reason) { Report(out, line, reason); };

    // The whole script is read first, so a typo near the end does not cost a long run.
    std::vector<ScriptLine> lines;
    if (!ParseScript(*script, lines, out)) return 1;

    int linesRun = 0;
    for (const ScriptLine& line : lines) {
        if (!line.command->run(runner, line.args)) {
            report(line, runner.failure);
            out << "script: " << linesRun << " lines run, " << runner.expectationsMet
                << " expectations met, stopped at line " << line.number << "\n";
            return 1;
        }
        ++linesRun;
        if (runner.quit) break;
    }
    out << "script: " << linesRun << " lines run, " << runner.expectationsMet << " expectations met\n";
    return 0;
}
