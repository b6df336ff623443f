// One INI preferences file read and written with typed values, shared safely between threads and
// processes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QVariant>

#include "SharedPreferences/ReviewBannerPersistence.h"

class QSettings;

namespace quorla::shared_preferences {

// Every read first takes in what other processes wrote; every write is flushed at once. Nothing is
// cached beyond that. Thread-safe. Reads of a missing or differently typed value give absent or 0.
// The application's own preferences are one such file, and keep the review-banner counters until
// the application connects them to the group's store.
class PreferencesFile : public ReviewBannerPersistence {
public:
    // Opens (without creating) the INI file at `file`.
    explicit PreferencesFile(const std::filesystem::path& file);
    ~PreferencesFile() override;

    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;

    // False when the file exists but cannot be read or parsed.
    [[nodiscard]] bool isReadable() const;

    // The text under `key`; absent when missing or stored as bytes or a list.
    [[nodiscard]] std::optional<std::string> string(std::string_view key) const;
    // The bytes under `key`; absent when missing or stored as anything but bytes.
    [[nodiscard]] std::optional<QByteArray> data(std::string_view key) const;
    // The integer under `key`: a number (a real one rounded towards zero when it fits), a truth
    // value as 1 or 0, or text that reads as one of those; 0 otherwise.
    [[nodiscard]] std::int64_t integer(std::string_view key) const override;
    // The real number under `key`: a number, a truth value as 1 or 0, or text that reads as one of
    // those; 0 otherwise.
    [[nodiscard]] double doubleValue(std::string_view key) const override;
    // Stores `value` (text, number, truth value, bytes, date, list or map) under `key`; absent
    // removes the key. Failures are not reported.
    void set(const std::optional<QVariant>& value, std::string_view key) override;
    // Writes what is pending and takes in what others wrote; false when the file could not be
    // written or read.
    [[nodiscard]] bool synchronize();

private:
    [[nodiscard]] QVariant read(std::string_view key) const;

    mutable std::mutex mutex_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace quorla::shared_preferences
