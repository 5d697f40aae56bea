/*
 * Converts between PNG bytes and RGBA pictures with stb, going through memory in both directions
 * so that file access stays with the files helpers. Failures are logged and returned, not thrown.
 */
#include "platform/desktop/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

namespace engine::desktop {

std::optional<Picture> ReadPng(const std::string& path) {
    auto bytes = files::ReadAll(path);
    if (!bytes) {
        Log::Warning("Picture not loaded: cannot read " + path);
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any source to RGBA; `channels` only reports what the file held.
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warning("Picture not loaded: " + path + " is not a readable image (" + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    Picture p{w, h, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return p;
}

bool WritePng(const std::string& path, const Picture& picture) {
    std::vector<uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    // stb reads width * height * 4 bytes without knowing the vector's length, so the size must
    // match before it is called: a 2x3 picture needs exactly 24.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4 ||
        !stbi_write_png_to_func(append, &png, picture.width, picture.height, 4, picture.rgba.data(),
                                picture.width * 4)) {
        Log::Warning("Picture not written: could not encode " + path);
        return false;
    }
    // Encoding is finished before the file is touched, so an encoding failure leaves an existing
    // picture as it was.
    if (!files::AtomicWrite(path, std::span<const uint8_t>(png))) {
        Log::Warning("Picture not written: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine::desktop
