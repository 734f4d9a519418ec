/*
 * Turns two TOML files into plain values that the synthesiser can play. Instruments are read
 * first, because a score's lines name them and take copies. Optional settings fall back to
 * defaults, while required ones throw. Fields are views that borrow from the parsed document, so
 * the document has to stay alive until the results are built.
 */
#include "sound/Score.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>
#include <toml++/toml.h>

namespace quillori::tools {
namespace {

using Field = toml::node_view<const toml::node>;

constexpr double kKeynoteHz = 293.66;
constexpr std::array kDegreeSemitones{0, 2, 4, 5, 7, 9, 11};

template <typename T>
T required(Field table, std::string_view key) {
  // A value that cannot be converted to T counts as missing too; a whole number is accepted where
  // a double is wanted.
  if (const auto value = table[key].value<T>()) return *value;
  throw std::runtime_error(fmt::format("\"{}\" is missing", key));
}

std::vector<Field> entries(Field list) {
  std::vector<Field> fields;
  if (const auto* array = list.as_array()) {
    for (const auto& entry : *array) {
      fields.emplace_back(entry);
    }
  }
  return fields;
}

Instrument readInstrument(Field table) {
  Instrument instrument{.attack = table["attack"].value_or(0.002),
                        .shimmer = table["shimmer"].value_or(0.0),
                        .glide = table["glide"][0].value_or(1.0),
                        .glideTime = table["glide"][1].value_or(1.0),
                        .vibrato = table["vibrato"].value_or(0.0)};
  // Short rows are allowed: [2, 0.5] is a sine wave at twice the note's frequency and half the
  // amplitude, with a decay of 1 second.
  for (const Field row : entries(table["partials"])) {
    instrument.partials.push_back(
        {row[0].value_or(1.0), row[1].value_or(1.0), row[2].value_or(1.0), row[3].value_or(0.0)});
  }
  return instrument;
}

double frequencyOf(const std::string& note, int octave) {
  // A character below '1' wraps round to a huge index, so one comparison rejects both '0' and '8'.
  const auto degree = static_cast<std::size_t>(note.front() - '1');
  if (degree >= kDegreeSemitones.size() || note.find_first_not_of("',b", 1) != std::string::npos) {
    throw std::runtime_error(fmt::format("\"{}\" is not a note", note));
  }
  const auto marks = [&](char mark) { return static_cast<double>(std::ranges::count(note, mark)); };
  const double semitones = kDegreeSemitones[degree] - marks('b');
  // With octave 0, "3b," is 4 - 1 = 3 semitones up and one octave down: 293.66 * 2^(3/12 - 1),
  // about 174.6 Hz.
  return kKeynoteHz * std::exp2(octave + marks('\'') - marks(',') + semitones / 12);
}

std::vector<Note> readNotes(Field table) {
  const double step = table["step"].value_or(0.0);
  // Time runs on through the passes. With step 0.5 and start 1, "1 . 3 | 5" sounds at 1, 2 and
  // 2.5, and a second pass begins at 3.
  double time = table["start"].value_or(0.0);
  std::vector<Note> notes;
  for (int pass = 0; pass < table["times"].value_or(1); ++pass) {
    std::istringstream words(required<std::string>(table, "notes"));
    for (std::string word; words >> word;) {
      if (word == "|") continue;
      if (word != ".") notes.push_back({time, frequencyOf(word, table["octave"].value_or(0))});
      time += step;
    }
  }
  return notes;
}

Line readLine(Field table, const Instruments& instruments) {
  const auto name = required<std::string>(table, "instrument");
  if (!instruments.contains(name))
    throw std::runtime_error(fmt::format("there is no instrument \"{}\"", name));
  return {.instrument = instruments.at(name),
          .notes = readNotes(table),
          .gain = table["gain"].value_or(1.0),
          .pan = table["pan"].value_or(0.0)};
}

}  // namespace

Instruments readInstruments(const std::filesystem::path& file) {
  const toml::table document = toml::parse_file(file.string());
  Instruments instruments;
  for (const auto& [name, table] : document) {
    instruments.emplace(name.str(), readInstrument(Field(table)));
  }
  return instruments;
}

Score readScore(const std::filesystem::path& file, const Instruments& instruments) {
  const toml::table document = toml::parse_file(file.string());
  const Field table(document);
  Score score{.length = required<double>(table, "length"),
              .loop = table["loop"].value_or(false),
              .reverb = table["reverb"].value_or(0.0),
              .peak = required<double>(table, "peak")};
  // The synthesiser sizes its mix by the length and wraps loops round it, so zero or less cannot
  // be played.
  if (score.length <= 0) throw std::runtime_error("the length must be positive");
  for (const Field line : entries(table["lines"])) {
    score.lines.push_back(readLine(line, instruments));
  }
  return score;
}

}  // namespace quillori::tools
