/*
 * Holds one installed user's configuration query and purge closure, and translates stored rows
 * into server values on the way out. Installing wraps the row reader, so conversion happens at
 * each read and its failures appear as read errors. The identity changes with every install and
 * every effective clear, which lets the installer remove its own installation and no later one.
 */
#include "AppComposition/Settings/UserConfigLocalSource.h"

#include <memory>
#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionConverter.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"
#include "Runtime/Observation.h"
#include "Runtime/Offload.h"
#include "Runtime/RealClock.h"

namespace quorla::app_composition {
namespace {

using local_db::LocalRepositoryReadError;

// The stored text is JSON. Malformed text, a missing field or a wrong type gives no value, as do
// numbers that createInstant refuses.
std::optional<domain::Instant> storedUpdateTime(const std::string& text) {
    local_db::LocalSyncTimestamp timestamp;
    try {
        timestamp = nlohmann::json::parse(text).get<local_db::LocalSyncTimestamp>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    const auto instant = domain::InstantLogic::createInstant(
        static_cast<double>(timestamp.seconds), static_cast<double>(timestamp.nanoseconds));
    return instant ? std::optional(*instant) : std::nullopt;
}

UserConfigLocalSource::Query::Result serverValueOf(
    const UserConfigLocalSource::RowQuery::Result& read) {
    if (!read) {
        return std::unexpected(read.error());
    }
    // The outer layer carries the error and the inner one the row, so an absent row passes on as
    // success.
    if (!*read) {
        return std::nullopt;
    }
    const local_db::UserConfigProjectionRecord& record = **read;
    auto config = local_db::UserConfigProjectionConverter::fromProjection(record);
    if (!config) {
        return std::unexpected(config.error());
    }
    const auto updatedAt = storedUpdateTime(record.updatedAt.value);
    if (!updatedAt) {
        // An unusable time is reported as an error, because an empty result would read as a user
        // without a row.
        return std::unexpected(LocalRepositoryReadError::queryFailed);
    }
    return app_logic::UserConfigServerValue{.config = std::move(*config), .updatedAt = *updatedAt};
}

}  // namespace

UserConfigLocalSource::UserConfigLocalSource(persistence::AccountDatabaseEnvironment environment,
                                             QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {}

UserConfigLocalSource::~UserConfigLocalSource() = default;

UserConfigLocalSource& UserConfigLocalSource::shared() {
    static UserConfigLocalSource source(persistence::AccountDatabaseEnvironment::forProcess(
        std::make_shared<runtime::RealClock>()));
    return source;
}

QUuid UserConfigLocalSource::install(std::string userID, RowQuery query, PurgeRows purgeRows) {
    // The user id is announced before the query and closure are replaced, so a listener to
    // userIDChanged can still see the earlier query. The identity comes last: a listener to
    // identityChanged finds user, query and closure all in place.
    setUserID(std::move(userID));
    query_ = Query{.reader = [reader = std::move(query.reader)] { return serverValueOf(reader()); },
                   .subscriber = std::move(query.subscriber)};
    purgeRows_ = std::move(purgeRows);
    setIdentity(QUuid::createUuid());
    return identity_;
}

void UserConfigLocalSource::clear(const QUuid& identity) {
    if (identity != identity_) {
        return;
    }
    setUserID(std::nullopt);
    query_.reset();
    purgeRows_ = nullptr;
    // A fresh identity tells observers that the source was emptied, and a second clear with the
    // old one then does nothing.
    setIdentity(QUuid::createUuid());
}

QCoro::Task<void> UserConfigLocalSource::purge(std::string userID) {
    // With nothing installed the optional is empty and equals no user id, so the purge goes to the
    // database file.
    if (userID_ == userID) {
        if (purgeRows_) {
            // The installation may be replaced while the closure runs: the frame keeps a copy.
            const PurgeRows purgeRows = purgeRows_;
            co_await purgeRows();
        }
        co_return;
    }
    // Named, not a temporary inside the co_await (see the Runtime notes on g++ 12).
    auto purgeStored = [userID = std::move(userID), environment = environment_] {
        persistence::UserConfigDatabaseDriver::purgeStoredAccount(userID, environment);
    };
    co_await runtime::offload(std::move(purgeStored));
}

void UserConfigLocalSource::setIdentity(QUuid identity) {
    runtime::assignIfChanged(identity_, identity, [this] { Q_EMIT identityChanged(); });
}

void UserConfigLocalSource::setUserID(std::optional<std::string> userID) {
    runtime::assignIfChanged(userID_, std::move(userID), [this] { Q_EMIT userIDChanged(); });
}

}  // namespace quorla::app_composition
