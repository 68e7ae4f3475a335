/*
 * Turns the text of a squared rectangle into numbers and the numbers into geometry. ParseBouwkamp
 * yields width, height and sizes; Build lays the squares from the top down, each time into the
 * highest gap of the lower boundary, and records junction points and segments on the way. Links
 * between squares and segments and the vertical code come last, since they need the finished
 * segments. A failure inside Build empties the whole construction. The comments below follow the
 * code (18,15)(7,8)(14,4)(10,1)(9).
 */
#include "graph/bouwkamp_code.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace kest {

namespace {

constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

bool isOpening(char c)
{
    return c == '(' || c == '[' || c == '{';
}

bool isClosing(char c)
{
    return c == ')' || c == ']' || c == '}';
}

// Position kinds of a walk's boundaries.
constexpr int OldBoundary = 1;
constexpr int NewBoundary = 2;

}  // namespace

void InitBouwkampSquare(BouwkampSquare &square, int32_t size, int32_t left, int32_t right, int32_t top,
                        int32_t bottom)
{
    // The four links start at -1; Build fails if the lower, left or right one is still -1 after
    // linking.
    square = {size, left, right, top, bottom, -1, -1, -1, -1};
}

void InitBouwkampRun(BouwkampRun &run, int32_t length, int32_t depth, int32_t x)
{
    run = {length, depth, x};
}

int ParseBouwkamp(std::string_view text, std::vector<int32_t> &values)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
        return -BouwkampCodeNoText;
    std::vector<int32_t> numbers;
    int beforeOpening = -1;   // numbers before the first opening bracket (-1: none seen)
    int beforeClosing = -1;   // numbers before the first closing bracket
    int64_t current = -1;     // the digit run being read, -1 between runs
    // Called at each non-digit and once after the loop, so a number that ends the text is stored
    // too.
    const auto endNumber = [&] {
        if (current >= 0 && static_cast<int>(numbers.size()) < BouwkampMaxNumbers)
            numbers.push_back(static_cast<int32_t>(current));
        current = -1;
    };
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (static_cast<int>(numbers.size()) >= BouwkampMaxNumbers)
                continue;
            current = (current < 0 ? 0 : current * 10) + (c - '0');
            // Tested after each digit, so the 64-bit value cannot overflow however long the digit
            // run is.
            if (current > Int32Max)
                return -BouwkampCodeMismatch;
            continue;
        }
        endNumber();
        const int read = static_cast<int>(numbers.size());
        // The pending number was stored just before, so one that touches the bracket counts as
        // standing in front of it.
        if (isOpening(c) && beforeOpening < 0)
            beforeOpening = read;
        if (isClosing(c) && beforeClosing < 0) {
            if (beforeOpening < 0)
                return -BouwkampCodeUnclear;
            beforeClosing = read;
        }
    }
    endNumber();
    const int n = static_cast<int>(numbers.size());

    values.clear();
    if (beforeOpening < 0 || beforeOpening == 3) {
        // Order, width, height, then the sizes.
        const int sizes = n - 3;
        // The size test comes first and guards the read of numbers[0]. The order may be smaller
        // than the number of sizes; the surplus stays in values but is not counted in the result.
        if (sizes < BouwkampMinOrderFormSizes || numbers[0] < 1 || numbers[0] > sizes)
            return -BouwkampCodeMismatch;
        values.assign(numbers.begin() + 1, numbers.end());
        return numbers[0];
    }
    if (beforeOpening != 0)
        return -BouwkampCodeMismatch;
    // The first row gives the width.
    if (n < BouwkampMinBracketFormSizes)
        return -BouwkampCodeMismatch;
    // The first row spans the top edge: 18 + 15 gives width 33, and values becomes 33, 0, 18, 15,
    // 7 and so on, with 9 returned. An empty first pair of brackets gives width 0, which Build
    // refuses.
    const int firstRow = beforeClosing < 0 ? n : beforeClosing;
    int64_t width = 0;
    for (int i = 0; i < firstRow; ++i) {
        width += numbers[i];
        if (width > Int32Max)
            return -BouwkampCodeMismatch;
    }
    values.reserve(static_cast<size_t>(n) + 2);
    values.push_back(static_cast<int32_t>(width));
    values.push_back(0);
    values.insert(values.end(), numbers.begin(), numbers.end());
    return n;
}

void BouwkampCode::Clear()
{
    width_ = height_ = 0;
    squares_.clear();
    points_.clear();
    horizontal_.clear();
    vertical_.clear();
    ClearCodes();
}

void BouwkampCode::ClearCodes()
{
    horizontalCode_.clear();
    verticalCode_.clear();
}

int BouwkampCode::Build(std::span<const int32_t> values, int count)
{
    Clear();
    if (count < 1 || count > BouwkampMaxOrder || values.size() < static_cast<size_t>(count) + 2 || values[0] <= 0)
        return BouwkampCodeMismatch;
    const int64_t width = values[0];
    // The closing square of size W after the last size stands for the space below the rectangle.
    const auto sizeAt = [&](int i) -> int64_t { return i < count ? values[static_cast<size_t>(i) + 2] : width; };

    const auto fail = [this] {
        Clear();
        return BouwkampCodeMismatch;
    };
    const auto addPoint = [this](int64_t x, int64_t depth) {
        if (static_cast<int>(points_.size()) >= BouwkampMaxPoints)
            return -1;
        points_.push_back({static_cast<int32_t>(x), static_cast<int32_t>(depth)});
        return static_cast<int>(points_.size()) - 1;
    };
    // The most recently begun vertical segment at x that is still open, or -1.
    const auto openVerticalAt = [this](int64_t x) {
        // Segments at one x are begun from top to bottom, so the newest decides; if it has already
        // ended, none is open there.
        for (int i = static_cast<int>(vertical_.size()) - 1; i >= 0; --i)
            if (points_[static_cast<size_t>(vertical_[i].first)].x == x)
                return vertical_[i].last < 0 ? i : -1;
        return -1;
    };
    const auto appendCode = [this](std::string &code, const std::string &text) {
        if (code.size() + text.size() > static_cast<size_t>(BouwkampMaxCodeChars))
            return false;
        code += text;
        return true;
    };

    // The runs are kept from left to right and together cover the full width. They start as one
    // run of length 33 at depth 0; after (18,15) they are 18 at depth 18 and 15 at depth 15, so
    // the next row goes under the 15.
    std::vector<BouwkampRun> runs(1);
    InitBouwkampRun(runs[0], static_cast<int32_t>(width), 0, 0);
    int next = 0;
    for (bool firstWalk = true;; firstWalk = false) {
        // The leftmost run of least depth and the runs right of it at the same depth.
        size_t k = 0;
        for (size_t i = 1; i < runs.size(); ++i)
            if (runs[i].depth < runs[k].depth)
                k = i;
        size_t e = k + 1;
        // Neighbouring runs of equal depth are not merged when laid, so they are gathered here:
        // after (14,4) the runs 4 and 7, both at depth 22, form one gap of 11 that 10 and 1 fill.
        while (e < runs.size() && runs[e].depth == runs[k].depth)
            ++e;
        const int64_t x0 = runs[k].x;
        const int64_t depth = runs[k].depth;
        int64_t total = 0;
        for (size_t i = k; i < e; ++i)
            total += runs[i].length;

        std::vector<int64_t> taken;
        int64_t sum = 0;
        bool closingWalk = false;
        while (sum < total) {
            // The closing size equals the full width, so it fits just when all runs lie at one
            // depth. If the sizes run out earlier, the sum exceeds the gap and the build fails.
            closingWalk = next == count;
            const int64_t s = sizeAt(next++);
            if (s <= 0)
                return fail();
            sum += s;
            taken.push_back(s);
        }
        // A sum above the gap means a square would run into a deeper neighbour. The closing square
        // is never laid, so its size does not count towards the depth limit.
        if (sum > total || depth + (closingWalk ? 0 : *std::max_element(taken.begin(), taken.end())) > Int32Max)
            return fail();

        // The walk's boundaries: old ones (ends of the taken runs) and new ones (right ends of the squares).
        std::vector<std::pair<int64_t, int>> marks;
        int64_t at = x0;
        for (size_t i = k; i < e; ++i)
            marks.emplace_back(at += runs[i].length, OldBoundary);
        at = x0;
        for (const int64_t s : taken)
            marks.emplace_back(at += s, NewBoundary);
        // Sorting brings an old and a new boundary at the same x together, so the loop below can
        // merge them into one entry carrying both bits. The right end is left out there and added
        // once afterwards.
        std::sort(marks.begin(), marks.end());
        std::vector<std::pair<int64_t, int>> walk{{x0, 0}};
        for (const auto &[x, kind] : marks) {
            if (x == x0 + total)
                continue;
            if (walk.back().first == x)
                walk.back().second |= kind;
            else
                walk.emplace_back(x, kind);
        }
        walk.emplace_back(x0 + total, 0);

        if (static_cast<int>(horizontal_.size()) >= BouwkampMaxSegments)
            return fail();
        const int segment = static_cast<int>(horizontal_.size());
        BouwkampSegment line;
        for (size_t i = 0; i < walk.size(); ++i) {
            const auto [x, kind] = walk[i];
            if (kind == (OldBoundary | NewBoundary))
                continue;   // a cross: both lines go on through it
            const int p = addPoint(x, depth);
            if (p < 0)
                return fail();
            if (line.first < 0)
                line.first = p;
            line.last = p;
            // The top edge begins a vertical at each of its points and the bottom edge ends one at
            // each. In between, an old boundary ends its line and a new one begins a line: in the
            // gap from 14 to 25 the line at 18 ends and one at 24 begins. The ends of a gap do
            // neither, because the side line passes on.
            const bool end = i == 0 || i + 1 == walk.size();
            const bool begins = firstWalk || (!closingWalk && !end && kind == NewBoundary);
            const bool ends = closingWalk || (!firstWalk && !end && kind == OldBoundary);
            if (begins) {
                if (static_cast<int>(vertical_.size()) >= BouwkampMaxSegments)
                    return fail();
                vertical_.push_back({p, -1});
            } else if (ends) {
                const int v = openVerticalAt(x);
                if (v < 0)
                    return fail();
                vertical_[static_cast<size_t>(v)].last = p;
            }
        }
        horizontal_.push_back(line);

        if (closingWalk) {
            height_ = static_cast<int32_t>(depth);
            break;
        }
        std::vector<BouwkampRun> fresh;
        std::string row;
        int64_t right = x0;
        for (const int64_t s : taken) {
            right += s;
            if (static_cast<int>(squares_.size()) >= BouwkampMaxSquares)
                return fail();
            BouwkampSquare square;
            InitBouwkampSquare(square, static_cast<int32_t>(s), static_cast<int32_t>(right - s),
                               static_cast<int32_t>(right), static_cast<int32_t>(depth),
                               static_cast<int32_t>(depth + s));
            square.upper = static_cast<int16_t>(segment);
            squares_.push_back(square);
            BouwkampRun run;
            InitBouwkampRun(run, static_cast<int32_t>(s), static_cast<int32_t>(depth + s),
                            static_cast<int32_t>(right - s));
            fresh.push_back(run);
            row += row.empty() ? '(' : ',';
            row += std::to_string(s);
        }
        if (!appendCode(horizontalCode_, row + ")"))
            return fail();
        // The new runs take the place of the used ones, which keeps the list in order of x and
        // free of gaps.
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(k), runs.begin() + static_cast<std::ptrdiff_t>(e));
        runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(k), fresh.begin(), fresh.end());
    }
    width_ = static_cast<int32_t>(width);
    // Each vertical must have been ended by a later walk; one still open would make the lookups
    // below read point -1.
    if (std::any_of(vertical_.begin(), vertical_.end(), [](const BouwkampSegment &s) { return s.last < 0; }))
        return fail();

    // Links, found while y is still the depth.
    const auto pointAt = [this](int32_t index) { return points_[static_cast<size_t>(index)]; };
    const auto findVertical = [&](int32_t x, int32_t depth) {
        for (size_t i = 0; i < vertical_.size(); ++i) {
            const BouwkampPoint a = pointAt(vertical_[i].first);
            if (a.x == x && a.y <= depth && depth <= pointAt(vertical_[i].last).y)
                return static_cast<int16_t>(i);
        }
        return static_cast<int16_t>(-1);
    };
    for (BouwkampSquare &square : squares_) {
        for (size_t i = 0; i < horizontal_.size() && square.lower < 0; ++i) {
            const BouwkampPoint a = pointAt(horizontal_[i].first);
            if (a.y == square.bottom && a.x <= square.right && square.right <= pointAt(horizontal_[i].last).x)
                square.lower = static_cast<int16_t>(i);
        }
        square.leftSegment = findVertical(square.left, square.bottom);
        square.rightSegment = findVertical(square.right, square.bottom);
        if (square.lower < 0 || square.leftSegment < 0 || square.rightSegment < 0)
            return fail();
    }
    // From here on y is a height: with height 32, depth 15 becomes 17. The links above compare
    // depths and must be complete before this.
    for (BouwkampPoint &p : points_)
        p.y = height_ - p.y;
    for (BouwkampSquare &square : squares_) {
        square.top = height_ - square.top;
        square.bottom = height_ - square.bottom;
    }

    // The vertical code: the segments from right to left (x = 0 left out), each with the squares
    // whose right edge lies on it, its top end counted and its bottom end not.
    std::vector<bool> done(vertical_.size(), false);
    for (;;) {
        int best = -1;
        for (size_t i = 0; i < vertical_.size(); ++i) {
            const int32_t x = pointAt(vertical_[i].first).x;
            // The strict comparison lets the lower index win at equal x, which is the segment
            // begun earlier and so the upper one.
            if (!done[i] && x > 0 && (best < 0 || x > pointAt(vertical_[static_cast<size_t>(best)].first).x))
                best = static_cast<int>(i);
        }
        if (best < 0)
            break;
        done[static_cast<size_t>(best)] = true;
        const BouwkampPoint top = pointAt(vertical_[static_cast<size_t>(best)].first);
        const int32_t bottomY = pointAt(vertical_[static_cast<size_t>(best)].last).y;
        std::string group;
        // The line at x = 33 collects the squares 15, 8 and 9, whose sizes add up to the height
        // 32. Squares are visited in placement order, so the group runs from top to bottom.
        for (const BouwkampSquare &square : squares_)
            if (square.right == top.x && square.top <= top.y && square.top > bottomY) {
                group += group.empty() ? '(' : ',';
                group += std::to_string(square.size);
            }
        if (group.empty())
            group = '(';
        group += ')';
        if (!appendCode(verticalCode_, group))
            return fail();
    }
    return 0;
}

}  // namespace kest
