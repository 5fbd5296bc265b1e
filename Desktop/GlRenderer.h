#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Desktop/GlyphAtlas.h"
#include "Desktop/Image.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {
class Texture2D;
}

namespace Desktop {

// Draws a DrawList with OpenGL 3.3 core into an image of its own (multisampled where the driver
// allows), which can be shown in the window or read back. Needs a current context for its whole life.
//
// Items are drawn in list order. Opaque meshes and lines write depth; everything translucent, and
// every quad and text run, is depth-tested without writing it, so that UI drawn in order on one plane
// and transparent items sorted back to front blend over what lies behind them.
//
// What stays the same stays on the GPU. A mesh item that names its mesh (MeshSource) is drawn from
// buffers kept for that mesh and sub-mesh, uploaded again only when the mesh's version changes; a
// text item's glyph run is kept the same way, in its own plane, uploaded again only when the run (its
// text, size or font) changes or the glyph atlas starts over; a textured quad's texture by its
// instance id (textures never change), filtered linearly with mipmaps. Each is freed once a list no
// longer draws it. Where items follow one another in the list with the same mesh, or as text, lines
// or quads of one kind, they are drawn with one call: meshes instanced, each with its own matrix and
// colour, texts each with theirs. Matrices and colours, and the frame's lines and quads, are sent
// again only where they differ from the last frame's: a frame that draws what the last one drew sends
// nothing.
class GlRenderer {
public:
    // What one frame asked of the driver.
    struct FrameStats {
        std::size_t drawCalls = 0;
        std::size_t bytesSent = 0;
    };

    GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    void Render(const Engine::DrawList& list, int width, int height);
    // Copies the last image into the window's framebuffer, or into the given one (a headset's eye
    // image, say), scaled to fit it whole and centred: where the shapes differ, black bars fill the
    // rest.
    void Present(int windowWidth, int windowHeight, unsigned framebuffer = 0) const;
    Image ReadPixels() const;
    int Samples() const { return samples_; }
    // The sub-meshes kept on the GPU, and how many times one was uploaded since the renderer was made.
    std::size_t ResidentMeshes() const { return resident_.size(); }
    std::size_t MeshUploads() const { return meshUploads_; }
    // The same for textures and for glyph runs.
    std::size_t ResidentTextures() const { return textures_.size(); }
    std::size_t TextureUploads() const { return textureUploads_; }
    std::size_t ResidentTexts() const { return texts_.size(); }
    std::size_t TextUploads() const { return textUploads_; }
    const FrameStats& LastFrame() const { return stats_; }

private:
    struct Resident {
        unsigned vao = 0, vertices = 0, indices = 0;
        int count = 0;
        std::uint64_t version = 0;
        std::uint64_t frame = 0;
    };
    struct ResidentTexture {
        unsigned id = 0;
        std::uint64_t frame = 0;
    };
    // A glyph run kept on the GPU: its vertices in the text arena and its slot of per-text values.
    struct ResidentText {
        std::uint64_t run = 0;
        int first = 0;
        int count = 0;
        int slot = 0;
        std::uint64_t atlasGeneration = 0;
        std::uint64_t frame = 0;
    };
    struct Frame;
    struct Programs;
    class Buffers;

    void Resize(int width, int height);
    const Resident* Keep(const Engine::MeshDraw& mesh);
    unsigned Keep(const Engine::Texture2D& texture);
    ResidentText* Keep(const Engine::TextDraw& text, std::size_t item);
    void WriteGlyphs(const Engine::GlyphRun& run, ResidentText& kept);
    void ReleaseUnused();
    void Collect(const Engine::DrawList& list, Frame& frame);
    void SendChanged(const Frame& frame);
    void SetFrameUniforms(const Engine::DrawList& list);
    void DrawRuns(const Frame& frame);

    GlyphAtlas atlas_;
    std::unique_ptr<Programs> programs_;
    std::unique_ptr<Buffers> buffers_;
    std::unique_ptr<Frame> frame_;
    unsigned drawFramebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    unsigned resolveFramebuffer_ = 0, resolveBuffer_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    // By mesh id and sub-mesh.
    std::map<std::pair<std::int64_t, int>, Resident> resident_;
    // By texture id.
    std::map<std::int64_t, ResidentTexture> textures_;
    // By run id and which use of it in the frame (a run drawn twice is kept twice).
    std::map<std::pair<std::uint64_t, int>, ResidentText> texts_;
    // The text each item of the last frame used, to find it again without a search.
    std::vector<ResidentText*> itemTexts_;
    std::uint64_t frameNumber_ = 0;
    std::size_t meshUploads_ = 0;
    std::size_t textureUploads_ = 0;
    std::size_t textUploads_ = 0;
    FrameStats stats_;
};

}  // namespace Desktop
