// The CLAP file through its entry point, as a test host.
#pragma once

#include <memory>
#include <string>

#include "tests/plugin/plugin_host.h"

namespace kiravo {

std::unique_ptr<TestPluginHost> LoadClap(const std::string& file);

}  // namespace kiravo
