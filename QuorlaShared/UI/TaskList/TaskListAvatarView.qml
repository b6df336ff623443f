import QtQuick
import Quorla.UI

// A member's avatar at the task list's size, as the member lists draw it, without a draft.
WorkspaceMembershipAvatarView {
    size: AvatarSize.XSmall
}
