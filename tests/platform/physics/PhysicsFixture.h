#pragma once
// A headless runtime with a physics world and helpers that build simple bodies in code.
#include <memory>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessFixture.h"

class PhysicsFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        InstallWorld();
    }
    void TearDown() override {
        world.reset();
        HeadlessFixture::TearDown();
    }
    // A fresh runtime with its own world (the old world goes first).
    void Restart() {
        world.reset();
        NewRuntime();
        InstallWorld();
    }
    void InstallWorld() {
        world = std::make_unique<engine::physics::PhysicsWorld>(*runtime);
        backend->frameTime = 0.02f;  // one physics step per frame
    }

    engine::physics::BoxCollider* Box(const std::string& name, engine::Vector3 position,
                                      engine::Vector3 size = {1, 1, 1}, int layer = 0) {
        engine::GameObject* go = runtime->CreateObject(name);
        go->layer = layer;
        go->transform().localPosition = position;
        auto* box = go->AddComponent<engine::physics::BoxCollider>();
        box->size = size;
        return box;
    }
    engine::physics::Rigidbody* Body(engine::Collider* collider, bool kinematic = false) {
        auto* body = collider->gameObject().AddComponent<engine::physics::Rigidbody>();
        body->isKinematic = kinematic;
        return body;
    }
    engine::physics::BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    std::unique_ptr<engine::physics::PhysicsWorld> world;
};
