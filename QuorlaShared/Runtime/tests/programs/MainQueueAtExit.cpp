// Work on Qt's pool and offloaded work that hand a callback and a resumption to the main thread
// while the application's destructor waits for them: the process must end normally. Prints
// "handed over" when both works ran both hops after the application had gone.
#include <atomic>
#include <chrono>
#include <coroutine>
#include <cstdio>
#include <thread>

#include <QCoreApplication>
#include <QThreadPool>

#include "Runtime/MainQueue.h"
#include "Runtime/OffloadPool.h"

namespace {

// Until the destructor has begun; it waits for this work before it ends.
void handOverOnceTheApplicationIsGone(std::atomic<int>& handedOver) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (QCoreApplication::instance() != nullptr) {
        if (std::chrono::steady_clock::now() > limit) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    quorla::runtime::runOnMainThread([] { std::puts("ran after the application"); });
    quorla::runtime::resumeOnMainThread(std::noop_coroutine());
    ++handedOver;
}

}  // namespace

int main(int argc, char** argv) {
    std::atomic<int> handedOver = 0;
    {
        QCoreApplication application(argc, argv);
        QThreadPool::globalInstance()->start(
            [&handedOver] { handOverOnceTheApplicationIsGone(handedOver); });
        quorla::runtime::startOffloadedWork(
            [&handedOver] { handOverOnceTheApplicationIsGone(handedOver); });
    }
    const bool both = handedOver == 2;
    std::puts(both ? "handed over" : "not handed over");
    return both ? 0 : 1;
}
