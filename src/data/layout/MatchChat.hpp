#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The chat screen and the header's chat input.
namespace quillori::data::MATCHCHAT {

inline constexpr Backdrop<Picture> BG{{384, 568, "images/12ingame/bg_chat.jpg"},
                                      {337.5F, 730.8F, "images/12ingame/bg_chatX.jpg"}};

// The pieces of a speech bubble, drawn at half size. The letters name the left or right bubble, its left or
// right column, and the top, middle or bottom; both bubbles share the middle column, M.
inline constexpr Picture LLT{32, 30, "images/12ingame/frame_chatbub_llt.png"};
inline constexpr Picture LLM{34, 9, "images/12ingame/frame_chatbub_llm.png"};
inline constexpr Picture LLB{50, 70, "images/12ingame/frame_chatbub_llb.png"};
inline constexpr Picture LRT{34, 30, "images/12ingame/frame_chatbub_lrt.png"};
inline constexpr Picture LRM{36, 9, "images/12ingame/frame_chatbub_lrm.png"};
inline constexpr Picture LRB{36, 70, "images/12ingame/frame_chatbub_lrb.png"};
inline constexpr Picture MT{47, 30, "images/12ingame/frame_chatbub_mt.png"};
inline constexpr Picture MC{47, 7, "images/12ingame/frame_chatbub_mc.png"};
inline constexpr Picture MB{47, 70, "images/12ingame/frame_chatbub_mb.png"};
inline constexpr Picture RLT{34, 30, "images/12ingame/frame_chatbub_rlt.png"};
inline constexpr Picture RLM{36, 9, "images/12ingame/frame_chatbub_rlm.png"};
inline constexpr Picture RLB{36, 70, "images/12ingame/frame_chatbub_rlb.png"};
inline constexpr Picture RRT{32, 30, "images/12ingame/frame_chatbub_rrt.png"};
inline constexpr Picture RRM{34, 9, "images/12ingame/frame_chatbub_rrm.png"};
inline constexpr Picture RRB{50, 70, "images/12ingame/frame_chatbub_rrb.png"};

inline constexpr TextObjectRecord MESSAGE{14, {0, 0, 0}};
inline constexpr TextBoxRecord TBCHAT{128, 36, 18};
inline constexpr ButtonRecord BSEND{54, 40, "images/12ingame/butt_sendch1.png",
                                    "images/12ingame/butt_sendch2.png", "bSend"};

inline constexpr auto kRecords =
    std::tie(BG, LLT, LLM, LLB, LRT, LRM, LRB, MT, MC, MB, RLT, RLM, RLB, RRT, RRM, RRB, BSEND);

}  // namespace quillori::data::MATCHCHAT
