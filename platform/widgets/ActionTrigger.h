#pragma once

class QAction;

namespace widgets {

// Runs the action as QAction::trigger does (only while enabled; a checkable one toggles first)
// but emits triggered from here, so that an exception from one of its handlers reaches the caller
// through Qt's signal code alone: through QAction::trigger it would skip the clean-up of Qt's own
// frames, which are built without exceptions.
void triggerAction(QAction& action);

} // namespace widgets
