/*
 * Runs a timeline of named states: on each Update the current state's clock moves forward, the
 * events whose time was passed are called, and at most one transition is taken. The timeline is
 * loaded by whichever call needs it first, and parsed timelines are shared between animators.
 * Every state change goes through Enter, which bumps entries_; code that has just run events
 * compares that counter to learn whether a called method moved the animator on. Parameters and
 * triggers are only stored when set, and take effect when Update next tests the transitions.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/json/JsonReader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/ui/MethodBinding.h"

namespace engine::anim {

MOTEL_REGISTER_COMPONENT(Animator, MOTEL_METHOD(Animator, Play), MOTEL_METHOD(Animator, SetTrigger),
                         MOTEL_METHOD(Animator, ResetTrigger));

namespace {

// Rounds of a looping state covered in one frame before the rest is skipped without events.
constexpr int kMaxLoopRounds = 1000;

// The cache lives as long as the program, so a timeline that changes on disk after its first
// successful load is not read again. Failures are not cached: another animator with the same path
// tries, and warns, again.
std::shared_ptr<const AnimatorTimeline> LoadTimeline(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const AnimatorTimeline>> cache;
    SceneLoader loader(Runtime::Current());
    std::string resolved = loader.ResolvePath(path);
    if (auto it = cache.find(resolved); it != cache.end()) return it->second;
    auto doc = loader.ReadAsset(path);
    if (!doc) return nullptr;
    auto timeline = std::make_shared<AnimatorTimeline>();
    if (!json::Read(*doc, *timeline)) {
        Log::Warning("Animation timeline " + path + " is not a timeline object");
        return nullptr;
    }
    for (const AnimatorState& s : timeline->states)
        for (const AnimatorTransition& t : s.transitions)
            if (!timeline->Find(t.to)) Log::Warning("Animation timeline " + path + ": no state " + t.to);
    cache[resolved] = timeline;
    return timeline;
}

// Stream formatting keeps the history short: 0.5 is recorded as "0.5", where std::to_string would
// give "0.500000".
std::string Shown(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// The first match wins, so a later state with a duplicate name is never entered. The pointer
// points into `states` and lives only as long as the timeline.
const AnimatorState* AnimatorTimeline::Find(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// One attempt per animator: after a failure, changing `timeline` has no effect. Because loading
// also enters the starting state, a Play before Awake records two states, the default and then the
// requested one.
bool Animator::EnsureTimeline() {
    if (loadTried_) return timeline_ != nullptr;
    loadTried_ = true;
    if (timeline.empty()) {
        Log::Warning("Animator on " + transform().Path() + " has no timeline");
        return false;
    }
    timeline_ = LoadTimeline(timeline);
    if (!timeline_ || timeline_->states.empty()) return false;
    const AnimatorState* first = timeline_->defaultState.empty() ? nullptr : timeline_->Find(timeline_->defaultState);
    if (!first && !timeline_->defaultState.empty())
        Log::Warning("Animation timeline " + timeline + ": no default state " + timeline_->defaultState);
    Enter(first ? *first : timeline_->states.front());
    return true;
}

const AnimatorState* Animator::State() { return EnsureTimeline() ? timeline_->Find(stateName_) : nullptr; }

const std::string& Animator::currentState() {
    EnsureTimeline();
    return stateName_;
}

bool Animator::HasState(const std::string& stateName) {
    return EnsureTimeline() && timeline_->Find(stateName) != nullptr;
}

void Animator::Record(AnimatorRecord::Kind kind, const std::string& name, const std::string& value) {
    const TimeState& t = Runtime::Current().time();
    history_.push_back({kind, name, value, useUnscaledTime ? t.unscaledTime : t.time});
}

// Entering the current state again restarts it and still counts as an entry, which a comparison of
// state names would miss.
void Animator::Enter(const AnimatorState& state) {
    stateName_ = state.name;
    stateTime_ = 0;
    firstFrameInState_ = true;
    reachedEnd_ = false;
    ++entries_;
    Record(AnimatorRecord::Kind::State, state.name);
}

void Animator::Play(const std::string& stateName) {
    if (!EnsureTimeline()) {
        Log::Warning("Animator on " + transform().Path() + " cannot play " + stateName + " without a timeline");
        return;
    }
    const AnimatorState* s = timeline_->Find(stateName);
    if (!s) {
        Log::Warning("Animator on " + transform().Path() + " has no state " + stateName);
        return;
    }
    Enter(*s);
}

// Values of all types share one float map, so integers beyond 16777216 may be rounded: 16777217
// reads back as 16777216, while the history shows the exact number.
void Animator::SetParameter(const std::string& name, float value, const std::string& shown) {
    parameters_[name] = value;
    Record(AnimatorRecord::Kind::Parameter, name, shown);
}

void Animator::SetInteger(const std::string& name, int value) {
    SetParameter(name, static_cast<float>(value), std::to_string(value));
}
void Animator::SetFloat(const std::string& name, float value) { SetParameter(name, value, Shown(value)); }
void Animator::SetBool(const std::string& name, bool value) {
    SetParameter(name, value ? 1.0f : 0.0f, value ? "true" : "false");
}

// Triggers live apart from the parameters, so GetBool does not see them. Setting one twice before
// it is used still allows just one transition.
void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
    Record(AnimatorRecord::Kind::Parameter, name, "trigger");
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
    Record(AnimatorRecord::Kind::Parameter, name, "reset");
}

// The cast drops the fraction: a parameter set to 2.7 reads as 2.
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0; }
float Animator::GetFloat(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0.0f : it->second;
}

// An empty condition list holds, so such a transition without atEnd is taken at the first Update
// that reaches it.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = GetFloat(c.parameter);
        bool holds;
        if (c.mode == "if")
            holds = TriggerSet(c.parameter) || v != 0;
        else if (c.mode == "ifNot")
            holds = !TriggerSet(c.parameter) && v == 0;
        else if (c.mode == "equals")
            holds = v == c.threshold;
        else if (c.mode == "notEquals")
            holds = v != c.threshold;
        else if (c.mode == "greater")
            holds = v > c.threshold;
        else if (c.mode == "less")
            holds = v < c.threshold;
        else {
            Log::Warning("Animation timeline " + timeline + ": unknown condition mode \"" + c.mode + "\"");
            holds = false;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TryTransition(const std::vector<AnimatorTransition>& list, bool reachedEnd, bool anyState) {
    for (const AnimatorTransition& t : list) {
        if (anyState && t.to == stateName_) continue;
        if ((t.atEnd && !reachedEnd) || !ConditionsHold(t)) continue;
        const AnimatorState* target = timeline_->Find(t.to);
        if (!target) continue;
        // Only triggers tested with "if" are used up, and only by the transition taken; one that
        // failed on another condition leaves them set.
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == "if") triggers_.erase(c.parameter);
        Enter(*target);
        return true;
    }
    return false;
}

// Events in the window fire in list order, not by time. A negative `from` includes time 0,
// otherwise `from` is excluded because the previous window already covered it.
void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    const int entriesBefore = entries_;
    for (const AnimationEvent& e : state.events) {
        bool inWindow = (from < 0 ? e.time >= 0 : e.time > from) && e.time <= to;
        if (!inWindow) continue;
        Record(AnimatorRecord::Kind::Event, e.method);
        GameObject* target = e.target.empty() ? &gameObject() : nullptr;
        if (!target) {
            if (Transform* t = transform().Find(e.target)) target = &t->gameObject();
        }
        if (!target) {
            Log::Warning("Animation event " + e.method + " of " + transform().Path() + ": no object " + e.target);
        } else {
            ui::CallMethod(*target, e.component, e.method, ui::ArgFromJson(e.arg),
                           "Animation event of " + transform().Path());
        }
        if (entries_ != entriesBefore || IsDestroyed()) return;  // the event moved the animator on
    }
}

void Animator::Update() {
    const AnimatorState* state = State();
    if (!state) return;
    const TimeState& t = Runtime::Current().time();
    float dt = (useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed;
    // A zero or negative speed holds the state still, and the negated test also turns NaN into 0.
    if (!(dt > 0)) dt = 0;
    const int entriesBefore = entries_;
    // A negative start means "from the state's very beginning, time 0 included".
    float from = firstFrameInState_ ? -1.0f : stateTime_;
    // Cleared before the events run, so that an Enter made by one of them can set it again for the
    // new state.
    firstFrameInState_ = false;
    float to = stateTime_ + dt;
    // With length 1, stateTime_ 0.9 and dt 0.3, `to` is 1.2: events in (0.9, 1] fire, then those
    // in [0, 0.2], and the clock ends at 0.2. A looping state without a positive length takes the
    // other branch, as subtracting 0 would never finish a round.
    if (state->loop && state->length > 0) {
        for (int round = 0; to >= state->length; ++round) {
            if (round == kMaxLoopRounds) {
                to = std::fmod(to, state->length);
                break;
            }
            FireEvents(*state, from, state->length);
            // Enter has already reset the clock for the new state; going on would overwrite it
            // with the old state's time.
            if (entries_ != entriesBefore) return;
            reachedEnd_ = true;
            to -= state->length;
            from = -1.0f;
        }
        FireEvents(*state, from, to);
        if (entries_ != entriesBefore) return;
        stateTime_ = to;
    } else {
        // Once the clock rests at the end, the window (end, end] is empty, so the last events do
        // not repeat.
        float end = std::max(state->length, 0.0f);
        FireEvents(*state, from, std::min(to, end));
        if (entries_ != entriesBefore) return;
        stateTime_ = std::min(to, end);
        if (to >= end) reachedEnd_ = true;
    }
    if (!TryTransition(timeline_->anyState, reachedEnd_, true)) TryTransition(state->transitions, reachedEnd_, false);
}

}  // namespace engine::anim
