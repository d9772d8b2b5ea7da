/*
 * Keeps two controller tracks running over a mesh's animation sets and turns them into local frame
 * matrices. ChangeTrack starts a cross-fade, Advance moves the positions and weights on, and Apply
 * samples the result, so Advance has to run between draws for the pose to move. Blending is done
 * on scale, rotation and translation, not on matrices, and each frame's bind pose fills in for
 * channels without keys.
 */
#include "gfx/Animator.h"

#include <cmath>

#include "gfx/Math.h"
#include "gfx/SkinMesh.h"
#include "gfx/XModelLoader.h"

namespace {

using Srt = CAnimator::Srt;

// The length of each of the first three columns is the scale on that axis; dividing it out leaves
// the pure rotation that quat_cast needs. A zero-length column is kept as it is to avoid dividing
// by zero.
Srt Decompose(const platform::Mat4& m) {
  const glm::mat4 g = gfx::ToGlm(m);
  Srt s;
  glm::mat3 r;
  for (int c = 0; c < 3; ++c) {
    const glm::vec3 axis(g[c]);
    s.scale[c] = glm::length(axis);
    r[c] = s.scale[c] > 0 ? axis / s.scale[c] : axis;
  }
  s.rotation = glm::quat_cast(r);
  s.translation = glm::vec3(g[3]);
  return s;
}

// Keys have to be in ascending time. Times outside them hold the first or last value, and an empty
// list gives the fallback. Between keys the value is linear: with keys at 0 and 10, t = 4 gives f
// = 0.4.
glm::vec3 SampleVector(const std::vector<gfx::XVectorKey>& keys, double t, const glm::vec3& fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const gfx::XVectorKey &a = keys[i - 1], &b = keys[i];
  const double span = b.time - a.time;
  const float f = span > 0 ? float((t - a.time) / span) : 0.0f;
  return a.value + (b.value - a.value) * f;
}

// Same key search and end rules as SampleVector, but slerp keeps the result a unit rotation.
glm::quat SampleRotation(const std::vector<gfx::XRotationKey>& keys, double t, const glm::quat& fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const gfx::XRotationKey &a = keys[i - 1], &b = keys[i];
  const double span = b.time - a.time;
  const float f = span > 0 ? float((t - a.time) / span) : 0.0f;
  return glm::slerp(a.value, b.value, f);  // glm takes the shorter way
}

}  // namespace

CAnimator::CAnimator(const std::vector<gfx::XAnimationSet>* sets) : sets_(sets) {
  const int n = sets ? int(sets->size()) : 0;
  tracks_.resize(n);
  for (int k = 0; k < n; ++k) {
    tracks_[k].set = k;
    // Speed makes one whole loop last one period: a set of 2 seconds with the default period 0.4
    // runs at speed 5.
    tracks_[k].speed = Length(k) / tracks_[k].period;
  }
  if (n > 0) {
    controller_[0].set = 0;
    controller_[0].enabled = true;
  }
}

float CAnimator::Length(int k) const {
  if (!sets_ || k < 0 || k >= int(sets_->size())) return 0.0f;
  return float((*sets_)[k].LengthSeconds());
}

void CAnimator::ChangeTrack(int k) {
  if (k == current_ || k < 0 || k >= TrackCount()) return;
  // The copy has to come before track 0 is overwritten: it carries the old set's position and
  // speed, so that set keeps moving while it fades. A change during a fade replaces track 1, and
  // the set that was fading out there is dropped at once.
  controller_[1] = controller_[0];
  controller_[0].set = tracks_[k].set;
  controller_[0].speed = tracks_[k].speed;
  controller_[0].position = 0;
  controller_[0].enabled = true;
  controller_[1].enabled = true;
  tracks_[k].runningTime = 0.0f;
  previous_ = current_;
  current_ = k;
}

void CAnimator::SetPeriod(int k, float seconds) {
  if (k < 0 || k >= TrackCount()) return;
  tracks_[k].period = seconds;
  tracks_[k].speed = seconds != 0.0f ? Length(k) / seconds : 0.0f;
  controller_[0].speed = tracks_[k].speed;
}

void CAnimator::SetBlendTime(int k, float seconds) {
  if (k >= 0 && k < TrackCount()) tracks_[k].blendTime = seconds;
}

void CAnimator::Advance(float dt) {
  if (!HasController() || paused_) return;  // a paused controller advances by 0
  Track& track = tracks_[current_];
  const float t = track.runningTime + dt;
  // The weights always add up to 1 during a fade: with blendTime 0.2 and t = 0.05 the new set has
  // 0.25 and the old one 0.75. Past the blend time the old track is switched off and stops
  // advancing.
  if (t <= track.blendTime) {
    controller_[0].weight = t / track.blendTime;
    controller_[1].weight = 1.0f - controller_[0].weight;
  } else {
    controller_[0].weight = 1.0f;
    controller_[1].enabled = false;
  }
  track.runningTime = t;
  for (ControllerTrack& c : controller_) {
    if (c.enabled) c.position += double(dt) * c.speed;
  }
}

CAnimator::Bind CAnimator::PrepareBind(const std::vector<gfx::XAnimationSet>& sets,
                                       const std::vector<SkinFrame>& frames) {
  const int n = int(frames.size());
  Bind b;
  b.animated.assign(n, 0);
  b.pose.assign(n, Srt{});
  for (const gfx::XAnimationSet& set : sets) {
    for (const gfx::XChannel& ch : set.channels) {
      // Channels whose frame index is outside the mesh are skipped, here and in Sample.
      if (ch.frame >= 0 && ch.frame < n) b.animated[ch.frame] = 1;
    }
  }
  for (int f = 0; f < n; ++f) {
    if (b.animated[f]) b.pose[f] = Decompose(frames[f].bindLocal);
  }
  return b;
}

void CAnimator::Apply(std::vector<SkinFrame>& frames) const {
  if (HasController()) Apply(frames, PrepareBind(*sets_, frames));
}

void CAnimator::Apply(std::vector<SkinFrame>& frames, const Bind& prepared) const {
  if (!HasController()) return;
  const int n = int(frames.size());
  // Sample and the loop below index the bind by frame, so it has to be as long as the frame list.
  if (int(prepared.pose.size()) != n) return;
  Sample(*sets_, controller_, prepared, sum_, weight_);
  for (int f = 0; f < n; ++f) {
    if (!prepared.animated[f]) continue;
    // A frame that got no sample is put back to its bind matrix; otherwise it would keep the pose
    // of an earlier Apply. Frames that no set animates are not touched at all.
    frames[f].local = weight_[f] <= 0.0f ? frames[f].bindLocal : Compose(sum_[f]);
  }
}

platform::Mat4 CAnimator::Compose(const Srt& s) { return gfx::ComposeSrt(s.scale, s.rotation, s.translation); }

void CAnimator::Sample(const std::vector<gfx::XAnimationSet>& sets, const ControllerTrack (&controller)[2],
                       const Bind& prepared, std::vector<Srt>& sum, std::vector<float>& weight) {
  const int n = int(prepared.pose.size());
  const std::vector<Srt>& bind = prepared.pose;
  sum.assign(n, Srt{});
  weight.assign(n, 0.0f);
  for (const ControllerTrack& c : controller) {
    if (!c.enabled || c.set < 0 || c.set >= int(sets.size()) || c.weight <= 0.0f) continue;
    const gfx::XAnimationSet& set = sets[c.set];
    double ticks = c.position * set.ticksPerSecond;
    if (set.lengthTicks > 0) {
      // Positions grow without limit and are wrapped only here: 2.5 seconds at 30 ticks per second
      // is 75 ticks, which in a set of 60 becomes 15. fmod keeps the sign, so a negative result is
      // moved up by one length.
      ticks = std::fmod(ticks, set.lengthTicks);
      if (ticks < 0) ticks += set.lengthTicks;
    } else {
      ticks = 0;
    }
    for (const gfx::XChannel& ch : set.channels) {
      if (ch.frame < 0 || ch.frame >= n) continue;
      const Srt& b = bind[ch.frame];
      const glm::vec3 s = SampleVector(ch.scale, ticks, b.scale);
      const glm::vec3 p = SampleVector(ch.position, ticks, b.translation);
      const glm::quat q = SampleRotation(ch.rotation, ticks, b.rotation);
      Srt& acc = sum[ch.frame];
      const float w = c.weight, before = weight[ch.frame];
      // The first sample is taken whole, whatever its weight, so a frame animated by only one of
      // the two sets shows that set's full pose and is not mixed with the bind pose.
      if (before == 0.0f) {
        acc.scale = s;
        acc.translation = p;
        acc.rotation = q;
      } else {
        // Running weighted average, which needs no total known beforehand: a sample of weight 0.25
        // followed by one of 0.75 gives f = 0.75, leaving a quarter of the first.
        const float f = w / (before + w);
        acc.scale = acc.scale + (s - acc.scale) * f;
        acc.translation = acc.translation + (p - acc.translation) * f;
        acc.rotation = glm::slerp(acc.rotation, q, f);
      }
      weight[ch.frame] = before + w;
    }
  }
}
