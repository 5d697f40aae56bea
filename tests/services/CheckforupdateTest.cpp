// The update prompt: the version rule, and the panel its check shows for the remote versions.
#include <gtest/gtest.h>

#include <optional>

#include "core/GameManager.h"
#include "platform/runtime/App.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Checkforupdate.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

class CheckforupdateTest : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        game = runtime->CreateObject("Managers")->AddComponent<GameManager>();
        prompt = runtime->Instantiate("templates/UpdatePanel.json");
        ASSERT_NE(prompt, nullptr);
        Step();
    }
    bool Shown(const std::string& path) {
        GameObject* o = runtime->Find("UpdatePrompt/" + path);
        return o && o->activeInHierarchy();
    }
    GameManager* game = nullptr;
    GameObject* prompt = nullptr;
};

TEST_F(CheckforupdateTest, VersionComparison) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> result;
    };
    const Case cases[] = {
        {"1.2", "1.2.0", 0},
        {"1.10", "1.9", 1},
        {"1.9", "2.0", -1},
        {"2.0", "2.1", -1},
        {"2.0.1", "2.0", 1},
        {"nan", "1.0", std::nullopt},
        {"1..2", "1.2", std::nullopt},
        {"", "1", std::nullopt},
        {"1.-2", "1.2", std::nullopt},
        {"1.+2", "1.2", std::nullopt},
        {"99999999999.0", "1.0", std::nullopt},
        {"1.2a", "1.2", std::nullopt},
        {"1.", "1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Checkforupdate::CompareVersions(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST_F(CheckforupdateTest, TheCheckWaitsForBothVersionsThenShowsTheForcedOrTheOptionalPanel) {
    struct Case {
        const char* current;
        const char* required;
        const char* latest;
        bool panel;
        bool later;
    };
    const Case cases[] = {
        {"2.0", "2.0", "2.1", true, true},    // older than the latest: optional
        {"1.9", "2.0", "2.1", true, false},   // older than the required: forced, no Later
        {"2.1", "2.0", "2.1", false, false},  // up to date
        {"2.0", "nan", "nan", false, false},  // the remote fallback decides nothing
        {"2.0", "1.0", "nan", false, false},  // a latest version that cannot be read: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + c.required + " / " + c.latest);
        game->requiredVersion = game->latestVersion = "";
        Runtime::Current().Destroy(prompt);
        Step();
        prompt = runtime->Instantiate("templates/UpdatePanel.json");
        Step();
        auto* check = prompt->GetComponent<Checkforupdate>();
        ASSERT_EQ(check->currentVersion, App::Version());
        check->currentVersion = c.current;
        // Only the required version so far: the check keeps waiting.
        game->requiredVersion = c.required;
        Step(3);
        EXPECT_FALSE(Shown("Panel"));
        game->latestVersion = c.latest;
        Step();
        EXPECT_EQ(Shown("Panel"), c.panel);
        EXPECT_EQ(Shown("Panel/Box/LaterButton"), c.later);
        if (c.panel) {
            EXPECT_EQ(runtime->Find("UpdatePrompt/Panel/Box/Message")->GetComponent<ui::Text>()->text,
                      "A new version of the game is available.");
        }
    }
}

TEST_F(CheckforupdateTest, LaterClosesTheOptionalPanelAndUpdateOpensTheStorePage) {
    game->requiredVersion = "0.9";
    game->latestVersion = "9.0";
    Step(2);
    ASSERT_TRUE(Shown("Panel/Box/LaterButton"));
    runtime->Find("UpdatePrompt/Panel/Box/UpdateButton")->GetComponent<ui::Button>()->Click();
    ASSERT_EQ(App::OpenedUrls().size(), 1u);
    EXPECT_EQ(App::OpenedUrls()[0], "https://play.google.com/store/apps/details?id=com.drovane.motelsim");
    runtime->Find("UpdatePrompt/Panel/Box/LaterButton")->GetComponent<ui::Button>()->Click();
    EXPECT_FALSE(Shown("Panel"));
}

// The remote message is cut to what the message box shows: it never reaches the title or the
// buttons, and a huge one costs no more to lay out than a full box.
TEST_F(CheckforupdateTest, ARemoteMessageIsCutToWhatItsBoxHolds) {
    auto shown = [&](const std::string& remote) {
        game->requiredVersion = game->latestVersion = "";
        Runtime::Current().Destroy(prompt);
        Step();
        prompt = runtime->Instantiate("templates/UpdatePanel.json");
        Step();
        prompt->GetComponent<Checkforupdate>()->updatePanelTextString = remote;
        game->requiredVersion = "0.9";
        game->latestVersion = "9.0";
        Step(2);
        return runtime->Find("UpdatePrompt/Panel/Box/Message")->GetComponent<ui::Text>()->text;
    };
    std::string words;
    while (words.size() < 600) words += "update now ";
    for (const std::string& text : {std::string(600, 'W'), std::string(5 << 20, 'a'), words}) {
        const std::string message = shown(text);
        EXPECT_LT(message.size(), 200u);
        ASSERT_TRUE(message.ends_with("\u2026"));
        EXPECT_TRUE(text.starts_with(message.substr(0, message.size() - 3)));
    }
    const std::string shortMessage = "Version 1.1 is out: a faster delivery van!";
    EXPECT_EQ(shown(shortMessage), shortMessage);
}

// An address from the settings is opened only as a plain https address: nothing a shell or the
// browser's opener would take for more, and nothing that forges a log line.
TEST_F(CheckforupdateTest, AStorePageAddressThatIsNoPlainHttpsAddressOpensNothing) {
    game->requiredVersion = "0.9";
    game->latestVersion = "9.0";
    Step(2);
    const char* bases[] = {
        "https://play.google.com/store apps?id=",
        "https://play.google.com/\n[log] forged?id=",
        "https://play.google.com/$(reboot)?id=",
        "https://play.google.com/`id`?id=",
        "https://play.google.com/x;reboot?id=",
        "https://play.google.com/x|sh?id=",
        "https:///details?id=",
        "https://play.google.com\t/?id=",
        "https://ex\x01ample.com/?id=",
        "https://play.google.com/\"x\"?id=",
    };
    auto* update = runtime->Find("UpdatePrompt/Panel/Box/UpdateButton")->GetComponent<ui::Button>();
    for (const char* base : bases) {
        SCOPED_TRACE(base);
        sdk::SdkServices::Instance()->settings().Set("storePageBase", std::string(base));
        LogCapture log;
        update->Click();
        EXPECT_TRUE(App::OpenedUrls().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Not opening the link"));
    }
    EXPECT_EQ(App::UrlFault("https://play.google.com/store/apps/details?id=a.b&utm_source=x%20y"), "");
}

}  // namespace
