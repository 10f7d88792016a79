#include "shell/kiravo_app.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <string_view>

#include "midi/midi_trace.h"
#include "shell/about_dlg.h"
#include "shell/app_command_line.h"
#include "shell/app_settings.h"
#include "shell/app_version.h"
#include "shell/kiravo_log.h"
#include "shell/kiravo_view.h"
#include "shell/main_frame.h"
#include "shell/main_frame_tables.h"

namespace kiravo {

CKiravoApp::CKiravoApp(std::vector<std::unique_ptr<MidiOutputBackend>> backends)
    : port_(std::move(backends)), player_(port_) {
  SetMidiTraceSink([](std::string_view line) {
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    qCDebug(kiravoLog).noquote() << QString::fromUtf8(line.data(), qsizetype(line.size()));
  });
}

CKiravoApp::~CKiravoApp() {
  frame_.reset();  // the form closes the port before the port goes
  SetMidiTraceSink({});
}

bool CKiravoApp::InitInstance(const CommandLine& commandLine) {
  QCoreApplication::setOrganizationName(QString::fromUtf8(SettingsOrganisation));
  QCoreApplication::setApplicationName(QString::fromUtf8(SettingsApplication));
  QCoreApplication::setApplicationVersion(KiravoVersion());
  QGuiApplication::setDesktopFileName(KiravoAppId());

  if (commandLine.documentPath.isEmpty()) {
    doc_.OnNewDocument();
  } else if (QString error; !doc_.OnOpenDocument(commandLine.documentPath, &error)) {
    WriteLine(stderr, QStringLiteral("kiravo: ") + error);
    return false;
  }
  createFrame();
  view_->setPreferredMidiDevice(commandLine.midiOut);
  initialUpdateFrame();
  frame_->show();
  return true;
}

void CKiravoApp::createFrame() {
  view_ = new CKiravoView(port_, player_, history_);
  frame_ = std::make_unique<CMainFrame>(view_, CKiravoView::formSize());
  connect(view_, &CKiravoView::fitFrameRequested, frame_.get(), &CMainFrame::fitToForm);
  connect(view_, &CKiravoView::preferredMidiDeviceMissing, this, [](const QString& name) {
    WriteLine(stderr, QStringLiteral("kiravo: Kein MIDI-Ausgabegerät hat „%1“ im Namen; Kiravo "
                                     "nimmt das erste der Liste.")
                          .arg(name));
  });

  const auto route = [this](int command, auto* receiver, auto handler) {
    connect(frame_->commandAction(command), &QAction::triggered, receiver, handler);
  };
  route(frame::ReturnToLastKey, view_, &CKiravoView::ReturnToLastKey);
  route(frame::WriteMail, view_, &CKiravoView::OnWriteMail);
  route(frame::AppAbout, this, &CKiravoApp::OnAppAbout);
  route(frame::FileNew, this, &CKiravoApp::OnFileNew);
  route(frame::FileOpen, this, &CKiravoApp::OnFileOpen);
  route(frame::FileSave, this, &CKiravoApp::OnFileSave);
}

void CKiravoApp::initialUpdateFrame() {
  view_->OnInitialUpdate();
  frame_->setDocumentTitle(doc_.title());
  // The new start-up selections show at once, not only at the next repaint the system asks for.
  view_->update();
}

void CKiravoApp::OnAppAbout() {
  CAboutDlg box(frame_.get());
  box.exec();
}

void CKiravoApp::OnFileNew() {
  doc_.OnNewDocument();
  initialUpdateFrame();
}

void CKiravoApp::OnFileOpen() {
  const QString path = dialogs_.askOpenName(frame_.get());
  if (path.isEmpty()) return;
  if (QString error; !doc_.OnOpenDocument(path, &error)) {
    dialogs_.reportError(frame_.get(), error);
    return;
  }
  initialUpdateFrame();
}

void CKiravoApp::OnFileSave() {
  if (doc_.DoFileSave(frame_.get(), dialogs_)) frame_->setDocumentTitle(doc_.title());
}

}  // namespace kiravo
