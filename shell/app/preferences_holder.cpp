/*
 * A new value is stored before changed() goes out, so slots that call value() already see it.
 */
#include "shell/app/preferences_holder.h"

namespace kiravo {

PreferencesHolder::PreferencesHolder(QObject* parent) : QObject(parent) {}

void PreferencesHolder::set(const Preferences& preferences) {
  if (preferences == value_) return;
  value_ = preferences;
  emit changed(value_);
}

}  // namespace kiravo
