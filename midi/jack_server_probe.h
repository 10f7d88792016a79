// Whether a JACK server answers, asked without starting one and without printing anything.
#pragma once

namespace kiravo {

// The server named by JACK_DEFAULT_SERVER, else the default one; false in a build without JACK.
bool JackServerRunning();

}  // namespace kiravo
