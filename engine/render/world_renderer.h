#pragma once
// Draws the 3D world: every active camera's view of the active mesh renderers,
// lit by the main directional light, one flat colour per renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/viewport.h"

namespace torvu {

class Mesh;
class MeshRenderer;
class World;
struct Matrix4;

class WorldRenderer {
 public:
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
  std::size_t cachedMeshCount() const { return meshes_.size(); }

 private:
  struct GpuMesh;
  struct Uniforms {
    int viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1;
  };
  GpuMesh* Upload(const Mesh& mesh);
  void DrawInstanced(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProjection);
  void ForgetUnusedMeshes();

  unsigned program_ = 0;
  unsigned instanceBuffer_ = 0;
  Uniforms uniforms_;
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::uint64_t frame_ = 0;
  int drawCalls_ = 0;
};

}  // namespace torvu
