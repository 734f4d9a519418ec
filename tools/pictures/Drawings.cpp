/*
 * Expands templates recursively: each draw element becomes a nested svg viewport with a copy of
 * the named drawing inside. The constructor fills the Library, which is only read afterwards, and
 * expand makes one Expansion per picture and calls its draw for each layer. There the viewport,
 * the variables and the parameters are set up in that order, before fill and copyChildren copy the
 * content and come back to draw for nested ones. An inner drawing sees the palette, its own size,
 * pressed and its parameters, but no other variable of the drawing around it.
 */
#include "pictures/Drawings.hpp"

#include <list>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "pictures/Files.hpp"

namespace quillori::tools {
namespace {

// The picture's own scope has depth 0, so 25 drawings can lie inside one another and the next one
// throws.
constexpr int kDeepestNesting = 24;

/// What the elements of one use of a drawing can see.
struct Scope {
  Variables variables;
  std::string idPrefix;  ///< Keeps the ids of this use apart from those of every other.
  int depth = 0;
};

// Removes first, because appending alone would leave two attributes of the same name.
void setAttribute(pugi::xml_node element, const char* name, const std::string& value) {
  element.remove_attribute(name);
  element.append_attribute(name) = value.c_str();
}

// With the prefix "d3-", the id "glow" becomes "d3-glow", the href "#glow" becomes "#d3-glow" and
// "url(#glow)" becomes "url(#d3-glow)". Without this, two uses of one drawing would share ids and
// could pick up each other's gradients.
std::string withOwnIds(std::string_view attribute, std::string value, const std::string& prefix) {
  constexpr std::string_view kReference = "url(#";
  if (attribute == "id") return prefix + value;
  if (attribute.ends_with("href") && value.starts_with('#')) return value.insert(1, prefix);
  for (size_t at = 0; (at = value.find(kReference, at)) != std::string::npos;) {
    value.insert(at += kReference.size(), prefix);
  }
  return value;
}

// Also removes the argument, since bindParameters refuses whatever is left over.
std::string take(Variables& arguments, const std::string& name, const std::string& otherwise) {
  auto argument = arguments.extract(name);
  return argument ? argument.mapped() : otherwise;
}

/// Adds the viewport that a `draw` element asks for, and removes the placing from its arguments.
pugi::xml_node addViewport(pugi::xml_node parent, Variables& arguments, const Variables& outer) {
  const std::string size = take(arguments, "size", "");
  // An own w or h beats size, and without either the drawing fills the space of the one around it.
  const double w = toNumber(take(arguments, "w", size.empty() ? outer.at("w") : size));
  const double h = toNumber(take(arguments, "h", size.empty() ? outer.at("h") : size));
  // A centre beats an edge, but the edge is taken in any case so that it does not remain as an
  // unknown parameter. With x = 10 and w = 40 the centre is 30.
  const auto centre = [&](const char* middle, const char* edge, double length) {
    return toNumber(
        take(arguments, middle, fmt::to_string(toNumber(take(arguments, edge, "0")) + length / 2)));
  };
  const double cx = centre("cx", "x", w);
  const double cy = centre("cy", "y", h);

  pugi::xml_node group = parent.append_child("g");
  // Takes effect from right to left: the drawing's centre moves to the origin, the drawing is
  // mirrored and turned there, and then goes to its place.
  setAttribute(group, "transform",
               fmt::format("translate({} {}) rotate({}) scale({} 1) translate({} {})", cx, cy,
                           take(arguments, "rotate", "0"), isTrue(take(arguments, "flip", "")) ? -1 : 1,
                           -w / 2, -h / 2));
  setAttribute(group, "opacity", take(arguments, "opacity", "1"));
  pugi::xml_node viewport = group.append_child("svg");
  setAttribute(viewport, "width", fmt::to_string(w));
  setAttribute(viewport, "height", fmt::to_string(h));
  return viewport;
}

/// Sets `w` and `h` to the size of the space that the viewport's content is drawn in.
void measure(pugi::xml_node viewport, pugi::xml_node drawing, Variables& variables) {
  // Set before the viewBox is read, since that may use {w} and {h}. Without a viewBox the reads
  // fail and these values stay; "0 0 100 50" replaces them by 100 and 50.
  variables["w"] = viewport.attribute("width").value();
  variables["h"] = viewport.attribute("height").value();
  std::string origin;
  std::istringstream(interpolate(drawing.attribute("viewBox").value(), variables)) >> origin >> origin >>
      variables["w"] >> variables["h"];
}

}  // namespace

struct Drawings::Library {
  // A list never moves its elements, so the nodes in drawings stay valid while documents are
  // added.
  std::list<pugi::xml_document> documents;
  std::map<std::string, pugi::xml_node> drawings;
  Variables palette;
};

/// The writing of one picture's SVG.
class Drawings::Expansion {
 public:
  explicit Expansion(const Library& library) : library_(library) {}

  void draw(Variables arguments, pugi::xml_node parent, const Scope& outer) {
    const std::string name = take(arguments, "href", "");
    // An expression can yield an empty name to leave a drawing out.
    if (name.empty()) return;
    try {
      const auto drawing = library_.drawings.find(name);
      if (drawing == library_.drawings.end()) throw std::runtime_error("there is no such drawing");
      if (outer.depth > kDeepestNesting) throw std::runtime_error("it includes itself");
      const pugi::xml_node viewport = addViewport(parent, arguments, outer.variables);
      Scope scope{library_.palette, fmt::format("d{}-", ++uses_), outer.depth + 1};
      scope.variables["pressed"] = take(arguments, "pressed", outer.variables.at("pressed"));
      measure(viewport, drawing->second, scope.variables);
      bindParameters(drawing->second, std::move(arguments), scope.variables);
      fill(viewport, drawing->second, scope);
    } catch (const std::runtime_error& error) {
      // Each level adds its name, so the message shows the path down to the fault.
      throw std::runtime_error(fmt::format("{}: {}", name, error.what()));
    }
  }

  /// The value of a parameter as it was written: expressions are worked out and a colour's name looked up.
  std::string valueOf(std::string_view text, const Variables& variables) const {
    const std::string value = interpolate(text, variables);
    const auto colour = library_.palette.find(value);
    return colour == library_.palette.end() ? value : colour->second;
  }

 private:
  // Goes through the parameters in their written order, so a default can use the ones before it.
  // Given values were already worked out in the caller's scope and are not expanded again. A
  // leftover argument is refused, which catches misspelt names.
  void bindParameters(pugi::xml_node drawing, Variables arguments, Variables& variables) const {
    for (const pugi::xml_attribute parameter : drawing.child("params").attributes()) {
      const auto given = arguments.extract(parameter.name());
      variables[parameter.name()] = given ? given.mapped() : valueOf(parameter.value(), variables);
    }
    if (!arguments.empty())
      throw std::runtime_error(fmt::format("it has no parameter \"{}\"", arguments.begin()->first));
  }

  void fill(pugi::xml_node viewport, pugi::xml_node drawing, const Scope& scope) {
    const bool cropped =
        std::string_view(drawing.attribute("preserveAspectRatio").value()).ends_with("slice");
    // Set before the attributes are copied, so an overflow of the drawing's own wins.
    setAttribute(viewport, "overflow", cropped ? "hidden" : "visible");
    for (const pugi::xml_attribute attribute : drawing.attributes()) {
      const std::string_view name = attribute.name();
      if (name != "width" && name != "height" && name != "id") copy(attribute, viewport, scope);
    }
    // The symbols of a file share its definitions.
    copyChildren(drawing.parent().child("defs"), viewport.append_child("defs"), scope);
    copyChildren(drawing, viewport, scope);
  }

  // Takes the scope by value: a let holds for the siblings after it and what they contain, and
  // ends with the parent.
  void copyChildren(pugi::xml_node from, pugi::xml_node to, Scope scope) {
    for (const pugi::xml_node child : from.children()) {
      const std::string_view name = child.name();
      if (child.type() != pugi::node_element) {
        to.append_child(pugi::node_pcdata).set_value(interpolate(child.value(), scope.variables).c_str());
      } else if (name == "let") {
        for (const pugi::xml_attribute variable : child.attributes()) {
          scope.variables[variable.name()] = valueOf(variable.value(), scope.variables);
        }
      } else if (name == "if") {
        if (isTrue(argumentsOf(child, scope)["test"])) copyChildren(child, to, scope);
      } else if (name == "repeat") {
        repeat(child, to, scope);
      } else if (name == "draw") {
        draw(argumentsOf(child, scope), to, scope);
      } else if (name != "params") {
        copyElement(child, to, scope);
      }
    }
  }

  // Runs while the index is below count, so 3 gives 0, 1 and 2, and 0 or less gives nothing. A let
  // inside does not carry over to the next round.
  void repeat(pugi::xml_node element, pugi::xml_node to, Scope scope) {
    const double count = toNumber(argumentsOf(element, scope)["count"]);
    for (int index = 0; index < count; ++index) {
      scope.variables[element.attribute("as").as_string("i")] = fmt::to_string(index);
      copyChildren(element, to, scope);
    }
  }

  void copyElement(pugi::xml_node element, pugi::xml_node to, const Scope& scope) {
    const pugi::xml_node made = to.append_child(element.name());
    for (const pugi::xml_attribute attribute : element.attributes()) {
      copy(attribute, made, scope);
    }
    copyChildren(element, made, scope);
  }

  // Unlike valueOf, this looks up no colour names, so a copied element has to write a palette
  // colour as an expression, such as {ink}.
  static void copy(pugi::xml_attribute attribute, pugi::xml_node to, const Scope& scope) {
    setAttribute(
        to, attribute.name(),
        withOwnIds(attribute.name(), interpolate(attribute.value(), scope.variables), scope.idPrefix));
  }

  Variables argumentsOf(pugi::xml_node element, const Scope& scope) const {
    Variables arguments;
    for (const pugi::xml_attribute attribute : element.attributes()) {
      arguments[attribute.name()] = valueOf(attribute.value(), scope.variables);
    }
    return arguments;
  }

  const Library& library_;
  // Kept here and not in the Library, which several threads can read at once.
  int uses_ = 0;
};

Drawings::Drawings(const std::filesystem::path& art) : library_(std::make_unique<Library>()) {
  library_->palette = readPalette(art);
  for (const auto& file : filesBelow(art, {".svg"})) {
    pugi::xml_document& document = library_->documents.emplace_back();
    if (const auto read = document.load_file(file.c_str()); !read)
      throw std::runtime_error(
          fmt::format("{}: {} at byte {}", file.string(), read.description(), read.offset));
    // The file "ui/frame.svg" is known as "ui/frame", and its symbol "top" as "ui/frame#top".
    const std::string name = file.lexically_relative(art).replace_extension().string();
    library_->drawings[name] = document.document_element();
    for (const pugi::xml_node symbol : document.document_element().children("symbol")) {
      library_->drawings[name + '#' + symbol.attribute("id").value()] = symbol;
    }
  }
}

// Defined here because deleting the Library needs its full type.
Drawings::~Drawings() = default;

std::string Drawings::expand(const Picture& picture) const {
  Scope scope{library_->palette};
  scope.variables["w"] = fmt::to_string(picture.width);
  scope.variables["h"] = fmt::to_string(picture.height);
  scope.variables["pressed"] = picture.pressed ? "1" : "0";

  pugi::xml_document document;
  const pugi::xml_node root = document.append_child("svg");
  setAttribute(root, "xmlns", "http://www.w3.org/2000/svg");
  setAttribute(root, "xmlns:xlink", "http://www.w3.org/1999/xlink");
  setAttribute(root, "viewBox", fmt::format("0 0 {} {}", picture.width, picture.height));
  // Lets the picture fill its bitmap even when rounding to whole pixels has changed the
  // proportions.
  setAttribute(root, "preserveAspectRatio", "none");

  Expansion expansion(*library_);
  // Each layer is copied, as its values are worked out in place with the picture's own w, h and
  // pressed.
  for (Layer layer : picture.layers) {
    for (auto& [name, value] : layer) {
      value = expansion.valueOf(value, scope.variables);
    }
    expansion.draw(std::move(layer), root, scope);
  }
  std::ostringstream svg;
  document.save(svg, "", pugi::format_raw);
  return svg.str();
}

}  // namespace quillori::tools
