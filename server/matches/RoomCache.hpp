#pragma once

#include <string>
#include <unordered_map>

#include "rules/Room.hpp"

namespace quillori::server {

/// Spares a turn from parsing the room that the last turn wrote, which would be a fifth of its cost. A room
/// is only taken from here while its record is, byte for byte, what the database holds, so neither an undone
/// transaction nor another writer can make it wrong.
class RoomCache {
 public:
  void remember(const rules::Room& room, const std::string& record);
  /// The room that `record` spells out, if it is known. Good until the next `remember`.
  const rules::Room* find(const std::string& id, const std::string& record) const;

 private:
  struct Entry {
    rules::Room room;
    std::string record;
  };

  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace quillori::server
