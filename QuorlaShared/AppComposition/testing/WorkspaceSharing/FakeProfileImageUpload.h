// The sharing store's image upload and cancel functions, held until the test answers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QByteArray>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition::testing {

// Each upload records its bytes, operation id and token, and waits until the test answers it
// with an object key or fails it. Main thread only; `uploads.failWaiting` ends the held ones.
class FakeProfileImageUpload {
public:
    static WorkspaceSharingStore::Upload uploadOf(std::shared_ptr<FakeProfileImageUpload> fake) {
        return [fake = std::move(fake)](QByteArray data, sync::LocalOperationId operationId,
                                        runtime::CancellationToken token) {
            fake->tokens.push_back(token);
            return fake->uploads.call(std::move(data), std::move(operationId));
        };
    }
    static WorkspaceSharingStore::CancelImage cancelOf(
        std::shared_ptr<FakeProfileImageUpload> fake) {
        return [fake = std::move(fake)] { ++fake->cancelCount; };
    }

    app_logic::testing::FakeAsyncCall<std::string, QByteArray, sync::LocalOperationId> uploads{
        "upload"};
    // The token each upload was given, in call order.
    std::vector<runtime::CancellationToken> tokens;
    int cancelCount = 0;
};

}  // namespace quorla::app_composition::testing
