/*
 * Puts a form of fixed size into a window whose menu, toolbar and keys all work through one set of
 * actions. The constructor creates an action for each row of the command table first; the build
 * methods then look them up by number, so enabling or hiding an action takes effect wherever it is
 * used. The window's size is fixed by fitToForm and afterwards changed only by the height of the
 * progression strip. The file items follow from the recent files and the session flag together,
 * and are worked out again when either is set.
 */
#include "shell/app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <utility>

#include "res/kiravo_icon.h"
#include "shell/app/main_frame_tables.h"
#include "shell/app/open_address.h"
#include "shell/form/qt_text.h"
#include "shell/app/remembered_state.h"

namespace kiravo {

namespace {

const QString TitleSuffix = QStringLiteral(" - Kiravo");

QIcon WindowIcon() {
  QIcon icon;
  for (int size : KiravoIconSizes) icon.addPixmap(QPixmap::fromImage(KiravoIcon(size)));
  return icon;
}

// The size a new main window starts with; the fit shrinks it to the form before it is shown, and
// only a screen too small for the form leaves it at this size.
QSize DefaultFrameSize(const QScreen* screen) {
  return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

// updateFileItems pairs the paths with these commands by index, so a longer list would hold files
// that no item shows.
static_assert(frame::RecentFileCommands.size() == MostRecentFiles, "one item per remembered file");

// A file as the menu names it: the home folder as "~", and "&" standing for itself.
QString RecentFileText(int number, const QString& path) {
  QString shown = QDir::toNativeSeparators(path);
  const QString home = QDir::toNativeSeparators(QDir::homePath());
  // The separator is part of the comparison so that with the home folder /home/u a path below
  // /home/u2 is not shortened.
  if (shown.startsWith(home + QDir::separator())) shown = QStringLiteral("~") + shown.mid(home.size());
  // The path goes in last, so a "%1" in it is not replaced. File 1 at /home/u/a&b becomes "&1
  // ~/a&&b", with the digit as the menu key.
  return QStringLiteral("&%1 %2").arg(number).arg(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// Qt reads "[*]" in a caption as the modified mark; a doubled one stands for itself.
QString LiteralCaption(QString caption) {
  return caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace

MainFrame::MainFrame(QWidget* form, QSize formSize, QWidget* parent)
    : QMainWindow(parent), form_(form), formSize_(formSize), client_(new QScrollArea(this)) {
  // Caption, system menu, minimise and close; no maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  // The client first, then the toolbar.
  client_->setFrameShape(QFrame::NoFrame);
  // The scroll area must not stretch the form: fitToForm counts on it keeping formSize_.
  client_->setWidgetResizable(false);
  form_->resize(formSize_);
  client_->setWidget(form_);
  setCentralWidget(client_);

  // Has to run before the build methods, which use the looked-up action without a null check; each
  // command in the menu and toolbar tables therefore needs a row here.
  for (const frame::CommandRow& row : frame::Commands) {
    auto* action = new QAction(this);
    action->setData(row.command);
    action->setEnabled(row.handled);
    commands_[row.command] = action;
  }
  buildMenu();
  buildToolbar();
  buildAccelerators();

  // Leaves through close(), so this way out emits aboutToClose as well.
  connect(commandAction(frame::AppExit), &QAction::triggered, this, &QWidget::close);
  connect(commandAction(frame::ProductPage), &QAction::triggered, this,
          [] { OpenAddress(ProductPageAddress()); });
  connect(commandAction(frame::MakerPage), &QAction::triggered, this,
          [] { OpenAddress(MakerPageAddress()); });

  resize(DefaultFrameSize(screen()));
  setDocumentTitle({});
  // Comes after buildMenu, which finds the separator that is hidden here while there are no recent
  // files.
  updateFileItems();
}

void MainFrame::showWindowIcon() {
  if (iconShown_) return;
  iconShown_ = true;
  setWindowIcon(WindowIcon());
}

QAction* MainFrame::commandAction(int command) const {
  const auto found = commands_.find(command);
  return found == commands_.end() ? nullptr : found->second;
}

void MainFrame::setDocumentTitle(const QString& title) {
  setWindowTitle(LiteralCaption(title + TitleSuffix));
}

void MainFrame::fitToForm() {
  // Brings the client's size up to date, as a layout otherwise waits for the event loop or the
  // first show.
  if (QLayout* frameLayout = layout()) frameLayout->activate();
  // Width and height are clamped separately. A client of 1000x700 around a form of 600x720 gives
  // an excess of 400x0: the window gets 400 narrower and keeps its height.
  const QSize excess = (client_->size() - formSize_).expandedTo(QSize(0, 0));
  setFixedSize(size() - excess);
}

void MainFrame::addProgressionStrip(std::function<QWidget*()> makeStrip) {
  makeProgressionStrip_ = std::move(makeStrip);
  QAction* show = commandAction(frame::ShowProgression);
  show->setCheckable(true);
  connect(show, &QAction::toggled, this, &MainFrame::showProgressionStrip);
}

bool MainFrame::progressionStripShown() const {
  // isVisible is also false while the window itself is not on screen. During aboutToClose the
  // window has not been hidden by the close yet, so the answer still holds there.
  return progressionBar_ != nullptr && progressionBar_->isVisible();
}

// The form keeps its size: the window grows or shrinks by the strip.
void MainFrame::showProgressionStrip(bool shown) {
  if (shown && progressionBar_ == nullptr && makeProgressionStrip_) {
    progressionBar_ = new QToolBar(this);
    progressionBar_->setObjectName(QStringLiteral("progressionBar"));
    progressionBar_->setMovable(false);
    progressionBar_->setFloatable(false);
    // The exchange empties the stored function as it is called, so the strip is made once and what
    // the function captured is released.
    progressionBar_->addWidget(std::exchange(makeProgressionStrip_, {})());
    addToolBar(Qt::BottomToolBarArea, progressionBar_);
    // Hidden explicitly, so that the code below shows it and adds its height in one step.
    progressionBar_->hide();
  }
  // Without this test, asking twice for the same state would add or take away the height twice.
  if (progressionBar_ == nullptr || shown == progressionBar_->isVisible()) return;
  const int height = progressionBar_->sizeHint().height();
  progressionBar_->setVisible(shown);
  // The size is fixed, so the window would not make room by itself. With a strip 40 high, 500
  // becomes 540 and later 500 again.
  setFixedSize(width(), this->height() + (shown ? height : -height));
}

void MainFrame::setRecentFiles(const QStringList& files) {
  recentFiles_ = files;
  updateFileItems();
}

void MainFrame::setSessionManaged(bool managed) {
  sessionManaged_ = managed;
  updateFileItems();
}

void MainFrame::updateFileItems() {
  for (frame::Command command : {frame::FileNew, frame::FileOpen, frame::FileSaveAs}) {
    commandAction(command)->setVisible(!sessionManaged_);
    // Hiding alone would not stop the keys: they have actions of their own, and runCommand checks
    // only whether the command is enabled.
    commandAction(command)->setEnabled(!sessionManaged_);
  }
  bool anyRecent = false;
  for (std::size_t i = 0; i < frame::RecentFileCommands.size(); ++i) {
    QAction* action = commandAction(frame::RecentFileCommands[i]);
    // With two files the first two items show and the rest hide. In a session all of them hide,
    // but the list is kept and comes back when the session flag is cleared.
    const bool used = !sessionManaged_ && qsizetype(i) < recentFiles_.size();
    if (used) {
      action->setText(RecentFileText(int(i) + 1, recentFiles_[qsizetype(i)]));
      action->setToolTip(recentFiles_[qsizetype(i)]);
    }
    action->setVisible(used);
    action->setEnabled(used);
    anyRecent = anyRecent || used;
  }
  if (recentSeparator_) recentSeparator_->setVisible(anyRecent);
}

QMenu* MainFrame::createPopupMenu() { return nullptr; }

void MainFrame::closeEvent(QCloseEvent* event) {
  // Emitted before the base class handles the event, so listeners still find the window and its
  // state in place.
  emit aboutToClose();
  QMainWindow::closeEvent(event);
}

void MainFrame::buildMenu() {
  QMenu* menu = nullptr;
  QString menuTitle;
  frame::Command previous = frame::Separator;
  for (const frame::MenuRow& row : frame::MainMenu) {
    const QString title = RoomText(row.menu);
    // A new menu starts wherever the title differs from the row before, so the rows of one menu
    // must stand together in the table; otherwise a second menu of the same name appears.
    if (!menu || title != menuTitle) {
      menu = menuBar()->addMenu(title);
      menuTitle = title;
    }
    if (row.command == frame::Separator) {
      QAction* line = menu->addSeparator();
      // Found by its position: the separator row has to follow the last recent file command
      // directly.
      if (previous == frame::RecentFileCommands.back()) recentSeparator_ = line;
      previous = row.command;
      continue;
    }
    previous = row.command;
    QAction* action = commandAction(row.command);
    action->setText(RoomText(row.text));
    menu->addAction(action);
  }
}

void MainFrame::buildToolbar() {
  toolBar_ = new QToolBar(this);
  // QMainWindow::saveState and restoreState recognise a toolbar by its object name, so a changed
  // name would lose a saved position.
  toolBar_->setObjectName(QStringLiteral("toolbar"));
  toolBar_->setIconSize(QSize(16, 15));
  toolBar_->setMovable(true);
  toolBar_->setFloatable(true);
  toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
  for (const frame::ToolbarRow& row : frame::MainToolbar) {
    QAction* action = commandAction(row.command);
    action->setIcon(QIcon(QPixmap(row.picture)));
    action->setToolTip(RoomText(row.tooltip));
    toolBar_->addAction(action);
  }
  addToolBar(Qt::TopToolBarArea, toolBar_);
}

// Every key of the table is taken by the frame, also those whose command nobody handles, so
// that they do nothing rather than reach the focused control.
void MainFrame::buildAccelerators() {
  for (const frame::AcceleratorRow& row : frame::Accelerators) {
    // A key gets its own action, which is always enabled. As a shortcut of the command's action it
    // would be dead while that is disabled, and the key would go on to the focused control.
    auto* key = new QAction(this);
    key->setShortcut(QKeySequence(row.keys));
    key->setShortcutContext(Qt::WindowShortcut);
    const int command = row.command;
    connect(key, &QAction::triggered, this, [this, command] { runCommand(command); });
    addAction(key);
  }
}

void MainFrame::runCommand(int command) {
  // A key for a disabled command ends here without effect. trigger() also flips a checkable
  // action, so a key acts on it just as the menu item does.
  if (QAction* action = commandAction(command); action && action->isEnabled()) action->trigger();
}

}  // namespace kiravo
