/*
 * Checks font loading, glyph caching, UTF-8 decoding, and the way from a label's text to laid-out
 * lines and then to quads in the draw list. The font tests work on the shipped font file, both
 * intact and damaged. The label tests give a font to the label or to the UI system as its default,
 * then compare line contents, vertex values and command counts. Several expected numbers depend on
 * this font's metrics, so another font file can shift them.
 */
#include "UiTestWorld.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

using namespace uitest;

namespace {
const std::string FontPath = std::string(HD_ASSETS_BUILD_DIR) + "/fonts/DejaVuSans-Bold.ttf";

// A failed load is recorded with the loader's message, but EXPECT does not stop the test, so the
// caller can still receive null and must check before dereferencing.
std::shared_ptr<Font> LoadFont() {
    std::string error;
    auto font = Font::Load(FontPath, error);
    EXPECT_TRUE(font) << error;
    return font;
}
} // namespace

// Damaged copies of the shipped font: each is refused with the file's name, before the glyph renderer
// (which trusts its input) reads a byte of it; none crashes.
TEST(Font, BadFontFilesAreErrorsNotCrashes) {
    std::string error;
    EXPECT_FALSE(Font::Load("/nonexistent.ttf", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    std::ifstream in(FontPath, std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be read gives an empty vector. Stopping here keeps cut() from forming
    // iterators past its end.
    ASSERT_GT(good.size(), 100000u);
    auto cut = [&](size_t size) {
        // The size must not exceed the font's length.
        return std::vector<uint8_t>(good.begin(), good.begin() + ptrdiff_t(size));
    };
    // the shipped font with byte `at` of table `tag`'s directory record set to `value`
    auto withRecordByte = [&](const char* tag, size_t at, uint8_t value) {
        auto bytes = good;
        // A TrueType file starts with a 12-byte header followed by 16-byte records: tag, checksum,
        // offset and length, four big-endian bytes each. Byte 8 is therefore the top byte of the
        // offset and byte 12 that of the length; 0x7F there claims at least 0x7F000000 bytes. If
        // no tag matched, the copy would come back undamaged, load normally and fail its case.
        for (size_t record = 12; record + 16 <= bytes.size(); record += 16)
            if (std::equal(tag, tag + 4, bytes.begin() + ptrdiff_t(record))) {
                bytes[record + at] = value;
                break;
            }
        return bytes;
    };
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"junk", std::vector<uint8_t>(100, 0xAB)},
        {"header only", {0, 1, 0, 0}},
        {"cut to 4 KiB", cut(4096)},
        {"cut to half", cut(good.size() / 2)},
        {"cut inside the last table read", cut(630000)},
        {"outlines said to start past the end", withRecordByte("glyf", 8, 0xFF)},
        {"a character map longer than the file", withRecordByte("cmap", 12, 0x7F)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(Font::FromBytes(bytes, "bad.ttf", error)) << name;
        // rfind with position 0 can only match at the start, so this requires the message to begin
        // with the name passed in.
        EXPECT_EQ(error.rfind("bad.ttf: not a usable TrueType font: ", 0), 0u) << name << ": " << error;
    }
    // The same bytes without damage must load, which ties the refusals above to the damage and not
    // to loading from memory.
    auto font = Font::FromBytes(good, "good.ttf", error);
    ASSERT_TRUE(font) << error;
    // kerning is read through the checked tables: the shipped font pulls these pairs together
    EXPECT_LT(font->Kerning(U'A', U'V'), -1);
    EXPECT_LT(font->Kerning(U'T', U'o'), -1);
    EXPECT_EQ(font->Kerning(U'\u4E2D', U'A'), 0); // a character the font lacks
}

TEST(Font, GlyphsGoIntoTheDistanceAtlasOnce) {
    auto font = LoadFont();
    ASSERT_TRUE(font);
    // The version rises when a glyph is drawn into the atlas, so an unchanged version after the
    // second request shows that the glyph was reused.
    uint32_t version = font->Atlas().version;
    const Font::Glyph& a = font->GetGlyph(U'A');
    EXPECT_TRUE(a.hasImage);
    EXPECT_GT(a.advance, 20);
    EXPECT_GT(a.max.y, 30); // a capital stands well above the baseline at 48 px
    EXPECT_GT(font->Atlas().version, version);
    version = font->Atlas().version;
    font->GetGlyph(U'A');
    EXPECT_EQ(font->Atlas().version, version);
    // A space has nothing to draw, so it takes no room in the atlas.
    EXPECT_FALSE(font->GetGlyph(U' ').hasImage);
    // a character the font lacks shows as '?'
    EXPECT_EQ(font->GetGlyph(U'\u4E2D').advance, font->GetGlyph(U'?').advance);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    // One character each of one, two, three and four bytes.
    EXPECT_EQ(DecodeUtf8("Aé€😀"), U"Aé€😀");
    // The literal is split because a hex escape takes every hex digit that follows, and "b" would
    // become part of it.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              U"a\uFFFDb");
    // The first byte announces three bytes but only two are there. Each of the two is replaced on
    // its own, giving two marks rather than one.
    EXPECT_EQ(DecodeUtf8("\xe2\x82"), U"\uFFFD\uFFFD"); // cut short
    EXPECT_EQ(DecodeUtf8("\x80"), U"\uFFFD");
}

TEST_F(UiTestWorld, TextWrapsAtWordsAndBestFitShrinks) {
    auto font = LoadFont();
    ASSERT_TRUE(font);
    Text& label = UiFactory::CreateText(world, "Label", Root(), {300, 400}, "Hello there world", 40);
    label.SetFont(font);
    Text::Layout wrapped = label.ComputeLayout(*font);
    ASSERT_GE(wrapped.lines.size(), 2u);
    // The space at the break belongs to neither line's expected text, so a wrapped line has no
    // trailing blank.
    EXPECT_EQ(wrapped.lines[0].chars, U"Hello there");
    for (const auto& line : wrapped.lines)
        EXPECT_LE(line.width, 300);
    label.GetRectTransform()->SetSizeDelta({1000, 400}); // a wider box lays out again
    EXPECT_EQ(label.ComputeLayout(*font).lines.size(), 1u);
    label.GetRectTransform()->SetSizeDelta({300, 400});

    // Turning wrapping off stops breaks at the box edge only; a newline in the text still starts a
    // new line.
    label.SetWrap(false);
    label.SetText("Line one\nLine two");
    EXPECT_EQ(label.ComputeLayout(*font).lines.size(), 2u);

    label.SetText("A very long single line of text");
    // Wrapping is still off, so the whole text stays on one line and can only fit the 300-unit box
    // by shrinking. The range allows up to 60, yet the result must fall below the label's own size
    // of 40.
    label.SetBestFit(true, 8, 60);
    Text::Layout fit = label.ComputeLayout(*font);
    EXPECT_LT(fit.fontSize, 40);
    EXPECT_LE(fit.lines[0].width, 300);
}

TEST_F(UiTestWorld, TextBuildsSdfQuadsWithTheAtlasAndOutline) {
    ui.SetDefaultFont(LoadFont());
    ASSERT_TRUE(ui.DefaultFont());
    Text& label = UiFactory::CreateText(world, "Label", Root(), {600, 100}, "Hi!", 50);
    label.SetOutline(Color(0, 0, 0, 1), 2);
    label.SetColor(Color(1, 1, 0, 1));
    // Doubles the canvas scale. BuildDrawList must pick up the new size without a separate Layout
    // call.
    ui.SetScreenSize(2160, 3840);
    const auto& list = ui.BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].image, &ui.DefaultFont()->Atlas());
    // Four vertices for each glyph's quad.
    EXPECT_EQ(list.vertices.size(), 12u); // three glyphs
    const auto& v = list.vertices[0];
    EXPECT_EQ(v.shape, float(render::UiShape::SdfText));
    EXPECT_FLOAT_EQ(v.params.z, 4); // 2 canvas units at scale 2
    // The 100 is the glyph size in pixels: font size 50 at scale 2. The distance step per atlas
    // pixel is rescaled from the font's base size to that size.
    EXPECT_NEAR(v.params.y, Font::DistanceScale / 255.0f * Font::BaseSize / 100.0f, 1e-6f);
    // centred: the glyphs straddle the screen's middle
    float minX = 1e9f, maxX = -1e9f;
    // Takes the horizontal extent over all vertices. The tolerance of 12 pixels leaves room for
    // glyph quads that are not symmetrical about the text's centre.
    for (const auto& vert : list.vertices) {
        minX = std::min(minX, vert.pos.x);
        maxX = std::max(maxX, vert.pos.x);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, 1080, 12);
}

TEST_F(UiTestWorld, TextWithoutAnyFontIsOneLogLine) {
    UiFactory::CreateText(world, "Label", Root(), {100, 100}, "x");
    // Opened before the first draw list, so the message is caught when it is first logged. The
    // second build must not repeat it.
    engine::log::CaptureSink sink;
    ui.BuildDrawList();
    ui.BuildDrawList();
    EXPECT_EQ(sink.Count("Text Label: no font to draw with"), 1);
}

TEST_F(UiTestWorld, ButtonsWithLabelsInOneFontAreOneDrawCall) {
    ui.SetDefaultFont(LoadFont());
    for (int i = 0; i < 3; ++i)
        UiFactory::CreateButton(world, "B", Root(), {200, 100}, "Play");
    // Three buttons and their labels come out as one command bound to the font atlas, so nothing
    // in a button may require a different image.
    const auto& list = ui.BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].image, &ui.DefaultFont()->Atlas());
}
