#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "platform/device.h"
#include "platform/mailer.h"
#include "platform/screen_capture.h"
#include "platform/share.h"
#include "platform/stored_settings.h"
#include "platform/web.h"

namespace cake_test {

// Remembers every clip played, and what each source plays now.
class RecordingAudio : public engine::AudioOutput {
public:
    struct Played {
        unsigned long source;
        std::string clip;
        long frame;
    };
    void Play(unsigned long source, const std::string& clip, bool loop, float volume) override;
    void Stop(unsigned long source) override { playing_.erase(source); }
    bool IsPlaying(unsigned long source) const override;
    void SetVolume(unsigned long source, float volume) override { volumes_[source] = volume; }
    std::string NowPlaying(unsigned long source) const;
    // The volume the source was last given (by Play or SetVolume); -1 when never.
    float VolumeOf(unsigned long source) const;
    // Clips whose names begin with `prefix` end after that many frames; others play on until
    // stopped (a loop, as far as a test can tell).
    void SetLength(const std::string& prefix, long frames) { lengths_[prefix] = frames; }
    const std::vector<Played>& History() const { return history_; }
    std::vector<std::string> Clips() const;
    void SetFrame(long frame) { frame_ = frame; }
    void Clear() { history_.clear(); }

private:
    struct Now {
        std::string clip;
        long since = 0;
    };
    std::map<unsigned long, Now> playing_;
    std::map<unsigned long, float> volumes_;
    std::map<std::string, long> lengths_;
    std::vector<Played> history_;
    long frame_ = 0;
};

// Keeps integers and texts in separate maps, with a key present in at most one of them.
class MemorySettings : public platform::StoredSettings {
public:
    int32_t GetInt(const std::string& key, int32_t fallback) override;
    std::string GetString(const std::string& key, const std::string& fallback) override;
    // Storing a number removes a text under the same key, and SetString does the reverse. After
    // SetInt("a", 1), GetString("a", "x") therefore gives "x".
    void SetInt(const std::string& key, int32_t value) override { ints_[key] = value, texts_.erase(key); }
    void SetString(const std::string& key, const std::string& value) override { texts_[key] = value, ints_.erase(key); }
    bool HasKey(const std::string& key) override { return ints_.count(key) || texts_.count(key); }
    void DeleteKey(const std::string& key) override { ints_.erase(key), texts_.erase(key); }

private:
    std::map<std::string, int32_t> ints_;
    std::map<std::string, std::string> texts_;
};

// A device that records what the game asked of it.
class FakeDevice : public platform::Device {
public:
    platform::DeviceInfo Info() override { return info; }
    void Vibrate() override { ++vibrations; }
    void Quit() override { ++quits; }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    std::string PackageIdentifier() override { return package; }
    platform::PlatformKind Kind() override { return platform::PlatformKind::Android; }
    bool InternetReachable() override { return online; }
    void SetAudioPaused(bool paused) override { audioPaused = paused; }
    bool AudioPaused() override { return audioPaused; }
    std::vector<std::string> PreferredLanguages() override { return languages; }

    platform::DeviceInfo info;
    std::string package = "com.sweetkitchen.cakemaker";
    std::vector<std::string> opened;
    int vibrations = 0;
    int quits = 0;
    bool online = true;
    bool audioPaused = false;
    std::vector<std::string> languages;  // none: English
};

class FakeToasts : public platform::Toasts {
public:
    void ShowLong(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

class FakeShare : public platform::Share {
public:
    void ShareTextAndFile(const std::string& text, const std::string& file) override { shared.push_back({text, file}); }
    std::vector<std::pair<std::string, std::string>> shared;
};

class FakeMailer : public platform::Mailer {
public:
    void Send(platform::Mail mail, std::function<void(bool)> done) override;
    std::vector<platform::Mail> sent;
};

// A web that records each address asked for and answers only when a test says so.
class FakeWeb : public platform::Web {
public:
    engine::AsyncPtr<platform::WebResult> Get(const std::string& url) override;
    // Answers every pending request for this address.
    void Answer(const std::string& url, platform::WebResult result);
    void FailAll(const std::string& error);
    std::vector<std::string> requested;

private:
    // One entry per request, so an address asked for twice is listed twice and a single Answer
    // completes both.
    std::vector<std::pair<std::string, engine::AsyncPtr<platform::WebResult>>> pending_;
};

}  // namespace cake_test
