// A plugin host for tests: blocks of MIDI in, MIDI out, parameters by symbol, state as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/live_core.h"

namespace kiravo {

class TestPluginHost {
 public:
  virtual ~TestPluginHost() = default;
  virtual void Set(const std::string& symbol, float value) = 0;
  virtual float Get(const std::string& symbol) = 0;
  // The parameters' symbols in the order the format numbers them.
  virtual std::vector<std::string> Symbols() = 0;
  // One block: the events in, what the plugin sent out.
  virtual std::vector<LiveEvent> Run(const std::vector<LiveEvent>& input, uint32_t frames) = 0;
  // The plugin's state saved, and a fresh instance restored from it.
  virtual std::string SaveState() = 0;
  virtual void RestoreState(const std::string& boardText) = 0;
  virtual void Deactivate() = 0;
  virtual void Activate() = 0;
};

}  // namespace kiravo
