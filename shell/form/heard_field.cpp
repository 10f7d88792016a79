#include "shell/form/heard_field.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QWidget>
#include <algorithm>

#include "board/form_template.h"

namespace kiravo {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("HeardField", text); }

// Right of the "Immer im Vorderung" check box, left of the fixed text.
constexpr int LeftUnits = 90;
constexpr int TopUnits = 257;
constexpr int WidthUnits = 160;
constexpr int HeightUnits = 8;
constexpr qsizetype RecentKept = 8;
// The notes of one chord struck by hand arrive within this time.
constexpr qint64 StrikeMs = 60;

}  // namespace

void HeardLabel::mouseDoubleClickEvent(QMouseEvent* /*event*/) { emit activated(); }

void HeardLabel::keyPressEvent(QKeyEvent* event) {
  const bool take = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                    event->key() == Qt::Key_Space;
  if (!take || event->isAutoRepeat()) return QLabel::keyPressEvent(event);
  emit activated();
}

HeardField::HeardField(QWidget& form) : label_(new HeardLabel(&form)) {
  const Rect place = DialogUnitsToPixels(LeftUnits, TopUnits, WidthUnits, HeightUnits);
  label_->setObjectName(QStringLiteral("heardChord"));
  label_->setGeometry(place.left, place.top, place.Width(), place.Height());
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label_->setAccessibleName(Tr(QT_TRANSLATE_NOOP("HeardField", "Gehört")));
  label_->hide();
  announceTimer_.setSingleShot(true);
  QObject::connect(&announceTimer_, &QTimer::timeout, label_, [this] { Announce(); });
  QObject::connect(label_, &HeardLabel::activated, label_, [this] {
    if (HasKey() && take_) take_();
  });
}

void HeardField::Show(const QString& text, const QStringList& otherReadings) {
  if (!chord_.isEmpty()) {
    recent_.prepend(chord_);
    if (recent_.size() > RecentKept) recent_.resize(RecentKept);
  }
  chord_ = text;
  others_ = otherReadings;
  const QString shown = Text();
  label_->setText(QFontMetrics(label_->font()).elidedText(shown, Qt::ElideRight, label_->width()));
  label_->show();
  UpdateTip();
  // At most one announcement each gap, always the newest chord, and none of the notes of a chord
  // still being struck.
  if (!announceTimer_.isActive()) {
    const qint64 since = sinceAnnounce_.isValid() ? sinceAnnounce_.elapsed() : AnnounceGapMs;
    announceTimer_.start(static_cast<int>(std::max<qint64>(AnnounceGapMs - since, StrikeMs)));
  }
}

void HeardField::SetKey(const QString& key, double correlation) {
  const QString shown = key.isEmpty()
                            ? QString()
                            : Tr(QT_TRANSLATE_NOOP("HeardField", "Tonart: vermutlich %1 (%2)"))
                                  .arg(key, QLocale().toString(correlation, 'f', 2));
  if (shown == key_) return;
  key_ = shown;
  // A key to take makes the field a control of its own: Tab reaches it, a screen reader reads the
  // key and the way to take it.
  label_->setFocusPolicy(key_.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
  label_->setAccessibleDescription(
      key_.isEmpty() ? QString()
                     : Tr(QT_TRANSLATE_NOOP("HeardField", "%1; Doppelklick oder Eingabe übernimmt sie"))
                           .arg(key_));
  UpdateTip();
}

QString HeardField::Text() const {
  return chord_.isEmpty() ? QString()
                          : Tr(QT_TRANSLATE_NOOP("HeardField", "Gehört: %1")).arg(chord_);
}

int HeardField::RightEdge() const { return chord_.isEmpty() ? -1 : label_->geometry().right(); }

void HeardField::UpdateTip() {
  QStringList lines;
  if (Text() != label_->text()) lines << Text();
  if (!others_.isEmpty())
    lines
        << Tr(QT_TRANSLATE_NOOP("HeardField", "Auch: %1")).arg(others_.join(QStringLiteral(", ")));
  if (!recent_.isEmpty())
    lines
        << Tr(QT_TRANSLATE_NOOP("HeardField", "Davor: %1")).arg(recent_.join(QStringLiteral(", ")));
  if (!key_.isEmpty()) lines << key_;
  label_->setToolTip(lines.join(QLatin1Char('\n')));
}

// The label's accessible name carries the chord; a screen reader hears its change.
void HeardField::Announce() {
  announceTimer_.stop();
  sinceAnnounce_.start();
  label_->setAccessibleName(Text());
}

}  // namespace kiravo
