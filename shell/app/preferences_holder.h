// The musician's preferences as they hold now, and word of every change to them.
#pragma once

#include <QObject>

#include "board/storage/preferences.h"

namespace kiravo {

// One for the process. Whoever changes a preference (the dialog, the stored settings at start)
// sets the whole value here; whoever uses one reads it here and follows changed().
class PreferencesHolder final : public QObject {
  Q_OBJECT

 public:
  explicit PreferencesHolder(QObject* parent = nullptr);

  const Preferences& value() const { return value_; }
  // A value that differs from the current one replaces it and is announced; the same value is not.
  void set(const Preferences& preferences);

 signals:
  void changed(const kiravo::Preferences& preferences);

 private:
  Preferences value_;
};

}  // namespace kiravo
