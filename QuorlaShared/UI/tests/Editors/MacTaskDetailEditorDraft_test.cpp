#include <gtest/gtest.h>

#include <memory>

#include <QUuid>
#include <QVariant>
#include <QVariantList>

#include "UI/Editors/MacTaskDetailEditorDraft.h"
#include "UI/Editors/MacTaskDetailEditorSession.h"

namespace quorla::ui {
namespace {

// A draft made the way QML makes one, recording what its confirmations hand it.
class RecordingDraft : public MacTaskDetailEditorDraft {
public:
    explicit RecordingDraft(MacTaskDetailEditorSession* session, const QVariant& value) {
        classBegin();
        setSession(session);
        setValue(value);
        componentComplete();
        QObject::connect(
            this, &MacTaskDetailEditorDraft::confirmed,
            [this](const QVariant& confirmedValue) { confirmations.append(confirmedValue); });
    }

    QVariantList confirmations;
};

TEST(MacTaskDetailEditorDraftTest, DoneConfirmsTheLatestValueOfEveryShownDraftOnce) {
    MacTaskDetailEditorSession session;
    RecordingDraft schedule(&session, QStringLiteral("first"));
    RecordingDraft recurrence(&session, 1);

    schedule.setValue(QStringLiteral("edited"));
    session.confirm();

    EXPECT_EQ(session.count(), 2);
    EXPECT_EQ(schedule.confirmations, QVariantList{QStringLiteral("edited")});
    EXPECT_EQ(recurrence.confirmations, QVariantList{1});
}

TEST(MacTaskDetailEditorDraftTest, RegistersOnlyWhileShownUnderANewIdentifierEachTime) {
    MacTaskDetailEditorSession session;
    RecordingDraft draft(&session, 1);
    const QUuid first = draft.identifier();
    ASSERT_TRUE(session.holds(first));

    draft.setVisible(false);
    draft.setValue(2);
    session.confirm();
    EXPECT_EQ(session.count(), 0);
    EXPECT_TRUE(draft.confirmations.isEmpty());

    draft.setVisible(true);
    EXPECT_NE(draft.identifier(), first);
    EXPECT_FALSE(session.holds(first));
    session.confirm();
    EXPECT_EQ(draft.confirmations, QVariantList{2});
}

TEST(MacTaskDetailEditorDraftTest, ADestroyedDraftLeavesTheSession) {
    MacTaskDetailEditorSession session;
    auto draft = std::make_unique<RecordingDraft>(&session, 1);
    ASSERT_EQ(session.count(), 1);

    draft.reset();

    EXPECT_EQ(session.count(), 0);
    session.confirm();
}

TEST(MacTaskDetailEditorDraftTest, WithoutASessionNothingIsRegisteredOrConfirmed) {
    RecordingDraft draft(nullptr, 1);
    MacTaskDetailEditorSession unrelated;

    draft.setValue(2);
    unrelated.confirm();

    EXPECT_EQ(unrelated.count(), 0);
    EXPECT_TRUE(draft.confirmations.isEmpty());
}

TEST(MacTaskDetailEditorDraftTest, AConfirmationThatRemovesAnotherStillRunsEachOnce) {
    MacTaskDetailEditorSession session;
    int runs = 0;
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    session.registerConfirmation(first, [&] {
        ++runs;
        session.removeConfirmation(second);
    });
    session.registerConfirmation(second, [&] {
        ++runs;
        session.removeConfirmation(first);
    });

    session.confirm();

    EXPECT_EQ(runs, 2);
    EXPECT_EQ(session.count(), 0);
}

}  // namespace
}  // namespace quorla::ui
