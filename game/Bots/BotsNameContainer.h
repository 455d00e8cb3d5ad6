#pragma once
// The bots' names (assets/BotsNameContainer.json: {"Names": ["Nova", ...]}). A bot's score record takes a
// random entry followed by a number from 20 to 49. The list must hold at least one non-empty name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Bots {

class BotsNameContainer {
public:
    BotsNameContainer() = default;
    explicit BotsNameContainer(std::vector<std::string> names) : _names(std::move(names)) {}

    const std::vector<std::string>& Names() const { return _names; }

    // nullopt on success (`out` filled); otherwise a message naming the file, the field and what was
    // expected, and `out` is untouched.
    static std::optional<std::string> LoadFromText(std::string_view text, const std::string& fileName,
                                                   BotsNameContainer& out);
    static std::optional<std::string> LoadFromFile(const std::string& path, BotsNameContainer& out);

private:
    std::vector<std::string> _names;
};

} // namespace game::Bots
