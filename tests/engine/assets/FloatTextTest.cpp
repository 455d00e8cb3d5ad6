/*
 * Tests float-to-decimal conversion: the shortest text that reads back as the same float, alone
 * and inside dumped JSON. Fixed tables pin exact spellings, then seeded random bit patterns are
 * written and parsed again. The last test holds two decimal readers to from_chars's result.
 */
#include "engine/assets/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>

using namespace engine::assets;

TEST(FloatText, ShortestTextThatRoundTripsTheFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"},
                          {1.0f, "1"},
                          {0.0f, "0"},
                          {-0.0f, "-0"},
                          {1.0f / 3, "0.33333334"},
                          {16777216.0f, "16777216"},
                          {1e20f, "1e+20"},
                          {1e-45f, "1e-45"},
                          {-2.5f, "-2.5"},
                          {std::numeric_limits<float>::quiet_NaN(), "0"},
                          {std::numeric_limits<float>::infinity(), "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(FloatToJson(c.value), c.text) << c.text;
    // nlohmann's own dump marks a whole float with ".0"; FloatToJson above gives plain "1".
    EXPECT_EQ(FloatJson(0.1f).dump(), "0.1");
    EXPECT_EQ(FloatJson(1.0f).dump(), "1.0");
}

TEST(FloatText, DumpJsonWritesLikeDumpWithShortestFloats) {
    nlohmann::ordered_json j;
    j["b"] = FloatJson(-2.2545778e+20f); // one nlohmann prints longer
    j["a"] = nlohmann::ordered_json::array({1, true, nullptr, "t\"x\"\n", FloatJson(0.1f)});
    // 0xFF cannot occur in UTF-8; the expected output holds U+FFFD (EF BF BD) in its place.
    j["bad"] = std::string("\xff");
    EXPECT_EQ(DumpJson(j),
              "{\"b\":-2.2545778e+20,\"a\":[1,true,null,\"t\\\"x\\\"\\n\",0.1],\"bad\":\"\xef\xbf\xbd\"}");
    nlohmann::json plain = {{"k", FloatJson(1.5f)}, {"o", nlohmann::json::object()}};
    EXPECT_EQ(DumpJson(plain), "{\"k\":1.5,\"o\":{}}");
}

TEST(FloatText, RandomFloatsReadBackExactly) {
    std::mt19937 rng(5);
    for (int i = 0; i < 20000; ++i) {
        // Raw bit patterns cover the whole exponent range, subnormals included. NaN and infinities
        // are skipped below, since they are written as "0" and could not read back.
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f))
            continue;
        std::string text = FloatToJson(f);
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, f) << text;
        // the JSON number written by DumpJson is exactly that text; nlohmann's own dump reads back too
        ASSERT_EQ(DumpJson(FloatJson(f)), text);
        ASSERT_EQ(float(nlohmann::json::parse(FloatJson(f).dump()).get<double>()), f);
    }
}

// The page build reads decimals through the stream path: it must give from_chars's double bit for bit.
TEST(FloatText, StreamPathReadsTheSameDoubleAsFromChars) {
    std::mt19937 rng(11);
    for (int i = 0; i < 5000; ++i) {
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f))
            continue;
        std::string text = FloatToJson(f);
        double expected = 0;
        // The double nearest to the text, generally not f widened: "0.1" gives 0.1, while
        // double(0.1f) is about 0.10000000149.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(ParseDecimalStream(text), expected) << text;
        ASSERT_EQ(ParseDecimal(text), expected) << text;
    }
    // Text without a number yields 0, the same value as a real zero.
    EXPECT_EQ(ParseDecimalStream("not a number"), 0.0);
    EXPECT_EQ(ParseDecimalStream("-0.25"), -0.25);
}
