/*
 * Builds a map of controls from the form template once, then answers reads and writes against that
 * map alone. Reads go through ControlOf and writes through Find, and both give null for an id that
 * is not in the map. So an absent control reads as an empty or -1 result, and writing to it does
 * nothing. No method adds or removes a control after construction.
 */
#include "tests/support/headless_form.h"

namespace kiravo {

HeadlessForm::HeadlessForm(const std::set<int>& missing) {
  for (const ControlTemplate& row : FormTemplate) {
    // Rows with NoId cannot be looked up, so they get no entry.
    if (row.id == NoId || missing.contains(row.id)) continue;
    Control control{row.kind, {}, -1, std::string(row.text)};
    for (std::string_view item : row.items) control.items.emplace_back(item);
    // emplace keeps the first row if an id occurs twice.
    controls_.emplace(row.id, std::move(control));
  }
}

const HeadlessForm::Control* HeadlessForm::ControlOf(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : &it->second;
}

HeadlessForm::Control* HeadlessForm::Find(int id) {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : &it->second;
}

bool HeadlessForm::HasControl(int id) const { return ControlOf(id) != nullptr; }

// -1 means either no selection or no such control; HasControl tells them apart.
int HeadlessForm::Selection(int id) const {
  const Control* c = ControlOf(id);
  return c ? c->selection : -1;
}

int HeadlessForm::ItemCount(int id) const {
  const Control* c = ControlOf(id);
  return c ? static_cast<int>(c->items.size()) : 0;
}

std::string HeadlessForm::ItemText(int id, int index) const {
  const Control* c = ControlOf(id);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
  return c->items[static_cast<std::size_t>(index)];
}

void HeadlessForm::Select(int id, int index) {
  Control* c = Find(id);
  if (!c) return;
  // An index outside the items clears the selection: with three items, 2 is kept, while 3 and -2
  // both become -1.
  c->selection = index >= 0 && index < static_cast<int>(c->items.size()) ? index : -1;
}

void HeadlessForm::AppendItem(int id, std::string_view text) {
  if (Control* c = Find(id)) c->items.emplace_back(text);
}

void HeadlessForm::SetItemText(int id, int index, std::string_view text) {
  Control* c = Find(id);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return;
  c->items[static_cast<std::size_t>(index)] = std::string(text);
}

std::string HeadlessForm::Text(int id) const {
  const Control* c = ControlOf(id);
  return c ? c->text : std::string();
}

void HeadlessForm::SetText(int id, std::string_view text) {
  if (Control* c = Find(id)) c->text = std::string(text);
}

void HeadlessForm::ReplaceItems(int id, std::span<const std::string> items) {
  Control* c = Find(id);
  if (!c || c->kind != ControlKind::ComboBox) return;
  c->items.assign(items.begin(), items.end());
  // The old index could point at a different item or past the end of the new list, so it is
  // dropped even when the items are unchanged.
  c->selection = -1;
}

std::optional<Rect> HeadlessForm::PanelRect(int id) const {
  const Control* c = ControlOf(id);
  if (!c || c->kind != ControlKind::KeyboardPanel) return std::nullopt;
  // Control stores no geometry, so the template row is looked up again; the id came from a
  // FormTemplate row, hence no null check.
  const ControlTemplate* row = FindControlTemplate(id);
  return DialogUnitsToPixels(row->x, row->y, row->width, row->height);
}

}  // namespace kiravo
