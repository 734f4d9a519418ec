#include "tutorial/Tutorial.hpp"

#include "tutorial/TutorialMode.hpp"

namespace quillori::match {

void Tutorial::show(int /*backGround*/) {
  open<TutorialMode>();
}

}  // namespace quillori::match
