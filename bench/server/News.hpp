#pragma once

// What the news of a turn costs: turns of players whose phones all listen (two each, so that the opponent's
// are told and the mover's other one hears of it silently), against the same turns with nobody listening.
namespace quillori::test {

bool newsMeetsTargets();

}  // namespace quillori::test
