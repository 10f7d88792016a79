/*
 * Defines the logging category that kiravoLog messages go through.
 */
#include "shell/kiravo_log.h"

Q_LOGGING_CATEGORY(kiravoLog, "kiravo")
