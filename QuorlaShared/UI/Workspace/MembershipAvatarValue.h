// The avatar a member profile is edited with, as QML carries it.
#pragma once

#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "Domain/Workspace/MembershipAvatar.h"

namespace quorla::ui {

// The default one is the emoji avatar of an empty emoji. Equal when the avatars are.
class MembershipAvatarValue {
    Q_GADGET
    QML_VALUE_TYPE(membershipAvatar)

public:
    MembershipAvatarValue() = default;
    explicit MembershipAvatarValue(domain::MembershipAvatar avatar) : avatar_(std::move(avatar)) {}

    [[nodiscard]] const domain::MembershipAvatar& avatar() const { return avatar_; }

    bool operator==(const MembershipAvatarValue&) const = default;

private:
    domain::MembershipAvatar avatar_;
};

}  // namespace quorla::ui
