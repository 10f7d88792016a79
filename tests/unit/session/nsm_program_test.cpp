// The real program in a session, the session manager played with liblo: Kiravo announces itself,
// its JACK client carries the name the open gives, save writes the session's folder, SIGTERM
// ends it cleanly, and the user's settings stay untouched. Runs beside a JACK server of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fake_nsm_server.h"

// Plays both sides of a session: a fake manager lives in the test process and the real program
// runs as its child. SetUp makes a scratch home, and Launch hands the child that home and the
// server's address through the environment. The test then alternates between sending a message and
// waiting for the running total of answers, because answers are picked by their position in the
// list. pid_ ties the steps together: Launch sets it, Terminate clears it once the child is
// reaped, and TearDown kills whatever it still names.
extern char** environ;

namespace kiravo {
namespace {

namespace fs = std::filesystem;
using test::FakeNsmServer;
using Args = std::vector<FakeNsmServer::Argument>;

std::string Read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string JackPorts() {
  std::string ports;
  // Without the tool or a running server the list is simply empty, so a caller can poll until the
  // client turns up.
  if (FILE* list = popen("jack_lsp 2>/dev/null", "r")) {
    char line[512];
    while (fgets(line, sizeof line, list)) ports += line;
    pclose(list);
  }
  return ports;
}

bool ArrivedWithin(FakeNsmServer& server, std::size_t count, std::chrono::seconds patience) {
  return server.WaitFor(count, patience);
}

class NsmProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Ok());
    // The process number keeps test processes that run side by side out of each other's folders.
    home_ = fs::temp_directory_path() / ("kiravo-nsm-" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_ / "config");
    fs::create_directories(home_ / "runtime");
    fs::permissions(home_ / "runtime", fs::perms::owner_all);
  }
  void TearDown() override {
    // After a clean end pid_ is 0 and after a failed fork -1. kill() would take these as the
    // test's own process group and as every process it may signal.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(home_);
  }

  void Launch() {
    // Everything is built before fork(), so the child allocates nothing. env points into these
    // strings, so the vector must not change once the pointers are taken.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    environment.push_back("NSM_URL=" + server_.Url());
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("XDG_CONFIG_HOME=" + (home_ / "config").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (home_ / "runtime").string());
    std::vector<char*> env;
    for (std::string& variable : environment) env.push_back(variable.data());
    env.push_back(nullptr);
    std::string program = KIRAVO_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      // Killed with the test, so that no Kiravo is left to join the next test's JACK server.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      execve(program.c_str(), argv, env.data());
      // Reached only if execve fails. _exit skips the exit handlers the child inherited from the
      // test.
      _exit(127);
    }
  }

  // Gives the exit code, 128 plus the signal if one killed the program (SIGKILL gives 137), or -1
  // after about ten seconds. In that last case pid_ stays set for TearDown.
  int Terminate() {
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }

  FakeNsmServer server_;
  fs::path home_;
  pid_t pid_ = 0;
};

TEST_F(NsmProgramTest, ASessionOpensNamesSavesAndEndsKiravo) {
  const fs::path folder = home_ / "session" / "Kiravo.nPEER";
  Launch();
  ASSERT_TRUE(ArrivedWithin(server_, 1, std::chrono::seconds(20))) << "no announce";
  EXPECT_EQ(server_.ReceivedMessages()[0].path, "/nsm/server/announce");
  server_.Send("/reply", {"/nsm/server/announce", "Hallo", "Test-NSM", ""});
  // The display name and the client id differ, so the port names show which of the two the program
  // took.
  server_.Send("/nsm/client/open", {folder.string(), "Probe", "Kiravo.nPEER"});

  // is_clean, then the answer to the open.
  ASSERT_TRUE(ArrivedWithin(server_, 3, std::chrono::seconds(30))) << "no answer to the open";
  EXPECT_EQ(server_.ReceivedMessages()[2].arguments, (Args{"/nsm/client/open", "Brett geladen"}));
  // The JACK client opens right after the window is on screen.
  std::string ports = JackPorts();
  for (int i = 0; i < 100 && ports.find("Kiravo.nPEER:") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ports = JackPorts();
  }
  EXPECT_NE(ports.find("Kiravo.nPEER:"), std::string::npos) << ports;
  // "Kiravo.nPEER:" does not match here, since a dot follows "Kiravo". A match would be a client
  // under the plain name.
  EXPECT_EQ(ports.find("Kiravo:"), std::string::npos) << ports;

  server_.Send("/nsm/client/save", {});
  ASSERT_TRUE(ArrivedWithin(server_, 4, std::chrono::seconds(10))) << "no answer to the save";
  EXPECT_EQ(server_.ReceivedMessages().back().arguments,
            (Args{"/nsm/client/save", "Brett gespeichert"}));
  EXPECT_EQ(Read(folder / "board.kiravo").substr(0, 30), "kiravo-board 1\nkey = C\nscale =");
  EXPECT_EQ(Read(folder / "preferences").substr(0, 21), "kiravo-preferences 1\n");

  EXPECT_EQ(Terminate(), 0);
  // Looked at after the program has ended, so a write during shutdown counts too.
  EXPECT_TRUE(fs::is_empty(home_ / "config")) << "the user's settings were written";
}

}  // namespace
}  // namespace kiravo
