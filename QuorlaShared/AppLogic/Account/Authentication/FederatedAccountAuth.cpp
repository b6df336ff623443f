/*
 * Upgrades the signed-in anonymous user with the credential of an Apple or Google sign-in, and
 * offers a switch when that identity already has an account. A link runs the provider's sign-in,
 * then hands the credential to the authentication adapter. If the adapter answers that the
 * credential is in use, the credential it sends back waits in pendingSwitches_ under an attempt
 * identifier. The caller gives that identifier either to switchToExistingAccount, which signs in
 * with the credential, or to discardPendingAccountSwitch, which drops it. Errors from the
 * credential source and the adapter become result values through failureReason.
 */
#include "AppLogic/Account/Authentication/FederatedAccountAuth.h"

#include <optional>
#include <utility>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"

namespace quorla::app_logic {

namespace {

using LinkFailure = FederatedAccountLinkFailureReason;
using LinkResult = FederatedAccountLinkResult;
using SwitchResult = ExistingAccountSwitchResult;

}  // namespace

FederatedAccountAuth::FederatedAccountAuth(std::shared_ptr<AuthenticationAdapter> authentication,
                                           std::shared_ptr<FederatedCredentialSource> credentials,
                                           std::shared_ptr<UUIDGenerator> uuid)
    : authentication_(std::move(authentication)),
      credentials_(std::move(credentials)),
      uuid_(std::move(uuid)) {}

FederatedAccountLinkFailureReason FederatedAccountAuth::failureReason(
    const std::exception_ptr& error) {
    // The error is rethrown so that the handlers can sort it by type. It must hold an exception,
    // because std::rethrow_exception is undefined for a null pointer; the callers here test
    // `failure` first.
    try {
        std::rethrow_exception(error);
    } catch (const AuthAdapterError& adapterError) {
        if (adapterError.is<AuthAdapterError::Offline>()) {
            return LinkFailure::network;
        }
        if (adapterError.is<AuthAdapterError::RequiresRecentLogin>()) {
            return LinkFailure::reauthRequired;
        }
        if (adapterError.is<AuthAdapterError::Configuration>()) {
            return LinkFailure::configuration;
        }
        // Cancelled would end here too, so linkAnonymousAccount recognises a dismissed sheet
        // before it asks for a reason.
        return LinkFailure::authenticationUnavailable;
    } catch (...) {
        return LinkFailure::authenticationUnavailable;
    }
}

QCoro::Task<FederatedAccountLinkResult> FederatedAccountAuth::linkAnonymousAccount(
    FederatedAuthProvider provider, runtime::CallContext context) {
    const auto user = authentication_->currentUser();
    if (!user || !user->isAnonymous || user->uid.empty()) {
        co_return LinkResult{LinkResult::Failed{LinkFailure::notAnonymous}};
    }

    std::optional<AcquiredAuthenticationCredential> acquired;
    std::exception_ptr failure;
    try {
        acquired = co_await credentials_->acquireCredential(provider, context);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (isAuthAdapterError<AuthAdapterError::Cancelled>(failure)) {
            co_return LinkResult{LinkResult::Cancelled{}};
        }
        co_return LinkResult{LinkResult::Failed{failureReason(failure)}};
    }

    // The call ends in one of three ways: `linked` is set on success, `otherAccount` when the
    // credential belongs to another account, and `failure` for the rest.
    std::optional<AuthenticationUser> linked;
    SharedAuthenticationCredential otherAccount;
    try {
        linked =
            co_await authentication_->linkWithCredential(acquired->credential, user->uid, context);
    } catch (const AuthAdapterError& error) {
        if (const auto* inUse =
                std::get_if<AuthAdapterError::CredentialAlreadyInUse>(&error.reason())) {
            otherAccount = inUse->updatedCredential;
        } else {
            failure = std::current_exception();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_return LinkResult{LinkResult::Failed{failureReason(failure)}};
    }
    if (linked) {
        // Identifiers are compared exactly, scalar by scalar: byte equality of UTF-8.
        if (linked->uid.empty() || linked->uid != user->uid) {
            co_return LinkResult{LinkResult::Failed{LinkFailure::authenticationUnavailable}};
        }
        co_return LinkResult{LinkResult::Linked{{linked->uid}}};
    }

    // Reached only when the credential is in use elsewhere. For a repeated identifier emplace
    // would keep the older entry, and the caller would later switch with the wrong credential,
    // hence the check beforehand.
    auto attemptID = uuid_->generate();
    if (attemptID.empty() || pendingSwitches_.contains(attemptID)) {
        co_return LinkResult{LinkResult::Failed{LinkFailure::configuration}};
    }
    // The key is copied here because attemptID is moved into the result afterwards.
    pendingSwitches_.emplace(attemptID, std::move(otherAccount));
    co_return LinkResult{
        LinkResult::ExistingAccount{.attemptID = std::move(attemptID), .provider = provider}};
}

QCoro::Task<ExistingAccountSwitchResult> FederatedAccountAuth::switchToExistingAccount(
    std::string attemptID, runtime::CallContext context) {
    // Taking the entry out before the first suspension means that a second call with the same
    // identifier finds nothing, even while the first still waits for the sign-in. A failed sign-in
    // does not put the credential back, so another try needs a new link attempt.
    auto pending = pendingSwitches_.extract(attemptID);
    if (pending.empty()) {
        co_return SwitchResult{SwitchResult::Failed{LinkFailure::authenticationUnavailable}};
    }

    std::optional<AuthenticationUser> user;
    std::exception_ptr failure;
    try {
        user = co_await authentication_->signInWithCredential(std::move(pending.mapped()), context);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_return SwitchResult{SwitchResult::Failed{failureReason(failure)}};
    }
    if (user->uid.empty()) {
        co_return SwitchResult{SwitchResult::Failed{LinkFailure::authenticationUnavailable}};
    }
    co_return SwitchResult{SwitchResult::Switched{{user->uid}}};
}

void FederatedAccountAuth::discardPendingAccountSwitch(const std::string& attemptID) {
    pendingSwitches_.erase(attemptID);
}

}  // namespace quorla::app_logic
