/*
 * Edits a "HH:mm" text through its hour and minute, and checks that a real change writes the whole
 * text once while a text that is no strict time takes no edits.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QString>
#include <QStringList>

#include "UI/Editors/TimeOfDayText.h"

namespace quorla::ui {
namespace {

TEST(TimeOfDayTextTest, EditsTheHourAndMinuteOfAStrictText) {
    TimeOfDayText time;
    QStringList written;
    // Connected before setText(), so the list also shows that setting the text from outside is not
    // reported as a write.
    QObject::connect(&time, &TimeOfDayText::textWritten,
                     [&written](const QString& text) { written.append(text); });
    time.setText(QStringLiteral("09:05"));

    EXPECT_TRUE(time.accepted());
    EXPECT_EQ(time.hour(), 9);
    EXPECT_EQ(time.minute(), 5);

    // Five edits give four writes, as the repeated minute 30 changes nothing. Out-of-range values
    // are clamped: 40 becomes hour 23 and -3 becomes minute 0.
    time.setHour(18);
    time.setMinute(30);
    time.setMinute(30);
    time.setHour(40);
    time.setMinute(-3);

    EXPECT_EQ(written, QStringList({QStringLiteral("18:05"), QStringLiteral("18:30"),
                                    QStringLiteral("23:30"), QStringLiteral("23:00")}));
    EXPECT_EQ(time.text(), QStringLiteral("23:00"));
}

TEST(TimeOfDayTextTest, ATextThatIsNoStrictTimeHasNothingToEdit) {
    for (const QString& text : {QStringLiteral("9:05"), QString(), QStringLiteral("24:00")}) {
        SCOPED_TRACE(text.toStdString());
        TimeOfDayText time;
        time.setText(text);
        QSignalSpy writes(&time, &TimeOfDayText::textWritten);

        time.setHour(10);
        time.setMinute(10);

        EXPECT_FALSE(time.accepted());
        // -1 marks that there is no hour to edit.
        EXPECT_EQ(time.hour(), -1);
        EXPECT_EQ(writes.count(), 0);
        EXPECT_EQ(time.text(), text);
    }
}

}  // namespace
}  // namespace quorla::ui
