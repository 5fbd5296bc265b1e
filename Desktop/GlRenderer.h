#pragma once

#include <cstddef>
#include <vector>

#include "Desktop/GlyphAtlas.h"
#include "Desktop/Image.h"
#include "Engine/Rendering/DrawList.h"

namespace Desktop {

// Draws a DrawList with OpenGL 3.3 core into an image of its own (multisampled where the driver
// allows), which can be shown in the window or read back. Needs a current context for its whole life.
//
// Items are drawn in list order. Opaque meshes and lines write depth; everything translucent, and
// every quad and text run, is depth-tested without writing it, so that UI drawn in order on one plane
// and transparent items sorted back to front blend over what lies behind them.
class GlRenderer {
public:
    GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    void Render(const Engine::DrawList& list, int width, int height);
    // Copies the last image into the window's framebuffer.
    void Present(int windowWidth, int windowHeight) const;
    Image ReadPixels() const;
    int Samples() const { return samples_; }

private:
    struct Range {
        int first = 0;
        int count = 0;
        int baseVertex = 0;
    };
    struct Batches;

    void Resize(int width, int height);
    void Upload(const Batches& batches);
    void DrawItems(const Engine::DrawList& list, const Batches& batches);

    GlyphAtlas atlas_;
    unsigned meshProgram_ = 0, colorProgram_ = 0, textProgram_ = 0;
    unsigned meshVao_ = 0, flatVao_ = 0;
    unsigned meshVertices_ = 0, meshIndices_ = 0, flatVertices_ = 0;
    unsigned drawFramebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    unsigned resolveFramebuffer_ = 0, resolveBuffer_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace Desktop
