#include "Desktop/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

#include "Engine/Rendering/Texture2D.h"

namespace Desktop {

using Engine::Color;
using Engine::DrawList;
using Engine::Matrix4x4;
using Engine::Vector3;

namespace {

struct MeshVertex {
    float position[3];
    float normal[3];
};
// Lines, quads and text: a colour, or for text and textured quads the texture coordinates in the
// first two values.
struct FlatVertex {
    float position[3];
    float value[4];
};

const char* const MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
out vec3 worldNormal;
void main() {
    worldNormal = normalMatrix * normal;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

const char* const MeshFragmentShader = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform bool lit;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 fragColor;
void main() {
    vec3 rgb = color.rgb;
    if (lit) {
        float len = length(worldNormal);
        float diffuse = len > 1e-6 ? max(dot(worldNormal / len, toLight), 0.0) : 0.0;
        rgb *= ambient + lightColor * diffuse;
    }
    fragColor = vec4(rgb, color.a);
}
)";

const char* const FlatVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 value;
uniform mat4 viewProjection;
out vec4 vertexValue;
void main() {
    vertexValue = value;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* const ColorFragmentShader = R"(#version 330 core
in vec4 vertexValue;
out vec4 fragColor;
void main() { fragColor = vertexValue; }
)";

const char* const TextFragmentShader = R"(#version 330 core
in vec4 vertexValue;
uniform vec4 color;
uniform sampler2D atlas;
out vec4 fragColor;
// Text is mostly drawn far smaller than its glyphs are rasterised: one sample per pixel would miss
// thin strokes at some places and the text would look unevenly spaced, so the coverage is the mean
// of a grid of samples over the pixel's footprint in the atlas.
float Coverage(vec2 uv) {
    vec2 across = dFdx(uv), down = dFdy(uv);
    float sum = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            vec2 offset = (vec2(i, j) + 0.5) / 4.0 - 0.5;
            sum += texture(atlas, uv + offset.x * across + offset.y * down).r;
        }
    return sum / 16.0;
}
void main() { fragColor = vec4(color.rgb, color.a * Coverage(vertexValue.xy)); }
)";

const char* const SpriteFragmentShader = R"(#version 330 core
in vec4 vertexValue;
uniform vec4 color;
uniform sampler2D image;
out vec4 fragColor;
void main() { fragColor = color * texture(image, vertexValue.xy); }
)";

// The texture unit of images: the glyph atlas keeps unit 0 for the whole frame.
constexpr int ImageUnit = 1;

unsigned Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::array<char, 2048> text{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("A shader did not compile: ") + text.data());
    }
    return shader;
}

unsigned Link(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::array<char, 2048> text{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("A shader program did not link: ") + text.data());
    }
    return program;
}

// A vertex array over one buffer of interleaved floats: attribute i has sizes[i] floats.
void MakeVertexArray(unsigned& vao, unsigned& buffer, std::initializer_list<int> sizes) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    int stride = 0;
    for (int size : sizes) stride += size;
    int offset = 0, index = 0;
    for (int size : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride * static_cast<int>(sizeof(float)),
                              reinterpret_cast<const void*>(static_cast<std::size_t>(offset) * sizeof(float)));
        offset += size;
        ++index;
    }
}

std::array<float, 16> ToGl(const Matrix4x4& m) {
    std::array<float, 16> cells{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) cells[column * 4 + row] = m(row, column);
    return cells;
}

void SetMatrix(unsigned program, const char* name, const Matrix4x4& m) {
    const auto cells = ToGl(m);
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, cells.data());
}

void SetColor(unsigned program, const char* name, Color c) {
    glUniform4f(glGetUniformLocation(program, name), c.r, c.g, c.b, c.a);
}

bool Finite(float value) { return std::isfinite(value); }

FlatVertex MakeColorVertex(Vector3 p, Color c) { return {{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}}; }

void AddTriangle(std::vector<FlatVertex>& out, Vector3 a, Vector3 b, Vector3 c, Color ca, Color cb, Color cc) {
    out.push_back(MakeColorVertex(a, ca));
    out.push_back(MakeColorVertex(b, cb));
    out.push_back(MakeColorVertex(c, cc));
}

// A mesh as the GPU takes it: interleaved vertices (zero normals without one per vertex) and the
// indices of its triangles that lie within the vertices.
void Pack(const Engine::MeshDraw& mesh, std::vector<MeshVertex>& vertices, std::vector<unsigned>& indices) {
    const bool withNormals = mesh.normals.size() == mesh.vertices.size();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 p = mesh.vertices[i];
        const Vector3 n = withNormals ? mesh.normals[i] : Vector3::Zero;
        vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
    }
    const auto vertexCount = static_cast<long long>(mesh.vertices.size());
    const auto inside = [vertexCount](int index) { return index >= 0 && index < vertexCount; };
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (!inside(a) || !inside(b) || !inside(c)) continue;
        indices.insert(indices.end(), {static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)});
    }
}

template <typename Data>
void BufferData(GLenum target, unsigned buffer, const Data& data, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(typename Data::value_type)), data.data(), usage);
}

bool Translucent(const Engine::DrawItem& item) {
    if (const auto* mesh = std::get_if<Engine::MeshDraw>(&item)) return mesh->color.a < 1.0f;
    if (const auto* line = std::get_if<Engine::LineDraw>(&item))
        return line->startColor.a < 1.0f || line->endColor.a < 1.0f;
    return true;
}

}  // namespace

struct GlRenderer::Batches {
    std::vector<MeshVertex> meshVertices;
    std::vector<unsigned> meshIndices;
    std::vector<FlatVertex> flatVertices;
    // One a list item; an empty range draws nothing.
    std::vector<Range> ranges;
    // Meshes shared by several items are uploaded once a frame.
    std::map<std::tuple<const Vector3*, std::size_t, const Vector3*, std::size_t, const int*, std::size_t>, Range>
        meshes;

    Range AddMesh(const Engine::MeshDraw& mesh);
    Range AddLine(const Engine::LineDraw& line, Vector3 cameraPosition);
    // texture: the quad's texture kept on the GPU, or 0 for a quad of one colour.
    Range AddQuad(const Engine::QuadDraw& quad, unsigned texture);
    Range AddText(const Engine::TextDraw& text, GlyphAtlas& atlas);
};

GlRenderer::Range GlRenderer::Batches::AddMesh(const Engine::MeshDraw& mesh) {
    if (!mesh.localToWorld.IsFinite()) return {};
    const auto key = std::make_tuple(mesh.vertices.data(), mesh.vertices.size(), mesh.normals.data(),
                                     mesh.normals.size(), mesh.triangles.data(), mesh.triangles.size());
    if (auto found = meshes.find(key); found != meshes.end()) return found->second;
    Range range{static_cast<int>(meshIndices.size()), 0, static_cast<int>(meshVertices.size())};
    Pack(mesh, meshVertices, meshIndices);
    range.count = static_cast<int>(meshIndices.size()) - range.first;
    meshes.emplace(key, range);
    return range;
}

GlRenderer::Range GlRenderer::Keep(const Engine::MeshDraw& mesh) {
    if (!mesh.localToWorld.IsFinite()) return {};
    auto [entry, made] = resident_.try_emplace({mesh.source.id, mesh.source.subMesh});
    Resident& kept = entry->second;
    kept.frame = frame_;
    if (made) {
        MakeVertexArray(kept.vao, kept.vertices, {3, 3});
        glGenBuffers(1, &kept.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kept.indices);
    }
    if (made || kept.version != mesh.source.version) {
        std::vector<MeshVertex> vertices;
        std::vector<unsigned> indices;
        Pack(mesh, vertices, indices);
        glBindVertexArray(kept.vao);
        BufferData(GL_ARRAY_BUFFER, kept.vertices, vertices, GL_STATIC_DRAW);
        BufferData(GL_ELEMENT_ARRAY_BUFFER, kept.indices, indices, GL_STATIC_DRAW);
        glBindVertexArray(0);
        kept.count = static_cast<int>(indices.size());
        kept.version = mesh.source.version;
        ++meshUploads_;
    }
    return {0, kept.count, 0, kept.vao};
}

void GlRenderer::ReleaseUnused() {
    std::erase_if(resident_, [this](const auto& entry) {
        const Resident& kept = entry.second;
        if (kept.frame == frame_) return false;
        glDeleteVertexArrays(1, &kept.vao);
        const unsigned buffers[] = {kept.vertices, kept.indices};
        glDeleteBuffers(2, buffers);
        return true;
    });
    std::erase_if(textures_, [this](const auto& entry) {
        if (entry.second.frame == frame_) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

GlRenderer::Range GlRenderer::Batches::AddLine(const Engine::LineDraw& line, Vector3 cameraPosition) {
    Range range{static_cast<int>(flatVertices.size()), 0, 0};
    const auto& points = line.points;
    if (points.size() < 2) return range;
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    if (!Finite(total) || total <= 0.0f) return range;
    float along = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector3 a = points[i - 1], b = points[i];
        const float length = Vector3::Distance(a, b);
        const float t0 = along / total, t1 = (along + length) / total;
        along += length;
        // Across the segment and facing the camera.
        const Vector3 side = Vector3::Cross(b - a, cameraPosition - (a + b) * 0.5f).Normalized();
        if (side == Vector3::Zero) continue;
        const float w0 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t0);
        const float w1 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t1);
        const Color c0 = Color::LerpUnclamped(line.startColor, line.endColor, t0);
        const Color c1 = Color::LerpUnclamped(line.startColor, line.endColor, t1);
        AddTriangle(flatVertices, a - side * w0, a + side * w0, b + side * w1, c0, c0, c1);
        AddTriangle(flatVertices, a - side * w0, b + side * w1, b - side * w1, c0, c1, c1);
    }
    range.count = static_cast<int>(flatVertices.size()) - range.first;
    return range;
}

GlRenderer::Range GlRenderer::Batches::AddQuad(const Engine::QuadDraw& quad, unsigned texture) {
    Range range{static_cast<int>(flatVertices.size()), 0, 0};
    const auto& c = quad.corners;
    for (const Vector3& corner : c)
        if (!corner.IsFinite()) return range;
    range.count = 6;
    if (texture == 0) {
        AddTriangle(flatVertices, c[0], c[1], c[2], quad.color, quad.color, quad.color);
        AddTriangle(flatVertices, c[0], c[2], c[3], quad.color, quad.color, quad.color);
        return range;
    }
    range.texture = texture;
    // Texture rows go down from the top, sprite rectangles count from the bottom. The texture
    // coordinates travel in the vertices' colour slots.
    const Engine::Vector2 low = quad.uvMin, high = quad.uvMax;
    const Color uvs[4] = {{low.x, 1 - low.y, 0, 0}, {low.x, 1 - high.y, 0, 0}, {high.x, 1 - high.y, 0, 0}, {high.x, 1 - low.y, 0, 0}};
    AddTriangle(flatVertices, c[0], c[1], c[2], uvs[0], uvs[1], uvs[2]);
    AddTriangle(flatVertices, c[0], c[2], c[3], uvs[0], uvs[2], uvs[3]);
    return range;
}

unsigned GlRenderer::Keep(const Engine::Texture2D& texture) {
    auto [entry, made] = textures_.try_emplace(texture.GetInstanceId());
    ResidentTexture& kept = entry->second;
    kept.frame = frame_;
    if (!made) return kept.id;
    glGenTextures(1, &kept.id);
    glActiveTexture(GL_TEXTURE0 + ImageUnit);
    glBindTexture(GL_TEXTURE_2D, kept.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.GetWidth(), texture.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.GetPixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0);
    ++textureUploads_;
    return kept.id;
}

GlRenderer::Range GlRenderer::Batches::AddText(const Engine::TextDraw& text, GlyphAtlas& atlas) {
    Range range{static_cast<int>(flatVertices.size()), 0, 0};
    if (!text.localToWorld.IsFinite() || !Finite(text.emSize) || text.emSize <= 0.0f) return range;
    const float emScale = text.emSize / GlyphAtlas::EmPixels;
    const auto vertex = [&](float x, float y, float u, float v) {
        const Vector3 p = text.localToWorld.MultiplyPoint3x4({x, y, 0.0f});
        flatVertices.push_back({{p.x, p.y, p.z}, {u, v, 0.0f, 0.0f}});
    };
    for (const auto& placement : text.glyphs) {
        const GlyphAtlas::Glyph* glyph = atlas.Find(text.fontFile, placement.glyph);
        if (glyph == nullptr || glyph->width == 0 || glyph->height == 0 || !placement.position.IsFinite()) continue;
        const float scale = emScale * placement.scale;
        if (!Finite(scale) || scale <= 0.0f) continue;
        const float x0 = placement.position.x + glyph->left * scale;
        const float x1 = x0 + glyph->width * scale;
        const float y1 = placement.position.y + glyph->top * scale;
        const float y0 = y1 - glyph->height * scale;
        vertex(x0, y0, glyph->u0, glyph->v1);
        vertex(x0, y1, glyph->u0, glyph->v0);
        vertex(x1, y1, glyph->u1, glyph->v0);
        vertex(x0, y0, glyph->u0, glyph->v1);
        vertex(x1, y1, glyph->u1, glyph->v0);
        vertex(x1, y0, glyph->u1, glyph->v1);
    }
    range.count = static_cast<int>(flatVertices.size()) - range.first;
    return range;
}

GlRenderer::GlRenderer() {
    meshProgram_ = Link(MeshVertexShader, MeshFragmentShader);
    colorProgram_ = Link(FlatVertexShader, ColorFragmentShader);
    textProgram_ = Link(FlatVertexShader, TextFragmentShader);
    spriteProgram_ = Link(FlatVertexShader, SpriteFragmentShader);
    MakeVertexArray(meshVao_, meshVertices_, {3, 3});
    glGenBuffers(1, &meshIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices_);
    MakeVertexArray(flatVao_, flatVertices_, {3, 4});
    glBindVertexArray(0);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::min(4, std::max(0, static_cast<int>(maxSamples)));
    glGenFramebuffers(1, &drawFramebuffer_);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glGenRenderbuffers(1, &resolveBuffer_);
}

GlRenderer::~GlRenderer() {
    ++frame_;
    ReleaseUnused();
    glDeleteProgram(meshProgram_);
    glDeleteProgram(colorProgram_);
    glDeleteProgram(textProgram_);
    glDeleteProgram(spriteProgram_);
    const unsigned arrays[] = {meshVao_, flatVao_};
    glDeleteVertexArrays(2, arrays);
    const unsigned buffers[] = {meshVertices_, meshIndices_, flatVertices_};
    glDeleteBuffers(3, buffers);
    const unsigned renderbuffers[] = {colorBuffer_, depthBuffer_, resolveBuffer_};
    glDeleteRenderbuffers(3, renderbuffers);
    const unsigned framebuffers[] = {drawFramebuffer_, resolveFramebuffer_};
    glDeleteFramebuffers(2, framebuffers);
}

void GlRenderer::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    const auto attach = [&](int samples) {
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    if (!attach(samples_)) {
        samples_ = 0;
        if (!attach(0)) throw std::runtime_error("The renderer cannot make an image of this size");
    }
    glBindRenderbuffer(GL_RENDERBUFFER, resolveBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveBuffer_);
}

void GlRenderer::Upload(const Batches& batches) {
    glBindVertexArray(meshVao_);
    BufferData(GL_ARRAY_BUFFER, meshVertices_, batches.meshVertices, GL_STREAM_DRAW);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, meshIndices_, batches.meshIndices, GL_STREAM_DRAW);
    glBindVertexArray(0);
    BufferData(GL_ARRAY_BUFFER, flatVertices_, batches.flatVertices, GL_STREAM_DRAW);
}

void GlRenderer::Render(const DrawList& list, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != width_ || height != height_) Resize(width, height);

    atlas_.BeginFrame();
    ++frame_;
    Batches batches;
    batches.ranges.reserve(list.items.size());
    for (const auto& item : list.items) {
        batches.ranges.push_back(std::visit(
            [&](const auto& draw) -> Range {
                using T = std::decay_t<decltype(draw)>;
                if constexpr (std::is_same_v<T, Engine::MeshDraw>) return draw.source.id != 0 ? Keep(draw) : batches.AddMesh(draw);
                else if constexpr (std::is_same_v<T, Engine::LineDraw>) return batches.AddLine(draw, list.cameraPosition);
                else if constexpr (std::is_same_v<T, Engine::QuadDraw>)
                    return batches.AddQuad(draw, draw.texture != nullptr ? Keep(*draw.texture) : 0);
                else return batches.AddText(draw, atlas_);
            },
            item));
    }
    ReleaseUnused();
    Upload(batches);

    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    const Color& bg = list.background;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawItems(list, batches);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawItems(const DrawList& list, const Batches& batches) {
    const Matrix4x4 viewProjection = list.projection * list.view;
    const Engine::Lighting& light = list.lighting;
    const Vector3 toLight = (-light.direction).Normalized();

    glUseProgram(meshProgram_);
    SetMatrix(meshProgram_, "viewProjection", viewProjection);
    glUniform3f(glGetUniformLocation(meshProgram_, "toLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(glGetUniformLocation(meshProgram_, "lightColor"), light.color.r, light.color.g, light.color.b);
    glUniform3f(glGetUniformLocation(meshProgram_, "ambient"), light.ambient.r, light.ambient.g, light.ambient.b);
    glUseProgram(colorProgram_);
    SetMatrix(colorProgram_, "viewProjection", viewProjection);
    glUseProgram(textProgram_);
    SetMatrix(textProgram_, "viewProjection", viewProjection);
    glUniform1i(glGetUniformLocation(textProgram_, "atlas"), 0);
    glUseProgram(spriteProgram_);
    SetMatrix(spriteProgram_, "viewProjection", viewProjection);
    glUniform1i(glGetUniformLocation(spriteProgram_, "image"), ImageUnit);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.Texture());

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (samples_ > 0) glEnable(GL_MULTISAMPLE);

    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const Range& range = batches.ranges[i];
        if (range.count == 0) continue;
        const auto& item = list.items[i];
        const bool translucent = Translucent(item);
        glDepthMask(translucent ? GL_FALSE : GL_TRUE);
        glDepthFunc(translucent ? GL_LEQUAL : GL_LESS);
        if (const auto* mesh = std::get_if<Engine::MeshDraw>(&item)) {
            glUseProgram(meshProgram_);
            SetMatrix(meshProgram_, "model", mesh->localToWorld);
            const Matrix4x4 normal = mesh->localToWorld.Inverse().Transpose();
            const float normal3[9] = {normal(0, 0), normal(1, 0), normal(2, 0), normal(0, 1), normal(1, 1),
                                      normal(2, 1), normal(0, 2), normal(1, 2), normal(2, 2)};
            glUniformMatrix3fv(glGetUniformLocation(meshProgram_, "normalMatrix"), 1, GL_FALSE, normal3);
            SetColor(meshProgram_, "color", mesh->color);
            glUniform1i(glGetUniformLocation(meshProgram_, "lit"),
                        mesh->lit && mesh->normals.size() == mesh->vertices.size() ? 1 : 0);
            glBindVertexArray(range.vao != 0 ? range.vao : meshVao_);
            glDrawElementsBaseVertex(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                                     reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(unsigned)),
                                     range.baseVertex);
        } else if (const auto* text = std::get_if<Engine::TextDraw>(&item)) {
            glUseProgram(textProgram_);
            SetColor(textProgram_, "color", text->color);
            glBindVertexArray(flatVao_);
            glDrawArrays(GL_TRIANGLES, range.first, range.count);
        } else if (range.texture != 0) {
            glUseProgram(spriteProgram_);
            SetColor(spriteProgram_, "color", std::get<Engine::QuadDraw>(item).color);
            glActiveTexture(GL_TEXTURE0 + ImageUnit);
            glBindTexture(GL_TEXTURE_2D, range.texture);
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(flatVao_);
            glDrawArrays(GL_TRIANGLES, range.first, range.count);
        } else {
            glUseProgram(colorProgram_);
            glBindVertexArray(flatVao_);
            glDrawArrays(GL_TRIANGLES, range.first, range.count);
        }
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Present(int windowWidth, int windowHeight, unsigned framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // The largest size of the image's shape that fits, in whole pixels.
    const double scale = std::min(static_cast<double>(windowWidth) / std::max(1, width_),
                                  static_cast<double>(windowHeight) / std::max(1, height_));
    const int width = std::clamp(static_cast<int>(std::lround(width_ * scale)), 0, windowWidth);
    const int height = std::clamp(static_cast<int>(std::lround(height_ * scale)), 0, windowHeight);
    if (width != windowWidth || height != windowHeight) {
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const int x = (windowWidth - width) / 2, y = (windowHeight - height) / 2;
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image GlRenderer::ReadPixels() const {
    Image image{width_, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4)};
    if (image.rgba.empty()) return image;
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    return image;
}

}  // namespace Desktop
