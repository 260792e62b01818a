// The rich-text scanner: tags are recognised whole or not at all.
#include "platform/ui/rich_text.h"

#include <cctype>

#include "platform/ui/hex_color.h"

namespace platform {
namespace {

// Splits marked-up text into styled runs. parseRichText cuts the string at angle brackets and
// offers the inside of each pair to Scanner::tag; what is refused goes back in as plain
// characters. Scanner gathers characters in pending_ and flush() turns them into a run, which has
// to happen before a style changes, because a run takes the style in force when it is flushed.
// finish() flushes the rest and moves the runs out, so a Scanner serves one text.
struct SpriteTag {
    std::string name;
    int index = 0;
};

// `sprite="Name"` optionally followed by ` index=N`.
bool parseSpriteTag(std::string_view tag, SpriteTag& out) {
    constexpr std::string_view head = "sprite=\"";
    if (!tag.starts_with(head)) return false;
    tag.remove_prefix(head.size());
    const std::size_t quote = tag.find('"');
    if (quote == std::string_view::npos || quote == 0) return false;
    out.name = std::string(tag.substr(0, quote));
    tag.remove_prefix(quote + 1);
    out.index = 0;
    // Nothing after the closing quote means index 0. Otherwise spaces and then the index key must
    // follow, so a trailing space alone makes the whole tag fail.
    if (tag.empty()) return true;
    std::size_t spaces = 0;
    while (spaces < tag.size() && tag[spaces] == ' ') ++spaces;
    if (spaces == 0) return false;
    tag.remove_prefix(spaces);
    constexpr std::string_view indexKey = "index=";
    if (!tag.starts_with(indexKey)) return false;
    tag.remove_prefix(indexKey.size());
    // Six digits is far beyond any sprite sheet and keeps the value in range.
    if (tag.empty() || tag.size() > 6) return false;
    int value = 0;
    // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. A sign or a trailing
    // space is refused.
    for (char c : tag) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    out.index = value;
    return true;
}

class Scanner {
public:
    Scanner(Color base, bool bold) : base_(base), baseBold_(bold) {}

    void literal(std::string_view s) { pending_ += s; }

    // Applies a recognised tag and returns true; leaves everything as it was otherwise.
    bool tag(std::string_view tag) {
        if (tag == "b") {
            flush();
            ++boldDepth_;
            return true;
        }
        if (tag == "/b") {
            if (boldDepth_ == 0) return false;
            flush();
            --boldDepth_;
            return true;
        }
        if (tag == "/color") {
            if (colors_.empty()) return false;
            flush();
            colors_.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            auto c = parseHexColor(tag.substr(6));
            if (!c) return false;
            flush();
            colors_.push_back(*c);
            return true;
        }
        SpriteTag sprite;
        if (parseSpriteTag(tag, sprite)) {
            flush();
            TextRun run;
            run.kind = TextRun::Kind::Sprite;
            run.sprite = std::move(sprite.name);
            run.spriteIndex = sprite.index;
            run.color = color();
            run.bold = bold();
            runs_.push_back(std::move(run));
            return true;
        }
        return false;
    }

    std::vector<TextRun> finish() {
        flush();
        return std::move(runs_);
    }

private:
    Color color() const { return colors_.empty() ? base_ : colors_.back(); }
    bool bold() const { return baseBold_ || boldDepth_ > 0; }

    // Text joins the last run when that is a text run of the same colour and weight, so
    // "a<b></b>b" comes out as the single run "ab". A sprite in between keeps its neighbours
    // apart.
    void flush() {
        if (pending_.empty()) return;
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (last.kind == TextRun::Kind::Text && last.color == color() && last.bold == bold()) {
                last.text += pending_;
                pending_.clear();
                return;
            }
        }
        TextRun run;
        run.text = std::move(pending_);
        run.color = color();
        run.bold = bold();
        runs_.push_back(std::move(run));
        pending_.clear();
    }

    Color base_;
    bool baseBold_;
    // A count rather than a flag, so nested bold ends only at the outermost closing tag.
    int boldDepth_ = 0;
    std::vector<Color> colors_;
    std::string pending_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, Color baseColor, bool baseBold) {
    Scanner scanner(baseColor, baseBold);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            scanner.literal(text.substr(i));
            break;
        }
        scanner.literal(text.substr(i, open - i));
        const std::size_t close = text.find('>', open + 1);
        // In "1 < <b>x</b>" the first try covers " <b" and fails, so the '<' becomes text and the
        // scan resumes one character on, where it finds the real tag.
        if (close != std::string_view::npos && scanner.tag(text.substr(open + 1, close - open - 1))) {
            i = close + 1;
        } else {
            // Only the '<' is taken literally; a real tag may start right after it.
            scanner.literal("<");
            i = open + 1;
        }
    }
    return scanner.finish();
}

}  // namespace platform
