#include "app/colour_schemes.h"

#include "screen/screen.h"
#include "support/random_source.h"

namespace linefigs {

void fillSchemeTable(SchemeTable& table) {
    table = {{{8, 2},
              {9, 1},
              {9, 2},
              {11, 2},
              {12, 1},
              {25, 1},
              {25, 2},
              {28, 1},
              {17, 1},
              {17, 2},
              {19, 1},
              {20, 1},
              {20, 2},
              {21, 1},
              {21, 2},
              {23, 1},
              {23, 2},
              {19, 2}}};
}

int pickScheme(RandomSource& random, Screen& screen, const SchemeTable& table) {
    const int p = static_cast<int>(randomUpTo(random, 17));
    screen.setColours(table[p].background, table[p].palette);
    // The pick has always taken a second draw whose value nobody uses; later
    // figures depend on the generator having moved on by it.
    random.next();
    return p;
}

}  // namespace linefigs
