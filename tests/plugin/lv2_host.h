// The LV2 bundle through lilv, as a test host.
#pragma once

#include <memory>
#include <string>

#include "tests/plugin/plugin_host.h"

namespace kiravo {

std::unique_ptr<TestPluginHost> LoadLv2(const std::string& bundle);

}  // namespace kiravo
