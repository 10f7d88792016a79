/*
 * Shows the view's chord progression as a row of steps and turns clicks, keys and recorded chords
 * into edits of it. The strip keeps no progression of its own: the view holds it, and the controls
 * are only a picture of it. Edits of steps, tempo and loop go through change(), which works on a
 * copy, hands it to the view and has showSteps() redraw the controls. The view's signals come back
 * the other way, for a refreshed board, a started chord or the sounding step. Signals are blocked
 * while controls are filled, so a redraw does not become an edit.
 */
#include "shell/form/progression_strip.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "shell/form/kiravo_view.h"
#include "shell/form/qt_text.h"

namespace kiravo {

// Builds the controls first, then connects them, and fills them last through showSteps(). The
// strip stores a reference to the view and reads it in nearly every method, so the view must
// outlive the strip's use.
ProgressionStrip::ProgressionStrip(KiravoView& view, QWidget* parent)
    : QWidget(parent), view_(view) {
  setObjectName(QStringLiteral("progressionStrip"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(4, 2, 4, 2);
  rows->setSpacing(2);
  auto* row = new QHBoxLayout;
  steps_ = new QListWidget(this);
  steps_->setObjectName(QStringLiteral("progressionSteps"));
  steps_->setFlow(QListView::LeftToRight);
  steps_->setWrapping(false);
  steps_->setFixedHeight(steps_->fontMetrics().height() + 12);
  steps_->setMinimumWidth(200);
  steps_->setAccessibleName(tr("Schritte der Akkordfolge"));
  // Key presses go to the list itself, which has the focus, so the filter sits here and sees them
  // before the list's own key handling.
  steps_->installEventFilter(this);
  play_ = new QPushButton(tr("Abspielen"), this);
  play_->setCheckable(true);
  play_->setToolTip(tr("Abspielen und anhalten (F5)"));
  record_ = new QPushButton(tr("Aufnehmen"), this);
  record_->setCheckable(true);
  removeLast_ = new QPushButton(tr("Letzten löschen"), this);
  clear_ = new QPushButton(tr("Leeren"), this);
  auto* beatsLabel = new QLabel(tr("Schläge:"), this);
  beats_ = new QSpinBox(this);
  // Setting a range can move the value; this happens before valueChanged is connected, so it edits
  // nothing.
  beats_->setRange(MinStepBeats, MaxStepBeats);
  beats_->setAccessibleName(tr("Schläge des Schritts"));
  beatsLabel->setBuddy(beats_);
  left_ = new QPushButton(QStringLiteral("<"), this);
  left_->setAccessibleName(tr("Schritt nach links"));
  right_ = new QPushButton(QStringLiteral(">"), this);
  right_->setAccessibleName(tr("Schritt nach rechts"));
  cadences_ = new QToolButton(this);
  cadences_->setText(tr("&Kadenz"));
  cadences_->setAccessibleName(tr("Kadenz"));
  cadences_->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(cadences_);
  for (const Cadence& cadence : Cadences) {
    const QString name = ToQString(cadence.functions) + QStringLiteral(" (") +
                         ToQString(cadence.numerals) + QLatin1Char(')');
    // The action keeps a reference into Cadences, not a copy, so that table must live as long as
    // the menu. Choosing a cadence replaces the steps and leaves tempo and loop alone; it returns
    // true even when the steps were the same.
    menu->addAction(name, this, [this, &cadence] {
      change([&cadence](Progression& progression) {
        progression.steps = CadenceSteps(cadence);
        return true;
      });
    });
  }
  cadences_->setMenu(menu);
  auto* tempoLabel = new QLabel(tr("&Tempo:"), this);
  tempo_ = new QSpinBox(this);
  tempo_->setRange(MinProgressionTempo, MaxProgressionTempo);
  tempo_->setSuffix(QStringLiteral(" BPM"));
  tempo_->setAccessibleName(tr("Tempo"));
  tempoLabel->setBuddy(tempo_);
  loop_ = new QCheckBox(tr("Sch&leife"), this);
  loop_->setAccessibleName(tr("Schleife"));
  countIn_ = new QCheckBox(tr("&Einzählen"), this);
  countIn_->setAccessibleName(tr("Einzählen"));
  countIn_->setToolTip(tr("Ein Takt Klicks vor dem ersten Schritt"));
  click_ = new QCheckBox(tr("Kl&ick"), this);
  click_->setAccessibleName(tr("Klick"));
  click_->setToolTip(tr("Ein Klick auf jedem Schlag, auf Kanal 10"));
  // The steps, then a row to build them, then a row to play them: one row is too narrow.
  rows->addWidget(steps_);
  auto* playRow = new QHBoxLayout;
  rows->addLayout(row);
  rows->addLayout(playRow);
  for (QWidget* widget : std::initializer_list<QWidget*>{record_, removeLast_, clear_, beatsLabel,
                                                         beats_, left_, right_}) {
    row->addWidget(widget);
  }
  row->addStretch();
  for (QWidget* widget : std::initializer_list<QWidget*>{play_, cadences_, tempoLabel, tempo_,
                                                         loop_, countIn_, click_}) {
    playRow->addWidget(widget);
  }
  playRow->addStretch();
  // Tab goes as the rows read.
  const std::initializer_list<QWidget*> tabs = {steps_,   record_, removeLast_, clear_, beats_,
                                                left_,    right_,  play_,       cadences_, tempo_,
                                                loop_,    countIn_, click_};
  // setTabOrder links two widgets at a time, so the loop chains each to its successor and stops
  // before the last one.
  for (auto it = tabs.begin(); std::next(it) != tabs.end(); ++it) setTabOrder(*it, *std::next(it));

  connect(removeLast_, &QPushButton::clicked, this,
          [this] { change([](Progression& p) { return RemoveLastStep(p); }); });
  connect(clear_, &QPushButton::clicked, this, [this] {
    change([](Progression& p) {
      const bool had = !p.steps.empty();
      p.steps.clear();
      return had;
    });
  });
  connect(beats_, &QSpinBox::valueChanged, this, [this](int beats) {
    const int step = selectedStep();
    if (step < 0) return;
    change([step, beats](Progression& p) {
      return SetStepBeats(p, static_cast<std::size_t>(step), beats);
    });
  });
  const auto move = [this](int by) {
    const int step = selectedStep();
    const int to = step + by;
    // Without a selection step is -1, and moving right would give to = 0, a valid row; hence the
    // separate test of step.
    if (step < 0 || to < 0 || to >= steps_->count()) return;
    change([step, to](Progression& p) {
      return MoveStep(p, static_cast<std::size_t>(step), static_cast<std::size_t>(to));
    });
    // change() has redrawn the list with the old row number selected, which now holds the
    // neighbour. Moving step 2 left gives to = 1: row 2 is restored first, then row 1 is chosen,
    // so the selection follows the moved step and the next click moves it again.
    steps_->setCurrentRow(to);
  };
  connect(left_, &QPushButton::clicked, this, [move] { move(-1); });
  connect(right_, &QPushButton::clicked, this, [move] { move(+1); });
  connect(tempo_, &QSpinBox::valueChanged, this, [this](int tempo) {
    change([tempo](Progression& p) {
      if (p.tempo == tempo) return false;
      p.tempo = tempo;
      return true;
    });
  });
  connect(loop_, &QCheckBox::toggled, this, [this](bool on) {
    change([on](Progression& p) {
      if (p.loop == on) return false;
      p.loop = on;
      return true;
    });
  });
  // Set before the connections below, so taking over the view's state does not send it back. Both
  // switches bypass change() because they belong to the view, not to the progression.
  countIn_->setChecked(view_.countIn());
  click_->setChecked(view_.click());
  connect(countIn_, &QCheckBox::toggled, &view_, &KiravoView::setCountIn);
  connect(click_, &QCheckBox::toggled, &view_, &KiravoView::setClick);
  // Ctrl held, the steps or the strip around them drag the whole progression.
  for (QWidget* source : std::initializer_list<QWidget*>{steps_->viewport(), this}) {
    view_.chordDrag().watch(
        source, [this] { return view_.draggedProgression(); },
        tr("Die Akkordfolge kann nicht gezogen werden: %1"));
  }
  connect(steps_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Loading the chosen step's length must not pass for the user changing it. With no row the box
    // is disabled and keeps its last number.
    const QSignalBlocker quiet(beats_);
    const auto& steps = view_.progression().steps;
    beats_->setEnabled(row >= 0);
    if (row >= 0 && row < static_cast<int>(steps.size())) {
      beats_->setValue(steps[static_cast<std::size_t>(row)].beats);
    }
  });
  connect(&view_, &KiravoView::chordStarted, this, &ProgressionStrip::chordPlayed);
  connect(play_, &QPushButton::toggled, &view_, &KiravoView::setProgressionPlaying);
  connect(&view_, &KiravoView::progressionPlayingChanged, this, [this](bool playing) {
    // Playing can also start or stop outside this button; the blocker lets the button follow
    // without asking the view again.
    const QSignalBlocker quiet(play_);
    play_->setChecked(playing);
  });
  // The sounding step is the chosen one while it plays.
  connect(&view_, &KiravoView::playingStepChanged, this, [this](int step) {
    // Every row is set, so the previous step loses its bold face; a step of -1 matches no row and
    // clears them all.
    for (int i = 0; i < steps_->count(); ++i) {
      QFont font = steps_->item(i)->font();
      font.setBold(i == step);
      steps_->item(i)->setFont(font);
    }
  });
  connect(&view_, &KiravoView::boardRefreshed, this, &ProgressionStrip::showSteps);
  showSteps();
}

bool ProgressionStrip::recording() const { return record_->isChecked(); }

QStringList ProgressionStrip::stepTexts() const {
  QStringList texts;
  for (int i = 0; i < steps_->count(); ++i) texts << steps_->item(i)->text();
  return texts;
}

// The row is checked against the view's steps, not the list's, because the two can differ between
// an edit and the redraw. Callers may therefore index the view's steps with any result but -1.
int ProgressionStrip::selectedStep() const {
  const int row = steps_->currentRow();
  return row >= 0 && row < static_cast<int>(view_.progression().steps.size()) ? row : -1;
}

// Runs for each chord the view reports as started, but adds a step only while the record button is
// down and the panel yields one.
void ProgressionStrip::chordPlayed(int panelId) {
  if (!recording()) return;
  const std::optional<ProgressionStep> step = StepOfPanel(view_.board(), panelId);
  if (!step) return;
  change([&step](Progression& p) { return AppendStep(p, *step); });
}

// The edit gets a copy and returns whether it changed anything; on false the copy is dropped and
// the view is not told. It runs before this method returns, so lambdas may capture a caller's
// locals by reference.
void ProgressionStrip::change(const std::function<bool(Progression&)>& edit) {
  Progression progression = view_.progression();
  if (!edit(progression)) return;
  view_.editProgression(progression);
  showSteps();
}

// The steps named as the panels name their chords on the board now: "T: C dur", "S(p): D moll".
void ProgressionStrip::showSteps() {
  const Progression& progression = view_.progression();
  // Read before clear(), which loses the current row.
  const int row = steps_->currentRow();
  // The blockers last to the end of the method. This one also silences currentRowChanged, so the
  // beats box is filled by hand below.
  const QSignalBlocker quietList(steps_);
  steps_->clear();
  for (const QString& text : view_.progressionTexts()) steps_->addItem(text);
  // Keeps the selection in range: row 3 with three steps left becomes 2, an emptied list gives -1,
  // and no selection stays none.
  steps_->setCurrentRow(std::min(row, steps_->count() - 1));
  const QSignalBlocker quietBeats(beats_);
  const int selected = selectedStep();
  beats_->setEnabled(selected >= 0);
  if (selected >= 0) beats_->setValue(progression.steps[static_cast<std::size_t>(selected)].beats);
  const QSignalBlocker quietTempo(tempo_);
  tempo_->setValue(progression.tempo);
  const QSignalBlocker quietLoop(loop_);
  loop_->setChecked(progression.loop);
  removeLast_->setEnabled(!progression.steps.empty());
  clear_->setEnabled(!progression.steps.empty());
}

// On the list: Ctrl+Left and Ctrl+Right move the chosen step, + and - change its length,
// Backspace deletes the last step.
bool ProgressionStrip::eventFilter(QObject* watched, QEvent* event) {
  // The keys act through the buttons and the beats box, so they share the mouse's rules: click()
  // on a disabled button does nothing. stepUp() and stepDown() work even on a disabled box, hence
  // the isEnabled() tests.
  if (watched != steps_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool ctrl = key->modifiers() & Qt::ControlModifier;
  if (ctrl && key->key() == Qt::Key_Left) {
    left_->click();
  } else if (ctrl && key->key() == Qt::Key_Right) {
    right_->click();
  } else if (key->key() == Qt::Key_Plus && beats_->isEnabled()) {
    beats_->stepUp();
  } else if (key->key() == Qt::Key_Minus && beats_->isEnabled()) {
    beats_->stepDown();
  } else if (key->key() == Qt::Key_Backspace) {
    removeLast_->click();
  } else {
    return QWidget::eventFilter(watched, event);
  }
  // A handled key stops here; otherwise the list would also use Ctrl+Left or Ctrl+Right for its
  // own navigation.
  return true;
}

}  // namespace kiravo
