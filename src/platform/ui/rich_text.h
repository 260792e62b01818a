// The rich-text subset of interface texts, parsed into runs the renderer draws one after another:
//   <sprite="Star" index=0>         an inline sprite (index defaults to 0)
//   <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>   nested colours
//   <b> ... </b>                    bold
// Anything else between '<' and '>' (unknown, malformed, a closing tag with nothing open) stays
// as literal text. A tag left open runs to the end. Bytes outside tags are copied untouched, so
// UTF-8 text of any script passes through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct TextRun {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;    // Text runs
    std::string sprite;  // Sprite runs
    int spriteIndex = 0;
    Color color;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Neighbouring text of the same style comes out as one run.
std::vector<TextRun> parseRichText(std::string_view text, Color baseColor = {}, bool baseBold = false);

}  // namespace platform
