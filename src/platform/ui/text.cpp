// Runs of a text, cached on what they were made from.
#include "platform/ui/text.h"

namespace platform {

const std::vector<TextRun>& Text::runs() const {
    if (parsed_ && parsedText_ == text_ && parsedColor_ == color && parsedBold_ == bold && parsedRich_ == richText)
        return runs_;
    if (richText) {
        runs_ = parseRichText(text_, color, bold);
    } else {
        runs_.clear();
        if (!text_.empty()) runs_.push_back({TextRun::Kind::Text, text_, {}, 0, color, bold});
    }
    parsedText_ = text_;
    parsedColor_ = color;
    parsedBold_ = bold;
    parsedRich_ = richText;
    parsed_ = true;
    return runs_;
}

}  // namespace platform
