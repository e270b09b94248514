/*
 * Draws a frame of the world into a rectangle of the window with instanced OpenGL calls. Draw
 * works out each camera's matrix, has PoseFigures turn the figures in view into ready instances
 * once, then runs DrawInstanced per camera to cull, batch and submit. PoseFigures must come first,
 * as it fills parts_, posed_ and redirected_, which DrawInstanced reads. Meshes reach the GPU
 * through Upload, which caches their buffers by mesh address and revision, and frame_ ages those
 * entries until ForgetUnusedMeshes drops them. Init, Draw and the destructor need the GL context
 * to be current.
 */
#include "engine/render/world_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/anim/figure.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/core/log.h"
#include "engine/render/gl_program.h"

namespace torvu {

namespace {
// A mesh left undrawn this many frames gives its buffers back.
constexpr std::uint64_t kUnusedFramesBeforeRelease = 600;

// The locations here are repeated as plain numbers in Upload and PointAtInstances, so a change to
// one must be made in all three.
const char* kVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;         // per instance, locations 2 to 5
layout(location = 6) in mat3 aNormalMatrix;  // per instance, locations 6 to 8
layout(location = 9) in vec4 aColor;         // per instance
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = aNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// Faces are lit on both sides, so a single-sided mesh (a flag's cloth, a
// ground plane seen from below) still shows.
const char* kFragmentShader = R"(in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 outColor;
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 lit = vColor.rgb * (vec3(uAmbient) + (1.0 - uAmbient) * diffuse * uLightColor);
  outColor = vec4(lit, vColor.a);
}
)";

struct Frustum {
  std::array<std::array<float, 4>, 6> planes;
  // Gribb and Hartmann: each clip plane is a sum or difference of the matrix's rows.
  explicit Frustum(const Matrix4& viewProjection) {
    // Pairs of planes share a row: i = 0 and 1 give w + x and w - x, 2 and 3 use y, 4 and 5 use z.
    // A point is inside when all six values are at least 0.
    for (int i = 0; i < 6; ++i) {
      int row = i / 2;
      float sign = i % 2 == 0 ? 1.0f : -1.0f;
      for (int k = 0; k < 4; ++k) planes[i][k] = viewProjection.at(3, k) + sign * viewProjection.at(row, k);
    }
  }
  // Tests a sphere against each plane in turn. With radius 2, a centre 1.5 outside a plane is kept
  // and one 3 outside is rejected. A sphere near a corner may pass though it is out of view, which
  // costs only a wasted draw.
  bool MaySee(Vector3 center, float radius) const {
    for (const auto& p : planes) {
      float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      // A plane without a normal has no distance to measure, so it rejects nothing and the
      // division is avoided.
      if (length <= 0) continue;
      if ((p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3]) / length < -radius) return false;
    }
    return true;
  }
};

// The inverse transpose of the matrix's upper 3x3, so normals stay
// perpendicular to surfaces under uneven scale.
std::array<float, 9> NormalMatrix(const Matrix4& model) {
  auto a = [&](int r, int c) { return model.at(r, c); };
  std::array<float, 9> cof{};  // column-major cofactors = inverse transpose * determinant
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // Taking the next two rows and columns in a cycle gives each cofactor its right sign without
      // a separate plus and minus pattern.
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[c * 3 + r] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  // Expands along row 0, whose cofactors sit at 0, 3 and 6 in column-major order. A scale of (2,
  // 1, 1) has cofactors (1, 2, 2) on the diagonal and determinant 2, so the result is (0.5, 1, 1).
  float det = a(0, 0) * cof[0] + a(0, 1) * cof[3] + a(0, 2) * cof[6];
  // A matrix flattened to almost no volume has no inverse, so it gives all zeros instead of huge
  // or infinite values.
  float scale = std::abs(det) > 1e-12f ? 1.0f / det : 0.0f;
  for (float& v : cof) v *= scale;
  return cof;
}

using Instance = WorldRenderer::Instance;
constexpr GLsizei kInstanceStride = sizeof(Instance);

// Points the mesh's per-instance attributes at the instances from `first` on.
void PointAtInstances(std::size_t first) {
  // OpenGL 3.3 and ES 3.0 draws cannot start at a later instance, so the start is built into the
  // byte offsets. An Instance is 29 floats, 116 bytes: for first = 3 the model begins at byte 348
  // and the colour at 448. The vertex array and the instance buffer must both be bound before the
  // call.
  auto at = [first](std::size_t offset) { return reinterpret_cast<void*>(first * sizeof(Instance) + offset); };
  // A mat4 attribute takes four locations, one per column, so column 2 goes to location 4 at byte
  // 32 of the instance.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(offsetof(Instance, model) + column * 4 * sizeof(float)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(offsetof(Instance, normalMatrix) + column * 3 * sizeof(float)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(Instance, color)));
}

Matrix4 WorldMatrixOf(const Transform& t) { return Matrix4::TRS(t.position(), t.rotation(), t.lossyScale()); }

// The inverse of a transform's placing, scale and all.
Matrix4 InverseOf(const Transform& t) {
  // Undoes a TRS by applying the inverse steps in reverse: move back, turn back, then unscale. A
  // scale near zero on an axis cannot be undone and becomes 0 there.
  Vector3 s = t.lossyScale();
  auto invert = [](float v) { return std::abs(v) > 1e-6f ? 1 / v : 0.0f; };
  return Matrix4::Scale({invert(s.x), invert(s.y), invert(s.z)}) *
         Matrix4::TRS(Vector3::zero(), t.rotation().inverse(), Vector3::one()) *
         Matrix4::TRS(t.position() * -1.0f, Quaternion::identity(), Vector3::one());
}

PrimitiveType ShapeOf(PartShape shape) {
  switch (shape) {
    case PartShape::Sphere: return PrimitiveType::Sphere;
    case PartShape::Capsule: return PrimitiveType::Capsule;
    case PartShape::Cylinder: return PrimitiveType::Cylinder;
    case PartShape::Cone: return PrimitiveType::Cone;
    default: return PrimitiveType::Box;
  }
}

// Held things are made with the grip at their origin and the head along +y;
// in the fist that is along the fingers' curl, forward when the arm hangs.
const Matrix4& GripInFist() {
  static const Matrix4 grip =
      Matrix4::TRS({0, -0.06f, 0}, Quaternion::AngleAxis(90, Vector3::right()), Vector3::one());
  return grip;
}

// Where a figure's middle is and how far round it reaches, before scaling.
Vector3 FigureMiddle(FigureRig rig) { return rig == FigureRig::Horse ? Vector3{0, 1.2f, 0.2f} : Vector3{0, 0.95f, 0}; }
float FigureReach(FigureRig rig) { return rig == FigureRig::Horse ? 1.9f : 1.2f; }

std::array<float, 4> Rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// The length of a column is the scale along that axis. Taking the largest keeps a bounding sphere
// big enough under uneven scale: lengths 1, 3 and 2 turn a radius of 0.5 into 1.5.
float LargestScale(const Matrix4& m) {
  float largest = 0;
  for (int c = 0; c < 3; ++c)
    largest = std::max(largest, std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)));
  return largest;
}
}  // namespace

// The GPU side of one mesh, owned by meshes_. It deletes its GL names when destroyed, so the
// context must be current whenever an entry is erased. The centre and radius are in the mesh's own
// space and are moved by the model matrix at each cull.
struct WorldRenderer::GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  std::uint64_t revision = 0;
  std::uint64_t lastUsed = 0;
  Vector3 center;
  float radius = 0;
  bool drawable = false;

  ~GpuMesh() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vao);
  }
};

// Defined here and not in the header because the map's unique_ptr needs the full GpuMesh type to
// delete one.
WorldRenderer::WorldRenderer() = default;

WorldRenderer::~WorldRenderer() {
  meshes_.clear();
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (program_) glDeleteProgram(program_);
}

// On failure program_ stays 0, and Draw then clears the picture but draws nothing.
bool WorldRenderer::Init(std::string* error) {
  program_ = CompileGlProgram(kVertexShader, kFragmentShader, error);
  if (!program_) return false;
  uniforms_.viewProjection = GlUniform(program_, "uViewProjection");
  uniforms_.lightDirection = GlUniform(program_, "uLightDirection");
  uniforms_.lightColor = GlUniform(program_, "uLightColor");
  uniforms_.ambient = GlUniform(program_, "uAmbient");
  glGenBuffers(1, &instanceBuffer_);
  return true;
}

WorldRenderer::GpuMesh* WorldRenderer::Upload(const Mesh& mesh) {
  // The map holds pointers, so the GpuMesh addresses handed out stay valid when later uploads make
  // it grow.
  auto& slot = meshes_[&mesh];
  if (slot && slot->revision == mesh.revision()) return slot.get();
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vertexBuffer);
    glGenBuffers(1, &slot->indexBuffer);
  }
  GpuMesh& gpu = *slot;
  // Stored before the mesh is checked, so one that cannot be drawn is reported once per revision
  // and not in every frame.
  gpu.revision = mesh.revision();
  std::string reason;
  gpu.drawable = mesh.IsDrawable(&reason) && !mesh.triangles().empty();
  if (!reason.empty()) Log::Error("not drawn: " + reason);
  if (!gpu.drawable) return &gpu;

  const auto& positions = mesh.vertices();
  std::vector<Vector3> normals = mesh.NormalsForDrawing();
  std::vector<float> interleaved;
  interleaved.reserve(positions.size() * 6);
  Vector3 low = positions.front(), high = positions.front();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    Vector3 p = positions[i], n = normals[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  // The sphere round the bounding box: a box from (0, 0, 0) to (2, 2, 1) has a diagonal of 3, so
  // the centre is (1, 1, 0.5) and the radius 1.5.
  gpu.center = (low + high) * 0.5f;
  gpu.radius = (high - low).magnitude() * 0.5f;
  std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());
  gpu.indexCount = static_cast<GLsizei>(indices.size());

  // The vertex array must be bound before the index buffer and the attributes, since it records
  // both. A changed mesh refills the same buffers under the same names.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  // The per-instance attributes step once per instance, not per vertex. Their pointers are left to
  // PointAtInstances, as they differ with every draw.
  for (GLuint location = 2; location <= 9; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  return &gpu;
}

void WorldRenderer::ForgetUnusedMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // The age must exceed the limit: at frame 1000 a mesh last used at 399 goes and one last used
    // at 400 stays.
    if (frame_ - it->second->lastUsed > kUnusedFramesBeforeRelease) it = meshes_.erase(it);
    else ++it;
  }
}

void WorldRenderer::DrawInstanced(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProjection) {
  Frustum frustum(viewProjection);
  // Opaque copies of one mesh go out in one call; see-through ones after them,
  // one at a time in scene order, so they blend over what is behind them.
  std::vector<std::pair<GpuMesh*, Instance>> opaque, seeThrough;
  for (MeshRenderer* renderer : renderers) {
    std::shared_ptr<const Mesh> mesh = renderer->drawnMesh();
    if (!mesh) continue;
    Matrix4 model;
    // Three cases: no entry draws the renderer at its own transform, an empty entry skips it, and
    // an entry with a matrix draws it there instead.
    if (auto redirected = redirected_.find(renderer); redirected != redirected_.end()) {
      if (!redirected->second) continue;
      model = *redirected->second;
    } else {
      model = WorldMatrixOf(renderer->transform());
    }
    GpuMesh* gpu = Upload(*mesh);
    // Marked before culling, so a mesh that is merely out of view keeps its buffers.
    gpu->lastUsed = frame_;
    if (!gpu->drawable) continue;
    if (!frustum.MaySee(model.MultiplyPoint(gpu->center), gpu->radius * LargestScale(model))) continue;
    Color color = renderer->color;
    Instance instance{model.m, NormalMatrix(model), {color.r, color.g, color.b, color.a}};
    (color.a < 1 ? seeThrough : opaque).emplace_back(gpu, instance);
  }
  // PoseFigures kept a figure if some camera may see it, so each camera still has to test it for
  // itself.
  for (const PosedFigure& figure : posed_) {
    if (!frustum.MaySee(figure.center, figure.radius)) continue;
    for (std::size_t i = figure.first; i < figure.first + figure.count; ++i)
      (parts_[i].second.color[3] < 1 ? seeThrough : opaque).push_back(parts_[i]);
  }
  // Brings equal meshes together so each becomes one run. The order among opaque instances can
  // change freely because the depth test sorts out what is in front.
  std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Instance> instances;
  instances.reserve(opaque.size() + seeThrough.size());
  // Both lists share one buffer, opaque first, so the see-through instance i lies at opaque.size()
  // + i.
  for (const auto& item : opaque) instances.push_back(item.second);
  for (const auto& item : seeThrough) instances.push_back(item.second);
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
  auto draw = [&](GpuMesh* gpu, std::size_t first, std::size_t count) {
    glBindVertexArray(gpu->vao);
    PointAtInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++drawCalls_;
  };
  // Finds each run of one mesh: for meshes A, A, B it draws two instances from 0, then one from 2.
  for (std::size_t start = 0; start < opaque.size();) {
    std::size_t end = start;
    while (end < opaque.size() && opaque[end].first == opaque[start].first) ++end;
    draw(opaque[start].first, start, end - start);
    start = end;
  }
  for (std::size_t i = 0; i < seeThrough.size(); ++i) draw(seeThrough[i].first, opaque.size() + i, 1);
}

void WorldRenderer::LeaveOut(const GameObject* object) {
  if (!object) return;
  // An empty entry makes DrawInstanced skip the renderer in all of this frame's cameras.
  for (MeshRenderer* renderer : object->GetComponentsInChildren<MeshRenderer>()) redirected_[renderer] = std::nullopt;
}

void WorldRenderer::PoseFigures(World& world, const std::vector<Matrix4>& views) {
  parts_.clear();
  posed_.clear();
  redirected_.clear();
  std::vector<Frustum> frustums(views.begin(), views.end());
  for (Figure* figure : world.FindObjectsOfType<Figure>()) {
    if (!figure->enabled()) continue;
    for (const Ref<GameObject>& standIn : figure->standIns) LeaveOut(standIn.get());
    Matrix4 root = WorldMatrixOf(figure->transform());
    Vector3 center = root.MultiplyPoint(FigureMiddle(figure->rig));
    float radius = FigureReach(figure->rig) * LargestScale(root);
    bool seen = std::any_of(frustums.begin(), frustums.end(), [&](const Frustum& f) { return f.MaySee(center, radius); });
    if (seen) PoseFigure(*figure, root, center, radius);
    else LeaveOut(figure->hand.get());
  }
}

void WorldRenderer::PoseFigure(Figure& figure, const Matrix4& root, Vector3 center, float radius) {
  const FigureRig rig = figure.rig;
  std::array<BonePlace, kMaxBones> places;
  PlaceBones(rig, figure.CurrentPose(), places);
  std::array<Matrix4, kMaxBones> bones;
  for (int i = 0; i < BoneCount(rig); ++i)
    bones[i] = root * Matrix4::TRS(places[i].position, places[i].rotation, Vector3::one());

  std::optional<Color> clothes;
  if (GameObject* source = figure.clothesFrom.get())
    if (auto* shape = source->GetComponent<MeshRenderer>()) clothes = shape->color;
  // One slot per PartShape value, so each shape is looked up and uploaded once per figure however
  // many parts use it. The array must grow if shapes are added.
  std::array<GpuMesh*, 5> shapes{};
  PosedFigure posed{center, radius, parts_.size(), 0};
  for (const FigurePart& part : figure.body()) {
    GpuMesh*& gpu = shapes[static_cast<std::size_t>(part.shape)];
    if (!gpu) {
      gpu = Upload(*PrimitiveMesh(ShapeOf(part.shape)));
      gpu->lastUsed = frame_;
    }
    // Read from the right: the part is sized and placed on its bone, then the bone carries it into
    // the world.
    Matrix4 model = bones[part.bone] * Matrix4::TRS(part.offset, part.rotation, part.size);
    Color color = part.clothes && clothes ? *clothes : part.color;
    parts_.emplace_back(gpu, Instance{model.m, NormalMatrix(model), Rgba(color)});
  }
  posed.count = parts_.size() - posed.first;
  posed_.push_back(posed);

  GameObject* hand = figure.hand.get();
  if (!hand) return;
  // Only the human rig has a fist to hold with, so other rigs hide what hangs from the hand.
  if (rig != FigureRig::Human) {
    LeaveOut(hand);
    return;
  }
  const int fist = figure.motion().grip() == Grip::Bow ? kHandL : kHandR;
  // Takes a world placing back into the hand's space, then out through the grip and the fist. A
  // renderer placed exactly at the hand lands on the grip, and the others keep their offsets from
  // it.
  const Matrix4 held = bones[fist] * GripInFist() * InverseOf(hand->transform());
  for (MeshRenderer* renderer : hand->GetComponentsInChildren<MeshRenderer>())
    redirected_[renderer] = held * WorldMatrixOf(renderer->transform());
}

void WorldRenderer::ClearWindow(int width, int height) {
  // glClear obeys the scissor, so it must be off to reach the bars. Call this before Draw, as it
  // would wipe the picture.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WorldRenderer::Draw(World& world, const PixelRect& picture, int windowHeight) {
  ++frame_;
  drawCalls_ = 0;
  if (picture.width <= 0 || picture.height <= 0) return;
  // OpenGL counts y from the bottom: in a window 800 high, a picture at y = 50 and 600 high starts
  // at 800 - 50 - 600 = 150.
  glViewport(picture.x, windowHeight - picture.y - picture.height, picture.width, picture.height);
  // The viewport does not limit glClear, so the scissor keeps the background out of the bars.
  glEnable(GL_SCISSOR_TEST);
  glScissor(picture.x, windowHeight - picture.y - picture.height, picture.width, picture.height);

  std::vector<Camera*> cameras = Camera::allCameras();
  Color background = cameras.empty() ? Color::black() : cameras.front()->backgroundColor;
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cameras.empty() || !program_) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }

  std::vector<MeshRenderer*> renderers = world.FindObjectsOfType<MeshRenderer>();
  std::erase_if(renderers, [](MeshRenderer* r) { return !r->enabled() || r->color.a <= 0; });

  Light* light = Light::main();
  Vector3 lightDirection = light ? light->direction() : Vector3{0.3f, -1, 0.5f}.normalized();
  Color lightColor = light ? light->color : Color::white();
  float intensity = light ? light->intensity : 1;
  float ambient = light ? Clamp01(light->ambient) : 0.45f;

  glUseProgram(program_);
  glUniform3f(uniforms_.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
  glUniform3f(uniforms_.lightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
  glUniform1f(uniforms_.ambient, ambient);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  // This decides gl_FrontFacing, by which the fragment shader turns the normal. With the wrong
  // winding surfaces would be lit from the far side.
  glFrontFace(GL_CW);  // the world winds its front faces clockwise
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
  std::vector<Matrix4> views;
  views.reserve(cameras.size());
  for (Camera* camera : cameras) {
    // Set before the projection is read, so the picture is not stretched when its shape changes.
    camera->aspect = aspect;
    views.push_back(camera->projectionMatrix() * camera->worldToCameraMatrix());
  }
  PoseFigures(world, views);
  for (std::size_t c = 0; c < cameras.size(); ++c) {
    // Later cameras keep the colours already drawn but start with fresh depth, so their view lies
    // over the earlier ones.
    if (c > 0) glClear(GL_DEPTH_BUFFER_BIT);
    const Matrix4& viewProjection = views[c];
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, viewProjection.m.data());
    DrawInstanced(renderers, viewProjection);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  ForgetUnusedMeshes();
}

}  // namespace torvu
