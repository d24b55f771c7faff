#pragma once

#include "platform/core/JsonValue.h"

#include <optional>

class QWidget;

// The JSON description of a filter panel that report forms send to the server: one member per
// visible and enabled filter editor, named after the control's component name, in the order the
// containers hold their children. Containers (plain panels and frames, group boxes, page controls
// and their pages) add nothing themselves and are walked whatever their own visibility, so the
// editors of a page that is not showing count. What each control adds:
// - check list: "<name>_marcados" and "<name>_desmarcados", the texts before the first " - " of
//   the ticked and the other items (trimmed; empty without " - ");
// - grid: per table view, an array with one object per row of its table (column name to the
//   combo item's index, -1 when absent, for combo columns; to the value as text for plain text
//   columns, those without a display Tag);
// - combo box and radio group: the chosen index, -1 when none;
// - date editor: the date as shown, empty without one;
// - check box: true or false;
// - text, mask and button editors: the text.
// Editors bound to a field, memos, spin, time and currency editors, image combos and the rest add
// nothing. A name written again keeps its first place and takes the new value.

// Creates the object when absent (emptying it when vaciar), then adds the panel's controls.
void MontaJSON(QWidget* panel, std::optional<core::JsonValue>& json, bool vaciar);
void AnadeControlJSON(QWidget* control, core::JsonValue& json);
void RecorreHijosJSON(QWidget* contenedor, core::JsonValue& json);
