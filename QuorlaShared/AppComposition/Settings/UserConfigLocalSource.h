// The one place through which the open account's mirror of the user configuration reaches the
// application shell: the per-account composition installs the user's live row and the purge of
// the user's rows, the shell reads them to run the user configuration store.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUuid>

#include "AppLogic/UserConfig/UserConfigUpdateResult.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionRecord.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"

namespace quorla::app_composition {

// Main thread only. One process-wide instance (`shared()`); tests build their own. `identity`
// and `userID` notify only on a change.
class UserConfigLocalSource final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUuid identity READ identity NOTIFY identityChanged)

public:
    using RowQuery = local_db::ReactiveQuery<std::optional<local_db::UserConfigProjectionRecord>,
                                             local_db::LocalRepositoryReadError>;
    using Query = local_db::ReactiveQuery<std::optional<app_logic::UserConfigServerValue>,
                                          local_db::LocalRepositoryReadError>;
    using PurgeRows = std::function<QCoro::Task<void>()>;

    // `environment` locates the account files of users whose database is not the installed one.
    explicit UserConfigLocalSource(persistence::AccountDatabaseEnvironment environment,
                                   QObject* parent = nullptr);
    ~UserConfigLocalSource() override;

    // Made on first use over the process's account environment, with nothing installed.
    [[nodiscard]] static UserConfigLocalSource& shared();

    [[nodiscard]] QUuid identity() const { return identity_; }
    [[nodiscard]] const std::optional<std::string>& userID() const { return userID_; }
    // The installed user's configuration with the server's update time: no row is a success
    // without value; a row that does not convert, or whose update time is not an instant,
    // `queryFailed`. Change registrations are the installed query's own.
    [[nodiscard]] const std::optional<Query>& query() const { return query_; }

    // Replaces any earlier installation; returns the new identity.
    QUuid install(std::string userID, RowQuery query, PurgeRows purgeRows);
    // Empties the source only when `identity` is the current one, and renews the identity.
    void clear(const QUuid& identity);
    // Deletes `userID`'s configuration rows: through the installed closure for the installed
    // user (nothing without one), otherwise in that user's own database file. Throws what they
    // throw.
    QCoro::Task<void> purge(std::string userID);

Q_SIGNALS:
    void identityChanged();
    void userIDChanged();

private:
    void setIdentity(QUuid identity);
    void setUserID(std::optional<std::string> userID);

    persistence::AccountDatabaseEnvironment environment_;
    QUuid identity_ = QUuid::createUuid();
    std::optional<std::string> userID_;
    PurgeRows purgeRows_;
    std::optional<Query> query_;
};

}  // namespace quorla::app_composition
