#pragma once

#include <vector>

#include "engine/Display.hpp"
#include "engine/Task.hpp"
#include "engine/Transition.hpp"

namespace quillori::engine {

/// A transition under way: it knows where each property stands at a given time.
class Tween : public Job {
 public:
  Tween(Object object, Transition transition);

  const Object& object() const { return object_; }
  const Transition& transition() const { return transition_; }
  bool endless() const { return transition_.iterations == kForever; }
  /// Whether it changes anything on screen, rather than serving as a timer.
  bool animates() const { return !tracks_.empty() || transition_.onProgress; }

  /// Takes the values to start from.
  void begin(Duration now);
  Duration end() const { return began_ + transition_.time * transition_.iterations; }
  void showAt(Duration now);

 private:
  struct Track {
    void (*set)(const Object&, float);
    float from;
    float to;
  };

  float progressAt(Duration now) const;

  Object object_;
  Transition transition_;
  Duration began_ = 0ms;
  std::vector<Track> tracks_;
};

}  // namespace quillori::engine
