// A form without a window system: the template's controls by id and a form-sized picture buffer.
#pragma once

#include <map>
#include <set>

#include "tests/support/headless_form.h"
#include "board/form_template.h"
#include "keyboard/buffer_surface.h"

namespace kiravo::testing {

// Selections and texts set through BoardForm notify nobody, as on the real form; tests that act
// as the user select and then run the refresh themselves.
class FakeForm final : public HeadlessForm {
 public:
  // Everything a refresh can change, for before-and-after comparisons.
  struct Snapshot {
    std::map<int, Control> controls;
    RgbImage image;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  // The controls of the template, less the ids in `missing`.
  explicit FakeForm(const std::set<int>& missing = {})
      : HeadlessForm(missing), surface_(FormSize().Width(), FormSize().Height(), Background) {}

  static Rect FormSize() { return DialogUnitsToPixels(0, 0, FormWidthUnits, FormHeightUnits); }
  static constexpr Rgb Background{212, 208, 200};

  DrawingSurface* BeginDrawing() override {
    ++sessions_;
    if (drawing_) nestedDrawing_ = true;
    drawing_ = true;
    return &surface_;
  }
  void EndDrawing() override {
    if (!drawing_) unbalancedEnd_ = true;
    drawing_ = false;
  }

  const RgbImage& Image() const { return surface_.Image(); }
  // The pixels of one rectangle of the form's picture.
  RgbImage Region(const Rect& rect) const {
    RgbImage out(rect.Width(), rect.Height());
    for (int y = 0; y < rect.Height(); ++y) {
      for (int x = 0; x < rect.Width(); ++x) out.Set(x, y, Image().At(rect.left + x, rect.top + y));
    }
    return out;
  }
  Snapshot TakeSnapshot() const { return {Controls(), Image()}; }

  int DrawingSessions() const { return sessions_; }
  // Every BeginDrawing was closed by one EndDrawing, and none opened inside another.
  bool DrawingBalanced() const { return !drawing_ && !nestedDrawing_ && !unbalancedEnd_; }

 private:
  BufferSurface surface_;
  int sessions_ = 0;
  bool drawing_ = false;
  bool nestedDrawing_ = false;
  bool unbalancedEnd_ = false;
};

}  // namespace kiravo::testing
