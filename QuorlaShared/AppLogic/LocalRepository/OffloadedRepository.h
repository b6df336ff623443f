// The one hop from a caller's coroutine to the background executor for every local repository:
// the repositories below are synchronous bodies over their drivers, and this adapter awaits them.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>

#include "Runtime/Offload.h"

namespace quorla::app_logic {

// Implements the awaitable interface `API` over the synchronous `Repository`, a small value that
// holds its driver and answers with a result. A subclass implements each requirement of `API` as
// one `offloadCall<&Repository::operation>(arguments...)`.
template <class API, class Repository>
class OffloadedRepository : public API {
public:
    explicit OffloadedRepository(Repository repository) : repository_(std::move(repository)) {}

protected:
    // Runs `operation` on a copy of the repository and of the arguments on a worker thread and
    // resumes the caller on the main thread with its result. The copies keep the driver alive, so
    // the adapter may go away while a call is under way; the driver must accept calls from any
    // thread.
    template <auto operation, class... Arguments>
    QCoro::Task<std::invoke_result_t<decltype(operation), const Repository&, const Arguments&...>>
    offloadCall(Arguments... arguments) const {
        // Named, not a temporary inside the co_await: g++ 12 corrupts the captures of such a
        // temporary.
        auto work = [repository = repository_, ... arguments = std::move(arguments)] {
            return std::invoke(operation, repository, arguments...);
        };
        co_return co_await runtime::offload(std::move(work));
    }

private:
    Repository repository_;
};

}  // namespace quorla::app_logic
