// The toll plazas: a city's toll is charged once per cargo job at the truck's first pass, never
// without a job; the arms open for the truck and its trailer and close once both have left.
#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "platform/physics/Collider.h"
#include "ui/UIController.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/Vehicle.h"
#include "vehicles/jobs/JobsManager.h"
#include "vehicles/toll/TollBarrierTrigger.h"
#include "vehicles/toll/TollplazaManager.h"

class TollPlazaTest : public DrivingFixture {
protected:
    int& cash() { return PlayerDataManager::instance->playerData->playerCash; }
    TollBarrierTrigger& lane(const char* city) {
        return *runtime->Find(std::string("DrivingWorld/") + city + "Toll/Lane")->GetComponent<TollBarrierTrigger>();
    }
    // The truck driven through the lane: into its volume, then well past it.
    void PassThrough(const char* city) {
        engine::Vector3 at = lane(city).transform().position();
        car->transform().SetPositionAndRotation({at.x, 0.8f, at.z}, car->transform().rotation());
        Step(5);
        car->transform().SetPositionAndRotation({at.x, 0.8f, at.z - 40}, car->transform().rotation());
        Step(5);
    }
    void SetJobRunning(bool running) { JobsManager::instance->isJobStarted = running; }
};

TEST_F(TollPlazaTest, ACitysTollIsChargedOncePerJobAndNeverWithoutOne) {
    engine::LogCapture log;
    cash() = 1000;
    struct Pass {
        const char* city;
        bool job;
        bool reset;  // the job before this pass ended
        int cashAfter;
    } passes[] = {
        {"Frankfurt", false, false, 1000},  // no job: free
        {"Frankfurt", true, false, 988},    // 12.5: the cents are dropped
        {"Frankfurt", true, false, 988},    // paid for this job
        {"Nancy", true, false, 973},        // another city pays its own
        {"Frankfurt", true, true, 961},     // a new job pays again
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(std::string(p.city) + (p.job ? " with a job" : " without a job"));
        if (p.reset) TollplazaManager::instance->OnResetTollPlazaStates();
        SetJobRunning(p.job);
        PassThrough(p.city);
        EXPECT_EQ(cash(), p.cashAfter);
    }
    EXPECT_TRUE(log.Contains("Toll already paid for city: Frankfurt"));
}

TEST_F(TollPlazaTest, TheBannerShowsTheFeeCharged) {
    SetJobRunning(true);
    cash() = 100;
    PassThrough("Frankfurt");
    EXPECT_EQ(UIController::instance->instructionShown, "$12 pay for toll fee");
    EXPECT_EQ(lane("Frankfurt").ChargedFee(), 12);
    lane("Frankfurt").tollFee = -3;
    EXPECT_EQ(lane("Frankfurt").ChargedFee(), 0) << "a bad fee never pays the player";
}

TEST_F(TollPlazaTest, TheArmsCloseOnlyOnceTheLastColliderOfTruckAndTrailerHasLeft) {
    TollBarrierTrigger& l = lane("Frankfurt");
    std::vector<engine::Collider*> truck;
    for (engine::Collider* c : car->gameObject().GetComponentsInChildren<engine::Collider>())
        if (!c->isTrigger) truck.push_back(c);
    ASSERT_GE(truck.size(), 2u) << "the truck is several colliders";
    engine::GameObject* trailer = runtime->Find("DrivingWorld/TrailerBay/ParkedTrailer");
    engine::Collider* trailerCollider = trailer->GetComponentInChildren<engine::Collider>();
    ASSERT_TRUE(trailerCollider);

    const char* waiting = "Player exited but trailer still attached";
    engine::LogCapture log;
    Vehicle* v = car->gameObject().GetComponent<Vehicle>();
    v->isTrailerAttached = true;
    for (engine::Collider* c : truck) l.OnTriggerEnter(c);
    l.OnTriggerEnter(trailerCollider);
    EXPECT_TRUE(l.isbarrierOpen);
    l.OnTriggerExit(truck[0]);
    EXPECT_EQ(log.Count(waiting), 0) << "the truck is not out yet";
    for (size_t i = 1; i < truck.size(); ++i) l.OnTriggerExit(truck[i]);
    EXPECT_TRUE(l.isbarrierOpen) << "the trailer is still under the arms";
    EXPECT_EQ(log.Count(waiting), 1) << "told once, as the truck's last collider leaves";
    l.OnTriggerExit(trailerCollider);
    EXPECT_FALSE(l.isbarrierOpen);

    // A truck alone: open while any of its colliders is inside, and nothing waited for.
    v->isTrailerAttached = false;
    for (engine::Collider* c : truck) l.OnTriggerEnter(c);
    l.OnTriggerExit(truck[0]);
    EXPECT_TRUE(l.isbarrierOpen);
    for (size_t i = 1; i < truck.size(); ++i) l.OnTriggerExit(truck[i]);
    EXPECT_FALSE(l.isbarrierOpen);
    EXPECT_EQ(log.Count(waiting), 1);
    Advance(2);
    EXPECT_NEAR(l.leftBarrier->transform().rotation().EulerAngles().z, 0, 0.5);
}
