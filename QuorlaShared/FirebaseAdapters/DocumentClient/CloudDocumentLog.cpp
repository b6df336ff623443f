/*
 * Defines the logging category, which Qt's logging rules filter by name.
 */
#include "FirebaseAdapters/DocumentClient/CloudDocumentLog.h"

namespace quorla::firebase_adapters {

Q_LOGGING_CATEGORY(cloudDocumentLog, "quorla.cloud-documents")

}  // namespace quorla::firebase_adapters
