// A text in its rect. With rich text on, the string is parsed into runs (see rich_text.h); the
// runs are cached and parsed again only when the text, colour, bold or rich flag changes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/alignment.h"
#include "platform/ui/rich_text.h"

namespace platform {

class Text : public Component {
public:
    float fontSize = 36;
    Color color;
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false;
    bool richText = true;
    // Labels let the pointer through to what is under them unless asked.
    bool raycastTarget = false;
    // A font's resource path ("Font/FDZH_GBK"); empty: the front-end's default.
    std::string font;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    const std::vector<TextRun>& runs() const;

private:
    std::string text_;
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable Color parsedColor_;
    mutable bool parsedBold_ = false;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
};

}  // namespace platform
