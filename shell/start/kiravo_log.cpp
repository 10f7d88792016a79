#include "shell/start/kiravo_log.h"

// Trace lines only where enabled (QT_LOGGING_RULES="kiravo.debug=true"); warnings always.
Q_LOGGING_CATEGORY(kiravoLog, "kiravo", QtWarningMsg)
