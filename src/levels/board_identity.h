// A board's identity up to colour names and tube order: two boards get the same key exactly when
// one is the other with its colours renamed and its tubes moved, so repeated levels can be found.
//
// The key is one of those boards itself, written out: the tubes in some order with the colours
// renumbered 1, 2, ... as they first appear (tube by tube, bottom first). Of all such orders it
// takes the least in a fixed comparison, so it depends on nothing but the board's shape. The
// search for the least order first splits tubes by what can be told without colour names (portions,
// which places repeat, how the colours spread over the other tubes, refined a few rounds), so it
// only tries orders within tubes that look alike, and keys parts of the board that share no colour
// apart (alike parts would multiply the orders to try). A search that runs past two million steps
// (no board of twenty tubes with four portions a colour comes near) keeps the least order it has
// found: still the board itself, but then a renamed copy might get another key.
#pragma once

#include <string>

#include "board/tube_model.h"

namespace levels {

// Bytes, not text: for each tube its portion count, then its four slots renumbered (0 stays 0).
std::string boardIdentityKey(const board::BoardContents& board);

// The key as "[[1,1,2],[2,1],[]]" for messages.
std::string describeIdentityKey(const std::string& key);

}  // namespace levels
