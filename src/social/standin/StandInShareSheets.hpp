#pragma once

#include "services/ShareSheets.hpp"

namespace quillori {

class App;

/// Stands in for the device's share sheets, mail form and rating dialog. What they send lands in the outbox.
class StandInShareSheets : public services::ShareSheets {
 public:
  explicit StandInShareSheets(App& app) : app_(app) {}

  bool canShow(services::ShareService) const override { return true; }
  void show(engine::Scope& scope, services::Share share, std::function<void(bool sent)> listener) override;
  void showRatingDialog(engine::Scope& scope) override;

 private:
  App& app_;
};

}  // namespace quillori
