#include "server/matches/RoomCache.hpp"

namespace quillori::server {
namespace {

/// About 25 MB. A full cache starts afresh, which costs each match in play one parse.
constexpr std::size_t kCapacity = 1000;

}  // namespace

void RoomCache::remember(const rules::Room& room, const std::string& record) {
  if (entries_.size() == kCapacity && !entries_.contains(room.id)) entries_.clear();
  entries_[room.id] = {room, record};
}

const rules::Room* RoomCache::find(const std::string& id, const std::string& record) const {
  const auto entry = entries_.find(id);
  return entry != entries_.end() && entry->second.record == record ? &entry->second.room : nullptr;
}

}  // namespace quillori::server
