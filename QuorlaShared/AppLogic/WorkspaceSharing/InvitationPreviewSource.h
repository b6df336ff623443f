// The join screen's way to an invitation's preview document.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "FirestoreContract/Documents/InvitationPreviewDocument.h"

namespace quorla::app_logic {

class InvitationPreviewSource {
public:
    virtual ~InvitationPreviewSource() = default;

    // The preview document `documentID` as the server holds it now, or none when there is no such
    // document. Failures are thrown; the caller decides about retries.
    [[nodiscard]] virtual QCoro::Task<std::optional<firestore::InvitationPreviewDocument>> fetch(
        std::string documentID) = 0;
};

}  // namespace quorla::app_logic
