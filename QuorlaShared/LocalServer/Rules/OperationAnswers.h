// Each mutation of a push is answered once per user and local operation: a push the client sends
// again (its answer was lost) gets the kept answers byte for byte and changes nothing.
#pragma once

#include <string>
#include <string_view>

#include <QLoggingCategory>

#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Wire/MessageEncoding.h"

namespace quorla::local_server {

Q_DECLARE_LOGGING_CATEGORY(operationAnswersLog)

// The answer to the user's operation `localOperationId` in `writer`'s transaction: the kept one,
// or `apply()`'s, which is then kept with the push's changes. An operation id the user already
// used in a push of another kind, or whose kept answer does not read (reported), gets `refuse()`
// and changes nothing. `Result` is the push's generated result message.
template <class Result, class Apply, class Refuse>
Result answerOnce(StoreWriter& writer, const std::string& uid, std::string_view kind,
                  const std::string& localOperationId, Apply apply, Refuse refuse) {
    if (const auto kept = writer.operation(uid, localOperationId)) {
        Result result;
        if (kept->kind == kind && result.ParseFromString(kept->result)) {
            return result;
        }
        if (kept->kind == kind) {
            qCWarning(operationAnswersLog, "a kept %.*s answer does not read; it is left as it is",
                      static_cast<int>(kind.size()), kind.data());
        }
        return refuse();
    }
    Result result = apply();
    writer.recordOperation(uid, localOperationId, kind, encodeDeterministically(result));
    return result;
}

}  // namespace quorla::local_server
