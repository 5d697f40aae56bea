#pragma once
// The analytics SDK's stand-in. Its readiness check answers a frame later as the setting
// "analytics" says ("available", "unavailable", "faulted"), or throws at the call ("throws"). Every logged event is appended as one JSON
// line {"time", "name", "parameters"} to "analytics-events.jsonl" in the data dir and kept
// for tests; F9 shows the last ten on screen.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/Files.h"
#include "platform/sdk/Overlay.h"

namespace engine::sdk {

class SdkServices;

class Analytics {
public:
    using Value = std::variant<int64_t, double, std::string>;
    struct Parameter {
        std::string name;
        Value value;
    };
    struct Event {
        double time = 0;
        std::string name;
        std::vector<Parameter> parameters;
    };

    explicit Analytics(SdkServices& services) : services_(services) {}

    // The dependency check; `done` gets the status name ("Available" or another) and, when the
    // check itself faulted, why (empty otherwise).
    void CheckDependencies(std::function<void(const std::string& status, const std::string& fault)> done);
    void LogEvent(const std::string& name, std::vector<Parameter> parameters);
    // What was logged in this process, in order (the recorder tests read).
    const std::vector<Event>& events() const { return events_; }
    static std::string FileName() { return "analytics-events.jsonl"; }
    // One event as its line in the file.
    static std::string ToJsonLine(const Event& event);

    void ToggleRecent();
    bool recentShowing() const { return recent_.IsOpen(); }
    void Tick();

private:
    void ShowRecent();
    SdkServices& services_;
    std::vector<Event> events_;
    files::LineAppender eventsFile_;
    Overlay recent_;
};

}  // namespace engine::sdk
