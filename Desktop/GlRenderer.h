#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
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
// A mesh item that names its mesh (MeshSource) is drawn from buffers kept on the GPU for that mesh
// and sub-mesh, uploaded again only when the mesh's version changes and freed when a list no longer
// draws it; its world matrix goes to the shader. Other mesh items are uploaded for their frame only.
// A textured quad's texture is kept on the GPU the same way (by its instance id: textures never
// change), filtered linearly with mipmaps, and tints it by the quad's colour.
class GlRenderer {
public:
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
    // The same for textures.
    std::size_t ResidentTextures() const { return textures_.size(); }
    std::size_t TextureUploads() const { return textureUploads_; }

private:
    struct Range {
        int first = 0;
        int count = 0;
        int baseVertex = 0;
        // Drawn from its own vertex array (a kept mesh) rather than the frame's.
        unsigned vao = 0;
        // A textured quad's texture.
        unsigned texture = 0;
    };
    struct ResidentTexture {
        unsigned id = 0;
        std::uint64_t frame = 0;
    };
    struct Resident {
        unsigned vao = 0, vertices = 0, indices = 0;
        int count = 0;
        std::uint64_t version = 0;
        std::uint64_t frame = 0;
    };
    struct Batches;

    void Resize(int width, int height);
    Range Keep(const Engine::MeshDraw& mesh);
    unsigned Keep(const Engine::Texture2D& texture);
    void ReleaseUnused();
    void Upload(const Batches& batches);
    void DrawItems(const Engine::DrawList& list, const Batches& batches);

    GlyphAtlas atlas_;
    unsigned meshProgram_ = 0, colorProgram_ = 0, textProgram_ = 0, spriteProgram_ = 0;
    unsigned meshVao_ = 0, flatVao_ = 0;
    unsigned meshVertices_ = 0, meshIndices_ = 0, flatVertices_ = 0;
    unsigned drawFramebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    unsigned resolveFramebuffer_ = 0, resolveBuffer_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    // By mesh id and sub-mesh.
    std::map<std::pair<std::int64_t, int>, Resident> resident_;
    // By texture id.
    std::map<std::int64_t, ResidentTexture> textures_;
    std::uint64_t frame_ = 0;
    std::size_t meshUploads_ = 0;
    std::size_t textureUploads_ = 0;
};

}  // namespace Desktop
