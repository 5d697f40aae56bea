#pragma once
// A headless-clocked runtime drawn by the desktop backend into a small hidden window on the
// software renderer. Tests skip when no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/ImageFile.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessFixture.h"

class RenderFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        // The same renderer everywhere, so that golden frames match on any machine. The input
        // tests run once more on an X server (MOTEL_TEST_VIDEO=x11), where the mouse can lock.
        const char* video = std::getenv("MOTEL_TEST_VIDEO");
        setenv("SDL_VIDEODRIVER", video && *video ? video : "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        assetsRoot = MOTEL_TESTS_DIR "/..";
        HeadlessFixture::SetUp();
        OpenWindow(320, 180);
    }
    void TearDown() override {
        desktop.reset();
        HeadlessFixture::TearDown();
    }
    // A fresh runtime with its own window (the window goes first: it is one of the runtime's
    // systems).
    void Restart(int width = 320, int height = 180) {
        desktop.reset();
        NewRuntime();
        OpenWindow(width, height);
    }
    void OpenWindow(int width, int height) {
        desktop.reset();
        engine::desktop::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.visible = false;
        desktop = engine::desktop::DesktopBackend::Open(*runtime, settings, /*sound=*/false);
        if (!desktop) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        desktop->drawing = false;  // frames step on the simulated clock; tests capture by hand
    }

    engine::desktop::Picture Capture() { return desktop->Capture(); }

    // Input goes in through SDL's own queue, as the window would send it; the backend reads it
    // in the next frame.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Push(e);
    }

    // A canvas whose units are the window's pixels, over a black screen.
    engine::Transform* PixelCanvas() {
        auto* camera = runtime->CreateObject("Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        engine::GameObject* go = runtime->CreateObject("Canvas");
        go->AddComponent<engine::ui::Canvas>()->scaleWithScreenSize = false;
        return &go->transform();
    }
    // An image widget (or one of its kinds) with its lower-left corner at `at` (pixels from the
    // parent's lower-left).
    template <class ImageKind = engine::ui::Image>
    ImageKind* Box(engine::Transform* parent, engine::Vector2 at, engine::Vector2 size, engine::Color color) {
        engine::GameObject* go = runtime->CreateObject("Box", parent);
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        auto* image = go->AddComponent<ImageKind>();
        image->color = color;
        return image;
    }
    // The pixel at (x, y) from the lower-left corner, as the UI counts.
    static engine::Color32 Ui(const engine::desktop::Picture& p, int x, int y) { return At(p, x, p.height - 1 - y); }

    // The pixel at (x, y) from the top-left corner.
    static engine::Color32 At(const engine::desktop::Picture& p, int x, int y) {
        const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
        return {px[0], px[1], px[2], px[3]};
    }
    static int Distance(engine::Color32 a, engine::Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    // Compares with a committed golden frame beside the tests: at most 1% of the pixels may
    // differ by more than 32 levels in a channel (edges move by a pixel between drivers).
    // MOTEL_UPDATE_GOLDEN=1 writes the frame instead; a mismatch leaves the frame in the data
    // dir's parent for a look.
    void ExpectMatchesGolden(const engine::desktop::Picture& frame, const std::string& name) {
        const std::string golden = TestPath("platform/desktop/golden/" + name + ".png");
        if (const char* update = std::getenv("MOTEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
            std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
            ASSERT_TRUE(engine::desktop::WritePng(golden, frame));
            return;
        }
        auto expected = engine::desktop::ReadPng(golden);
        ASSERT_TRUE(expected) << "no golden frame " << golden << " (run with MOTEL_UPDATE_GOLDEN=1)";
        ASSERT_EQ(expected->width, frame.width);
        ASSERT_EQ(expected->height, frame.height);
        int off = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) off += Distance(At(frame, x, y), At(*expected, x, y)) > 32;
        const int allowed = frame.width * frame.height / 100;
        if (off > allowed) {
            std::string actual = (std::filesystem::temp_directory_path() / ("motel-render-" + name + ".png")).string();
            engine::desktop::WritePng(actual, frame);
            ADD_FAILURE() << off << " pixels differ from " << golden << " (allowed " << allowed
                          << "); frame written to " << actual;
        }
    }

    std::unique_ptr<engine::desktop::DesktopBackend> desktop;
};
