/*
 * Turns WAV clips into one stereo float stream for SDL. Play finds and decodes a clip on the
 * calling thread, then adds a voice to a list that Mix walks from the device's callback; both
 * sides touch that list only under voicesLock_. Decoded clips are kept by name and shared with the
 * voices, so a voice holds on to its samples by itself. The device is opened on a separate thread,
 * which the destructor joins before it closes anything.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Log.h"

namespace engine::desktop {
namespace {

namespace fs = std::filesystem;

// The size test comes first because std::equal reads as many characters of b as a has.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// SDL counts bytes, Mix counts stereo frames of two floats (8 bytes): a buffer of 1024 frames
// arrives as 8192 bytes.
void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

SdlAudio::SdlAudio(std::string assetsRoot, bool openDevice) : assetsRoot_(std::move(assetsRoot)) {
    // Started in the body, once every member is built, because the callback may lock voicesLock_
    // and walk voices_ as soon as the device runs.
    if (openDevice) opener_ = std::thread([this] { OpenDevice(); });
}

void SdlAudio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: SDL audio did not start (") + SDL_GetError() + ")");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = this;
    // With no allowed changes (the last 0) SDL converts for the hardware itself, so the callback
    // gets exactly the format in `want`.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Warning(std::string("No sound: no audio device (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(device_, 0);
    Log::Info(std::string("Sound on ") + SDL_GetCurrentAudioDriver());
}

SdlAudio::~SdlAudio() {
    if (opener_.joinable()) opener_.join();
    if (!device_) return;
    // Closing ends the callbacks, which must happen while the voices and their lock still exist.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::ResolveClip(const std::string& clip) const {
    const fs::path root(assetsRoot_);
    fs::path rel(clip);
    if (clip.empty() || rel.is_absolute()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};  // clips come from the assets folder only
    std::vector<fs::path> candidates{rel};
    if (!rel.has_extension()) candidates.push_back(fs::path(clip + ".wav"));
    std::error_code ec;
    // Exact names go first, for all candidates: "click" tries click, then click.wav, before any
    // folder is listed.
    for (const fs::path& c : candidates)
        if (fs::is_regular_file(root / c, ec)) return (root / c).string();
    // Scenes name folders and files with either case ("Sounds/Click.wav"); look part by part.
    for (const fs::path& c : candidates) {
        fs::path at = root;
        bool found = true;
        for (const auto& part : c) {
            bool matched = false;
            // If `at` cannot be opened as a folder, ec takes the error and the loop has no
            // entries, so the part counts as unmatched.
            for (const auto& entry : fs::directory_iterator(at, ec)) {
                if (SameIgnoringCase(entry.path().filename().string(), part.string())) {
                    at = entry.path();
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                found = false;
                break;
            }
        }
        if (found && fs::is_regular_file(at, ec)) return at.string();
    }
    return {};
}

std::shared_ptr<const SdlAudio::Clip> SdlAudio::Load(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    std::shared_ptr<Clip> loaded;
    const std::string path = ResolveClip(clip);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (path.empty()) {
        Log::Warning("Sound " + clip + " not found under " + assetsRoot_ + "; it plays nothing");
    } else if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        Log::Warning("Sound " + path + " is not a readable WAV file (" + SDL_GetError() + "); it plays nothing");
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, kRate) >= 0) {
            // SDL converts in place, so the buffer needs room for the largest intermediate size,
            // len_mult times the input.
            std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
            std::copy_n(data, length, buffer.begin());
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&cvt) == 0) {
                loaded = std::make_shared<Clip>();
                const auto* f = reinterpret_cast<const float*>(buffer.data());
                loaded->samples.assign(f, f + cvt.len_cvt / sizeof(float));
            }
        }
        SDL_FreeWAV(data);
        if (!loaded) Log::Warning("Sound " + path + " could not be converted; it plays nothing");
    }
    // A null is stored as well, so a bad clip is searched for and warned about once per name.
    return clips_[clip] = loaded;
}

void SdlAudio::Play(const AudioSource& source, const std::string& clip, bool oneShot) {
    // Loaded before the lock is taken, so that reading a file does not hold up the mixing thread.
    auto loaded = Load(clip);
    if (!loaded || loaded->samples.empty()) return;
    Voice voice{&source, loaded, 0, !oneShot && source.loop, oneShot, std::clamp(source.volume, 0.0f, 1.0f)};
    std::lock_guard lock(voicesLock_);
    if (!oneShot) std::erase_if(voices_, [&](const Voice& v) { return v.source == &source && !v.oneShot; });
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        // Too many at once: the oldest one-shot gives way.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
        // Voices stand in the order they started, so the first match is the oldest; with no
        // one-shot among them the front voice goes.
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    voices_.push_back(std::move(voice));
}

void SdlAudio::Stop(const AudioSource& source) {
    std::lock_guard lock(voicesLock_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source && !v.oneShot; });
}

int SdlAudio::voiceCount() const {
    std::lock_guard lock(voicesLock_);
    return static_cast<int>(voices_.size());
}

void SdlAudio::Mix(float* out, int frames) {
    std::lock_guard lock(voicesLock_);
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                if (!v.loop) break;
                // The wrap relies on the clip having at least one sample, which Play checks before
                // it adds a voice.
                v.position = 0;
            }
            const float x = s[v.position++] * v.volume;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
    // Voices are summed unlimited and cut only here: two at 0.7 make 1.4, which goes out as 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::desktop
