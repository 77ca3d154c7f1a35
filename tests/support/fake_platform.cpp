/*
 * In-memory doubles for the platform's sound, settings, mail and web, which keep what the game
 * asked for so that a test can read it back. Sound is timed in frames: the frame number set from
 * outside stamps a clip when it starts and later decides whether it has ended. Web requests stay
 * pending until a test answers or fails them.
 */
#include "tests/support/fake_platform.h"

#include "engine/main_thread_queue.h"

namespace cake_test {

void RecordingAudio::Play(unsigned long source, const std::string& clip, bool, float volume) {
    playing_[source] = {clip, frame_};
    volumes_[source] = volume;
    history_.push_back({source, clip, frame_});
}

bool RecordingAudio::IsPlaying(unsigned long source) const {
    auto it = playing_.find(source);
    if (it == playing_.end()) return false;
    // The first prefix that fits, in alphabetical order, decides. A 60-frame clip begun at frame
    // 100 plays through frame 159 and is over at 160.
    for (auto& [prefix, frames] : lengths_)
        if (it->second.clip.starts_with(prefix)) return frame_ - it->second.since < frames;
    return true;
}

std::string RecordingAudio::NowPlaying(unsigned long source) const {
    return IsPlaying(source) ? playing_.at(source).clip : std::string();
}

float RecordingAudio::VolumeOf(unsigned long source) const {
    auto it = volumes_.find(source);
    return it == volumes_.end() ? -1.0f : it->second;
}

std::vector<std::string> RecordingAudio::Clips() const {
    std::vector<std::string> out;
    for (auto& p : history_) out.push_back(p.clip);
    return out;
}

// A key last set as a string gives the fallback here, because SetString() erases its number.
int32_t MemorySettings::GetInt(const std::string& key, int32_t fallback) {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

std::string MemorySettings::GetString(const std::string& key, const std::string& fallback) {
    auto it = texts_.find(key);
    return it == texts_.end() ? fallback : it->second;
}

void FakeMailer::Send(platform::Mail mail, std::function<void(bool)> done) {
    sent.push_back(std::move(mail));
    // Success is reported through the main thread's queue, so `done` does not run inside Send().
    if (done) engine::MainThreadQueue::Main().Post([done] { done(true); });
}

engine::AsyncPtr<platform::WebResult> FakeWeb::Get(const std::string& url) {
    requested.push_back(url);
    auto answer = std::make_shared<engine::AsyncValue<platform::WebResult>>();
    pending_.emplace_back(url, answer);
    return answer;
}

void FakeWeb::Answer(const std::string& url, platform::WebResult result) {
    // Requests for the address are answered as they are removed, so a later Answer() cannot set
    // them again.
    std::erase_if(pending_, [&](auto& p) {
        if (p.first != url) return false;
        p.second->Set(result);
        return true;
    });
}

void FakeWeb::FailAll(const std::string& error) {
    for (auto& p : pending_) p.second->Set(platform::WebResult{error});
    pending_.clear();
}

}  // namespace cake_test
