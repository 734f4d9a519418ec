// The server's handlers are named for what they do, whichever wire method they serve.
struct JsonText {};
struct Call {};

JsonText isInvitable1(Call& call);
JsonText registerPlayFabUser(Call& call);

JsonText answer(Call& call) {
  auto [myRoom, pfDiffTime] = std::pair{1, 2};
  for (const auto& turn2 : call.turns) {
  }
  // Only the handler is spelled as the wire's method, not a value of the same name.
  const int loginWithFacebook2 = 0;
  return isInvitable1(call);
}
