#include "shell/app/live_input_link.h"

#include <QMetaObject>

#include "board/progression.h"
#include "board/storage/preferences.h"
#include "midi/system/jack_connection.h"
#include "shell/app/preferences_holder.h"
#include "shell/form/information_line.h"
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
  // Under a JACK timebase master, Play arms the progression and starts the transport, Stop
  // disarms it and stops the transport; the master's own stop silences it and keeps it armed, its
  // start plays it again on the master's bars.
  connect(&view_, &KiravoView::progressionPlayingChanged, this, [this](bool playing) {
    started_ = false;
    waited_ = 0;
    if (playing) ++plays_;
    publishProgression();
    if (JackClient* client = jack_->Client(); client && client->HasTimebaseMaster()) {
      if (playing) {
        client->StartTransport();
      } else {
        client->StopTransport();
      }
    }
    if (playing) {
      progressionWatch_.start();
    } else {
      progressionWatch_.stop();
    }
  });
  connect(&view_, &KiravoView::boardRefreshed, this, [this] {
    if (view_.progressionPlaying()) publishProgression();
  });
  connect(&view_, &KiravoView::boardEdited, this, [this] {
    if (view_.progressionPlaying()) publishProgression();
  });
  connect(&view_, &KiravoView::progressionSoundChanged, this, [this] {
    if (view_.progressionPlaying()) publishProgression();
  });
  connect(&preferences_, &PreferencesHolder::changed, this, [this] {
    if (view_.progressionPlaying()) publishProgression();
  });
  progressionWatch_.setInterval(30);
  connect(&progressionWatch_, &QTimer::timeout, this, &LiveInputLink::followProgression);
}

void LiveInputLink::publishProgression() {
  const Progression& progression = view_.progression();
  const Preferences& preferences = preferences_.value();
  LiveProgression live;
  JackClient* client = jack_->Client();
  if (client) live.sampleRate = client->SampleRate();
  BoardLook look;
  live.steps = SequencerStepsOf(ProgressionChords(view_.board(), look, progression.steps),
                                preferences.strum,
                                StrumGapFrames(preferences.strumGapMs, live.sampleRate));
  live.tempo = progression.tempo;
  live.loop = progression.loop;
  live.countIn = view_.countIn();
  live.click = view_.click();
  live.playing = view_.progressionPlaying();
  live.plays = plays_;
  live.clock = preferences.midiClock;
  input_->PublishProgression(live);
}

void LiveInputLink::followProgression() {
  const bool running = input_->ProgressionRunning();
  started_ = started_ || running;
  // The progression is timed in the JACK process callback, which runs only while the output goes
  // through Kiravo's JACK client.
  if (!started_ && ++waited_ > StartWaitTicks) {
    view_.setProgressionPlaying(false);
    view_.informationLine().Show(
        InfoSource::Chord,
        tr("Die Akkordfolge spielt über JACK: den internen Synthesizer mit JACK oder einen "
           "JACK-Ausgang wählen"));
    return;
  }
  const int step = input_->PlayingStep();
  if (step != shownStep_) {
    shownStep_ = step;
    view_.showPlayingStep(step);
  }
  // Without a loop the progression ends by itself: the button shows it.
  if (started_ && !running) view_.setProgressionPlaying(false);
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
