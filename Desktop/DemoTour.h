#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace DataViz::Playground {
class DataControlPanel;
}

namespace Desktop {

class DesktopUser;

// The demo without a person at the desktop: a scripted user signs in as the demo user on the main
// menu's in-world keyboard, keeps the default domain and aspect, takes the bar chart and presses Go,
// and a picture of each step is kept in a folder, its path printed. Only mouse input reaches the
// scene, as from a person.
class DemoTour {
public:
    static constexpr std::string_view User = "demo";
    static constexpr std::string_view Password = "demo";

    // Writes the current frame to a file; false when it cannot.
    using Shoot = std::function<bool(const std::filesystem::path&)>;

    DemoTour(DesktopUser& user, Shoot shoot) : user_(user), shoot_(std::move(shoot)) {}

    // True when every step came about; else the step that did not, and why, is written to errors.
    bool Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& errors);

private:
    // Clicks the keys of the in-world keyboard, one a character.
    bool TypeOnKeyboard(const DataViz::Playground::DataControlPanel& panel, std::string_view text, std::ostream& errors);
    bool Picture(const std::filesystem::path& folder, std::string_view name, std::ostream& out, std::ostream& errors);

    DesktopUser& user_;
    Shoot shoot_;
};

}  // namespace Desktop
