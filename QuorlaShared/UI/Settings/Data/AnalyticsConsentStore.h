// Where the data settings store reads and writes the user's product analytics consent.
#pragma once

#include <QCoro/QCoroTask>

namespace quorla::ui {

// Shared by its holders; main thread only. Either operation may throw.
class AnalyticsConsentStore {
public:
    virtual ~AnalyticsConsentStore() = default;

    virtual QCoro::Task<bool> read() = 0;
    virtual QCoro::Task<void> write(bool enabled) = 0;
};

}  // namespace quorla::ui
