#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Rendering/DrawList.h"
#include "Tests/Desktop/RenderTestSupport.h"

namespace {

// A frame buffer of our own to present into, read back whole.
class Target {
public:
    Target(int width, int height) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~Target() {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
    }
    unsigned Framebuffer() const { return framebuffer_; }
    // x from the left, y from the bottom.
    std::array<std::uint8_t, 4> At(int x, int y) const {
        std::array<std::uint8_t, 4> pixel{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return pixel;
    }

private:
    unsigned texture_ = 0, framebuffer_ = 0;
};

struct FitCase {
    int imageWidth, imageHeight, targetWidth, targetHeight;
    // Pixels of the target, each inside the image or in a bar.
    std::vector<std::array<int, 2>> inside, bars;
};

TEST(GlRendererPresent, AnImageOfAnotherShapeIsFittedWholeAndCentredBetweenBlackBars) {
    DATAVIZ_SKIP_WITHOUT_DISPLAY();
    DesktopTests::GlTarget gl(64, 64, "GlRendererPresent");
    const FitCase cases[] = {
        // A square eye in a wide window: bars left and right (the image spans x 50 to 150).
        {100, 100, 200, 100, {{52, 50}, {100, 50}, {147, 2}}, {{47, 50}, {2, 2}, {152, 97}}},
        // A wide image in a tall target: bars above and below (it spans y 75 to 125).
        {200, 100, 100, 200, {{50, 100}, {2, 77}, {97, 122}}, {{50, 72}, {50, 128}, {2, 2}}},
        // The same shape: the whole target, no bars.
        {64, 32, 128, 64, {{1, 1}, {126, 62}, {64, 32}}, {}},
    };
    Engine::DrawList list;
    list.background = Engine::Color::Red;
    for (const FitCase& c : cases) {
        gl.renderer.Render(list, c.imageWidth, c.imageHeight);
        const Target target(c.targetWidth, c.targetHeight);
        gl.renderer.Present(c.targetWidth, c.targetHeight, target.Framebuffer());
        for (const auto& [x, y] : c.inside)
            EXPECT_EQ(DesktopTests::Distance(target.At(x, y), DesktopTests::Bytes(Engine::Color::Red)), 0) << x << ", " << y;
        for (const auto& [x, y] : c.bars)
            EXPECT_EQ(DesktopTests::Distance(target.At(x, y), DesktopTests::Bytes(Engine::Color::Black)), 0) << x << ", " << y;
    }
}

}  // namespace
