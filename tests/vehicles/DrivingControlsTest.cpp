/*
 * Checks how the player's choice of steering controls reaches the screen, the stored preference
 * and the truck. Choices are made by clicking through the pause panel, while touches, keys and
 * tilt are injected into Input and take effect as the simulation is stepped. The tests then
 * compare the kit's shared controls state with the truck's steerInput, where positive means right.
 * Several steps depend on what came before, such as a control still being held or the last layout
 * chosen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/SteeringWheel.h"
#include "ui/UIController.h"
#include "vehicles/DrivingFixture.h"

using engine::Vector2;
using engine::input::Input;
using engine::input::TouchPhase;
using engine::vehicle::ControlsLayout;

namespace {
// Ends in a slash so that a control's name can follow directly. It is wrapped in std::string
// before each +, because two C strings cannot be added.
constexpr const char* kPanel = "Canvas/DrivingHUD/VehicleControllerPanel/";
}

class DrivingControlsTest : public DrivingFixture {
protected:
    bool Active(const std::string& path) {
        engine::GameObject* go = runtime->Find(path);
        return go && go->activeInHierarchy();
    }
    // The path must exist and carry a RectTransform, since neither lookup is checked; Active, by
    // contrast, accepts a missing object.
    engine::ui::RectTransform& Rect(const std::string& path) {
        return *runtime->Find(path)->GetComponent<engine::ui::RectTransform>();
    }
    engine::vehicle::DrivingControls& controls() { return engine::vehicle::VehicleKit::instance->controls; }
    // Through the pause panel's SETTINGS, as the player chooses.
    void Choose(const char* button) {
        // The clicks follow the order in which the panels open, and closing at the end returns to
        // the game, so the next call can begin at the pause button again.
        engine::ui::UiInput ui(*runtime);
        ASSERT_TRUE(ui.Click("Canvas/FPSModePanel/PauseButton").ok());
        ASSERT_TRUE(ui.Click("Canvas/PausePanel/SettingsButton").ok());
        ASSERT_TRUE(ui.Click(std::string("Canvas/PausePanel/SettingPanel/DrivingControls/") + button).ok());
        ASSERT_TRUE(ui.Click("Canvas/PausePanel/CloseButton").ok());
        Step(2);
    }
    // Given in screen coordinates, the same space the injected touches use.
    Vector2 Centre(const std::string& path) { return Rect(path).ScreenRect().center(); }
};

TEST_F(DrivingControlsTest, EachChoiceShowsItsControlsPlacesTheBrakeAndIsRemembered) {
    struct Case {
        const char* button;
        ControlsLayout layout;
        bool wheel, turnButtons;
        // The corner serves as both anchor and pivot, so the position is counted from it: {1, 0}
        // with {-125, 20} puts the brake 125 to the left of the bottom right corner and 20 up.
        Vector2 brakeCorner, brakePosition;
    };
    const Case cases[] = {
        {"TiltButton", ControlsLayout::Tilt, false, false, {0, 0}, {35, 15}},
        {"ButtonsButton", ControlsLayout::TouchScreen, false, true, {1, 0}, {-125, 20}},
        {"SteeringWheelButton", ControlsLayout::SteeringWheel, true, false, {1, 0}, {-125, 20}},
    };
    StartEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Choose(c.button);
        EXPECT_EQ(controls().layout, c.layout);
        // The fallback is -1 and not 0, so a choice that was never stored is not mistaken for a
        // layout numbered 0.
        EXPECT_EQ(engine::Prefs::GetInt("MobileController", -1), static_cast<int>(c.layout));
        EXPECT_EQ(Active(std::string(kPanel) + "SteeringWheel/Wheel"), c.wheel);
        EXPECT_EQ(Active(std::string(kPanel) + "TouchButtons/LeftButton"), c.turnButtons);
        EXPECT_EQ(Active(std::string(kPanel) + "TouchButtons/RightButton"), c.turnButtons);
        EXPECT_TRUE(Active(std::string(kPanel) + "GasButton"));
        engine::ui::RectTransform& brake = Rect(std::string(kPanel) + "BrakeButton");
        EXPECT_EQ(brake.anchorMin, c.brakeCorner);
        EXPECT_EQ(brake.pivot, c.brakeCorner);
        EXPECT_EQ(brake.anchoredPosition, c.brakePosition);
        // The chosen button is the one that looks selected.
        auto* ui = UIController::instance;
        // Comparing two truth values checks both directions: the chosen button has the selected
        // sprite and the others do not.
        for (auto& button : ui->mobileControllerButtons)
            EXPECT_EQ(button->sprite == ui->selectedTabBtnSprite, button->gameObject().name == c.button)
                << button->gameObject().name;
    }

    // The next game starts with the last choice.
    StartGameplay();
    // This is the layout of the last case in the table, so reordering the cases changes what is
    // expected here.
    EXPECT_EQ(controls().layout, ControlsLayout::SteeringWheel);
}

TEST_F(DrivingControlsTest, AFingerTurningTheWheelSteersTheTruckAndTheWheelComesBackWhenLetGo) {
    Choose("SteeringWheelButton");
    StartEngine();
    const std::string wheel = std::string(kPanel) + "SteeringWheel/Wheel";
    Vector2 centre = Centre(wheel);
    // The finger runs at 80 percent of the wheel's half width, which keeps it inside the wheel's
    // rectangle all the way round.
    float radius = Rect(wheel).rect().width / 2 * 0.8f;
    // From the top of the rim a quarter round clockwise, to its right side.
    Vector2 top = centre + Vector2{0, radius};
    // The id 4 ties the start, the moves and the end together as one finger.
    Input::InjectTouch(4, TouchPhase::Began, top);
    Step();
    for (int i = 1; i <= 10; ++i) {
        // The angle falls from 90 degrees (top) in ten steps of 9: 81 after the first, 0 (right
        // side) after the last. With y pointing up, falling angles run clockwise.
        float a = (90 - 9.0f * i) * engine::kDegToRad;
        Input::InjectTouch(4, TouchPhase::Moved, centre + Vector2{std::cos(a), std::sin(a)} * radius);
        Step();
    }
    auto* turned = runtime->Find(wheel)->GetComponent<engine::vehicle::SteeringWheel>();
    EXPECT_NEAR(turned->angle(), 90, 2);
    EXPECT_GT(controls().wheel, 0.3f);
    Step(10);
    EXPECT_GT(car->steerInput, 0.3f) << "the truck steers right while the wheel is held";

    Input::InjectTouch(4, TouchPhase::Ended, centre + Vector2{radius, 0});
    Advance(1);
    // Exactly zero is expected, so the wheel has to arrive at its rest position within the second
    // and not merely come near it.
    EXPECT_EQ(turned->angle(), 0);
    EXPECT_EQ(controls().wheel, 0);

    // Let go, the wheel on screen turns with the keys' steering.
    Input::InjectKey(engine::input::KeyCode::A, true);
    Advance(0.5);
    // Turning the up vector by the wheel's rotation gives the place of the rim's top, which can be
    // compared without caring how an angle is wrapped.
    engine::Vector3 rimTop = turned->transform().localRotation * engine::Vector3::Up();
    Input::InjectKey(engine::input::KeyCode::A, false);
    Step();
    EXPECT_EQ(controls().wheel, 0) << "the keys do not write the wheel's control";
    // A positive turn about the forward axis moves the top to the left; 90 degrees would bring it
    // to (-1, 0, 0).
    engine::Vector3 fullLeft =
        engine::Quaternion::AngleAxis(turned->maximumSteeringAngle, engine::Vector3::Forward()) * engine::Vector3::Up();
    EXPECT_LT(engine::Vector3::Distance(rimTop, fullLeft), 0.02f) << "full left lock shown";
}

TEST_F(DrivingControlsTest, TiltSteersOnlyWithTheTiltChoiceAndEasesTowardsThePhonesAngle) {
    StartEngine();
    Input::SetAccelerometer({0.5f, 0, -1});
    // The phone is already tilted at this point, so a zero below comes from the layout and not
    // from a level phone.
    Choose("ButtonsButton");
    Advance(1);
    EXPECT_EQ(controls().tiltInput, 0) << "buttons ignore the phone's tilt";
    EXPECT_FALSE(controls().accelerometerInUse);

    Choose("TiltButton");
    EXPECT_TRUE(controls().accelerometerInUse);
    Step();
    EXPECT_GT(controls().tiltInput, 0);
    // Only a few steps have passed since the choice, so the value must still be on its way to 0.5.
    EXPECT_LT(controls().tiltInput, 0.5f) << "eased, not at once";
    Advance(2);
    EXPECT_NEAR(controls().tiltInput, 0.5f, 0.01f);
    EXPECT_GT(car->steerInput, 0.4f);

    // The phone stays tilted during the switch, so the old input has to be cleared and not just
    // left to settle.
    Choose("SteeringWheelButton");
    EXPECT_EQ(controls().tiltInput, 0);
    EXPECT_FALSE(controls().accelerometerInUse);
    // Leaves the simulated phone level again.
    Input::SetAccelerometer({0, 0, -1});
}

// At 60-80 km/h a key held as long as a tap must not throw the truck off the road.
TEST_F(DrivingControlsTest, HeldSteeringKeysTurnGraduallyAndLessAtSpeed) {
    using engine::input::KeyCode;
    StartEngine();
    // This local hides the fixture's member of the same name for the rest of the test.
    engine::vehicle::CarController* car = engine::vehicle::VehicleKit::instance->playerVehicle();
    ASSERT_TRUE(car);
    Input::InjectKey(KeyCode::D, true);
    Advance(0.1);
    EXPECT_GT(car->steerInput, 0.1f);
    EXPECT_LT(car->steerInput, 0.4f) << "a tap of the key is a nudge, not full lock";
    Advance(0.5);
    EXPECT_NEAR(car->steerInput, 1, 0.01f) << "held at a standstill: full lock";
    Input::InjectKey(KeyCode::D, false);
    Advance(0.25);
    EXPECT_NEAR(car->steerInput, 0, 0.01f) << "let go, back to the centre";

    Input::InjectKey(KeyCode::W, true);
    Advance(12);
    const float kmh = car->speed();
    // The speed limit on steering needs a moving truck to show. At 40 km/h the formula below gives
    // 1 - 0.65 * 0.5 = 0.675, already under the final bound of 0.75.
    ASSERT_GT(kmh, 40);
    Input::InjectKey(KeyCode::A, true);
    Advance(1);
    // A steers left, which is negative, so the sign is turned to compare sizes.
    const float reach = -car->steerInput;
    Input::InjectKey(KeyCode::A, false);
    Input::InjectKey(KeyCode::W, false);
    // The speed is read again because it may have changed during the second of steering. From 80
    // km/h upwards the ratio is capped at 1, so the reach never drops below 0.35.
    EXPECT_NEAR(reach, 1 - 0.65f * std::min(car->speed() / 80, 1.0f), 0.08f);
    EXPECT_LT(reach, 0.75f) << "at " << kmh << " km/h the keys reach only part of the lock";
}
