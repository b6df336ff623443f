/*
 * Checks the two change helpers: assignIfChanged writes a field and notifies if the value differs,
 * and observeNextChange runs a handler for one emission of a Qt signal. No event loop runs here,
 * so handlers have to run within the setObjectName call that triggers them.
 */
#include "Runtime/Observation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QObject>

namespace quorla::runtime {
namespace {

// A type without equality: every write counts as a change.
struct Opaque {
    int value = 0;
};

TEST(ObservationTest, AssignIfChangedNotifiesOnlyOnARealChange) {
    std::optional<std::string> field;
    int notifications = 0;
    const auto notify = [&] { ++notifications; };

    // From empty to "a" is a change, "a" again is not, and back to empty is one: two notifications
    // for three writes.
    EXPECT_TRUE(assignIfChanged(field, std::string("a"), notify));
    EXPECT_FALSE(assignIfChanged(field, std::string("a"), notify));
    EXPECT_TRUE(assignIfChanged(field, std::nullopt, notify));

    EXPECT_EQ(field, std::nullopt);
    EXPECT_EQ(notifications, 2);
}

TEST(ObservationTest, AssignIfChangedNotifiesEveryWriteOfATypeWithoutEquality) {
    Opaque field;
    int notifications = 0;

    assignIfChanged(field, Opaque{1}, [&] { ++notifications; });
    // Writes an equal value again, and it still counts, since without equality the two cannot be
    // compared.
    assignIfChanged(field, Opaque{1}, [&] { ++notifications; });

    EXPECT_EQ(field.value, 1);
    EXPECT_EQ(notifications, 2);
}

TEST(ObservationTest, ObserveNextChangeRunsItsHandlerOnceForTwoEmissions) {
    QObject sender;
    QObject context;
    std::vector<QString> seen;
    observeNextChange(&sender, &QObject::objectNameChanged, &context,
                      [&](const QString& name) { seen.push_back(name); });

    sender.setObjectName("first");
    sender.setObjectName("second");

    EXPECT_EQ(seen, (std::vector<QString>{"first"}));
}

TEST(ObservationTest, AHandlerReArmingItselfSeesEveryChange) {
    QObject sender;
    QObject context;
    std::vector<QString> seen;
    // A std::function has a name the body can use to pass itself on. The body holds it by
    // reference, so it has to outlive the observation.
    std::function<void(const QString&)> watch = [&](const QString& name) {
        seen.push_back(name);
        // Arms the next change while the current one is still being delivered. The new handler
        // must not see that same emission, or "first" would be listed twice.
        observeNextChange(&sender, &QObject::objectNameChanged, &context, watch);
    };
    observeNextChange(&sender, &QObject::objectNameChanged, &context, watch);

    sender.setObjectName("first");
    sender.setObjectName("second");

    EXPECT_EQ(seen, (std::vector<QString>{"first", "second"}));
}

TEST(ObservationTest, ObserveNextChangeNeverRunsAfterItsContextWasDestroyed) {
    QObject sender;
    auto context = std::make_unique<QObject>();
    int calls = 0;
    observeNextChange(&sender, &QObject::objectNameChanged, context.get(),
                      [&](const QString&) { ++calls; });

    // The sender lives on and still emits below; the end of the context alone has to cut the
    // connection.
    context.reset();
    sender.setObjectName("changed");

    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace quorla::runtime
