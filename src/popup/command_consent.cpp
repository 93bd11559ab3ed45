#include "popup/command_consent.h"

#include <string>
#include <vector>

#include "input/mouse.h"
#include "base/start_values.h"
#include "popup/text_row.h"
#include "popup/text_screen_menu.h"
#include "popup/window.h"
#include "startup/options.h"
#include "tick/timer_hook.h"
#include "screen/view_layout.h"

namespace {

enum class Consent { kAsk, kRefused, kGranted };
Consent answer = Consent::kAsk;
const StartValues kConsentStart(PopupStartValues(), answer);

constexpr int16_t kColumns = 40;
constexpr int kMaxCommandRows = 4;
const char kQuestion[] = "The set asks to run:";
const char kRun[] = "Run it";
const char kDontRun[] = "Don't run it";
const char kRunAll[] = "Run this set's commands from now on";

// The command in rows of the menu's width, at most kMaxCommandRows of them (a command is at most
// 126 characters, which three rows hold).
std::vector<std::string> CommandRows(const char* commandLine) {
  std::vector<std::string> rows;
  std::string rest = commandLine;
  while (!rest.empty() && static_cast<int>(rows.size()) < kMaxCommandRows) {
    std::vector<char> row(rest.begin(), rest.end());
    row.push_back('\0');
    uint16_t n = TakeTextRow(row.data(), kColumns - 2);
    if (n == 0) n = 1;
    rows.push_back("  " + std::string(row.data(), n));
    rest.erase(0, n);
  }
  return rows;
}

}  // namespace

bool ConsentToCommand(const char* commandLine) {
  if (ViewerFlags & kFlagCommentCommands) return true;
  if (answer != Consent::kAsk) return answer == Consent::kGranted;

  const std::vector<std::string> command = CommandRows(commandLine);
  std::vector<const char*> items = {kQuestion};
  for (const std::string& row : command) items.push_back(row.c_str());
  const auto firstChoice = static_cast<int16_t>(items.size());
  items.insert(items.end(), {kRun, kDontRun, kRunAll});

  // The question is asked over the set once it is drawn, and on the PC-98's own screen before:
  // at start-up, or in INITIALIZE, nothing on the board could show it. The rows that show the
  // question are no answer: the menu comes again. The right button or ESC closes it as "don't run".
  const auto menu = SetShown ? PopupMenu : TextScreenMenu;
  int16_t chosen;
  do {
    chosen = menu(items.data(), static_cast<int16_t>(items.size()), kColumns);
  } while (chosen >= 0 && chosen < firstChoice);
  // The press that answered belongs to the menu, not to the viewer behind it, and so does the
  // time until its release: it does not run the alarms.
  while (AnyButtonDown()) {
  }
  TickReset();
  if (chosen == firstChoice) return true;
  if (chosen == firstChoice + 2) {
    answer = Consent::kGranted;
    return true;
  }
  answer = Consent::kRefused;
  return false;
}

void ForgetCommandConsent() { answer = Consent::kAsk; }
