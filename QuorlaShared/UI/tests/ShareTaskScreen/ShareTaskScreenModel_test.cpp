/*
 * Tests the share screen's model without any QML. A host fixture holds the draft, workspace and
 * list in its bindings; writes made through the model land there, and changes made on the bindings
 * show in the model's derived values, such as whether adding is allowed. The due and assignee
 * sheets follow one path: open, edit the object the model hands out, dismiss, then read the draft.
 * The last two tests cover thumbnails, first the function that makes one and then the attachment
 * rows, whose pictures arrive later and are awaited by running the event loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QImage>
#include <QSignalSpy>
#include <QVariantList>
#include <QVariantMap>

#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/ShareTaskScreen/ShareTaskThumbnail.h"
#include "UI/tests/ShareTaskScreen/ShareTaskFixtures.h"

namespace quorla::ui {
namespace {

using namespace share_task_fixtures;

// The draft must be added once its title holds something and both texts are within their limits,
// counted in Unicode scalars ("é" is two bytes, "e" + U+0301 two scalars of one character).
TEST(ShareTaskScreenModelTest, TheFormIsValidForATitleAndTextsWithinTheirScalarLimits) {
    // The two length flags are kept apart from `valid` because an empty title is invalid without
    // being too long, and the model must tell these cases apart.
    struct Case {
        const char* name;
        std::string title;
        std::string memo;
        bool valid;
        bool titleTooLong;
        bool memoTooLong;
    };
    // The rows sit on both sides of 200 and 10000. Counting bytes would refuse 200 times "é" (400
    // bytes), and counting characters would accept 101 times "e" + U+0301 (202 scalars), so either
    // wrong count fails a row. U+3000 in the blank title extends the check to white space outside
    // ASCII.
    const std::vector<Case> cases = {
        {"empty title", "", "", false, false, false},
        {"spaces and newlines", " \n\t \r\n\u3000", "", false, false, false},
        {"one letter", "a", "", true, false, false},
        {"200 two-byte scalars", repeated("é", 200), "", true, false, false},
        {"201 scalars", repeated("é", 200) + "a", "", false, true, false},
        {"101 characters of 202 scalars", repeated("e\u0301", 101), "", false, true, false},
        {"memo of 10000", "Pay", repeated("ü", 10000), true, false, false},
        {"memo of 10001", "Pay", repeated("ü", 10001), false, false, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ShareTaskHost host;
        host.chooseErrands();
        host.setTitle(row.title);
        host.setMemo(row.memo);
        EXPECT_EQ(host.model.formValid(), row.valid);
        EXPECT_EQ(host.model.canAdd(), row.valid);
        EXPECT_EQ(host.model.titleTooLong(), row.titleTooLong);
        EXPECT_EQ(host.model.memoTooLong(), row.memoTooLong);
    }
}

// The inputs never cut what arrived with the share: their limit is the larger of the rule's and
// the text's own count of characters.
TEST(ShareTaskScreenModelTest, TheInputLimitsCountCharactersAndNeverFallBelowTheText) {
    ShareTaskHost host;
    EXPECT_EQ(host.model.titleConfiguration().configuration().maxLength, 200);
    EXPECT_EQ(host.model.memoConfiguration().configuration().maxLength, 10000);
    host.setTitle(repeated("x", 250));
    EXPECT_EQ(host.model.titleConfiguration().configuration().maxLength, 250);
    // 150 characters of 300 scalars: too long, but the input's limit stays 200.
    host.setTitle(repeated("e\u0301", 150));
    EXPECT_TRUE(host.model.titleTooLong());
    EXPECT_EQ(host.model.titleConfiguration().configuration().maxLength, 200);
    // A thumbs-up with a skin tone is two scalars and four UTF-16 units but one character, so
    // 10002 repeats must give 10002, not 20004 or 40008.
    host.setMemo(repeated("\U0001F44D\U0001F3FD", 10002));
    EXPECT_EQ(host.model.memoConfiguration().configuration().maxLength, 10002);
    EXPECT_EQ(host.model.titleConfiguration().configuration().accessibilityIdentifier,
              "share-task-title");
    EXPECT_EQ(host.model.memoConfiguration().configuration().accessibilityIdentifier,
              "share-task-memo");
}

TEST(ShareTaskScreenModelTest, AddingNeedsAListOnlineAndNotBusyButNoWorkspaceCheck) {
    ShareTaskHost host;
    host.setTitle("Pay the rent");
    EXPECT_FALSE(host.model.canAdd()) << "no list";
    // A list of no workspace shown is still enough: the host checks where it goes.
    host.bindings.setListID(domain::ListId{"elsewhere"});
    EXPECT_TRUE(host.model.canAdd());
    host.model.setOnline(false);
    EXPECT_FALSE(host.model.canAdd());
    host.model.setOnline(true);
    host.model.setBusy(true);
    EXPECT_FALSE(host.model.canAdd());

    // While busy the add request is dropped, not queued, and the close request goes through. The
    // next add comes after busy ends, hence "close" before "add"; a queued add would appear as a
    // third event.
    host.model.requestAdd();
    host.model.requestClose();
    host.model.setBusy(false);
    host.model.requestAdd();
    EXPECT_EQ(host.events, (std::vector<std::string>{"close", "add"}));
}

TEST(ShareTaskScreenModelTest, TheDestinationFollowsTheSelectedWorkspaceAndItsOrderedLists) {
    ShareTaskHost host;
    EXPECT_EQ(host.model.workspaceSelection(), QString());
    EXPECT_EQ(host.model.workspaceName(), QString());
    EXPECT_FALSE(host.model.showsNoLists()) << "no workspace selected";
    EXPECT_TRUE(host.model.listOptions().isEmpty());
    const QVariantList workspaces = host.model.workspaceOptions();
    ASSERT_EQ(workspaces.size(), 2);
    EXPECT_EQ(workspaces[0].toMap()[QStringLiteral("value")], QStringLiteral("home"));
    EXPECT_EQ(workspaces[1].toMap()[QStringLiteral("text")], QStringLiteral("Empty team"));

    host.model.chooseWorkspace(QStringLiteral("home"));
    EXPECT_EQ(host.bindings.workspaceID(), domain::WorkspaceId{"home"});
    EXPECT_EQ(host.model.workspaceName(), QStringLiteral("Home"));
    EXPECT_EQ(host.model.listName(), QString());
    host.model.chooseList(QStringLiteral("groceries"));
    EXPECT_EQ(host.bindings.listID(), domain::ListId{"groceries"});
    EXPECT_EQ(host.model.listName(), QStringLiteral("Groceries"));
    const QVariantList lists = host.model.listOptions();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0].toMap()[QStringLiteral("text")], QStringLiteral("Errands"));
    EXPECT_EQ(lists[0].toMap()[QStringLiteral("checked")], false);
    EXPECT_EQ(lists[1].toMap()[QStringLiteral("checked")], true);

    // The list stays chosen when the workspace changes: the host decides what that means.
    host.model.chooseWorkspace(QStringLiteral("empty"));
    EXPECT_EQ(host.bindings.listID(), domain::ListId{"groceries"});
    EXPECT_TRUE(host.model.showsNoLists());
    EXPECT_TRUE(host.model.listOptions().isEmpty());
    // The name is looked up among the selected workspace's lists, so a chosen list from another
    // workspace keeps its ID but has no name here.
    EXPECT_EQ(host.model.listName(), QString());

    // An ID that matches no workspace gives no name and no hint about missing lists: the hint
    // needs a known workspace with zero lists.
    host.bindings.setWorkspaceID(domain::WorkspaceId{"gone"});
    EXPECT_EQ(host.model.workspaceName(), QString());
    EXPECT_FALSE(host.model.showsNoLists());
}

TEST(ShareTaskScreenModelTest, TheDueReadsInTheDeviceZoneAndWithoutOneAsNoDueDate) {
    ShareTaskHost host;
    EXPECT_EQ(host.model.dueText(), QStringLiteral("No due date"));
    EXPECT_FALSE(host.model.hasDue());
    // Set in Tokyo, shown where the device is.
    host.setDue(dueAt(1705334400, "Asia/Tokyo"));
    EXPECT_TRUE(host.model.hasDue());
    // 1705334400 is 2024-01-15 16:00 UTC: 01:00 on the 16th in Tokyo but 11:00 on the 15th in New
    // York, the device's zone, so using the due's own zone would change the day too. The space
    // before AM is U+202F; an ordinary space would not match.
    EXPECT_EQ(host.model.dueText(), QStringLiteral("1/15/24, 11:00\u202FAM"));
    host.model.setLocale(l10n::AppLocale::ja);
    EXPECT_EQ(host.model.dueText(), QStringLiteral("2024/01/15 11:00"));
    host.model.clearDue();
    EXPECT_EQ(host.bindings.draft().due, domain::Due(domain::NoDue{}));
    EXPECT_EQ(host.model.dueText(),
              QString::fromStdString(l10n::AppShell::AiExtraction::noDue(l10n::AppLocale::ja)));
}

TEST(ShareTaskScreenModelTest, ClosingTheDueSheetStoresWhatParsesAndKeepsTheDueOtherwise) {
    ShareTaskHost host;
    const domain::Due due = dueAt(1705334400, "Asia/Tokyo");
    host.setDue(due);

    // Opening makes the editor and dismissing drops it, so the pointer from dueEditor() has to be
    // fetched again after each opening.
    host.model.openDue();
    ASSERT_TRUE(host.model.duePresented());
    ASSERT_NE(host.model.dueEditor(), nullptr);
    std::vector<QString> times;
    for (const QVariant& chip : host.model.dueEditor()->rows()->historyChips()) {
        times.push_back(chip.toMap()[QStringLiteral("time")].toString());
    }
    // The chips are fixed times and are chosen by their place in this order: index 4, used below,
    // is 21:00.
    EXPECT_EQ(times, (std::vector<QString>{"09:00", "12:00", "15:00", "18:00", "21:00"}));
    host.model.dismissDue();
    EXPECT_FALSE(host.model.duePresented());
    EXPECT_EQ(host.model.dueEditor(), nullptr);
    EXPECT_EQ(host.bindings.draft().due, due) << "unchanged fields store the same due";

    // A picked day keeps the due's zone and time; a chip's time replaces the time.
    host.model.openDue();
    host.model.dueEditor()->selectDay({.year = 2024, .month = 2, .day = 3});
    host.model.dueEditor()->rows()->chooseRecentTime(4);
    host.model.dismissDue();
    // 1706961600 is 2024-02-03 12:00 UTC, which is 21:00 in Tokyo: the picked day and the chip's
    // time, read in the due's zone. Read in the device's zone, the result would be 14 hours later.
    EXPECT_EQ(host.bindings.draft().due, dueAt(1706961600, "Asia/Tokyo"));

    // A time that does not read changes nothing, and no message is kept.
    host.model.openDue();
    host.model.dueEditor()->rows()->writeTime(QStringLiteral("25:99"));
    host.model.dismissDue();
    EXPECT_EQ(host.bindings.draft().due, dueAt(1706961600, "Asia/Tokyo"));

    // Without a due the sheet proposes a time in the device zone (09:00 sharp in New York now);
    // closing it untouched keeps no due.
    host.model.clearDue();
    host.model.openDue();
    EXPECT_EQ(host.model.dueEditor()->fields().time, "09:00");
    // This flag separates a suggestion from a due: the fields already hold a time, but while they
    // are not enabled an untouched dismissal stores no due.
    EXPECT_FALSE(host.model.dueEditor()->fields().enabled);
    host.model.dismissDue();
    EXPECT_EQ(host.bindings.draft().due, domain::Due(domain::NoDue{}));
    host.model.openDue();
    // Picking a day turns the suggestion into a schedule, so this dismissal does store a due:
    // 09:00 in New York, five hours behind UTC, is 14:00 UTC.
    host.model.dueEditor()->selectDay({.year = 2024, .month = 1, .day = 20});
    host.model.dismissDue();
    // 2024-01-20 09:00 in New York.
    EXPECT_EQ(host.bindings.draft().due, dueAt(1705759200, "America/New_York"));
}

TEST(ShareTaskScreenModelTest,
     AnUnreadableDueOpensAnEmptySheetAndOneThatCannotBeWrittenReadsAsNone) {
    ShareTaskHost host;
    // A due whose zone does not read still shows in the device zone, but gives no fields.
    const domain::Due due = dueAt(1705334400, "Not/AZone");
    host.setDue(due);
    EXPECT_EQ(host.model.dueText(), QStringLiteral("1/15/24, 11:00\u202FAM"));
    host.model.openDue();
    // A presented sheet can be without an editor, so code that reads dueEditor() must allow for
    // null even while duePresented() is true. With no fields to parse, dismissing leaves the due
    // alone.
    EXPECT_TRUE(host.model.duePresented());
    EXPECT_EQ(host.model.dueEditor(), nullptr);
    host.model.dismissDue();
    EXPECT_FALSE(host.model.duePresented());
    EXPECT_EQ(host.bindings.draft().due, due);
    // A due that cannot be written out reads as none.
    host.model.setDeviceTimeZone("Not/AZone");
    // The draft still holds its due; the text falls back because an instant needs a readable zone
    // before it can be written as a date.
    EXPECT_EQ(host.model.dueText(), QStringLiteral("No due date"));
}

TEST(ShareTaskScreenModelTest, TheAssigneeSheetEditsTheDraftAsTheShareTask) {
    ShareTaskHost host;
    host.setTitle("Water the plants");
    EXPECT_FALSE(host.model.assigneesSelected());
    // The sheet works on tasks, so the model presents the draft as a single task with the fixed ID
    // "share-task" and the draft's title; results are matched back by that ID.
    host.model.openAssignees();
    BatchAssigneeSelectionScreenModel* screen = host.model.assigneeScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->tasks().size(), 1U);
    EXPECT_EQ(screen->tasks()[0].id, "share-task");
    EXPECT_EQ(screen->tasks()[0].title, "Water the plants");

    screen->toggleAll(QStringLiteral("bo"));
    screen->close();
    EXPECT_FALSE(host.model.assigneesPresented());
    EXPECT_EQ(host.bindings.draft().assigneeUserIds, std::vector<domain::UserId>{{"bo"}});
    EXPECT_TRUE(host.model.assigneesSelected());

    // Results without the share task leave the assignees; the first one for it decides.
    host.model.assigneesChosen({{.taskID = "other", .assigneeUserIds = {}}});
    EXPECT_EQ(host.bindings.draft().assigneeUserIds, std::vector<domain::UserId>{{"bo"}});
    // The first entry is empty and the second names ann. An empty draft afterwards shows that the
    // first is taken and that an empty selection counts as a result, clearing bo.
    host.model.assigneesChosen({{.taskID = "share-task", .assigneeUserIds = {}},
                                {.taskID = "share-task", .assigneeUserIds = {{"ann"}}}});
    EXPECT_TRUE(host.bindings.draft().assigneeUserIds.empty());
    EXPECT_FALSE(host.model.assigneesSelected());

    // A sheet dismissed another way still hands its outcome back, once.
    host.model.openAssignees();
    host.model.assigneeScreen()->toggleAll(QStringLiteral("ann"));
    host.model.dismissAssignees();
    EXPECT_EQ(host.bindings.draft().assigneeUserIds, std::vector<domain::UserId>{{"ann"}});
    runtime::runUntilIdle();
}

TEST(ShareTaskScreenModelTest, TheScreenWritesOnlyTheDraftsOwnFields) {
    ShareTaskHost host;
    // The ID, the due phrase and the subtask are filled in so that a write which rebuilt the
    // draft, instead of changing one field, would visibly lose them.
    app_logic::AIExtractionDraft draft{.id = 7,
                                       .title = "Old",
                                       .memo = "",
                                       .dueText = "next Friday",
                                       .due = {},
                                       .selected = false,
                                       .assigneeUserIds = {},
                                       .subtasks = {"step"}};
    host.bindings.setDraft(draft);
    // Created after setDraft(), so the count covers the model's writes alone. Three writes give
    // two signals, as repeating the same title changes nothing.
    QSignalSpy changes(&host.bindings, &ShareTaskBindings::draftChanged);
    host.model.writeTitle(QStringLiteral("New title"));
    host.model.writeMemo(QStringLiteral("Line one\nLine two"));
    host.model.writeTitle(QStringLiteral("New title"));
    EXPECT_EQ(changes.count(), 2);
    draft.title = "New title";
    draft.memo = "Line one\nLine two";
    EXPECT_EQ(host.bindings.draft(), draft);
}

TEST(ShareTaskThumbnailTest, PagesAndPicturesFitTheirBoxesAndUnreadableBytesGiveNone) {
    struct Case {
        const char* name;
        std::string data;
        const char* mimeType;
        QSize size;
    };
    // The smaller ratio sets the scale: for the page, 136 / 842 = 0.1615 is below 112 / 595 =
    // 0.188, so the width is 595 x 0.1615 = 96. Pictures shrink to a longest side of 256, which
    // turns 4000 x 3000 into 256 x 192. The MIME type must agree with the bytes, or there is no
    // thumbnail.
    const std::vector<Case> cases = {
        // A4 (595 x 842 points) fitted into 112 x 136.
        {"pdf page", pdfBytes(), "application/pdf", QSize(96, 136)},
        {"large jpeg", pictureBytes(4000, 3000, "JPEG"), "image/jpeg", QSize(256, 192)},
        {"tall png", pictureBytes(300, 600, "PNG"), "image/png", QSize(128, 256)},
        {"small png, never enlarged", pictureBytes(40, 30, "PNG"), "image/png", QSize(40, 30)},
        {"picture named a pdf", pictureBytes(40, 30, "PNG"), "application/pdf", QSize()},
        {"pdf named a picture", pdfBytes(), "image/png", QSize()},
        {"corrupt bytes", "\xff\xd8\xff\xe0 broken", "image/jpeg", QSize()},
        {"nothing", "", "application/pdf", QSize()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QImage thumbnail = makeShareTaskThumbnail(row.data, row.mimeType);
        EXPECT_EQ(thumbnail.isNull(), !row.size.isValid());
        // A null QImage reports a size of 0 x 0, which is not equal to the invalid QSize() in the
        // table, so sizes are compared just where a thumbnail is expected.
        if (row.size.isValid()) {
            EXPECT_EQ(thumbnail.size(), row.size);
        }
    }
}

TEST(ShareTaskScreenModelTest, EachFileGetsARowAndItsThumbnailOnceMadeOffTheMainThread) {
    ShareTaskHost host;
    EXPECT_EQ(host.model.attachments()->rowCount(), 0);
    host.model.setFiles(threeFiles());
    const auto values = [&host](int row) {
        return host.model.attachments()->rows().at(static_cast<std::size_t>(row)).values;
    };
    ASSERT_EQ(host.model.attachments()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(values(row)[QStringLiteral("identifier")],
                  QStringLiteral("share-task-attachment-%1").arg(row));
        // A symbol stands for a file that ended up without a picture, not for one still being
        // worked on, so waiting rows report false.
        EXPECT_FALSE(values(row)[QStringLiteral("showsSymbol")].toBool()) << "not made yet";
    }
    EXPECT_EQ(values(1)[QStringLiteral("fileName")], QStringLiteral("Whiteboard.jpg"));
    // Results may arrive in any order, so the three rows are awaited together, and the lambda
    // reads the rows afresh at each try.
    ASSERT_TRUE(runtime::runUntil([&] {
        return values(2)[QStringLiteral("showsSymbol")].toBool() &&
               !values(0)[QStringLiteral("thumbnail")].value<SharedImage>().isNull() &&
               !values(1)[QStringLiteral("thumbnail")].value<SharedImage>().isNull();
    }));
    EXPECT_EQ(values(1)[QStringLiteral("thumbnail")].value<SharedImage>().image()->size(),
              QSize(256, 192));
    EXPECT_FALSE(values(0)[QStringLiteral("showsSymbol")].toBool());

    // A new list drops what was being made for the old one.
    host.model.setFiles({threeFiles()[2]});
    // The one-file list is replaced before its thumbnail is awaited. Once the offloaded work has
    // finished, the count of 0 shows that a late result does not bring a row back.
    host.model.setFiles({});
    runtime::finishOffloadedWork();
    EXPECT_EQ(host.model.attachments()->rowCount(), 0);
}

}  // namespace
}  // namespace quorla::ui
