/*
 * Resumes when the count goes from 0 to 1 and suspends when it returns to 0: begin, begin, end,
 * end resumes at the first call and suspends at the last.
 */
#include "QuorlaWidget/Data/WidgetDatabaseGate.h"

#include <utility>

#include "Persistence/AccountDatabase/AccountDatabase.h"

namespace quorla::widget {

WidgetDatabaseGate::WidgetDatabaseGate()
    : WidgetDatabaseGate(&persistence::AccountDatabase::resumeAll,
                         &persistence::AccountDatabase::suspendAll) {}

WidgetDatabaseGate::WidgetDatabaseGate(std::function<void()> resumeAll,
                                       std::function<void()> suspendAll)
    : resumeAll_(std::move(resumeAll)), suspendAll_(std::move(suspendAll)) {}

void WidgetDatabaseGate::begin() {
    // Resumes before counting, so if `resumeAll_` throws, the count stays 0 and the next use tries
    // again.
    if (widgetDatabaseUseCount_ == 0) {
        resumeAll_();
    }
    ++widgetDatabaseUseCount_;
}

void WidgetDatabaseGate::end() {
    --widgetDatabaseUseCount_;
    if (widgetDatabaseUseCount_ == 0) {
        suspendAll_();
    }
}

}  // namespace quorla::widget
