/*
 * Routes Qt's log messages into one process-wide vector while a CapturedLog exists; a mutex guards
 * the vector, and entries() hands out a copy of it.
 */
#include "FirebaseAdapters/testing/CapturedLog.h"

#include <mutex>

#include <QString>

namespace quorla::firebase_adapters::testing {
namespace {

// Logged from pool threads too.
std::mutex logMutex;
std::vector<LogEntry> logged;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::lock_guard guard(logMutex);
    logged.push_back({.type = type,
                      .category = context.category != nullptr ? context.category : "",
                      .message = message.toStdString()});
}

}  // namespace

CapturedLog::CapturedLog() {
    const std::lock_guard guard(logMutex);
    logged.clear();
    previous_ = qInstallMessageHandler(&capture);
}

CapturedLog::~CapturedLog() {
    // The previous handler returns before the clearing, so later messages go there; an entry still
    // being added by another thread is dropped by the next constructor's clear.
    qInstallMessageHandler(previous_);
    const std::lock_guard guard(logMutex);
    logged.clear();
}

std::vector<LogEntry> CapturedLog::entries() const {
    const std::lock_guard guard(logMutex);
    return logged;
}

}  // namespace quorla::firebase_adapters::testing
