/*
 * Drives a Bullet raycast vehicle from the component's inputs. FixedUpdate makes sure the vehicle
 * fits the present body, lets the kit fill in the inputs of the player's vehicle, turns them into
 * force, brake and steering per wheel, then runs the hooks. LateUpdate copies the resulting wheel
 * poses to the models. The Bullet objects live in CarState, built on demand by EnsureVehicle and
 * dropped by Release. Bullet's wheel i is wheels[i], so that order must hold while a vehicle
 * exists.
 */
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/physics/BulletState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/vehicle/TruckTrailer.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine::vehicle {

using physics::FromBt;
using physics::ToBt;

namespace {

constexpr float kPi = 3.14159265f;

// Wheels stand on solid ground: triggers and the vehicle's own body are looked through.
class SolidGroundRaycaster : public btVehicleRaycaster {
public:
    SolidGroundRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject& self)
                : ClosestRayResultCallback(a, b), self(self) {}
            // Filtering happens before an object can become the closest hit. Checking only the
            // final hit would let a trigger hide the road beneath it.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == &self || !object->hasContactResponse()) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& self;
        } callback(from, to, chassis_);
        world_.rayTest(from, to, callback);
        // Null tells Bullet that the wheel has no ground under it.
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace

// The vehicle keeps raw pointers to the chassis and the raycaster, so it is declared after the
// raycaster and destroyed before it.
struct CarState {
    physics::PhysicsWorld* world = nullptr;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<SolidGroundRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
};

CarController::CarController() : state_(std::make_unique<CarState>()) {}
CarController::~CarController() { Release(); }

TruckTrailer* CarController::attachedTrailer() const { return attachedTrailer_.Get(); }
void CarController::SetAttachedTrailer(TruckTrailer* trailer) { attachedTrailer_ = trailer; }

physics::Rigidbody* CarController::body() const { return gameObject().GetComponent<physics::Rigidbody>(); }

void CarController::Awake() {
    // Only logged: without a body EnsureVehicle keeps returning false and the car does nothing.
    if (!body()) Log::Error("CarController on " + gameObject().name + " needs a Rigidbody on the same object");
}

// Nothing is built here; the next FixedUpdate makes the vehicle.
void CarController::OnEnable() {}

void CarController::OnDisable() { Release(); }

void CarController::OnDestroy() {
    // A truck that goes takes its trailer's joint with it.
    if (TruckTrailer* trailer = attachedTrailer_.Get()) trailer->Detach();
    Release();
}

// May run several times, from OnDisable, OnDestroy and the destructor. The world holds a raw
// pointer to the action, so it must be removed before the vehicle is freed.
void CarController::Release() {
    // A world that went first took its actions with it.
    if (state_->vehicle && state_->world && state_->world == physics::PhysicsWorld::Instance())
        state_->world->bullet().removeAction(state_->vehicle.get());
    state_->vehicle.reset();
    state_->raycaster.reset();
    state_->chassis = nullptr;
    state_->world = nullptr;
}

bool CarController::EnsureVehicle() {
    physics::PhysicsWorld* world = physics::PhysicsWorld::Instance();
    physics::Rigidbody* rb = body();
    if (!world || !rb || !rb->enabled()) return false;
    auto* chassis = btRigidBody::upcast(world->BodyOf(*rb));
    if (!chassis) return false;
    // The vehicle is reused only for the same body in the same world. If physics has made a new
    // body, everything is rebuilt around it.
    if (state_->vehicle && state_->chassis == chassis && state_->world == world) return true;
    Release();
    state_->world = world;
    state_->chassis = chassis;
    state_->raycaster = std::make_unique<SolidGroundRaycaster>(world->bullet(), *chassis);
    state_->tuning.m_suspensionStiffness = 30;
    state_->tuning.m_suspensionCompression = 4.4f;
    state_->tuning.m_suspensionDamping = 5.3f;
    state_->tuning.m_frictionSlip = 2.0f;
    state_->tuning.m_maxSuspensionTravelCm = 50;
    // The limit is per wheel, at three times the car's weight: 29430 N for a mass of 1000. Tuning
    // must be complete before addWheel, which copies it into the wheel.
    state_->tuning.m_maxSuspensionForce = std::max(rb->mass, 1.0f) * 9.81f * 3;
    state_->vehicle = std::make_unique<btRaycastVehicle>(state_->tuning, chassis, state_->raycaster.get());
    state_->vehicle->setCoordinateSystem(0, 1, 2);  // right, up, forward
    // Positions, radii and the rest length are handed to Bullet only here, so later changes to
    // them reach the physics at the next rebuild.
    for (const WheelSpec& w : wheels) {
        btWheelInfo& info = state_->vehicle->addWheel(ToBt(w.position), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                      suspensionRestLength, w.radius, state_->tuning, w.steer);
        // A small value makes side forces tip the body less, so it is less likely to roll over in
        // turns.
        info.m_rollInfluence = 0.05f;
    }
    // From now on the world steps the vehicle itself; FixedUpdate only sets its inputs.
    world->bullet().addAction(state_->vehicle.get());
    return true;
}

float CarController::speed() const {
    physics::Rigidbody* rb = body();
    if (!rb) return 0;
    // From m/s to km/h: 10 m/s forward reads 36.
    return Vector3::Dot(rb->velocity, transform().forward()) * 3.6f;
}

int CarController::groundedWheels() const {
    if (!state_->vehicle) return 0;
    int n = 0;
    for (int i = 0; i < state_->vehicle->getNumWheels(); ++i)
        if (state_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

void CarController::StartEngine(bool instant) {
    if (instant) {
        fuelInput = 1;
        engineRunning = true;
        startTimer_ = -1;
    } else if (!engineRunning) {
        // Asking again while a start is pending restarts the delay. When the time is up
        // FixedUpdate makes an instant start, which also sets the fuel input to full.
        startTimer_ = engineStartDelay;
    }
}

void CarController::KillEngine() {
    engineRunning = false;
    // Also cancels a delayed start that is still pending; a negative timer means none is.
    startTimer_ = -1;
}

void CarController::FixedUpdate() {
    float dt = Time::fixedDeltaTime();
    if (!EnsureVehicle()) return;
    btRaycastVehicle& v = *state_->vehicle;
    // Bullet puts resting bodies to sleep, and engine force doesn't wake them.
    state_->chassis->setActivationState(DISABLE_DEACTIVATION);

    if (startTimer_ >= 0) {
        startTimer_ -= dt;
        if (startTimer_ < 0) StartEngine(true);
    }
    VehicleKit* kit = VehicleKit::instance;
    // Must come before the inputs are read below. Without canControl, throttle and steering count
    // as zero, while the brake and handbrake inputs still act.
    if (kit && kit->playerVehicle() == this && canControl) kit->Apply(*this);

    float kmh = speed();
    float top = std::max(maxspeed, 1.0f);
    float throttle = engineRunning && canControl ? std::clamp(throttleInput, -1.0f, 1.0f) : 0.0f;
    float brake = std::max(brakeInput, 0.0f);

    // Engine speed follows the wheels through the gear, never below idle while running.
    float wheelRpm = std::abs(kmh / 3.6f) / (2 * kPi * std::max(wheels.empty() ? 0.45f : wheels[0].radius, 0.05f)) * 60;
    // At 36 km/h a 0.45 m wheel turns at about 212 rpm, which gear ratio 8 makes about 1698. At a
    // standstill full throttle still raises the 800 idle to 1200.
    float target = engineRunning ? std::clamp(std::max(wheelRpm * gearRatio, minEngineRPM + std::abs(throttle) * 400),
                                              minEngineRPM, maxEngineRPM)
                                 : 0.0f;
    // Closes a tenth of the gap per 0.02 s step; the clamp prevents overshooting on long steps.
    engineRPM_ += (target - engineRPM_) * std::clamp(dt * 5, 0.0f, 1.0f);

    // Torque fades out towards the top speed; the fuel input scales it.
    float fade = std::clamp(1 - std::pow(std::max(kmh, 0.0f) / top, 2.0f), 0.0f, 1.0f);
    int driven =
        static_cast<int>(std::count_if(wheels.begin(), wheels.end(), [](const WheelSpec& w) { return w.drive; }));
    float force = 0;
    if (driven > 0) {
        float wheelTorque = maxEngineTorque * gearRatio * std::clamp(fuelInput, 0.0f, 1.0f);
        // A driven wheel was counted, so the list isn't empty and front() is valid.
        float radius = std::max(wheels.front().radius, 0.05f);
        // Torque 600 through gear 8 on a 0.45 m wheel is about 10667 N, or 5333 N for each of two
        // driven wheels. At half the top speed fade is 0.75, leaving 4000 N each.
        if (throttle > 0) force = wheelTorque * throttle * fade / radius / driven;
        // Reverse: a slow gear, a quarter of the top speed.
        if (throttle < 0 && kmh > -top * 0.25f) force = wheelTorque * 0.4f * throttle / radius / driven;
    }
    // Bullet's brake is an impulse per step.
    float radius0 = std::max(wheels.empty() ? 0.45f : wheels[0].radius, 0.05f);
    // Full brake with torque 9000 and radius 0.45 is 20000 N, so 400 Ns in a 0.02 s step.
    float brakeForce = brake * brakeTorque / radius0 * dt;
    // Rolling resistance, so that a truck left alone comes to rest.
    if (throttle == 0) brakeForce = std::max(brakeForce, rollingResistance * dt);

    // Halfway to the top speed, 35 and 8 degrees blend to 21.5.
    float limit = steerAngle + (highspeedsteerAngle - steerAngle) * std::clamp(std::abs(kmh) / top, 0.0f, 1.0f);
    float wanted = std::clamp(canControl ? steerInput : 0.0f, -1.0f, 1.0f) * limit;
    steer_ += (wanted - steer_) * std::clamp(dt * 8, 0.0f, 1.0f);

    // The list may have changed since the vehicle was built, so the loop stops at the shorter of
    // the two.
    for (int i = 0; i < v.getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
        const WheelSpec& w = wheels[i];
        // Zero is written too, since Bullet keeps a wheel's last force until it is set again.
        v.applyEngineForce(w.drive ? force : 0, i);
        float b = brakeForce;
        // The stronger brake wins and the two aren't added: with the foot brake at 400 Ns, the
        // handbrake's 800 applies.
        if (handbrakeInput && w.handbrake) b = std::max(b, brakeTorque * 2 / std::max(w.radius, 0.05f) * dt);
        v.setBrake(b, i);
        v.setSteeringValue(w.steer ? steer_ * kPi / 180 : 0, i);
    }

    // Runs over a copy, so a hook may add or remove hooks without breaking the loop; the change
    // counts from the next step.
    for (auto& hook : std::vector(onPhysicsStep)) hook(*this, dt);
}

void CarController::LateUpdate() {
    if (!state_->vehicle) return;
    btRaycastVehicle& v = *state_->vehicle;
    for (int i = 0; i < v.getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
        GameObject* model = wheels[i].model.Get();
        if (!model) continue;
        const btWheelInfo& info = v.getWheelInfo(i);
        float drop = info.m_raycastInfo.m_suspensionLength;
        // The wheel hangs below its mount by the present suspension length. The position is in the
        // vehicle's space but is written as a local one, so the model's parent must share that
        // space.
        model->transform().localPosition = wheels[i].position + Vector3{0, -drop, 0};
        // The right-hand turn applies first: the wheel spins about its axle and is then steered.
        // Swapped, a steered wheel would wobble as it rolls.
        model->transform().localRotation = (Quaternion::AngleAxis(info.m_steering * 180 / kPi, Vector3::Up()) *
                                            Quaternion::AngleAxis(info.m_rotation * 180 / kPi, Vector3::Right()));
    }
}

MOTEL_REGISTER_COMPONENT(CarController);

}  // namespace engine::vehicle
