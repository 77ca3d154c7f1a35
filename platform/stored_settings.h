#pragma once
#include <cstdint>
#include <string>

namespace platform {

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
};

}  // namespace platform
