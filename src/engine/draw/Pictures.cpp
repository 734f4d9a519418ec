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

bool Picture::needsLargerTop(const Canvas& canvas, Size pixels) {
  const bool tooSmall = topWidth_ < pixels.width * kLeastDetail || topHeight_ < pixels.height * kLeastDetail;
  if (!tooSmall || (topWidth_ == width_ && topHeight_ == height_)) return false;
  // A picture of what the window shows is drawn from the textures that the window has, rather than hold up
  // the game while their files are read again; one that only pictures show is read at the size they need.
  if (canvas.drawsStill()) return !shownInWindow_;
  // What passes its size as it pops in or out is drawn from the texture it has for that moment; what stays
  // larger, drawn at the same size in two frames in a row, gets a larger texture. It asks for that second
  // frame.
  const std::uint64_t frame = canvas.frame();
  if (frame != largerFrame_) {
    largerBefore_ = frame == largerFrame_ + 1 ? std::move(largerNow_) : std::vector<Size>{};
    largerNow_.clear();
    largerFrame_ = frame;
  }
  largerNow_.push_back(pixels);
  const bool stays = std::ranges::any_of(largerBefore_, [pixels](Size before) {
    return std::abs(before.width - pixels.width) < 0.01f && std::abs(before.height - pixels.height) < 0.01f;
  });
  awaitsLarger_ = !stays;
  return stays;
}

void Picture::sizeTop(const Canvas& canvas, Size pixels) {
  // Larger than the window shows it, a texture only takes memory; none is larger than the file.
  const float scale =
      std::min(1.f, std::max({canvas.pixelsPerUnit() / kFileScale, pixels.width / static_cast<float>(width_),
                              pixels.height / static_cast<float>(height_)}));
  topWidth_ = std::min(width_, static_cast<int>(std::ceil(static_cast<float>(width_) * scale)));
  topHeight_ = std::min(height_, static_cast<int>(std::ceil(static_cast<float>(height_) * scale)));
}

int Picture::levelFor(Size pixels) const {
  int level = 0;
  while (level < kMostHalvings && (topWidth_ >> (level + 1)) >= pixels.width * kLeastDetail &&
         (topHeight_ >> (level + 1)) >= pixels.height * kLeastDetail) {
    ++level;
  }
  return level;
}

const Texture* Picture::largest() const {
  return levels_.empty() ? nullptr : &levels_.begin()->second.texture;
}

const Texture* Picture::texture(Canvas& canvas, Size pixels) {
  awaitsLarger_ = false;
  if (broken_) return largest();
  if (levels_.empty() || needsLargerTop(canvas, pixels)) {
    if (width_ != 0) sizeTop(canvas, pixels);
    // Read at its own size only when it had to be read to learn whether it is a picture at all.
    std::optional<Bitmap> read = decoded_
                                     ? std::exchange(decoded_, std::nullopt)->shrunk(topWidth_, topHeight_)
                                     : Bitmap::load(file_, [&](int width, int height) {
                                         width_ = width;
                                         height_ = height;
                                         sizeTop(canvas, pixels);
                                         return std::pair{topWidth_, topHeight_};
                                       });
    if (!read) {
      broken_ = true;
      return largest();
    }
    if (use_ == Use::Mask) {
      for (Pixel& pixel : read->pixels) {
        pixel = {pixel.g, pixel.g, pixel.g, pixel.g};
      }
    }
    levels_.clear();
    levels_.emplace(0, Level{canvas.upload(*read)});
  }
  const int level = levelFor(pixels);
  auto found = levels_.find(level);
  if (found == levels_.end()) {
    // Halved from the nearest larger one, on the graphics card, as far as it is drawn.
    found = std::prev(levels_.lower_bound(level));
    for (int made = found->first; made < level; ++made) {
      found = levels_.emplace_hint(std::next(found), made + 1, Level{canvas.halve(found->second.texture)});
    }
  }
  found->second.lastFrame = canvas.frame();
  shownInWindow_ = shownInWindow_ || canvas.frame() != 0;
  return &found->second.texture;
}

void Picture::dropUnusedHalvings(std::uint64_t frame) {
  std::erase_if(levels_,
                [frame](const auto& level) { return level.first > 0 && level.second.lastFrame != frame; });
}

std::size_t Picture::bytes() const {
  std::size_t pixels = decoded_ ? decoded_->pixels.size() : 0;
  for (const auto& [level, made] : levels_) {
    pixels += static_cast<std::size_t>(made.texture.width) * made.texture.height;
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

void Pictures::dropUnusedHalvings(std::uint64_t frame) {
  for (auto& [key, entry] : entries_) {
    entry.picture->dropUnusedHalvings(frame);
  }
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
