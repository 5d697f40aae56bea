#pragma once
// A stand-in for an animation state machine: named states with lengths, events at times that
// call methods by name, and transitions on parameters, triggers and the end of a state.
// Nothing moves; it keeps the timing and the calls that the game relies on, and records what
// happened so that tests can check it.
//
// The timeline is a JSON asset named by the `timeline` field:
//   {"defaultState": "Idle",
//    "states": [
//      {"name": "Idle", "length": 1.0, "loop": true,
//       "transitions": [{"to": "Open", "conditions": [{"parameter": "AnimationState", "mode": "equals", "threshold": 1}]}]},
//      {"name": "Open", "length": 0.5,
//       "events": [{"time": 0.25, "target": "Door", "component": "TruckDriver", "method": "OpenDoor", "arg": 1}],
//       "transitions": [{"to": "Idle", "atEnd": true}]}],
//    "anyState": [{"to": "Hit", "conditions": [{"parameter": "hit", "mode": "if"}]}]}
//
// - Time is scaled game time (unscaled with useUnscaledTime) times `speed`, advanced in Update.
// - A state's time runs from 0 to its length; a looping state starts over (its events fire
//   again each round), another one stays at its end.
// - An event fires once its time is passed: the first frame in a state covers [0, dt], later
//   ones (previous, now]. Its target is a path below the animator's object ("" or none: the
//   object itself); without a component type the first component with the method is called.
//   The argument is an int, a float (written with a point) or a string, or none.
// - After the events, at most one transition is taken per frame: the any-state transitions
//   first (never to the current state), then the state's own, each list in order. A transition
//   is taken when every condition holds and, with atEnd, the state reached its end this frame
//   or earlier. Taking it enters the target state at time 0 and clears the triggers its
//   conditions used.
// - Condition modes: "if" (bool true or trigger set), "ifNot", "equals", "notEquals",
//   "greater", "less" against `threshold`. Parameters never set read as 0 / false.
// - The state survives the object being disabled; Play() jumps to a state at once.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::anim {

struct AnimatorCondition {
    std::string parameter;
    std::string mode;
    float threshold = 0;
    MOTEL_FIELDS(AnimatorCondition, FIELD(parameter), FIELD(mode), FIELD(threshold))
};

struct AnimatorTransition {
    std::string to;
    bool atEnd = false;
    std::vector<AnimatorCondition> conditions;
    MOTEL_FIELDS(AnimatorTransition, FIELD(to), FIELD(atEnd), FIELD(conditions))
};

struct AnimationEvent {
    float time = 0;
    std::string target;
    std::string component;
    std::string method;
    nlohmann::ordered_json arg;
    MOTEL_FIELDS(AnimationEvent, FIELD(time), FIELD(target), FIELD(component), FIELD(method), FIELD(arg))
};

struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions;
    MOTEL_FIELDS(AnimatorState, FIELD(name), FIELD(length), FIELD(loop), FIELD(events), FIELD(transitions))
};

struct AnimatorTimeline {
    // Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    MOTEL_FIELDS(AnimatorTimeline, FIELD(defaultState), FIELD(states), FIELD(anyState))

    const AnimatorState* Find(const std::string& name) const;
};

// One thing the animator did, for tests and the log.
struct AnimatorRecord {
    enum class Kind { Parameter, State, Event };
    Kind kind;
    std::string name;   // parameter, state or method
    std::string value;  // the parameter's new value ("1", "true", "trigger"); empty otherwise
    double time;        // the runtime's clock (scaled, or unscaled with useUnscaledTime)
};

class Animator : public Component {
public:
    // Asset path of the timeline (relative to the assets root).
    std::string timeline;
    float speed = 1;
    bool useUnscaledTime = false;
    MOTEL_FIELDS(Animator, FIELD(timeline), FIELD(speed), FIELD(useUnscaledTime))

    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);
    // Stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    // Enters the state now, at time 0 (a warning and no change for an unknown state).
    void Play(const std::string& stateName);
    // "" before the timeline is loaded or when it has no states.
    const std::string& currentState();
    bool IsInState(const std::string& stateName) { return currentState() == stateName; }
    bool HasState(const std::string& stateName);
    // Seconds into the current state.
    float stateTime() const { return stateTime_; }

    const std::vector<AnimatorRecord>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

    // Loads the timeline and enters the default state.
    void Awake() override { EnsureTimeline(); }
    // Advances the state, fires its events and takes a transition.
    void Update() override;

private:
    const AnimatorState* State();
    bool EnsureTimeline();
    void Enter(const AnimatorState& state);
    void SetParameter(const std::string& name, float value, const std::string& shown);
    bool TriggerSet(const std::string& name) const { return triggers_.contains(name); }
    void FireEvents(const AnimatorState& state, float from, float to);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool TryTransition(const std::vector<AnimatorTransition>& list, bool reachedEnd, bool anyState);
    void Record(AnimatorRecord::Kind kind, const std::string& name, const std::string& value = {});

    std::shared_ptr<const AnimatorTimeline> timeline_;
    bool loadTried_ = false;
    std::string stateName_;
    float stateTime_ = 0;
    bool firstFrameInState_ = true;
    bool reachedEnd_ = false;
    int entries_ = 0;  // states entered so far: an event that jumps elsewhere ends the frame's work
    std::map<std::string, float> parameters_;
    std::set<std::string> triggers_;
    std::vector<AnimatorRecord> history_;
};

}  // namespace engine::anim
