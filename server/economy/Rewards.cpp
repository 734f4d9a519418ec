#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "rules/Coins.hpp"
#include "server/Routes.hpp"
#include "server/accounts/Players.hpp"
#include "server/economy/Wallet.hpp"
#include "server/social/Network.hpp"

namespace quillori::server {
namespace {

namespace coins = rules::coins;

Json answerWith(Call& call, const std::string& message) {
  const Holdings holdings = holdingsOf(call.db, call.player);
  return Json{{"message", message},
              {"balance", {{"Balance", holdings.coins}, {kFiguresOrder, holdings.order}}}};
}

Json reward(Call& call, int amount, std::string_view deed) {
  pay(call.db, call.player, amount);
  return answerWith(call, fmt::format("You got {} coins for {}!", amount, deed));
}

/// Pays once for `name` in `room`; an empty room stands for the account's whole life.
JsonText rewardOnce(Call& call, std::string_view name, std::string_view room, int amount,
                    std::string_view deed) {
  const bool isFirst =
      call.db.change("INSERT OR IGNORE INTO claimed_rewards (player, reward, room) VALUES (?, ?, ?)",
                     {call.player, name, room});
  return isFirst ? reward(call, amount, deed)
                 : answerWith(call, fmt::format("Thank you! You already got your coins for {}.", deed));
}

/// A share names its match: one account's phones each share their own. An older game names none, and is paid
/// for the account's latest settled match.
JsonText rewardScoreShare(std::string_view name, Call& call) {
  const base::Field sent = call.params["roomid"];
  const auto named = sent.present() ? std::optional(sent.text(kMaxIdBytes)) : std::nullopt;
  const auto room = named
                        ? call.db.text("SELECT room FROM match_rewards WHERE player = ? AND room = ?",
                                       {call.player, *named})
                        : call.db.text("SELECT room FROM match_rewards WHERE player = ? ORDER BY rowid DESC",
                                       {call.player});
  if (!room) return answerWith(call, "Thank you! Finish a game to earn coins for sharing its score.");
  return rewardOnce(call, name, *room, coins::kScoreShare, "sharing this score");
}

/// The social network's user who sent the invitations: the session that the call names, or else the one that
/// the account is linked to.
std::optional<std::string> inviterOf(Call& call) {
  if (const auto token = call.params["accessToken"].optionalText()) {
    if (const auto user = ownerOf(call.state, *token)) return user->id;
  }
  return call.db.text("SELECT social_id FROM players WHERE id = ? AND social_id IS NOT NULL", {call.player});
}

/// Pays an account once for each friend whom its inviter has sent a request: those that the call names in
/// `to`, or, for an older game that names none, any of those it asked last (the most that one invitation
/// asks, among which are those it has just asked), up to `totalInvite`. So the call reads no more requests
/// than it may pay for, however many the inviter has sent.
JsonText rewardInvitations(Call& call) {
  const int most = std::min(call.params["totalInvite"].integer({.min = 0}), coins::kMaxInvitedFriendsPerCall);
  const base::Field to = call.params["to"];
  const auto named = to.present() ? to.list() : std::vector<base::Field>();
  if (std::ssize(named) > coins::kMaxInvitedFriendsPerCall) {
    to.fail(fmt::format("names more than {} friends", coins::kMaxInvitedFriendsPerCall));
  }
  const auto inviter = inviterOf(call);
  if (most == 0 || !inviter) return answerWith(call, "Invite a new friend to earn coins.");

  int friends = 0;
  const auto claim = [&](const std::string& receiver) {
    const bool isInvited =
        call.db.number("SELECT count(*) FROM social_requests WHERE receiver = ? AND sender = ?",
                       {receiver, *inviter}) > 0;
    if (isInvited && call.db.change("INSERT OR IGNORE INTO claimed_rewards (player, reward, room) "
                                    "VALUES (?, 'invited friend', ?)",
                                    {call.player, receiver})) {
      ++friends;
    }
  };
  if (to.present()) {
    for (const base::Field& receiver : named) {
      if (friends < most) claim(receiver.text(kMaxIdBytes));
    }
  } else {
    auto receivers =
        call.db.query("SELECT receiver FROM social_requests WHERE sender = ? ORDER BY sent DESC LIMIT ?",
                      {*inviter, std::int64_t{coins::kMaxInvitedFriendsPerCall}});
    while (friends < most && receivers.next()) {
      claim(receivers.text(0));
    }
  }
  call.furtherChanges = std::max(0, friends - 1);
  Json answer = friends == 0
                    ? answerWith(call, "Thank you! You already got your coins for inviting these friends.")
                    : reward(call, friends * coins::kInvitedFriend,
                             friends == 1 ? "inviting a friend" : "inviting your friends");
  // Every device of the account counts the same friends.
  answer["invitedFriends"] = invitedFriendsOf(call.db, call.player);
  return answer;
}

}  // namespace

void addRewards(Routes& routes) {
  routes.actions["addCoinsForInvitedFacebookFriend"] = rewardInvitations;
  routes.actions["addCoinsForFollowTwitter"] = [](Call& call) {
    return rewardOnce(call, "follow", "", coins::kFollow, "following Quillori");
  };
  routes.actions["addCoinsForTwitterShare"] = [](Call& call) {
    return rewardOnce(call, "recommend", "", coins::kRecommend, "recommending Quillori");
  };
  routes.actions["addCoinsForCBVideoRewards"] = [](Call& call) {
    return reward(call, coins::kRewardedVideo, "watching the video");
  };
  routes.actions["addSharedFacebookFinalGameScreen"] =
      std::bind_front(rewardScoreShare, "share on the network");
  routes.actions["addSharedTwitterFinalGameScreen"] =
      std::bind_front(rewardScoreShare, "share by short message");
  routes.actions["addSharedEmailFinalGameScreen"] = std::bind_front(rewardScoreShare, "share by mail");
}

}  // namespace quillori::server
