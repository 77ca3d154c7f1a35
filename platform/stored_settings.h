#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Several writes that land together or not at all.
struct SettingsBatch {
    using Value = std::variant<int32_t, std::string>;
    std::vector<std::pair<std::string, Value>> writes;

    SettingsBatch& SetInt(std::string key, int32_t value) {
        writes.emplace_back(std::move(key), value);
        return *this;
    }
    SettingsBatch& SetString(std::string key, std::string value) {
        writes.emplace_back(std::move(key), std::move(value));
        return *this;
    }
};

// The persistent key/value store of 32-bit integers and texts. Every write is durable when
// the call returns. An integer and a text under the same key are the same entry: the last
// write decides its kind, and a read of the other kind gives the default.
class StoredSettings {
public:
    virtual ~StoredSettings() = default;
    virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = {}) = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;

    // Writes every entry of the batch in order as one change: after a crash or a failed
    // write the store holds all of them or none. A store that keeps nothing on disk may
    // simply write them one by one, which is what this default does.
    virtual void Write(const SettingsBatch& batch) {
        for (const auto& [key, value] : batch.writes) {
            if (const auto* text = std::get_if<std::string>(&value)) SetString(key, *text);
            else SetInt(key, std::get<int32_t>(value));
        }
    }
};

}  // namespace platform
