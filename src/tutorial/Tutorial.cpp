/*
 * Starts the lesson by opening this screen with TutorialMode as its mode.
 */
#include "tutorial/Tutorial.hpp"

#include "tutorial/TutorialMode.hpp"

namespace quillori::match {

void Tutorial::show(int /*background*/) {
  open<TutorialMode>();
}

}  // namespace quillori::match
