/*
 * Checks the play script runner from both sides: what a script does to the game and what it
 * reports back. Most tests write a script to a file and run it in process on a small scene, where
 * a probe component logs the input and lifecycle calls that reach it; the script's own expect-log
 * lines then look for those log lines. Two tests start the real binary instead, for a full example
 * and for screenshots. The wording of the probe's log lines and of the scripts must therefore
 * change together.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameBinary.h"
#include "app/PlayScript.h"
#include "platform/desktop/ImageFile.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/runtime/Registry.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

// Default stream formatting drops the decimals of whole floats, so (1.0f, 0.0f) becomes "(1, 0)",
// the form the scripts expect. std::to_string would give "1.000000".
std::string Pair(Vector2 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

// Logs what happens to it and what the player's hands do, and wakes its sleeper a while after
// its first frame.
class ScriptProbe : public Component {
public:
    // Tells the probes of different scenes apart in the log, as in "probe root" and "probe other".
    std::string label;
    Handle<GameObject> sleeper;
    float wakeAfter = 0;
    Handle<input::FloatingJoystick> joystick;
    Handle<input::TouchPad> lookPad;
    MOTEL_FIELDS(ScriptProbe, FIELD(label), FIELD(sleeper), FIELD(wakeAfter), FIELD(joystick), FIELD(lookPad))
    int pings = 0;
    // Counts the frames on which the stick was off its centre, which lets a test measure how long
    // a script held it.
    int framesSteering = 0;
    // The stick's direction on the previous frame, kept so that only changes are logged.
    Vector2 steering{};

    void Start() override {
        Log::Info("probe " + label + " started");
        // Invoke finds the method by its name, so "Wake" has to match the registration below the
        // class. Without a sleeper no wake is scheduled.
        if (sleeper) Invoke("Wake", wakeAfter);
    }
    // Uses the sleeper unchecked, since Start schedules this call only when one is set.
    void Wake() {
        sleeper->SetActive(true);
        Log::Info("probe " + label + " woke its sleeper");
    }
    void Update() override {
        using input::Input;
        if (joystick) {
            // Compared before the new direction is stored: a stick held for 30 frames logs once
            // when it moves and once more, as (0, 0), when it is let go.
            if (joystick->Direction() != steering) Log::Info("probe joystick " + Pair(joystick->Direction()));
            steering = joystick->Direction();
            // Adds 1 for a direction other than zero and 0 otherwise. It follows the assignment so
            // that it counts this frame's direction, not the last one's.
            framesSteering += steering != Vector2{};
        }
        // Unlike the joystick, the look pad is logged on every frame it moves, with no memory of
        // the frame before.
        if (lookPad && lookPad->axis() != Vector2{}) Log::Info("probe look " + Pair(lookPad->axis()));
        if (Input::GetKeyDown(input::KeyCode::Space)) Log::Info("probe key Space down");
        if (Input::GetKeyUp(input::KeyCode::Space)) Log::Info("probe key Space up");
        // Only the two ends of a touch are logged, so a drag leaves one line for its start and one
        // for its end, however many frames lie between.
        for (const input::Touch& t : Input::touches()) {
            if (t.phase == input::TouchPhase::Began) Log::Info("probe touch began at " + Pair(t.position));
            if (t.phase == input::TouchPhase::Ended) Log::Info("probe touch ended at " + Pair(t.position));
        }
    }
    // The count goes up before it is printed, so the first ping logs 1; the widget test relies on
    // this to tell a second press from the first.
    void Ping() { Log::Info("probe " + label + " pinged " + std::to_string(++pings)); }
    void Toggled(bool on) { Log::Info("probe " + label + " sound " + (on ? "on" : "off")); }
    void Named(const std::string& name) { Log::Info("probe " + label + " named " + name); }
    void OnApplicationPause(bool paused) override { Log::Info("probe " + label + (paused ? " paused" : " resumed")); }
    void OnApplicationQuit() override { Log::Info("probe " + label + " quit"); }
};
// Wake is reached by name through Invoke. Nothing in the code here calls Ping, Toggled or Named
// either; the widget test sees them run when the script works the button, the toggle and the name
// field.
MOTEL_REGISTER_COMPONENT(ScriptProbe, MOTEL_METHOD(ScriptProbe, Wake), MOTEL_METHOD(ScriptProbe, Ping),
                         MOTEL_METHOD(ScriptProbe, Toggled), MOTEL_METHOD(ScriptProbe, Named));

class PlayScriptTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Makes the repository root the base for scene paths, so scripts can name scenes such as
        // tests/app/play_other_scene.json.
        assetsRoot = MOTEL_TESTS_DIR "/..";
        withServices = true;  // input, as a game run has it
        HeadlessFixture::SetUp();
        ASSERT_TRUE(LoadScene("tests/app/play_scene.json"));
    }
    RunResult Run(const std::string& script) {
        std::string path = dataDir + "/test.script";
        // The unnamed stream closes at the end of this statement, so the script is fully on disk
        // before the runner opens it. A second Run in the same test overwrites the file.
        std::ofstream(path) << script;
        std::ostringstream out;
        int code = RunPlayScript(*runtime, *backend, path, out);
        // The output holds what the runner wrote to its stream; the probe's lines go to the log
        // and are checked through expect-log or LogCapture.
        return {code, out.str()};
    }
};

// Ten frames of 0.1 s leave the sleeper asleep, because its second starts with the first frame;
// two more frames carry the clock past it. The indented pause with a carriage return checks that
// blanks and Windows line ends around a command are ignored.
TEST_F(PlayScriptTest, SupportedCommandsPlayOnTheSimulatedClock) {
    LogCapture log;
    RunResult r =
        Run("# the sleeper wakes one second after the first frame\n"
            "\n"
            "dt 0.1\n"
            "wait 1\n"
            "expect-active Root/Sleeper false\n"
            "frames 2\n"
            "expect-active Root/Sleeper true\n"
            "expect-log probe root woke its sleeper\n"
            "  pause\r\n"
            "resume\n"
            "expect-log \"root resumed\"\n"
            "print Root\n"
            "scene tests/app/play_other_scene.json\n"
            "expect-active Other true\n"
            "quit\n"
            "expect-active Root true\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Root: active at (0, 0, 0), components ScriptProbe, children Sleeper\n"), std::string::npos)
        << r.output;
    // The 13 lines run from dt to quit: comments, blank lines and whatever follows quit are not
    // counted. The 5 expectations are three expect-active and two expect-log.
    EXPECT_NE(r.output.find("script: 13 lines run, 5 expectations met\n"), std::string::npos) << r.output;
    // 10 frames of wait, 2 more, and the frame at whose end the other scene loaded.
    EXPECT_EQ(runtime->time().frameCount, 13);
    EXPECT_FLOAT_EQ(backend->frameTime, 0.1f);
    EXPECT_EQ(runtime->ActiveSceneName(), "tests/app/play_other_scene.json");
    EXPECT_TRUE(log.Contains("probe root paused"));
    // By the time of quit the second scene has replaced the first, so it is that scene's probe
    // that hears the call.
    EXPECT_TRUE(log.Contains("probe other quit"));
}

// The tap uses raw pixels to hit the button that click reached by path. On the 1920 x 1080
// headless screen the middle is (960, 540), so 600 left and 300 up is (360, 840). The blanks in
// front of the typed name must not reach the field, or the expected log line would not match.
TEST_F(PlayScriptTest, WidgetsTakeInputAndShowTexts) {
    RunResult r =
        Run("expect-text Canvas/Title Welcome\n"
            "click Canvas/Ping\n"
            "expect-log probe root pinged 1\n"
            "# screen pixels from the lower left: the Ping button sits 600 left of and 300 above the middle\n"
            "tap 360 840\n"
            "expect-log probe root pinged 2\n"
            "toggle Canvas/Sound off\n"
            "expect-log probe root sound off\n"
            "select Canvas/Language 1\n"
            "expect-text Canvas/Language Deutsch\n"
            "type Canvas/Name   Blue Motel  \n"
            "expect-log probe root named Blue Motel\n"
            "expect-text Canvas/Name \"Blue Motel\"\n"
            "print Canvas/Ping\n"
            "print Canvas/Hidden/Note\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // print shows the text of an inactive object and marks it, whereas expect-text refuses such a
    // text, as the table of bad lines checks.
    EXPECT_NE(r.output.find("Canvas/Ping: \"Ping\"\nCanvas/Hidden/Note: \"Secret\" (inactive)\n"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("script: 14 lines run, 7 expectations met\n"), std::string::npos) << r.output;
}

TEST_F(PlayScriptTest, TouchesKeysAndOnScreenControlsReachTheGame) {
    RunResult r =
        Run("joystick 1 0 0.5\n"
            "expect-log probe joystick (1, 0)\n"
            "expect-log probe joystick (0, 0)\n"
            "look 30 -10\n"
            "expect-log probe look (30, -10)\n"
            "key Space\n"
            "expect-log probe key Space down\n"
            "expect-log probe key Space up\n"
            "drag 100 900 400 800 0.25\n"
            "expect-log probe touch began at (100, 900)\n"
            "expect-log probe touch ended at (400, 800)\n"
            "# a tap on the game view, away from every widget, is a touch as well\n"
            "tap 20 1000\n"
            "expect-log probe touch ended at (20, 1000)\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("script: 13 lines run, 8 expectations met\n"), std::string::npos) << r.output;
    auto* probe = runtime->Find("Root")->GetComponent<ScriptProbe>();
    // 0.5 s times 60 frames a second is 30; 29 and 31 pass as well, so rounding at either end of
    // the hold does not matter.
    EXPECT_NEAR(probe->framesSteering, 30, 1);  // held for half a second of 1/60 s frames
}

TEST_F(PlayScriptTest, BadLinesStopTheRunWithTheirNumberAndReason) {
    struct Case {
        std::string badLine;
        // Compared with the text right after the line number, and may be just the beginning of the
        // message.
        std::string reason;
        bool caughtBeforeRunning;  // the script is read whole before its first line runs
    };
    // Cases marked true fail on the text of the line alone. Those marked false mostly depend on
    // the scene, but the joystick's range is also checked only when its line runs: -1.5 is a valid
    // number and passes the reading.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\"", true},
        {"wait soon", "SECONDS must be a number of seconds >= 0, not \"soon\" (usage: wait SECONDS)", true},
        {"wait -1", "SECONDS must be a number of seconds >= 0", true},
        {"wait 1e999", "SECONDS must be a number of seconds >= 0", true},
        {"frames 2.5", "N must be a whole number >= 0", true},
        {"dt 0", "SECONDS must be a number of seconds from 0.001 to 1", true},
        // Above 0 as a double but 0 as the float the clock steps by: every wait would loop for ever.
        {"dt 1e-50", "SECONDS must be a number of seconds from 0.001 to 1", true},
        {"dt 5", "SECONDS must be a number of seconds from 0.001 to 1", true},
        {"wait", "missing SECONDS (usage: wait SECONDS)", true},
        {"pause now", "too many arguments (usage: pause)", true},
        {"expect-active Root maybe", "true|false must be true or false", true},
        {"expect-log \"unclosed", "a quote is not closed", true},
        {"expect-active Nowhere true", "no object at Nowhere", false},
        {"print Root/Nowhere", "no object at Root/Nowhere", false},
        {"scene nowhere", "scene nowhere did not load", false},
        {"scene scenes/", "scene scenes/ did not load", false},  // a folder, not a file
        {"expect-active Root/Sleeper true",
         "expected Root/Sleeper active but found Root/Sleeper: inactive at (1, 2, 3)", false},
        {"expect-log probe root flew", "expected a log line containing \"probe root flew\" but found no such line",
         false},
        {"click Canvas/Locked", "Canvas/Locked is not interactable", false},
        {"click Canvas/Hidden/Note", "Canvas/Hidden/Note has no Button", false},
        {"select Canvas/Language 2", "Canvas/Language has no entry 2", false},
        {"tap 1560 840", "Canvas/Locked is not interactable", false},
        {"key Jump", "NAME must be a key name such as Space, C or UpArrow, not \"Jump\"", true},
        {"joystick 0 -1.5 1", "X and Y must be between -1 and 1", false},
        {"expect-text Canvas/Title Hello", "expected Canvas/Title showing \"Hello\" but found \"Welcome\"", false},
        {"expect-text Canvas/Hidden/Note Secret",
         "expected Canvas/Hidden/Note showing \"Secret\" but found \"Secret\" on an inactive object", false},
        {"expect-text Root no text", "expected Root showing \"no text\" but found no text there", false},
        {"drive 1 0 2", "driving needs the gameplay scene (no vehicle kit here)", false},
        {"screenshot shot.png", "screenshot needs the desktop renderer, which this run does not have", false},
        {"aim Root", "there is no crosshair (no player) in this scene", false},
        {"walk-to Root 1", "there is no crosshair (no player) in this scene", false},
        {"expect-near Root/Sleeper 1 2 3.5 0.4", "expected Root/Sleeper within 0.4 m of (1, 2, 3.5)", false},
        {"expect-exists Root/Sleeper false", "expected Root/Sleeper gone but found Root/Sleeper: inactive", false},
        {"expect-exists Root/Nowhere true", "expected Root/Nowhere existing but found no such object", false},
        {"restart", "restart needs the game's own runner", false},
        {"order \"Wooden Chair\" 2", "orders need the business (no delivery manager in this scene)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badLine);
        // A fresh runtime for each case starts the frame count at 0 again, which the check on
        // caughtBeforeRunning needs, and drops whatever the previous case changed.
        NewRuntime();
        ASSERT_TRUE(LoadScene("tests/app/play_scene.json"));
        RunResult r = Run("# line 1\n\nwait 0.1\n" + c.badLine + "\nwait 5\n");
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.output.find("script:4: " + c.reason), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("stopped at line 4\n"), std::string::npos) << r.output;
        // Checks both directions: a line refused on reading leaves the clock at frame 0, and one
        // that fails while running comes after the frames of wait 0.1.
        EXPECT_EQ(runtime->time().frameCount == 0, c.caughtBeforeRunning);
        EXPECT_LT(runtime->time().unscaledTime, 1.0);  // the line after never ran
    }
}

TEST_F(PlayScriptTest, TheGamePlaysTheExampleFirstMinute) {
    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/first_minute.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // These totals belong to first_minute.script; adding or removing a command or an expectation
    // there changes them.
    EXPECT_NE(r.output.find("script: 29 lines run, 16 expectations met\n"), std::string::npos) << r.output;

    std::string failing = dataDir + "/failing.script";
    std::ofstream(failing) << "wait 1\nexpect-active MenuCamera false\n";
    // The second run gets its own data dir, so it does not play on from the save of the first.
    r = RunGameBinary(dataDir + "/second", failing);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("script:2: expected MenuCamera inactive"), std::string::npos) << r.output;
}

TEST_F(PlayScriptTest, ScreenshotsOfAScriptShowTheFrameAtTheHeadlessScreenSize) {
    const std::string script = dataDir + "/shots.script";
    const std::string first = dataDir + "/menu.png", second = dataDir + "/later.png";
    std::ofstream(script) << "wait 1\nscreenshot " << first << "\nwait 1\nscreenshot " << second << "\nscreenshot "
                          << dataDir << "/no/such/folder/x.png\n";
    RunResult r = RunGameBinary(dataDir + "/game", script);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("script:5: the screenshot " + dataDir + "/no/such/folder/x.png could not be written"),
              std::string::npos)
        << r.output;
    for (const std::string& path : {first, second}) {
        auto picture = desktop::ReadPng(path);
        // Stops the test when a picture cannot be read, before its size is looked up through an
        // empty result.
        ASSERT_TRUE(picture) << path;
        EXPECT_EQ(picture->width, 1920);
        EXPECT_EQ(picture->height, 1080);
    }
}

// The failure has to reach the runner's own output as well as its return code, so that whoever
// starts a script under a wrong path sees why nothing was played.
TEST_F(PlayScriptTest, MissingScriptFileFails) {
    std::ostringstream out;
    EXPECT_NE(RunPlayScript(*runtime, *backend, dataDir + "/none.script", out), 0);
    EXPECT_NE(out.str().find("cannot read"), std::string::npos);
}

}  // namespace
