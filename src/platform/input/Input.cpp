/*
 * Holds one input state for the whole process, fed through an event queue and read by static
 * getters. The key, mouse and touch Inject calls only append to the queue; BeginFrame clears the
 * last frame's edges, ages the touches and applies events from the front. It stops at the first
 * event that would change a key, button or finger too soon, and that event and all behind it stay
 * queued. Accelerometer, screen size, virtual axes and the block flag skip the queue and take
 * effect at once.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>

#include "platform/runtime/App.h"

namespace engine::input {

namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr int kButtonCount = 3;

// One queued change of any kind. The fields are shared: position holds the wheel delta for Scroll
// and pixels for MouseMove and Finger, while down matters only for Key and Button.
struct Event {
    enum Kind { Key, Button, Finger, MouseMove, Scroll } kind;
    int code = 0;  // key, button or finger id
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
};

// Held flags with the presses and releases of this frame.
template <int N>
struct Switches {
    std::array<bool, N> held{}, down{}, up{};
    void NewFrame() {
        down.fill(false);
        up.fill(false);
    }
    bool ChangedThisFrame(int i) const { return down[i] || up[i]; }
    void Set(int i, bool isDown) {
        // Repeating the current state raises no edge, so a key reported down again while held does
        // not trigger GetKeyDown a second time.
        if (held[i] == isDown) return;
        held[i] = isDown;
        (isDown ? down : up)[i] = true;
    }
};

struct State {
    Switches<kKeyCount> keys;
    Switches<kButtonCount> buttons;
    Vector2 mouse{};
    Vector2 scroll{};
    Vector3 acceleration{0, 0, -1};
    std::vector<Touch> touches;
    std::deque<Event> queue;
    std::map<std::string, Vector2> virtualAxes;
    bool gameBlocked = false;
};

State& S() {
    static State state;
    return state;
}

// None and Count are both excluded, so a key that passes is a valid index into the Switches
// arrays.
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
bool ValidButton(int b) { return b >= 0 && b < kButtonCount; }

// The pointer leads into the touches vector and is good only until a touch is added or erased
// there.
Touch* Find(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Applies one finger event; false when it must wait for the next frame.
bool ApplyFinger(const Event& e, std::set<int>& changed) {
    Touch* t = Find(e.code);
    switch (e.phase) {
        case TouchPhase::Began:
            if (t && Finished(*t)) return false;  // the old touch is still visible this frame
            if (t) {
                // Already down: the backend missed an end; treat it as a move.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                // The finger is not marked as changed here, so an end that follows in the same
                // frame can still be applied.
                t->position = e.position;
                return true;
            }
            S().touches.push_back({e.code, e.position, {}, TouchPhase::Began});
            changed.insert(e.code);
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // An event for an unknown finger is consumed without effect. Returning false would
            // leave it at the front, where it would hold up the queue in every later frame.
            if (!t) return true;
            // A finger is seen where it landed before it moves (a quick flick is not a tap).
            if (Finished(*t) || changed.count(e.code)) return false;
            // Deltas add up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10,
            // the whole way since the last frame.
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t) return true;
            // A tap injected at once thus spans frames: Began in the first, Ended in the second,
            // and gone from the list in the third.
            if (changed.count(e.code)) return false;  // let its Began be seen first
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            t->phase = e.phase;
            changed.insert(e.code);
            return true;
    }
    return true;
}

}  // namespace

KeyCode KeyFromName(std::string_view name) {
    // Built once on the first call. The transparent comparator std::less<> lets find() take the
    // string_view without making a string.
    static const std::map<std::string, KeyCode, std::less<>> names = [] {
        std::map<std::string, KeyCode, std::less<>> m;
        // Counts on A to Z, and below on Alpha0 to Alpha9, standing in unbroken order in KeyCode.
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('A' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        for (int i = 0; i < 10; ++i)
            m["Alpha" + std::to_string(i)] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        const std::pair<const char*, KeyCode> rest[] = {{"Space", KeyCode::Space},
                                                        {"Return", KeyCode::Return},
                                                        {"Escape", KeyCode::Escape},
                                                        {"Backspace", KeyCode::Backspace},
                                                        {"Tab", KeyCode::Tab},
                                                        {"LeftShift", KeyCode::LeftShift},
                                                        {"RightShift", KeyCode::RightShift},
                                                        {"LeftControl", KeyCode::LeftControl},
                                                        {"RightControl", KeyCode::RightControl},
                                                        {"LeftAlt", KeyCode::LeftAlt},
                                                        {"RightAlt", KeyCode::RightAlt},
                                                        {"UpArrow", KeyCode::UpArrow},
                                                        {"DownArrow", KeyCode::DownArrow},
                                                        {"LeftArrow", KeyCode::LeftArrow},
                                                        {"RightArrow", KeyCode::RightArrow},
                                                        {"F8", KeyCode::F8},
                                                        {"F9", KeyCode::F9},
                                                        {"F10", KeyCode::F10}};
        for (auto& [n, k] : rest) m[n] = k;
        return m;
    }();
    auto it = names.find(name);
    return it == names.end() ? KeyCode::None : it->second;
}

// ---------------- reading ----------------

namespace {
// Keys the game may read now: under a service overlay only the stand-ins' own function keys.
bool Readable(KeyCode k) {
    return ValidKey(k) && (!S().gameBlocked || k == KeyCode::F8 || k == KeyCode::F9 || k == KeyCode::F10);
}
// touches() returns a reference, so the empty list it gives while input is blocked has to outlive
// the call.
const std::vector<Touch> kNoTouches;
}  // namespace

bool Input::GetKey(KeyCode k) { return Readable(k) && S().keys.held[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return Readable(k) && S().keys.down[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return Readable(k) && S().keys.up[static_cast<int>(k)]; }
void Input::SetGameInputBlocked(bool blocked) { S().gameBlocked = blocked; }
bool Input::gameInputBlocked() { return S().gameBlocked; }
bool Input::anyKey() {
    auto& held = S().keys.held;
    return std::find(held.begin(), held.end(), true) != held.end();
}
bool Input::GetMouseButton(int b) { return ValidButton(b) && !S().gameBlocked && S().buttons.held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && !S().gameBlocked && S().buttons.down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && !S().gameBlocked && S().buttons.up[b]; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
int Input::touchCount() { return static_cast<int>(touches().size()); }
Touch Input::GetTouch(int index) {
    // touchCount() is 0 while the game is blocked, so every index then gets a default Touch even
    // if fingers are down.
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[index];
}
const std::vector<Touch>& Input::touches() { return S().gameBlocked ? kNoTouches : S().touches; }
const Touch* Input::FindTouch(int fingerId) { return S().gameBlocked ? nullptr : Find(fingerId); }
Vector3 Input::acceleration() { return S().acceleration; }

float Input::GetAxis(std::string_view name) {
    auto pair = [](KeyCode neg, KeyCode pos, KeyCode negAlt, KeyCode posAlt) {
        // Opposite directions cancel: A with D gives 1 - 1 = 0, while D with RightArrow still
        // gives 1. Going through GetKey makes the axes read 0 while game input is blocked.
        return static_cast<float>((GetKey(pos) || GetKey(posAlt)) - (GetKey(neg) || GetKey(negAlt)));
    };
    if (name == "Horizontal") return pair(KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow);
    if (name == "Vertical") return pair(KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow);
    return 0;
}

Vector2 Input::GetVirtualAxis(const std::string& name) {
    auto it = S().virtualAxes.find(name);
    return it == S().virtualAxes.end() ? Vector2{} : it->second;
}
// The value stays until it is overwritten or Reset runs; BeginFrame does not clear it.
void Input::SetVirtualAxis(const std::string& name, Vector2 value) { S().virtualAxes[name] = value; }
Vector2 Input::screenSize() { return App::State().inputScreenSize; }

// ---------------- injection ----------------

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    S().queue.push_back({Event::Finger, fingerId, false, phase, position});
}
void Input::InjectKey(KeyCode key, bool down) {
    // Bad keys are dropped here because BeginFrame uses the code as an array index without
    // checking it again.
    if (ValidKey(key)) S().queue.push_back({Event::Key, static_cast<int>(key), down});
}
void Input::InjectMouse(Vector2 position) { S().queue.push_back({Event::MouseMove, 0, false, {}, position}); }
void Input::InjectMouseButton(int button, bool down) {
    if (ValidButton(button)) S().queue.push_back({Event::Button, button, down});
}
void Input::InjectScroll(Vector2 delta) { S().queue.push_back({Event::Scroll, 0, false, {}, delta}); }
void Input::SetAccelerometer(Vector3 value) { S().acceleration = value; }
void Input::SetScreenSize(Vector2 pixels) {
    // Zero or negative sizes are ignored, as ScreenRect::Contains divides by this size. It lives
    // in App's state, so Reset leaves it alone.
    if (pixels.x > 0 && pixels.y > 0) App::State().inputScreenSize = pixels;
}

// ---------------- frames ----------------

void Input::BeginFrame() {
    State& s = S();
    s.keys.NewFrame();
    s.buttons.NewFrame();
    s.scroll = {};
    // Must come before the loop below, which would otherwise turn ended touches into Stationary
    // ones that are never removed.
    std::erase_if(s.touches, Finished);
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::set<int> changedFingers;
    while (!s.queue.empty()) {
        const Event& e = s.queue.front();
        bool applied = true;
        switch (e.kind) {
            case Event::Key:
                // Down, up, down of one key queued together takes three frames, one change in
                // each.
                applied = !s.keys.ChangedThisFrame(e.code);
                if (applied) s.keys.Set(e.code, e.down);
                break;
            case Event::Button:
                applied = !s.buttons.ChangedThisFrame(e.code);
                if (applied) s.buttons.Set(e.code, e.down);
                break;
            case Event::Finger: applied = ApplyFinger(e, changedFingers); break;
            case Event::MouseMove: s.mouse = e.position; break;
            // Wheel events within a frame add up, whereas for the mouse position the last one
            // wins.
            case Event::Scroll: s.scroll = s.scroll + e.position; break;
        }
        // The rest keeps its order and waits for the next frame.
        if (!applied) break;
        // The reference e points at the front element, so it must not be used after this.
        s.queue.pop_front();
    }
}

// Also drops held keys without an up edge and lifts the input block.
void Input::Reset() { S() = State{}; }

}  // namespace engine::input
