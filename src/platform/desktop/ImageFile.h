#pragma once
// PNG pictures in memory: sprites read from assets, screenshots and golden frames.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::desktop {

// RGBA, 8 bits a channel, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Nullopt, with a warning, when the file is missing or not a picture stb can read.
std::optional<Picture> ReadPng(const std::string& path);
// False, with a warning, when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace engine::desktop
