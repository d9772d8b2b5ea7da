// The animation state of one skinned model instance: one track per animation set of the file (in file order)
// with its period, speed, blend time and running time, and its own two-track controller, so two instances of
// one mesh animate independently. A track change cross-fades from the old track over the blend time.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "gfx/XModel.h"

struct SkinFrame;

class CAnimator {
 public:
  // One track per set; `sets` belongs to the mesh and outlives the animator.
  explicit CAnimator(const std::vector<gfx::XAnimationSet>* sets);

  bool HasController() const { return sets_ && !sets_->empty(); }
  int TrackCount() const { return int(tracks_.size()); }

  // Nothing when k is the current track; otherwise the current set moves to controller track 1 as it runs
  // and set k starts from 0 on track 0 at its own speed.
  void ChangeTrack(int k);
  // Period of track k (seconds per loop); track 0 of the controller takes k's speed at once.
  void SetPeriod(int k, float seconds);
  void SetBlendTime(int k, float seconds);
  // Moves the controller on by dt seconds and sets the cross-fade weights; a paused animator stands still.
  void Advance(float dt);
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  // Writes this instance's pose into the frames' local matrices: every frame some set animates gets its
  // bind matrix, blended with the enabled controller tracks' samples by weight.
  void Apply(std::vector<SkinFrame>& frames) const;

  // A frame's local matrix as scale, rotation and translation.
  struct Srt {
    glm::vec3 scale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 translation{0.0f};
  };
  // Which frames the sets animate and their bind poses: fixed once the mesh is loaded, so the mesh keeps
  // them (CSkinMesh::AnimationBind) and every draw of every instance reuses them.
  struct Bind {
    std::vector<char> animated;
    std::vector<Srt> pose;
  };
  static Bind PrepareBind(const std::vector<gfx::XAnimationSet>& sets, const std::vector<SkinFrame>& frames);
  // Apply with the bind prepared for these frames (an empty or mismatched one applies nothing).
  void Apply(std::vector<SkinFrame>& frames, const Bind& bind) const;

  struct Track {
    int set = -1;
    float period = 0.4f;
    float speed = 0.0f;  // the set's length / period
    float blendTime = 0.2f;
    float runningTime = 0.0f;
  };
  struct ControllerTrack {
    int set = -1;
    double position = 0;  // seconds of the set's own time
    float speed = 1.0f;
    float weight = 1.0f;
    bool enabled = false;
  };
  // Apply's two steps for a controller state: the blended samples of every frame (weight 0: no set animates
  // it, the frame keeps its bind matrix), and a sample's local matrix.
  static void Sample(const std::vector<gfx::XAnimationSet>& sets, const ControllerTrack (&controller)[2],
                     const Bind& bind, std::vector<Srt>& sum, std::vector<float>& weight);
  static platform::Mat4 Compose(const Srt& s);

  int CurrentTrack() const { return current_; }
  int PreviousTrack() const { return previous_; }
  const Track* GetTrack(int k) const { return k >= 0 && k < TrackCount() ? &tracks_[k] : nullptr; }
  const ControllerTrack& Controller(int i) const { return controller_[i & 1]; }
  const ControllerTrack (&Controllers() const)[2] { return controller_; }
  // Seconds of animation in set k (its last key).
  float Length(int k) const;

 private:
  const std::vector<gfx::XAnimationSet>* sets_ = nullptr;
  std::vector<Track> tracks_;
  ControllerTrack controller_[2];
  int current_ = 0, previous_ = 0;
  bool paused_ = false;

  // Scratch sums reused by every Apply.
  mutable std::vector<Srt> sum_;
  mutable std::vector<float> weight_;
};
