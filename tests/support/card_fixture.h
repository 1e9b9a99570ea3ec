// Card codes, pile texts and a bare table for the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/engine_ports.h"
#include "foundation/cards.h"
#include "foundation/context.h"
#include "support/test_support.h"

namespace pz::test {

namespace cards {

// Card codes of the first deck by rank (1 Ace .. 13 King) and suit.
constexpr int H(int r) { return r; }
constexpr int D(int r) { return 13 + r; }
constexpr int C(int r) { return 26 + r; }
constexpr int S(int r) { return 39 + r; }
// The same card of the second deck.
constexpr int Deck2(int code) { return code + 52; }

// A pile's text from its card codes, bottom card first (face flags left out).
inline std::string pile(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += fnCardCodeText(c);
  return s;
}

// A card's flight as a recording view writes it: "card fromX,fromY>toX,toY".
inline std::string flightText(int card, int fromX, int fromY, int toX, int toY) {
  return std::to_string(card) + " " + std::to_string(fromX) + "," + std::to_string(fromY) + ">" +
         std::to_string(toX) + "," + std::to_string(toY);
}

}  // namespace cards

// Lays the first `count` piles of a coordinate pair from (x, y), each one
// (dx, dy) on from the one before; the others get `offX` (off the table) and
// keep their y.
template <std::size_t N>
void layPiles(std::array<int16_t, N>& xs, std::array<int16_t, N>& ys, int count, int x, int dx,
              int y, int dy, int16_t offX) {
  for (std::size_t i = 0; i < N; ++i) {
    const int k = static_cast<int>(i);
    if (k < count) {
      xs[i] = static_cast<int16_t>(x + dx * k);
      ys[i] = static_cast<int16_t>(y + dy * k);
    } else {
      xs[i] = offX;
    }
  }
}

// A fresh context with its globals created and the card list filled.
struct BareTable : ::testing::Test {
  TestContext t;
  GameContext& ctx = t.ctx;
  void SetUp() override {
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
  }
};

// A bare table whose engine services draw on a recording `View`.
template <class View>
struct ViewTable : BareTable {
  View view;
  EngineServices eng;
  void SetUp() override {
    BareTable::SetUp();
    eng.view = &view;
    ctx.engineSvc = &eng;
  }
};

}  // namespace pz::test
