// Delivers a call's notices only while the user the call was made for is still signed in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/RPCPolicy/RPCErrorNotice.h"

namespace quorla::app_logic {

// Offers one notice; may be called from any thread, and delivers on the main thread.
using RPCNoticeHandler = std::function<QCoro::Task<void>(RPCErrorNotice)>;

// One per process, owned through a shared pointer so handlers can hold it weakly. Its closures are
// called on the main thread; create(), handler() and invalidate() are main-thread only.
class RPCErrorSessionScope : public std::enable_shared_from_this<RPCErrorSessionScope> {
public:
    struct Callbacks {
        // The signed-in user now; none when nobody is.
        std::function<std::optional<std::string>()> currentUserID;
        // Shows a notice.
        std::function<void(const RPCErrorNotice&)> onNotice;
        // Withdraws what the scope has shown.
        std::function<void()> onInvalidate;
    };

    [[nodiscard]] static std::shared_ptr<RPCErrorSessionScope> create(Callbacks callbacks);

    // A handler for a call made for `userID` (none: nobody signed in). It delivers a notice only
    // when, on the main thread, the scope still exists, no invalidate() came after this call, and
    // the current user is the same one (exact text) or nobody for nobody.
    [[nodiscard]] RPCNoticeHandler handler(std::optional<std::string> userID);

    // Stops every handler made so far, including deliveries already on their way, then calls
    // onInvalidate.
    void invalidate();

    [[nodiscard]] std::uint64_t generation() const noexcept { return generation_; }

private:
    explicit RPCErrorSessionScope(Callbacks callbacks);

    static QCoro::Task<void> deliver(std::weak_ptr<RPCErrorSessionScope> weakScope,
                                     std::optional<std::string> userID, std::uint64_t generation,
                                     RPCErrorNotice notice);

    Callbacks callbacks_;
    std::uint64_t generation_ = 0;
};

}  // namespace quorla::app_logic
