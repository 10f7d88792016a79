// The form's widgets built from the rows of its template: kind, place, text, fixed items, state.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "board/form_template.h"
#include "shell/form/form_pictures.h"

namespace kiravo {

// The closed field of a drop-down list: the height the template's rows leave it, for an 8 pt font.
inline constexpr int ComboFieldHeight = 21;

// A control's rectangle on the form in pixels. A drop-down list's template height is that of its
// open list, so the widget gets the height of its closed field.
QRect ControlGeometry(const ControlTemplate& row);

// The widget of one template row, a child of form; the seven chord panels are ChordPanelWidgets.
// Hidden controls stay hidden and disabled ones disabled; drop-down lists start without a
// selection.
QWidget* CreateFormControl(const ControlTemplate& row, QWidget& form, const QImage& formPicture,
                           const FormPictures& pictures);

// Widens a drop-down list's open list so that its item at index shows whole; never narrows it.
void WidenPopupFor(QComboBox& combo, int index);

// The object name a control's widget carries, from its id.
QString ControlName(int id);

// A font whose texts fit the template's controls at 96 dpi.
QFont FormFont();

}  // namespace kiravo
