#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"

class GameTutorialManager : public engine::Component {
public:
    static GameTutorialManager* instance;

    // Shows the first tutorial area that is still open.
    void CheckToDisplayTutorial() {}
    // A player action that tutorial steps wait for ("Delivery_Arrive", "Blitz_Btn", ...).
    void OnActionBtnPressed(const std::string& action) { reportedActions.push_back(action); }
    std::vector<std::string> reportedActions;
    // Until the guided tutorial is built every area counts as done, except those listed here.
    std::set<std::string> openAreas;
    bool IsAreaTutorialComplete(const std::string& area) const { return !openAreas.contains(area); }

    void Awake() override;
    void OnDestroy() override;
};
