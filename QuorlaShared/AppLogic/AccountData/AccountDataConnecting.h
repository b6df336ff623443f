// Opening and releasing a user's local account data, as the account flows need it.
#pragma once

#include <string>

#include <QCoro/QCoroTask>

namespace quorla::app_logic {

class AccountDataConnecting {
public:
    virtual ~AccountDataConnecting() = default;

    // Connects the user's account data; with waitForInitialSync it returns only after the account
    // is open and, while the application is active, synchronised. Throws InitialAccountSyncError
    // (or another error).
    [[nodiscard]] virtual QCoro::Task<void> connect(std::string userID,
                                                    bool waitForInitialSync) = 0;

    // Releases the account data. The controller's version never throws; one that purges local
    // data while disconnecting may.
    [[nodiscard]] virtual QCoro::Task<void> disconnect() = 0;
};

}  // namespace quorla::app_logic
