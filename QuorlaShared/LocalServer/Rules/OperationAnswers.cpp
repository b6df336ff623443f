/*
 * Defines the log category that answerOnce warns through.
 */
#include "LocalServer/Rules/OperationAnswers.h"

namespace quorla::local_server {

Q_LOGGING_CATEGORY(operationAnswersLog, "quorla.local-server.push")

}  // namespace quorla::local_server
