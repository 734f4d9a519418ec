/*
 * Reads a skeleton from JSON into a Rig and works out how a part is posed at a given time. Bones
 * are read first, then slots, then tracks, since each refers by name to parts that have been read
 * before; a faulty field throws with its path, such as `bones[2].parent`. Parents become indices,
 * so bones must keep their order afterwards. For playback, poseAt() starts from the setup pose and
 * applies the value of each track to it; a part is not combined with its parent here.
 */
#include "engine/skeleton/Rig.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace quillori::engine {
namespace {

using nlohmann::json;
using Property = Rig::Property;

// A row of a table for Entry::choice(), which also searches bones and slots, as they have a `name`
// too.
template <class Value>
struct Named {
  std::string_view name;
  Value value;
};

constexpr Named<Property> kBoneProperties[] = {{"x", Property::X},
                                               {"y", Property::Y},
                                               {"rotation", Property::Rotation},
                                               {"scaleX", Property::ScaleX},
                                               {"scaleY", Property::ScaleY}};
constexpr Named<Property> kSlotProperties[] = {{"alpha", Property::Alpha}};
constexpr Named<std::optional<Easing>> kEasings[] = {{"linear", Easing::Linear},
                                                     {"inOutSine", Easing::InOutSine},
                                                     {"outCubic", Easing::OutCubic},
                                                     {"step", std::nullopt}};
constexpr float kShortestLoop = 0.001;

/// An object of the file, which knows where it stands so that an error can say so.
struct Entry {
  // Refers into the parsed document, which must outlive the entry.
  const json& object;
  std::string path;

  [[noreturn]] void reject(std::string_view field, std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}{} {}", path, field, problem));
  }

  bool has(const char* field) const { return object.contains(field); }

  template <class Value>
  Value get(const char* field, std::optional<Value> fallback = std::nullopt) const try {
    // The fallback serves only for an absent field; one that is present with the wrong type is
    // still rejected.
    return fallback && !has(field) ? *fallback : object.at(field).get<Value>();
  } catch (const json::exception&) {
    reject(field, has(field) ? "is of the wrong kind" : "is missing");
  }

  std::vector<Entry> list(const char* field) const {
    // The order matters: `[]` on a const object must not be given a missing key.
    if (!has(field) || !object[field].is_array()) reject(field, "must be a list");
    std::vector<Entry> entries;
    for (const json& item : object[field]) {
      // An item that is no object gets through here, but has() is false for it, so its first
      // required field is reported as missing.
      entries.push_back({item, fmt::format("{}[{}].", field, entries.size())});
    }
    return entries;
  }

  /// The place, among things with names, of the one that the field names.
  std::size_t choice(const char* field, const auto& choices) const {
    const auto name = get<std::string>(field);
    // When a name occurs twice, the first one is found. The result is an index, which stays valid
    // while the vector grows.
    const auto found = std::ranges::find_if(choices, [&](const auto& choice) { return choice.name == name; });
    if (found == std::end(choices)) reject(field, fmt::format("names the unknown \"{}\"", name));
    return found - std::begin(choices);
  }
};

Rig::Part readPart(const Entry& entry) {
  return {.name = entry.get<std::string>("name"),
          .setup = {.position = {entry.get<float>("x", 0), entry.get<float>("y", 0)},
                    .rotation = entry.get<float>("rotation", 0),
                    .scale = {entry.get<float>("scaleX", 1), entry.get<float>("scaleY", 1)}}};
}

Rig::Slot readSlot(const Entry& entry, const Rig& rig) {
  Rig::Slot slot{readPart(entry),
                 entry.get<std::string>("attachment"),
                 {entry.get<float>("width"), entry.get<float>("height")}};
  // A slot must name its bone, whereas a bone may do without a parent.
  slot.parent = entry.choice("bone", rig.bones);
  slot.setup.alpha = entry.get<float>("alpha", 1);
  return slot;
}

Rig::Track readTrack(const Entry& entry, const auto& properties) {
  // There are three outcomes: no `easing` field gives InOutSine, "step" gives an absent easing,
  // and other names give their own curve.
  Rig::Track track{
      .property = properties[entry.choice("property", properties)].value,
      .easing = entry.has("easing") ? kEasings[entry.choice("easing", kEasings)].value : Easing::InOutSine};
  // Each key is a pair of time and value, as in `[[0, 0], [1.5, 90]]`.
  for (const auto& [time, value] : entry.get<std::vector<std::pair<float, float>>>("keys")) {
    track.keys.push_back({time, value});
  }
  // valueAt() relies on both: it reads the first key unasked and searches by halves. Two keys with
  // equal times are allowed and make the value jump.
  if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &Rig::Key::time)) {
    entry.reject("keys", "must hold at least one key, in the order of their times");
  }
  return track;
}

}  // namespace

Rig Rig::parse(std::string_view text) {
  // Malformed text gives a discarded value instead of an exception, and that is no object either,
  // so one test covers both.
  const json document = json::parse(text, nullptr, false);
  if (!document.is_object()) throw std::runtime_error("it is no JSON object");
  const Entry file{document, ""};

  Rig rig{.duration = file.get<float>("duration")};
  if (rig.duration < kShortestLoop) file.reject("duration", "must be above 0");
  for (const Entry& entry : file.list("bones")) {
    Part bone = readPart(entry);
    // The bone is not in the list yet, so it can name neither itself nor a later one. This rules
    // out cycles, and a pass in order meets parents before their children.
    if (entry.has("parent")) bone.parent = entry.choice("parent", rig.bones);
    rig.bones.push_back(std::move(bone));
  }
  for (const Entry& entry : file.list("slots")) {
    rig.slots.push_back(readSlot(entry, rig));
  }
  for (const Entry& entry : file.list("tracks")) {
    // A track that names both a slot and a bone goes to the slot. Slots accept only alpha, and
    // bones everything but alpha.
    if (entry.has("slot")) {
      rig.slots[entry.choice("slot", rig.slots)].tracks.push_back(readTrack(entry, kSlotProperties));
    } else {
      rig.bones[entry.choice("bone", rig.bones)].tracks.push_back(readTrack(entry, kBoneProperties));
    }
  }
  return rig;
}

// Before the first key its value holds, and after the last key that one's. Between keys (0, 0) and
// (2, 10) with a linear curve, time 0.5 is a quarter of the way and gives 2.5.
float Rig::Track::valueAt(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = next[-1];
  if (next == keys.end() || !easing) return last.value;
  // The divisor is above 0 even among keys of equal time, because `next` is later than `time` and
  // `last` is not.
  return std::lerp(last.value, next->value, ease(*easing, (time - last.time) / (next->time - last.time)));
}

// Positions and rotations are added to the setup pose and scales multiply it, so a setup scale of
// 2 and a track value of 1.5 give 3, while alpha replaces it. The time is used as given, without
// being wrapped to the duration.
Rig::Pose Rig::Part::poseAt(float time) const {
  Pose pose = setup;
  for (const Track& track : tracks) {
    const float value = track.valueAt(time);
    switch (track.property) {
      case Property::X: pose.position.x += value; break;
      case Property::Y: pose.position.y += value; break;
      case Property::Rotation: pose.rotation += value; break;
      case Property::ScaleX: pose.scale.x *= value; break;
      case Property::ScaleY: pose.scale.y *= value; break;
      case Property::Alpha: pose.alpha = value; break;
    }
  }
  return pose;
}

}  // namespace quillori::engine
