// A form without a window system: the template's controls by id and a form-sized picture buffer.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_form.h"
#include "board/form_template.h"
#include "keyboard/buffer_surface.h"

namespace kiravo::testing {

// Selections and texts set through BoardForm notify nobody, as on the real form; tests that act
// as the user select and then run the refresh themselves.
class FakeForm final : public BoardForm {
 public:
  struct Control {
    ControlKind kind;
    std::vector<std::string> items;
    int selection = -1;
    std::string text;
    friend bool operator==(const Control&, const Control&) = default;
  };

  // Everything a refresh can change, for before-and-after comparisons.
  struct Snapshot {
    std::map<int, Control> controls;
    RgbImage image;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  // The controls of the template, less the ids in `missing`.
  explicit FakeForm(std::set<int> missing = {})
      : surface_(FormSize().Width(), FormSize().Height(), Background) {
    for (const ControlTemplate& row : FormTemplate) {
      if (row.id == NoId || missing.contains(row.id)) continue;
      Control control{row.kind, {}, -1, std::string(row.text)};
      for (std::string_view item : row.items) control.items.emplace_back(item);
      controls_.emplace(row.id, std::move(control));
    }
  }

  FakeForm(const FakeForm&) = delete;
  FakeForm& operator=(const FakeForm&) = delete;

  static Rect FormSize() { return DialogUnitsToPixels(0, 0, FormWidthUnits, FormHeightUnits); }
  static constexpr Rgb Background{212, 208, 200};

  bool HasControl(int id) const override { return Find(id) != nullptr; }
  int Selection(int id) const override {
    const Control* c = Find(id);
    return c ? c->selection : -1;
  }
  int ItemCount(int id) const override {
    const Control* c = Find(id);
    return c ? static_cast<int>(c->items.size()) : 0;
  }
  std::string ItemText(int id, int index) const override {
    const Control* c = Find(id);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
    return c->items[static_cast<std::size_t>(index)];
  }
  void Select(int id, int index) override {
    Control* c = Find(id);
    if (!c) return;
    // A list control keeps no selection outside its items.
    c->selection = index >= 0 && index < static_cast<int>(c->items.size()) ? index : -1;
  }
  void AppendItem(int id, std::string_view text) override {
    if (Control* c = Find(id)) c->items.emplace_back(text);
  }
  std::string Text(int id) const override {
    const Control* c = Find(id);
    return c ? c->text : std::string();
  }
  void SetText(int id, std::string_view text) override {
    if (Control* c = Find(id)) c->text = std::string(text);
  }
  // Only the drop-down lists take a new list, as only they are refilled.
  void ReplaceItems(int id, std::span<const std::string> items) override {
    Control* c = Find(id);
    if (!c || c->kind != ControlKind::ComboBox) return;
    c->items.assign(items.begin(), items.end());
    c->selection = -1;
  }
  std::optional<Rect> PanelRect(int id) const override {
    const Control* c = Find(id);
    if (!c || c->kind != ControlKind::KeyboardPanel) return std::nullopt;
    const ControlTemplate* row = FindControlTemplate(id);
    return DialogUnitsToPixels(row->x, row->y, row->width, row->height);
  }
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

  const Control* ControlOf(int id) const { return Find(id); }
  const RgbImage& Image() const { return surface_.Image(); }
  // The pixels of one rectangle of the form's picture.
  RgbImage Region(const Rect& rect) const {
    RgbImage out(rect.Width(), rect.Height());
    for (int y = 0; y < rect.Height(); ++y) {
      for (int x = 0; x < rect.Width(); ++x) out.Set(x, y, Image().At(rect.left + x, rect.top + y));
    }
    return out;
  }
  Snapshot TakeSnapshot() const { return {controls_, Image()}; }

  int DrawingSessions() const { return sessions_; }
  // Every BeginDrawing was closed by one EndDrawing, and none opened inside another.
  bool DrawingBalanced() const { return !drawing_ && !nestedDrawing_ && !unbalancedEnd_; }

 private:
  const Control* Find(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
  }
  Control* Find(int id) {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
  }

  std::map<int, Control> controls_;
  BufferSurface surface_;
  int sessions_ = 0;
  bool drawing_ = false;
  bool nestedDrawing_ = false;
  bool unbalancedEnd_ = false;
};

}  // namespace kiravo::testing
