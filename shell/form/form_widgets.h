// The form's controls by id, and the board's reach into them: selections, items, texts, panel
// rectangles and the drawing of the panels.
#pragma once

#include <QLabel>
#include <QWidget>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/board_form.h"

namespace kiravo {

class FormCanvas;

// Selections and items changed through BoardForm notify nobody, so they start no refresh.
class FormWidgets final : public BoardForm {
 public:
  // Builds the 63 controls of the template as children of the form; the keyboard panels show the
  // canvas's picture.
  FormWidgets(QWidget& form, FormCanvas& canvas);
  FormWidgets(const FormWidgets&) = delete;
  FormWidgets& operator=(const FormWidgets&) = delete;

  // The widget of a control id, owned by the form; null when the form lacks it.
  QWidget* Control(int id) const;
  template <class Widget>
  Widget* ControlAs(int id) const {
    return qobject_cast<Widget*>(Control(id));
  }
  const std::map<int, QWidget*>& Controls() const { return controls_; }
  // The information line at the bottom of the form; it has no id.
  QLabel* InformationLabel() const { return informationLabel_; }

  bool HasControl(int id) const override;
  int Selection(int id) const;
  int ItemCount(int id) const override;
  std::string ItemText(int id, int index) const override;
  void Select(int id, int index) override;
  void AppendItem(int id, std::string_view text) override;
  void SetItemText(int id, int index, std::string_view text) override;
  void ReplaceItems(int id, std::span<const std::string> items) override;
  std::string Text(int id) const;
  void SetText(int id, std::string_view text) override;
  std::optional<Rect> PanelRect(int id) const override;
  DrawingSurface* BeginDrawing() override;
  void EndDrawing() override;
  void PanelDrawn(int id) override;

 private:
  FormCanvas& canvas_;
  std::map<int, QWidget*> controls_;
  QLabel* informationLabel_ = nullptr;
};

}  // namespace kiravo
