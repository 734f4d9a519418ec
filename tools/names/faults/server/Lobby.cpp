// The handlers serve the wire's actions under their names.
struct JsonText {};
struct Call {};

JsonText isInvitable1(Call& call);
JsonText myPuff(Call& call);

JsonText answer(Call& call) {
  auto [myRoom, pfDiffTime] = std::pair{1, 2};
  for (const auto& turn2 : call.turns) {
  }
  return isInvitable1(call);
}
