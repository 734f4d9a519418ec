/*
 * Opens the tutorial as its own mode, whatever background number is passed in.
 */
#include "tutorial/uTutorial.hpp"

#include "tutorial/TutorialMode.hpp"

namespace quillori::match {

void uTutorial::show(int /*backGround*/) {
  open<TutorialMode>();
}

}  // namespace quillori::match
