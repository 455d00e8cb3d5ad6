// The shipped sound table and the errors a broken one gives.
#include "game/Sound/SoundsContainer.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

using game::Sound::SoundsContainer;

namespace {
// The table is read from the source tree, but the clips it names are looked up under the built
// assets, so the loading tests need both folders.
const std::filesystem::path BuiltAssets = HD_ASSETS_BUILD_DIR;
const std::filesystem::path SourceAssets = HD_ASSETS_SOURCE_DIR;

std::string Table(const std::string& entries) {
    return "{\"SoundDatas\": [" + entries + "]}";
}
// Valid entries for every required name but "Engine". A case can then append one faulty "Engine"
// entry and know that nothing else in the table is wrong.
std::string AllButEngine() {
    std::string s;
    for (const char* name : SoundsContainer::RequiredNames)
        if (std::string(name) != "Engine")
            s += std::string(s.empty() ? "" : ",") + "{\"Name\":\"" + name + "\",\"Clip\":\"sounds/" + name +
                 ".wav\"}";
    return s;
}
} // namespace

TEST(SoundsContainer, ShippedTableHoldsEveryNameTheGamePlaysWithItsClip) {
    SoundsContainer sounds;
    auto error = SoundsContainer::LoadFromFile(SourceAssets / "SoundsContainer.json", BuiltAssets, sounds);
    // An empty result means success. The message is read only when there is one.
    ASSERT_FALSE(error) << *error;
    for (const char* name : SoundsContainer::RequiredNames) {
        auto clip = sounds.GetClipByName(name);
        ASSERT_NE(clip, nullptr) << name;
        // A clip that loads but holds no samples would pass the null check, so its length is
        // checked as well.
        EXPECT_GT(clip->Length(), 0.0) << name;
    }
}

TEST(SoundsContainer, BrokenTablesAreErrorsNamingFileFieldAndExpectation) {
    struct Case {
        std::string text, expected;
    };
    // the entry after every required name but "Engine"
    const std::string last = "SoundDatas[" + std::to_string(SoundsContainer::RequiredNames.size() - 1) + "]";
    // The valid entries fill the indices from 0 up, one fewer than the required names, so the
    // appended "Engine" entry sits at the required count minus one. That is the index the expected
    // messages carry.
    Case cases[] = {
        {Table(AllButEngine()), "Sounds.json: SoundDatas: expected an entry named \"Engine\""},
        {Table(AllButEngine() + ",{\"Name\":\"Engine\",\"Clip\":\"sounds/Nope.wav\"}"),
         "Sounds.json: " + last + ".Clip: expected a readable WAV file"},
        {Table("{\"Name\":\"\",\"Clip\":\"x.wav\"}"), "SoundDatas[0].Name: expected a sound name"},
        {Table("{\"Name\":\"Click\"}"), "SoundDatas[0].Clip: expected a value (required field is missing)"},
        {"{}", "SoundDatas: expected a value"},
        {"not json", "Sounds.json"},
        // a clip must be a file inside the sounds folder: no absolute path, no way out, no device
        {Table(AllButEngine() + ",{\"Name\":\"Engine\",\"Clip\":\"/dev/zero\"}"),
         last + ".Clip: expected a file name inside the sounds folder"},
        {Table(AllButEngine() + ",{\"Name\":\"Engine\",\"Clip\":\"sounds/../../x.wav\"}"),
         last + ".Clip: expected a file name inside the sounds folder"},
        {Table(AllButEngine() + ",{\"Name\":\"Engine\",\"Clip\":\"sounds\"}"),
         last + ".Clip: expected a readable WAV file"},
    };
    for (const Case& c : cases) {
        SoundsContainer sounds;
        // An entry from before the load. Several cases have many valid entries ahead of the faulty
        // one, so a loader that added them as it read would leave more than this one behind.
        sounds.Add({"Kept", "", nullptr});
        auto error = SoundsContainer::LoadFromText(c.text, "Sounds.json", BuiltAssets, sounds);
        // Has to be an ASSERT, because the next line reads the message.
        ASSERT_TRUE(error) << c.text;
        // Only a part of the message is compared, so a case can leave out the file name or the end
        // of the text.
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        EXPECT_EQ(sounds.SoundDatas().size(), 1u); // untouched
    }
}

TEST(SoundsContainer, LookupIsExactAndTakesTheFirstEntry) {
    SoundsContainer sounds;
    // One sample is enough: the lookups compare which clip object comes back, not its sound.
    auto a = engine::audio::AudioClip::FromSamples("a", 8000, {0.f});
    auto b = engine::audio::AudioClip::FromSamples("b", 8000, {0.f});
    sounds.Add({"Click", "", a});
    // Add accepts a name twice. The later entry stays behind the first and is not found by name.
    sounds.Add({"Click", "", b});
    EXPECT_EQ(sounds.GetClipByName("Click"), a);
    // The case of the letters counts, and a name that is not found gives null instead of an error.
    EXPECT_EQ(sounds.GetClipByName("click"), nullptr);
}
