#pragma once

// What an achievement record costs when it names one key over and over, beside the game's own record and the
// same padded to as long a body.
namespace quillori::test {

bool achievementRecordsMeetTargets();

}  // namespace quillori::test
