#pragma once
// Draws the 3D world: every active camera's view of the active mesh renderers
// and the figures, lit by the main directional light, one flat colour per
// shape. A figure is posed only when some camera may see it; the shapes it
// stands in for are left out, and what its hand holds follows the hand.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/matrix4.h"
#include "engine/render/viewport.h"

namespace torvu {

class Camera;
class GameObject;
class Figure;
class Mesh;
class MeshRenderer;
class World;

class WorldRenderer {
 public:
  // What each drawn copy of a mesh carries: where it is, how its normals turn, its colour.
  struct Instance {
    std::array<float, 16> model;
    std::array<float, 9> normalMatrix;
    std::array<float, 4> color;
  };

  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context; false with the reason.
  bool Init(std::string* error);
  // Clears `picture` (window pixels, top-left origin, of a window `windowHeight`
  // high) to the first camera's background, or black without a camera, and draws.
  void Draw(World& world, const PixelRect& picture, int windowHeight);

  // Black over the whole window: the bars beside a letterboxed picture.
  static void ClearWindow(int width, int height);

  int drawCallsLastFrame() const { return drawCalls_; }
  int figuresPosedLastFrame() const { return static_cast<int>(posed_.size()); }
  std::size_t cachedMeshCount() const { return meshes_.size(); }

 private:
  struct GpuMesh;
  struct PosedFigure {
    Vector3 center;
    float radius = 0;
    std::size_t first = 0, count = 0;  // its parts in parts_
  };
  struct Uniforms {
    int viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1;
  };
  GpuMesh* Upload(const Mesh& mesh);
  void DrawInstanced(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProjection);
  void PoseFigures(World& world, const std::vector<Matrix4>& views);
  void PoseFigure(Figure& figure, const Matrix4& root, Vector3 center, float radius);
  void LeaveOut(const GameObject* object);
  void ForgetUnusedMeshes();

  unsigned program_ = 0;
  unsigned instanceBuffer_ = 0;
  Uniforms uniforms_;
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::vector<std::pair<GpuMesh*, Instance>> parts_;
  std::vector<PosedFigure> posed_;
  // Renderers drawn otherwise this frame: not at all (no matrix), or where a figure's hand holds them.
  std::unordered_map<const MeshRenderer*, std::optional<Matrix4>> redirected_;
  std::uint64_t frame_ = 0;
  int drawCalls_ = 0;
};

}  // namespace torvu
