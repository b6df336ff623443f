/*
 * Strips the uploads prefix and returns the rest as the object key if the domain's attachment or
 * avatar rule accepts it.
 */
#include "LocalServer/Wire/UploadPath.h"

#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Workspace/AvatarObjectKeyLogic.h"

namespace quorla::local_server {

std::optional<std::string> uploadObjectKeyOf(std::string_view path) {
    if (!path.starts_with(kUploadsPathPrefix)) {
        return std::nullopt;
    }
    const auto key = path.substr(kUploadsPathPrefix.size());
    const auto prefix = domain::AttachmentLogic::TASK_ATTACHMENT_OBJECT_KEY_PREFIX;
    // The attachment rule is given the id after its prefix; the avatar rule judges the whole key.
    if ((key.starts_with(prefix) &&
         domain::AttachmentLogic::createTaskAttachmentIdentity(key.substr(prefix.size()))) ||
        domain::AvatarObjectKeyLogic::isValid(key)) {
        return std::string(key);
    }
    return std::nullopt;
}

}  // namespace quorla::local_server
