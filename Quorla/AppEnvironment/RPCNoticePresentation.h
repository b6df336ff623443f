// Where the RPC errors of the application's clients become notices, and which of them belongs to
// the signed-in account so that a sign-out or an account switch can take it back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QPointer>

#include "AppLogic/RPCPolicy/RPCErrorNotice.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {

// Main thread only; kept by the closures that show through it. Texts are looked up in the
// interface locale `locale()` gives at the moment a notice is shown. Once the notice store is
// gone nothing is shown.
class RPCNoticePresentation {
public:
    RPCNoticePresentation(ui::NoticeStore* notices, std::function<l10n::AppLocale()> locale,
                          std::function<std::optional<std::string>()> currentUserID);

    // Shows the notice; the one displayed afterwards is the account's while somebody is signed
    // in, and none is otherwise.
    void onNotice(const app_logic::RPCErrorNotice& notice);
    // Dismisses the account's notice, if any, and forgets it.
    void onInvalidate();
    // An error of the launch client: shown as it is, and no notice is the account's afterwards.
    void showLaunchError(const app_logic::RPCErrorNotice& notice);

    [[nodiscard]] std::optional<std::uint64_t> accountNoticeID() const { return accountNoticeID_; }

private:
    QPointer<ui::NoticeStore> notices_;
    std::function<l10n::AppLocale()> locale_;
    std::function<std::optional<std::string>()> currentUserID_;
    std::optional<std::uint64_t> accountNoticeID_;
};

}  // namespace quorla::app
