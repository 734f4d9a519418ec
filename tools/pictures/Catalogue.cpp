/*
 * Turns the TOML files of an art folder into a flat list of pictures with their layers, and the
 * palette into named values. Files are read in sorted order, and each entry passes through
 * readPicture and withStates before it joins the list. Values stay as text here, and their
 * expressions are worked out when Drawings expands the picture. The first bad entry ends the
 * reading with an exception.
 */
#include "pictures/Catalogue.hpp"

#include <set>
#include <stdexcept>

#include <fmt/core.h>
#include <toml++/toml.h>

#include "pictures/Files.hpp"

namespace quillori::tools {
namespace {

toml::table parse(const std::filesystem::path& file) {
  try {
    return toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    throw std::runtime_error(
        fmt::format("{}:{}: {}", file.string(), error.source().begin.line, error.description()));
  }
}

const toml::table& asTable(const toml::node& node) {
  if (!node.is_table()) throw std::runtime_error("expected a table");
  return *node.as_table();
}

// Numbers are written without needless digits, so 3.0 is kept as "3", and truth values become the
// "1" and "0" that isTrue expects. An array or a table among the values is refused.
Variables readValues(const toml::table& table) {
  Variables values;
  for (const auto& [key, node] : table) {
    std::string& value = values[std::string(key.str())];
    if (node.is_string())
      value = node.as_string()->get();
    else if (node.is_boolean())
      value = node.as_boolean()->get() ? "1" : "0";
    else if (node.is_number())
      value = fmt::format("{}", node.value_or(0.0));
    else
      throw std::runtime_error(fmt::format("{} must be a text, a number, true or false", key.str()));
  }
  return values;
}

Layer readLayer(const toml::table& table) {
  Layer layer = readValues(table);
  auto drawing = layer.extract("draw");
  if (!drawing) throw std::runtime_error("draw is missing");
  // Drawings looks for the name under href, so a layer takes the same form as the attributes of a
  // draw element.
  layer["href"] = drawing.mapped();
  return layer;
}

// Takes the entry by value because it strips the keys it has used: what remains describes the
// bottom layer.
Picture readPicture(const std::string& path, toml::table entry) {
  if (!path.ends_with(".png") && !path.ends_with(".jpg"))
    throw std::runtime_error("the name must end in .png or .jpg");
  Picture picture{.path = path,
                  .width = entry["size"][0].value_or(0.0),
                  .height = entry["size"][1].value_or(0.0),
                  .pressed = entry["pressed"].value_or(false),
                  .grey = entry["grey"].value_or(false)};
  if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("size must be [width, height]");

  if (const toml::array* layers = entry["with"].as_array()) {
    for (const toml::node& layer : *layers) {
      picture.layers.push_back(readLayer(asTable(layer)));
    }
    // Left in place, the array would make readValues throw.
    entry.erase("with");
  }
  for (const char* key : {"size", "pressed", "grey"}) {
    entry.erase(key);
  }
  picture.layers.insert(picture.layers.begin(), readLayer(entry));
  return picture;
}

/// A star in the path stands for a button's two pictures: 1 released and 2 pressed.
std::vector<Picture> withStates(Picture picture) {
  // Only the first star counts: "play*.png" gives "play1.png" and "play2.png".
  const size_t star = picture.path.find('*');
  if (star == std::string::npos) return {picture};
  Picture pressed = picture;
  picture.path[star] = '1';
  pressed.path[star] = '2';
  pressed.pressed = true;
  return {picture, pressed};
}

}  // namespace

std::vector<Picture> readCatalogue(const std::filesystem::path& art) {
  std::vector<Picture> pictures;
  // Shared by all files, so a path repeated in another file is caught too.
  std::set<std::string> paths;
  for (const auto& file : filesBelow(art / "catalogue", {".toml"})) {
    for (const auto& [folder, entries] : parse(file)) {
      std::string path(folder.str());
      try {
        for (const auto& [name, entry] : asTable(entries)) {
          // Normalising makes "a/./b.png" and "a/b.png" count as the same path.
          path = (std::filesystem::path(folder.str()) / name.str()).lexically_normal().string();
          for (Picture& picture : withStates(readPicture(path, asTable(entry)))) {
            if (!paths.insert(picture.path).second) throw std::runtime_error("is in the catalogue twice");
            pictures.push_back(std::move(picture));
          }
        }
      } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("{}: {}: {}", file.string(), path, error.what()));
      }
    }
  }
  return pictures;
}

Variables readPalette(const std::filesystem::path& art) {
  return readValues(parse(art / "palette.toml"));
}

}  // namespace quillori::tools
