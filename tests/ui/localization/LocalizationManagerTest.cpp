/*
 * Runs a LocalizationManager in a headless runtime and checks how it reads a tab-separated table,
 * which tables it refuses, what its size limits cut off, how a language change spreads over frames
 * and where the table comes from. Most tests hand a table straight to SortLanguagesData, pick a
 * language through UseLanguage or OnUpdateLocalization, and step frames until the registered
 * callbacks have run. The remaining ones go through InitializeLocalization, which reads the
 * bundled table or downloads one from a loopback HTTP server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "support/LoopbackServer.h"

#include <string>
#include <thread>
#include <vector>

#include "core/save/SerializationManager.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/Files.h"
#include "platform/web/WebRequests.h"
#include "ui/localization/LocalizationTestSupport.h"

using namespace engine;
using Status = LocalizationManager::LocalizationDataStatus;

namespace {

TEST_F(LocalizationTest, TheTableGivesLanguagesRightToLeftMarksAndTranslations) {
    int updates = 0;
    // Registered before the table is read, because the single update counted below comes from that
    // read.
    texts->RegisterUIUpdateCallback([&] { ++updates; });
    texts->SortLanguagesData(kTable, true);

    EXPECT_EQ(texts->dataStatus, Status::fetched);
    ASSERT_NE(texts->GetLanguagesList(), nullptr);
    // The header is "English\tArabic -1\tDeutsch\r\n": the mark is cut from "Arabic" and no
    // carriage return stays on "Deutsch".
    EXPECT_EQ(*texts->GetLanguagesList(), (std::vector<std::string>{"English", "Arabic", "Deutsch"}));
    EXPECT_EQ(texts->arabicStyleLanguages, std::vector<std::string>{"Arabic"});
    EXPECT_EQ(updates, 1);
    // The text as read is kept in the save folder.
    auto stored = files::ReadAll(SerializationManager::GetFilePath("Localization"));
    ASSERT_TRUE(stored);
    // The file holds a serialized string, not raw text, so it is decoded first. If decoding fails,
    // value_or gives an empty string and the comparison fails without reading an empty result.
    EXPECT_EQ(nrbf::ReadStringRoot(*stored).value_or(""), kTable);

    struct Case {
        int language;
        std::string source, shown;
    };
    // Languages are indexes in header order, so 0 is English, 1 Arabic and 2 Deutsch. An empty
    // result means "no translation", and the caller decides what to show instead.
    for (const Case& c : std::vector<Case>{
             {0, "Hello", "Hello"},
             {kDeutsch, "HELLO", "Hallo"},  // keys ignore case; the first line with a key wins
             {kArabic, "Short", "\u0642\u0635\u064A\u0631"},
             {kDeutsch, "Short", ""},  // a missing cell: no translation
             {kDeutsch, "Not in the table", ""},
             {0, "<color=#00ff00>Hello</color>", ""},  // English looks the tags up too
             {kDeutsch, "<color=#00ff00>Hello</color>", "Hallo"},
             {kDeutsch, "<b>Hello</b>", ""},  // only the green colour tags are dropped
         }) {
        // Neighbouring rows share a language. UseLanguage passes true, so a pass runs even when
        // the index does not change, and it is stepped to its end before the lookup.
        UseLanguage(c.language);
        EXPECT_EQ(texts->LocalizeText(c.source), c.shown) << c.language << " " << c.source;
    }
    UseLanguage(kArabic);
    EXPECT_TRUE(texts->IsArabicStyleLanguage());
    UseLanguage(kDeutsch);
    EXPECT_FALSE(texts->IsArabicStyleLanguage());
}

// A refused table must leave no half-read state: the status is failed, there is no language list,
// the failure callback ran once and the update callback did not run.
TEST_F(LocalizationTest, ARefusedTableFailsAndCallsTheFailureCallback) {
    struct Case {
        const char* why;
        std::string table;
    };
    // In the second table \xC3 opens a two-byte UTF-8 sequence that \x28 cannot continue. In the
    // third the cell alone is kMaxTableBytes long, so the 14 bytes before it push the table over
    // the limit.
    for (const Case& c : std::vector<Case>{
             {"header only", "English\tArabic -1\n"},
             {"not UTF-8", "English\tDeutsch\nHello\t\xC3\x28\n"},
             {"too large", "English\nHello\t" + std::string(LocalizationManager::kMaxTableBytes, 'x')},
         }) {
        // Each case gets its own runtime and manager, so a status or callback from the previous
        // table cannot count here. The texts pointer has to be set again after the switch.
        NewRuntime();
        texts = runtime->CreateObject("Localization")->AddComponent<LocalizationManager>();
        int failures = 0, updates = 0;
        texts->RegisterFailedCallback([&] { ++failures; });
        texts->RegisterUIUpdateCallback([&] { ++updates; });
        texts->SortLanguagesData(c.table, true);
        EXPECT_EQ(texts->dataStatus, Status::failed) << c.why;
        EXPECT_EQ(texts->GetLanguagesList(), nullptr) << c.why;
        EXPECT_EQ(failures, 1) << c.why;
        EXPECT_EQ(updates, 0) << c.why;
    }
}

TEST_F(LocalizationTest, LanguagesAndTextsPastTheLimitsAreLeftOut) {
    std::string table;
    // The loop runs to and including the limit, which makes one language too many: L0 up to L
    // followed by kMaxLanguages.
    for (size_t i = 0; i <= LocalizationManager::kMaxLanguages; ++i) table += (i ? "\tL" : "L") + std::to_string(i);
    // Again one row too many. A row has only a key and one further cell, far fewer than the header
    // has languages.
    for (size_t i = 0; i <= LocalizationManager::kMaxTexts; ++i) table += "\nText " + std::to_string(i) + "\tx";
    texts->SortLanguagesData(table, false);
    // Passing a count limit does not refuse the table, unlike passing the byte limit: the surplus
    // is dropped and the rest is used.
    ASSERT_EQ(texts->dataStatus, Status::fetched);
    EXPECT_EQ(texts->languages.size(), LocalizationManager::kMaxLanguages);
    EXPECT_EQ(texts->localizedTexts.size(), LocalizationManager::kMaxTexts);
    // The key is stored in lower case, so "Text 0" is found as "text 0". Its row had few cells,
    // yet it has an entry for each language kept.
    EXPECT_EQ(texts->localizedTexts.at("text 0").texts.size(), LocalizationManager::kMaxLanguages);
}

TEST_F(LocalizationTest, ALanguageChangeReappliesEveryText20PerFrame) {
    texts->SortLanguagesData(kTable, false);
    std::vector<long long> frames;
    // Each callback notes the frame it ran in, so equal numbers in the list mark one batch.
    for (int i = 0; i < 45; ++i) texts->RegisterCallback([&] { frames.push_back(runtime->time().frameCount); });

    texts->OnUpdateLocalization(0, false);  // the current language again: nothing to do
    EXPECT_FALSE(texts->isUpdatingTexts);
    texts->OnUpdateLocalization(kDeutsch, false);
    EXPECT_EQ(texts->selectedLanguage, "Deutsch");
    // 45 texts at 20 a frame need three frames (20, 20 and 5); five steps leave some room.
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_EQ(frames.size(), 45u);
    // Entries 0, 20 and 40 are the first of each batch, so counting their frame numbers gives the
    // batch sizes.
    EXPECT_EQ(std::count(frames.begin(), frames.end(), frames[0]), 20);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), frames[20]), 20);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), frames[40]), 5);
    EXPECT_LT(frames[0], frames[20]);
    EXPECT_LT(frames[20], frames[40]);
    EXPECT_FALSE(texts->isUpdatingTexts);

    // With the scene updated the same language runs again; an index past the list keeps it.
    frames.clear();
    texts->OnUpdateLocalization(7, true);
    for (int i = 0; i < 5; ++i) Step();
    // The list was emptied before this request, so 45 means the repeated pass reached the texts
    // again, not that old entries were counted.
    EXPECT_EQ(frames.size(), 45u);
    EXPECT_EQ(texts->curSelectedLanguage, kDeutsch);
}

TEST_F(LocalizationTest, APassSurvivesCallbacksThatRemoveOthersAndKeepsALaterRequest) {
    texts->SortLanguagesData(kTable, false);
    std::vector<int> ran;
    // Declared ahead of the first callback, which captures it by reference; the real id is filled
    // in below, before any pass runs.
    int64_t second = 0;
    int64_t first = texts->RegisterCallback([&] {
        ran.push_back(1);
        texts->UnRegisterCallback(second);
        // Asked while the pass runs: applied once it ends.
        texts->OnUpdateLocalization(kArabic, false);
    });
    second = texts->RegisterCallback([&] { ran.push_back(2); });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    // The first pass runs callback 1, which removes callback 2 before its turn and asks for
    // Arabic. The second pass runs callback 1 again, but its request now names the current
    // language with false, so no third pass follows.
    texts->OnUpdateLocalization(kDeutsch, false);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 1}));  // the second pass ran for the Arabic request
    EXPECT_EQ(texts->selectedLanguage, "Arabic");
    EXPECT_EQ(texts->RegisterCallback([] {}), 3);  // ids are not reused
}

TEST_F(LocalizationTest, WithoutAnAddressTheBundledTableIsRead) {
    texts->InitializeLocalization();
    // The call only starts the read; the result arrives while frames are stepped.
    EXPECT_EQ(texts->dataStatus, Status::fetching);
    texts->InitializeLocalization();  // already reading: ignored
    Step(2);
    ASSERT_EQ(texts->dataStatus, Status::fetched);
    // An assertion that stops the test, because index 1 is read below.
    ASSERT_GE(texts->languages.size(), 2u);
    EXPECT_EQ(texts->languages[0], "English");
    EXPECT_TRUE(std::find(texts->arabicStyleLanguages.begin(), texts->arabicStyleLanguages.end(),
                          texts->languages[1]) != texts->arabicStyleLanguages.end());
    EXPECT_EQ(texts->arabicSupportedFont, "DejaVuSans");  // from the settings file
}

// Serves the table over a loopback server and counts the requests, so a test can tell one download
// from two.
class LocalizationDownloadTest : public LocalizationTest {
protected:
    void SetUp() override {
        // The base called next is HeadlessFixture, not LocalizationTest, so no manager exists yet:
        // Start creates it after the settings file is written.
        withServices = true;
        HeadlessFixture::SetUp();
        server.Get("/table.tsv", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(kTable, "text/tab-separated-values");
        });
        server.Get("/missing.tsv", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        ASSERT_TRUE(loopback.Start());
        // The port is known only once the server has started.
        port = loopback.port;
    }
    void TearDown() override {
        // The handlers capture this fixture, so the server stops before anything is torn down.
        loopback.Stop();
        HeadlessFixture::TearDown();
    }
    // The address comes from the data directory's settings, as a player's override would.
    void Start(const std::string& path) {
        files::CreateDirectories(dataDir + "/settings");
        files::AtomicWrite(dataDir + "/settings/localization.json",
                           "{\"localizationDataUrl\": \"http://127.0.0.1:" + std::to_string(port) + path + "\"}");
        texts = runtime->CreateObject("Localization")->AddComponent<LocalizationManager>();
        texts->RegisterFailedCallback([this] { ++failures; });
        texts->InitializeLocalization();
        // The second call comes while the first is still fetching and must not send another
        // request; the hit count shows it.
        texts->InitializeLocalization();
        auto* web = web::WebRequests::Instance();
        // The wait ends when the status leaves fetching, or after 100 rounds, so a stuck download
        // fails the status check instead of hanging the run.
        for (int i = 0; i < 100 && texts->dataStatus == Status::fetching; ++i) {
            web->WaitForTransfers(10);
            Step();
        }
    }

    LoopbackServer loopback;
    // A reference into loopback, which therefore has to be declared first.
    httplib::Server& server = loopback.server;
    int port = 0;
    // Atomic because the handler runs on a server thread while the test reads the count.
    std::atomic<int> hits{0};
    int failures = 0;
};

TEST_F(LocalizationDownloadTest, TheDownloadedTableIsReadOnce) {
    Start("/table.tsv");
    EXPECT_EQ(texts->dataStatus, Status::fetched);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(texts->languages, (std::vector<std::string>{"English", "Arabic", "Deutsch"}));
    EXPECT_EQ(failures, 0);
}

TEST_F(LocalizationDownloadTest, AFailedDownloadCanBeTriedAgain) {
    // Capturing starts before the download, so whatever the failure logs is included.
    LogCapture log;
    Start("/missing.tsv");
    EXPECT_EQ(texts->dataStatus, Status::failed);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(log.Contains("127.0.0.1"));  // the address stays out of the log
    // Failed is not a final state: another call goes back to fetching.
    texts->InitializeLocalization();
    EXPECT_EQ(texts->dataStatus, Status::fetching);
}

}  // namespace
