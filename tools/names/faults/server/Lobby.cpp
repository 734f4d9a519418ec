// The handlers serve the wire's actions under their names.
struct JsonText {};
struct Call {};

JsonText isInvitable1(Call& call);
JsonText myPuff(Call& call);

JsonText answer(Call& call) {
  auto [myRoom, pfDiffTime] = std::pair{1, 2};
  for (const auto& turn2 : call.turns) {
  }
  // Only the handler is spelled as the wire's action, not a value of the same name.
  const int useSpecialPower1 = 0;
  return isInvitable1(call);
}
