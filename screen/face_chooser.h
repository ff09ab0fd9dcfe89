// The chooser on the calculator face: pick one entry of the catalog list.
#pragma once

#include <string>
#include <vector>

namespace korvane {

class Screen;

// Shows `entries` (catalog entries of up to 12 characters) on the USER face,
// 34 a page in two columns, and lets the user pick one. Enter on an entry
// answers its index and puts its text up to the first '.' into the label text
// (c.machine.st.label_text), the pending label name; Esc answers -1. The face is
// restored (restore_face) before returning when `restore` is set or after Esc.
// The "********" entries that separate the files of the label catalog cannot
// be chosen.
int face_chooser(Screen& c, const std::vector<std::string>& entries, bool restore);
// Draws the USER face and the first page of `entries` in its two columns,
// as the chooser shows them, for a dialog that lists and then asks.
void show_face_list(Screen& c, const std::vector<std::string>& entries);

}  // namespace korvane
