// The few start values of the screens' view state that are not their type's empty value (false,
// 0, empty text or collection, no value, the zero rectangle); see "View state" in the
// architecture notes.
#pragma once

#include "DesignTokens/TypographyToken.h"
#include "UI/ViewState/MacUpdatePhaseKind.h"
#include "UI/ViewState/TaskRowAttachmentPresentation.h"
#include "UI/ViewState/UsageTipsDevice.h"

namespace quorla::ui {

// Points.
inline constexpr double kTaskListCompletionRingWidth = 1.5;
inline constexpr double kTaskListCompletionFillGap = 2.5;

inline constexpr double kAttachmentImageCommittedZoomScale = 1.0;

inline constexpr TaskRowAttachmentPresentation kTaskRowAttachmentPresentation =
    TaskRowAttachmentPresentation::count;

inline constexpr UsageTipsDevice kUsageTipsInitialDevice = UsageTipsDevice::mac;

inline constexpr MacUpdatePhaseKind kMacUpdateInitialPhase = MacUpdatePhaseKind::idle;

// The widget's base line heights, before its text scale.
inline constexpr double kWidgetTitleLineHeight = design_tokens::Typography::widgetTitle.lineHeight;
inline constexpr double kWidgetDueLineHeight = design_tokens::Typography::widgetDue.lineHeight;

}  // namespace quorla::ui
