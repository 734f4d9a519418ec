#pragma once

namespace quillori::alertNumbers {

inline constexpr int kLobbyLoad = 33;
inline constexpr int kLobbyRooms = 32;
/// The same question as the lobby's, asked from the menu.
inline constexpr int kMenuRooms = kLobbyRooms;
inline constexpr int kFriendList = 33;
inline constexpr int kFavourites = kLobbyLoad;
inline constexpr int kChat = kNoSuchPlace;
inline constexpr int kForgotten = 71;
inline constexpr int kStore = 60;

}  // namespace quillori::alertNumbers
