// Cargo jobs and their panels: the list in pages of three, the selected job's texts, a start
// refused without a job, abandoning, completing with its pay and record, and a job left running by
// an earlier scene; the cities' job boards.
#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/text/TextShaper.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizationManager.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/jobs/JobsManager.h"
#include "vehicles/toll/TollplazaManager.h"

// The singletons are looked up on every call instead of being kept in members, so a test that
// reloads the scene reaches whichever instance is current.
class CargoJobsTest : public DrivingFixture {
protected:
    UIController& hud() { return *UIController::instance; }
    JobsManager& jobs() { return *JobsManager::instance; }
    // A missing object and one hidden by itself or by a parent both give false, so a misspelt path
    // shows up only where true is expected.
    bool Active(const std::string& path) {
        engine::GameObject* go = runtime->Find(path);
        return go && go->activeInHierarchy();
    }
    // Each job is a copy of the catalogue's first one with only name and city replaced, so the
    // remaining fields keep real values. The catalogue must not be empty, because front() has
    // nothing to return then.
    std::vector<JobData> MadeUpJobs(int n, Cities city) {
        std::vector<JobData> list;
        for (int i = 0; i < n; ++i) {
            JobData job = jobs().jobsList.front();
            job.jobName = "Job " + std::to_string(i);
            job.jobRelatedTo = city;
            list.push_back(job);
        }
        return list;
    }
    void List(const std::vector<JobData>& list, Cities city) {
        hud().ShowJobsPanel(list, static_cast<int>(city));
        Step(3);
    }
    // Hidden pages count too, because a page is a direct child of the container whether it is
    // shown or not.
    int Pages() { return hud().jobSelectionBtnContainer->transform().childCount(); }
    int PageButtons() { return hud().panelCounterContainer->transform().childCount(); }
    // Gives the zero-based index of the first page switched on, or -1 when none is. With several
    // pages on, only the lowest is reported.
    int ActivePage() {
        for (int i = 0; i < Pages(); ++i)
            if (hud().jobSelectionBtnContainer->transform().GetChild(i)->gameObject().activeSelf()) return i;
        return -1;
    }
};

TEST_F(CargoJobsTest, TheCatalogueListsEachCitysJobsInPagesOfThree) {
    ASSERT_EQ(jobs().jobsList.size(), 7u);
    // The cases sit around the page limit: 3 jobs still fill one page, the 4th opens a second, and
    // 7 need three (3 + 3 + 1).
    struct Case {
        int jobs, pages;
    } cases[] = {{1, 1}, {3, 1}, {4, 2}, {7, 3}};
    Cities city = Cities::Prague;  // a new city each time: the list is built anew
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jobs);
        // The city moves on before it is used, so Prague itself is never listed and no two cases
        // share a city.
        city = static_cast<Cities>(static_cast<int>(city) + 1);
        List(MadeUpJobs(c.jobs, city), city);
        EXPECT_EQ(Pages(), c.pages);
        EXPECT_EQ(PageButtons(), c.pages) << "the old city's page buttons go with its pages";
        EXPECT_EQ(hud().jobButtonsRef.size(), static_cast<size_t>(c.jobs));
        EXPECT_EQ(ActivePage(), 0);
        // The rows' height follows the whole list, not the rows on that page: with 7 jobs the last
        // page holds a single row, yet its height is 7 * 230 = 1610.
        engine::Transform* lastRows = hud().jobButtonsRef.back()->transform().parent();
        EXPECT_FLOAT_EQ(lastRows->gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta.y, c.jobs * 230.0f);
    }
    // The list of 7 from the last case is still up, so the valid page indexes are 0 to 2 and 3 is
    // the first one past the end.
    hud().OnSelectPanel(2);
    EXPECT_EQ(ActivePage(), 2);
    hud().OnSelectPanel(3);
    EXPECT_EQ(ActivePage(), 2) << "an invalid page changes nothing";
    // Page 0 is switched on by hand next to page 2. ActivePage reports the lowest page shown, so
    // it can give 1 only if the click has hidden page 0 again.
    hud().jobSelectionBtnContainer->transform().GetChild(0)->gameObject().SetActive(true);
    hud().panelCounterContainer->transform().GetChild(1)->gameObject().GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(ActivePage(), 1) << "page button 2 shows page 2 only";
}

TEST_F(CargoJobsTest, SelectingAJobShowsItsTextsAndMarksItsRow) {
    jobs().OnGetaJobBtnPress();  // Frankfurt
    Step(3);
    // Four of the catalogue's seven jobs belong to this city. Row 1 below is therefore the second
    // job, and index 9 lies outside the list.
    ASSERT_EQ(hud().currentJobs.size(), 4u);
    EXPECT_TRUE(Active("Canvas/JobSelectionPanel"));
    hud().OnJobSelected(1);
    EXPECT_EQ(hud().cargoTypeText->text, "Tools");
    EXPECT_EQ(hud().cargoWeightText->text, "Medium");
    EXPECT_EQ(hud().jobDestinationText->text, "Frankfurt > Nancy");
    EXPECT_EQ(hud().jobIncomeText->text, "$1200");
    EXPECT_EQ(hud().jobTimeText->text, "10 min");
    EXPECT_NE(hud().jobDistanceText->text.find(" KM"), std::string::npos);
    // The mark is an image on the row's first child, not on the button itself. It is read afresh
    // on each call.
    auto selection = [&](int row) {
        return hud()
            .jobButtonsRef[row]
            ->transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<engine::ui::Image>()
            ->sprite;
    };
    EXPECT_EQ(selection(1), hud().jobSelectedSprite);
    EXPECT_EQ(selection(0), hud().jobUnSelectedSprite);
    EXPECT_EQ(jobs().GetSelectedJob()->jobName, "Tools Delivery");
    EXPECT_EQ(hud().jobButtonsRef[1]->GetComponentInChildren<engine::ui::Text>() != nullptr, true);
    hud().OnJobSelected(9);  // ignored
    EXPECT_EQ(jobs().GetSelectedJob()->jobName, "Tools Delivery");

    // The same city again keeps its rows and selects the first job.
    engine::GameObject* firstRow = hud().jobButtonsRef[0].Get();
    jobs().OnGetaJobBtnPress();
    Step(3);
    // The same address means the row object was kept; a rebuilt list would hold new objects. The
    // selection does not survive reopening, as it goes from row 1 back to row 0.
    EXPECT_EQ(hud().jobButtonsRef[0].Get(), firstRow);
    EXPECT_EQ(jobs().GetSelectedJob()->jobName, "Cars For Nancy");
}

TEST_F(CargoJobsTest, AStartWithoutAJobIsRefusedAndTheRunningBoxStaysHidden) {
    jobs().ClearSelectedJob();
    // The panel and the manager each hold a selection. Both are emptied, so neither can supply a
    // job when the button is pressed.
    hud().selectedJobData.reset();
    hud().OnGetJobBtnClicked();
    EXPECT_FALSE(jobs().isJobStarted);
    EXPECT_FALSE(Active("Canvas/DrivingHUD/RunningJobBox"));
    EXPECT_TRUE(Active("Canvas/FPSModePanel/GetAJobButton"));
    // The manager has to refuse by itself too, not only through the button's handler.
    EXPECT_FALSE(jobs().StartJob());
}

TEST_F(CargoJobsTest, AbandoningRemovesTrailerAndMarkersAndPaysNothing) {
    jobs().OnGetaJobBtnPress();
    Step(3);
    // No row is picked here: opening the list has already selected the first job, and that is the
    // one started.
    hud().OnGetJobBtnClicked();
    ASSERT_TRUE(jobs().isJobStarted);
    EXPECT_TRUE(GameController::instance->isJobStarted);
    engine::GameObject* trailer = jobs().cargoTrailerRef.Get();
    ASSERT_TRUE(trailer);
    EXPECT_EQ(jobs().routeDestination.Get(), trailer) << "the route leads to the trailer first";
    EXPECT_EQ(trailer->transform().Find("LoadArea")->childCount(), 2);
    // The cash is read after the start, so the comparison below covers the abandoning alone.
    int cash = PlayerDataManager::instance->playerData->playerCash;
    hud().OnAbandonJobBtnClicked();
    Step(2);
    EXPECT_FALSE(jobs().isJobStarted);
    // From here on the manager's own reference is asked. The raw trailer pointer must not be
    // followed once the trailer has been removed.
    EXPECT_FALSE(jobs().cargoTrailerRef);
    EXPECT_FALSE(jobs().currentParkingPoint);
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash, cash);
    EXPECT_TRUE(jobs().jobCompletedList->completedJobs.empty());
    EXPECT_TRUE(Active("Canvas/FPSModePanel/GetAJobButton"));
    EXPECT_FALSE(Active("Canvas/DrivingHUD/RunningJobBox"));
}

TEST_F(CargoJobsTest, CompletingPaysRecordsMovesTheCityAndResetsTheTolls) {
    jobs().OnGetaJobBtnPress();
    Step(3);
    hud().OnGetJobBtnClicked();
    ASSERT_TRUE(jobs().isJobStarted);
    // Marked as paid first, otherwise the check for an unpaid toll below would pass without any
    // reset.
    TollplazaManager::instance->SetTollPlazaForCityPaid(1);
    int cash = PlayerDataManager::instance->playerData->playerCash;
    // Completion is triggered through the panel directly, so the test needs no driving or parking.
    hud().EnableJobCompletedPanel();
    Step(2);
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash, cash + 1800);
    // XP is compared as a total while cash is compared as a difference, so this line also depends
    // on the XP the player starts with.
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerXP, 250);
    ASSERT_EQ(jobs().jobCompletedList->completedJobs.size(), 1u);
    EXPECT_TRUE(jobs().IsJobCompleted(1, 1));
    // The city is held both by the region manager and in the player's data, and the two have to
    // move together.
    EXPECT_EQ(RegionManager::instance->currentRegionId, 2);
    EXPECT_EQ(PlayerDataManager::instance->playerData->currentCitySelectedId, 2);
    EXPECT_FALSE(TollplazaManager::instance->IsTollPlazaForCityPaid(1));
    // With a penalty of 0 the total shown equals the 1800 added to the cash.
    EXPECT_EQ(hud().totalIncomeText->text, "$1800");
    EXPECT_EQ(hud().damagePenaltyText->text, "-$0");
    EXPECT_FALSE(jobs().GetSelectedJob());
    EXPECT_FALSE(jobs().routeDestination);
    // A second parking report for the same job pays nothing more.
    jobs().OnJobCompleted();
    // The total stays at one payment of 1800, not 3600.
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash, cash + 1800);
}

TEST_F(CargoJobsTest, TheCompletedPanelShowsItsLevelsAndFuelInThePlayersLanguage) {
    ASSERT_TRUE(LocalizationManager::instance);
    struct Case {
        int language;
        const char *level, *fuel;
    } cases[] = {{2, "Nivel ", "10 L"}, {1, "المستوى ", "10 لتر"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LocalizationManager::instance->OnUpdateLocalization(c.language, false);
        Step(3);
        jobs().OnGetaJobBtnPress();
        Step(3);
        hud().OnGetJobBtnClicked();
        ASSERT_TRUE(jobs().isJobStarted);
        hud().EnableJobCompletedPanel();
        // The level is read after the completion, because the XP just earned may have raised it.
        // At level 1 the Spanish labels would be "Nivel 1" and "Nivel 2".
        const int level = PlayerDataManager::instance->playerData->playerLevel;
        // Arabic is joined and right to left as a whole, like the panel's other job texts.
        auto shown = [&](const std::string& text) {
            // Label and number are shaped together as one string. If shaping returns no value, the
            // plain text is expected.
            return c.language == 1 ? engine::text::ShapeForDisplay(text).value_or(text) : text;
        };
        EXPECT_EQ(hud().currentLevelText->text, shown(c.level + std::to_string(level)));
        EXPECT_EQ(hud().nextLevelText->text, shown(c.level + std::to_string(level + 1)));
        EXPECT_EQ(hud().fuelConsumedText->text, shown(c.fuel));
        // The panel is closed before the next language, so that each pass opens the list and
        // starts its own job.
        hud().OnjobCompletedPanelBtnPressed();
        Step(2);
    }
}

TEST_F(CargoJobsTest, AJobLeftRunningByAnEarlierSceneIsClearedAtTheNextStart) {
    jobs().OnGetaJobBtnPress();
    Step(3);
    hud().OnGetJobBtnClicked();
    ASSERT_TRUE(jobs().isJobStarted);
    runtime->LoadScene("gameplay");
    // Loading the scene alone is not the point checked: the leftover job has to be gone once the
    // new scene's start-up has run.
    StartGameplay();
    EXPECT_FALSE(jobs().isJobStarted) << "no trailer, no markers: nothing to finish";
    EXPECT_FALSE(jobs().GetSelectedJob());
    // The game controller keeps a flag of its own, which must agree with the manager's.
    EXPECT_FALSE(GameController::instance->isJobStarted);
}

TEST_F(CargoJobsTest, ACitysJobBoardStopsTheTruckAndListsThatCitysJobsUnlessAJobRuns) {
    // Spawning Nancy leaves Frankfurt in place, so both boards can be visited in one test.
    regions().SpawnRegion(2);
    Step(2);
    struct Board {
        const char* path;
        Cities city;
    } boards[] = {{"Frankfurt/JobBoard/Bay", Cities::Frankfurt}, {"Nancy/JobBoard/Bay", Cities::Nancy}};
    // The truck is first set 12 units outside the bay, then inside it, so every call enters the
    // trigger from outside. The speed of 8 is given again after the second placement, so what
    // remains afterwards shows what the board did.
    auto driveInto = [&](engine::GameObject* bay) {
        engine::Vector3 at = bay->transform().position();
        car->transform().SetPositionAndRotation({at.x, 0.8f, at.z + 12}, engine::Quaternion::Euler(0, 180, 0));
        car->body()->velocity = {0, 0, -8};
        Step(3);
        car->transform().SetPositionAndRotation({at.x, 0.8f, at.z}, engine::Quaternion::Euler(0, 180, 0));
        car->body()->velocity = {0, 0, -8};
        Step(3);
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.path);
        engine::GameObject* bay = runtime->Find(b.path);
        ASSERT_TRUE(bay && bay->GetComponent<JobsTrigger>());
        EXPECT_EQ(bay->GetComponent<JobsTrigger>()->triggerRelatedTo, b.city);
        driveInto(bay);
        EXPECT_TRUE(Active("Canvas/JobSelectionPanel"));
        // The list must hold something before front() is read.
        ASSERT_FALSE(hud().currentJobs.empty());
        EXPECT_EQ(hud().currentJobs.front().jobRelatedTo, b.city);
        EXPECT_LT(car->body()->velocity.Magnitude(), 1) << "the truck is stopped at the board";
        // Closed here so that the next board has to open the panel itself to pass.
        hud().DisbaleJobSelectionPanel();
    }
    // With a job running the board lets the truck through.
    jobs().isJobStarted = true;
    // Only the flag is set, with no trailer or route behind it; that alone must keep the panel
    // shut.
    driveInto(runtime->Find(boards[0].path));
    EXPECT_FALSE(Active("Canvas/JobSelectionPanel"));
    // Of the speed of 8 more than half must remain, whereas a stop at the board leaves less than
    // 1.
    EXPECT_GT(car->body()->velocity.Magnitude(), 4);
    // The flag was raised by hand, so it is lowered by hand as well.
    jobs().isJobStarted = false;
}
