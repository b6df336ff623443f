/*
 * Stores the pending change as JSON text under one fixed key and checks it both on the way in and
 * on the way out. Each public operation first takes `turn_` and holds it to its end, so a read and
 * the removal that depends on it cannot be split by another operation of the same instance.
 * Reading goes through one shared helper, whose error for an unusable record either reaches the
 * caller or, in a purge, decides the removal.
 */
#include "Secrets/UserConfigPendingState.h"

#include <string>
#include <utility>

#include "AppLogic/UserConfig/UserConfigLogic.h"
#include "Domain/Core/Json.h"
#include "Secrets/SecureStoreKeys.h"

namespace quorla::secrets {
namespace {

const std::string kPendingKey{SecureStoreKeys::userConfigPending};
// nlohmann's error id for a string that is not UTF-8.
constexpr int kInvalidUtf8Error = 316;

// Applied before writing and after reading, so a record that parses but breaks these rules is
// refused as well.
bool isUsable(const app_logic::PendingUserConfig& pending) {
    return !pending.id.empty() && app_logic::UserConfigLogic::isValid(pending.config);
}

}  // namespace

UserConfigPendingState::UserConfigPendingState(std::shared_ptr<app_logic::SecureStore> store)
    : store_(std::move(store)) {}

// Takes no lock itself: the callers already hold `turn_`. An absent record gives none, while one
// that is present but unusable throws.
QCoro::Task<std::optional<app_logic::PendingUserConfig>> UserConfigPendingState::readRecord() {
    const auto text = co_await store_->get(kPendingKey);
    if (!text) {
        co_return std::nullopt;
    }
    std::optional<app_logic::PendingUserConfig> pending;
    try {
        pending = nlohmann::ordered_json::parse(*text).get<app_logic::PendingUserConfig>();
    } catch (...) {
        // Whatever the JSON or the configuration refuses makes the record unusable.
        throw UserConfigPendingStateError();
    }
    if (!isUsable(*pending)) {
        throw UserConfigPendingStateError();
    }
    co_return pending;
}

QCoro::Task<std::optional<app_logic::PendingUserConfig>> UserConfigPendingState::load(
    domain::UserId userId) {
    const auto guard = co_await turn_.lock();
    auto pending = co_await readRecord();
    // Another user's record is reported as none and stays stored.
    if (pending && pending->config.userId != userId) {
        co_return std::nullopt;
    }
    co_return pending;
}

QCoro::Task<void> UserConfigPendingState::save(app_logic::PendingUserConfig pending) {
    const auto guard = co_await turn_.lock();
    if (!isUsable(pending)) {
        throw UserConfigPendingStateError();
    }
    std::string text;
    try {
        text = nlohmann::ordered_json(pending).dump();
    } catch (const nlohmann::json::type_error& error) {
        // The writer refuses text that is not UTF-8; other encoder errors pass through.
        if (error.id != kInvalidUtf8Error) {
            throw;
        }
        throw UserConfigPendingStateError();
    }
    co_await store_->set(kPendingKey, std::move(text));
}

QCoro::Task<void> UserConfigPendingState::clear(app_logic::PendingUserConfig pending) {
    const auto guard = co_await turn_.lock();
    // An absent record compares unequal to `pending`, so nothing is removed then. A newer change
    // saved in the meantime differs too and survives the late confirmation of the older one.
    if (co_await readRecord() == pending) {
        co_await store_->remove(kPendingKey);
    }
}

QCoro::Task<void> UserConfigPendingState::purge(domain::UserId userId) {
    const auto guard = co_await turn_.lock();
    // The decision is carried out of the `try` in a flag because a coroutine may not `co_await`
    // inside a `catch` handler.
    bool drop = false;
    try {
        const auto pending = co_await readRecord();
        drop = pending && pending->config.userId == userId;
    } catch (const UserConfigPendingStateError&) {
        // The owner of an unusable record cannot be read, so it goes too. Errors of the store
        // itself are not caught here and leave the record alone.
        drop = true;
    }
    if (drop) {
        co_await store_->remove(kPendingKey);
    }
}

}  // namespace quorla::secrets
