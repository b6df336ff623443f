// The widget process's one count of database uses in progress: access to the shared account
// databases is resumed before the first use and suspended after the last, so an idle widget holds
// no lock on a file the application writes.
#pragma once

#include <cstdint>
#include <functional>

namespace quorla::widget {

// Main thread only. Uses that overlap resume once and suspend once.
class WidgetDatabaseGate {
public:
    // Defaults to `AccountDatabase::resumeAll` and `AccountDatabase::suspendAll`.
    WidgetDatabaseGate();
    WidgetDatabaseGate(std::function<void()> resumeAll, std::function<void()> suspendAll);

    // Resumes when no use is in progress, then counts this one.
    void begin();
    // Ends one use; suspends when it was the last.
    void end();

    [[nodiscard]] std::int64_t widgetDatabaseUseCount() const { return widgetDatabaseUseCount_; }

    // One use from construction to destruction, so every path ends it.
    class Use {
    public:
        explicit Use(WidgetDatabaseGate& gate) : gate_(gate) { gate_.begin(); }
        ~Use() { gate_.end(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        WidgetDatabaseGate& gate_;
    };

private:
    std::function<void()> resumeAll_;
    std::function<void()> suspendAll_;
    std::int64_t widgetDatabaseUseCount_ = 0;
};

}  // namespace quorla::widget
