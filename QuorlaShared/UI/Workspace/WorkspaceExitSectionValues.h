// The exit section's inputs and its held confirmation, as QML carries them.
#pragma once

#include <optional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "Domain/Workspace/Workspace.h"
#include "UI/Workspace/WorkspaceExitSectionLogic.h"

namespace quorla::ui {

// The workspace whose name, kind and memberships the alerts read. Equal when the workspaces are.
class WorkspaceValue {
    // Q_GADGET leaves the access level private, so the `public:` below is needed.
    Q_GADGET
    QML_VALUE_TYPE(workspaceValue)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    // A default constructor lets the meta-type system create the value before it is filled.
    WorkspaceValue() = default;
    explicit WorkspaceValue(domain::Workspace workspace) : workspace_(std::move(workspace)) {}

    // The reference points into this value, so a caller that outlives it has to copy the
    // workspace.
    [[nodiscard]] const domain::Workspace& workspace() const { return workspace_; }
    // Converted anew at each read. It is the only part exposed as a property; the kind and the
    // memberships reach the alerts through workspace().
    [[nodiscard]] QString name() const { return QString::fromStdString(workspace_.name); }

    // Compares the whole workspace, not just the name QML sees.
    bool operator==(const WorkspaceValue&) const = default;

private:
    domain::Workspace workspace_;
};

// The default ones are hidden without a rejection.
class WorkspaceLeaveAvailabilityValue {
    Q_GADGET
    QML_VALUE_TYPE(workspaceLeaveAvailability)
    Q_PROPERTY(bool visible READ visible CONSTANT)

public:
    WorkspaceLeaveAvailabilityValue() = default;
    explicit WorkspaceLeaveAvailabilityValue(WorkspaceLeaveAvailability availability)
        : availability_(std::move(availability)) {}

    [[nodiscard]] const WorkspaceLeaveAvailability& availability() const { return availability_; }
    // QML reads only this flag; the rejection stays on the C++ side and reaches leaveDecision
    // through availability().
    [[nodiscard]] bool visible() const { return availability_.visible; }

    bool operator==(const WorkspaceLeaveAvailabilityValue&) const = default;

private:
    WorkspaceLeaveAvailability availability_;
};

// The delete counterpart, with its own rejection codes. Being a separate type, it cannot be
// swapped by mistake with the leave one in a C++ call to rows, which takes both.
class WorkspaceDeleteAvailabilityValue {
    Q_GADGET
    QML_VALUE_TYPE(workspaceDeleteAvailability)
    Q_PROPERTY(bool visible READ visible CONSTANT)

public:
    WorkspaceDeleteAvailabilityValue() = default;
    explicit WorkspaceDeleteAvailabilityValue(WorkspaceDeleteAvailability availability)
        : availability_(std::move(availability)) {}

    [[nodiscard]] const WorkspaceDeleteAvailability& availability() const { return availability_; }
    [[nodiscard]] bool visible() const { return availability_.visible; }

    bool operator==(const WorkspaceDeleteAvailabilityValue&) const = default;

private:
    WorkspaceDeleteAvailability availability_;
};

// A held confirmation; `kind` reads "blocked", "leave" or "delete".
class WorkspaceExitConfirmationValue {
    Q_GADGET
    QML_VALUE_TYPE(workspaceExitConfirmation)
    Q_PROPERTY(QString kind READ kind CONSTANT)

public:
    WorkspaceExitConfirmationValue() = default;
    explicit WorkspaceExitConfirmationValue(WorkspaceExitConfirmation confirmation)
        : confirmation_(std::move(confirmation)) {}

    // Refers to the held confirmation, valid as long as this value is.
    [[nodiscard]] const WorkspaceExitConfirmation& confirmation() const { return confirmation_; }
    [[nodiscard]] QString kind() const;

    bool operator==(const WorkspaceExitConfirmationValue&) const = default;

private:
    // The starting alternative is spelled out because a variant would otherwise begin with its
    // first one, Blocked, with an empty text. A default value therefore reads as kind "leave".
    WorkspaceExitConfirmation confirmation_{WorkspaceExitConfirmation::Leave{}};
};

}  // namespace quorla::ui
