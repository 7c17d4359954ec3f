#include "platform/ui/Label.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/Markup.h"

namespace platform::ui {
namespace {

bool SameStyle(const MarkupRun& a, const MarkupRun& b) {
    return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.bold == b.bold &&
           a.italic == b.italic;
}

// Pieces of text in their styles, adjacent pieces of one style merged.
struct Pieces {
    std::vector<MarkupRun> items;

    bool empty() const { return items.empty(); }
    void Append(const MarkupRun& style, std::string_view text) {
        if (text.empty()) return;
        if (!items.empty() && SameStyle(items.back(), style)) {
            items.back().text += text;
            return;
        }
        MarkupRun run;  // the style alone: style.text may be a whole run
        run.hasColor = style.hasColor;
        run.color = style.color;
        run.bold = style.bold;
        run.italic = style.italic;
        run.text = std::string(text);
        items.push_back(std::move(run));
    }
    void Append(const Pieces& other) {
        for (const auto& p : other.items) Append(p, p.text);
    }
    // Drops the spaces at the end (where a line was broken).
    void TrimEnd() {
        while (!items.empty()) {
            std::string& t = items.back().text;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            if (!t.empty()) return;
            items.pop_back();
        }
    }
    bool OnlySpaces() const {
        for (const auto& p : items)
            if (p.text.find_first_not_of(' ') != std::string::npos) return false;
        return true;
    }
};

struct Token {
    Pieces pieces;
    bool space = false;
};

using Paragraph = std::vector<Token>;

// Words and runs of spaces, each keeping the styles of its parts.
std::vector<Paragraph> Tokenise(const std::vector<MarkupRun>& runs) {
    std::vector<Paragraph> paragraphs(1);
    for (const auto& run : runs) {
        const std::string_view text = run.text;
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\r') {
                ++i;
                continue;
            }
            if (c == '\n') {
                paragraphs.emplace_back();
                ++i;
                continue;
            }
            // UTF-8 continuation bytes are never ' ', '\r' or '\n', so cutting bytes
            // at those three never splits a character.
            const bool space = c == ' ';
            size_t end = i;
            while (end < text.size() && text[end] != '\n' && text[end] != '\r' &&
                   (text[end] == ' ') == space)
                ++end;
            Paragraph& p = paragraphs.back();
            if (p.empty() || p.back().space != space) p.push_back(Token{{}, space});
            p.back().pieces.Append(run, text.substr(i, end - i));
            i = end;
        }
    }
    return paragraphs;
}

struct Line {
    Pieces pieces;
    int width = 0;
};

// Breaks paragraphs into lines no wider than wrapWidth. Each word and run of spaces is
// measured once (per size and style) and a line's width is taken as their sum; every
// finished line is then measured as a whole. Should a line measured whole come out wider
// than the sum said it would fit (kerning, overhangs), its paragraph is wrapped again
// measuring each candidate line whole, so a line never exceeds the width.
// Lines past maxLines are not wrapped at all: a box shows only its first lines, and a
// long text would otherwise cost its whole wrap for lines that are dropped.
class Wrapper {
  public:
    Wrapper(int size, int wrapWidth, bool breakWords, size_t maxLines = SIZE_MAX)
        : size(size), wrapWidth(wrapWidth), breakWords(breakWords), maxLines(maxLines) {}

    int Width(const Pieces& pieces) const {
        int w = 0;
        for (const auto& p : pieces.items)
            w += FontMetrics::Instance().Measure(p.text, size, p.bold, p.italic).width;
        return w;
    }

    std::vector<Line> Wrap(const std::vector<Paragraph>& paragraphs) {
        std::vector<Line> all;
        for (const auto& paragraph : paragraphs) {
            if (all.size() >= maxLines) break;
            room = maxLines - all.size();
            const bool keepOverflow = overflowed;
            std::vector<Line> wrapped;
            if (!WrapParagraph(paragraph, false, wrapped)) {
                overflowed = keepOverflow;
                wrapped.clear();
                WrapParagraph(paragraph, true, wrapped);
            }
            for (auto& l : wrapped) all.push_back(std::move(l));
        }
        if (all.size() > maxLines) all.resize(maxLines);
        return all;
    }

    // A word was wider than the width and could not be broken.
    bool overflowed = false;

  private:
    struct Open {
        Pieces pieces;
        long long width = 0;  // summed (fast) or measured (exact)
        int words = 0;
    };

    // False when the fast pass cannot be trusted for this paragraph.
    bool WrapParagraph(const Paragraph& paragraph, bool exact, std::vector<Line>& out) {
        line = {};
        lines = &out;
        exactPass = exact;
        trusted = true;
        for (const auto& token : paragraph) {
            if (Full()) return trusted;
            Add(token);
            if (!trusted) return false;
        }
        // An empty paragraph is an empty line; a wrap that ate the last spaces is not.
        if (!Full() && (!line.pieces.empty() || out.empty())) Finish(false);
        return trusted;
    }

    long long TokenWidth(const Token& token) {
        long long w = 0;
        for (const auto& p : token.pieces.items) {
            auto& cache = widths[(p.bold ? 2 : 0) + (p.italic ? 1 : 0)];
            auto it = cache.find(p.text);
            if (it == cache.end())
                it = cache
                         .emplace(
                             p.text,
                             FontMetrics::Instance().Measure(p.text, size, p.bold, p.italic).width)
                         .first;
            w += it->second;
        }
        return w;
    }

    void Add(const Token& token) {
        long long w = 0;
        Pieces candidate;
        if (exactPass) {
            candidate = line.pieces;
            candidate.Append(token.pieces);
            w = Width(candidate);
        } else {
            w = line.width + TokenWidth(token);
        }
        if (w <= wrapWidth) {
            if (exactPass)
                line.pieces = std::move(candidate);
            else
                line.pieces.Append(token.pieces);
            line.width = w;
            if (!token.space) ++line.words;
            return;
        }
        if (token.space) {  // the break eats the spaces
            Finish(true);
            return;
        }
        if (!line.pieces.empty()) Finish(true);
        const long long alone = exactPass ? Width(token.pieces) : TokenWidth(token);
        if (alone <= wrapWidth || !breakWords) {
            if (alone > wrapWidth) overflowed = true;
            line.pieces = token.pieces;
            line.width = alone;
            line.words = 1;
            return;
        }
        if (!exactPass) {  // cutting a word is done measuring whole lines
            trusted = false;
            return;
        }
        BreakWord(token.pieces);
    }

    bool Full() const { return lines->size() >= room; }

    // A word wider than a line, cut between characters; its last part stays open. Each
    // line takes the most characters that fit: a text never measures narrower for a
    // character more, so they are found by a search from the count of the line before
    // (the lines of a long word are alike) rather than by measuring at every character.
    void BreakWord(const Pieces& word) {
        size_t hint = 1;
        for (const auto& piece : word.items) {
            const std::string_view text = piece.text;
            for (size_t i = 0; i < text.size() && !Full();) {
                CharEnds chars(text, i);
                const auto with = [&](size_t count) {
                    Pieces candidate = line.pieces;
                    candidate.Append(piece, text.substr(i, chars.End(count) - i));
                    return candidate;
                };
                const auto fits = [&](size_t count) { return Width(with(count)) <= wrapWidth; };
                size_t count = MostThatFit(chars, hint, fits);
                if (count == 0) {
                    if (!line.pieces.empty()) {
                        Finish(false);
                        continue;  // the same character starts the next line
                    }
                    count = 1;  // a character wider than the line stands alone
                }
                hint = count;
                line.pieces = with(count);
                line.width = Width(line.pieces);
                line.words = 1;
                i = chars.End(count);
                if (i < text.size()) Finish(false);  // the next character did not fit
            }
        }
    }

    // Byte ends of the characters of a text from a start, found as far as asked.
    class CharEnds {
      public:
        CharEnds(std::string_view text, size_t start) : text(text), start(start) {}
        // How many of the first `count` characters there are.
        size_t Reach(size_t count) {
            while (ends.size() < count) {
                const size_t from = ends.empty() ? start : ends.back();
                if (from >= text.size()) break;
                ends.push_back(Utf8Next(text, from));
            }
            return std::min(count, ends.size());
        }
        // Where the first `count` characters end (count <= Reach(count)).
        size_t End(size_t count) const { return count == 0 ? start : ends[count - 1]; }

      private:
        std::string_view text;
        size_t start;
        std::vector<size_t> ends;
    };

    // The largest count of characters for which fits holds (no characters always fit):
    // galloping from the hint, then halving between the last count that fit and the first
    // that did not.
    template <typename Fits>
    static size_t MostThatFit(CharEnds& chars, size_t hint, const Fits& fits) {
        size_t lo = 0, hi = 0;  // fits(lo); !fits(hi) once hi > lo
        const size_t first = chars.Reach(std::max<size_t>(hint, 1));
        if (fits(first)) {
            lo = first;
            for (size_t step = 1;; step *= 2) {
                const size_t next = chars.Reach(lo + step);
                if (next == lo) return lo;  // every character fits
                if (!fits(next)) {
                    hi = next;
                    break;
                }
                lo = next;
            }
        } else {
            hi = first;
            for (size_t step = 1; hi > step; step *= 2) {
                if (fits(hi - step)) {
                    lo = hi - step;
                    break;
                }
                hi -= step;
            }
        }
        while (hi - lo > 1) {
            const size_t mid = lo + (hi - lo) / 2;
            (fits(mid) ? lo : hi) = mid;
        }
        return lo;
    }

    // Ends the open line. At a wrap the spaces at its end go; a line of nothing but
    // spaces before a wrapped word is dropped.
    void Finish(bool atWrap) {
        if (atWrap) {
            if (line.pieces.OnlySpaces()) {
                line = {};
                return;
            }
            line.pieces.TrimEnd();
        }
        Line done;
        done.width = Width(line.pieces);
        // One word too wide stays only where words are not cut.
        if (!exactPass && done.width > wrapWidth && (line.words > 1 || breakWords)) trusted = false;
        done.pieces = std::move(line.pieces);
        lines->push_back(std::move(done));
        line = {};
    }

    int size;
    int wrapWidth;
    bool breakWords;
    size_t maxLines;
    size_t room = SIZE_MAX;  // lines the paragraph may still add
    bool exactPass = false;
    bool trusted = true;
    Open line;
    std::vector<Line>* lines = nullptr;
    std::unordered_map<std::string, int> widths[4];  // by bold and italic
};

int BlockHeight(size_t lineCount, int lineHeight, int spacing) {
    if (lineCount == 0) return 0;
    const auto n = static_cast<long long>(lineCount);
    const long long h = n * lineHeight + (n - 1) * spacing;
    return static_cast<int>(std::clamp<long long>(h, 0, INT_MAX));
}

// At least as many lines as LinesThatFit keeps of any number of lines: the lines past it
// need no wrapping. No bound when lines do not move down (spacing as negative as a line).
size_t MostLinesIn(int lineHeight, int spacing, int height) {
    const long long step = static_cast<long long>(lineHeight) + spacing;
    if (step <= 0 || height == INT_MAX) return SIZE_MAX;
    const long long n = (static_cast<long long>(height) + spacing) / step;
    return static_cast<size_t>(std::max<long long>(n, 1));
}

// How many lines fit a height; at least one, so a box smaller than a line still shows.
size_t LinesThatFit(size_t lineCount, int lineHeight, int spacing, int height) {
    size_t n = 0;
    while (n < lineCount && BlockHeight(n + 1, lineHeight, spacing) <= height) ++n;
    return std::max<size_t>(n, std::min<size_t>(lineCount, 1));
}

}  // namespace

Label::Inputs Label::CurrentInputs() const {
    Inputs in;
    in.text = text;
    in.fontSize = fontSize;
    in.overflow = overflow;
    in.alignment = alignment;
    in.spacingY = spacingY;
    in.maxLineCount = maxLineCount;
    in.maxWidth = maxWidth;
    in.supportEncoding = supportEncoding;
    in.width = widgetWidth;
    in.height = widgetHeight;
    in.pivot = pivot;
    in.fontGeneration = FontMetrics::Instance().generation();
    return in;
}

bool Label::InputsChanged() const {
    const Inputs& l = laidOutFor;
    return !laidOut || l.fontSize != fontSize || l.overflow != overflow ||
           l.alignment != alignment || l.spacingY != spacingY || l.maxLineCount != maxLineCount ||
           l.maxWidth != maxWidth || l.supportEncoding != supportEncoding ||
           l.width != widgetWidth || l.height != widgetHeight || l.pivot != pivot ||
           l.fontGeneration != FontMetrics::Instance().generation() || l.text != text;
}

const LabelLayout& Label::layout() const {
    if (InputsChanged()) {
        Inputs in = CurrentInputs();
        Relayout(in);
        laidOutFor = std::move(in);
        laidOut = true;
    }
    return cached;
}

void Label::Relayout(const Inputs& in) const {
    cached = {};
    std::vector<MarkupRun> runs;
    if (in.supportEncoding) {
        runs = ParseMarkup(in.text);
    } else if (!in.text.empty()) {
        MarkupRun whole;
        whole.text = in.text;
        runs.push_back(std::move(whole));
    }
    const std::vector<Paragraph> paragraphs =
        in.text.empty() ? std::vector<Paragraph>{} : Tokenise(runs);

    const bool freely = in.overflow == Overflow::ResizeFreely;
    const int wrapWidth = freely ? (in.maxWidth > 0 ? in.maxWidth : INT_MAX) : in.width;
    int size = std::clamp(in.fontSize, FontMetrics::kMinSize, FontMetrics::kMaxSize);
    auto& metrics = FontMetrics::Instance();

    const size_t lineLimit = in.maxLineCount > 0 ? static_cast<size_t>(in.maxLineCount) : SIZE_MAX;
    // The lines a box of the label's height can keep at a size.
    const auto boxLimit = [&](int s) {
        return std::min(lineLimit, MostLinesIn(metrics.LineHeight(s), in.spacingY, in.height));
    };
    std::vector<Line> lines;
    if (in.overflow == Overflow::ShrinkContent) {
        // The largest size whose wrapped text fits the box without breaking a word. A line
        // more than the box keeps already says it does not.
        const auto fits = [&](int s, std::vector<Line>* out) {
            const size_t limit = boxLimit(s);
            Wrapper wrapper(s, wrapWidth, false, limit == SIZE_MAX ? limit : limit + 1);
            std::vector<Line> wrapped = wrapper.Wrap(paragraphs);
            const bool ok =
                !wrapper.overflowed &&
                (in.maxLineCount <= 0 || wrapped.size() <= static_cast<size_t>(in.maxLineCount)) &&
                BlockHeight(wrapped.size(), metrics.LineHeight(s), in.spacingY) <= in.height;
            if (ok && out) *out = std::move(wrapped);
            return ok;
        };
        if (!fits(size, &lines)) {
            int lo = FontMetrics::kMinSize, hi = size - 1;
            int best = 0;
            while (lo <= hi) {
                const int mid = lo + (hi - lo) / 2;
                if (fits(mid, nullptr)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            if (best > 0) {
                size = best;
                fits(size, &lines);
            } else {
                // Not even the smallest size fits: break words and clamp like ClampContent.
                size = FontMetrics::kMinSize;
                lines = Wrapper(size, wrapWidth, true, boxLimit(size)).Wrap(paragraphs);
                lines.resize(
                    LinesThatFit(lines.size(), metrics.LineHeight(size), in.spacingY, in.height));
            }
        }
    } else {
        const bool clamp = in.overflow == Overflow::ClampContent;
        lines = Wrapper(size, wrapWidth, true, clamp ? boxLimit(size) : lineLimit).Wrap(paragraphs);
        if (clamp)
            lines.resize(
                LinesThatFit(lines.size(), metrics.LineHeight(size), in.spacingY, in.height));
    }
    if (in.maxLineCount > 0 && lines.size() > static_cast<size_t>(in.maxLineCount))
        lines.resize(static_cast<size_t>(in.maxLineCount));

    const int lineHeight = metrics.LineHeight(size);
    const int blockHeight = BlockHeight(lines.size(), lineHeight, in.spacingY);
    int printedWidth = 0;
    for (const auto& l : lines) printedWidth = std::max(printedWidth, l.width);
    cached.fontSize = size;
    cached.printedSize = {static_cast<float>(printedWidth), static_cast<float>(blockHeight)};

    // Place the block in the label's rectangle by the pivot, as Widget::LocalRect does.
    const bool resizeHeight = freely || in.overflow == Overflow::ResizeHeight;
    const float rectW = static_cast<float>(freely ? printedWidth : in.width);
    const float rectH = static_cast<float>(resizeHeight ? blockHeight : in.height);
    const int p = static_cast<int>(in.pivot);
    const int column = p % 3, row = p / 3;
    const float left = (1 - column) * rectW / 2 - rectW / 2;
    const float top = (row - 1) * rectH / 2 + rectH / 2;
    const float spare = rectH - static_cast<float>(blockHeight);
    const float blockTop = row == 0 ? top : row == 1 ? top - std::floor(spare / 2) : top - spare;
    int align = column;
    if (in.alignment == Alignment::Left) align = 0;
    if (in.alignment == Alignment::Center) align = 1;
    if (in.alignment == Alignment::Right) align = 2;

    for (size_t i = 0; i < lines.size(); ++i) {
        LabelLine out;
        out.width = lines[i].width;
        out.height = lineHeight;
        const float free = rectW - static_cast<float>(out.width);
        out.x = left + (align == 0 ? 0 : align == 1 ? std::floor(free / 2) : free);
        out.y = blockTop - static_cast<float>(i) * static_cast<float>(lineHeight + in.spacingY);
        float x = out.x;
        for (auto& piece : lines[i].pieces.items) {
            LabelRun run;
            run.width = metrics.Measure(piece.text, size, piece.bold, piece.italic).width;
            run.height = lineHeight;
            run.text = std::move(piece.text);
            run.hasColor = piece.hasColor;
            run.color = piece.color;
            run.bold = piece.bold;
            run.italic = piece.italic;
            run.x = x;
            run.y = out.y;
            run.fontSize = size;
            x += static_cast<float>(run.width);
            out.runs.push_back(std::move(run));
        }
        cached.lines.push_back(std::move(out));
    }
}

int Label::width() const {
    if (overflow != Overflow::ResizeFreely) return widgetWidth;
    return static_cast<int>(std::ceil(layout().printedSize.x));
}

int Label::height() const {
    if (overflow != Overflow::ResizeFreely && overflow != Overflow::ResizeHeight)
        return widgetHeight;
    return static_cast<int>(std::ceil(layout().printedSize.y));
}

Color Label::DrawColor(const LabelRun& run) const {
    const float alpha = FinalAlpha();  // own alpha times the parents'
    if (!run.hasColor) return {color.r, color.g, color.b, alpha};
    return {run.color.r, run.color.g, run.color.b, run.color.a * alpha};
}

}  // namespace platform::ui
