// The two pieces every observable store is built from: a tracked field that notifies only on a real
// change, and a watch that fires once for the next change of a signal.
#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include <QMetaObject>
#include <QObject>

namespace quorla::runtime {

// Writes `value` into `field` and calls `notify`, unless the field's type can compare and finds
// the value equal; true when it wrote. A type without equality notifies on every write.
template <class Field, class Value, class Notify>
bool assignIfChanged(Field& field, Value&& value, Notify&& notify) {
    if constexpr (std::equality_comparable<Field>) {
        if (field == value) {
            return false;
        }
    }
    field = std::forward<Value>(value);
    std::forward<Notify>(notify)();
    return true;
}

// Runs `handler` on the next emission of `signal` and never again (whoever wants the change after
// that registers again, usually from the handler). The watch is dropped with `context`, so a
// handler never runs after its context is destroyed; it runs in the context's thread.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection observeNextChange(const Sender* sender, Signal signal,
                                          const QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, std::move(handler), Qt::SingleShotConnection);
}

// A value that another part of the application owns and may change, as a store is given it: read
// it at any time, or watch its next change the way `observeNextChange` does (once, dropped with
// `context`).
template <class T>
struct TrackedValue {
    std::function<T()> read;
    std::function<void(const QObject* context, std::function<void()> onChange)> subscribe;
};

}  // namespace quorla::runtime
