#include "Desktop/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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
// Lines and quads: a colour, or for textured quads the texture coordinates in the first two values.
struct FlatVertex {
    float position[3];
    float value[4];
    bool operator==(const FlatVertex&) const = default;
};
// A glyph corner in its text's plane, with its place in the atlas and the slot of its text.
struct TextVertex {
    float position[2];
    float uv[2];
    std::int32_t slot;
};
// One drawn mesh: its model matrix and normal matrix (columns) and its colour.
struct MeshInstance {
    float model[16];
    float normal[9];
    float color[4];
};
// One kept text: the first three rows of its model matrix and its colour, four texels.
struct TextInstance {
    float rows[12];
    float color[4];
};

const char* const MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in mat3 normalMatrix;
layout(location = 9) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldNormal;
flat out vec4 meshColor;
void main() {
    worldNormal = normalMatrix * normal;
    meshColor = color;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

const char* const MeshFragmentShader = R"(#version 330 core
in vec3 worldNormal;
flat in vec4 meshColor;
uniform bool lit;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 fragColor;
void main() {
    vec3 rgb = meshColor.rgb;
    if (lit) {
        float len = length(worldNormal);
        float diffuse = len > 1e-6 ? max(dot(worldNormal / len, toLight), 0.0) : 0.0;
        rgb *= ambient + lightColor * diffuse;
    }
    fragColor = vec4(rgb, meshColor.a);
}
)";

// Flat vertices are already in world space when they are batched, so there is no model matrix.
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

// A glyph run's vertices are in its text's plane; each text's slot holds the rows of its model
// matrix and its colour.
const char* const TextVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in int slot;
uniform mat4 viewProjection;
uniform samplerBuffer texts;
out vec2 vertexUv;
flat out vec4 textColor;
void main() {
    int base = slot * 4;
    vec4 p = vec4(position, 0.0, 1.0);
    vec3 world = vec3(dot(texelFetch(texts, base), p), dot(texelFetch(texts, base + 1), p),
                      dot(texelFetch(texts, base + 2), p));
    textColor = texelFetch(texts, base + 3);
    vertexUv = uv;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

const char* const TextFragmentShader = R"(#version 330 core
in vec2 vertexUv;
flat in vec4 textColor;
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
void main() { fragColor = vec4(textColor.rgb, textColor.a * Coverage(vertexUv)); }
)";

const char* const SpriteFragmentShader = R"(#version 330 core
in vec4 vertexValue;
uniform vec4 color;
uniform sampler2D image;
out vec4 fragColor;
void main() { fragColor = color * texture(image, vertexValue.xy); }
)";

// The texture units: the glyph atlas, images and the texts' slots.
constexpr int AtlasUnit = 0;
constexpr int ImageUnit = 1;
constexpr int TextSlotUnit = 2;

// The log buffer starts zeroed, so its text is terminated even when the driver writes nothing. The
// failed shader is deleted before the throw.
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
    // Attached shaders are only marked for deletion here; they go away with the program.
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
    // The new vertex array is left bound on return. Callers rely on that to attach an index buffer
    // to it next.
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    int stride = 0;
    for (int size : sizes) stride += size;
    int offset = 0, index = 0;
    // Sizes {3, 4} give a stride of 28 bytes, with attribute 0 at byte 0 and attribute 1 at byte
    // 12.
    for (int size : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride * static_cast<int>(sizeof(float)),
                              reinterpret_cast<const void*>(static_cast<std::size_t>(offset) * sizeof(float)));
        offset += size;
        ++index;
    }
}

// The per-instance attributes of a mesh's vertex array (the model matrix at 2 to 5, the normal matrix
// at 6 to 8, the colour at 9), read from the instance buffer from byte `offset` on.
void PointInstances(unsigned instanceBuffer, std::size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const auto at = [offset](std::size_t field) { return reinterpret_cast<const void*>(offset + field); };
    for (int column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + sizeof(float) * 4 * static_cast<std::size_t>(column)));
    for (int column = 0; column < 3; ++column)
        glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normal) + sizeof(float) * 3 * static_cast<std::size_t>(column)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
}

// Switches on the per-instance attributes of the bound vertex array.
void EnableInstances() {
    for (int location = 2; location <= 9; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

void CopyMatrix(const Matrix4x4& m, float* cells) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) cells[column * 4 + row] = m(row, column);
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
    // Normals are taken all or none: a count that differs from the vertices' drops them, and
    // DrawItems turns lighting off by the same test.
    const bool withNormals = mesh.normals.size() == mesh.vertices.size();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 p = mesh.vertices[i];
        const Vector3 n = withNormals ? mesh.normals[i] : Vector3::Zero;
        vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
    }
    const auto vertexCount = static_cast<long long>(mesh.vertices.size());
    const auto inside = [vertexCount](int index) { return index >= 0 && index < vertexCount; };
    // One or two leftover indices at the end are ignored. Indices stay relative to this mesh, and
    // a triangle that points outside it is left out so the GPU never reads past its vertices.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (!inside(a) || !inside(b) || !inside(c)) continue;
        indices.insert(indices.end(), {static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)});
    }
}

// Quads and text count as translucent even at full alpha; glyph edges are partly covered in any
// case. A line is translucent as soon as one of its ends is.
bool Translucent(const Engine::DrawItem& item) {
    if (const auto* mesh = std::get_if<Engine::MeshDraw>(&item)) return mesh->color.a < 1.0f;
    if (const auto* line = std::get_if<Engine::LineDraw>(&item))
        return line->startColor.a < 1.0f || line->endColor.a < 1.0f;
    return true;
}

// The changed elements of an array, as ranges to send: changes a few apart go in one range.
class Changes {
public:
    void Clear() { ranges_.clear(); }
    void Add(std::size_t index) {
        constexpr std::size_t Gap = 16;
        if (!ranges_.empty() && index >= ranges_.back().first && index <= ranges_.back().second + Gap) {
            ranges_.back().second = std::max(ranges_.back().second, index + 1);
            return;
        }
        ranges_.emplace_back(index, index + 1);
    }
    const std::vector<std::pair<std::size_t, std::size_t>>& Ranges() const { return ranges_; }

private:
    std::vector<std::pair<std::size_t, std::size_t>> ranges_;
};

// A GPU buffer mirrored by the elements last sent to it: Write sends nothing for an element equal
// to the one there, and Send the changed ranges (or everything, when the buffer had to grow).
template <typename T>
class MirroredBuffer {
public:
    explicit MirroredBuffer(GLenum target) : target_(target) { glGenBuffers(1, &id_); }
    MirroredBuffer(const MirroredBuffer&) = delete;
    MirroredBuffer& operator=(const MirroredBuffer&) = delete;
    ~MirroredBuffer() { glDeleteBuffers(1, &id_); }

    unsigned Id() const { return id_; }
    std::size_t Size() const { return elements_.size(); }
    const T& At(std::size_t index) const { return elements_[index]; }
    // Elements past the count are dropped; missing ones are added.
    void Resize(std::size_t count) {
        if (count > elements_.size()) {
            for (std::size_t i = elements_.size(); i < count; ++i) changes_.Add(i);
        }
        elements_.resize(count);
    }
    void Write(std::size_t index, const T& value) {
        if (std::memcmp(&elements_[index], &value, sizeof(T)) == 0) return;
        elements_[index] = value;
        changes_.Add(index);
    }
    // Sends what changed; bytes sent. grew: the buffer has new storage (whatever refers to it takes
    // it up again).
    std::size_t Send(bool& grew) {
        grew = false;
        if (elements_.size() > capacity_) {
            capacity_ = std::max(elements_.size(), capacity_ * 2);
            glBindBuffer(target_, id_);
            glBufferData(target_, static_cast<GLsizeiptr>(capacity_ * sizeof(T)), nullptr, GL_DYNAMIC_DRAW);
            glBufferSubData(target_, 0, static_cast<GLsizeiptr>(elements_.size() * sizeof(T)), elements_.data());
            changes_.Clear();
            grew = true;
            return elements_.size() * sizeof(T);
        }
        std::size_t bytes = 0;
        if (!changes_.Ranges().empty()) glBindBuffer(target_, id_);
        for (const auto& [first, end] : changes_.Ranges()) {
            const std::size_t last = std::min(end, elements_.size());
            if (first >= last) continue;
            glBufferSubData(target_, static_cast<GLintptr>(first * sizeof(T)), static_cast<GLsizeiptr>((last - first) * sizeof(T)),
                            &elements_[first]);
            bytes += (last - first) * sizeof(T);
        }
        changes_.Clear();
        return bytes;
    }

private:
    GLenum target_;
    unsigned id_ = 0;
    std::size_t capacity_ = 0;
    std::vector<T> elements_;
    Changes changes_;
};

// Sends a whole vector to a buffer when it differs from what was sent last; bytes sent.
template <typename T>
std::size_t SendIfChanged(GLenum target, unsigned buffer, const std::vector<T>& data, std::vector<T>& sent) {
    if (data.size() == sent.size() && (data.empty() || std::memcmp(data.data(), sent.data(), data.size() * sizeof(T)) == 0))
        return 0;
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_DYNAMIC_DRAW);
    sent = data;
    return data.size() * sizeof(T);
}

}  // namespace

// The programs and their uniforms' locations, looked up once.
struct GlRenderer::Programs {
    struct Program {
        unsigned id = 0;
        int viewProjection = -1;
    };
    Program mesh, color, text, sprite;
    int meshLit = -1, meshToLight = -1, meshLightColor = -1, meshAmbient = -1;
    int textAtlas = -1, textSlots = -1;
    int spriteColor = -1, spriteImage = -1;

    Programs() {
        mesh = Make(MeshVertexShader, MeshFragmentShader);
        color = Make(FlatVertexShader, ColorFragmentShader);
        text = Make(TextVertexShader, TextFragmentShader);
        sprite = Make(FlatVertexShader, SpriteFragmentShader);
        meshLit = glGetUniformLocation(mesh.id, "lit");
        meshToLight = glGetUniformLocation(mesh.id, "toLight");
        meshLightColor = glGetUniformLocation(mesh.id, "lightColor");
        meshAmbient = glGetUniformLocation(mesh.id, "ambient");
        textAtlas = glGetUniformLocation(text.id, "atlas");
        textSlots = glGetUniformLocation(text.id, "texts");
        spriteColor = glGetUniformLocation(sprite.id, "color");
        spriteImage = glGetUniformLocation(sprite.id, "image");
        glUseProgram(text.id);
        glUniform1i(textAtlas, AtlasUnit);
        glUniform1i(textSlots, TextSlotUnit);
        glUseProgram(sprite.id);
        glUniform1i(spriteImage, ImageUnit);
        glUseProgram(0);
    }
    ~Programs() {
        for (const Program* program : {&mesh, &color, &text, &sprite}) glDeleteProgram(program->id);
    }
    Programs(const Programs&) = delete;
    Programs& operator=(const Programs&) = delete;

    static Program Make(const char* vertex, const char* fragment) {
        Program program{Link(vertex, fragment)};
        program.viewProjection = glGetUniformLocation(program.id, "viewProjection");
        return program;
    }
};

// The GPU's side of the items: the frame's own meshes, lines and quads, every mesh item's instance
// values, and the text arena (every kept run's vertices) with the texts' slots.
class GlRenderer::Buffers {
public:
    Buffers() : instances(GL_ARRAY_BUFFER), slots(GL_TEXTURE_BUFFER) {
        MakeVertexArray(meshVao, meshVertices, {3, 3});
        glGenBuffers(1, &meshIndices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices);
        EnableInstances();
        MakeVertexArray(flatVao, flatVertices, {3, 4});
        glGenVertexArrays(1, &textVao);
        glGenBuffers(1, &arena);
        glGenTextures(1, &slotTexture);
        glBindVertexArray(0);
    }
    ~Buffers() {
        const unsigned arrays[] = {meshVao, flatVao, textVao};
        glDeleteVertexArrays(3, arrays);
        const unsigned buffers[] = {meshVertices, meshIndices, flatVertices, arena};
        glDeleteBuffers(4, buffers);
        glDeleteTextures(1, &slotTexture);
    }
    Buffers(const Buffers&) = delete;
    Buffers& operator=(const Buffers&) = delete;

    // Room for count vertices in the arena; the vertices of the texts kept move to a larger arena
    // (copied on the GPU) when there is none left. Returns the first vertex.
    int AllocateText(int count, std::map<std::pair<std::uint64_t, int>, ResidentText>& texts);
    void FreeText(int count) { liveTextVertices -= count; }
    int AllocateSlot();
    void FreeSlot(int slot) { freeSlots.push_back(slot); }

    unsigned meshVao = 0, meshVertices = 0, meshIndices = 0;
    unsigned flatVao = 0, flatVertices = 0;
    unsigned textVao = 0, arena = 0, slotTexture = 0;
    MirroredBuffer<MeshInstance> instances;
    MirroredBuffer<TextInstance> slots;
    // What was last sent of the frame's own geometry.
    std::vector<MeshVertex> sentMeshVertices;
    std::vector<unsigned> sentMeshIndices;
    std::vector<FlatVertex> sentFlatVertices;
    // The vertex arrays and the instance offset their per-instance attributes point at now.
    std::map<unsigned, std::size_t> instanceOffsets;

private:
    void PointText() const;

    int arenaCapacity = 0, arenaTop = 0, liveTextVertices = 0;
    int slotCount = 0;
    std::vector<int> freeSlots;
};

void GlRenderer::Buffers::PointText() const {
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, arena);
    constexpr auto stride = static_cast<GLsizei>(sizeof(TextVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribIPointer(2, 1, GL_INT, stride, reinterpret_cast<const void*>(offsetof(TextVertex, slot)));
    glBindVertexArray(0);
}

int GlRenderer::Buffers::AllocateText(int count, std::map<std::pair<std::uint64_t, int>, ResidentText>& texts) {
    if (arenaTop + count > arenaCapacity) {
        const int capacity = std::max({1024, 2 * (liveTextVertices + count), arenaCapacity});
        unsigned grown = 0;
        glGenBuffers(1, &grown);
        glBindBuffer(GL_COPY_WRITE_BUFFER, grown);
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity) * static_cast<GLsizeiptr>(sizeof(TextVertex)), nullptr,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_COPY_READ_BUFFER, arena);
        int top = 0;
        for (auto& [key, kept] : texts) {
            if (kept.count == 0) continue;
            glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(kept.first) * sizeof(TextVertex),
                                static_cast<GLintptr>(top) * sizeof(TextVertex), static_cast<GLsizeiptr>(kept.count) * sizeof(TextVertex));
            kept.first = top;
            top += kept.count;
        }
        glDeleteBuffers(1, &arena);
        arena = grown;
        arenaCapacity = capacity;
        arenaTop = top;
        PointText();
    }
    const int first = arenaTop;
    arenaTop += count;
    liveTextVertices += count;
    return first;
}

int GlRenderer::Buffers::AllocateSlot() {
    if (!freeSlots.empty()) {
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    const int slot = slotCount++;
    slots.Resize(static_cast<std::size_t>(slotCount));
    return slot;
}

// What one frame draws: runs of items drawn with one call each, and the values they are drawn with.
struct GlRenderer::Frame {
    enum class Kind { Mesh, Flat, Sprite, Text };
    struct Run {
        Kind kind = Kind::Flat;
        bool translucent = false;
        // Mesh: its vertex array, its indices and how many instances from which one.
        unsigned vao = 0;
        int first = 0, count = 0, baseVertex = 0;
        bool lit = true;
        int instanceFirst = 0, instanceCount = 0;
        // Flat and sprite: vertices [first, first + count); a sprite's texture and tint.
        unsigned texture = 0;
        Color color;
        // Text: the texts [textFirst, textFirst + textCount) of the lists below.
        int textFirst = 0, textCount = 0;
    };

    std::vector<Run> runs;
    std::vector<MeshVertex> meshVertices;
    std::vector<unsigned> meshIndices;
    // Meshes of the list alone that several items share are packed once.
    std::map<std::tuple<const Vector3*, std::size_t, const Vector3*, std::size_t, const int*, std::size_t>, Run> meshes;
    std::vector<FlatVertex> flatVertices;
    // The texts drawn, in order; where their vertices stand is read once all are kept (keeping one
    // may move the others).
    std::vector<const ResidentText*> texts;
    std::vector<GLint> textFirsts;
    std::vector<GLsizei> textCounts;
    std::size_t meshItems = 0;

    void Clear() {
        runs.clear();
        meshVertices.clear();
        meshIndices.clear();
        meshes.clear();
        flatVertices.clear();
        texts.clear();
        textFirsts.clear();
        textCounts.clear();
        meshItems = 0;
    }
    // The run of the item, joined to the last one when they are drawn alike and one after the other.
    void Add(const Run& run) {
        if (!runs.empty() && Joins(runs.back(), run)) {
            Run& last = runs.back();
            last.count += run.kind == Kind::Flat || run.kind == Kind::Sprite ? run.count : 0;
            last.instanceCount += run.instanceCount;
            last.textCount += run.textCount;
            return;
        }
        runs.push_back(run);
    }

private:
    static bool Joins(const Run& a, const Run& b) {
        if (a.kind != b.kind || a.translucent != b.translucent) return false;
        switch (a.kind) {
            case Kind::Mesh:
                return a.vao == b.vao && a.first == b.first && a.count == b.count && a.baseVertex == b.baseVertex &&
                       a.lit == b.lit && a.instanceFirst + a.instanceCount == b.instanceFirst;
            case Kind::Flat: return a.first + a.count == b.first;
            case Kind::Sprite: return a.texture == b.texture && a.color == b.color && a.first + a.count == b.first;
            case Kind::Text: return a.textFirst + a.textCount == b.textFirst;
        }
        return false;
    }
};

namespace {

// The flat vertices of a line: quads along it, facing the camera. Returns the vertices added.
int AddLine(std::vector<FlatVertex>& out, const Engine::LineDraw& line, Vector3 cameraPosition) {
    const std::size_t before = out.size();
    const auto& points = line.points;
    if (points.size() < 2) return 0;
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    if (!Finite(total) || total <= 0.0f) return 0;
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
        AddTriangle(out, a - side * w0, a + side * w0, b + side * w1, c0, c0, c1);
        AddTriangle(out, a - side * w0, b + side * w1, b - side * w1, c0, c1, c1);
    }
    return static_cast<int>(out.size() - before);
}

// The flat vertices of a quad; textured ones carry their texture coordinates. Returns the vertices
// added (none for a quad that is not finite).
int AddQuad(std::vector<FlatVertex>& out, const Engine::QuadDraw& quad, bool textured) {
    const auto& c = quad.corners;
    for (const Vector3& corner : c)
        if (!corner.IsFinite()) return 0;
    if (!textured) {
        AddTriangle(out, c[0], c[1], c[2], quad.color, quad.color, quad.color);
        AddTriangle(out, c[0], c[2], c[3], quad.color, quad.color, quad.color);
        return 6;
    }
    // Texture rows go down from the top, sprite rectangles count from the bottom. The texture
    // coordinates travel in the vertices' colour slots.
    const Engine::Vector2 low = quad.uvMin, high = quad.uvMax;
    const Color uvs[4] = {{low.x, 1 - low.y, 0, 0}, {low.x, 1 - high.y, 0, 0}, {high.x, 1 - high.y, 0, 0}, {high.x, 1 - low.y, 0, 0}};
    AddTriangle(out, c[0], c[1], c[2], uvs[0], uvs[1], uvs[2]);
    AddTriangle(out, c[0], c[2], c[3], uvs[0], uvs[2], uvs[3]);
    return 6;
}

// A mesh item's instance values; the normal matrix is the last one's when the model matrix is too.
MeshInstance InstanceOf(const Engine::MeshDraw& mesh, const MeshInstance* last) {
    MeshInstance instance{};
    CopyMatrix(mesh.localToWorld, instance.model);
    if (last != nullptr && std::memcmp(last->model, instance.model, sizeof(instance.model)) == 0) {
        std::memcpy(instance.normal, last->normal, sizeof(instance.normal));
    } else {
        const Matrix4x4 normal = mesh.localToWorld.Inverse().Transpose();
        const float columns[9] = {normal(0, 0), normal(1, 0), normal(2, 0), normal(0, 1), normal(1, 1),
                                  normal(2, 1), normal(0, 2), normal(1, 2), normal(2, 2)};
        std::memcpy(instance.normal, columns, sizeof(columns));
    }
    const Color c = mesh.color;
    const float color[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(instance.color, color, sizeof(color));
    return instance;
}

TextInstance TextInstanceOf(const Engine::TextDraw& text) {
    TextInstance instance{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) instance.rows[row * 4 + column] = text.localToWorld(row, column);
    const Color c = text.color;
    const float color[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(instance.color, color, sizeof(color));
    return instance;
}

}  // namespace

GlRenderer::GlRenderer() : programs_(std::make_unique<Programs>()), buffers_(std::make_unique<Buffers>()), frame_(std::make_unique<Frame>()) {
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
    ++frameNumber_;
    ReleaseUnused();
    buffers_.reset();
    programs_.reset();
    const unsigned renderbuffers[] = {colorBuffer_, depthBuffer_, resolveBuffer_};
    glDeleteRenderbuffers(3, renderbuffers);
    const unsigned framebuffers[] = {drawFramebuffer_, resolveFramebuffer_};
    glDeleteFramebuffers(2, framebuffers);
}

// Gives the existing buffers new storage for this size, keeping their names. The colour and depth
// buffers must have the same sample count, or the framebuffer is incomplete.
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
    // If the multisampled image is refused, it is tried once more without samples. The zero is
    // kept, so later resizes and DrawItems go without multisampling too.
    if (!attach(samples_)) {
        samples_ = 0;
        if (!attach(0)) throw std::runtime_error("The renderer cannot make an image of this size");
    }
    // Multisampled pixels can't be read back directly or scaled in a copy, so Present and
    // ReadPixels use this single-sample image. It needs no depth.
    glBindRenderbuffer(GL_RENDERBUFFER, resolveBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveBuffer_);
}

const GlRenderer::Resident* GlRenderer::Keep(const Engine::MeshDraw& mesh) {
    auto [entry, made] = resident_.try_emplace({mesh.source.id, mesh.source.subMesh});
    Resident& kept = entry->second;
    kept.frame = frameNumber_;
    if (made) {
        MakeVertexArray(kept.vao, kept.vertices, {3, 3});
        glGenBuffers(1, &kept.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kept.indices);
        EnableInstances();
    }
    if (made || kept.version != mesh.source.version) {
        std::vector<MeshVertex> vertices;
        std::vector<unsigned> indices;
        Pack(mesh, vertices, indices);
        glBindVertexArray(kept.vao);
        glBindBuffer(GL_ARRAY_BUFFER, kept.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        stats_.bytesSent += vertices.size() * sizeof(MeshVertex) + indices.size() * sizeof(unsigned);
        kept.count = static_cast<int>(indices.size());
        kept.version = mesh.source.version;
        ++meshUploads_;
    }
    return &kept;
}

unsigned GlRenderer::Keep(const Engine::Texture2D& texture) {
    auto [entry, made] = textures_.try_emplace(texture.GetInstanceId());
    ResidentTexture& kept = entry->second;
    kept.frame = frameNumber_;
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
    stats_.bytesSent += texture.GetPixels().size();
    ++textureUploads_;
    return kept.id;
}

GlRenderer::ResidentText* GlRenderer::Keep(const Engine::TextDraw& text, std::size_t item) {
    const Engine::GlyphRun& run = *text.glyphs;
    ResidentText* kept = nullptr;
    bool made = false;
    // The run at the same place as in the last frame: its text, without a search.
    if (item < itemTexts_.size() && itemTexts_[item] != nullptr && itemTexts_[item]->run == run.Id() &&
        itemTexts_[item]->frame != frameNumber_) {
        kept = itemTexts_[item];
    } else {
        for (int use = 0; kept == nullptr; ++use) {
            auto [entry, added] = texts_.try_emplace({run.Id(), use});
            if (added) {
                entry->second.run = run.Id();
                entry->second.slot = buffers_->AllocateSlot();
                made = true;
            }
            if (entry->second.frame != frameNumber_ || added) kept = &entry->second;
        }
    }
    kept->frame = frameNumber_;
    if (made || kept->atlasGeneration != atlas_.Generation()) WriteGlyphs(run, *kept);
    return kept;
}

// The run's glyph quads in its text's plane, written to the arena where the last ones stood when
// they take as many vertices, else to new room.
void GlRenderer::WriteGlyphs(const Engine::GlyphRun& run, ResidentText& kept) {
    kept.atlasGeneration = atlas_.Generation();
    std::vector<TextVertex> vertices;
    GlyphAtlas::Face* face = atlas_.FaceFor(run.FontFile());
    const float emScale = run.EmSize() / GlyphAtlas::EmPixels;
    const bool drawable = face != nullptr && Finite(run.EmSize()) && run.EmSize() > 0.0f;
    for (const auto& placement : drawable ? run.Glyphs() : std::span<const Engine::GlyphPlacement>()) {
        const GlyphAtlas::Glyph* glyph = atlas_.Find(*face, placement.glyph);
        if (glyph == nullptr || glyph->width == 0 || glyph->height == 0 || !placement.position.IsFinite()) continue;
        const float scale = emScale * placement.scale;
        if (!Finite(scale) || scale <= 0.0f) continue;
        const float x0 = placement.position.x + glyph->left * scale;
        const float x1 = x0 + glyph->width * scale;
        const float y1 = placement.position.y + glyph->top * scale;
        const float y0 = y1 - glyph->height * scale;
        const auto vertex = [&](float x, float y, float u, float v) { vertices.push_back({{x, y}, {u, v}, kept.slot}); };
        vertex(x0, y0, glyph->u0, glyph->v1);
        vertex(x0, y1, glyph->u0, glyph->v0);
        vertex(x1, y1, glyph->u1, glyph->v0);
        vertex(x0, y0, glyph->u0, glyph->v1);
        vertex(x1, y1, glyph->u1, glyph->v0);
        vertex(x1, y0, glyph->u1, glyph->v1);
    }
    const int count = static_cast<int>(vertices.size());
    if (count != kept.count) {
        buffers_->FreeText(kept.count);
        kept.count = 0;
        kept.first = count > 0 ? buffers_->AllocateText(count, texts_) : 0;
        kept.count = count;
    }
    ++textUploads_;
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffers_->arena);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(kept.first) * static_cast<GLintptr>(sizeof(TextVertex)),
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(TextVertex)), vertices.data());
    stats_.bytesSent += vertices.size() * sizeof(TextVertex);
}

void GlRenderer::ReleaseUnused() {
    std::erase_if(resident_, [this](const auto& entry) {
        const Resident& kept = entry.second;
        if (kept.frame == frameNumber_) return false;
        glDeleteVertexArrays(1, &kept.vao);
        buffers_->instanceOffsets.erase(kept.vao);
        const unsigned buffers[] = {kept.vertices, kept.indices};
        glDeleteBuffers(2, buffers);
        return true;
    });
    std::erase_if(textures_, [this](const auto& entry) {
        if (entry.second.frame == frameNumber_) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
    std::erase_if(texts_, [this](const auto& entry) {
        const ResidentText& kept = entry.second;
        if (kept.frame == frameNumber_) return false;
        buffers_->FreeText(kept.count);
        buffers_->FreeSlot(kept.slot);
        return true;
    });
}

// Sorts the list into runs, keeping what it draws on the GPU and writing every item's values.
void GlRenderer::Collect(const DrawList& list, Frame& frame) {
    using Kind = Frame::Kind;
    frame.Clear();
    std::vector<ResidentText*> itemTexts(list.items.size(), nullptr);
    Buffers& buffers = *buffers_;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const auto& item = list.items[i];
        Frame::Run run;
        run.translucent = Translucent(item);
        if (const auto* mesh = std::get_if<Engine::MeshDraw>(&item)) {
            if (!mesh->localToWorld.IsFinite()) continue;
            if (mesh->source.id != 0) {
                const Resident* kept = Keep(*mesh);
                run.vao = kept->vao;
                run.count = kept->count;
            } else {
                const auto key = std::make_tuple(mesh->vertices.data(), mesh->vertices.size(), mesh->normals.data(),
                                                 mesh->normals.size(), mesh->triangles.data(), mesh->triangles.size());
                auto [entry, made] = frame.meshes.try_emplace(key);
                if (made) {
                    entry->second.first = static_cast<int>(frame.meshIndices.size());
                    entry->second.baseVertex = static_cast<int>(frame.meshVertices.size());
                    Pack(*mesh, frame.meshVertices, frame.meshIndices);
                    entry->second.count = static_cast<int>(frame.meshIndices.size()) - entry->second.first;
                }
                run.vao = buffers.meshVao;
                run.first = entry->second.first;
                run.count = entry->second.count;
                run.baseVertex = entry->second.baseVertex;
            }
            if (run.count == 0) continue;
            run.kind = Kind::Mesh;
            run.lit = mesh->lit && mesh->normals.size() == mesh->vertices.size();
            const std::size_t index = frame.meshItems++;
            if (buffers.instances.Size() <= index) buffers.instances.Resize(index + 1);
            buffers.instances.Write(index, InstanceOf(*mesh, &buffers.instances.At(index)));
            run.instanceFirst = static_cast<int>(index);
            run.instanceCount = 1;
        } else if (const auto* line = std::get_if<Engine::LineDraw>(&item)) {
            run.kind = Kind::Flat;
            run.first = static_cast<int>(frame.flatVertices.size());
            run.count = AddLine(frame.flatVertices, *line, list.cameraPosition);
        } else if (const auto* quad = std::get_if<Engine::QuadDraw>(&item)) {
            run.texture = quad->texture != nullptr ? Keep(*quad->texture) : 0;
            run.kind = run.texture != 0 ? Kind::Sprite : Kind::Flat;
            run.color = quad->color;
            run.first = static_cast<int>(frame.flatVertices.size());
            run.count = AddQuad(frame.flatVertices, *quad, run.texture != 0);
        } else {
            const auto& text = std::get<Engine::TextDraw>(item);
            if (text.glyphs == nullptr || !text.localToWorld.IsFinite()) continue;
            ResidentText* kept = Keep(text, i);
            itemTexts[i] = kept;
            if (kept->count == 0) continue;
            buffers.slots.Write(static_cast<std::size_t>(kept->slot), TextInstanceOf(text));
            run.kind = Kind::Text;
            run.textFirst = static_cast<int>(frame.texts.size());
            run.textCount = 1;
            frame.texts.push_back(kept);
        }
        if (run.kind != Kind::Text && run.count == 0) continue;
        frame.Add(run);
    }
    buffers.instances.Resize(frame.meshItems);
    for (const ResidentText* text : frame.texts) {
        frame.textFirsts.push_back(text->first);
        frame.textCounts.push_back(text->count);
    }
    itemTexts_ = std::move(itemTexts);
}

// Sends what differs from what the GPU holds: the frame's own geometry, instance values and slots.
void GlRenderer::SendChanged(const Frame& frame) {
    Buffers& buffers = *buffers_;
    glBindVertexArray(buffers.meshVao);
    stats_.bytesSent += SendIfChanged(GL_ARRAY_BUFFER, buffers.meshVertices, frame.meshVertices, buffers.sentMeshVertices);
    stats_.bytesSent += SendIfChanged(GL_ELEMENT_ARRAY_BUFFER, buffers.meshIndices, frame.meshIndices, buffers.sentMeshIndices);
    glBindVertexArray(0);
    stats_.bytesSent += SendIfChanged(GL_ARRAY_BUFFER, buffers.flatVertices, frame.flatVertices, buffers.sentFlatVertices);
    bool grew = false;
    stats_.bytesSent += buffers.instances.Send(grew);
    // New storage: every vertex array takes its instances from it again.
    if (grew) buffers.instanceOffsets.clear();
    stats_.bytesSent += buffers.slots.Send(grew);
    if (grew) {
        glBindTexture(GL_TEXTURE_BUFFER, buffers.slotTexture);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, buffers.slots.Id());
    }
}

void GlRenderer::Render(const DrawList& list, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != width_ || height != height_) Resize(width, height);

    const std::size_t atlasBefore = atlas_.BytesUploaded();
    stats_ = {};
    atlas_.BeginFrame();
    ++frameNumber_;
    Collect(list, *frame_);
    ReleaseUnused();
    SendChanged(*frame_);

    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    const Color& bg = list.background;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetFrameUniforms(list);
    DrawRuns(*frame_);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    stats_.bytesSent += atlas_.BytesUploaded() - atlasBefore;
}

void GlRenderer::SetFrameUniforms(const DrawList& list) {
    const Programs& programs = *programs_;
    std::array<float, 16> viewProjection{};
    CopyMatrix(list.projection * list.view, viewProjection.data());
    for (const Programs::Program* program : {&programs.mesh, &programs.color, &programs.text, &programs.sprite}) {
        glUseProgram(program->id);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, viewProjection.data());
    }
    const Engine::Lighting& light = list.lighting;
    const Vector3 toLight = (-light.direction).Normalized();
    glUseProgram(programs.mesh.id);
    glUniform3f(programs.meshToLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(programs.meshLightColor, light.color.r, light.color.g, light.color.b);
    glUniform3f(programs.meshAmbient, light.ambient.r, light.ambient.g, light.ambient.b);
    glActiveTexture(GL_TEXTURE0 + TextSlotUnit);
    glBindTexture(GL_TEXTURE_BUFFER, buffers_->slotTexture);
    glActiveTexture(GL_TEXTURE0 + AtlasUnit);
    glBindTexture(GL_TEXTURE_2D, atlas_.Texture());

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (samples_ > 0) glEnable(GL_MULTISAMPLE);
}

void GlRenderer::DrawRuns(const Frame& frame) {
    using Kind = Frame::Kind;
    const Programs& programs = *programs_;
    Buffers& buffers = *buffers_;
    for (const Frame::Run& run : frame.runs) {
        glDepthMask(run.translucent ? GL_FALSE : GL_TRUE);
        glDepthFunc(run.translucent ? GL_LEQUAL : GL_LESS);
        ++stats_.drawCalls;
        if (run.kind == Kind::Mesh) {
            glUseProgram(programs.mesh.id);
            glUniform1i(programs.meshLit, run.lit ? 1 : 0);
            glBindVertexArray(run.vao);
            const std::size_t offset = static_cast<std::size_t>(run.instanceFirst) * sizeof(MeshInstance);
            auto [pointed, added] = buffers.instanceOffsets.try_emplace(run.vao, offset);
            if (added || pointed->second != offset) {
                PointInstances(buffers.instances.Id(), offset);
                pointed->second = offset;
            }
            glDrawElementsInstancedBaseVertex(
                GL_TRIANGLES, run.count, GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<std::size_t>(run.first) * sizeof(unsigned)), run.instanceCount,
                run.baseVertex);
        } else if (run.kind == Kind::Text) {
            glUseProgram(programs.text.id);
            glBindVertexArray(buffers.textVao);
            glMultiDrawArrays(GL_TRIANGLES, frame.textFirsts.data() + run.textFirst, frame.textCounts.data() + run.textFirst,
                              run.textCount);
        } else if (run.kind == Kind::Sprite) {
            glUseProgram(programs.sprite.id);
            glUniform4f(programs.spriteColor, run.color.r, run.color.g, run.color.b, run.color.a);
            glActiveTexture(GL_TEXTURE0 + ImageUnit);
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glActiveTexture(GL_TEXTURE0 + AtlasUnit);
            glBindVertexArray(buffers.flatVao);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
        } else {
            glUseProgram(programs.color.id);
            glBindVertexArray(buffers.flatVao);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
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
    // Without any pixels there is nothing to read, and the image is returned empty.
    if (image.rgba.empty()) return image;
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    // Rows are packed without padding, as the copy below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // OpenGL returns the bottom row first while the image starts at the top, so with a height of 3
    // the image's row 0 comes from row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    return image;
}

}  // namespace Desktop
