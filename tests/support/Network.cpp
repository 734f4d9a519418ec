/*
 * Carries the game's requests to the server over real HTTP while a test loses, delays, replaces or
 * alters the replies. A sent request is only recorded, matched against the rules and queued; a
 * later pump or flush carries it out and hands its result to the listener. Each exchange moves
 * through its stages to Answered, and all the disturbances work by changing its stage, fault or
 * result. Listeners are called from one place alone, the end of deliver().
 */
#include "support/Network.hpp"

#include <algorithm>

namespace quillori::test {

using namespace engine;

// One request on its way from send() to its listener. The base brings `over`, which marks an
// exchange that deliver() must pass by and then erase.
struct Network::Exchange : Job {
  std::shared_ptr<Record> record;
  HttpListener listener;
  Stage stage = Stage::Queued;
  Fault fault = Fault::None;
  // What the listener will get. It stays empty when the request or its reply is lost.
  HttpResult result;
  Task transfer;
};

RequestFilter::RequestFilter(std::string piece)
    : matches([piece = std::move(piece)](const HttpRequest& request) {
        return request.url.find(piece) != std::string::npos || request.body.find(piece) != std::string::npos;
      }) {}

std::vector<Network::Record> Network::requests(const RequestFilter& filter) const {
  std::vector<Record> found;
  for (const auto& record : records_) {
    if (filter.matches(record->request)) found.push_back(*record);
  }
  return found;
}

void Network::dropRequest(RequestFilter filter, int times) {
  rules_.push_back({std::move(filter), Fault::DropRequest, times});
}

void Network::dropReply(RequestFilter filter, int times) {
  rules_.push_back({std::move(filter), Fault::DropReply, times});
}

void Network::holdReply(RequestFilter filter, int times) {
  rules_.push_back({std::move(filter), Fault::HoldReply, times});
}

// Shares the fault of a dropped request: carry() skips the server either way, and the reply that
// applyRules() has put into the result is what the listener gets.
void Network::answer(RequestFilter filter, HttpResponse reply, int times) {
  rules_.push_back({std::move(filter), Fault::DropRequest, times, std::move(reply)});
}

int Network::countAt(Stage stage) const {
  return std::ranges::count_if(
      exchanges_, [=](const auto& exchange) { return !exchange->over && exchange->stage == stage; });
}

int Network::heldCount() const {
  return countAt(Stage::Held);
}

// Held replies and open long polls do not count, since neither moves on by itself.
bool Network::busy() const {
  return countAt(Stage::Queued) + countAt(Stage::Answered) > 0;
}

bool Network::listening() const {
  return countAt(Stage::UnderWay) > 0;
}

// Hands nothing over yet: the next pump does that.
void Network::release() {
  for (const auto& exchange : exchanges_) {
    if (exchange->stage == Stage::Held) exchange->stage = Stage::Answered;
  }
}

void Network::setOffline(bool offline) {
  offline_ = offline;
  for (const auto& exchange : exchanges_) {
    if (!offline || exchange->stage != Stage::UnderWay) continue;
    // Cancelled here, the poll gets no reply from the server, so its result stays empty and the
    // next pump reports it lost.
    exchange->transfer.cancel();
    exchange->stage = Stage::Answered;
  }
}

void Network::mend() {
  rules_.clear();
  tamper_ = nullptr;
  offline_ = false;
  // A request picks its fault when it is sent, so those that have not been answered yet lose theirs too.
  for (const auto& exchange : exchanges_) {
    if (exchange->stage != Stage::Queued && exchange->stage != Stage::UnderWay) continue;
    exchange->fault = Fault::None;
    exchange->result.reset();
  }
  release();
}

Task Network::send(HttpRequest request, HttpListener listener) {
  const auto exchange = std::make_shared<Exchange>();
  exchange->record = records_.emplace_back(std::make_shared<Record>(Record{std::move(request)}));
  exchange->listener = std::move(listener);
  // Captures a reference, because a shared pointer stored inside the exchange itself would keep it
  // alive for ever.
  exchange->onCancel = [&cancelled = *exchange] { cancelled.transfer.cancel(); };
  applyRules(*exchange);
  exchanges_.push_back(exchange);
  return Task(exchange);
}

// The first rule that matches and is not used up wins, and only that one is counted down. After
// dropRequest("/api/") and holdReply("/api/"), the first such request is dropped and the second
// one's reply is held.
void Network::applyRules(Exchange& exchange) {
  const auto rule = std::ranges::find_if(rules_, [&](const Rule& rule) {
    return rule.times != 0 && rule.filter.matches(exchange.record->request);
  });
  if (rule == rules_.end()) return;
  if (rule->times != kForever) --rule->times;
  exchange.fault = rule->fault;
  exchange.result = rule->reply;
}

void Network::carry(Exchange& exchange) {
  ++traffic_;
  if (offline_ || exchange.fault == Fault::DropRequest) {
    exchange.stage = Stage::Answered;
    return;
  }
  HttpRequest request = exchange.record->request;
  // A download whose reply is lost must leave no file.
  if (exchange.fault == Fault::DropReply) request.saveAs.clear();
  if (request.longPoll) request.timeout = kEndlessPoll;
  exchange.stage = Stage::UnderWay;
  exchange.transfer = http_->send(std::move(request), [&exchange](const HttpResult& result) {
    // The record takes the reply even where the listener will not, so a test can see what the
    // server did.
    exchange.record->reply = result;
    if (exchange.fault != Fault::DropReply) exchange.result = result;
    exchange.stage = exchange.fault == Fault::HoldReply ? Stage::Held : Stage::Answered;
  });
  // Finishes this request before the next one leaves, which keeps their order; a long poll stays
  // under way beyond this loop.
  while (http_->busy()) {
    http_->pump(100ms);
  }
  awaitNews();
}

/// Returns when every long poll has either been answered or is known to have nothing to tell.
void Network::awaitNews() {
  // A poll stops travelling when its reply comes in during a pump or when the server reports that
  // it holds the key. Polls therefore need the Idempotency-Key header.
  const auto isTravelling = [this](const auto& exchange) {
    return !exchange->over && exchange->stage == Stage::UnderWay &&
           !isHolding_(exchange->record->request.headers.at("Idempotency-Key"));
  };
  while (isHolding_ && std::ranges::any_of(exchanges_, isTravelling)) {
    http_->pump(1ms);
  }
}

void Network::flush(Duration limit) {
  deliver(limit, [](const HttpRequest& request) { return request.whileSuspended; });
}

void Network::pump(Duration wait) {
  deliver(wait, {});
}

void Network::deliver(Duration wait, const RequestFilter& wanted) {
  for (const auto& exchange : std::vector(exchanges_)) {
    if (!exchange->over && exchange->stage == Stage::Queued) carry(*exchange);
  }
  awaitNews();
  // Real waiting is needed only without a holding test, and not at all when an answer is ready to
  // be delivered.
  if (!isHolding_ && listening()) http_->pump(busy() ? 0ms : wait);
  // Walks a copy, since a listener may send again and so grow the list. Such new requests stay
  // queued until the next pump. Answers that a flush does not want also stay, for a later pump.
  for (const auto& exchange : std::vector(exchanges_)) {
    if (exchange->over || exchange->stage != Stage::Answered || !wanted.matches(exchange->record->request))
      continue;
    exchange->over = true;
    ++traffic_;
    if (tamper_ && exchange->result) tamper_(exchange->record->request, *exchange->result);
    if (exchange->listener) exchange->listener(exchange->result);
  }
  std::erase_if(exchanges_, [](const auto& exchange) { return exchange->over; });
}

}  // namespace quillori::test
