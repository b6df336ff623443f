// Pool work that hands a callback and a resumption to the main thread while the application's
// destructor waits for it: the process must end normally. Prints "handed over" when the work ran
// both hops after the application had gone.
#include <chrono>
#include <coroutine>
#include <cstdio>
#include <thread>

#include <QCoreApplication>
#include <QThreadPool>

#include "Runtime/MainQueue.h"

int main(int argc, char** argv) {
    bool handedOver = false;
    {
        QCoreApplication application(argc, argv);
        QThreadPool::globalInstance()->start([&handedOver] {
            // Until the destructor has begun; it waits for this work before it ends.
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (QCoreApplication::instance() != nullptr) {
                if (std::chrono::steady_clock::now() > limit) {
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            quorla::runtime::runOnMainThread([] { std::puts("ran after the application"); });
            quorla::runtime::resumeOnMainThread(std::noop_coroutine());
            handedOver = true;
        });
    }
    std::puts(handedOver ? "handed over" : "not handed over");
    return handedOver ? 0 : 1;
}
