#pragma once

namespace Game {

// The home screen's tabs, as page indexes of its pager.
enum class MainPageToggle {
    Shop = 0,
    Hero = 1,
    Main = 2,
    Talent = 3,
    HungUp = 4,
};

inline constexpr int kMainPageCount = 5;

}  // namespace Game
