// The legacy-data migration screen of the route `legacyMigration(input)`: the migration store for
// the signed-in user and the route's link, made again when either changes, what the screen shows
// without one, and what its actions do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>

#include "AppLogic/LegacyMigration/LegacyMigrationControllerState.h"
#include "AppLogic/LegacyMigration/LegacyMigrationInput.h"
#include "Quorla/Root/LegacyMigration/LegacyMigrationPresentationIdentity.h"
#include "Quorla/RootView/RootKeyedTask.h"
#include "RPC/Protocol/HttpExchange.h"
#include "UI/LegacyMigration/LegacyMigrationScreenModel.h"

namespace quorla::app_composition {
class AccountLinkStore;
class LegacyMigrationStore;
}  // namespace quorla::app_composition

namespace quorla::app_logic {
class AuthenticationAdapter;
class SecureStore;
}  // namespace quorla::app_logic

namespace quorla::ui {
class AppNavigator;
class NoticeStore;
}  // namespace quorla::ui

namespace quorla::app {

struct RootLegacyMigrationInputs {
    // The signed-in user; the environment's store at the time (see setAccountLink).
    app_composition::AccountLinkStore* accountLink = nullptr;
    ui::AppNavigator* navigator = nullptr;
    ui::NoticeStore* notices = nullptr;
    // The runtime configuration's server base URL as text.
    std::optional<std::string> serverBaseURL;
    // The authentication service the token provider asks.
    std::function<std::shared_ptr<app_logic::AuthenticationAdapter>()> authentication;
    std::function<rpc::RPCHttpClient()> makeHttpClient;
    // The application's keychain store; throws when it cannot be made.
    std::function<std::shared_ptr<app_logic::SecureStore>()> makeKeychain;
    // Whole seconds since 1970, rounded down.
    std::function<std::int64_t()> nowUnixSeconds;
    // A new upper-case UUID.
    std::function<std::string()> createRequestId;
};

// Main thread only; the stores outlive it. The preparation runs when the screen appears and for
// each new identity; a preparation that lost its race against a newer identity keeps no store. A
// disappearance while the route is still on the path (another screen pushed over it) keeps the
// store; otherwise the store is disposed.
class RootLegacyMigrationHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root destinations")
    Q_PROPERTY(quorla::ui::LegacyMigrationScreenModel* model READ model CONSTANT)

public:
    RootLegacyMigrationHost(RootLegacyMigrationInputs inputs,
                            std::optional<app_logic::LegacyMigrationInput> input,
                            QObject* parent = nullptr);
    ~RootLegacyMigrationHost() override;

    void setAccountLink(app_composition::AccountLinkStore* accountLink);

    [[nodiscard]] ui::LegacyMigrationScreenModel* model() { return &model_; }
    [[nodiscard]] app_composition::LegacyMigrationStore* store() const { return store_.get(); }
    [[nodiscard]] bool configurationFailed() const { return configurationFailed_; }
    // What the screen shows.
    [[nodiscard]] app_logic::LegacyMigrationControllerState screenState() const;
    // The migration identifier Contact names.
    [[nodiscard]] std::optional<std::string> contextReference() const;

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();

private:
    [[nodiscard]] LegacyMigrationPresentationIdentity identity() const;
    void follow();
    void showState();
    static QCoro::Task<void> prepare(QPointer<RootLegacyMigrationHost> self,
                                     runtime::CancellationToken token);
    void disposeStore();

    RootLegacyMigrationInputs inputs_;
    std::optional<app_logic::LegacyMigrationInput> input_;
    ui::LegacyMigrationScreenModel model_;
    QMetaObject::Connection accountLinkConnection_;
    bool shown_ = false;
    std::shared_ptr<app_composition::LegacyMigrationStore> store_;
    bool configurationFailed_ = false;
    std::optional<LegacyMigrationPresentationIdentity> preparedIdentity_;
    RootKeyedTask<LegacyMigrationPresentationIdentity> preparation_;
};

}  // namespace quorla::app
