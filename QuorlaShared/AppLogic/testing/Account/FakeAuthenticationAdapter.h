// An authentication service for tests: a settable signed-in user and scripted operations.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "Runtime/Broadcaster.h"

namespace quorla::app_logic::testing {

// Every asynchronous operation is a FakeAsyncCall the test answers; `signOut` throws
// `signOutError` when one is set. The journal records "link", "signIn", "reauthenticate",
// "idTokenForUser", "signOut" and "currentUser". `authStateChanges` streams every `changeUser`.
class FakeAuthenticationAdapter : public AuthenticationAdapter {
public:
    // Members are initialised in the order they are declared and journal_ comes last, so the
    // journal is moved only after the six calls have copied it. Anonymous sign-ins and plain token
    // requests are journaled too, as "signInAnonymously" and "idToken".
    explicit FakeAuthenticationAdapter(std::shared_ptr<CallJournal> journal = nullptr)
        : anonymousSignIns("signInAnonymously", journal),
          tokens("idToken", journal),
          links("link", journal),
          signIns("signIn", journal),
          reauthentications("reauthenticate", journal),
          userTokens("idTokenForUser", journal),
          journal_(std::move(journal)) {}

    // Each read adds a journal entry, so a test that compares the whole journal has to count the
    // reads as well. Reading `user` directly leaves no entry.
    [[nodiscard]] std::optional<AuthenticationUser> currentUser() const override {
        if (journal_) {
            journal_->push_back("currentUser");
        }
        return user;
    }

    // Answering this or another sign-in only completes the call. `user` stays as it was until the
    // test sets it or calls changeUser.
    QCoro::Task<AuthenticationSession> signInAnonymously(runtime::CallContext) override {
        return anonymousSignIns.call();
    }
    // This overload and the one for a given user have separate queues, so an answer put into
    // `tokens` never reaches a call waiting in `userTokens`.
    QCoro::Task<std::string> idToken(bool forceRefresh) override {
        return tokens.call(forceRefresh);
    }
    QCoro::Task<AuthenticationUser> linkWithCredential(SharedAuthenticationCredential credential,
                                                       std::string userID,
                                                       runtime::CallContext) override {
        return links.call(std::move(credential), std::move(userID));
    }
    QCoro::Task<AuthenticationUser> signInWithCredential(SharedAuthenticationCredential credential,
                                                         runtime::CallContext) override {
        return signIns.call(std::move(credential));
    }
    QCoro::Task<AuthenticationUser> reauthenticateWithCredential(
        SharedAuthenticationCredential credential, std::string userID,
        runtime::CallContext) override {
        return reauthentications.call(std::move(credential), std::move(userID));
    }
    QCoro::Task<std::string> idToken(std::string forUser, bool forceRefresh,
                                     runtime::CallContext) override {
        return userTokens.call(std::move(forUser), forceRefresh);
    }
    // The count and the journal entry come before the throw, so a failed sign-out is recorded too.
    // Neither outcome clears `user` or tells the streams; a test that wants this calls changeUser
    // with no user.
    void signOut() override {
        ++signOutCount;
        if (journal_) {
            journal_->push_back("signOut");
        }
        if (signOutError) {
            std::rethrow_exception(signOutError);
        }
    }
    runtime::AsyncStream<std::optional<AuthenticationUser>> authStateChanges() override {
        return authStates_.subscribe();
    }

    // Signs `next` in (none: signs out) and tells every open authentication stream, also when
    // the user stays the same.
    void changeUser(std::optional<AuthenticationUser> next) {
        // Set before the send, so a listener that asks for the current user on receiving the
        // change sees the new one. It is a copy because `next` is moved in the following line.
        user = next;
        authStates_.send(std::move(next));
    }

    // How many authentication streams are open.
    [[nodiscard]] std::size_t authStateSubscriberCount() const {
        return authStates_.subscriberCount();
    }

    // Assigning this directly changes what currentUser returns without telling the streams, which
    // suits the state before a test begins.
    std::optional<AuthenticationUser> user;
    // Stays set after it is thrown, so each later signOut fails as well until the test clears it.
    std::exception_ptr signOutError;
    int signOutCount = 0;
    FakeAsyncCall<AuthenticationSession> anonymousSignIns;
    FakeAsyncCall<std::string, bool> tokens;
    FakeAsyncCall<AuthenticationUser, SharedAuthenticationCredential, std::string> links;
    FakeAsyncCall<AuthenticationUser, SharedAuthenticationCredential> signIns;
    FakeAsyncCall<AuthenticationUser, SharedAuthenticationCredential, std::string>
        reauthentications;
    FakeAsyncCall<std::string, std::string, bool> userTokens;

private:
    // Needed besides the copies in the calls because currentUser and signOut are synchronous and
    // write their entries themselves.
    std::shared_ptr<CallJournal> journal_;
    runtime::Broadcaster<std::optional<AuthenticationUser>> authStates_;
};

}  // namespace quorla::app_logic::testing
