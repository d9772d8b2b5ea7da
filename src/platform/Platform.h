// The platform seam: every operation the game needs from the operating system, the window, the GPU and the
// audio device. Game code reaches the machine only through these interfaces; src/platform/sdl implements them
// for the desktop and src/platform/headless is their deterministic null twin.
//
// Sections: conventions and small types; window system; input; render device (with its meshes); audio; the
// bundle of back ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Texels.h"

namespace platform {

// ---- Conventions
// ------------------------------------------------------------------------------------------- Matrices are 4
// x 4 floats in row-major order for row vectors (v' = v * M), the game's own convention: translation sits in
// m[12], m[13], m[14]. 3D space is left-handed (x right, y up, z into the screen) and depth runs 0 (near) to
// 1 (far). Screen coordinates are pixels of the 1024 x 768 back buffer, x right, y down.
struct Mat4 {
  float m[16];
  static Mat4 Identity() { return Mat4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
};

// Colours are 32-bit ARGB (0xAARRGGBB).
using Argb = uint32_t;

// ---- Window system
// -----------------------------------------------------------------------------------------
enum class EventType {
  Close,    // the user asked to close the window (title-bar button, window manager, SIGINT on the desktop)
  KeyDown,  // scancode holds the key (see namespace key)
  KeyUp,
  Wheel,     // wheelDelta > 0 away from the user, < 0 towards
  Activate,  // the window gained or lost the foreground
  End,       // the system asks the program to end (SIGTERM, SIGHUP on the desktop): quit at once, no question
};

struct WindowEvent {
  EventType type = EventType::Close;
  int scancode = 0;
  int wheelDelta = 0;
};

enum class DialogButtons { Ok, ExitConfirm };
// ExitConfirm shows three buttons: "終了" (answers Yes), "タイトルへ" (answers No) and Cancel.
enum class DialogResult { Ok, Yes, No, Cancel, Failed };

class IWindowSystem {
 public:
  virtual ~IWindowSystem() = default;
  // Creates the game window with a client area of exactly width x height, centred, not resizable.
  virtual bool CreateGameWindow(const std::string& title, int width, int height) = 0;
  // Takes at most one pending event off the queue; false when the queue is empty. Never blocks.
  virtual bool TakeEvent(WindowEvent& out) = 0;
  // Milliseconds since an arbitrary start, wrapping at 2^32. The headless clock only moves in Sleep.
  virtual uint32_t Milliseconds() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
  // A modal message box; texts are UTF-8. While it is open no frame runs (the call blocks the loop).
  virtual DialogResult ShowMessage(const std::string& text, const std::string& caption,
                                   DialogButtons buttons) = 0;
  // True while the program is set aside (the desktop window unfocused or minimised, when the player wants the
  // game to wait): the loop then runs no frames, only takes events, and the clock and the sound stand still.
  virtual bool Suspended() { return false; }
  // Waits until an event is pending or `milliseconds` have passed (the loop's wait while suspended).
  virtual void WaitForEvent(uint32_t milliseconds) {
    (void)milliseconds;
    Sleep(1);
  }
  // Takes the single-instance lock named after the window title; false when another process holds it.
  // A back end that runs side by side with others (headless, automated desktop runs) always answers true.
  virtual bool AcquireInstanceLock(const std::string& name) = 0;
};

// ---- Input
// ------------------------------------------------------------------------------------------------- Scan
// codes of the keys the game reads (PC keyboard set 1, extended keys with bit 0x80).
namespace key {
constexpr int Escape = 0x01, Q = 0x10, W = 0x11, E = 0x12, R = 0x13, Return = 0x1C, LCtrl = 0x1D, A = 0x1E,
              S = 0x1F, D = 0x20, F = 0x21, Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, RCtrl = 0x9D, Up = 0xC8,
              Left = 0xCB, Right = 0xCD, Down = 0xD0, Delete = 0xD3, H = 0x23, PageUp = 0xC9,
              PageDown = 0xD1;
}

struct MouseState {
  int dx = 0, dy = 0;  // relative motion since the previous read
  bool left = false, right = false, middle = false;
};

class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Fills 256 bytes by scan code, 0x80 = down. False when the keyboard cannot be read (window not in the
  // foreground): the caller treats every key as up.
  virtual bool ReadKeyboard(uint8_t state[256]) = 0;
  // False when the mouse cannot be read (no focus): the caller treats the buttons as up.
  virtual bool ReadMouse(MouseState& out) = 0;
  // The pointer in client coordinates; outside the window it lies outside 0..width-1 / 0..height-1.
  virtual void PointerPosition(int& x, int& y) = 0;
};

// ---- Render device
// -----------------------------------------------------------------------------------------
using TextureHandle = uint32_t;  // 0 = no texture

// One sprite: the texel rectangle [srcLeft, srcRight) x [srcTop, srcBottom) of a texture is placed so that
// the texel at (centreX, centreY) relative to the rectangle's top-left lands on the origin of `transform`,
// which then maps it to the screen. A rectangle whose bottom lies above its top is drawn upwards.
struct SpriteDraw {
  TextureHandle texture = 0;
  int textureWidth = 0, textureHeight = 0;
  int srcLeft = 0, srcTop = 0, srcRight = 0, srcBottom = 0;
  float centreX = 0, centreY = 0;
  Mat4 transform = Mat4::Identity();
  Argb colour = 0xFFFFFFFF;  // multiplies the texel colour and alpha
};

// A 1 x 1 quad centred on its origin in the xy plane, placed by `world` in 3D, unlit, no culling, no depth
// writes; uv = (u0 + x' * us, v0 + y' * vs) over the quad's corners (0..1 each way).
struct BillboardDraw {
  TextureHandle texture = 0;
  Mat4 world = Mat4::Identity();
  float uOffset = 0, vOffset = 0, uScale = 1, vScale = 1;
  Argb colour = 0xFFFFFFFF;
};

// ---- Meshes (types) ---------------------------------------------------------------------------------------
// An indexed triangle mesh in the game's left-handed space: clockwise triangles face the viewer. Each vertex
// carries up to four bone influences (indices into the bone palette of a draw, weights summing to 1; unused
// slots have weight 0). A subset is a run of the index list drawn with one material.
using MeshHandle = uint32_t;       // 0 = no mesh
constexpr int kMaxMeshBones = 64;  // bone palette entries one draw may use

struct MeshVertex {
  float position[3] = {0, 0, 0};
  float normal[3] = {0, 1, 0};
  float uv[2] = {0, 0};
  uint8_t boneIndex[4] = {0, 0, 0, 0};
  float boneWeight[4] = {1, 0, 0, 0};
};

struct MeshSubset {
  uint32_t firstIndex = 0, indexCount = 0;  // a multiple of 3
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;    // three per triangle
  std::vector<MeshSubset> subsets;  // at least one
};

// Fixed-function material: lit colour = emissive + ambient x (global ambient 0x111111 + light ambient)
// + diffuse x light diffuse x max(0, N . -direction); alpha = diffuse alpha; then times the texel.
struct MeshMaterial {
  float diffuse[4] = {1, 1, 1, 1};
  float ambient[4] = {0, 0, 0, 0};
  float specular[4] = {0, 0, 0, 0};
  float emissive[4] = {0, 0, 0, 0};
  float power = 0;
  TextureHandle texture = 0;  // 0 = untextured (the texel counts as white)
};

// One subset of a mesh. Without bones a vertex goes through `world`; with a palette of `boneCount` matrices
// it goes through sum_i weight_i x (v x bones[boneIndex_i]) and then `world` (callers that fold the world
// into the palette pass identity). Drawn with depth test and writes, clockwise faces only, lit by the light
// of SetLight, blended by source alpha, and texels with alpha 0 are dropped.
//
// A device that draws nothing (DefersBonePalettes) may be handed `deferredBones` instead of `bones`: the
// palette worked out only when somebody asks for it, with exactly the numbers `bones` would have held.
class IBonePalette {
 public:
  virtual ~IBonePalette() = default;
  virtual const std::vector<Mat4>& Bones() const = 0;
};

struct MeshDraw {
  MeshHandle mesh = 0;
  int subset = 0;
  Mat4 world = Mat4::Identity();
  const Mat4* bones = nullptr;  // boneCount entries, valid for the call only
  int boneCount = 0;            // 0 to kMaxMeshBones
  MeshMaterial material;
  std::shared_ptr<const IBonePalette> deferredBones;  // when set, stands for `bones` (boneCount entries)
};

enum class TransformKind { View, Projection };

struct DirectionalLight {
  float diffuse[4] = {1, 1, 1, 0};
  float ambient[4] = {0.5f, 0.5f, 0.5f, 0};
  float direction[3] = {-1.0f, -20.0f, 0.0f};
  bool enabled = false;
};

class IRenderDevice {
 public:
  virtual ~IRenderDevice() = default;
  // A texture of exactly width x height from RGBA8 rows, top row first. Returns 0 on failure. A device that
  // keeps no texels (HoldsTexels) also takes null rows: a picture its loader knows to decode.
  virtual TextureHandle CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void ReleaseTexture(TextureHandle texture) = 0;
  // True for a device that can hand out a texture before its texels exist (ReserveTexture, FillTexture), so a
  // load that already knows its picture decodes need not wait for the decode, and uploads run off this thread.
  virtual bool FillsLater() const { return false; }
  // A texture of width x height whose texels come later through FillTexture. Every use of it on the device's
  // thread (a draw, a read, its mip chain, its release) first waits until they are in. 0 when the device
  // cannot fill later or cannot make a texture of that size (CreateTexture would fail on it too).
  virtual TextureHandle ReserveTexture(int width, int height) {
    (void)width;
    (void)height;
    return 0;
  }
  // The texels of a reserved texture, from any thread, once: exactly width x height RGBA8 rows, top row first,
  // or none when the picture could not be made after all (the texture is then transparent black).
  virtual void FillTexture(TextureHandle texture, Texels rgba) {
    (void)texture;
    (void)rgba;
  }
  virtual bool SetViewport(int x, int y, int width, int height, float minDepth, float maxDepth) = 0;
  virtual void Clear(Argb colour, float depth) = 0;
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual bool Present() = 0;
  // The frame last presented, RGBA8, top row first. False when the device cannot read back.
  virtual bool ReadBack(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
  virtual void SetTransform(TransformKind kind, const Mat4& matrix) = 0;
  virtual void SetLight(const DirectionalLight& light) = 0;
  // Sprites are drawn without depth test or depth writes, blended by source alpha.
  virtual void DrawSprite(const SpriteDraw& sprite) = 0;
  virtual void DrawBillboard(const BillboardDraw& billboard) = 0;
  // Draw calls issued to the GPU since the last Present (a batched back end issues fewer than it draws).
  virtual int DrawCallsLastFrame() const = 0;
  // False for a device that keeps no texels (the headless one): its textures cost no memory to keep.
  virtual bool HoldsTexels() const { return true; }
  // True for a device that puts no mesh on the screen (the headless one): skinned draws may hand it their
  // bone palettes deferred (MeshDraw::deferredBones), so frames nobody looks at cost no skeleton.
  virtual bool DefersBonePalettes() const { return false; }

  // ---- Meshes
  // ---------------------------------------------------------------------------------------------- A back end
  // without 3D support keeps these defaults: no mesh is created and nothing is drawn. Uploads a mesh; 0 when
  // the data is invalid (an index past the vertices, a subset past the indices, no subset) or the device
  // cannot hold it.
  virtual MeshHandle CreateMesh(const MeshData& data) {
    (void)data;
    return 0;
  }
  virtual void ReleaseMesh(MeshHandle mesh) { (void)mesh; }
  // Draws one subset (see MeshDraw); an unknown mesh or subset draws nothing.
  virtual void DrawMesh(const MeshDraw& draw) { (void)draw; }
};

// ---- Audio
// ------------------------------------------------------------------------------------------------- Named
// streams. Files are recognised by their content (WAV or MP3), whatever their extension. Aliases are
// process-wide: an alias stays open until Close, whoever opened it.
enum class StreamStatus { Stopped, Playing, Other };

class IAudio {
 public:
  virtual ~IAudio() = default;
  // Opens `path` under `alias`. False when the file is missing or unreadable, or the alias is already open.
  virtual bool Open(const std::string& path, const std::string& alias) = 0;
  virtual void Close(const std::string& alias) = 0;  // an unknown alias is ignored
  virtual void Stop(const std::string& alias) = 0;
  virtual void SeekToStart(const std::string& alias) = 0;
  // Plays from the current position (from the start when fromStart). A stream at its end plays nothing.
  virtual void Play(const std::string& alias, bool fromStart) = 0;
  // Stopped once a stream has played to its end or was stopped; Other for an alias that is not open.
  virtual StreamStatus Status(const std::string& alias) = 0;
  virtual void SetVolume(const std::string& alias, int volume0to1000) = 0;
};

// ---- The bundle
// -------------------------------------------------------------------------------------------- Where
// automation records what happened (scene switches, media commands, messages, files written).
class ITraceSink {
 public:
  virtual ~ITraceSink() = default;
  virtual void Line(const std::string& text) = 0;  // one event, without the frame number
};

struct Backends {
  IWindowSystem* window = nullptr;
  IRenderDevice* render = nullptr;
  IAudio* audio = nullptr;
  IInputSource* input = nullptr;
  ITraceSink* trace = nullptr;  // may be null
};

}  // namespace platform
