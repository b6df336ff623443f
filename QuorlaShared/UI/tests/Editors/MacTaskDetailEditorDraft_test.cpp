/*
 * Checks how drafts in a QML tree take part in an editor session. A draft finds its session
 * through the environment of an item above it, registers a confirmation while it is shown, and
 * emits its current value when the session confirms all. Tests that attach a session declare it
 * before the scene, so the drafts are destroyed while the session still exists.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QVariantList>

#include "UI/Editors/MacTaskDetailEditorDraft.h"
#include "UI/Editors/MacTaskDetailEditorSession.h"
#include "UI/Environment/Env.h"

namespace quorla::ui {
namespace {

// Two drafts below a root item whose environment the test gives a session; what each draft's
// confirmations hand it is recorded by objectName.
class DraftScene {
public:
    DraftScene() {
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine_);
        // Both drafts take their session from the root item, so a single setSession call reaches
        // them together.
        component.setData(
            "import QtQuick\n"
            "import Quorla.UI\n"
            "Item {\n"
            "  MacTaskDetailEditorDraft { objectName: \"schedule\"; value: \"first\" }\n"
            "  MacTaskDetailEditorDraft { objectName: \"recurrence\"; value: 1 }\n"
            "}\n",
            QUrl());
        root_.reset(qobject_cast<QQuickItem*>(component.create()));
        // A constructor can't use ASSERT_NE, so a QML error is reported here with the component's
        // own message.
        EXPECT_NE(root_, nullptr) << component.errorString().toStdString();
        for (const QString& name : {QStringLiteral("schedule"), QStringLiteral("recurrence")}) {
            auto* draft = root_->findChild<MacTaskDetailEditorDraft*>(name);
            QObject::connect(
                draft, &MacTaskDetailEditorDraft::confirmed,
                [this, name](const QVariant& value) { confirmations[name].append(value); });
        }
    }

    [[nodiscard]] MacTaskDetailEditorDraft* draft(const QString& name) const {
        return root_->findChild<MacTaskDetailEditorDraft*>(name);
    }
    void setSession(MacTaskDetailEditorSession* session) const {
        Env::of(root_.get())->setEditorSession(session);
    }
    void destroy() { root_.reset(); }

    std::map<QString, QVariantList> confirmations;

private:
    // The engine is declared before the root so that it is destroyed after the items it created.
    QQmlEngine engine_;
    std::unique_ptr<QQuickItem> root_;
};

TEST(MacTaskDetailEditorDraftTest, DoneConfirmsTheLatestValueOfEveryShownDraftOnce) {
    MacTaskDetailEditorSession session;
    DraftScene scene;
    scene.setSession(&session);

    // The edit comes after registration, so the session must ask for the value when it confirms
    // and not keep the one it first saw.
    scene.draft(QStringLiteral("schedule"))->setValue(QStringLiteral("edited"));
    session.confirmAll();

    // Confirming does not remove the drafts: both are still registered afterwards.
    EXPECT_EQ(session.count(), 2);
    EXPECT_EQ(scene.confirmations[QStringLiteral("schedule")],
              QVariantList{QStringLiteral("edited")});
    EXPECT_EQ(scene.confirmations[QStringLiteral("recurrence")], QVariantList{1});
}

TEST(MacTaskDetailEditorDraftTest, RegistersOnlyWhileShownUnderANewIdentifierEachTime) {
    MacTaskDetailEditorSession session;
    DraftScene scene;
    scene.setSession(&session);
    MacTaskDetailEditorDraft* draft = scene.draft(QStringLiteral("schedule"));
    const QUuid first = draft->identifier();
    ASSERT_TRUE(session.holds(first));

    // Hiding takes the draft out, leaving only the recurrence draft in the count. The value set
    // meanwhile is kept but not confirmed.
    draft->setVisible(false);
    draft->setValue(2);
    session.confirmAll();
    EXPECT_EQ(session.count(), 1);
    EXPECT_TRUE(scene.confirmations[QStringLiteral("schedule")].isEmpty());

    // Showing it again registers it under a new identifier, and the 2 set while hidden is
    // confirmed once.
    draft->setVisible(true);
    EXPECT_NE(draft->identifier(), first);
    EXPECT_FALSE(session.holds(first));
    session.confirmAll();
    EXPECT_EQ(scene.confirmations[QStringLiteral("schedule")], QVariantList{2});
}

TEST(MacTaskDetailEditorDraftTest, DestroyedDraftsLeaveTheSession) {
    MacTaskDetailEditorSession session;
    DraftScene scene;
    scene.setSession(&session);
    ASSERT_EQ(session.count(), 2);

    scene.destroy();

    EXPECT_EQ(session.count(), 0);
    // A confirmation left behind would call into a destroyed draft here.
    session.confirmAll();
}

TEST(MacTaskDetailEditorDraftTest, WithoutASessionNothingIsRegisteredOrConfirmed) {
    DraftScene scene;
    // This session is never given to the scene, so drafts that registered anywhere but through
    // their environment would show up in its count.
    MacTaskDetailEditorSession unrelated;

    scene.draft(QStringLiteral("schedule"))->setValue(2);
    unrelated.confirmAll();

    EXPECT_EQ(unrelated.count(), 0);
    EXPECT_TRUE(scene.confirmations[QStringLiteral("schedule")].isEmpty());
}

TEST(MacTaskDetailEditorDraftTest, DraftsMoveToTheSessionTheirEnvironmentNames) {
    MacTaskDetailEditorSession first;
    MacTaskDetailEditorSession second;
    DraftScene scene;
    scene.setSession(&first);

    // The drafts must leave the first session as they join the second. The single confirmed value
    // shows that they were registered with the second, and the null session then takes them out of
    // that one too.
    scene.setSession(&second);
    second.confirmAll();
    scene.setSession(nullptr);

    EXPECT_EQ(first.count(), 0);
    EXPECT_EQ(second.count(), 0);
    EXPECT_EQ(scene.confirmations[QStringLiteral("recurrence")], QVariantList{1});
}

TEST(MacTaskDetailEditorDraftTest, AConfirmationThatRemovesAnotherStillRunsEachOnce) {
    MacTaskDetailEditorSession session;
    int runs = 0;
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    // Each confirmation removes the other, so whichever runs first, the second is already gone
    // from the session when its turn comes. Two runs are expected, which means confirmAll can't
    // look up what is still registered as it goes along.
    session.registerConfirmation(first, [&] {
        ++runs;
        session.removeConfirmation(second);
    });
    session.registerConfirmation(second, [&] {
        ++runs;
        session.removeConfirmation(first);
    });

    session.confirmAll();

    EXPECT_EQ(runs, 2);
    EXPECT_EQ(session.count(), 0);
}

}  // namespace
}  // namespace quorla::ui
