/*
 * Loads a whole fixture file from the directory named by the `DATAVIZ_FIXTURES_DIR` build macro.
 */
#include "Tests/Support/Fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace TestSupport {

std::string Fixture(std::string_view relativePath) {
    const std::string path = std::string(DATAVIZ_FIXTURES_DIR) + "/" + std::string(relativePath);
    // Binary mode keeps line endings exactly as stored.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Non-fatal: the test carries on with empty text.
        ADD_FAILURE() << "missing fixture " << path;
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace TestSupport
