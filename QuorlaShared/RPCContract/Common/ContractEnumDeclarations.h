// Declarations of the generated contract enumerations that RPCContract's own headers name, so
// those headers need no generated header. Generated enums have int as their fixed underlying
// type, which makes these declarations complete types.
#pragma once

namespace taskapp::v1 {

enum AttachmentMimeType : int;
enum BootstrapLocale : int;
enum CompleteAttachmentUploadRejectionReason : int;
enum CompletedTaskVisibility : int;
enum DeleteWorkspaceRejectionReason : int;
enum DeviceNotificationPermissionStatus : int;
enum DeviceRegistrationStatus : int;
enum ExtractTaskCandidatesRejectionReason : int;
enum IssueWorkspaceAttachmentGrantRejectionReason : int;
enum LeaveWorkspaceRejectionReason : int;
enum MembershipNotificationKey : int;
enum PersonalWorkspaceRejectionReason : int;
enum PrepareAttachmentUploadRejectionReason : int;
enum PrepareAvatarUploadRejectionReason : int;
enum ReadingLanguageHint : int;
enum RemoveWorkspaceMemberRejectionReason : int;
enum SupportRequestKind : int;
enum SupportRequestNotificationPermission : int;
enum SupportRequestSource : int;
enum TaskCreationOrigin : int;
enum UpdateMembershipProfileRejectionReason : int;
enum WorkspaceAttachmentGrantAuthorizationScheme : int;
enum WorkspaceSharingRejectionReason : int;

}  // namespace taskapp::v1
