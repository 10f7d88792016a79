#include "shell/form/information_line.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "board/form_template.h"

namespace kiravo {

namespace {

// A message takes the whole row right of the "Immer im Vorderung" check box, which ends at 85.
QRect MessagePlace(const QRect& fixedPlace, int leftLimit) {
  const Rect wide = DialogUnitsToPixels(90, 0, 0, 0);
  QRect place = fixedPlace;
  place.setLeft(std::min(std::max(wide.left, leftLimit + 1), fixedPlace.left()));
  return place;
}

}  // namespace

InformationLine::InformationLine(QLabel& label)
    : label_(label), fixedText_(label.text()), fixedPlace_(label.geometry()) {}

void InformationLine::Show(InfoSource source, const QString& text) {
  std::erase_if(messages_, [source](const Message& m) { return m.source == source; });
  messages_.push_back({source, text.simplified()});
  Update();
}

void InformationLine::Clear(InfoSource source) {
  if (std::erase_if(messages_, [source](const Message& m) { return m.source == source; }) > 0)
    Update();
}

QString InformationLine::Text() const {
  return messages_.empty() ? fixedText_ : messages_.back().text;
}

void InformationLine::SetLeftLimit(int x) {
  if (x == leftLimit_) return;
  leftLimit_ = x;
  Update();
}

void InformationLine::Update() {
  if (messages_.empty()) {
    label_.setGeometry(fixedPlace_);
    label_.setText(fixedText_);
    label_.setToolTip({});
    return;
  }
  const QRect place = MessagePlace(fixedPlace_, leftLimit_);
  label_.setGeometry(place);
  const QString text = Text();
  const QString shown = QFontMetrics(label_.font()).elidedText(text, Qt::ElideRight, place.width());
  label_.setText(shown);
  // The whole message stays readable where the row is too short for it.
  label_.setToolTip(shown == text ? QString() : text);
}

}  // namespace kiravo
