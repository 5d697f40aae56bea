#pragma once
// Test fixture: a fresh runtime on the simulated clock with its own data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/EngineServices.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"

class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        std::random_device rd;
        dataDir =
            (std::filesystem::temp_directory_path() / ("motel-test-" + std::to_string(rd()) + std::to_string(rd())))
                .string();
        std::filesystem::create_directories(dataDir);
        NewRuntime();
    }

    void TearDown() override {
        backend.reset();
        services.reset();
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        engine::Log::SetEchoToStderr(true);
    }

    // Starts over with a fresh runtime (a new process, as far as the game can tell).
    void NewRuntime() {
        backend.reset();
        services.reset();
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        engine::App::SetPersistentDataPath(dataDir);
        runtime->SetAssetsRoot(assetsRoot);
        if (withServices) services = std::make_unique<engine::EngineServices>(*runtime);
        backend = std::make_unique<engine::HeadlessBackend>(*runtime);
    }

    bool LoadScene(const std::string& nameOrPath) { return runtime->LoadSceneNow(nameOrPath); }
    void Step(int frames = 1) { backend->Steps(frames); }
    void Advance(double seconds) { backend->Advance(seconds); }
    // A path under tests/ (fixture scenes live beside their tests).
    static std::string TestPath(const std::string& rel) { return std::string(MOTEL_TESTS_DIR) + "/" + rel; }

    std::string assetsRoot = MOTEL_ASSETS_DIR;
    // Game tests run with input, physics, navigation and web requests, as the game does.
    bool withServices = false;
    std::unique_ptr<engine::EngineServices> services;
    std::string dataDir;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::HeadlessBackend> backend;
};
