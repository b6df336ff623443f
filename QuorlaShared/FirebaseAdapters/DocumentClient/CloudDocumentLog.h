// The log of the cloud document client and its readers: what it skipped or gave up on, never a
// token or a document's values.
#pragma once

#include <QLoggingCategory>

namespace quorla::firebase_adapters {

Q_DECLARE_LOGGING_CATEGORY(cloudDocumentLog)

}  // namespace quorla::firebase_adapters
