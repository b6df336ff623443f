// A preview source whose reads wait for the test's answers.
#pragma once

#include <optional>
#include <string>

#include "AppLogic/WorkspaceSharing/InvitationPreviewSource.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// Records the identifier of each read and suspends it until the test answers or fails it, in
// call order. Main thread only; `reads.failWaiting` ends every read still waiting.
class FakeInvitationPreviewSource final : public InvitationPreviewSource {
public:
    QCoro::Task<std::optional<firestore::InvitationPreviewDocument>> fetch(
        std::string documentID) override {
        return reads.call(std::move(documentID));
    }

    FakeAsyncCall<std::optional<firestore::InvitationPreviewDocument>, std::string> reads{"fetch"};
};

}  // namespace quorla::app_logic::testing
