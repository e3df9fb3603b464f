#pragma once

class QListWidget;
class QWidget;

namespace tavrin {

// Alt+Up and Alt+Down, wherever the focus is on `screen`, choose the entry above or below in
// `list` as a click would: the focused field is committed first (a refusal keeps everything
// as it is), and the focus stays in the field afterwards.
void installListStepKeys(QWidget* screen, QListWidget* list);

} // namespace tavrin
