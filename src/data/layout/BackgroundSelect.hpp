/*
 * Lists the picker's twelve backgrounds, each as a button with the cover for its locked state, and
 * a separate lock picture. A tile is known by its place in BG, since the buttons all carry the
 * identifier bBG. The table and TABLE::BG therefore have to be reordered and extended together.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The background picker.
namespace quillori::data::BACKGROUNDSELECT {

/// A background in the picker, and the cover that lies over it while it is locked.
struct Tile {
  // In BG the files ending in 1 and 2 are this button's two pictures.
  ButtonRecord button;
  // The file ending in 3. It has the button's size, so it covers the tile exactly.
  Picture locked;
};

// One size for buttons and covers alike; changing it here resizes all twelve tiles and keeps each
// pair matched.
inline constexpr Size kTile{90, 120};
/// In the order of TABLE::BG.
inline constexpr std::array<Tile, 12> BG{{
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg1rice1.png", "images/11battletrans/butt_bg1rice2.png",
      "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg1rice3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg2tanahlot1.png",
      "images/11battletrans/butt_bg2tanahlot2.png", "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg2tanahlot3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg3bamboo1.png",
      "images/11battletrans/butt_bg3bamboo2.png", "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg3bamboo3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg4surf1.png", "images/11battletrans/butt_bg4surf2.png",
      "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg4surf3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg5quilboy1.png",
      "images/11battletrans/butt_bg5quilboy2.png", "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg5quilboy3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg6beach1.png", "images/11battletrans/butt_bg6beach2.png",
      "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg6beach3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg7barong1.png",
      "images/11battletrans/butt_bg7barong2.png", "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg7barong3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg8amed1.png", "images/11battletrans/butt_bg8amed2.png",
      "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg8amed3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg9frangipani1.png",
      "images/11battletrans/butt_bg9frangipani2.png", "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg9frangipani3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg10sunset1.png",
      "images/11battletrans/butt_bg10sunset2.png", "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg10sunset3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg11boat1.png", "images/11battletrans/butt_bg11boat2.png",
      "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg11boat3.png"}},
    {{kTile.W, kTile.H, "images/11battletrans/butt_bg12dance1.png",
      "images/11battletrans/butt_bg12dance2.png", "bBG"},
     {kTile.W, kTile.H, "images/11battletrans/butt_bg12dance3.png"}},
}};
// Much smaller than a tile: centred on one, it leaves (90 - 28) / 2 = 31 at the sides and (120 -
// 28) / 2 = 46 above and below.
inline constexpr Picture LOCKED{28, 28, "images/11battletrans/obj_locked.png"};

// BG goes in as a single element, an array of Tile, so code that walks this tuple has to look
// inside each tile to reach its button and its cover.
inline constexpr auto kRecords = std::tie(BG, LOCKED);

}  // namespace quillori::data::BACKGROUNDSELECT
