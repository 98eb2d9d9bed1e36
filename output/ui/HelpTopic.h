#pragma once
// Help buttons of the output windows: the wait cursor while the help topic
// is opened by its context id.

namespace kv {

void ShowHelpTopic(int topicId);

} // namespace kv
