#include "midi/jack_server_probe.h"

#ifdef KIRAVO_HAVE_JACK
#include <jack/jack.h>
#endif

namespace kiravo {

#ifdef KIRAVO_HAVE_JACK

namespace {

void Silent(const char*) {}

}  // namespace

bool JackServerRunning() {
  // A missing server is the normal case here; libjack would print it as an error.
  void (*const previousError)(const char*) = jack_error_callback;
  void (*const previousInfo)(const char*) = jack_info_callback;
  jack_set_error_function(Silent);
  jack_set_info_function(Silent);
  jack_status_t status{};
  jack_client_t* client = jack_client_open("kiravo-probe", JackNoStartServer, &status);
  const bool running = client != nullptr;
  if (client) jack_client_close(client);
  jack_set_error_function(previousError);
  jack_set_info_function(previousInfo);
  return running;
}

#else

bool JackServerRunning() { return false; }

#endif

}  // namespace kiravo
