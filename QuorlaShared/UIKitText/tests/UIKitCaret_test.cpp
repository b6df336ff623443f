/*
 * Checks when the caret of the text field and the text view blinks, rests and disappears. A fake
 * clock stands in for time, so the tests step to exact milliseconds and count the sleepers to see
 * whether a blink is still scheduled. Each case sets the desktop's flash time first and then
 * builds a focused input in its own window.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointF>
#include <QQuickItem>
#include <QStyleHints>
#include <QVariant>
#include <QVariantMap>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/testing/FakeClock.h"
#include "UIKitText/TextInputConfigurationValue.h"
#include "UIKitText/testing/CaretDriving.h"
#include "UIKitText/testing/InputConfigurations.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::uikit_text {
namespace {

using testing::QmlTestWindow;
using testing::showsCaret;

const QString kCaretInputIdentifier = QStringLiteral("app-shell-test-input");

// The desktop's flash time for one test, the one it had again afterwards.
class FlashTime {
public:
    // The default initializer of kept_ has read the old value before this body runs, so the
    // destructor can put it back.
    explicit FlashTime(int milliseconds) { hints_->setCursorFlashTime(milliseconds); }
    FlashTime(const FlashTime&) = delete;
    FlashTime& operator=(const FlashTime&) = delete;
    ~FlashTime() { hints_->setCursorFlashTime(kept_); }

private:
    // Has to be declared before kept_, whose initializer uses it.
    QStyleHints* hints_ = QGuiApplication::styleHints();
    int kept_ = hints_->cursorFlashTime();
};

// One kind of input to test: a label for traces and snapshots, the QML type to create, and whether
// it takes the multi-line properties.
struct Input {
    const char* name;
    const char* type;
    bool multiLine;
};
constexpr Input kInputs[] = {{"field", "UIKitTextField", false}, {"view", "UIKitTextView", true}};

QVariantMap inputProperties(const Input& input) {
    QVariantMap properties{
        {QStringLiteral("text"), QStringLiteral("Buy milk")},
        {QStringLiteral("configuration"),
         QVariant::fromValue(TextInputConfigurationValue(
             testing::inputConfiguration({.identifier = kCaretInputIdentifier.toStdString(),
                                          .placeholder = "Title",
                                          .label = "Title",
                                          .hint = std::nullopt})))}};
    // Only the multi-line view is given a minimum height.
    if (input.multiLine) {
        properties.insert(QStringLiteral("minimumHeight"), 44.0);
    }
    return properties;
}

// The field or the view on its own window holding "Buy milk", focused with the caret at the end,
// its caret's blink on a fake clock.
class CaretFixture {
public:
    explicit CaretFixture(const Input& kind)
        : window(QStringLiteral("Quorla.UIKitText"), QString::fromLatin1(kind.type),
                 inputProperties(kind)) {
        // Without a root the input stays null. A constructor cannot use ASSERT macros, so the
        // tests check input before using it.
        if (window.root() == nullptr) {
            return;
        }
        input = window.findByIdentifier(kCaretInputIdentifier);
        input->forceActiveFocus();
        // "Buy milk" has 8 characters, so this is the position after the last one.
        input->setProperty("cursorPosition", 8);
        window.renderFrame();
        // The blink is put on the fake clock once the input has focus and its caret is in place;
        // from here on time passes only when a test advances the clock.
        testing::blinkCaretOn(*input, clock);
    }
    CaretFixture(const CaretFixture&) = delete;
    CaretFixture& operator=(const CaretFixture&) = delete;
    // Pending sleeps are cancelled while the window and its input still exist, as members are
    // destroyed only after this body.
    ~CaretFixture() { clock->cancelSleepers(); }

    // Whether the caret shows at each of the next half flashes of 500 ms.
    std::vector<bool> nextHalves(int count) {
        std::vector<bool> shown;
        for (int half = 0; half < count; ++half) {
            // The clock moves before the caret is read, so the first value is the state right
            // after the first half flash, which is hidden for a caret that starts out shown.
            clock->advanceBy(500);
            shown.push_back(showsCaret(*input));
        }
        return shown;
    }

    QmlTestWindow window;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    QQuickItem* input = nullptr;
};

TEST(UIKitCaretTest, StopsBlinkingShownTenSecondsAfterTheLastInputAndBlinksAgainOnInput) {
    struct Case {
        const char* name;
        std::function<void(CaretFixture&)> give;
    };
    // Three kinds of input that must each restart the blinking: one changes the text, one changes
    // nothing at all, and one comes from the mouse.
    const Case cases[] = {
        {"a typed character",
         [](CaretFixture& fixture) { fixture.window.typeText(QStringLiteral("s")); }},
        // The caret is at the end already: only the key press itself is news.
        {"End at the end", [](CaretFixture& fixture) { fixture.window.pressKey(Qt::Key_End); }},
        {"a click in the text",
         [](CaretFixture& fixture) {
             const QPointF inside = fixture.input->mapToScene(QPointF(4, 10));
             QTest::mouseClick(&fixture.window.window(), Qt::LeftButton, Qt::NoModifier,
                               inside.toPoint());
         }},
    };
    // A flash time of 1000 ms makes each half 500 ms, the step nextHalves() takes.
    const FlashTime flash(1000);
    for (const Input& input : kInputs) {
        for (const Case& row : cases) {
            SCOPED_TRACE(std::string(input.name) + ", " + row.name);
            CaretFixture fixture(input);
            ASSERT_NE(fixture.input, nullptr);
            ASSERT_TRUE(showsCaret(*fixture.input));

            EXPECT_EQ(fixture.nextHalves(4), (std::vector<bool>{false, true, false, true}));
            // The four halves took 2000 ms, so this brings the clock to 10 seconds after the last
            // input, where the caret comes to rest.
            fixture.clock->advanceBy(8000);
            EXPECT_TRUE(showsCaret(*fixture.input)) << "shown at the end of its blinking";
            EXPECT_EQ(fixture.clock->sleeperCount(), 0U) << "nothing wakes at rest";
            // The input's own timer, which redraws a text edit twice a second, runs while its
            // `cursorVisible` is set.
            EXPECT_FALSE(fixture.input->property("cursorVisible").toBool())
                << "the input's own blink is off at rest";
            // A further minute must not hide the caret again.
            fixture.clock->advanceBy(60000);
            EXPECT_TRUE(showsCaret(*fixture.input));
            // The resting state is the same for each case, so one picture for each kind of input
            // is enough. Comparing addresses works because row is a reference into cases.
            if (&row == &cases[0]) {
                fixture.window.snapshot(QString::fromLatin1(input.name) + "-at-rest");
            }

            row.give(fixture);
            EXPECT_TRUE(showsCaret(*fixture.input));
            EXPECT_TRUE(fixture.input->property("cursorVisible").toBool());
            EXPECT_EQ(fixture.nextHalves(2), (std::vector<bool>{false, true}))
                << "blinking again after the input";
            // Two halves have used 1000 ms, so this is 9999 ms after the input and one sleeper is
            // still waiting. The next millisecond completes the 10 seconds and ends the blinking.
            fixture.clock->advanceBy(8999);
            EXPECT_EQ(fixture.clock->sleeperCount(), 1U) << "still blinking just before rest";
            fixture.clock->advanceBy(1);
            EXPECT_TRUE(showsCaret(*fixture.input));
            EXPECT_EQ(fixture.clock->sleeperCount(), 0U);

            // Losing the focus hides the caret even at rest, and regaining it starts a new
            // blinking period with the caret shown.
            fixture.input->setFocus(false);
            EXPECT_FALSE(showsCaret(*fixture.input)) << "no caret without the focus";
            fixture.input->forceActiveFocus();
            EXPECT_TRUE(showsCaret(*fixture.input));
            EXPECT_EQ(fixture.nextHalves(1), std::vector<bool>{false})
                << "the focus regained blinks again";
        }
    }
}

TEST(UIKitCaretTest, BlinksAtTheDesktopsFlashTime) {
    struct Case {
        const char* name;
        int flashTime;
        // Shown at 599, 600, 1199 and 1200 ms after the last input.
        std::vector<bool> shown;
        std::size_t sleepers;
    };
    // At 1200 ms each half lasts 600 ms: shown at 599, hidden at 600 and 1199, shown again at
    // 1200, with the next change waiting. A flash time of 0 means no blinking, so the caret stays
    // shown and nothing is scheduled.
    const Case cases[] = {
        {"1.2 s", 1200, {true, false, false, true}, 1},
        {"no blink", 0, {true, true, true, true}, 0},
    };
    for (const Input& input : kInputs) {
        for (const Case& row : cases) {
            SCOPED_TRACE(std::string(input.name) + ", " + row.name);
            // Set before the fixture is built, and restored after it is gone, because locals are
            // destroyed in reverse order.
            const FlashTime flash(row.flashTime);
            CaretFixture fixture(input);
            ASSERT_NE(fixture.input, nullptr);
            std::vector<bool> shown;
            for (const double step : {599.0, 1.0, 599.0, 1.0}) {
                fixture.clock->advanceBy(step);
                shown.push_back(showsCaret(*fixture.input));
            }

            EXPECT_EQ(shown, row.shown);
            EXPECT_EQ(fixture.clock->sleeperCount(), row.sleepers);
        }
    }
    SCOPED_TRACE("the flash time changed while blinking");
    const FlashTime flash(1000);
    CaretFixture fixture(kInputs[0]);
    ASSERT_NE(fixture.input, nullptr);
    // Half a flash hides the caret. The change below has to come in this phase, or a caret left
    // hidden for good would go unnoticed.
    fixture.clock->advanceBy(500);
    ASSERT_FALSE(showsCaret(*fixture.input));

    // Set directly on the style hints while the input is live; flash still restores the earlier
    // value at the end of the test.
    QGuiApplication::styleHints()->setCursorFlashTime(0);

    // Checked without advancing the clock: the change itself must show the caret and drop the
    // pending blink.
    EXPECT_TRUE(showsCaret(*fixture.input));
    EXPECT_EQ(fixture.clock->sleeperCount(), 0U);
}

}  // namespace
}  // namespace quorla::uikit_text
