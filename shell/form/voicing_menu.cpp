/*
 * Builds the popup of voicings and hands the picked one to the caller's callback.
 */
#include "shell/form/voicing_menu.h"

#include <QActionGroup>
#include <QMenu>

#include "shell/form/qt_text.h"

namespace kiravo {

QMenu* CreateVoicingMenu(QWidget& parent, Voicing current, std::size_t noteCount,
                         std::function<void(Voicing)> chosen) {
  auto* menu = new QMenu(&parent);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("voicingMenu"));
  const QString title = RoomText(VoicingMenuTitle);
  menu->setTitle(title);
  menu->addSection(title);
  auto* group = new QActionGroup(menu);
  // The index is cast straight to Voicing, so VoicingItems must keep the enum's order.
  for (std::size_t i = 0; i < VoicingItems.size(); ++i) {
    const auto voicing = static_cast<Voicing>(i);
    QAction* action = menu->addAction(RoomText(VoicingItems[i]));
    action->setCheckable(true);
    action->setChecked(voicing == current);
    action->setEnabled(VoicingApplies(voicing, noteCount));
    action->setData(static_cast<int>(i));
    group->addAction(action);
    // The menu outlives this call, so the lambda holds its own copy of chosen; the menu as context
    // ends the connection with it.
    QObject::connect(action, &QAction::triggered, menu, [chosen, voicing] { chosen(voicing); });
  }
  return menu;
}

}  // namespace kiravo
