/*
 * Keeps the attribution record as JSON text under one preferences key and reads it afresh for
 * every question. storedAttributionRecord() tells a missing record from one that does not read,
 * and the readers then pick members out by type. To current() and the two read methods both cases
 * look like an empty object, so the collector asks holdsUnreadableRecord() as well before it
 * starts. The shared state is the preferences file and an atomic flag that limits the warning to
 * one.
 */
#include "AppComposition/Advertising/AppleAdsInstallAttributionStorage.h"

#include <limits>
#include <string>
#include <utility>

#include <QLoggingCategory>
#include <QString>
#include <QVariant>

#include "Domain/Core/Json.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

Q_LOGGING_CATEGORY(installAttributionLog, "quorla.install-attribution")

using AttributionRecordJson = nlohmann::json;

// Kept apart because a missing record permits a collection and an unreadable one forbids it.
enum class StoredAttributionRecordState { none, readable, unreadable };

struct StoredAttributionRecord {
    StoredAttributionRecordState state = StoredAttributionRecordState::none;
    AttributionRecordJson object{};
};

// The record is written as text; bytes, or text that is no JSON object, do not read.
StoredAttributionRecord storedAttributionRecord(
    const shared_preferences::PreferencesFile& defaults) {
    // With no text under the key, stored bytes still count as a record, one that does not read.
    const auto text = defaults.string(AppleAdsInstallAttributionStorage::key);
    if (!text) {
        return {.state = defaults.data(AppleAdsInstallAttributionStorage::key)
                             ? StoredAttributionRecordState::unreadable
                             : StoredAttributionRecordState::none};
    }
    // Parsing without exceptions gives a discarded value for broken text, which is no object
    // either, so the next test catches both that and valid JSON such as [1].
    AttributionRecordJson object = AttributionRecordJson::parse(*text, nullptr, false);
    if (!object.is_object()) {
        return {.state = StoredAttributionRecordState::unreadable};
    }
    return {.state = StoredAttributionRecordState::readable, .object = std::move(object)};
}

void reportUnreadableOnce(std::atomic<bool>& reported) {
    // The exchange sets the flag and returns its old value in one step, so of several threads
    // arriving together one logs.
    if (!reported.exchange(true)) {
        qCWarning(installAttributionLog,
                  "the install attribution record does not read; it is kept and not collected "
                  "again");
    }
}

// The record's object; an empty one without a record, or for one that does not read (reported
// the first time `reported` sees it).
AttributionRecordJson readableAttributionRecord(const shared_preferences::PreferencesFile& defaults,
                                                std::atomic<bool>& reported) {
    auto record = storedAttributionRecord(defaults);
    if (record.state == StoredAttributionRecordState::unreadable) {
        reportUnreadableOnce(reported);
    }
    return record.state == StoredAttributionRecordState::readable ? std::move(record.object)
                                                                  : AttributionRecordJson::object();
}

bool recordFlag(const AttributionRecordJson& record, const char* member) {
    const auto value = record.find(member);
    // The type is tested before get, which would throw on a mismatch; a stored 1 or "true"
    // therefore reads as false.
    return value != record.end() && value->is_boolean() && value->get<bool>();
}

std::optional<std::string> recordText(const AttributionRecordJson& record, const char* member) {
    const auto value = record.find(member);
    if (value == record.end() || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

}  // namespace

AppleAdsInstallAttributionStorage::AppleAdsInstallAttributionStorage(
    std::shared_ptr<shared_preferences::PreferencesFile> defaults)
    : defaults_(std::move(defaults)) {}

std::optional<app_logic::ProductInstallAttribution> AppleAdsInstallAttributionStorage::current() {
    const AttributionRecordJson record = readableAttributionRecord(*defaults_, reportedUnreadable_);
    if (!recordFlag(record, "attributed")) {
        return std::nullopt;
    }
    return app_logic::ProductInstallAttribution{
        .mediaSource = app_logic::ProductAdMediaSource::appleAds,
        .campaign = recordText(record, "campaign"),
        .adGroupID = recordText(record, "adGroupID"),
        .keywordID = recordText(record, "keywordID"),
    };
}

bool AppleAdsInstallAttributionStorage::readAttempted() const {
    return recordFlag(readableAttributionRecord(*defaults_, reportedUnreadable_), "attempted");
}

std::int64_t AppleAdsInstallAttributionStorage::readLaunchAttempts() const {
    const AttributionRecordJson record = readableAttributionRecord(*defaults_, reportedUnreadable_);
    const auto value = record.find("launchAttempts");
    // A count stored as 3.0 is a floating-point number in JSON and reads as 0, as does "3".
    if (value == record.end() || !value->is_number_integer()) {
        return 0;
    }
    // An unsigned number past the signed range is no launch count either.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return 0;
    }
    return value->get<std::int64_t>();
}

bool AppleAdsInstallAttributionStorage::holdsUnreadableRecord() const {
    const bool unreadable =
        storedAttributionRecord(*defaults_).state == StoredAttributionRecordState::unreadable;
    if (unreadable) {
        reportUnreadableOnce(reportedUnreadable_);
    }
    return unreadable;
}

// Does not look at what is stored before replacing it; an unreadable record survives because
// collect() returns before any write when it finds one.
void AppleAdsInstallAttributionStorage::write(
    bool attempted, std::int64_t launchAttempts,
    const std::optional<app_logic::ProductInstallAttribution>& attribution) {
    AttributionRecordJson record = {
        {"attempted", attempted},
        {"launchAttempts", launchAttempts},
        {"attributed", attribution.has_value()},
    };
    if (attribution) {
        const auto add = [&record](const char* member, const std::optional<std::string>& value) {
            // Absent values are left out rather than written as null; recordText() gives nullopt
            // for them when read back.
            if (value) {
                record[member] = *value;
            }
        };
        add("campaign", attribution->campaign);
        add("adGroupID", attribution->adGroupID);
        add("keywordID", attribution->keywordID);
    }
    // Compact, on one line. Bytes that are not valid UTF-8 are replaced, as the default error
    // handler would throw and lose the write.
    const std::string written =
        record.dump(-1, ' ', false, AttributionRecordJson::error_handler_t::replace);
    // Stored as a string, the form storedAttributionRecord() looks for first.
    defaults_->set(QVariant(QString::fromStdString(written)), key);
}

}  // namespace quorla::app_composition
