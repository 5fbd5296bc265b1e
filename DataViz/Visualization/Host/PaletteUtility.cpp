#include "DataViz/Visualization/Host/PaletteUtility.h"

#include <cstdlib>

namespace DataViz::Visualization {

Engine::Color PaletteUtility::ColorAt(int index) {
    // The remainder first: the absolute value of the most negative int does not exist.
    const int size = static_cast<int>(Default.size());
    return Default[static_cast<std::size_t>(std::abs(index % size))];
}

}  // namespace DataViz::Visualization
