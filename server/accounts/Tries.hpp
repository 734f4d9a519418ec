#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

#include "server/Allowance.hpp"
#include "server/Settings.hpp"

namespace quillori::server {

/// The tries at an account's password or recovery code. An address that has failed at an account pays for its
/// further tries there from a bucket of wrong ones of its own, so that a stranger's guesses never cost the
/// owner at another address a sign-in. All the addresses together are bounded by two buckets of the
/// account's: one for the addresses that it remembers failing there, and one for the others, which only new
/// addresses can empty. So guesses spread over many addresses are bounded too, and the owner is shut out only
/// by an attack that brings new addresses faster than the second bucket refills.
class Tries {
 public:
  using Instant = Allowance::Instant;

  explicit Tries(const Limits& limits)
      : memory_(limits.addressFailureMemorySeconds),
        failures_(limits.addressFailureBurst, std::chrono::seconds(limits.addressFailureRefillSeconds)),
        afterFailures_(limits.accountBurst, std::chrono::seconds(limits.accountRefillSeconds)),
        others_(limits.accountBurst, std::chrono::seconds(limits.accountRefillSeconds)) {}

  /// Takes a try at `account` from `address`, if there is one.
  bool take(const std::string& account, const std::string& address, Instant now) {
    const auto pair = pairOf(account, address);
    const auto failed = lastFailures_.find(pair);
    if (failed == lastFailures_.end() || now - failed->second >= memory_) return others_.take(account, now);
    // Taken as the try is made, so that tries waiting for their digests together cannot overdraw it.
    return afterFailures_.hasLeft(account, now) && failures_.take(pair, now) &&
           afterFailures_.take(account, now);
  }

  /// Counts a wrong password or code from `address`. The first, which was a try of a new address, is also
  /// taken from the address's own bucket; the later ones were taken from it as they were tried.
  void fail(const std::string& account, const std::string& address, Instant now) {
    const auto pair = pairOf(account, address);
    const auto [failed, isFirst] = lastFailures_.try_emplace(pair, now);
    if (isFirst || now - failed->second >= memory_) failures_.take(pair, now);
    failed->second = now;
  }

  void forgetFull(Instant now) {
    std::erase_if(lastFailures_, [&](const auto& entry) { return now - entry.second >= memory_; });
    failures_.forgetFull(now);
    afterFailures_.forgetFull(now);
    others_.forgetFull(now);
  }

 private:
  static std::string pairOf(const std::string& account, const std::string& address) {
    return account + '\n' + address;
  }

  std::chrono::seconds memory_;
  std::unordered_map<std::string, Instant> lastFailures_;  ///< Of each address at each account.
  Allowance failures_;       ///< Of each address at each account, for its tries once it has failed there.
  Allowance afterFailures_;  ///< Of each account, for the addresses that have failed at it.
  Allowance others_;         ///< Of each account, for every other address.
};

}  // namespace quillori::server
