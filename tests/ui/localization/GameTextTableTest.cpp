/*
 * Loads the game's localization table through LocalizationManager and checks that the texts
 * players see have a filled cell in each of its languages. The texts come from walking the scene,
 * template, item and job JSON, and from lists written out in the tests. Lookups go through
 * Missing(), which answers with an empty string or a description of the gap, and Row(), which
 * hands back the translations themselves. The last two tests take those translations further: they
 * shape and measure them with a real font and compare them with the sizes authored in the HUD
 * template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/Files.h"
#include "platform/text/GlyphShaper.h"
#include "platform/text/TextShaper.h"
#include "support/HeadlessFixture.h"
#include "ui/localization/LocalizationManager.h"
#include "vehicles/jobs/JobData.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const std::string kAssets = MOTEL_ASSETS_DIR;

// Every fixed text of a scene or template object: a Text with a localizer beside it.
void CollectLocalizedTexts(const ordered_json& object, const std::string& file, std::set<std::string>& out) {
    // value() below throws on anything but an object, so other nodes end here. That includes a
    // file whose root is an array, which adds no texts.
    if (!object.is_object()) return;
    // Both facts are gathered over the whole component list before they are judged, because the
    // localizer may stand before or after the Text. With two Text components the later one's text
    // is kept.
    bool localized = false;
    std::string shown;
    for (const auto& component : object.value("components", ordered_json::array())) {
        std::string type = component.value("type", "");
        if (type == "LocalizeText") localized = true;
        if (type == "Text") shown = component.value("text", "");
    }
    if (localized && !shown.empty()) out.insert(shown);
    // Scenes and templates nest objects under either key, so both are followed at each level.
    for (const auto& child : object.value("children", ordered_json::array())) CollectLocalizedTexts(child, file, out);
    for (const auto& child : object.value("objects", ordered_json::array())) CollectLocalizedTexts(child, file, out);
}

// Every JSON file under `folder`, parsed (discarded when it is not JSON).
std::vector<std::pair<fs::path, ordered_json>> JsonFilesIn(const std::string& folder) {
    std::vector<std::pair<fs::path, ordered_json>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a broken or unreadable file becomes a discarded value and
        // stays in the list. Callers check is_object(), which is false for it, and so can name the
        // path that failed.
        files.emplace_back(entry.path(), ordered_json::parse(in, nullptr, false));
    }
    return files;
}

// The game's own table, as the game reads it.
class GameTextTableTest : public HeadlessFixture {
protected:
    // The ASSERTs matter beyond this method: when one fails in SetUp, gtest does not run the test
    // body, so the tests may take `texts` to be set and filled.
    void SetUp() override {
        HeadlessFixture::SetUp();
        texts = runtime->CreateObject("Localization")->AddComponent<LocalizationManager>();
        auto table = engine::files::ReadText(kAssets + "/localization/Localization.tsv");
        ASSERT_TRUE(table);
        texts->SortLanguagesData(*table, false);
        ASSERT_TRUE(texts->IsLocalizationDataFethced());
    }
    // Empty when the text has a translation in every language, else what is missing.
    std::string Missing(const std::string& english) const {
        // Rows are keyed by the lower-cased English, so "Ad not Available!" and "Ad Not
        // Available!" find the same row. The cast to unsigned char is needed because std::tolower
        // is undefined for negative values, which the bytes of accented letters can be.
        std::string lower = english;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto row = texts->localizedTexts.find(lower);
        if (row == texts->localizedTexts.end()) return "no row";
        std::string missing;
        // Cells belong to languages by position, and a row that stops early counts as missing for
        // the rest. With the five languages of this table and a row of three filled cells, the
        // result is " Français Deutsch", each name with a space before it.
        for (size_t i = 0; i < texts->languages.size(); ++i)
            if (i >= row->second.texts.size() || row->second.texts[i].empty()) missing += " " + texts->languages[i];
        return missing;
    }
    // The row of `english` in every language (empty when the table has none).
    std::vector<std::string> Row(const std::string& english) const {
        // The key must be lowered in the same way as in Missing(), or the two would disagree on
        // which rows exist.
        std::string key = english;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto row = texts->localizedTexts.find(key);
        // A loop over the empty result checks nothing and passes, so the callers first assert that
        // the row is there.
        return row == texts->localizedTexts.end() ? std::vector<std::string>{} : row->second.texts;
    }
    // Set by SetUp for each test; Missing() and Row() read the table through it.
    LocalizationManager* texts = nullptr;
};

TEST_F(GameTextTableTest, FiveLanguagesOneOfThemRightToLeft) {
    // The order is part of the check, since translations are matched to languages by their
    // position alone.
    EXPECT_EQ(texts->languages, (std::vector<std::string>{"English", "\u0627\u0644\u0639\u0631\u0628\u064A\u0629",
                                                          "Espa\u00F1ol", "Fran\u00E7ais", "Deutsch"}));
    // The right-to-left language is listed by its display name, not its index, so this string has
    // to equal the second entry above.
    EXPECT_EQ(texts->arabicStyleLanguages, (std::vector<std::string>{"\u0627\u0644\u0639\u0631\u0628\u064A\u0629"}));
}

TEST_F(GameTextTableTest, EveryFixedTextOfTheScenesAndTemplatesIsInEveryLanguage) {
    std::set<std::string> shown;
    for (const char* folder : {"/scenes", "/templates"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets + folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            ordered_json file = ordered_json::parse(in, nullptr, false);
            // Without this stop a broken file would pass unnoticed: CollectLocalizedTexts takes a
            // discarded value for a node with no texts.
            ASSERT_FALSE(file.is_discarded()) << entry.path();
            CollectLocalizedTexts(file, entry.path().string(), shown);
        }
    // Guards the loop below, which would pass without checking anything if the walk came back
    // empty.
    EXPECT_GT(shown.size(), 30u) << "the walk found the HUD's and the menu's texts";
    for (const std::string& text : shown) EXPECT_EQ(Missing(text), "") << '"' << text << '"';
}

TEST_F(GameTextTableTest, EveryTextTheGameShowsFromCodeIsInEveryLanguage) {
    // Hover labels, banners, notices and loading messages, as the floor, the deliveries, the
    // save pass and the start-ups send them (the English is the key).
    const char* const fromCode[] = {"Tap to Sell!",
                                    "Tap to Pick Box!",
                                    "Tap to Sell Box!",
                                    "Tap to Open Game Store!",
                                    "Drop Item",
                                    "Tap To Serve Customers!",
                                    "Item Already Picked",
                                    "Already Picked A Tool",
                                    "Selected Place Is Occupied",
                                    "Box Is In Transit",
                                    "Box Delivery Process Not Completed Yet",
                                    "Stocker Is Picking This Box",
                                    "OPEN BOX",
                                    "Delivery Truck Arrived",
                                    "Delivery Arrives In",
                                    "Truck Arriving!",
                                    "Auto Unloading",
                                    "AutoUnload Activated!",
                                    "Activate AutoUnload For Current Truck!",
                                    "Delivery Unloading Updated!",
                                    "Ad not Available!",
                                    "Must Be Given A Name!",
                                    "Saving Progress!",
                                    "Progress Saved",
                                    "Progress Not Saved",
                                    "Save damaged: progress before the damage was kept",
                                    "Save damaged: it was kept aside and a new game started",
                                    "Your last job was cancelled when you left the road.",
                                    "Select Language",
                                    "Continue",
                                    "Please Wait...",
                                    "Welcome Back",
                                    "Offline Reward",
                                    "Loading Files",
                                    "Loading Store Data",
                                    "Loading Game Ads..",
                                    "Connecting With Remote..",
                                    "Loading Game Data",
                                    "Setting Spawning Truck",
                                    "Setting Up Game",
                                    "Finalizing Data",
                                    "Localizing Language",
                                    "Monday",
                                    "Tuesday",
                                    "Wednesday",
                                    "Thursday",
                                    "Friday",
                                    "Saturday",
                                    "Sunday",
                                    "Displaying Ad In: 1 Seconds",
                                    "Displaying Ad In: 5 Seconds",
                                    "You Own Every Truck On Sale!",
                                    "Purchase Successfull",
                                    "Unable To Restore!",
                                    "Titan 420 Purchased Successfully!",
                                    "Atlas 560 Purchased Successfully!",
                                    "Follow Tutorial Instrucions!",
                                    "Follow Tutorial Steps!",
                                    "You Already Have An Item!",
                                    "Item Locked!",
                                    "Cart Is Empty!",
                                    "Not Enough Cash!",
                                    "boxes",
                                    "Select",
                                    "Selected",
                                    "Vehicle Selected Successfully!",
                                    "Vehicle Purchased Successfully!",
                                    "Save Delivery Settings Updated!",
                                    "Paint Gun",
                                    "Area Locked!",
                                    "Coming Soon!",
                                    "Wall Painted!",
                                    "Floor Painted!",
                                    "Aim At A Wall Or The Floor!",
                                    "Employee Hired Successfully!",
                                    "Hiring Failed!",
                                    "PLAY AS GUEST",
                                    "We recommend the Low quality settings for your device",
                                    "We recommend the Medium quality settings for your device",
                                    "We recommend the High quality settings for your device",
                                    "Reward Earned!",
                                    "Reward Received!",
                                    "Reward Failed!",
                                    "Ad Not Available!",
                                    "Truck Unlocked!"};
    // The list is kept by hand and nothing ties it to the code that sends the texts, so a new
    // message has to be added to it. EXPECT rather than ASSERT lets one run report all the gaps.
    for (const char* text : fromCode) EXPECT_EQ(Missing(text), "") << '"' << text << '"';
}

TEST_F(GameTextTableTest, EveryStoreCategoryAndSubCategoryLabelIsInEveryLanguage) {
    // The store's buttons show the category's enum name and each sub-category's display name.
    for (const char* category :
         {"Furniture", "Accessories", "Paint", "Products", "Racks", "Pool", "Laundary", "Gym", "Cafe"})
        EXPECT_EQ(Missing(category), "") << category;
    // Neither the stream nor the parse is checked here. If either fails, the value is discarded,
    // the walk finds nothing and the count at the end fails the test.
    std::ifstream in(kAssets + "/templates/PersistentManagers.json");
    ordered_json managers = ordered_json::parse(in, nullptr, false);
    int names = 0;
    // A std::function, because the lambda has to call itself by name, which it does through the
    // reference capture.
    std::function<void(const ordered_json&)> walk = [&](const ordered_json& node) {
        if (node.is_object() && node.contains("subName")) {
            EXPECT_EQ(Missing(node["subName"].get<std::string>()), "") << node["subName"];
            ++names;
        }
        // Structured means an object or an array; looping over an object gives its values, so
        // names are found at whatever depth they sit.
        if (node.is_structured())
            for (const auto& child : node) walk(child);
    };
    walk(managers);
    EXPECT_GT(names, 20);
}

TEST_F(GameTextTableTest, EveryCatalogueItemHasItsNameAndPickLabelInEveryLanguage) {
    int items = 0;
    for (const auto& [path, item] : JsonFilesIn(kAssets + "/DataLoad/ItemData")) {
        // Also false for a file that did not parse, so the test stops there and names the path.
        ASSERT_TRUE(item.is_object()) << path;
        ++items;
        const std::string name = item.value("itemName", "");
        EXPECT_EQ(Missing(name), "") << "the store's tiles and cart lines show \"" << name << '"';
        // The label is looked up as one whole text, not put together from a translated phrase and
        // a translated name. An item called "Chair" therefore needs two rows, "chair" and "tap to
        // pick chair".
        std::string label = "Tap To Pick " + name;
        EXPECT_EQ(Missing(label), "") << '"' << label << '"';
    }
    // An empty folder would otherwise pass, as the loop would have nothing to fail on.
    EXPECT_GT(items, 0);
}

TEST_F(GameTextTableTest, EveryTextOfTheTutorialIsInEveryLanguage) {
    std::ifstream in(kAssets + "/templates/Tutorial.json");
    ordered_json tutorial = ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(tutorial.is_object());
    // Hides the fixture's `texts` within this test; Missing() still reads the member.
    int texts = 0;
    std::function<void(const ordered_json&)> walk = [&](const ordered_json& node) {
        // A step may leave a key out or leave it empty, and both are passed over. A value that is
        // not a string makes get() throw.
        if (node.is_object())
            for (const char* key : {"taskInstruction", "questInstruction", "questHeading", "overlayTapInstruction"})
                if (node.contains(key) && !node[key].get<std::string>().empty()) {
                    EXPECT_EQ(Missing(node[key].get<std::string>()), "") << node[key];
                    // Counts places, not different texts: the same instruction in two steps counts
                    // twice.
                    ++texts;
                }
        if (node.is_structured())
            for (const auto& child : node) walk(child);
    };
    walk(tutorial);
    // The steps' defaults, shown wherever a step leaves them.
    EXPECT_EQ(Missing("Tutorial"), "");
    EXPECT_EQ(Missing("Tap To Continue"), "");
    EXPECT_GT(texts, 30) << "the walk found the authored steps";
}

TEST_F(GameTextTableTest, EveryTextOfTheCargoJobsIsInEveryLanguage) {
    int jobs = 0;
    for (const auto& [path, job] : JsonFilesIn(kAssets + "/DataLoad/JobsData")) {
        ASSERT_TRUE(job.is_object()) << path;
        ++jobs;
        EXPECT_EQ(Missing(job.value("jobName", "")), "") << path;
        // "12 min": the number stays, the unit is translated.
        const std::string time = job.value("jobTime", "");
        // For "12 min" the last space is at index 2, so substr(3) gives "min". With no space at
        // all, npos + 1 wraps to 0 and the whole text would be looked up as the unit, so the file
        // is named here instead.
        ASSERT_NE(time.rfind(' '), std::string::npos) << path;
        EXPECT_EQ(Missing(time.substr(time.rfind(' ') + 1)), "") << path;
    }
    EXPECT_GT(jobs, 0);
    // Counts from 0 to Fluids, which covers the enum as long as its values run without gaps and
    // Fluids stays the last. The prefix is part of the key, so each type needs a row of its own.
    for (int type = 0; type <= static_cast<int>(CargoType::Fluids); ++type)
        EXPECT_EQ(Missing(std::string("Cargo: ") + CargoTypeName(static_cast<CargoType>(type))), "") << type;
    // The same holds for the sizes, with Large as the last.
    for (int size = 0; size <= static_cast<int>(CargoSize::Large); ++size)
        EXPECT_EQ(Missing(std::string("Size: ") + CargoSizeName(static_cast<CargoSize>(size))), "") << size;
    EXPECT_EQ(Missing("KM"), "");
    // Each language's pattern keeps all of its places; the completed panel's level and fuel too.
    for (auto [pattern, first, second] :
         {std::tuple{"{from} to {to}", "{from}", "{to}"}, std::tuple{"{size} {cargo}", "{size}", "{cargo}"},
          std::tuple{"Level {level}", "{level}", "{level}"}, std::tuple{"{litres} L", "{litres}", "{litres}"}}) {
        // Must stop on a gap, because Row() gives no translations for an absent pattern and the
        // loop below would pass untested.
        ASSERT_EQ(Missing(pattern), "") << pattern;
        for (const std::string& shown : Row(pattern)) {
            // Only presence is checked, not order, so a translation may put "{cargo}" before
            // "{size}". Patterns with a single place name it twice and simply check it twice.
            EXPECT_NE(shown.find(first), std::string::npos) << shown;
            EXPECT_NE(shown.find(second), std::string::npos) << shown;
        }
    }
}

// The first object named `name` in a template.
const ordered_json* FindObject(const ordered_json& node, const std::string& name) {
    // Looks at the node itself, then goes depth first through its children in file order, which
    // ordered_json keeps. The pointer returned leads into the tree passed in, so that tree has to
    // outlive it. A discarded tree gives null.
    if (node.is_object() && node.value("name", "") == name) return &node;
    if (node.is_structured())
        for (const auto& child : node)
            if (const ordered_json* found = FindObject(child, name)) return found;
    return nullptr;
}

// Gives the first component of that type, as a pointer into `object`, or null when there is no
// component list or no match.
const ordered_json* Component(const ordered_json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const auto& component : object["components"])
        if (component.value("type", "") == type) return &component;
    return nullptr;
}

// How wide the renderer draws `text` (in visual order) at `fontSize`; huge when it cannot shape it.
float Width(const engine::text::Font& font, const std::string& text, float fontSize) {
    // The run's width is in font units, so it is scaled by the font size over the units per em:
    // 4096 units at size 20 in a font of 2048 units make 40. The huge fallback exceeds any box, so
    // a text that cannot be shaped fails the fit tests instead of passing as zero wide.
    auto run = engine::text::ShapeGlyphs(font, text);
    return run ? static_cast<float>(run->width) * fontSize / static_cast<float>(font.UnitsPerEm()) : 1e9f;
}

// A text as the game hands it to the renderer: right-to-left ones shaped.
std::string Drawn(const std::string& text) { return engine::text::ShapeForDisplay(text).value_or(text); }

TEST_F(GameTextTableTest, TheHudButtonsHoldTheirLabelInEveryLanguage) {
    // A fixed system path: on a machine without this font the test fails, it is not skipped.
    auto font = engine::text::Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    std::ifstream in(kAssets + "/templates/HUD.json");
    ordered_json hud = ordered_json::parse(in, nullptr, false);
    ASSERT_FALSE(hud.is_discarded());
    for (const char* name : {"GetAJobButton", "SaveButton", "PauseButton"}) {
        const ordered_json* button = FindObject(hud, name);
        ASSERT_NE(button, nullptr) << name;
        // Searched for inside the button and not in the whole HUD, where the first "Label" could
        // belong to another button.
        const ordered_json* label = FindObject(*button, "Label");
        ASSERT_NE(label, nullptr) << name;
        // Read as the button's full size. A button 200 wide leaves its label 184 once the 16 below
        // is taken off. Both references lead into `hud`, which stays alive to the end of the test.
        const ordered_json& area = (*Component(*button, "RectTransform"))["sizeDelta"];
        const ordered_json& text = *Component(*label, "Text");
        const float fontSize = text["fontSize"].get<float>();
        // A little room at either end, as a label drawn against the edge does not read as fitting.
        const float room = area["x"].get<float>() - 16;
        const std::string english = text["text"].get<std::string>();
        // Past this point the row has a filled cell for each language, so the loop below measures
        // them all.
        ASSERT_EQ(Missing(english), "") << name;
        const std::vector<std::string> shown = Row(english);
        for (size_t language = 0; language < shown.size(); ++language) {
            // Drawn() comes first because Width() expects the text in visual order, which for
            // right-to-left languages differs from the order in the table.
            const float width = Width(*font, Drawn(shown[language]), fontSize);
            EXPECT_LE(width, room) << width << " " << name << " in " << texts->languages[language] << ": \""
                                   << shown[language] << '"';
        }
    }
}

// Lines `text` takes at `fontSize` in `width`, wrapped at spaces as the layout does; a word
// wider than the line counts as many lines as the area could ever hold.
int WrappedLines(const engine::text::Font& font, const std::string& text, float fontSize, float width) {
    auto measure = [&](const std::string& part) { return Width(font, part, fontSize); };
    const float space = measure(" ");
    // Starts at one, so an empty text still takes a line.
    int lines = 1;
    float pen = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const float word = measure(text.substr(at, end - at));
        // Such a word cannot be wrapped at a space, so the count is set far above the room and the
        // caller's check fails.
        if (word > width) return 1000;
        // The space counts only between two words on the same line. In a width of 100 with a space
        // of 5, words of 40 and 50 reach 95; a third of 30 would reach 130, so it opens line two
        // with the pen at 30.
        if (pen > 0 && pen + space + word > width) {
            ++lines;
            pen = word;
        } else {
            pen += (pen > 0 ? space : 0) + word;
        }
        // Steps over the space. After the last word this lies beyond the end of the text, which
        // ends the loop.
        at = end + 1;
    }
    return lines;
}

TEST_F(GameTextTableTest, EveryQuestInstructionFitsTheQuestBoxInEveryLanguage) {
    auto font = engine::text::Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    std::ifstream hudFile(kAssets + "/templates/HUD.json");
    // Not checked for a failed parse here: FindObject finds nothing in a discarded value, so the
    // assertion on the box catches it.
    ordered_json hud = ordered_json::parse(hudFile, nullptr, false);
    const ordered_json* box = FindObject(hud, "QuestBox");
    ASSERT_NE(box, nullptr);
    const ordered_json* line = FindObject(*box, "QuestInstruction");
    ASSERT_NE(line, nullptr);
    // The instruction stretches over the box, less its margins.
    const ordered_json& boxSize = (*Component(*box, "RectTransform"))["sizeDelta"];
    // For a stretched element sizeDelta is the difference from its parent, negative for margins,
    // hence the sums below. A box 400 wide with a line of -40 leaves 360 for the text.
    const ordered_json& lineSize = (*Component(*line, "RectTransform"))["sizeDelta"];
    const float width = boxSize["x"].get<float>() + lineSize["x"].get<float>();
    const float height = boxSize["y"].get<float>() + lineSize["y"].get<float>();
    const float fontSize = (*Component(*line, "Text"))["fontSize"].get<float>();
    // Takes a line as 1.25 font sizes high and drops the fraction, since part of a line is no use.
    // At size 20 a line takes 25, so a height of 90 holds 3.
    const int room = static_cast<int>(height / (fontSize * 1.25f));
    std::ifstream in(kAssets + "/templates/Tutorial.json");
    ordered_json tutorial = ordered_json::parse(in, nullptr, false);
    // A set, so an instruction repeated over several steps is measured once.
    std::set<std::string> instructions;
    std::function<void(const ordered_json&)> walk = [&](const ordered_json& node) {
        if (node.is_object() && node.contains("questInstruction") &&
            !node["questInstruction"].get<std::string>().empty())
            instructions.insert(node["questInstruction"].get<std::string>());
        if (node.is_structured())
            for (const auto& child : node) walk(child);
    };
    walk(tutorial);
    // Also catches a tutorial file that did not parse, which would leave the set empty and the
    // loop below with nothing to check.
    ASSERT_GT(instructions.size(), 10u);
    for (const std::string& english : instructions) {
        const std::vector<std::string> row = Row(english);
        // An absent row would give the inner loop nothing to measure. An empty cell is counted as
        // one line here; the test of the tutorial's texts is what reports it as missing.
        ASSERT_FALSE(row.empty()) << english;
        for (const std::string& shown : row)
            EXPECT_LE(WrappedLines(*font, Drawn(shown), fontSize, width), room) << '"' << shown << '"';
    }
}

}  // namespace
