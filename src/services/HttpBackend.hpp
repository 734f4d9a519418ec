/*
 * Declares the back-end that sends calls over HTTP and keeps the server time and clock difference
 * of the latest reply that carried a readable time.
 */
#pragma once

#include "services/Backend.hpp"

namespace quillori::services {

/// The back-end as `quillori-server` offers it (docs/PROTOCOL.md).
class HttpBackend final : public Backend {
 public:
  /// `url` is such as "http://127.0.0.1:5058".
  explicit HttpBackend(std::string url, std::string titleId = {});

  engine::Task send(engine::Scope& scope, const Call& call, ReplyListener listener) override;
  const std::string& getTitleId() const override { return titleId_; }
  std::optional<base::Date> serverTime() const override { return serverTime_; }
  std::chrono::seconds clockDifference() const override { return clockDifference_; }

 private:
  void compareClocks(const Reply& reply, std::chrono::seconds deviceTime);

  std::string url_;
  std::string titleId_;
  // Absent until a reply has brought a time; while it is, the zero in clockDifference_ does not
  // mean that the clocks agree.
  std::optional<base::Date> serverTime_;
  std::chrono::seconds clockDifference_{};
};

}  // namespace quillori::services
