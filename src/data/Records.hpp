#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The kinds of record that the layout tables are made of. Sizes are in content units and paths are relative
// to the resource folder. A record holds no position: the screen that shows it places it.
namespace quillori::data {

struct Size {
  float W;
  float H;
};

/// Red, green, blue and alpha, each from 0 to 1.
struct Colour {
  float R;
  float G;
  float B;
  float A = 1;
};

/// One picture, or one mask, and the size it is drawn at.
struct Picture {
  float W;
  float H;
  std::string_view IMG;

  /// The file name alone, which stands for the picture in the player record.
  constexpr std::string_view NAME() const { return IMG.substr(IMG.rfind('/') + 1); }
};

/// One element in several variants or states of the same size. An empty path is a variant that does not
/// exist.
template <std::size_t Count>
struct PictureList {
  float W;
  float H;
  std::array<std::string_view, Count> IMG;

  constexpr Picture operator[](std::size_t index) const { return {W, H, IMG.at(index)}; }
  static constexpr std::size_t size() { return Count; }
};

/// A full-screen background, with a taller form for phones that have a notch.
template <typename Record>
struct Backdrop {
  Record normal;
  Record notched;

  constexpr const Record& on(bool isNotched) const { return isNotched ? notched : normal; }
};

/// A button's released and pressed pictures, and the id that its touches carry. Most captions are drawn by
/// the screen from the texts; the few that read the same in every language are in LABEL.
struct ButtonRecord {
  float W;
  float H;
  std::string_view DEFAULTFILE;
  std::string_view OVERFILE;
  std::string_view ID;
  std::string_view LABEL = {};
  float FONTSIZE = 18;
};

/// NUMFRAME frames of WFRAME by HFRAME, cut row by row from one picture of W by H.
struct SheetRecord {
  float W;
  float H;
  std::string_view IMG;
  float WFRAME;
  float HFRAME;
  int NUMFRAME;
  /// An animation's run of frames: FRAMECOUNT of them from frame FIRSTFRAME, counted from 0.
  int FIRSTFRAME = 0;
  int FRAMECOUNT = 1;
};

/// A two-state switch, cut from a picture of W by H that holds the off frame and, right of it, the on frame.
struct SwitchRecord {
  static constexpr int NUMFRAME = 2;
  static constexpr int OFFFRAME = 0;
  static constexpr int ONFRAME = 1;

  float W;
  float H;
  std::string_view IMG;
  std::string_view ID;
  float WFRAME = W / NUMFRAME;
  float HFRAME = H;
};

/// A field that the player types in.
struct TextBoxRecord {
  float W;
  float H;
  float FONTSIZE;
};

/// The look of a text whose words the screen supplies.
struct TextObjectRecord {
  float FONTSIZE;
  Colour TEXTCOLOR;
};

}  // namespace quillori::data
