/*
 * Records events in three places: a line in a file, the log, and a list in memory that feeds an
 * on-screen panel. LogEvent does all three and redraws the panel if it is open. Tick watches the
 * key that toggles the panel, so it has to run each frame for the key to be noticed.
 */
#include "platform/sdk/Analytics.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/SdkServices.h"

namespace engine::sdk {

// "throws" leaves by exception before anything is posted, so `done` is not called. Any value but
// "available" reports "UnavailableOther"; only "faulted" adds a fault text.
void Analytics::CheckDependencies(std::function<void(const std::string& status, const std::string& fault)> done) {
    std::string setting = services_.settings().String("analytics", "available");
    if (setting == "throws") throw std::runtime_error("the analytics SDK could not be reached (test)");
    std::string status = setting == "available" ? "Available" : "UnavailableOther";
    std::string fault = setting == "faulted" ? "the dependency check faulted (test)" : "";
    services_.Post(0, [done, status, fault] {
        if (done) done(status, fault);
    });
}

namespace {
nlohmann::ordered_json ParametersJson(const std::vector<Analytics::Parameter>& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // The visit stores each value under its own type, so numbers stay numbers in the JSON. A
    // repeated name keeps the last value.
    for (const Analytics::Parameter& p : parameters) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}
}  // namespace

std::string Analytics::ToJsonLine(const Event& event) {
    // Example: a time of 12.34567 is written as 12.346.
    nlohmann::ordered_json line;
    // Milliseconds are enough, and keep the lines short.
    line["time"] = std::round(event.time * 1000) / 1000;
    line["name"] = event.name;
    line["parameters"] = ParametersJson(event.parameters);
    return line.dump();
}

void Analytics::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    Event event{services_.Now(), name, std::move(parameters)};
    // A line that does not reach the file is warned about once; the event is kept in memory.
    eventsFile_.Append(App::PersistentDataPath() + "/" + FileName(), ToJsonLine(event));
    Log::Info("Analytics event: " + event.name + " " + ParametersJson(event.parameters).dump());
    events_.push_back(std::move(event));
    if (recent_.IsOpen()) ShowRecent();
}

void Analytics::ToggleRecent() {
    if (recent_.IsOpen()) {
        recent_.Close();
        return;
    }
    if (recent_.Open("templates/AnalyticsPanel.json")) ShowRecent();
}

void Analytics::ShowRecent() {
    std::string text;
    // The sizes are unsigned, so the subtraction is made only above ten; fewer events would wrap
    // around. With 23 events the list starts at index 13.
    size_t first = events_.size() > 10 ? events_.size() - 10 : 0;
    for (size_t i = first; i < events_.size(); ++i) {
        char time[32];
        std::snprintf(time, sizeof time, "%8.1f s  ", events_[i].time);
        text += time + events_[i].name + "\n";
    }
    recent_.SetText("Panel/Events", text.empty() ? "(no events yet)" : text);
}

void Analytics::Tick() {
    if (input::Input::GetKeyDown(input::KeyCode::F9)) ToggleRecent();
}

}  // namespace engine::sdk
