/*
 * Loads a rig and plays its looping track on display objects. create() reads the file and hands
 * the parsed rig to a node, whose build() hangs one image per slot on groups that stand for bones.
 * Each group and image is bound to its part of the rig, and step() poses the bound objects for the
 * current time. A Skeleton is only a handle: without a node behind it, its duration is zero and
 * stepping does nothing.
 */
#include "engine/Skeleton.hpp"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/Engine.hpp"
#include "engine/skeleton/Rig.hpp"
#include "engine/widgets/Widget.hpp"

namespace quillori::engine {
namespace {

using Seconds = std::chrono::duration<float>;

void strike(const Object& object, const Rig::Pose& pose) {
  object.setPosition(pose.position);
  object.setRotation(pose.rotation);
  object.setScale(pose.scale.x, pose.scale.y);
  object.setAlpha(pose.alpha);
}

/// The order of drawing is not that of the bones, so a bone cannot simply be one group. Each picture hangs on
/// a chain of groups instead, which it shares with the picture before it as far as their bones agree.
class SkeletonNode : public Node {
 public:
  SkeletonNode(Engine& engine, Rig rig, std::string_view imageFolder)
      : Node(engine), rig_(std::move(rig)), imageFolder_(imageFolder) {}

  void build(const Group& self) {
    for (const Rig::Slot& slot : rig_.slots) {
      // No separator is added, so the folder must bring its own final slash.
      const std::string picture = imageFolder_ + slot.attachment + ".png";
      bind(groupFor(slot.parent, self).addImage(picture, slot.size), slot);
    }
  }

  Duration duration() const { return std::chrono::round<Duration>(Seconds(rig_.duration)); }

  void step(Duration elapsed) {
    // Wraps at the end of the loop: at 900 ms of 1000, a step of 250 leads to 150.
    time_ = (time_ + elapsed) % duration();
    for (const auto& [object, part] : bindings_) {
      // Parts without tracks keep the setup pose that bind() gave them.
      if (!part->tracks.empty()) strike(object, part->poseAt(Seconds(time_).count()));
    }
  }

 private:
  struct Binding {
    Object object;
    // Points into the node's own rig_, whose slots and bones must therefore stay unchanged after
    // build().
    const Rig::Part* part;
  };

  void bind(const Object& object, const Rig::Part& part) {
    strike(object, part.setup);
    bindings_.push_back({object, &part});
  }

  Group groupFor(std::optional<std::size_t> index, const Group& self) {
    // A part without a parent bone hangs directly on the skeleton.
    if (!index) return self;
    const Rig::Part& bone = rig_.bones[*index];
    const Group parent = groupFor(bone.parent, self);
    const std::vector<Object> siblings = parent.children();
    for (const auto& [object, part] : bindings_) {
      // Only the parent's last child may be reused, since adding to an earlier group would draw
      // the picture beneath later ones. Slots on sibling bones A, B and A thus make three groups;
      // both groups for A are bound to the same bone and move alike.
      if (part == &bone && !siblings.empty() && object == siblings.back()) return Group(object.node());
    }
    const Group group = parent.addGroup();
    bind(group, bone);
    return group;
  }

  Rig rig_;
  std::string imageFolder_;
  std::vector<Binding> bindings_;
  Duration time_ = 0ms;
};

// The handler covers the whole function, so a missing file and a parsing error both come out with
// the file's name.
Rig loadRig(const std::filesystem::path& file) try {
  const auto text = readFile(file);
  if (!text) throw std::runtime_error("there is no such file");
  return Rig::parse(*text);
} catch (const std::runtime_error& error) {
  throw std::runtime_error(fmt::format("Cannot load the skeleton {}: {}", file.string(), error.what()));
}

}  // namespace

Skeleton Skeleton::create(const Group& parent, std::string_view file, std::string_view imageFolder,
                          const Placement& at) {
  // An empty parent gives an empty handle before the file is even read.
  if (!parent) return {};
  Rig rig = loadRig(parent.node()->engine().areas().resources / file);
  return addWidget<Skeleton, SkeletonNode>(parent, at, std::move(rig), imageFolder);
}

Duration Skeleton::duration() const {
  const auto skeleton = nodeAs<SkeletonNode>(*this);
  return skeleton ? skeleton->duration() : 0ms;
}

void Skeleton::step(Duration elapsed) const {
  if (const auto skeleton = nodeAs<SkeletonNode>(*this)) skeleton->step(elapsed);
}

}  // namespace quillori::engine
