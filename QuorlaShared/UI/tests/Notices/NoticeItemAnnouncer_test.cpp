#include "UI/Notices/NoticeItemAnnouncer.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QUrl>

namespace quorla::ui {
namespace {

// An alert as a screen reader would see it when it arrives: the item's name is read then.
struct RaisedAccessibilityEvent {
    QObject* object;
    QAccessible::Event type;
    QString name;
};

std::vector<RaisedAccessibilityEvent> raisedAccessibilityEvents;

void recordAccessibilityEvent(QAccessibleEvent* event) {
    QAccessibleInterface* accessible = event->accessibleInterface();
    raisedAccessibilityEvents.push_back(
        {event->object(), event->type(),
         accessible == nullptr ? QString() : accessible->text(QAccessible::Name)});
}

// The panel's item lives in a QML scene that imports QtQuick, which makes Qt Quick's accessible
// types known; an item made in C++ needs that import once.
void importQtQuick() {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nQtObject {}", QUrl());
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    const std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr);
}

class NoticeItemAnnouncerTest : public ::testing::Test {
protected:
    void SetUp() override {
        importQtQuick();
        raisedAccessibilityEvents.clear();
    }

    void TearDown() override { raisedAccessibilityEvents.clear(); }
};

TEST_F(NoticeItemAnnouncerTest, EachMessageIsOneAlertOnTheItemThatReadsAsTheMessage) {
    QQuickItem item;
    NoticeItemAnnouncer announcer(&item, &recordAccessibilityEvent);

    announcer.announce("List renamed");
    announcer.announce("Ça n'a pas marché");

    ASSERT_EQ(raisedAccessibilityEvents.size(), 2u);
    for (const RaisedAccessibilityEvent& event : raisedAccessibilityEvents) {
        EXPECT_EQ(event.object, &item);
        EXPECT_EQ(event.type, QAccessible::Alert);
    }
    EXPECT_EQ(raisedAccessibilityEvents[0].name, QStringLiteral("List renamed"));
    EXPECT_EQ(raisedAccessibilityEvents[1].name, QStringLiteral("Ça n'a pas marché"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Ça n'a pas marché"));
}

TEST_F(NoticeItemAnnouncerTest, NothingIsRaisedOnceTheItemIsGone) {
    auto item = std::make_unique<QQuickItem>();
    NoticeItemAnnouncer announcer(item.get(), &recordAccessibilityEvent);
    announcer.announce("Before");
    ASSERT_EQ(raisedAccessibilityEvents.size(), 1u);

    item.reset();
    announcer.announce("After");

    EXPECT_EQ(raisedAccessibilityEvents.size(), 1u);
}

TEST(NoticeItemAnnouncerWithoutQtQuickTest, NothingIsRaisedBeforeQmlImportsQtQuick) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs this test alone in a new process, where QtQuick was never imported.
    EXPECT_EXIT(
        {
            QQuickItem item;
            NoticeItemAnnouncer announcer(&item, &recordAccessibilityEvent);
            announcer.announce("Unread");
            std::exit(raisedAccessibilityEvents.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorla::ui
