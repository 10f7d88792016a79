// The program's logging category, "kiravo" (enable with QT_LOGGING_RULES="kiravo.debug=true").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(kiravoLog)
