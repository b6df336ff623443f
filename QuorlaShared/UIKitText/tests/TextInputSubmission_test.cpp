/*
 * Checks that submitting runs the action only after an installed prepare function has returned
 * true, both for C++ callables and for functions coming from QML.
 */
#include "UIKitText/TextInputSubmission.h"

#include <gtest/gtest.h>

#include <QJSEngine>

namespace quorla::uikit_text {
namespace {

TEST(TextInputSubmissionTest, RunsTheActionOnlyWhenPrepareAgrees) {
    TextInputSubmission submission;
    int runs = 0;
    const auto action = [&runs] { ++runs; };

    // With no prepare installed, submitting does nothing; it does not count as agreement.
    submission.submit(action);
    EXPECT_EQ(runs, 0) << "no prepare installed";

    submission.setPrepare([] { return false; });
    submission.submit(action);
    EXPECT_EQ(runs, 0) << "prepare refused";

    int prepared = 0;
    submission.setPrepare([&prepared, &runs] {
        // Checked inside prepare, since the counts after submit() could not show which of the two
        // ran first.
        EXPECT_EQ(runs, 0) << "prepare runs before the action";
        ++prepared;
        return true;
    });
    submission.submit(action);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(runs, 1);
}

TEST(TextInputSubmissionTest, CallsAQmlFunctionAndIgnoresAnythingElse) {
    QJSEngine engine;
    TextInputSubmission submission;
    submission.setPrepare([] { return true; });
    // The counter is a global of the engine, so the script function can raise it and the test can
    // read it back.
    engine.globalObject().setProperty(QStringLiteral("runs"), 0);
    const QJSValue action = engine.evaluate(QStringLiteral("(function() { runs += 1; })"));

    submission.submit(action);
    // A number is not callable; it is passed over and the counter stays at 1.
    submission.submit(QJSValue(42));

    EXPECT_EQ(engine.globalObject().property(QStringLiteral("runs")).toInt(), 1);
}

}  // namespace
}  // namespace quorla::uikit_text
