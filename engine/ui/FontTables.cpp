/*
 * Checks a TrueType file before the font renderer reads it, and looks up kerning pairs in the
 * checked bytes. Check goes through the table directory, the counts and sizes in the header
 * tables, the character map and then the glyph outlines, and stops at the first problem with a
 * message. Table contents are read through Reader, which answers a read outside its window with 0
 * and a lasting failure mark. The two kerning tables are only checked for lying inside the file,
 * so their lookups rely on Reader again at run time.
 */
#include "engine/ui/FontTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace engine::ui {
namespace {

// Big-endian reads inside [begin, end) of the data; a read outside sets `ok` false and gives 0.
struct Reader {
    std::span<const uint8_t> data;
    size_t begin = 0, end = 0;
    // Once false it is not set back, so a caller can make several reads and test once at the end.
    // Until then a 0 may be a failed read and not a real value.
    bool ok = true;

    // Comparing the length with end - at, once at <= end is known, avoids the overflow that at +
    // length could have.
    bool Has(uint64_t at, uint64_t length) const { return at >= begin && at <= end && length <= end - at; }
    uint32_t Read(uint64_t at, int bytes) {
        if (!Has(at, uint64_t(bytes))) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | data[size_t(at) + size_t(i)];
        return v;
    }
    uint8_t U8(uint64_t at) { return uint8_t(Read(at, 1)); }
    uint16_t U16(uint64_t at) { return uint16_t(Read(at, 2)); }
    int16_t S16(uint64_t at) { return int16_t(Read(at, 2)); }
    uint32_t U32(uint64_t at) { return Read(at, 4); }
};

struct Table {
    size_t offset = 0, length = 0;
    bool found = false;
};

// Builds the number that a big-endian read of the same four letters gives: cmap becomes
// 0x636D6170.
constexpr uint32_t Tag(const char (&t)[5]) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 |
           uint32_t(uint8_t(t[3]));
}

// The glyph outlines: each in its slot, composites acyclic, bounded in depth and in points.
class GlyphCheck {
public:
    GlyphCheck(std::span<const uint8_t> data, Table loca, Table glyf, int locaFormat, int numGlyphs)
        : _r{data, 0, data.size()}, _loca(loca), _glyf(glyf), _locaFormat(locaFormat), _numGlyphs(numGlyphs),
          _state(size_t(numGlyphs), 0), _height(size_t(numGlyphs), 0), _points(size_t(numGlyphs), 0) {}

    // Starts at every glyph with depth 0. Glyphs already found good as part of a composite return
    // at once, so a good outline is walked just once.
    bool All(std::string& problem) {
        for (int g = 0; g < _numGlyphs; ++g)
            if (!Glyph(g, 0, problem))
                return false;
        return true;
    }

private:
    // The short format stores half the offset, so an entry of 100 means byte 200. A glyph ends
    // where the next one starts, which is why the table needs one entry more than there are
    // glyphs.
    bool Slot(int g, uint64_t& from, uint64_t& to) {
        if (_locaFormat == 0) {
            from = uint64_t(_r.U16(_loca.offset + size_t(g) * 2)) * 2;
            to = uint64_t(_r.U16(_loca.offset + size_t(g) * 2 + 2)) * 2;
        } else {
            from = _r.U32(_loca.offset + size_t(g) * 4);
            to = _r.U32(_loca.offset + size_t(g) * 4 + 4);
        }
        return _r.ok && from <= to && to <= _glyf.length;
    }

    // Walks the glyph and, through Composite, its parts depth first. State 1 marks the glyphs on
    // the current path, so meeting one again means a cycle. State 2 keeps the result, with point
    // count and height for the composites that use the glyph.
    bool Glyph(int g, int depth, std::string& problem) {
        // A good glyph can be reached again at a greater depth, so the levels below it are added:
        // one of height 2, met one level short of the limit, would end one level past it and is
        // refused.
        if (_state[size_t(g)] == 2 && depth + _height[size_t(g)] <= FontTables::MaxCompositeDepth)
            return true;
        if (_state[size_t(g)] == 2)
            depth = FontTables::MaxCompositeDepth + 1; // reported below
        if (_state[size_t(g)] == 1) {
            problem = fmt::format("glyph {} is part of itself", g);
            return false;
        }
        if (depth > FontTables::MaxCompositeDepth) {
            problem =
                fmt::format("glyph {} nests composites more than {} deep", g, FontTables::MaxCompositeDepth);
            return false;
        }
        uint64_t from = 0, to = 0;
        if (!Slot(g, from, to)) {
            problem = fmt::format("glyph {} lies outside the 'glyf' table", g);
            return false;
        }
        _state[size_t(g)] = 1;
        uint64_t points = 0;
        int height = 0;
        if (to > from) {
            // Narrowed to the glyph's own slot, so an outline that runs on into the next glyph
            // fails as well.
            Reader r{_r.data, _glyf.offset + size_t(from), _glyf.offset + size_t(to)};
            const uint64_t at = r.begin;
            int contours = r.S16(at);
            // Reading its last word proves that the whole 10-byte header lies in the slot.
            r.U16(at + 8); // the bounding box
            bool ok = r.ok && (contours >= 0 ? Simple(r, at, contours, points)
                                             : Composite(r, at, depth, points, height, problem));
            if (!ok) {
                if (problem.empty())
                    problem = fmt::format("glyph {}'s outline runs past its end", g);
                return false;
            }
        }
        if (points > FontTables::MaxGlyphPoints) {
            problem =
                fmt::format("glyph {} has {} points, more than {}", g, points, FontTables::MaxGlyphPoints);
            return false;
        }
        _points[size_t(g)] = uint32_t(points);
        _height[size_t(g)] = uint8_t(height);
        _state[size_t(g)] = 2;
        return true;
    }

    // the walk the renderer makes: end points, instructions, flags with repeats, then x and y coordinates
    static bool Simple(Reader& r, uint64_t at, int contours, uint64_t& points) {
        if (contours == 0)
            return true;
        const uint64_t endPts = at + 10;
        // Points are numbered from 0 and the last contour ends at the last point, so a value of 7
        // means 8 points.
        const uint32_t count = uint32_t(r.U16(endPts + uint64_t(contours) * 2 - 2)) + 1;
        uint64_t p = endPts + uint64_t(contours) * 2;
        p += 2 + r.U16(p);
        std::vector<uint8_t> flags(count);
        uint8_t flag = 0, repeat = 0;
        for (uint32_t i = 0; i < count && r.ok; ++i) {
            // A flag with the value 8 set is followed by a repeat count: the bytes 09 03 give four
            // points the flag 9.
            if (repeat == 0) {
                flag = r.U8(p++);
                if (flag & 8)
                    repeat = r.U8(p++);
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        // Each flag tells how many bytes its point takes: 2 and 4 mean one byte for x and y,
        // otherwise 16 and 32 mean none, else two. Flag 0x33 takes 1 + 0. With the sum known,
        // reading the last byte proves the rest.
        uint64_t coordinates = 0;
        for (uint8_t f : flags)
            coordinates += ((f & 2) ? 1 : (f & 16) ? 0 : 2) + ((f & 4) ? 1 : (f & 32) ? 0 : 2);
        if (coordinates > 0)
            r.U8(p + coordinates - 1);
        points = count;
        return r.ok;
    }

    bool Composite(Reader& r, uint64_t at, int depth, uint64_t& points, int& height, std::string& problem) {
        uint64_t p = at + 10;
        for (bool more = true; more;) {
            const uint16_t flags = r.U16(p);
            const int component = r.S16(p + 2);
            if (!r.ok)
                return false;
            if (!(flags & 2)) {
                problem = "a composite glyph places a part by point numbers, which is not supported";
                return false;
            }
            if (component < 0 || component >= _numGlyphs) {
                problem = fmt::format("a composite glyph uses glyph {}, which does not exist", component);
                return false;
            }
            // A part is flags and glyph number (4 bytes), two offsets as words or bytes, then an
            // optional scale of 2, 4 or 8 bytes. Flags of 11 give 4 + 4 + 2 = 10, and reading the
            // last byte proves that the record is complete.
            p += 4 + ((flags & 1) ? 4 : 2);
            p += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            r.U8(p - 1);
            if (!r.ok || !Glyph(component, depth + 1, problem))
                return false;
            points += _points[size_t(component)];
            height = std::max(height, 1 + int(_height[size_t(component)]));
            if (points > FontTables::MaxGlyphPoints)
                return true; // reported by the caller
            more = flags & (1 << 5);
        }
        return true;
    }

    Reader _r;
    Table _loca, _glyf;
    int _locaFormat, _numGlyphs;
    std::vector<uint8_t> _state;  // 0 unchecked, 1 being checked, 2 good
    std::vector<uint8_t> _height; // composite levels below a good glyph (0: a simple one)
    std::vector<uint32_t> _points;
};

// The one character map the renderer picks (the last Unicode one, as it does), with its arrays checked.
bool CheckCharacterMap(std::span<const uint8_t> data, Table cmap, size_t& indexMap, std::string& problem) {
    Reader r{data, cmap.offset, cmap.offset + cmap.length};
    const uint16_t subtables = r.U16(cmap.offset + 2);
    if (!r.Has(cmap.offset + 4, uint64_t(subtables) * 8)) {
        problem = "the character map's list of encodings runs past its table";
        return false;
    }
    std::optional<uint64_t> chosen;
    // A later match overwrites an earlier one; FromBytes then compares indexMap with the map the
    // renderer chose.
    for (uint16_t i = 0; i < subtables; ++i) {
        const uint64_t record = cmap.offset + 4 + uint64_t(i) * 8;
        const uint16_t platform = r.U16(record), encoding = r.U16(record + 2);
        if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0)
            chosen = cmap.offset + uint64_t(r.U32(record + 4));
    }
    if (!chosen) {
        problem = "no Unicode character map";
        return false;
    }
    const uint64_t m = *chosen;
    indexMap = size_t(m);
    const uint16_t format = r.U16(m);
    bool ok = r.ok;
    switch (format) {
    case 0:
        ok = ok && r.Has(m, std::max<uint64_t>(6, r.U16(m + 2)));
        break;
    case 6:
        ok = ok && r.Has(m, 10 + uint64_t(r.U16(m + 8)) * 2);
        break;
    case 4: {
        const uint32_t segments = r.U16(m + 6) / 2u;
        // Finds the largest power of two not above the segment count. For 39 segments range is 32
        // and selector 5, so the map must hold 64, 5 and 78 - 64 = 14.
        uint32_t range = 1, selector = 0;
        while (range * 2 <= segments) {
            range *= 2;
            ++selector;
        }
        // the renderer's binary search trusts these three; they must be what the segment count implies
        if (!ok || segments == 0 || r.U16(m + 6) % 2 != 0 || r.U16(m + 8) != range * 2 ||
            r.U16(m + 10) != selector || r.U16(m + 12) != segments * 2 - range * 2 ||
            !r.Has(m, 16 + uint64_t(segments) * 8)) {
            problem = "the character map's segment list is inconsistent or runs past its table";
            return false;
        }
        for (uint32_t i = 0; i < segments; ++i) {
            const uint16_t end = r.U16(m + 14 + uint64_t(i) * 2);
            const uint16_t start = r.U16(m + 16 + uint64_t(segments) * 2 + uint64_t(i) * 2);
            const uint64_t rangeOffsetAt = m + 16 + uint64_t(segments) * 6 + uint64_t(i) * 2;
            const uint16_t rangeOffset = r.U16(rangeOffsetAt);
            // The offset counts from its own position, and the last character of a segment reads
            // furthest. For 0x41 to 0x5A with offset 32 that is 32 + 25 * 2 = 82 bytes on; if that
            // read is inside, the earlier ones are too.
            if (rangeOffset != 0 && start <= end)
                r.U16(rangeOffsetAt + rangeOffset + uint64_t(end - start) * 2);
        }
        ok = r.ok;
        break;
    }
    case 12:
    case 13:
        ok = ok && r.Has(m, 16) && r.Has(m, 16 + uint64_t(r.U32(m + 12)) * 12);
        break;
    default:
        problem = fmt::format("character map format {} is not supported", format);
        return false;
    }
    if (!ok)
        problem = "the character map runs past its table";
    return ok;
}

} // namespace

// Gives the tables only when everything passes, otherwise nullopt with the reason in problem. The
// order matters: later steps use counts and sizes proved by earlier ones.
std::optional<FontTables> FontTables::Check(std::span<const uint8_t> data, std::string& problem) {
    Reader r{data, 0, data.size()};
    const uint32_t version = r.U32(0);
    if (!r.ok || (version != 0x00010000 && version != Tag("true"))) {
        problem =
            "the header is not a TrueType one (OpenType outlines and font collections are not supported)";
        return std::nullopt;
    }
    const uint16_t count = r.U16(4);
    if (!r.Has(12, uint64_t(count) * 16)) {
        problem = "the table directory runs past the end of the file";
        return std::nullopt;
    }
    constexpr std::array<uint32_t, 9> tags{Tag("cmap"), Tag("head"), Tag("hhea"), Tag("hmtx"), Tag("loca"),
                                           Tag("glyf"), Tag("maxp"), Tag("kern"), Tag("GPOS")};
    constexpr std::array<const char*, 9> names{"cmap", "head", "hhea", "hmtx", "loca",
                                               "glyf", "maxp", "kern", "GPOS"};
    // Same order as tags and names: the first seven are required, kern and GPOS may be absent.
    std::array<Table, 9> t{};
    for (uint16_t i = 0; i < count; ++i) {
        const uint64_t record = 12 + uint64_t(i) * 16;
        const uint32_t tag = r.U32(record);
        for (size_t k = 0; k < tags.size(); ++k) {
            if (tag != tags[k] || t[k].found)
                continue; // the first of a name is the one the renderer uses
            const uint32_t offset = r.U32(record + 8), length = r.U32(record + 12);
            if (!r.Has(offset, length)) {
                problem = fmt::format("table '{}' lies outside the file", names[k]);
                return std::nullopt;
            }
            t[k] = {offset, length, true};
        }
    }
    for (size_t k = 0; k < 7; ++k) {
        if (!t[k].found || t[k].offset == 0) {
            problem = fmt::format("no '{}' table", names[k]);
            return std::nullopt;
        }
    }
    const Table &cmap = t[0], &head = t[1], &hhea = t[2], &hmtx = t[3], &loca = t[4], &glyf = t[5],
                &maxp = t[6];
    FontTables tables;
    tables._data = data;
    const int locaFormat = head.length >= 54 ? r.U16(head.offset + 50) : -1;
    tables._numGlyphs = maxp.length >= 6 ? r.U16(maxp.offset + 4) : 0;
    const int metrics = hhea.length >= 36 ? r.U16(hhea.offset + 34) : 0;
    // Ascent minus descent. The font's pixel height is later divided by it, so it must be above 0.
    const int lineHeight = hhea.length >= 36 ? r.S16(hhea.offset + 4) - r.S16(hhea.offset + 6) : 0;
    if (locaFormat != 0 && locaFormat != 1) {
        problem = "the 'head' table is short or names an unknown glyph index format";
        return std::nullopt;
    }
    if (tables._numGlyphs == 0 || metrics < 1 || metrics > tables._numGlyphs || lineHeight <= 0) {
        problem = "the 'maxp' or 'hhea' table is short or holds impossible counts or heights";
        return std::nullopt;
    }
    // The first glyphs, as many as metrics says, have 4 bytes each, the others only a 2-byte
    // bearing: 100 glyphs with 90 metrics need 360 + 20 = 380 bytes.
    if (hmtx.length < uint64_t(metrics) * 4 + uint64_t(tables._numGlyphs - metrics) * 2) {
        problem = "the 'hmtx' table is shorter than its glyph count";
        return std::nullopt;
    }
    if (loca.length < uint64_t(tables._numGlyphs + 1) * (locaFormat ? 4 : 2)) {
        problem = "the 'loca' table is shorter than its glyph count";
        return std::nullopt;
    }
    if (cmap.length < 4 || !CheckCharacterMap(data, cmap, tables._indexMap, problem))
        return std::nullopt;
    // Comes after the size test of loca, because Slot reads that table through a window over the
    // whole file.
    GlyphCheck glyphs(data, loca, glyf, locaFormat, tables._numGlyphs);
    if (!glyphs.All(problem))
        return std::nullopt;
    if (t[7].found) {
        tables._kern = t[7].offset;
        tables._kernLength = t[7].length;
    }
    if (t[8].found) {
        tables._gpos = t[8].offset;
        tables._gposLength = t[8].length;
    }
    return tables;
}

// The result is in font units, which Font::Kerning scales. GPOS wins when both tables exist: a
// pair it lacks gives 0 and is not looked up in kern.
int FontTables::Kerning(int left, int right) const {
    if (left < 0 || right < 0 || left >= _numGlyphs || right >= _numGlyphs)
        return 0;
    if (_gpos)
        return PositioningKerning(left, right);
    return _kern ? KernTableKerning(left, right) : 0;
}

// The first kerning subtable, when it is horizontal and of pairs (format 0).
int FontTables::KernTableKerning(int left, int right) const {
    Reader r{_data, _kern, _kern + _kernLength};
    if (r.U16(_kern + 2) < 1 || r.U16(_kern + 8) != 1 || !r.ok)
        return 0;
    // The search expects pairs sorted by left, then right, so one number compares both: 3 and 5
    // become 0x00030005. Records start at 18 and take 6 bytes, with the value in the last two.
    const uint32_t needle = uint32_t(left) << 16 | uint32_t(right);
    int lo = 0, hi = int(r.U16(_kern + 10)) - 1;
    while (lo <= hi && r.ok) {
        const int mid = (lo + hi) / 2;
        const uint32_t straw = r.U32(_kern + 18 + uint64_t(mid) * 6);
        if (needle < straw)
            hi = mid - 1;
        else if (needle > straw)
            lo = mid + 1;
        else
            return r.S16(_kern + 22 + uint64_t(mid) * 6);
    }
    return 0;
}

namespace {

// The 6-byte record {start, end, value} of a sorted list of glyph ranges that holds `glyph`, or 0.
uint64_t FindRangeRecord(Reader& r, uint64_t records, int count, int glyph) {
    // A failed read gives start and end 0, which would match glyph 0; hence the test of ok before
    // the record is returned.
    int lo = 0, hi = count - 1;
    while (lo <= hi && r.ok) {
        const int mid = (lo + hi) / 2;
        const uint64_t record = records + uint64_t(mid) * 6;
        const int start = r.U16(record), end = r.U16(record + 2);
        if (glyph < start)
            hi = mid - 1;
        else if (glyph > end)
            lo = mid + 1;
        else
            return r.ok ? record : 0;
    }
    return 0;
}

// Gives the glyph's position among the covered glyphs, or -1. In a range record {10, 20, 5} glyph
// 12 has index 5 + 12 - 10 = 7.
int CoverageIndex(Reader& r, uint64_t table, int glyph) {
    const uint16_t format = r.U16(table);
    const int count = r.U16(table + 2);
    if (format == 2) {
        const uint64_t record = FindRangeRecord(r, table + 4, count, glyph);
        return record ? r.U16(record + 4) + glyph - r.U16(record) : -1;
    }
    if (format != 1)
        return -1;
    int lo = 0, hi = count - 1;
    while (lo <= hi && r.ok) {
        const int mid = (lo + hi) / 2;
        const int id = r.U16(table + 4 + uint64_t(mid) * 2);
        if (glyph < id)
            hi = mid - 1;
        else if (glyph > id)
            lo = mid + 1;
        else
            return mid;
    }
    return -1;
}

// Gives -1 for an unknown format, which the caller refuses. A glyph that is not listed is class 0,
// a real class with its own values.
int GlyphClass(Reader& r, uint64_t table, int glyph) {
    const uint16_t format = r.U16(table);
    if (format == 1) {
        const int first = r.U16(table + 2), count = r.U16(table + 4);
        return glyph >= first && glyph < first + count ? r.U16(table + 6 + uint64_t(glyph - first) * 2) : 0;
    }
    if (format != 2)
        return -1;
    const uint64_t record = FindRangeRecord(r, table + 4, r.U16(table + 2), glyph);
    return record ? r.U16(record + 4) : 0; // glyphs in no range are class 0
}

} // namespace

// Pair adjustment lookups (type 2) of the positioning table, x advance of the first glyph only.
int FontTables::PositioningKerning(int left, int right) const {
    Reader r{_data, _gpos, _gpos + _gposLength};
    if (r.U16(_gpos) != 1 || r.U16(_gpos + 2) != 0)
        return 0;
    // Each offset counts from the table that holds it: the lookup list from the start of GPOS, a
    // lookup from the list, a subtable from its lookup, the coverage from its subtable.
    const uint64_t lookups = _gpos + r.U16(_gpos + 8);
    const int lookupCount = r.U16(lookups);
    for (int i = 0; i < lookupCount && r.ok; ++i) {
        const uint64_t lookup = lookups + r.U16(lookups + 2 + uint64_t(i) * 2);
        if (r.U16(lookup) != 2)
            continue;
        const int subtables = r.U16(lookup + 4);
        for (int s = 0; s < subtables && r.ok; ++s) {
            const uint64_t table = lookup + r.U16(lookup + 6 + uint64_t(s) * 2);
            const uint16_t format = r.U16(table);
            const int coverage = CoverageIndex(r, table + r.U16(table + 2), left);
            if (coverage < 0 || !r.ok)
                continue;
            // Only an x advance for the first glyph and nothing for the second is accepted, so
            // each value below is 2 bytes.
            if (r.U16(table + 4) != 4 || r.U16(table + 6) != 0)
                return 0; // other value layouts are not read
            if (format == 1) {
                if (coverage >= r.U16(table + 8))
                    return 0;
                const uint64_t pairs = table + r.U16(table + 10 + uint64_t(coverage) * 2);
                int lo = 0, hi = int(r.U16(pairs)) - 1;
                while (lo <= hi && r.ok) {
                    const int mid = (lo + hi) / 2;
                    const uint64_t pair = pairs + 2 + uint64_t(mid) * 4;
                    const int second = r.U16(pair);
                    if (right < second)
                        hi = mid - 1;
                    else if (right > second)
                        lo = mid + 1;
                    else
                        return r.ok ? r.S16(pair + 2) : 0;
                }
                continue; // not in this subtable: the next one may have the pair
            }
            if (format == 2) {
                const int class1 = GlyphClass(r, table + r.U16(table + 8), left);
                const int class2 = GlyphClass(r, table + r.U16(table + 10), right);
                const int class1Count = r.U16(table + 12), class2Count = r.U16(table + 14);
                if (class1 < 0 || class1 >= class1Count || class2 < 0 || class2 >= class2Count)
                    return 0;
                // The values form a grid with one row per first class. Classes 2 and 3 with 5
                // columns pick cell 2 * 5 + 3 = 13, at byte 16 + 26 = 42. A result of 0 is final
                // too; later subtables are not asked.
                const int16_t advance = r.S16(table + 16 + (uint64_t(class1) * class2Count + class2) * 2);
                return r.ok ? advance : 0;
            }
            return 0;
        }
    }
    return 0;
}

} // namespace engine::ui
