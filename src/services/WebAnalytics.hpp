#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Random.hpp"
#include "engine/Scope.hpp"

namespace quillori::services {

/// Posts events and screen views to the web analytics. Replies are ignored, nothing is sent again, and hits
/// made before init() are dropped.
class WebAnalytics {
 public:
  /// What every hit says about its sender.
  struct Sender {
    std::string endpoint;
    std::string applicationId;
    std::string applicationName;
    std::string applicationVersion;
    std::string deviceModel;
    std::string language;
    std::string trackingId;
  };

  /// The scope owns the hits under way.
  explicit WebAnalytics(engine::Scope& scope) : scope_(scope) {}

  /// Draws a new client id.
  void init(Sender sender, base::Random& random);
  void logEvent(std::string_view category, std::string_view action, std::string_view label);
  void logScreenName(std::string_view screen);

 private:
  void post(std::string_view type, std::string_view details);

  engine::Scope& scope_;
  std::optional<Sender> sender_;
  std::string clientId_;
};

}  // namespace quillori::services
