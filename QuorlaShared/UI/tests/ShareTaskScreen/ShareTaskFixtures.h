// What the share task screen's tests share: a host's bindings and model over destinations,
// members and files given as values, with real PDF and picture bytes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>

#include "AppLogic/ShareExtraction/ShareExtractionDestinations.h"
#include "AppLogic/ShareExtraction/ShareTaskFile.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/ShareTaskScreen/ShareTaskBindings.h"
#include "UI/ShareTaskScreen/ShareTaskScreenModel.h"

namespace quorla::ui::share_task_fixtures {

// 2024-01-15T14:00:00Z.
inline constexpr double kNowMilliseconds = 1705327200000.0;

inline domain::List list(const std::string& id, const std::string& name,
                         const std::string& orderKey, const std::string& workspace) {
    return {.id = {id}, .name = {name}, .orderKey = {orderKey}, .workspaceId = {workspace}};
}

// "home" with "Errands" and "Groceries" (stored the other way round, ordered by key), "empty"
// without lists.
inline app_logic::ShareExtractionDestinations destinations() {
    app_logic::ShareExtractionDestinations made;
    made.user.id = {"me"};
    made.workspaces.push_back({.workspace = domain::makeWorkspace(
                                   {"home"}, domain::WorkspaceKind::personal, {}, "Home", false),
                               .lists = {list("groceries", "Groceries", "b", "home"),
                                         list("errands", "Errands", "a", "home")}});
    made.workspaces.push_back(
        {.workspace = domain::makeWorkspace({"empty"}, domain::WorkspaceKind::shared, {},
                                            "Empty team", false),
         .lists = {}});
    return made;
}

inline std::vector<BatchAssigneeSelectionMember> members() {
    return {{.id = {"ann"}, .displayName = "Ann", .avatar = {TaskListAvatarData::Emoji{"🐶", 3}}},
            {.id = {"bo"}, .displayName = "Bo", .avatar = {TaskListAvatarData::Emoji{"🐱", 4}}}};
}

// A PDF of one A4 page with a heading band and lines of text, as QPdfWriter writes it.
inline std::string pdfBytes() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        const QRect page = painter.viewport();
        painter.fillRect(QRect(0, 0, page.width(), page.height() / 6), QColor(30, 120, 200));
        for (int line = 0; line < 12; ++line) {
            painter.fillRect(QRect(page.width() / 10, page.height() / 4 + line * page.height() / 20,
                                   page.width() * 8 / 10, page.height() / 60),
                             QColor(90, 90, 90));
        }
    }
    return bytes.toStdString();
}

// A picture of `width` x `height` in `format` ("JPEG", "PNG").
inline std::string pictureBytes(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(220, 120, 40));
    QPainter(&image).fillRect(QRect(0, 0, width / 2, height / 2), QColor(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A PDF, a JPEG and bytes that are neither, in that order.
inline std::vector<app_logic::ShareTaskFile> threeFiles() {
    return {{.data = pdfBytes(), .fileName = "Invoice.pdf", .mimeType = "application/pdf"},
            {.data = pictureBytes(1200, 900, "JPEG"),
             .fileName = "Whiteboard.jpg",
             .mimeType = "image/jpeg"},
            {.data = "not a picture", .fileName = "Notes.heic", .mimeType = "image/heic"}};
}

inline domain::Due dueAt(std::int64_t seconds, const char* zone) {
    return domain::ScheduledDue{.at = {.seconds = seconds, .nanoseconds = 0}, .timeZone = {zone}};
}

// What the share tool's host holds: the bindings and the screen's model, online, in New York, at
// kNowMilliseconds, with the destinations and members above; `events` logs close and add.
struct ShareTaskHost {
    ShareTaskHost() {
        model.setDestinations(destinations());
        model.setMembers(members());
        model.setOnline(true);
        model.setDeviceTimeZone("America/New_York");
        QObject::connect(&model, &ShareTaskScreenModel::close,
                         [this] { events.push_back("close"); });
        QObject::connect(&model, &ShareTaskScreenModel::add, [this] { events.push_back("add"); });
    }

    void setTitle(const std::string& title) {
        app_logic::AIExtractionDraft draft = bindings.draft();
        draft.title = title;
        bindings.setDraft(std::move(draft));
    }
    void setMemo(const std::string& memo) {
        app_logic::AIExtractionDraft draft = bindings.draft();
        draft.memo = memo;
        bindings.setDraft(std::move(draft));
    }
    void setDue(domain::Due due) {
        app_logic::AIExtractionDraft draft = bindings.draft();
        draft.due = std::move(due);
        bindings.setDraft(std::move(draft));
    }
    // The home workspace with Errands chosen.
    void chooseErrands() {
        bindings.setWorkspaceID(domain::WorkspaceId{"home"});
        bindings.setListID(domain::ListId{"errands"});
    }

    std::shared_ptr<runtime::FakeClock> clock =
        std::make_shared<runtime::FakeClock>(kNowMilliseconds);
    ShareTaskBindings bindings;
    ShareTaskScreenModel model{bindings, clock};
    std::vector<std::string> events;
};

inline std::string repeated(const std::string& unit, std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += unit;
    }
    return text;
}

}  // namespace quorla::ui::share_task_fixtures
