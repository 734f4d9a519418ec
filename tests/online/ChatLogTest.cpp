#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "online/chat/ChatLog.hpp"

namespace quillori {
namespace {

class Chat : public testing::Test {
 protected:
  bool insert(const std::string& stored, int second, const std::string& receiver = "ME") {
    const base::Json record{{"receiver", {{"PlayFabId", receiver}}},
                            {"text", stored},
                            {"time", fmt::format("Wed, 04 Nov 2015 04:41:{:02} GMT", second)}};
    return log.insert(base::Field(record));
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const ChatMessage& message : log.shownChats()) {
      all.push_back(message.text);
    }
    return all;
  }

  ChatLog log{"phrase"};
};

// Each message shows once, in the order of the times; those of one second where their last copies came. A
// message is its time, its receiver and its words.
TEST_F(Chat, ShowsEachMessageOnceInTheOrderOfTheirTimes) {
  insert(log.encipher("late"), 9);
  insert(log.encipher("one"), 5);
  EXPECT_THAT(texts(), testing::ElementsAre("one", "late")) << "a fetch answered late";
  // The whole history, as a resumed match fetches it.
  for (const auto& [text, second] : {std::pair{"one", 5}, {"två", 5}, {"late", 9}}) {
    insert(log.encipher(text), second);
  }
  insert(log.encipher("one"), 5, "THEM");
  insert(log.encipher("one"), 6);
  EXPECT_THAT(texts(), testing::ElementsAre("one", "två", "one", "one", "late"));
  EXPECT_EQ(log.chats().size(), 7);
}

TEST_F(Chat, SkipsWhatCannotBeDeciphered) {
  EXPECT_FALSE(insert("not base64!", 1));
  EXPECT_FALSE(insert(ChatLog("another phrase").encipher("hello"), 1));
  for (const char* noise : {"\x80", "a\xC3", "\xE2\x82x", "\xFF"}) {
    EXPECT_FALSE(insert(log.encipher(noise), 1));
  }
  EXPECT_FALSE(insert(log.encipher("no such second"), 99));
  EXPECT_THAT(texts(), testing::IsEmpty());
}

}  // namespace
}  // namespace quillori
