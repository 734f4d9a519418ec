/*
 * Runs one HTTP request as a libcurl easy handle within a shared multi handle, and keeps the
 * outcome until report() passes it on. The constructor sets the handle up and joins it; body bytes
 * then arrive through receive(), which fills the response's body or a pending file, and finish()
 * settles the result and lets the handle go. A null handle means "not running", so a request that
 * could not start is reported along the same path as one that has ended, with its result still as
 * constructed.
 */
#include "engine/net/Exchange.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace quillori::engine {
namespace {

constexpr std::int64_t kMaxBodyBytes = 32 << 20;
constexpr std::int64_t kMaxDownloadBytes = 512 << 20;
constexpr long kMaxRedirects = 5;

/// The hosts that no proxy can reach, and then those that the user exempts.
std::string directHosts() {
  std::string hosts = "localhost,127.0.0.0/8,::1";
  for (const char* variable : {"no_proxy", "NO_PROXY"}) {
    const char* exempt = std::getenv(variable);
    if (!exempt) continue;
    // libcurl takes `*` as a wildcard only when it is the whole list, so it must not be appended
    // to the others.
    if (std::string_view(exempt) == "*") return exempt;
    hosts.append(",").append(exempt);
  }
  return hosts;
}

std::int64_t byteCount(CURL* handle, CURLINFO which) {
  curl_off_t bytes = 0;
  curl_easy_getinfo(handle, which, &bytes);
  // libcurl gives -1 for a length that it does not know, which counts as 0 here.
  return std::max<curl_off_t>(bytes, 0);
}

bool breaksLine(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

Exchange::Exchange(CURLM* multi, HttpRequest request, HttpListener listener)
    : multi_(multi), request_(std::move(request)), listener_(std::move(listener)) {
  // A line break would let a header's value write headers of its own.
  const auto unsafe = [](const auto& header) {
    return breaksLine(header.first) || breaksLine(header.second);
  };
  if (std::ranges::any_of(request_.headers, unsafe)) return;
  easy_.reset(curl_easy_init());
  if (!easy_) return;

  setAddress();
  setContents();
  // Returning anything but `count` makes libcurl abort the transfer, which is how receive()
  // refuses a body.
  const curl_write_callback write = [](char* bytes, std::size_t, std::size_t count, void* self) {
    return static_cast<Exchange*>(self)->receive({bytes, count}) ? count : 0;
  };
  curl_easy_setopt(easy_.get(), CURLOPT_WRITEFUNCTION, write);
  curl_easy_setopt(easy_.get(), CURLOPT_WRITEDATA, this);
  if (curl_multi_add_handle(multi_, easy_.get()) != CURLM_OK) easy_.reset();
}

void Exchange::setAddress() {
  CURL* easy = easy_.get();
  curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A request that began with https may not be redirected to plain http.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                   request_.url.starts_with("https:") ? "https" : "http,https");
  // For other methods than GET the redirect itself is the reply.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, static_cast<long>(request_.method == "GET"));
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, directHosts().c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
}

void Exchange::setContents() {
  CURL* easy = easy_.get();
  if (request_.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (request_.method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request_.method.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    // libcurl keeps the pointer and copies nothing, so request_ must hold the body unchanged while
    // the handle lives. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.body.data());
  }
  // Without this a large body would wait a round trip for the server's permission.
  headers_.reset(curl_slist_append(nullptr, "Expect:"));
  for (const auto& [name, value] : request_.headers) {
    curl_slist_append(headers_.get(), (name + ": " + value).c_str());
  }
  // The list is not copied either: headers_ has to outlive easy_.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.get());
}

void Exchange::readHead() {
  long status = 0;
  curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
  response_.status = static_cast<int>(status);
  total_ = byteCount(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);

  constexpr int kLastRequest = -1;
  curl_header* header = nullptr;
  while ((header = curl_easy_nextheader(easy_.get(), CURLH_HEADER, kLastRequest, header))) {
    std::string name = header->name;
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Names are stored in lower case, and a repeated header keeps only its last value.
    response_.headers[name] = header->value;
  }
}

bool Exchange::receive(std::string_view bytes) try {
  // The status must be known before the first byte is stored, because downloading() depends on it.
  if (received_ == 0) readHead();
  received_ += std::ssize(bytes);
  // The announced length counts too, so a 40 MiB body that is not a download is refused at its
  // first bytes, the limit being 32 MiB.
  if (std::max(received_, total_) > (downloading() ? kMaxDownloadBytes : kMaxBodyBytes)) return false;
  if (downloading()) {
    download().append(bytes);
  } else {
    response_.body += bytes;
  }
  return true;
} catch (const std::runtime_error&) {
  // Only the file throws this: the reply is coming, but the device cannot keep it.
  isUnstored_ = downloading();
  return false;
} catch (const std::exception&) {
  return false;
}

PendingFile& Exchange::download() {
  return download_ ? *download_ : download_.emplace(request_.saveAs);
}

void Exchange::finish(bool whole) {
  try {
    if (whole) {
      // Read here as well for a reply without a body, for which no bytes passed through receive().
      readHead();
      // An empty download has no pending file yet; download() makes one, so that there is
      // something to commit.
      if (downloading()) download().commit();
      result_ = std::move(response_);
    }
  } catch (const std::runtime_error&) {
    isUnstored_ = true;
  }
  // A failed write leaves response_ with its status and headers, since the move above was not
  // reached. They become the result, marked as unstored.
  if (isUnstored_) {
    response_.body.clear();
    response_.unstored = true;
    result_ = std::move(response_);
  }
  stop();
}

void Exchange::age(Duration elapsed) {
  if (!running()) return;
  const std::int64_t moved = received_ + byteCount(easy_.get(), CURLINFO_SIZE_UPLOAD_T);
  // Bytes in both directions count, so a slow transfer that keeps moving does not time out.
  stalled_ = std::exchange(moved_, moved) == moved ? stalled_ + elapsed : 0ms;
  if (stalled_ > request_.timeout) stop();
}

void Exchange::stop() {
  // The handle has to leave the multi handle before it is cleaned up.
  if (easy_) curl_multi_remove_handle(multi_, easy_.get());
  easy_.reset();
  download_.reset();
}

void Exchange::report() {
  // However many chunks came since the last call, they make one progress call, and it precedes the
  // result.
  if (!over && request_.onProgress && std::exchange(reported_, received_) != received_) {
    request_.onProgress(received_, total_);
  }
  if (over || running()) return;
  // Set before the call, so that a listener that leads back here is not told twice.
  over = true;
  if (listener_) listener_(result_);
}

}  // namespace quillori::engine
