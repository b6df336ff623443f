/*
 * Checks the stepper without a view: which values it reports at and beyond its bounds, and how its
 * text groups digits under different default locales.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <QLocale>

#include "UI/Editors/Int64Stepper.h"
#include "UI/testing/Editors/DefaultLocaleScope.h"

namespace quorla::ui {
namespace {

// Far beyond 32 bits, so a step or a text that passed through an int would show up as a wrong
// value.
constexpr std::int64_t kLargestDays = 9007199254740991;

TEST(Int64StepperTest, StepsByOneWithinItsBounds) {
    struct Row {
        std::int64_t minimum;
        std::int64_t maximum;
        std::int64_t start;
        bool up;
        std::vector<qint64> written;
    };
    // Three steps run per row, but a step that can't move writes nothing: 999 writes 1000 once. A
    // start outside the bounds is pulled in by the first step, so -5 going up writes 1, 2, 3 and
    // not -4.
    const std::vector<Row> rows = {
        {1, 1000, 999, true, {1000}},
        {1, 1000, 2, false, {1}},
        {1, kLargestDays, kLargestDays - 1, true, {kLargestDays}},
        {1, kLargestDays, 0, false, {1}},
        {1, 1000, 1500, true, {1000}},
        {1, 1000, -5, true, {1, 2, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        Int64Stepper stepper(row.minimum, row.maximum);
        stepper.setValue(row.start);
        std::vector<qint64> written;
        // Connected after setValue, so the list holds only what the steps write.
        QObject::connect(&stepper, &Int64Stepper::valueWritten,
                         [&written](qint64 value) { written.push_back(value); });

        for (int step = 0; step < 3; ++step) {
            row.up ? stepper.increment() : stepper.decrement();
        }

        EXPECT_EQ(written, row.written);
    }
}

TEST(Int64StepperTest, GroupsDigitsAsTheSystemLocaleDoes) {
    Int64Stepper stepper(1, kLargestDays);
    stepper.setValue(kLargestDays);
    {
        // The value was set before this scope existed, yet its text must follow the locale in
        // force when it is read.
        const testing::DefaultLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(systemIntegerText(1000), QStringLiteral("1,000"));
        EXPECT_EQ(stepper.valueText(), QStringLiteral("9,007,199,254,740,991"));
    }
    const testing::DefaultLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(systemIntegerText(1000), QStringLiteral("1.000"));
}

}  // namespace
}  // namespace quorla::ui
