// The random appearance of a new deal: background, card faces and back,
// each drawn from what is there to show.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/board_commands.h"
#include "tableview/draw/card_images.h"
#include "tableview/draw/table_view.h"

namespace pz {

namespace {

// The plain colours a random background may be (0x00BBGGRR): blue, green,
// navy, olive, teal and white.
constexpr int32_t RandomColours[] = {0xFF0000, 0x008000, 0x800000, 0x008080, 0x808000, 0xFFFFFF};
constexpr int RandomDecks = 5;

}  // namespace

std::vector<int> fnExistingBackgrounds(const GameContext& ctx, bool fewColours) {
  // Names "b" + three digits + ".bmp" in any case: the number is what the
  // settings keep, so a file named otherwise could never be shown.
  std::vector<int> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ctx.paths.resolve("Images"), ec)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() != 8 || name[0] != 'b' || name.compare(4, 4, ".bmp") != 0) continue;
    const std::string digits = name.substr(1, 3);
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const int n = std::stoi(digits);
    // Only the pictures made for few colours when the screen has no more.
    if (fewColours && n > 256) continue;
    if (n > 0 && entry.is_regular_file(ec)) out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void BoardCommands::fnRandomizeAppearance() {
  if (!host_) return;
  BoardHost& w = *host_;
  GameContext& ctx = w.context();
  IRandom& random = *ctx.svc.random;
  const bool big = fnGetStateField(ctx, CardSize) == "B";

  if (fnGetStateField(ctx, RandomBackground) == "Y") {
    fnSetStateField(ctx, BackgroundDefault, "N");
    fnSetStateField(ctx, BackgroundBitmap, "0");
    fnSetStateField(ctx, BackgroundFixedColour, "0");
    const std::vector<int> pictures = fnExistingBackgrounds(ctx, view_.display.fewColours());
    // Every picture and every colour equally likely.
    const int n = static_cast<int>(pictures.size());
    const int r = random.next(n + 6);
    if (r < n)
      fnSetStateField(ctx, BackgroundBitmap, zeroPad(pictures[static_cast<std::size_t>(r)], 3));
    else
      fnSetStateField(ctx, BackgroundFixedColour, std::to_string(RandomColours[r - n]));
  }

  if (fnGetStateField(ctx, RandomCard) == "Y" && big) {
    const int d = random.next(RandomDecks) + 1;
    if (d != strToIntDef(trim(fnGetStateField(ctx, CardDeck)), 0)) {
      fnSetStateField(ctx, CardDeck, zeroPad(d, 3));
      w.fnApplyCardSize();
    }
  }

  if (fnGetStateField(ctx, RandomDeck) == "Y" && big) {
    const std::vector<int> backs = fnExistingCardBacks(ctx);
    if (!backs.empty()) {
      const int b = backs[static_cast<std::size_t>(random.next(static_cast<int>(backs.size())))];
      if (b != strToIntDef(trim(fnGetStateField(ctx, CardBack)), 0)) {
        fnSetStateField(ctx, CardBack, zeroPad(b, 3));
        view_.loadCardImages();
      }
    }
  }
  // The new background is painted by the deal that asked for it.
}

}  // namespace pz
