// The configuration's questions about workspaces and sources, each answered from one fresh read
// of the signed-in user's account database: nothing is kept between questions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "QuorlaWidget/Data/WidgetConfiguration.h"
#include "QuorlaWidget/Data/WidgetServices.h"

namespace quorla::widget {

// The workspace choice's options. Main thread; a question may outlive the query.
class WidgetWorkspaceQuery {
public:
    explicit WidgetWorkspaceQuery(WidgetServices services);

    // The user's workspaces by id; none when the database cannot be read.
    [[nodiscard]] QCoro::Task<std::vector<WidgetWorkspaceEntity>> suggestedEntities() const;
    // One per identifier, in the order asked; one that is not among the suggestions keeps its id
    // and is named "widget.workspaceLeft" in the widget's language.
    [[nodiscard]] QCoro::Task<std::vector<WidgetWorkspaceEntity>> entities(
        std::vector<std::string> identifiers) const;
    // The personal workspace; none without one or without a read.
    [[nodiscard]] QCoro::Task<std::optional<WidgetWorkspaceEntity>> defaultResult() const;

private:
    WidgetServices services_;
};

// The source choice's options, which follow the workspace chosen in the configuration being
// edited. Main thread; a question may outlive the query.
class WidgetSourceQuery {
public:
    // `workspaceID`: the chosen workspace; none for the personal one.
    WidgetSourceQuery(WidgetServices services, std::optional<std::string> workspaceID);

    // Today, then the workspace's lists by order key; none when the database cannot be read or
    // the workspace is not the user's.
    [[nodiscard]] QCoro::Task<std::vector<WidgetSourceEntity>> suggestedEntities() const;
    // One per identifier, in the order asked; one that is not among the suggestions keeps its id
    // and is named "widget.listDeleted" in the widget's language.
    [[nodiscard]] QCoro::Task<std::vector<WidgetSourceEntity>> entities(
        std::vector<std::string> identifiers) const;
    // Today, read from nothing.
    [[nodiscard]] WidgetSourceEntity defaultResult() const;

private:
    WidgetServices services_;
    std::optional<std::string> workspaceID_;
};

}  // namespace quorla::widget
