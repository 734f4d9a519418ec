#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Scope.hpp"

namespace quillori::services {

enum class ShareService { SocialNetwork, Microblog, Mail };

struct Share {
  ShareService service = ShareService::Mail;
  /// These two are for mail only.
  std::string to;
  std::string subject;
  std::string message;
  /// An absolute path; empty for none.
  std::filesystem::path picture;
};

/// The device's share sheets, mail form and rating dialog. Each closes with its scope.
class ShareSheets {
 public:
  virtual ~ShareSheets() = default;

  virtual bool canShow(ShareService service) const = 0;
  /// The player may change the texts. The listener is called once, never inside this call.
  virtual void show(engine::Scope& scope, Share share, std::function<void(bool sent)> listener) = 0;
  virtual void showRatingDialog(engine::Scope& scope) = 0;
};

}  // namespace quillori::services
