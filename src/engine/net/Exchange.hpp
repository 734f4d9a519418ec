#pragma once

#include <memory>
#include <optional>

#include <curl/curl.h>

#include "engine/Http.hpp"
#include "engine/core/PendingFile.hpp"

namespace quillori::engine {

/// One request and its reply, as a transfer of libcurl's. None of the application's code runs inside
/// libcurl's callbacks: they only gather what report() later hands on.
class Exchange : public Job {
 public:
  /// Joins `multi`, which must outlive it or its stop().
  Exchange(CURLM* multi, HttpRequest request, HttpListener listener);
  ~Exchange() override { stop(); }

  bool uses(const CURL* handle) const { return easy_.get() == handle; }
  bool running() const { return easy_ != nullptr; }
  bool longPoll() const { return request_.longPoll; }
  bool whileSuspended() const { return request_.whileSuspended; }

  /// The transfer has come to its end.
  void finish(bool whole);
  /// Counts time towards the time-out, which starts again whenever bytes have moved.
  void age(Duration elapsed);
  /// Drops the connection and any half of a download.
  void stop();
  /// Tells the listeners of any progress, and of the result once there is one.
  void report();

 private:
  struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };

  void setAddress();
  void setContents();
  void readHead();
  bool receive(std::string_view bytes);
  bool downloading() const { return !request_.saveAs.empty() && response_.ok(); }
  PendingFile& download();

  CURLM* multi_;
  HttpRequest request_;
  HttpListener listener_;
  std::unique_ptr<curl_slist, CurlDeleter> headers_;
  std::unique_ptr<CURL, CurlDeleter> easy_;
  HttpResponse response_;
  std::optional<PendingFile> download_;
  HttpResult result_;
  /// The reply came, but its download could not be written.
  bool isUnstored_ = false;
  std::int64_t received_ = 0;
  std::int64_t reported_ = 0;
  std::int64_t total_ = 0;
  std::int64_t moved_ = 0;
  Duration stalled_ = 0ms;
};

}  // namespace quillori::engine
