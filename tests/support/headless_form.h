// The form's controls without a window: the template's controls by id with their items,
// selections and texts, and no picture.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_form.h"
#include "board/form_template.h"

namespace kiravo {

// Tests run the board on it where no window is shown. Selections and
// texts set through it notify nobody, as on the real form.
class HeadlessForm : public BoardForm {
 public:
  struct Control {
    ControlKind kind;
    std::vector<std::string> items;
    int selection = -1;
    std::string text;
    friend bool operator==(const Control&, const Control&) = default;
  };

  // The controls of the template, less the ids in `missing`.
  explicit HeadlessForm(const std::set<int>& missing = {});
  HeadlessForm(const HeadlessForm&) = delete;
  HeadlessForm& operator=(const HeadlessForm&) = delete;

  bool HasControl(int id) const override;
  int Selection(int id) const;
  int ItemCount(int id) const override;
  std::string ItemText(int id, int index) const override;
  // A list control keeps no selection outside its items.
  void Select(int id, int index) override;
  void AppendItem(int id, std::string_view text) override;
  void SetItemText(int id, int index, std::string_view text) override;
  std::string Text(int id) const;
  void SetText(int id, std::string_view text) override;
  // Only the drop-down lists take a new list, as only they are refilled.
  void ReplaceItems(int id, std::span<const std::string> items) override;
  std::optional<Rect> PanelRect(int id) const override;
  // No picture: the refresh draws nothing.
  DrawingSurface* BeginDrawing() override { return nullptr; }
  void EndDrawing() override {}

  // The control of an id, or null.
  const Control* ControlOf(int id) const;
  const std::map<int, Control>& Controls() const { return controls_; }

 private:
  Control* Find(int id);

  std::map<int, Control> controls_;
};

}  // namespace kiravo
