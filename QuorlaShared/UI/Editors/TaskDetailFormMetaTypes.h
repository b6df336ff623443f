// The task detail's form values as Qt meta-types, so editor drafts carry them in QVariants that
// compare by the values' own equality.
#pragma once

#include <QMetaType>

#include "AppLogic/TaskDetail/TaskRecurrenceForm.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"

Q_DECLARE_METATYPE(quorla::app_logic::TaskScheduleFormFields)
Q_DECLARE_METATYPE(quorla::app_logic::TaskRecurrenceFormInput)
