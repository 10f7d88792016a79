#include "shell/app/live_input_link.h"

#include <QMetaObject>

#include "board/storage/preferences.h"
#include "midi/system/jack_connection.h"
#include "shell/app/preferences_holder.h"
#include "shell/form/kiravo_view.h"

namespace kiravo {

LiveInputLink::LiveInputLink(std::shared_ptr<JackConnection> jack, PreferencesHolder& preferences,
                             KiravoView& view)
    : jack_(std::move(jack)),
      preferences_(preferences),
      view_(view),
      table_(std::make_unique<const LiveChordTable>()),
      input_(std::make_unique<LiveInput>(*table_)) {
  reports_.reserve(LiveInput::ReportCapacity);
  connect(&view_, &KiravoView::boardRefreshed, this, &LiveInputLink::publish);
  connect(&preferences_, &PreferencesHolder::changed, this, &LiveInputLink::publish);
  // Called on the JACK client's input thread: one posted call until the reports are taken.
  input_->SetWake([this] {
    QMetaObject::invokeMethod(this, &LiveInputLink::takeReports, Qt::QueuedConnection);
  });
  publish();
  jack_->SetLiveInput(input_.get());
}

LiveInputLink::~LiveInputLink() {
  jack_->SetLiveInput(nullptr);
  input_->SetWake({});
}

void LiveInputLink::publish() {
  const Preferences& preferences = preferences_.value();
  LiveSettings settings;
  settings.board = view_.board();
  settings.lowestTrigger = preferences.triggerNote;
  settings.strum = preferences.strum;
  JackClient* client = jack_->Client();
  settings.strumGapFrames =
      client ? StrumGapFrames(preferences.strumGapMs, client->SampleRate()) : 0;
  settings.passThrough = true;
  input_->Publish(settings);
}

void LiveInputLink::takeReports() {
  input_->Take(reports_);
  if (reports_.empty()) return;
  for (const LiveReport& report : reports_) view_.hearMidiInput(report.input);
  const LiveReport& last = reports_.back();
  view_.showInputChord(last.sounding, last.chord.Notes());
}

}  // namespace kiravo
