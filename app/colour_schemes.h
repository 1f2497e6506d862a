#pragma once

#include <array>
#include <cstdint>

namespace linefigs {

class RandomSource;
class Screen;

// A background and palette value as Screen::setColours takes them.
struct ColourScheme {
    std::int16_t background = 0;
    std::int16_t palette = 0;
};

using SchemeTable = std::array<ColourScheme, 18>;

void fillSchemeTable(SchemeTable& table);

// Picks an entry 1-17 at random, applies it to the screen and returns its index.
// Takes two draws from the random source.
int pickScheme(RandomSource& random, Screen& screen, const SchemeTable& table);
inline constexpr int schemeDraws = 2;

}  // namespace linefigs
