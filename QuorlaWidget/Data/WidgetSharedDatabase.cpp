/*
 * Reads the user's widget data in three stages: ask who is signed in, read that user's database
 * through `runtime::offload`, then ask again who is signed in. A failure in any stage is logged
 * and gives the same empty result as nobody being signed in, so callers have one case to handle.
 * `readClosing` does the offloaded part and closes the session on both of its paths.
 */
#include "QuorlaWidget/Data/WidgetSharedDatabase.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include <QLoggingCategory>

#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Runtime/Clock.h"
#include "Runtime/Offload.h"

namespace quorla::widget {
namespace {

Q_LOGGING_CATEGORY(widgetDataLog, "quorla.widget.data")

// Logs the exception being handled: some of the errors on these paths are plain values.
void logFailure(const char* step) {
    // Rethrows the current exception to find its type, so this may be called only while one is
    // being handled; otherwise the bare `throw` ends the process.
    try {
        throw;
    } catch (const std::exception& error) {
        qCWarning(widgetDataLog) << step << error.what();
    } catch (...) {
        qCWarning(widgetDataLog) << step;
    }
}

// Opens the user's database as an extension, reads it and closes it; throws what the open or the
// read throws, after closing.
std::optional<local_db::WidgetDatabaseSnapshot> readClosing(
    const std::string& userID, const persistence::AccountDatabaseEnvironment& environment) {
    persistence::AccountDatabaseSession session =
        persistence::AccountDatabaseSession::openForExtension(userID, std::nullopt, environment);
    // A failed close is only logged, so it neither discards a finished read nor replaces the
    // read's own error.
    auto closeQuietly = [&session] {
        try {
            session.close();
        } catch (...) {
            logFailure("closing the widget's database failed:");
        }
    };
    std::optional<local_db::WidgetDatabaseSnapshot> read;
    try {
        read = session.driver->readWidgetDatabase(domain::UserId{userID});
    } catch (...) {
        closeQuietly();
        // Still rethrows the read's error: an exception from closing has been fully handled inside
        // `closeQuietly` by now.
        throw;
    }
    closeQuietly();
    return read;
}

}  // namespace

QCoro::Task<std::optional<local_db::WidgetDatabaseSnapshot>> readWidgetDatabaseSnapshot(
    const WidgetServices& services) {
    // Copies: the caller's value may be gone when the read comes back.
    const std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase = services.firebase;
    const std::shared_ptr<WidgetDatabaseGate> gate = services.gate;
    const persistence::AccountDatabaseEnvironment environment = services.database;
    std::optional<std::string> userID;
    try {
        userID = co_await firebase->configureShareExtension();
    } catch (...) {
        logFailure("the signed-in user could not be read:");
        co_return std::nullopt;
    }
    if (!userID) {
        co_return std::nullopt;
    }
    // Taken once a user is known and held until the coroutine ends. `gate` is declared earlier and
    // so destroyed later, which keeps the gate alive until this use has ended.
    WidgetDatabaseGate::Use use(*gate);
    std::optional<local_db::WidgetDatabaseSnapshot> read;
    try {
        // Captures copies, so the work refers to nothing in this coroutine's frame.
        auto work = [userID = *userID, environment] { return readClosing(userID, environment); };
        read = co_await runtime::offload(std::move(work));
    } catch (...) {
        logFailure("the widget's database could not be read:");
        co_return std::nullopt;
    }
    std::optional<std::string> userNow;
    try {
        userNow = co_await firebase->shareUserID();
    } catch (...) {
        logFailure("the signed-in user could not be read again:");
        co_return std::nullopt;
    }
    // The account can change during the read: if it began for user A and B is signed in now, A's
    // data is dropped. A sign-out leaves `userNow` unset, which differs as well.
    if (userNow != userID) {
        co_return std::nullopt;
    }
    co_return read;
}

// Rounds down to whole milliseconds, so 1000.9 gives 1000.
double widgetNowMilliseconds(const runtime::Clock& clock) {
    return std::floor(clock.nowMilliseconds());
}

}  // namespace quorla::widget
