// The "Lage" menu a right click on a chord panel opens: the six voicings, the panel's own checked,
// those its chord cannot take greyed.
#pragma once

#include <cstddef>
#include <functional>

#include "harmony/voicing.h"

class QMenu;
class QWidget;

namespace kiravo {

// A menu owned by parent that deletes itself once closed; choosing an item calls chosen.
QMenu* CreateVoicingMenu(QWidget& parent, Voicing current, std::size_t noteCount,
                         std::function<void(Voicing)> chosen);

}  // namespace kiravo
