// The right button's mode in the window's title: named after each change while the set is in
// view, for a few seconds, and not for the mode the set starts in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sdl/right_button_note.h"
#include "viewer/viewer_loop.h"

namespace {

// One look: the mode, whether the set is in view, the time; then the title's note after it.
struct Look {
  uint8_t mode;
  bool setShown;
  uint64_t micros;
  std::string note;
};

struct NoteCase {
  const char* name;
  std::vector<Look> looks;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

constexpr uint64_t kShown = RightButtonNote::kShownMicros;
const std::string kMenuBar = "right button: menu bar colour", kComments = "right button: comments",
                  kInfo = "right button: comments and object information";
constexpr uint8_t kNormal = kRightButtonNormal, kComment = kRightButtonComment, kCommentInfo = kRightButtonCommentInfo;

const NoteCase kNoteCases[] = {
    {"TheModeTheSetStartsInIsNoChange", {{kComment, true, 0, ""}, {kComment, true, 10, ""}}},
    {"EachModeInItsWords",
     {{kComment, true, 0, ""}, {kCommentInfo, true, 10, kInfo}, {kNormal, true, 20, kMenuBar},
      {kComment, true, 30, kComments}}},
    {"GoesAfterAFewSeconds",
     {{kComment, true, 0, ""}, {kNormal, true, 100, kMenuBar}, {kNormal, true, 100 + kShown - 1, kMenuBar},
      {kNormal, true, 100 + kShown, ""}}},
    {"AnotherChangeShowsItsOwnSecondsAgain",
     {{kNormal, true, 0, ""}, {kComment, true, 100, kComments}, {kCommentInfo, true, 100 + kShown - 10, kInfo},
      {kCommentInfo, true, 100 + kShown, kInfo}, {kCommentInfo, true, 100 + 2 * kShown - 10, ""}}},
    {"NothingWhileTheSetIsNotInView", {{kComment, false, 0, ""}, {kNormal, false, 10, ""}, {kNormal, true, 20, ""}}},
    {"GoesWithTheSetAndTheNextSetStartsAfresh",
     {{kComment, true, 0, ""}, {kNormal, true, 10, kMenuBar}, {kNormal, false, 20, ""}, {kComment, true, 30, ""}}},
};

class Note : public testing::TestWithParam<NoteCase> {};

TEST_P(Note, NamesTheModeAfterEachChangeForAWhile) {
  RightButtonNote note;
  std::string shown;
  for (const Look& look : GetParam().looks) {
    const bool changed = note.Look(look.mode, look.setShown, look.micros);
    EXPECT_EQ(note.Text(), look.note) << "at " << look.micros;
    EXPECT_EQ(changed, note.Text() != shown) << "at " << look.micros;
    EXPECT_EQ(note.EndMicros() == UINT64_MAX, note.Text().empty()) << "at " << look.micros;
    shown = note.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(RightButtonNote, Note, testing::ValuesIn(kNoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RightButtonNote, SaysWhenItGoesForTheFrontEndsRest) {
  RightButtonNote note;
  note.Look(kComment, true, 0);
  EXPECT_EQ(note.EndMicros(), UINT64_MAX);
  note.Look(kNormal, true, 500);
  EXPECT_EQ(note.EndMicros(), 500 + kShown);
}

}  // namespace
