// The ports a sign-out runs its own steps through; the local purge is the deletion's port.
#pragma once

#include <QCoro/QCoroTask>

#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// Signs the user out of the authentication service. May throw.
class SignOutAuthPort {
public:
    virtual ~SignOutAuthPort() = default;

    [[nodiscard]] virtual QCoro::Task<void> signOut(runtime::CallContext context) = 0;
};

// Removes this device's push registration of the signed-in user from the server. May throw, with
// an RPCNoticeHandledError telling whether the user was already shown a notice.
class SignOutPushRegistrationPort {
public:
    virtual ~SignOutPushRegistrationPort() = default;

    [[nodiscard]] virtual QCoro::Task<void> unregisterDevice(runtime::CallContext context) = 0;
};

}  // namespace quorla::app_logic
