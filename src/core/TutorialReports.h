#pragma once
// What the game tells the guided tutorial (an action, a step done) and asks it (is a step done).
// The tutorial installs itself (TutorialReports::Get()); without one nothing is reported and every
// step reads as done, so nothing waits on a tutorial that is not there.
#include <functional>
#include <string>

#include "platform/runtime/Installed.h"

class TutorialReports : public Installed<TutorialReports> {
public:
    using Action = std::function<void()>;
    virtual ~TutorialReports() = default;

    // A step of a task is done; an empty areaId means the current area. `action` runs when the
    // step was not done before.
    virtual void OnSubTaskComplete(const std::string& taskId, const std::string& subTaskId,
                                   const std::string& areaId = "", Action action = nullptr) {}
    // An action the tutorial may be waiting for ("Box_Open", "Interact_Btn", ...).
    virtual void OnActionBtnPressed(const std::string& actionId, Action action = nullptr) {}
    // An empty taskId finishes the whole area, silently.
    virtual void SetSubTaskToComplete(const std::string& areaId, const std::string& taskId, bool checkForNextTask) {}
    virtual bool IsAreaTutorialComplete(const std::string& areaId) const { return true; }
    // An empty subTaskId asks about the task only.
    virtual bool IsAreaTutorialComplete(const std::string& areaId, const std::string& taskId,
                                        const std::string& subTaskId) const {
        return true;
    }
    // A box of item key `boxKey` (Paint_0_4) was opened: the step that asks for it counts as done,
    // on screen or not.
    virtual void OnBoxOpened(const std::string& boxKey) {}
    // True while a step still asks for a box of this key: such a box is not for sale.
    virtual bool WaitsForBox(const std::string& boxKey) const { return false; }
};
