#include "engine/draw/Pictures.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <sys/stat.h>

namespace quillori::engine {
namespace {

/// A halved picture is used as long as it has at least this share of the pixels that it covers.
constexpr float kLeastDetail = 0.95f;
constexpr int kMostHalvings = 5;
/// Picture files are made at this many times their size in content units, so that they stay sharp in a
/// window of any usual size.
constexpr float kFileScale = 3;
/// The largest texture is this much larger than the picture at its size in content units, or than it was
/// first drawn, so that what pops in past its size and comes back needs no larger one.
constexpr float kHeadroom = 1.25f;

/// Changes whenever the file is rewritten or replaced. Empty when there is no such file.
std::string versionOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return "";
  return fmt::format("{} {} {}.{}", status.st_ino, status.st_size, status.st_mtim.tv_sec,
                     status.st_mtim.tv_nsec);
}

}  // namespace

bool Picture::decode() {
  if (!decoded_ && !broken_) decoded_ = Bitmap::load(file_);
  broken_ = !decoded_;
  if (broken_) return false;
  width_ = decoded_->width;
  height_ = decoded_->height;
  return true;
}

void Picture::fitTop(const Canvas& canvas, Size pixels) {
  // Larger than the window shows it, a texture only takes memory; one that is drawn larger than it was made
  // is made anew, up to the file's own size.
  const bool tooSmall = topWidth_ < pixels.width * kLeastDetail || topHeight_ < pixels.height * kLeastDetail;
  if (topWidth_ != 0 && (!tooSmall || (topWidth_ == width_ && topHeight_ == height_))) return;
  const float scale = std::min(1.f, kHeadroom * std::max({canvas.pixelsPerUnit() / kFileScale,
                                                          pixels.width / static_cast<float>(width_),
                                                          pixels.height / static_cast<float>(height_)}));
  topWidth_ = std::min(width_, static_cast<int>(std::ceil(static_cast<float>(width_) * scale)));
  topHeight_ = std::min(height_, static_cast<int>(std::ceil(static_cast<float>(height_) * scale)));
  levels_.clear();
}

int Picture::levelFor(Size pixels) const {
  int level = 0;
  while (level < kMostHalvings && (topWidth_ >> (level + 1)) >= pixels.width * kLeastDetail &&
         (topHeight_ >> (level + 1)) >= pixels.height * kLeastDetail) {
    ++level;
  }
  return level;
}

const Texture* Picture::texture(Canvas& canvas, Size pixels) {
  if (broken_) return levels_.empty() ? nullptr : &levels_.begin()->second;
  if (width_ != 0) {
    fitTop(canvas, pixels);
    if (const auto found = levels_.find(levelFor(pixels)); found != levels_.end()) return &found->second;
  }
  // Read at its own size only when it had to be read to learn whether it is a picture at all.
  std::optional<Bitmap> read = decoded_ ? std::exchange(decoded_, std::nullopt)->shrunk(topWidth_, topHeight_)
                                        : Bitmap::load(file_, [&](int width, int height) {
                                            width_ = width;
                                            height_ = height;
                                            fitTop(canvas, pixels);
                                            return std::pair{topWidth_, topHeight_};
                                          });
  if (!read) {
    broken_ = true;
    return levels_.empty() ? nullptr : &levels_.begin()->second;
  }
  const int level = levelFor(pixels);
  if (const auto found = levels_.find(level); found != levels_.end()) return &found->second;
  Bitmap bitmap = std::move(*read);
  if (use_ == Use::Mask) {
    for (Pixel& pixel : bitmap.pixels) {
      pixel = {pixel.g, pixel.g, pixel.g, pixel.g};
    }
  }
  // The smaller levels are made along the way, so that a picture that shrinks is not decoded again.
  for (int made = 0; made <= kMostHalvings && !levels_.contains(made); ++made, bitmap = bitmap.halved()) {
    if (made >= level) levels_.emplace(made, canvas.upload(bitmap));
  }
  return &levels_.at(level);
}

std::size_t Picture::bytes() const {
  std::size_t pixels = decoded_ ? decoded_->pixels.size() : 0;
  for (const auto& [level, texture] : levels_) {
    pixels += static_cast<std::size_t>(texture.width) * texture.height;
  }
  return pixels * sizeof(Pixel);
}

std::shared_ptr<Picture> Pictures::find(std::string_view path, Picture::Use use) {
  const bool isResource = !path.starts_with('/');
  const std::pair key{std::string(path), use};
  auto entry = entries_.find(key);
  if (entry == entries_.end() || !isResource) {
    const std::filesystem::path file = resources_ / path;
    const std::string version = versionOf(file);
    if (version.empty()) {
      if (isResource) missing_.insert(key.first);
      return nullptr;
    }
    if (entry == entries_.end() || entry->second.version != version) {
      auto picture = std::make_shared<Picture>(file, use);
      // Anything may have been downloaded, and the caller wants to know now.
      if (!isResource && !picture->decode()) return nullptr;
      entry = entries_.insert_or_assign(key, Entry{std::move(picture), version}).first;
    }
  }
  entry->second.lastUse = ++uses_;
  return entry->second.picture;
}

void Pictures::trim(std::size_t spareBytes) {
  std::vector<decltype(entries_)::iterator> unused;
  std::size_t bytes = 0;
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->second.picture.use_count() > 1) continue;
    unused.push_back(entry);
    bytes += entry->second.picture->bytes();
  }
  if (bytes <= spareBytes) return;
  std::ranges::sort(unused, {}, [](auto entry) { return entry->second.lastUse; });
  for (const auto entry : unused) {
    if (bytes <= spareBytes) break;
    bytes -= entry->second.picture->bytes();
    entries_.erase(entry);
  }
}

}  // namespace quillori::engine
